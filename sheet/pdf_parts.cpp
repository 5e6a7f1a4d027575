/*
 * Turns pictures and text into pieces of PDF syntax: numbers, compressed streams, image
 * dictionaries and glyph procedures. Text goes through LayOut, which gives each character a face,
 * a glyph index and an x position; GlyphOf then supplies the outline for that face and index.
 * Faces come into being during LayOut, so GlyphOf may only be asked for a face that LayOut has
 * returned. Encoded images, cells and glyphs are cached, so repeated use costs a lookup.
 */
#include "sheet/pdf_parts.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>

#include "sheet/destination.h"

namespace morvela {

void AppendInteger(std::string& out, long long value) {
  // The longest value, the smallest 64-bit integer, takes 20 characters with its sign, so the
  // conversion cannot run out of room.
  std::array<char, 24> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  out.append(text.data(), end);
}

// PDF has no exponent notation, so numbers are written in fixed form with at most four decimals:
// 0.5 becomes "0.5000" and is trimmed to "0.5".
void AppendNumber(std::string& out, double value) {
  if (std::abs(value) < 1e9 && value == std::trunc(value)) {
    AppendInteger(out, static_cast<long long>(value));
    return;
  }
  const double rounded = std::round(value * 10000.0) / 10000.0;
  // Values that round to a whole number leave here, so the trimming below stops at a nonzero
  // decimal and not at a bare point. 2.00001 gives "2", and -0.00001 gives "0" without a sign.
  if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15) {
    AppendInteger(out, static_cast<long long>(rounded));
    return;
  }
  std::array<char, 48> text{};
  auto end = std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, 4).ptr;
  while (end[-1] == '0') --end;
  out.append(text.data(), end);
}

std::string Deflate(std::string_view data, int level) {
  // The bound is zlib's worst case for this length, so the output buffer is large enough even for
  // data that does not shrink. compress2 then sets size to the length really used, and the string
  // is cut to it.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), level) != Z_OK)
    throw PrintFailure("cannot compress a page: out of memory");
  out.resize(size);
  return out;
}

namespace {

// The picture's samples, a byte a pixel when it is all greys, else three.
PdfParts::Image EncodeImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const int width = rgb.width();
  const int height = rgb.height();
  bool grey = true;
  for (int y = 0; y < height && grey; ++y) {
    const uchar* line = rgb.constScanLine(y);
    for (int x = 0; x < width; ++x, line += 3)
      if (line[0] != line[1] || line[1] != line[2]) {
        grey = false;
        break;
      }
  }
  std::string samples;
  samples.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (grey ? 1 : 3));
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
    if (!grey) {
      // Only the pixels' bytes are taken: QImage pads its scan lines to four bytes, so a row 5
      // pixels wide has 15 bytes of samples in a line of 16.
      samples.append(line, static_cast<std::size_t>(width) * 3);
      continue;
    }
    // The three channels are equal here, so the first of each pixel stands for all of them.
    for (int x = 0; x < width; ++x) samples.push_back(line[3 * x]);
  }
  PdfParts::Image encoded;
  // Holds the entries alone, without the enclosing brackets or a /Length; whoever writes the
  // object has to add them.
  encoded.Dictionary = "/Type /XObject /Subtype /Image /Width ";
  AppendInteger(encoded.Dictionary, width);
  encoded.Dictionary += " /Height ";
  AppendInteger(encoded.Dictionary, height);
  encoded.Dictionary += grey ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB";
  encoded.Dictionary += " /BitsPerComponent 8 /Filter /FlateDecode";
  encoded.Data = Deflate(samples, Z_DEFAULT_COMPRESSION);
  return encoded;
}

void AppendPoint(std::string& out, QPointF point) {
  AppendNumber(out, point.x());
  out += ' ';
  AppendNumber(out, -point.y());  // a glyph's outline is y down, its procedure y up
  out += ' ';
}

// Writes the glyph as a Type 3 procedure: advance and bounding box for d1, then the path and its
// fill. The font passed in is sized at 1000 pixels, so the coordinates are thousandths of an em.
PdfParts::Glyph OutlineGlyph(const QRawFont& outline, quint32 index) {
  PdfParts::Glyph glyph;
  const QList<QPointF> advances = outline.advancesForGlyphIndexes(QList<quint32>{index});
  glyph.Width = advances.isEmpty() ? 0 : advances.front().x();
  const QPainterPath path = outline.pathForGlyph(index);
  std::string& out = glyph.Procedure;
  AppendNumber(out, glyph.Width);
  out += " 0 ";
  if (path.isEmpty()) {
    // A glyph without an outline, such as a space, still needs its advance, so it gets an empty
    // box and no path.
    out += "0 0 0 0 d1\n";
    return glyph;
  }
  const QRectF box = path.boundingRect();
  // Rounded outwards so that the declared box covers the whole outline. Turning y over swaps top
  // and bottom: an outline from y = -700 to 10 gets a box from -10 to 700.
  AppendNumber(out, std::floor(box.left()));
  out += ' ';
  AppendNumber(out, std::floor(-box.bottom()));
  out += ' ';
  AppendNumber(out, std::ceil(box.right()));
  out += ' ';
  AppendNumber(out, std::ceil(-box.top()));
  out += " d1\n";
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    if (element.isMoveTo()) {
      AppendPoint(out, element);
      out += "m\n";
    } else if (element.isLineTo()) {
      AppendPoint(out, element);
      out += "l\n";
    } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
      AppendPoint(out, element);
      AppendPoint(out, path.elementAt(i + 1));
      AppendPoint(out, path.elementAt(i + 2));
      out += "c\n";
      // Qt stores a cubic curve as three elements, the first control point and then two of data;
      // the two already written are skipped.
      i += 2;
    }
  }
  out += path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
  return glyph;
}

} // namespace

const PdfParts::Image& PdfParts::ImageOf(const QImage& image) {
  // Copies of a QImage that share their pixels have the same cache key, so a picture is encoded
  // once however often it is drawn.
  auto found = images_.find(image.cacheKey());
  if (found == images_.end()) found = images_.emplace(image.cacheKey(), EncodeImage(image)).first;
  return found->second;
}

namespace {

// Where the characters the page's font lacks are looked for, in this order.
constexpr std::array kFallbackSystems = {QFontDatabase::Japanese, QFontDatabase::Korean,
                                         QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                                         QFontDatabase::Symbol};

} // namespace

int PdfParts::FaceOf(int slot, const QRawFont& font) {
  // A face is known by its place among the fonts tried: the page's font,
  // then each fallback, the same for every cell height.
  if (outlines_.size() <= static_cast<std::size_t>(slot)) outlines_.resize(static_cast<std::size_t>(slot) + 1);
  QRawFont& outline = outlines_[static_cast<std::size_t>(slot)];
  if (!outline.isValid()) {
    outline = font;
    // Every cell height shares this outline, so it is set to a fixed size, and the size of the
    // font that happened to come first does not matter.
    outline.setPixelSize(1000);
  }
  return slot;
}

PdfParts::Cell& PdfParts::CellOf(std::int32_t height) {
  auto found = cells_.find(height);
  if (found != cells_.end()) return found->second;
  Cell cell;
  cell.Font = FontForCell(height, nullptr);
  // Fonts and Faces run in parallel: entry k of one belongs to entry k of the other, and entry 0
  // is the page's font.
  cell.Fonts.push_back(QRawFont::fromFont(cell.Font.Font));
  cell.Faces.push_back(FaceOf(0, cell.Fonts.front()));
  return cells_.emplace(height, std::move(cell)).first->second;
}

PdfParts::Placed PdfParts::Place(Cell& cell, char32_t character) {
  const auto found = cell.Characters.find(character);
  if (found != cell.Characters.end()) return found->second;
  const auto supports = [character](const QRawFont& font) {
    return font.isValid() && font.supportsCharacter(static_cast<uint>(character));
  };
  // Fallback fonts are loaded once per cell, and only when a character turns up that the page's
  // font lacks; plain text never pays for them.
  if (!supports(cell.Fonts.front()) && !cell.FallbacksAdded) {
    cell.FallbacksAdded = true;
    for (std::size_t k = 0; k < kFallbackSystems.size(); ++k) {
      const QRawFont fallback = QRawFont::fromFont(cell.Font.Font, kFallbackSystems[k]);
      if (!fallback.isValid()) continue;
      cell.Fonts.push_back(fallback);
      // The slot follows the place in the list, not the number of fonts found: without a Korean
      // font, Japanese is still 1 and simplified Chinese still 3. Faces thus mean the same in
      // every cell.
      cell.Faces.push_back(FaceOf(static_cast<int>(k + 1), fallback));
    }
  }
  std::size_t chosen = 0;
  for (std::size_t k = 0; k < cell.Fonts.size(); ++k)
    if (supports(cell.Fonts[k])) {
      chosen = k;
      break;
    }
  // A character no font has is written as the page font's missing glyph.
  Placed placed{cell.Faces[chosen], 0, 0};
  const QRawFont& font = cell.Fonts[chosen];
  if (font.isValid()) {
    const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&character, 1));
    if (!indexes.isEmpty()) placed.Index = indexes.front();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{placed.Index});
    if (!advances.isEmpty()) placed.Advance = advances.front().x();
  }
  return cell.Characters.emplace(character, placed).first->second;
}

// Each character is set by itself, one glyph each, with no kerning or joining. Positions start at
// 0 and add up unrounded advances: two characters 7.5 wide stand at 0 and 7.5.
PdfParts::Text PdfParts::LayOut(std::int32_t cellHeight, std::u32string_view text) {
  Cell& cell = CellOf(cellHeight);
  Text laid;
  laid.PixelSize = cell.Font.Font.pixelSize();
  laid.Ascent = cell.Font.Ascent;
  laid.Glyphs.reserve(text.size());
  double x = 0;
  for (const char32_t character : text) {
    const Placed placed = Place(cell, character);
    laid.Glyphs.push_back({placed.Face, placed.Index, character, x});
    x += placed.Advance;
  }
  return laid;
}

// The key leaves out the cell height, since outlines do not depend on it: a digit written at two
// sizes shares one procedure.
const PdfParts::Glyph& PdfParts::GlyphOf(int face, quint32 index) {
  const std::pair key(face, index);
  auto found = glyphs_.find(key);
  if (found == glyphs_.end())
    found = glyphs_.emplace(key, OutlineGlyph(outlines_[static_cast<std::size_t>(face)], index)).first;
  return found->second;
}

} // namespace morvela
