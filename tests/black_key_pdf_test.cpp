// A key printed in black (解答を黒で印刷) for a printer or a duplicator without
// red, written by the program's PDF destination and rendered by poppler at
// 150 dpi: not a red pixel on it; in grey its ink lies where the colour
// key's does, in the same shapes, so that whatever reads the colour key's
// marks by their place, size and stroke reads the black key's the same;
// and every mark of the working prints as black as the problems' digits.

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "outputs/pdf_destination.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "support/run_program.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::Glyphs;
using testing::RecordingDestination;
using testing::RunProcess;

constexpr int kDpi = 150;

struct KeyCase {
  const char* name;
  TSheetType type;
  SheetLevel level;
  ProblemCount count;
  bool grid;
};

constexpr KeyCase kKeys[] = {
    {"two_by_two", TSheetType::stTwoByTwo, SheetLevel::Mixed, ProblemCount::Twenty, false},
    {"mixed_by_three_40", TSheetType::stMixedByThree, SheetLevel::Mixed, ProblemCount::Forty, false},
    {"mixed_by_two_grid", TSheetType::stMixedByTwo, SheetLevel::Mixed, ProblemCount::Fifteen, true},
    {"sub_3_3_across_zero", TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Twenty, false},
    {"add_3_2_carry_chain", TSheetType::stAddThreeTwo, SheetLevel::CarryChain, ProblemCount::Ten, true},
    {"mul_3_1_two_carries", TSheetType::stMulThreeOne, SheetLevel::TwoCarries, ProblemCount::Fifteen, false},
    {"div_3_2_down_once", TSheetType::stDivThreeTwo, SheetLevel::DownOnce, ProblemCount::Ten, false},
    {"dadd_2_grid", TSheetType::stDecAddHundredths, SheetLevel::Mixed, ProblemCount::Ten, true},
    {"dmul_d", TSheetType::stDecMulDecimal, SheetLevel::Mixed, ProblemCount::Ten, false},
    {"ddiv_d", TSheetType::stDecDivDecimal, SheetLevel::Mixed, ProblemCount::Six, false},
};

// The marks of a key's working as the renderer asks for them: its red
// digits' rectangles and its red lines.
struct KeyMarks {
  std::vector<Rect> digits;
  std::vector<std::pair<Point, Point>> lines;
};

KeyMarks MarksOf(const std::vector<DrawOp>& ops) {
  KeyMarks marks;
  Ink ink = Ink::Black;
  for (const DrawOp& op : ops) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "line" && ink == Ink::Red) marks.lines.push_back({op.from, op.to});
    if (op.op != "image") continue;
    if (op.glyph >= GlyphId::RedDigit0 && op.glyph <= GlyphId::RedDigit9) marks.digits.push_back(op.rect);
  }
  return marks;
}

const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

// The page area of the PDF, as the destination gives it.
PageSize AreaOfA4() { return PdfDestination("-", kA4, 600, Glyphs()).PageArea(); }

class BlackKeyTest : public ::testing::TestWithParam<KeyCase> {
protected:
  // The key page, through the PDF destination, rendered in grey and in colour.
  struct Rendered {
    QImage grey, colour;
  };
  Rendered Render(const Sheet& sheet, const SheetOptions& options, const std::string& name) {
    const std::string file = dir_.filePath(QString::fromStdString(name + ".pdf")).toStdString();
    {
      PdfDestination pdf(file, kA4, 600, Glyphs());
      PrintSheet(pdf, sheet, options, {1, true, ""});
      pdf.Finish();
    }
    Rendered r;
    for (const bool grey : {true, false}) {
      const std::string stem = dir_.filePath(QString::fromStdString(name + (grey ? "-grey" : "-colour"))).toStdString();
      std::vector<std::string> argv{"pdftoppm", "-r", std::to_string(kDpi), "-singlefile"};
      if (grey) argv.push_back("-gray");
      argv.insert(argv.end(), {file, stem});
      const testing::ProcessResult run = RunProcess(argv);
      EXPECT_EQ(run.status, 0) << run.err;
      (grey ? r.grey : r.colour) = QImage(QString::fromStdString(stem + (grey ? ".pgm" : ".ppm")));
    }
    r.grey = r.grey.convertToFormat(QImage::Format_Grayscale8);
    r.colour = r.colour.convertToFormat(QImage::Format_RGB32);
    return r;
  }

  QTemporaryDir dir_;
};

int At(std::int32_t deviceX) { return static_cast<int>(static_cast<std::int64_t>(deviceX) * kDpi / 600); }

int Shade(const QImage& grey, int x, int y) {
  if (x < 0 || y < 0 || x >= grey.width() || y >= grey.height()) return 255;
  return grey.constScanLine(y)[x];
}

// The darkest pixel of the rectangle of device pixels.
int DarkestIn(const QImage& grey, const Rect& r) {
  int darkest = 255;
  for (int y = At(r.Y); y <= At(r.Y + r.Height - 1); ++y)
    for (int x = At(r.X); x <= At(r.X + r.Width - 1); ++x) darkest = std::min(darkest, Shade(grey, x, y));
  return darkest;
}

// Ink at (x, y) of one picture with none within a pixel of it in the other.
int InkApart(const QImage& a, const QImage& b, int threshold) {
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (Shade(a, x, y) >= threshold) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = Shade(b, x + dx, y + dy) < threshold;
      if (!near) ++apart;
    }
  return apart;
}

int Inked(const QImage& grey, int threshold) {
  int n = 0;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) n += Shade(grey, x, y) < threshold;
  return n;
}

int RedPixels(const QImage& colour) {
  int n = 0;
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) {
      const QRgb p = colour.pixel(x, y);
      n += qRed(p) - qGreen(p) > 48 && qRed(p) - qBlue(p) > 48;
    }
  return n;
}

TEST_P(BlackKeyTest, PrintsNoRedAndReadsAsTheColourKey) {
  const KeyCase& c = GetParam();
  const Sheet sheet = FillSheet(c.type, c.level, 2718u);
  SheetOptions options;
  options.Problems = c.count;
  options.Grid = c.grid;
  RecordingDestination recorded(AreaOfA4());
  PrintSheet(recorded, sheet, options, {1, true, ""});
  const KeyMarks marks = MarksOf(recorded.ops);
  ASSERT_FALSE(marks.digits.empty());

  const Rendered colour = Render(sheet, options, "colour");
  options.KeyMarks = KeyInk::Black;
  // The drawing asked for is the colour key's, mark for mark: only the ink differs.
  RecordingDestination black(AreaOfA4());
  PrintSheet(black, sheet, options, {1, true, ""});
  // The readers of a key's trace read the same key.
  ASSERT_EQ(black.ops.size(), recorded.ops.size());
  EXPECT_EQ(black.ops.front().page.KeyMarks, KeyInk::Black);
  for (std::size_t i = 1; i < black.ops.size(); ++i) {
    const DrawOp &a = black.ops[i], &b = recorded.ops[i];
    EXPECT_TRUE(a.op == b.op && a.glyph == b.glyph && a.rect == b.rect && a.from == b.from && a.to == b.to &&
                a.value == b.value && a.text == b.text)
        << "op " << i << ": " << a.op;
  }
  const Rendered mono = Render(sheet, options, "black");

  EXPECT_GT(RedPixels(colour.colour), 1000) << "the colour key is red";
  EXPECT_EQ(RedPixels(mono.colour), 0) << "the black key has no red";

  // In grey the ink lies where the colour key's lies: the same marks in the
  // same shapes, the working's small carries and its strokes among them.
  constexpr int kInk = 160;
  const int inked = Inked(colour.grey, kInk);
  EXPECT_LT(InkApart(colour.grey, mono.grey, kInk), inked / 200) << "of " << inked;
  EXPECT_LT(InkApart(mono.grey, colour.grey, kInk), inked / 200) << "of " << inked;

  // Every digit of the working clearly darker than the colour key's red,
  // which a grey rendering shows as a dark grey.
  for (const Rect& r : marks.digits)
    EXPECT_LE(DarkestIn(mono.grey, r) + 25, DarkestIn(colour.grey, r))
        << "a digit of the working at [" << r.X << "," << r.Y << "]";
  // Each line of the working (a strike through a lending digit, a
  // division's rule) is drawn, and darker than in red.
  for (const auto& [from, to] : marks.lines) {
    int sumMono = 0, sumColour = 0, samples = 0;
    for (int i = 1; i < 8; ++i) {
      const int x = At(from.X + (to.X - from.X) * i / 8), y = At(from.Y + (to.Y - from.Y) * i / 8);
      int m = 255, k = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          m = std::min(m, Shade(mono.grey, x + dx, y + dy));
          k = std::min(k, Shade(colour.grey, x + dx, y + dy));
        }
      sumMono += m;
      sumColour += k;
      ++samples;
    }
    EXPECT_LT(sumMono / samples, 128) << "the line from [" << from.X << "," << from.Y << "]";
    EXPECT_LE(sumMono, sumColour) << "the line from [" << from.X << "," << from.Y << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, BlackKeyTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace morvela
