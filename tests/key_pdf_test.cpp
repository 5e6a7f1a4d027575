// Key pages written as PDF and rasterised by poppler as coarsely as a
// preview or a quick look shows them: every rule stays whole, the red
// working's pictures never cut it; with マス目 neither does the grid, and the
// digits' pictures leave its lines showing. The same of a key printed in
// black (解答を黒で印刷).

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "sheet/black_key_drawing.h"
#include "sheet/worked_key.h"
#include "outputs/output_file.h"
#include "outputs/pdf_document.h"
#include "sheet/sheet_renderer.h"
#include "support/run_program.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::Glyphs;
using testing::RunProcess;

constexpr int kResolution = 600;

struct Rendering {
  QImage image;
  PdfPageFrame frame;
  int dpi = 0;

  // The pixel of the image under a point of the page area.
  int X(std::int32_t x) const { return (frame.Left + x) * dpi / kResolution; }
  int Y(std::int32_t y) const { return (frame.Top + y) * dpi / kResolution; }
};

class KeyPdfTest : public ::testing::Test {
protected:
  // The key page of the sheet, written on A4 at 600 dpi and rasterised in
  // grey; its red printed as the options say, as a destination prints it.
  Rendering Render(const Sheet& sheet, const SheetOptions& options, int dpi) {
    const QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const PdfPageFrame frame = FrameOf(paper, kResolution);
    const QRect area = paper.paintRectPixels(kResolution);
    layout_ = LayOut(sheet, options, {area.width(), area.height()});
    const QString file = dir_.filePath("key.pdf");
    {
      const auto out = OutputFile::Open(file.toStdString());
      PdfDocument document(*out, frame, parts_);
      document.BeginPage();
      std::optional<BlackKeyDrawing> black;
      PageInfo info;
      info.Key = true;
      info.KeyMarks = options.KeyMarks;
      Drawing& drawing = InkedFor(info, document, black);
      DrawSheet(drawing, layout_, sheet, options, {.Key = true});
      document.Finish();
      out->Commit();
    }
    const QString stem = dir_.filePath("key");
    const testing::ProcessResult run = RunProcess(
        {"pdftoppm", "-r", std::to_string(dpi), "-gray", "-singlefile", file.toStdString(), stem.toStdString()});
    EXPECT_EQ(run.status, 0) << run.err;
    return {QImage(stem + ".pgm").convertToFormat(QImage::Format_Grayscale8), frame, dpi};
  }

  SheetLayout layout_;
  PdfParts parts_{Glyphs()};
  QTemporaryDir dir_;
};

// The darkest pixel in the few rows about a rule, at column x.
int DarkestAbout(const QImage& image, int x, int y) {
  int darkest = 255;
  for (int row = y - 1; row <= y + 1; ++row)
    if (row >= 0 && row < image.height()) darkest = std::min(darkest, static_cast<int>(image.constScanLine(row)[x]));
  return darkest;
}

struct PageRules {
  std::vector<std::pair<Point, Point>> problems, keys;
};

// Every rule of the page: the problems' and the keys' second rules.
PageRules Rules(const SheetLayout& layout, const Sheet& sheet) {
  PageRules rules;
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const ProblemRecord& problem = sheet.Problems[layout.SlotAt(r, c)];
      const ProblemPlacement place = layout.Place(r, c, static_cast<std::int32_t>(problem.First.Digits),
                                                  static_cast<std::int32_t>(problem.Second.Digits));
      rules.problems.push_back({place.RuleFrom(), place.RuleTo()});
      const WorkedKey key = LayOutWorking(layout, r, c, static_cast<std::int32_t>(problem.First.Digits),
                                          static_cast<std::int32_t>(problem.Second.Digits));
      rules.keys.insert(rules.keys.end(), key.Rules.begin(), key.Rules.end());
    }
  return rules;
}

struct RuleCase {
  TSheetType type;
  ProblemCount problems;
  int dpi;
  bool grid = false;
  KeyInk ink = KeyInk::Red;
};

class WholeRulesTest : public KeyPdfTest, public ::testing::WithParamInterface<RuleCase> {};

// Along each rule, away from its ends, the rule shows as dark everywhere as
// it does at its darkest: a gap of paper shows where a picture cut it.
TEST_P(WholeRulesTest, RulesStayWhole) {
  const RuleCase& c = GetParam();
  const Sheet sheet = FillSheet(c.type, 1234u);
  SheetOptions options{c.problems, true, true, false};
  options.Grid = c.grid;
  options.KeyMarks = c.ink;
  const Rendering page = Render(sheet, options, c.dpi);
  ASSERT_FALSE(page.image.isNull());
  PageRules rules = Rules(layout_, sheet);
  ASSERT_FALSE(rules.keys.empty());
  rules.problems.insert(rules.problems.end(), rules.keys.begin(), rules.keys.end());
  for (const auto& [from, to] : rules.problems) {
    const int y = page.Y(from.Y);
    int darkest = 255, palest = 0;
    for (int x = page.X(from.X) + 1; x < page.X(to.X) - 1; ++x) {
      const int here = DarkestAbout(page.image, x, y);
      darkest = std::min(darkest, here);
      palest = std::max(palest, here);
    }
    EXPECT_LT(darkest, 160) << "no rule at " << from.Y;
    EXPECT_LT(palest, 224) << "the rule at (" << from.X << "," << from.Y << ") is broken";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, WholeRulesTest,
                         ::testing::Values(RuleCase{TSheetType::stTwoByTwo, ProblemCount::Forty, 100},
                                           RuleCase{TSheetType::stTwoByTwo, ProblemCount::Thirty, 150},
                                           RuleCase{TSheetType::stMixedByThree, ProblemCount::Forty, 100},
                                           RuleCase{TSheetType::stMixedByThree, ProblemCount::Twenty, 150},
                                           RuleCase{TSheetType::stThreeByTwo, ProblemCount::Ten, 100},
                                           RuleCase{TSheetType::stTwoByTwo, ProblemCount::Forty, 100, true},
                                           RuleCase{TSheetType::stMixedByThree, ProblemCount::Forty, 100, true},
                                           RuleCase{TSheetType::stMixedByTwo, ProblemCount::Eight, 150, true},
                                           RuleCase{TSheetType::stTwoByTwo, ProblemCount::Forty, 100, false, KeyInk::Black},
                                           RuleCase{TSheetType::stMixedByThree, ProblemCount::Twenty, 150, false, KeyInk::Black},
                                           RuleCase{TSheetType::stMixedByThree, ProblemCount::Forty, 100, true, KeyInk::Black}),
                         [](const ::testing::TestParamInfo<RuleCase>& p) {
                           std::string name = std::string(RowOf(p.param.type).Name) + "_" +
                                              std::to_string(NumberOf(p.param.problems)) + "_at_" +
                                              std::to_string(p.param.dpi) + (p.param.grid ? "_grid" : "") +
                                              (p.param.ink == KeyInk::Black ? "_black" : "");
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// With マス目, the light line between the multiplicand's cells and the
// multiplier's shows grey right under each digit, where an opaque picture
// drawn over it would leave white paper or the digit's black.
TEST_F(KeyPdfTest, GridLinesShowBetweenTheDigits) {
  for (const TSheetType type : {TSheetType::stTwoByTwo, TSheetType::stMixedByThree})
    for (const KeyInk ink : {KeyInk::Red, KeyInk::Black}) {
      SCOPED_TRACE(std::string(RowOf(type).Name) + (ink == KeyInk::Black ? " in black" : ""));
      const Sheet sheet = FillSheet(type, 4321u);
      SheetOptions options{ProblemCount::Twenty, true, true, false};
      options.Grid = true;
      options.KeyMarks = ink;
      const Rendering page = Render(sheet, options, 300);
      ASSERT_FALSE(page.image.isNull());
      for (std::int32_t r = 1; r <= layout_.Rows(); ++r)
        for (std::int32_t c = 1; c <= layout_.Columns(); ++c) {
          const ProblemRecord& problem = sheet.Problems[layout_.SlotAt(r, c)];
          const ProblemPlacement place = layout_.Place(r, c, static_cast<std::int32_t>(problem.First.Digits),
                                                       static_cast<std::int32_t>(problem.Second.Digits));
          const Rect ones = place.Glyph(place.OnesCell, 1);
          const int x = page.X(ones.X + ones.Width / 2);
          const int shade = DarkestAbout(page.image, x, page.Y(ones.Y));
          EXPECT_LT(shade, 235) << "no grid line under the ones digit of r" << r << "c" << c;
          EXPECT_GT(shade, 100) << "a digit on the grid line at r" << r << "c" << c;
        }
    }
}

} // namespace
} // namespace morvela
