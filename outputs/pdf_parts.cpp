#include "outputs/pdf_parts.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "sheet/destination.h"

namespace morvela {

void AppendInteger(std::string& out, long long value) {
  std::array<char, 24> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  out.append(text.data(), end);
}

void AppendNumber(std::string& out, double value, int places) {
  // No page has a coordinate near a billion; nothing past that, or no
  // number at all, may reach the file as text a reader cannot parse.
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -1e9, 1e9);
  if (value == std::trunc(value)) {
    AppendInteger(out, static_cast<long long>(value));
    return;
  }
  std::array<char, 48> text{};
  auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out.append(text.data(), end);
}

std::string Deflate(std::string_view data, int level) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                data.size(), level) != Z_OK)
    throw PrintFailure("cannot compress a page: out of memory");
  out.resize(size);
  return out;
}

namespace {

double AdvanceOf(const QRawFont& font, quint32 index) {
  const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{index});
  return advances.isEmpty() ? 0 : advances.front().x();
}

// The picture's samples, a byte a pixel when it is all greys, else three.
PdfParts::Image EncodeImage(const QImage& image) {
  // Drawn on white, as on the page: a transparent pixel is paper.
  QImage rgb(image.size(), QImage::Format_RGB888);
  rgb.fill(Qt::white);
  {
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
  }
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
      samples.append(line, static_cast<std::size_t>(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x) samples.push_back(line[3 * x]);
  }
  PdfParts::Image encoded;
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

PdfParts::Glyph OutlineGlyph(const QRawFont& outline, quint32 index) {
  PdfParts::Glyph glyph;
  glyph.Width = AdvanceOf(outline, index);
  const QPainterPath path = outline.pathForGlyph(index);
  std::string& out = glyph.Procedure;
  AppendNumber(out, glyph.Width);
  out += " 0 ";
  if (path.isEmpty()) {
    out += "0 0 0 0 d1\n";
    return glyph;
  }
  const QRectF box = path.boundingRect();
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
      i += 2;
    }
  }
  // Outlines are filled by the non-zero rule: where a glyph's strokes
  // overlap, as in a horn or a dot below, they stay filled. Qt hands the
  // path over set to even-odd all the same.
  out += "f\n";
  return glyph;
}

} // namespace

const PdfParts::Image* PdfParts::ImageOf(GlyphId glyph) {
  auto found = images_.find(glyph);
  if (found != images_.end()) return &found->second;
  const QImage& image = pictures_.Image(glyph);
  if (image.isNull()) return nullptr;
  return &images_.emplace(glyph, EncodeImage(image)).first->second;
}

int PdfParts::FaceOf(const QRawFont& font) {
  // A face is known by its tables, whatever size it was met at; a font
  // without them is a face of its own each time.
  QByteArray key = font.fontTable("head") + font.fontTable("name");
  if (key.isEmpty()) key = QByteArray::number(static_cast<qulonglong>(faces_.size())) + " untabled";
  for (std::size_t face = 0; face < faces_.size(); ++face)
    if (faces_[face].Key == key) return static_cast<int>(face);
  QRawFont outline = font;
  outline.setPixelSize(1000);
  faces_.push_back({key, outline});
  return static_cast<int>(faces_.size() - 1);
}

PdfParts::Cell& PdfParts::CellOf(std::int32_t height) {
  auto found = cells_.find(height);
  if (found != cells_.end()) return found->second;
  Cell cell;
  cell.Font = FontForCell(height, nullptr);
  cell.Primary = QRawFont::fromFont(cell.Font.Font);
  cell.PrimaryFace = FaceOf(cell.Primary);
  return cells_.emplace(height, std::move(cell)).first->second;
}

namespace {

// The font and glyph Qt itself writes the character in: the font's own, or
// the one fontconfig finds for it.
std::pair<QRawFont, quint32> GlyphQtWrites(const QFont& font, char32_t character) {
  QTextLayout layout(QString::fromUcs4(&character, 1), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    if (!run.glyphIndexes().isEmpty()) return {run.rawFont(), run.glyphIndexes().front()};
  return {};
}

} // namespace

PdfParts::Placed PdfParts::Place(Cell& cell, char32_t character) {
  const auto found = cell.Characters.find(character);
  if (found != cell.Characters.end()) return found->second;
  Placed placed{cell.PrimaryFace, 0, 0};
  if (cell.Primary.isValid() && cell.Primary.supportsCharacter(static_cast<uint>(character))) {
    const QList<quint32> indexes = cell.Primary.glyphIndexesForString(QString::fromUcs4(&character, 1));
    if (!indexes.isEmpty()) placed.Index = indexes.front();
    placed.Advance = AdvanceOf(cell.Primary, placed.Index);
  } else if (const auto [font, index] = GlyphQtWrites(cell.Font.Font, character); font.isValid() && index != 0) {
    placed = {FaceOf(font), index, AdvanceOf(font, index)};
  } else {
    // A character no font has is written as the page font's missing glyph.
    placed.Advance = AdvanceOf(cell.Primary, 0);
  }
  return cell.Characters.emplace(character, placed).first->second;
}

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

namespace {

// The characters the shaped glyphs write, for text read back from the page:
// the character of the text the glyph's font maps to it, or U+FFFD for a
// glyph that stands for no single one (a ligature, a joined form). The
// missing glyph writes, in turn, the characters no glyph was found for.
std::vector<char32_t> CharactersOf(const std::vector<std::pair<QRawFont, quint32>>& glyphs, const QString& text) {
  const QList<uint> characters = text.toUcs4();
  std::vector<bool> written(static_cast<std::size_t>(characters.size()), false);
  const auto glyphOf = [](const QRawFont& font, uint character) {
    const char32_t one = character;
    const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&one, 1));
    return indexes.size() == 1 ? indexes.front() : 0u;
  };
  std::vector<char32_t> out(glyphs.size(), U'\uFFFD');
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    if (glyphs[g].second == 0) continue;
    for (std::size_t c = 0; c < written.size(); ++c)
      if (glyphOf(glyphs[g].first, characters[static_cast<qsizetype>(c)]) == glyphs[g].second) {
        out[g] = characters[static_cast<qsizetype>(c)];
        written[c] = true;
        break;
      }
  }
  std::size_t next = 0;
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    if (glyphs[g].second != 0) continue;
    while (next < written.size() && (written[next] || QChar::isSpace(characters[static_cast<qsizetype>(next)]))) ++next;
    if (next < written.size()) out[g] = characters[static_cast<qsizetype>(next++)];
  }
  return out;
}

} // namespace

PdfParts::Text PdfParts::Shape(std::int32_t cellHeight, const QString& text) {
  Cell& cell = CellOf(cellHeight);
  Text laid;
  laid.PixelSize = cell.Font.Font.pixelSize();
  laid.Ascent = cell.Font.Ascent;
  QTextLayout layout(text, cell.Font.Font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<std::pair<QRawFont, quint32>> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont font = run.rawFont();
    const int face = FaceOf(font);
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      laid.Glyphs.push_back({face, indexes[i], U'\uFFFD', positions[i].x()});
      glyphs.emplace_back(font, indexes[i]);
    }
  }
  const std::vector<char32_t> characters = CharactersOf(glyphs, text);
  for (std::size_t g = 0; g < characters.size(); ++g) laid.Glyphs[g].Character = characters[g];
  std::stable_sort(laid.Glyphs.begin(), laid.Glyphs.end(),
                   [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.X < b.X; });
  // From the start of the text, as the painter draws it from the point given.
  if (!laid.Glyphs.empty()) {
    const double left = laid.Glyphs.front().X;
    for (PlacedGlyph& glyph : laid.Glyphs) glyph.X -= left;
  }
  return laid;
}

const PdfParts::Glyph& PdfParts::GlyphOf(int face, quint32 index) {
  const std::pair key(face, index);
  auto found = glyphs_.find(key);
  if (found == glyphs_.end())
    found = glyphs_.emplace(key, OutlineGlyph(faces_[static_cast<std::size_t>(face)].Outline, index)).first;
  return found->second;
}

} // namespace morvela
