#include "sheet/layout/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace morvela {
namespace {

// Quantities of the worked examples on an A4 page at 600 dpi (4960 x 7016).
struct QuantityCase {
  const char* name;
  LayoutInputs in;
  std::int32_t columns, rows, answerLineStep, rowHeight, columnWidth, linesPerRow, lineHeight,
      cellWidth, cellHeight, wideCellWidth, glyphWidth, answerFontHeight;
};

LayoutInputs A4(std::int32_t choice, std::int32_t digitSlots, bool answers, bool timesThree) {
  return {4960, 7016, choice, answers, timesThree, digitSlots};
}

class QuantityTest : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityTest, MatchesTheWorkedExample) {
  const QuantityCase& c = GetParam();
  const SheetLayout s = SheetLayout::Compute(c.in);
  EXPECT_EQ(s.MarginX, c.in.PageWidth / 20);
  EXPECT_EQ(s.Columns(), c.columns);
  EXPECT_EQ(s.Rows(), c.rows);
  EXPECT_EQ(s.AnswerLineStep, c.answerLineStep);
  EXPECT_EQ(s.RowHeight, c.rowHeight);
  EXPECT_EQ(s.ColumnWidth, c.columnWidth);
  EXPECT_EQ(s.LinesPerRow, c.linesPerRow);
  EXPECT_EQ(s.LineHeight, c.lineHeight);
  EXPECT_EQ(s.CellWidth, c.cellWidth);
  EXPECT_EQ(s.CellHeight, c.cellHeight);
  EXPECT_EQ(s.WideCellWidth, c.wideCellWidth);
  EXPECT_EQ(s.GlyphWidth, c.glyphWidth);
  EXPECT_EQ(s.AnswerFontHeight, c.answerFontHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, QuantityTest,
    ::testing::Values(
        QuantityCase{"twenty_five_slots", A4(2, 5, false, false), 5, 4, 175, 1333, 843, 6, 222, 168, 168, 198, 120, 84},
        QuantityCase{"twenty_six_slots_answers", A4(2, 6, true, false), 5, 4, 175, 1263, 843, 6, 210, 140, 140, 168, 100, 70},
        QuantityCase{"forty_seven_slots_times_three", A4(5, 7, true, true), 8, 5, 140, 1052, 527, 7, 150, 75, 75, 90, 53, 37},
        QuantityCase{"ten_capped_cell", A4(0, 5, true, false), 2, 5, 140, 1052, 2108, 6, 175, 262, 175, 312, 125, 87},
        QuantityCase{"ten_answers_off", A4(0, 5, false, false), 2, 5, 140, 1111, 2108, 6, 185, 277, 185, 330, 132, 92},
        QuantityCase{"ten_times_three", A4(0, 5, true, true), 2, 5, 140, 1052, 2108, 7, 150, 225, 150, 270, 107, 75}),
    [](const ::testing::TestParamInfo<QuantityCase>& p) { return p.param.name; });

TEST(SheetLayoutTest, NameHeaderOnA4) {
  const SheetLayout s = SheetLayout::Compute(A4(2, 5, false, false));
  EXPECT_EQ(s.HeaderHeight, 194);
  EXPECT_EQ(s.BracketWidth, 43);
  EXPECT_EQ(s.NameLabel(), (Rect{1240, 350, 582, 194}));
  EXPECT_EQ(s.OpenBracket(), (Rect{1822, 350, 43, 194}));
  EXPECT_EQ(s.CloseBracket(), (Rect{4464, 350, 43, 194}));
}

TEST(SheetLayoutTest, FirstExampleTwoPlaceProblem) {
  const SheetLayout s = SheetLayout::Compute(A4(2, 5, false, false));
  const ProblemPlacement p = s.Place(2, 3, 45, 67);
  EXPECT_EQ(p.ProblemLeft, 1934);
  EXPECT_EQ(p.ProblemTop, 2666);
  EXPECT_EQ(p.CellPitch, 198);
  EXPECT_EQ(p.Glyph(2, 0), (Rect{2330, 2666, 120, 168}));
  EXPECT_EQ(p.Glyph(3, 1), (Rect{2528, 2834, 120, 168}));
  EXPECT_EQ(p.TimesSign(), (Rect{2132, 2834, 120, 168}));
  EXPECT_EQ(p.RuleFrom(), (Point{2132, 3030}));
  EXPECT_EQ(p.RuleTo(), (Point{2726, 3030}));
}

TEST(SheetLayoutTest, SecondExampleAnswersAndThreePlaceProblem) {
  const SheetLayout s = SheetLayout::Compute(A4(2, 6, true, false));
  EXPECT_EQ(s.AnswerAt(1, 1), (Point{248, 6579}));  // (-175) div 2 is -87
  EXPECT_EQ(s.AnswerAt(4, 5), (Point{1932, 6841}));
  const ProblemPlacement p = s.Place(4, 5, 123, 45);
  EXPECT_EQ(p.ProblemLeft, 3620);
  EXPECT_EQ(p.ProblemTop, 5052);
  EXPECT_EQ(p.CellPitch, 140);
  EXPECT_EQ(p.Glyph(2, 0).x, 3900);
  EXPECT_EQ(p.Glyph(3, 0).x, 4040);
  EXPECT_EQ(p.Glyph(4, 0).x, 4180);
  EXPECT_EQ(p.RuleFrom(), (Point{3760, 5355}));
  EXPECT_EQ(p.RuleTo(), (Point{4320, 5355}));
}

TEST(SheetLayoutTest, ThirdExampleFortyProblems) {
  const SheetLayout s = SheetLayout::Compute(A4(5, 7, true, true));
  const ProblemPlacement p = s.Place(1, 1, 5, 121);
  EXPECT_EQ(p.ProblemLeft, 248);
  EXPECT_EQ(p.ProblemTop, 1052);
  EXPECT_EQ(p.CellPitch, 75);
  EXPECT_EQ(p.Glyph(2, 0).x, 398);
  EXPECT_EQ(p.Glyph(3, 0).x, 473);
  EXPECT_EQ(p.Glyph(4, 0).x, 548);
  EXPECT_EQ(p.Glyph(4, 1).y, 1127);
  EXPECT_EQ(p.TimesSign(), (Rect{323, 1127, 53, 75}));
  EXPECT_EQ(p.RuleFrom(), (Point{323, 1214}));
  EXPECT_EQ(p.RuleTo(), (Point{623, 1214}));
  EXPECT_EQ(s.AnswerAt(1, 1), (Point{248, 6596}));
  EXPECT_EQ(s.AnswerAt(5, 8), (Point{2089, 6876}));
}

TEST(SheetLayoutTest, FourthExampleTenProblems) {
  const SheetLayout s = SheetLayout::Compute(A4(0, 5, true, false));
  const ProblemPlacement p = s.Place(5, 2, 12, 34);
  EXPECT_EQ(p.ProblemLeft, 2356);
  EXPECT_EQ(p.ProblemTop, 5260);
  EXPECT_EQ(p.CellPitch, 312);
  EXPECT_EQ(p.Glyph(2, 0).x, 2980);
  EXPECT_EQ(p.Glyph(3, 0).x, 3292);
  EXPECT_EQ(p.TimesSign(), (Rect{2668, 5435, 125, 175}));
  EXPECT_EQ(p.RuleFrom(), (Point{2668, 5639}));
  EXPECT_EQ(p.RuleTo(), (Point{3604, 5639}));
  EXPECT_EQ(s.AnswerAt(5, 2), (Point{1302, 6876}));
  // Answer lines 70 pixels apart while the text is 87 high.
  for (std::int32_t r = 1; r <= 5; ++r) EXPECT_EQ(s.AnswerAt(r, 1).y, 6596 + 70 * (r - 1));
}

struct PlaceCase {
  std::int32_t multiplicand, multiplier;
  bool threePlace;
};

class LayoutChoiceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LayoutChoiceTest, HundredInEitherPlaceTakesTheThreePlaceLayout) {
  const SheetLayout s = SheetLayout::Compute(A4(2, 6, false, false));
  const PlaceCase& c = GetParam();
  const ProblemPlacement p = s.Place(1, 1, c.multiplicand, c.multiplier);
  EXPECT_EQ(p.ThreePlace, c.threePlace);
  EXPECT_EQ(p.CellPitch, c.threePlace ? s.CellWidth : s.WideCellWidth);
  EXPECT_EQ(p.RuleTo().x, p.ProblemLeft + (c.threePlace ? 5 : 4) * p.CellPitch);
}

INSTANTIATE_TEST_SUITE_P(Edges, LayoutChoiceTest,
                         ::testing::Values(PlaceCase{99, 99, false}, PlaceCase{100, 23, true},
                                           PlaceCase{7, 100, true}, PlaceCase{2, 10, false},
                                           PlaceCase{999, 999, true}),
                         [](const ::testing::TestParamInfo<PlaceCase>& p) {
                           return std::to_string(p.param.multiplicand) + "x" + std::to_string(p.param.multiplier);
                         });

TEST(SheetLayoutTest, GridsAndSlotsFillRowByRow) {
  const std::int32_t counts[] = {10, 15, 20, 25, 30, 40};
  for (std::int32_t choice = 0; choice < 6; ++choice) EXPECT_EQ(ProblemCountOf(choice), counts[choice]);
  EXPECT_EQ(GridOf(2).Columns, 5);
  EXPECT_EQ(GridOf(2).Rows, 4);
  const SheetLayout s = SheetLayout::Compute(A4(2, 5, false, false));
  EXPECT_EQ(s.SlotAt(1, 5), 5);
  EXPECT_EQ(s.SlotAt(4, 1), 16);
  EXPECT_EQ(s.SlotAt(4, 5), 20);
  EXPECT_THROW(GridOf(6), std::out_of_range);
  EXPECT_THROW(GridOf(-1), std::out_of_range);
}

TEST(SheetLayoutTest, LandscapeAndTinyPagesUseTheSameFormulas) {
  const SheetLayout wide = SheetLayout::Compute({7016, 4960, 2, false, false, 5});
  EXPECT_EQ(wide.MarginX, 350);
  EXPECT_EQ(wide.MarginY, 248);
  EXPECT_EQ(wide.RowHeight, (4960 - 248) / 5);
  const SheetLayout tiny = SheetLayout::Compute({40, 30, 5, true, true, 7});
  EXPECT_EQ(tiny.CellHeight, 0);
  EXPECT_EQ(tiny.GlyphWidth, 0);
}

} // namespace
} // namespace morvela
