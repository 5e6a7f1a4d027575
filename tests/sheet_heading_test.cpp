// The optional heading under the name header, on every page a sheet is
// printed on: it stays in the band above the first problem row and inside
// the grid's width, and its parts never overlap.

#include <gtest/gtest.h>

#include <string>

#include "sheet/sheet_layout.h"

namespace morvela {
namespace {

struct Page {
  const char* name;
  std::int32_t width, height;
};

// Page areas at 600 dpi, and one far smaller.
constexpr Page kPages[] = {{"a4", 4960, 7016},        {"a4_landscape", 7016, 4960}, {"jis_b5", 4299, 6071},
                           {"letter", 5100, 6600},    {"a3", 7016, 9921},           {"tiny", 100, 141}};

// The widest kind in words and the date, in font heights, as the renderer
// measures them (a character outside ASCII a full square, ASCII 0.7).
constexpr double kLongestKindEms = 26.8;  // わり算の筆算 3けた÷2けた　仮商を2以上小さく and the like
constexpr double kDateEms = 6.0;

std::int32_t Right(const TextPlace& place, double ems) {
  return place.At.X + static_cast<std::int32_t>(ems * place.FontHeight + 0.5);
}

TEST(Heading, StaysAboveTheProblemsAndInsideTheGridOnEveryPage) {
  for (const Page& page : kPages)
    for (const ProblemCount problems : kProblemCounts)
      for (const bool answers : {false, true})
        for (const std::int32_t slots : {5, 6, 7}) {
          const SheetLayout layout = SheetLayout::Compute({page.width, page.height, problems, answers, slots == 7, slots});
          const HeadingPlaces h = HeadingText(layout, kLongestKindEms, kDateEms);
          SCOPED_TRACE(std::string(page.name) + " problems " + std::to_string(NumberOf(problems)) + (answers ? " answers" : "") +
                       " slots " + std::to_string(slots));
          const std::int32_t headerBottom = layout.MarginY + layout.HeaderHeight;
          const std::int32_t gridRight = layout.MarginX + layout.Columns() * layout.ColumnWidth;
          // Below the name header, above the first row of problems.
          for (const TextPlace& text : {h.Kind, h.Date, h.Score}) {
            EXPECT_GE(text.At.Y, headerBottom);
            EXPECT_LE(text.At.Y + text.FontHeight, layout.RowHeight);
            EXPECT_GT(text.FontHeight, 0);
          }
          EXPECT_GE(h.ScoreBox.Y, headerBottom);
          EXPECT_LE(h.ScoreBox.Y + h.ScoreBox.Height, layout.RowHeight);
          // Left to right: kind, date, box, 点, all inside the grid.
          EXPECT_GE(h.Kind.At.X, layout.MarginX);
          EXPECT_LE(Right(h.Kind, kLongestKindEms), h.Date.At.X);
          EXPECT_LT(Right(h.Date, kDateEms), h.ScoreBox.X);
          EXPECT_LT(h.ScoreBox.X + h.ScoreBox.Width, h.Score.At.X);
          EXPECT_LE(h.Score.At.X + h.Score.FontHeight, gridRight);
          // A box a pupil's score fits in: three characters of the line.
          EXPECT_GE(h.ScoreBox.Width, 3 * h.Score.FontHeight);
        }
}

TEST(Heading, KeepsTheNamesHeightWhereTheKindFits) {
  const SheetLayout layout = SheetLayout::Compute({4960, 7016, ProblemCount::Twenty, false, false, 5});
  const HeadingPlaces h = HeadingText(layout, 8.0, kDateEms);
  EXPECT_EQ(h.Kind.FontHeight, NameText(layout, 0).FontHeight);
  EXPECT_EQ(h.Date.FontHeight, h.Kind.FontHeight);
  // A kind too long for the line is written smaller, on the same foot.
  const HeadingPlaces longer = HeadingText(layout, 40.0, kDateEms);
  EXPECT_LT(longer.Kind.FontHeight, h.Kind.FontHeight);
  EXPECT_EQ(longer.Kind.At.Y + longer.Kind.FontHeight, h.Kind.At.Y + h.Kind.FontHeight);
  EXPECT_LE(Right(longer.Kind, 40.0), longer.Date.At.X);
}

} // namespace
} // namespace morvela
