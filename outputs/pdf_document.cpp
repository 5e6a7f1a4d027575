#include "outputs/pdf_document.h"

#include <QString>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "sheet/destination.h"

namespace morvela {
namespace {

constexpr int kCatalog = 1;
constexpr int kPages = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;
constexpr int kFirstFree = 5;

// A page's drawing is mostly the same few operators over and over: the
// fastest level already takes it to a fifth.
constexpr int kPageLevel = Z_BEST_SPEED;
constexpr int kCodesAFont = 255;
// Pages hang from the root in groups: some readers take no array of more
// than 8191 entries, and a class set of a whole school makes more pages.
constexpr std::size_t kPagesAGroup = 1000;

void AppendReference(std::string& out, int object) {
  AppendInteger(out, object);
  out += " 0 R";
}

void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// The character in UTF-16, big-endian, as hex digits.
void AppendUtf16(std::string& out, char32_t character) {
  if (character < 0x10000) {
    AppendHex(out, character, 4);
    return;
  }
  const char32_t value = character - 0x10000;
  AppendHex(out, 0xD800 + (value >> 10), 4);
  AppendHex(out, 0xDC00 + (value & 0x3FF), 4);
}

std::string ToUnicodeMap(const std::vector<std::pair<int, char32_t>>& characters) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // A block holds at most a hundred entries.
  for (std::size_t first = 0; first < characters.size(); first += 100) {
    const std::size_t last = std::min(characters.size(), first + 100);
    AppendInteger(map, static_cast<long long>(last - first));
    map += " beginbfchar\n";
    for (std::size_t k = first; k < last; ++k) {
      map += '<';
      AppendHex(map, static_cast<unsigned>(characters[k].first), 2);
      map += "> <";
      AppendUtf16(map, characters[k].second);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

} // namespace

PdfPageFrame FrameOf(const QPageLayout& paper, int resolution) {
  const QRect full = paper.fullRectPoints();
  const QRect area = paper.paintRectPixels(resolution);
  return {full.width(), full.height(), 72.0 / resolution, area.left(), area.top()};
}

PdfDocument::PdfDocument(ByteSink& out, const PdfPageFrame& frame, PdfParts& parts)
    : out_(out), frame_(frame), parts_(parts), offsets_(kFirstFree, 0) {
  // The comment's high bytes mark the file as binary to programs that guess.
  buffer_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

int PdfDocument::NewObject() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void PdfDocument::BeginObject(int object) {
  offsets_[static_cast<std::size_t>(object)] = written_ + static_cast<qint64>(buffer_.size());
  AppendInteger(buffer_, object);
  buffer_ += " 0 obj\n";
}

void PdfDocument::WriteStream(int object, const std::string& dictionary, const std::string& data) {
  BeginObject(object);
  buffer_ += "<< ";
  buffer_ += dictionary;
  buffer_ += " /Length ";
  AppendInteger(buffer_, static_cast<long long>(data.size()));
  buffer_ += " >>\nstream\n";
  buffer_ += data;
  buffer_ += "\nendstream\nendobj\n";
}

void PdfDocument::Flush() {
  // A failed write is the sink's to report: the file says so when it is committed.
  out_.Write(buffer_);
  written_ += static_cast<qint64>(buffer_.size());
  buffer_.clear();
}

void PdfDocument::BeginPage() {
  EndPage();
  pageOpen_ = true;
  content_.clear();
  // Device pixels, y down, from the page area's corner; flat-capped lines
  // with bevelled joins.
  // To ten places: the scale's error grows with the page's width in pixels.
  const double scale = frame_.PointsAPixel;
  AppendNumber(content_, scale, 10);
  content_ += " 0 0 ";
  AppendNumber(content_, -scale, 10);
  content_ += ' ';
  AppendNumber(content_, scale * frame_.Left, 10);
  content_ += ' ';
  AppendNumber(content_, frame_.HeightPoints - scale * frame_.Top, 10);
  content_ += " cm\n0 J 2 j 1 w\n";
}

void PdfDocument::EndPage() {
  if (!pageOpen_) return;
  pageOpen_ = false;
  const int contents = NewObject();
  WriteStream(contents, "/Filter /FlateDecode", Deflate(content_, kPageLevel));
  const int page = NewObject();
  BeginObject(page);
  if (pages_.size() % kPagesAGroup == 0) groups_.push_back(NewObject());
  buffer_ += "<< /Type /Page /Parent ";
  AppendReference(buffer_, groups_.back());
  buffer_ += " /MediaBox [0 0 ";
  AppendInteger(buffer_, frame_.WidthPoints);
  buffer_ += ' ';
  AppendInteger(buffer_, frame_.HeightPoints);
  buffer_ += "] /Resources ";
  AppendReference(buffer_, kResources);
  buffer_ += " /Contents ";
  AppendReference(buffer_, contents);
  buffer_ += " >>\nendobj\n";
  pages_.push_back(page);
  Flush();
}

int PdfDocument::ImageObject(GlyphId glyph, const PdfParts::Image& image) {
  auto found = images_.find(glyph);
  if (found != images_.end()) return found->second;
  const int object = NewObject();
  WriteStream(object, image.Dictionary, image.Data);
  images_.emplace(glyph, object);
  return object;
}

void PdfDocument::StretchDraw(const Rect& rect, GlyphId glyph) {
  const PdfParts::Image* image = parts_.ImageOf(glyph);
  if (image == nullptr) return;
  const int object = ImageObject(glyph, *image);
  // The image's unit square onto the rectangle, its first row at the top.
  content_ += "q ";
  AppendInteger(content_, rect.Width);
  content_ += " 0 0 ";
  AppendInteger(content_, -static_cast<long long>(rect.Height));
  content_ += ' ';
  AppendInteger(content_, rect.X);
  content_ += ' ';
  AppendInteger(content_, static_cast<long long>(rect.Y) + rect.Height);
  content_ += " cm /I";
  AppendInteger(content_, object);
  content_ += " Do Q\n";
}

void PdfDocument::SetInk(Ink ink) {
  // The stroke colour as RGB fractions: the key's red is the red digits' 200/255.
  switch (ink) {
  case Ink::Black: content_ += "0 0 0 RG\n"; break;
  case Ink::Red: content_ += "0.784 0 0 RG\n"; break;
  case Ink::Light: content_ += "0.7 0.7 0.7 RG\n"; break;
  }
}

void PdfDocument::FillRect(const Rect& rect) {
  // Black whatever the lines' ink; the text's fill stays black too.
  content_ += "q 0 g ";
  AppendInteger(content_, rect.X);
  content_ += ' ';
  AppendInteger(content_, rect.Y);
  content_ += ' ';
  AppendInteger(content_, rect.Width);
  content_ += ' ';
  AppendInteger(content_, rect.Height);
  content_ += " re f Q\n";
}

void PdfDocument::SetPenWidth(std::int32_t width) {
  AppendInteger(content_, width);
  content_ += " w\n";
}

void PdfDocument::LineTo(Point point) {
  AppendInteger(content_, position_.X);
  content_ += ' ';
  AppendInteger(content_, position_.Y);
  content_ += " m ";
  AppendInteger(content_, point.X);
  content_ += ' ';
  AppendInteger(content_, point.Y);
  content_ += " l S\n";
  position_ = point;
}

PdfDocument::FontCode PdfDocument::CodeOf(const PdfParts::PlacedGlyph& glyph) {
  // Every character no font has is the missing glyph; each keeps a code of
  // its own so that it still reads back as itself.
  const std::tuple key(glyph.Face, glyph.Index, glyph.Index == 0 ? glyph.Character : U'\0');
  auto found = codes_.find(key);
  if (found != codes_.end()) return found->second;
  if (fonts_.empty() || fonts_.back().size() == kCodesAFont) fonts_.emplace_back();
  fonts_.back().push_back({glyph.Face, glyph.Index, glyph.Character});
  const FontCode code{static_cast<int>(fonts_.size() - 1), static_cast<int>(fonts_.back().size())};
  codes_.emplace(key, code);
  return code;
}

void PdfDocument::TextOut(Point point, const std::string& text) {
  // The products and codes are ASCII, set a glyph a character as they always
  // were; other text (a pupil's name) is shaped as the painter shapes it.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const QString characters = QString::fromStdString(text);
  const PdfParts::Text laid = ascii ? parts_.LayOut(fontHeight_, characters.toStdU32String())
                                    : parts_.Shape(fontHeight_, characters);
  if (laid.Glyphs.empty()) return;
  // y turned up again for the glyphs, on the baseline below the cell's top.
  content_ += "BT\n1 0 0 -1 ";
  AppendInteger(content_, point.X);
  content_ += ' ';
  AppendInteger(content_, static_cast<long long>(point.Y) + laid.Ascent);
  content_ += " Tm\n";
  int font = -1;
  double pen = 0;  // where the font's widths have taken the text so far
  for (const PdfParts::PlacedGlyph& glyph : laid.Glyphs) {
    const FontCode code = CodeOf(glyph);
    if (code.Font != font) {
      if (font >= 0) content_ += "] TJ\n";
      font = code.Font;
      content_ += "/T";
      AppendInteger(content_, font);
      content_ += ' ';
      AppendNumber(content_, laid.PixelSize);
      content_ += " Tf [";
    }
    // Each glyph where the layout puts it: a shift only where the font's
    // widths would place it elsewhere.
    if (std::abs(pen - glyph.X) >= 0.01) {
      AppendNumber(content_, (pen - glyph.X) * 1000.0 / laid.PixelSize);
      pen = glyph.X;
    }
    content_ += '<';
    AppendHex(content_, static_cast<unsigned>(code.Code), 2);
    content_ += '>';
    pen += parts_.GlyphOf(glyph.Face, glyph.Index).Width * laid.PixelSize / 1000.0;
  }
  content_ += "] TJ\nET\n";
}

void PdfDocument::WriteFonts(std::string& fontNames) {
  for (std::size_t font = 0; font < fonts_.size(); ++font) {
    const std::vector<FontGlyph>& glyphs = fonts_[font];
    std::string procedures;
    std::string widths;
    std::string names;
    std::vector<std::pair<int, char32_t>> characters;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
      const int code = static_cast<int>(k + 1);
      const PdfParts::Glyph& glyph = parts_.GlyphOf(glyphs[k].Face, glyphs[k].Index);
      const int procedure = NewObject();
      WriteStream(procedure, "", glyph.Procedure);
      procedures += "/g";
      AppendInteger(procedures, code);
      procedures += ' ';
      AppendReference(procedures, procedure);
      procedures += ' ';
      names += "/g";
      AppendInteger(names, code);
      names += ' ';
      AppendNumber(widths, glyph.Width);
      widths += ' ';
      characters.emplace_back(code, glyphs[k].Character);
    }
    const int toUnicode = NewObject();
    WriteStream(toUnicode, "", ToUnicodeMap(characters));
    const int object = NewObject();
    BeginObject(object);
    buffer_ += "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0.001 0 0 0.001 0 0]\n/CharProcs << ";
    buffer_ += procedures;
    buffer_ += ">>\n/Encoding << /Type /Encoding /Differences [1 ";
    buffer_ += names;
    buffer_ += "] >>\n/FirstChar 1 /LastChar ";
    AppendInteger(buffer_, static_cast<long long>(glyphs.size()));
    buffer_ += " /Widths [";
    buffer_ += widths;
    buffer_ += "]\n/ToUnicode ";
    AppendReference(buffer_, toUnicode);
    buffer_ += " /Resources << >> >>\nendobj\n";
    fontNames += "/T";
    AppendInteger(fontNames, static_cast<long long>(font));
    fontNames += ' ';
    AppendReference(fontNames, object);
    fontNames += ' ';
  }
}

void PdfDocument::Finish() {
  EndPage();
  std::string fonts;
  WriteFonts(fonts);

  BeginObject(kResources);
  buffer_ += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /XObject << ";
  for (const auto& [key, object] : images_) {
    buffer_ += "/I";
    AppendInteger(buffer_, object);
    buffer_ += ' ';
    AppendReference(buffer_, object);
    buffer_ += ' ';
  }
  buffer_ += ">> /Font << ";
  buffer_ += fonts;
  buffer_ += ">> >>\nendobj\n";

  for (std::size_t group = 0; group < groups_.size(); ++group) {
    const std::size_t first = group * kPagesAGroup;
    const std::size_t last = std::min(pages_.size(), first + kPagesAGroup);
    BeginObject(groups_[group]);
    buffer_ += "<< /Type /Pages /Parent ";
    AppendReference(buffer_, kPages);
    buffer_ += " /Count ";
    AppendInteger(buffer_, static_cast<long long>(last - first));
    buffer_ += " /Kids [";
    for (std::size_t page = first; page < last; ++page) {
      AppendReference(buffer_, pages_[page]);
      buffer_ += ' ';
    }
    buffer_ += "] >>\nendobj\n";
  }
  BeginObject(kPages);
  buffer_ += "<< /Type /Pages /Count ";
  AppendInteger(buffer_, static_cast<long long>(pages_.size()));
  buffer_ += " /Kids [";
  for (const int group : groups_) {
    AppendReference(buffer_, group);
    buffer_ += ' ';
  }
  buffer_ += "] >>\nendobj\n";

  BeginObject(kCatalog);
  buffer_ += "<< /Type /Catalog /Pages ";
  AppendReference(buffer_, kPages);
  buffer_ += " >>\nendobj\n";
  BeginObject(kInfo);
  buffer_ += "<< /Creator (Morvela) /Producer (Morvela) >>\nendobj\n";

  const qint64 xref = written_ + static_cast<qint64>(buffer_.size());
  // The table has ten digits for a place in the file.
  if (xref >= 10'000'000'000) throw PrintFailure("the PDF would be larger than 10 GB, more than its table can point into");
  buffer_ += "xref\n0 ";
  AppendInteger(buffer_, static_cast<long long>(offsets_.size()));
  buffer_ += "\n0000000000 65535 f \n";
  for (std::size_t object = 1; object < offsets_.size(); ++object) {
    std::array<char, 21> entry{};
    std::snprintf(entry.data(), entry.size(), "%010lld 00000 n \n", offsets_[object]);
    buffer_ += entry.data();
  }
  buffer_ += "trailer\n<< /Size ";
  AppendInteger(buffer_, static_cast<long long>(offsets_.size()));
  buffer_ += " /Root ";
  AppendReference(buffer_, kCatalog);
  buffer_ += " /Info ";
  AppendReference(buffer_, kInfo);
  buffer_ += " >>\nstartxref\n";
  AppendInteger(buffer_, xref);
  buffer_ += "\n%%EOF\n";
  Flush();
}

} // namespace morvela
