#include "outputs/pdf_document.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <array>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "outputs/output_file.h"
#include "outputs/painter_drawing.h"
#include "support/run_program.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::Glyphs;
using testing::RunProcess;

// A small page at 72 pixels an inch, so that a pixel of the page area is a
// point of the paper, with the page area set in from the paper's corner.
constexpr PdfPageFrame kFrame{300, 200, 1.0, 12, 20};
// Pages are compared this many pixels a point, so that the edges each
// renderer smooths its own way are a small part of what is drawn.
constexpr int kScale = 4;

using DrawPage = std::function<void(Drawing&)>;

// Pictures, lines of two widths and text of three heights: digits, a
// Japanese name (a font of the system's beside the page's) and a code.
void DrawSampler(Drawing& drawing) {
  drawing.StretchDraw({4, 6, 27, 38}, GlyphId::Digit3);
  drawing.StretchDraw({34, 6, 27, 38}, GlyphId::Times);
  drawing.StretchDraw({64, 6, 40, 56}, GlyphId::RedDigit7);
  drawing.StretchDraw({110, 6, 90, 30}, GlyphId::Name);
  drawing.SetPenWidth(3);
  drawing.MoveTo({4, 70});
  drawing.LineTo({200, 70});
  drawing.SetPenWidth(1);
  drawing.MoveTo({220, 10});
  drawing.LineTo({220, 150});
  drawing.SetFontHeight(24);
  drawing.TextOut({6, 80}, "408825");
  drawing.SetFontHeight(20);
  drawing.TextOut({6, 110}, "山田 はなこ");
  drawing.SetFontHeight(12);
  drawing.TextOut({120, 150}, "7K2M-9QX4-PD3A");
  // A QR code's modules are black whatever the lines' ink.
  drawing.SetInk(Ink::Red);
  drawing.FillRect({160, 90, 24, 12});
  drawing.FillRect({160, 102, 12, 12});
  drawing.SetInk(Ink::Black);
}

class PdfDocumentTest : public ::testing::Test {
protected:
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

  // Writes a document of one page a drawing, sharing the parts given.
  std::string Write(const std::string& name, const std::vector<DrawPage>& pages, PdfParts& parts,
                    const PdfPageFrame& frame = kFrame) const {
    const std::string file = Path(name);
    const auto out = OutputFile::Open(file);
    PdfDocument document(*out, frame, parts);
    for (const DrawPage& page : pages) {
      document.BeginPage();
      page(document);
    }
    document.Finish();
    out->Commit();
    return file;
  }

  // The first page as poppler draws it, grey, kScale pixels a point.
  QImage Rendered(const std::string& file) const {
    const std::string dpi = std::to_string(72 * kScale);
    const testing::ProcessResult run =
        RunProcess({"pdftoppm", "-r", dpi, "-gray", "-singlefile", file, Path("page")});
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString(Path("page.pgm"))).convertToFormat(QImage::Format_Grayscale8);
  }

  QTemporaryDir dir_;
};

// The same page drawn by Qt's painter, the reference for what a page shows.
QImage PaintedByQt(const DrawPage& page, const GlyphSet& glyphs = Glyphs()) {
  QImage image(kFrame.WidthPoints * kScale, kFrame.HeightPoints * kScale, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(kScale, kScale);
  painter.translate(kFrame.Left, kFrame.Top);
  PainterDrawing::Prepare(painter);
  PainterDrawing drawing(painter, glyphs);
  page(drawing);
  painter.end();
  return image;
}

struct Mismatch {
  int Ink = 0;       // dark pixels of the first image
  int Unmatched = 0;  // dark pixels of either with none of the other next to them
};

bool Dark(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; }

bool DarkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() && Dark(image, nx, ny)) return true;
    }
  return false;
}

// Edges a pixel apart match; anything drawn elsewhere, or not at all, does not.
Mismatch Compare(const QImage& a, const QImage& b) {
  Mismatch m;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (Dark(a, x, y)) ++m.Ink;
      if ((Dark(a, x, y) && !DarkNear(b, x, y)) || (Dark(b, x, y) && !DarkNear(a, x, y))) ++m.Unmatched;
    }
  return m;
}

TEST_F(PdfDocumentTest, APageShowsWhatQtsPainterDrawsInItsPlace) {
  PdfParts parts(Glyphs());
  const QImage page = Rendered(Write("sampler.pdf", {DrawSampler}, parts));
  const QImage reference = PaintedByQt(DrawSampler);
  ASSERT_EQ(page.size(), reference.size());
  const Mismatch same = Compare(reference, page);
  ASSERT_GT(same.Ink, 10000);
  EXPECT_LT(same.Unmatched, same.Ink / 100) << "of " << same.Ink << " dark pixels";

  // The measure sees a page set a point off.
  const QImage shifted = PaintedByQt([](Drawing& drawing) {
    struct Shifted : Drawing {
      Drawing& to;
      explicit Shifted(Drawing& d) : to(d) {}
      static Rect By(Rect r) { return {r.X + 1, r.Y + 1, r.Width, r.Height}; }
      static Point By(Point p) { return {p.X + 1, p.Y + 1}; }
      void StretchDraw(const Rect& r, GlyphId g) override { to.StretchDraw(By(r), g); }
      void SetPenWidth(std::int32_t w) override { to.SetPenWidth(w); }
      void SetInk(Ink i) override { to.SetInk(i); }
      void MoveTo(Point p) override { to.MoveTo(By(p)); }
      void LineTo(Point p) override { to.LineTo(By(p)); }
      void SetFontHeight(std::int32_t h) override { to.SetFontHeight(h); }
      void TextOut(Point p, const std::string& t) override { to.TextOut(By(p), t); }
      void FillRect(const Rect& r) override { to.FillRect(By(r)); }
    } shifting(drawing);
    DrawSampler(shifting);
  });
  EXPECT_GT(Compare(shifted, page).Unmatched, same.Ink / 10);
}

// The program's pictures but for the times sign, which has transparent
// pixels: a black bar across a clear ground.
GlyphSet WithAClearTimesSign() {
  QImage clear(60, 40, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  for (int y = 15; y < 25; ++y)
    for (int x = 0; x < 60; ++x) clear.setPixel(x, y, qRgb(0, 0, 0));
  std::array<QImage, kGlyphCount> images;
  for (std::size_t i = 0; i < kGlyphCount; ++i) images[i] = Glyphs().Image(static_cast<GlyphId>(i));
  images[static_cast<std::size_t>(GlyphId::Times)] = clear;
  return GlyphSet(std::move(images));
}

TEST_F(PdfDocumentTest, HardCasesShowAsQtsPainterDrawsThem) {
  const GlyphSet glyphs = WithAClearTimesSign();
  const struct Case {
    const char* what;
    DrawPage page;
  } cases[] = {
      // Outlines whose parts overlap: a horn, a dot below.
      {"overlapping outlines", [](Drawing& d) { d.SetFontHeight(60); d.TextOut({0, 0}, "ộơớ Lợi"); }},
      // A character neither the page's font nor the Japanese one has.
      {"a character only fontconfig finds", [](Drawing& d) { d.SetFontHeight(60); d.TextOut({0, 0}, "𠮷野"); }},
      // Names as Qt's painter shapes them: right to left, joined, composed.
      {"a right-to-left name", [](Drawing& d) { d.SetFontHeight(50); d.TextOut({0, 0}, "שלום דוד"); }},
      {"a joined script", [](Drawing& d) { d.SetFontHeight(50); d.TextOut({0, 0}, "محمد علي"); }},
      {"a mark on a letter", [](Drawing& d) { d.SetFontHeight(50); d.TextOut({0, 0}, "Zoë Renée"); }},
      {"a picture with clear pixels", [](Drawing& d) { d.StretchDraw({10, 10, 120, 80}, GlyphId::Times); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfParts parts(glyphs);
    const QImage page = Rendered(Write("hard.pdf", {c.page}, parts));
    const Mismatch m = Compare(PaintedByQt(c.page, glyphs), page);
    ASSERT_GT(m.Ink, 1000);
    EXPECT_LT(m.Unmatched, m.Ink / 100) << "of " << m.Ink << " dark pixels";
  }
}

TEST_F(PdfDocumentTest, AFinePageKeepsItsFarEdge) {
  // 9500 pixels an inch: the points a pixel are no short decimal, and a
  // rounded scale would carry the far edge millimetres off.
  const PdfPageFrame fine{300, 200, 72.0 / 9500, 0, 0};
  PdfParts parts(Glyphs());
  const std::int32_t x = 39000;  // 295.6 points from the left
  const QImage page = Rendered(Write("fine.pdf", {[&](Drawing& d) {
                                        d.SetPenWidth(40);
                                        d.MoveTo({x, 0});
                                        d.LineTo({x, 20000});
                                      }},
                                      parts, fine));
  int darkest = -1;
  for (int column = 0; column < page.width(); ++column)
    if (darkest < 0 || page.constScanLine(100)[column] < page.constScanLine(100)[darkest]) darkest = column;
  EXPECT_NEAR(darkest, x * 72.0 / 9500 * kScale, 2.0);
}

TEST_F(PdfDocumentTest, ManyPagesMakeAWholeDocument) {
  PdfParts parts(Glyphs());
  const std::vector<DrawPage> pages(2500, [](Drawing& d) { d.StretchDraw({0, 0, 20, 30}, GlyphId::Digit1); });
  const std::string file = Write("many.pdf", pages, parts);
  const testing::ProcessResult check = RunProcess({"qpdf", "--check", file});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  const testing::ProcessResult info = RunProcess({"pdfinfo", file});
  EXPECT_NE(info.out.find("Pages:           2500\n"), std::string::npos) << info.out;
}

TEST(PdfNumberTest, EveryNumberIsOneAReaderParses) {
  const struct Case {
    double value;
    int places;
    const char* text;
  } cases[] = {
      {0, 4, "0"},          {31, 4, "31"},         {-12, 4, "-12"},
      {19.71875, 4, "19.7188"}, {19.99999, 4, "20"}, {-0.5, 4, "-0.5"},
      {72.0 / 9500, 10, "0.0075789474"},
      {std::nan(""), 4, "0"}, {HUGE_VAL, 4, "0"}, {1e300, 4, "1000000000"}, {-1e300, 4, "-1000000000"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendNumber(text, c.value, c.places);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

TEST_F(PdfDocumentTest, TextReadsBackInEveryFontItNeeds) {
  // More distinct glyphs than one font of the document can hold, from two faces.
  std::u32string all;
  for (char32_t c = U'ぁ'; c <= U'ゖ'; ++c) all += c;
  for (char32_t c = U'ァ'; c <= U'ヺ'; ++c) all += c;
  for (char32_t c = U'0'; c <= U'9'; ++c) all += c;
  for (char32_t c = U'A'; c <= U'Z'; ++c) all += c;
  for (char32_t c = U'a'; c <= U'z'; ++c) all += c;
  for (char32_t c = U'０'; c <= U'９'; ++c) all += c;
  for (char32_t c = U'Ａ'; c <= U'Ｚ'; ++c) all += c;
  ASSERT_GT(all.size(), 255u);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < all.size(); start += 24)
    lines.push_back(QString::fromStdU32String(all.substr(start, 24)).toStdString());
  // Two characters no font has: both are the missing glyph, each reads as itself.
  lines.push_back(QString::fromStdU32String(U"名前\U0010FFFC\U0010FFFD").toStdString());

  PdfParts parts(Glyphs());
  const std::string file = Write("text.pdf", {[&](Drawing& drawing) {
                                   drawing.SetFontHeight(9);
                                   for (std::size_t k = 0; k < lines.size(); ++k)
                                     drawing.TextOut({0, static_cast<std::int32_t>(12 * k)}, lines[k]);
                                 }},
                                 parts);
  const testing::ProcessResult text = RunProcess({"pdftotext", "-layout", file, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  std::vector<std::string> read;
  for (std::string line : testing::Lines(text.out)) {
    std::erase_if(line, [](char c) { return c == ' ' || c == '\f'; });
    if (!line.empty()) read.push_back(line);
  }
  EXPECT_EQ(read, lines);
}

TEST_F(PdfDocumentTest, DocumentsSharingPartsAreEachWhole) {
  // A printer run: one document a sheet, the pictures and glyphs made once.
  PdfParts parts(Glyphs());
  const std::vector<DrawPage> sheet = {DrawSampler};
  const std::string first = Write("first.pdf", sheet, parts);
  const std::string second = Write("second.pdf", {DrawSampler, DrawSampler, [](Drawing&) {}}, parts);
  for (const std::string& file : {first, second}) {
    SCOPED_TRACE(file);
    const testing::ProcessResult check = RunProcess({"qpdf", "--check", file});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const testing::ProcessResult images = RunProcess({"pdfimages", "-list", file});
    ASSERT_EQ(images.status, 0) << images.err;
    // A header of two lines, then the four pictures of each page but the empty one.
    const std::vector<std::string> listed = testing::Lines(images.out);
    EXPECT_EQ(listed.size(), 2 + 4 * (file == first ? 1u : 2u)) << images.out;
    // Each picture is embedded once, however often it is drawn.
    std::set<std::string> objects;
    for (std::size_t k = 2; k < listed.size(); ++k) {
      std::istringstream columns(listed[k]);
      std::string column;
      for (int i = 0; i <= 10 && columns >> column; ++i) {}  // the 11th column: the image's object
      objects.insert(column);
    }
    EXPECT_EQ(objects.size(), 4u) << images.out;
    const testing::ProcessResult text = RunProcess({"pdftotext", file, "-"});
    EXPECT_NE(text.out.find("山田"), std::string::npos) << text.out;
  }
  EXPECT_EQ(Compare(Rendered(first), Rendered(second)).Unmatched, 0);
}

} // namespace
} // namespace morvela
