#include "sheet/sheet_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvela {

// gtest prints failing values through these.
void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << "}"; }
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
void PrintTo(const Span& s, std::ostream* os) { *os << "[" << s.Left << ", " << s.Right << ")"; }

namespace {

LayoutInputs A4(ProblemCount problems, std::int32_t digitSlots, bool answers, bool timesThree) {
  return {4960, 7016, problems, answers, timesThree, digitSlots};
}

// One problem of a worked example, where it goes.
struct PlacedProblem {
  std::int32_t r, c, multiplicand, multiplier;
  std::int32_t left, top, pitch;
  bool threePlace;
  std::vector<std::int32_t> digitX;  // the cells from the highest place to the ones
  Rect timesSign;                    // its top is the multiplier line's
  Point ruleFrom, ruleTo;
};

struct AnswerPosition {
  std::int32_t r, c;
  Point at;
};

// The worked examples on an A4 page at 600 dpi (4960 x 7016), each with the
// quantities of its layout and the places of some of its problems and products.
struct Example {
  const char* name;
  LayoutInputs in;
  std::int32_t columns, rows, answerLineStep, rowHeight, columnWidth, linesPerRow, lineHeight, cellWidth,
      cellHeight, wideCellWidth, glyphWidth, answerFontHeight;
  std::vector<PlacedProblem> problems;
  std::vector<AnswerPosition> answers;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

const Example kExamples[] = {
    {"twenty_five_slots", A4(ProblemCount::Twenty, 5, false, false), 5, 4, 175, 1333, 843, 6, 222, 168, 168, 198, 120, 84,
     {{2, 3, 45, 67, 1934, 2666, 198, false, {2330, 2528}, {2132, 2834, 120, 168}, {2132, 3030}, {2726, 3030}}},
     {}},
    {"twenty_six_slots_answers", A4(ProblemCount::Twenty, 6, true, false), 5, 4, 175, 1263, 843, 6, 210, 140, 140, 168, 100, 70,
     {{4, 5, 123, 45, 3620, 5052, 140, true, {3900, 4040, 4180}, {3760, 5192, 100, 140}, {3760, 5355}, {4320, 5355}}},
     // (-175) div 2 is -87, not -88.
     {{1, 1, {248, 6579}}, {4, 5, {1932, 6841}}}},
    {"forty_seven_slots_times_three", A4(ProblemCount::Forty, 7, true, true), 8, 5, 140, 1052, 527, 7, 150, 75, 75, 90, 53, 37,
     {{1, 1, 5, 121, 248, 1052, 75, true, {398, 473, 548}, {323, 1127, 53, 75}, {323, 1214}, {623, 1214}}},
     {{1, 1, {248, 6596}}, {5, 8, {2089, 6876}}}},
    // The cell width capped at one and a half line heights. The answer lines
    // lie 70 apart while the text is 87 high.
    {"ten_capped_cell", A4(ProblemCount::Ten, 5, true, false), 2, 5, 140, 1052, 2108, 6, 175, 262, 175, 312, 125, 87,
     {{5, 2, 12, 34, 2356, 5260, 312, false, {2980, 3292}, {2668, 5435, 125, 175}, {2668, 5639}, {3604, 5639}}},
     {{5, 2, {1302, 6876}},
      {1, 1, {248, 6596}},
      {2, 1, {248, 6666}},
      {3, 1, {248, 6736}},
      {4, 1, {248, 6806}},
      {5, 1, {248, 6876}}}},
    // Answers off: taller rows, bigger cells and glyphs.
    {"ten_answers_off", A4(ProblemCount::Ten, 5, false, false), 2, 5, 140, 1111, 2108, 6, 185, 277, 185, 330, 132, 92, {}, {}},
    // Seven lines a row: the glyphs shrink where the line height limits them.
    {"ten_times_three", A4(ProblemCount::Ten, 5, true, true), 2, 5, 140, 1052, 2108, 7, 150, 225, 150, 270, 107, 75, {}, {}},
};

class WorkedExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExampleTest, QuantitiesMatch) {
  const Example& e = GetParam();
  const SheetLayout s = SheetLayout::Compute(e.in);
  EXPECT_EQ(s.MarginX, 248);
  EXPECT_EQ(s.MarginY, 350);
  EXPECT_EQ(s.Columns(), e.columns);
  EXPECT_EQ(s.Rows(), e.rows);
  EXPECT_EQ(s.AnswerLineStep, e.answerLineStep);
  EXPECT_EQ(s.RowHeight, e.rowHeight);
  EXPECT_EQ(s.ColumnWidth, e.columnWidth);
  EXPECT_EQ(s.LinesPerRow, e.linesPerRow);
  EXPECT_EQ(s.LineHeight, e.lineHeight);
  EXPECT_EQ(s.CellWidth, e.cellWidth);
  EXPECT_EQ(s.CellHeight, e.cellHeight);
  EXPECT_EQ(s.WideCellWidth, e.wideCellWidth);
  EXPECT_EQ(s.GlyphWidth, e.glyphWidth);
  EXPECT_EQ(s.AnswerFontHeight, e.answerFontHeight);
}

TEST_P(WorkedExampleTest, NameHeaderDependsOnThePageAlone) {
  const SheetLayout s = SheetLayout::Compute(GetParam().in);
  EXPECT_EQ(s.HeaderHeight, 194);
  EXPECT_EQ(s.BracketWidth, 43);
  EXPECT_EQ(s.NameLabel(), (Rect{1240, 350, 582, 194}));
  EXPECT_EQ(s.OpenBracket(), (Rect{1822, 350, 43, 194}));
  EXPECT_EQ(s.CloseBracket(), (Rect{4464, 350, 43, 194}));
}

TEST_P(WorkedExampleTest, ProblemsAndProductsArePlaced) {
  const Example& e = GetParam();
  const SheetLayout s = SheetLayout::Compute(e.in);
  for (const PlacedProblem& want : e.problems) {
    SCOPED_TRACE(std::to_string(want.multiplicand) + " x " + std::to_string(want.multiplier));
    const ProblemPlacement p = s.Place(want.r, want.c, want.multiplicand, want.multiplier);
    EXPECT_EQ(p.ProblemLeft, want.left);
    EXPECT_EQ(p.ProblemTop, want.top);
    EXPECT_EQ(p.CellPitch, want.pitch);
    EXPECT_EQ(p.ThreePlace, want.threePlace);
    EXPECT_EQ(p.OnesCell, want.threePlace ? 4 : 3);
    const std::int32_t width = want.timesSign.Width, height = want.timesSign.Height;
    std::int32_t cell = p.OnesCell - static_cast<std::int32_t>(want.digitX.size()) + 1;
    for (const std::int32_t x : want.digitX) {
      EXPECT_EQ(p.Glyph(cell, 0), (Rect{x, want.top, width, height})) << "cell " << cell;
      EXPECT_EQ(p.Glyph(cell, 1), (Rect{x, want.timesSign.Y, width, height})) << "cell " << cell;
      ++cell;
    }
    EXPECT_EQ(p.TimesSign(), want.timesSign);
    EXPECT_EQ(p.RuleFrom(), want.ruleFrom);
    EXPECT_EQ(p.RuleTo(), want.ruleTo);
  }
  for (const AnswerPosition& want : e.answers)
    EXPECT_EQ(s.AnswerAt(want.r, want.c), want.at) << "row " << want.r << ", column " << want.c;
}

INSTANTIATE_TEST_SUITE_P(A4, WorkedExampleTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& p) { return p.param.name; });

// Each problem takes its layout by its own numbers: on the second example's
// sheet the two-place cells are 168 wide, the three-place ones 140.
struct LayoutChoice {
  std::int32_t multiplicand, multiplier;
  bool threePlace;
  std::int32_t pitch, ruleEnd;
};

class LayoutChoiceTest : public ::testing::TestWithParam<LayoutChoice> {};

TEST_P(LayoutChoiceTest, AHundredInEitherPlaceTakesTheThreePlaceLayout) {
  const LayoutChoice& c = GetParam();
  const ProblemPlacement p = SheetLayout::Compute(A4(ProblemCount::Twenty, 6, true, false)).Place(1, 1, c.multiplicand, c.multiplier);
  EXPECT_EQ(p.ThreePlace, c.threePlace);
  EXPECT_EQ(p.CellPitch, c.pitch);
  EXPECT_EQ(p.RuleTo().X, c.ruleEnd);
}

INSTANTIATE_TEST_SUITE_P(Edges, LayoutChoiceTest,
                         ::testing::Values(LayoutChoice{99, 99, false, 168, 920}, LayoutChoice{2, 10, false, 168, 920},
                                           LayoutChoice{100, 23, true, 140, 948}, LayoutChoice{7, 100, true, 140, 948},
                                           LayoutChoice{999, 999, true, 140, 948}),
                         [](const ::testing::TestParamInfo<LayoutChoice>& p) {
                           return std::to_string(p.param.multiplicand) + "x" + std::to_string(p.param.multiplier);
                         });

struct GridCase {
  ProblemCount count;
  std::int32_t choice, problems, columns, rows;
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

// The choice is the count's radio item, and its place in a sheet code.
TEST_P(GridTest, ChoiceGivesItsGridFilledRowByRow) {
  const GridCase& c = GetParam();
  EXPECT_EQ(NumberOf(c.count), c.problems);
  EXPECT_EQ(ChoiceOf(c.count), c.choice);
  EXPECT_EQ(ProblemCountAtChoice(c.choice), c.count);
  const Grid grid = GridOf(c.count);
  EXPECT_EQ(grid.Columns, c.columns);
  EXPECT_EQ(grid.Rows, c.rows);
  const SheetLayout s = SheetLayout::Compute(A4(c.count, 5, false, false));
  EXPECT_EQ(s.SlotAt(1, 1), 1);
  EXPECT_EQ(s.SlotAt(1, c.columns), c.columns);
  EXPECT_EQ(s.SlotAt(2, 1), c.columns + 1);
  EXPECT_EQ(s.SlotAt(c.rows, c.columns), c.problems);
}

INSTANTIATE_TEST_SUITE_P(Choices, GridTest,
                         ::testing::Values(GridCase{ProblemCount::Ten, 0, 10, 2, 5},
                                           GridCase{ProblemCount::Fifteen, 1, 15, 3, 5},
                                           GridCase{ProblemCount::Twenty, 2, 20, 5, 4},
                                           GridCase{ProblemCount::TwentyFive, 3, 25, 5, 5},
                                           GridCase{ProblemCount::Thirty, 4, 30, 6, 5},
                                           GridCase{ProblemCount::Forty, 5, 40, 8, 5}),
                         [](const ::testing::TestParamInfo<GridCase>& p) { return std::to_string(p.param.problems); });

// Each column holds its problems whichever layout they take, the columns
// follow one another without a gap or an overlap, and none leaves the page
// or reaches further into the left margin than half of it.
TEST(SheetLayoutTest, ProblemColumnsHoldTheirProblemsAndTileTheGrid) {
  for (const LayoutInputs& in : {A4(ProblemCount::Forty, 7, true, true), A4(ProblemCount::Forty, 5, false, false), A4(ProblemCount::Ten, 7, true, true),
                                 A4(ProblemCount::Twenty, 6, true, false), LayoutInputs{4299, 6071, ProblemCount::Forty, true, true, 7},
                                 LayoutInputs{5100, 6600, ProblemCount::Thirty, true, false, 5}, LayoutInputs{240, 330, ProblemCount::Forty, true, true, 7}}) {
    const SheetLayout s = SheetLayout::Compute(in);
    SCOPED_TRACE(std::to_string(in.PageWidth) + " wide, " + std::to_string(NumberOf(in.Problems)) + " problems" + ", " +
                 std::to_string(in.DigitSlots) + " slots");
    EXPECT_GE(s.ProblemColumn(1).Left, s.MarginX / 2);
    EXPECT_LE(s.ProblemColumn(s.Columns()).Right, in.PageWidth);
    for (std::int32_t c = 1; c <= s.Columns(); ++c) {
      const Span column = s.ProblemColumn(c);
      EXPECT_EQ(column.Right - column.Left, s.ColumnWidth);
      if (c > 1) {
        EXPECT_EQ(column.Left, s.ProblemColumn(c - 1).Right);
      }
      for (const auto& [multiplicand, multiplier] : {std::pair{99, 99}, std::pair{999, 999}}) {
        const ProblemPlacement p = s.Place(1, c, multiplicand, multiplier);
        // From the empty cell left of the times sign to the ones cell's end.
        EXPECT_GE(p.Glyph(0, 0).X, column.Left);
        EXPECT_LE(p.RuleTo().X, column.Right);
      }
    }
  }
}

// Where the problems leave room right of them, half of it goes to the
// column on the right: forty problems of seven slots leave two cells of 75.
TEST(SheetLayoutTest, ProblemColumnSharesTheRoomBetweenProblems) {
  const SheetLayout forty = SheetLayout::Compute(A4(ProblemCount::Forty, 7, true, true));
  EXPECT_EQ(forty.ProblemColumn(1), (Span{248 - 76, 248 - 76 + 527}));
  // Five slots leave next to nothing to share: 527 - 5 x 105 is 2.
  EXPECT_EQ(SheetLayout::Compute(A4(ProblemCount::Forty, 5, true, false)).ProblemColumn(2).Left, 248 + 527 - 1);
  // Ten problems leave much more; the margin limits it.
  EXPECT_EQ(SheetLayout::Compute(A4(ProblemCount::Ten, 5, true, false)).ProblemColumn(1).Left, 124);
}

// The word marking a key stands in the header's band, left of なまえ from the
// grid's left edge, as high as a name; without the header, in the header's
// place at a name's height.
TEST(SheetLayoutTest, KeyTextStandsLeftOfTheHeader) {
  for (const LayoutInputs& in : {A4(ProblemCount::Twenty, 5, false, false), LayoutInputs{4299, 6071, ProblemCount::Forty, true, true, 7},
                                 LayoutInputs{5100, 6600, ProblemCount::Ten, true, false, 5}, LayoutInputs{7016, 4960, ProblemCount::Twenty, false, false, 5}}) {
    const SheetLayout s = SheetLayout::Compute(in);
    SCOPED_TRACE(std::to_string(in.PageWidth) + "x" + std::to_string(in.PageHeight));
    const Rect label = s.NameLabel();
    const TextPlace mark = KeyText(s, 3.0, true);
    EXPECT_EQ(mark.At.X, s.MarginX);
    EXPECT_LE(mark.At.X + 3.0 * mark.FontHeight, label.X - s.BracketWidth);
    EXPECT_GE(mark.At.Y, label.Y);
    EXPECT_LE(mark.At.Y + mark.FontHeight, label.Y + label.Height);
    EXPECT_EQ(mark.FontHeight, NameText(s, 3.0).FontHeight);
    // Large enough to be read at a glance: over 4 mm on a 600 dpi page.
    EXPECT_GE(mark.FontHeight * 254, 40 * 600) << mark.FontHeight;
    const TextPlace alone = KeyText(s, 3.0, false);
    EXPECT_EQ(alone.At.X, s.NameLabel().X);
    EXPECT_EQ(alone.FontHeight, NameText(s, 3.0).FontHeight);
  }
}

TEST(SheetLayoutTest, NoGridOutsideTheEightCounts) {
  for (const int problems : {7, -1, 0, 12, 50})
    EXPECT_THROW(GridOf(static_cast<ProblemCount>(problems)), std::out_of_range) << problems;
  EXPECT_FALSE(ProblemCountAtChoice(6));
  EXPECT_FALSE(ProblemCountAtChoice(-1));
}

TEST(SheetLayoutTest, LandscapeAndTinyPagesUseTheSameFormulas) {
  const SheetLayout wide = SheetLayout::Compute({7016, 4960, ProblemCount::Twenty, false, false, 5});
  EXPECT_EQ(wide.MarginX, 350);
  EXPECT_EQ(wide.MarginY, 248);
  EXPECT_EQ(wide.RowHeight, 942);
  EXPECT_EQ(wide.ColumnWidth, 1193);
  EXPECT_EQ(wide.CellWidth, 235);  // capped: 1193 div 5 is 238
  EXPECT_EQ(wide.CellHeight, 157);
  // No lower bound: on a tiny page the glyphs shrink to nothing.
  const SheetLayout tiny = SheetLayout::Compute({40, 30, ProblemCount::Forty, true, true, 7});
  EXPECT_EQ(tiny.CellHeight, 0);
  EXPECT_EQ(tiny.GlyphWidth, 0);
}

} // namespace
} // namespace morvela
