// Large print on the picture-button sheets: six or eight problems a page,
// their digit cells read back from the drawing at least 12 mm on A4, and on
// the other papers at least the same share of the page's height.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "problems/sheet_families.h"
#include "sheet/print_run.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::PagesOf;
using testing::RecordingDestination;

// 12 mm at 600 dpi, and A4's height there.
constexpr std::int32_t kTwelveMm = 283;
constexpr std::int32_t kA4Height = 7016;

bool IsBlackDigit(GlyphId id) { return id >= GlyphId::Digit0 && id <= GlyphId::Digit9; }

struct Paper {
  const char* name;
  PageSize area;  // 600 dpi
};

constexpr Paper kPapers[] = {{"A4", {4960, kA4Height}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};

// A problem's digit cells as drawn: the step from one digit to the next on
// a line, and from the multiplicand's line to the multiplier's.
struct CellsRead {
  std::int32_t width = 0, height = 0, glyphHeight = 0;
};

// The smallest cells of a page, from the black digits between one times
// sign and the next.
CellsRead SmallestCells(const std::vector<DrawOp>& page) {
  CellsRead smallest{INT32_MAX, INT32_MAX, INT32_MAX};
  std::vector<Rect> digits;
  const auto readProblem = [&] {
    std::map<std::int32_t, std::vector<std::int32_t>> lines;
    for (const Rect& d : digits) {
      lines[d.Y].push_back(d.X);
      smallest.glyphHeight = std::min(smallest.glyphHeight, d.Height);
    }
    if (lines.size() == 2) smallest.height = std::min(smallest.height, lines.rbegin()->first - lines.begin()->first);
    for (auto& [y, xs] : lines) {
      std::sort(xs.begin(), xs.end());
      for (std::size_t i = 1; i < xs.size(); ++i) smallest.width = std::min(smallest.width, xs[i] - xs[i - 1]);
    }
    digits.clear();
  };
  for (const DrawOp& op : page) {
    if (op.op == "image" && IsBlackDigit(op.glyph)) digits.push_back(op.rect);
    if (op.op == "image" && op.glyph == GlyphId::Times) readProblem();
  }
  return smallest;
}

struct LargeCase {
  Paper paper;
  TSheetType type;
  ProblemCount problems;
};

class LargePrintTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargePrintTest, DigitCellsAtLeastTwelveMillimetresOnA4) {
  const LargeCase& c = GetParam();
  const std::int32_t least = (kTwelveMm * c.paper.area.Height + kA4Height - 1) / kA4Height;
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answers" : "no answers");
    RunRequest request;
    request.Type = c.type;
    request.Sheets = 3;
    request.Options.Problems = c.problems;
    request.Options.Answers = answers;
    request.Seeds = SeedPlan::FromBase(900);
    RecordingDestination destination(c.paper.area);
    ASSERT_FALSE(PrintSheets(request, destination).Failure);
    for (const auto& page : PagesOf(destination.ops)) {
      const CellsRead cells = SmallestCells(page);
      EXPECT_GE(cells.height, least);
      EXPECT_GE(cells.glyphHeight, least);
      EXPECT_GE(cells.width, least);
    }
  }
}

// The answer strip's lines as drawn, by the column they start in: where
// each is written and the font height it is written at.
struct AnswerLine {
  std::int32_t y = 0, fontHeight = 0;
  std::string text;
};

// A problem that says how far its quotient is worked writes that beside
// itself; it is no line of the strip.
bool IsAskedWords(const std::string& text) {
  for (const QuotientStop stop : {QuotientStop::OnesRemainder, QuotientStop::TenthsRemainder,
                                  QuotientStop::RoundTenths, QuotientStop::RoundTwoFigures})
    if (text == AskedWords(stop)) return true;
  return false;
}

std::map<std::int32_t, std::vector<AnswerLine>> AnswerStrip(const std::vector<DrawOp>& page) {
  std::map<std::int32_t, std::vector<AnswerLine>> columns;
  std::int32_t height = 0;
  for (const DrawOp& op : page) {
    if (op.op == "font") height = op.value;
    if (op.op == "text" && !IsAskedWords(op.text)) columns[op.from.X].push_back({op.from.Y, height, op.text});
  }
  return columns;
}

// Every kind at six and eight problems with the answers: each line of the
// strip starts a full font height below the one above it, so that the large
// digits (and あまり) do not run into the next line.
TEST(LargePrintAnswers, StripLinesKeepApartOnEveryKind) {
  for (const Paper& paper : kPapers)
    for (const SheetTypeRow& row : SheetTypes)
      for (const ProblemCount problems : kLargePrintCounts) {
        SCOPED_TRACE(std::string(paper.name) + " " + std::string(row.Name) + " " +
                     std::to_string(NumberOf(problems)));
        RunRequest request;
        request.Type = row.Type;
        request.Options.Problems = problems;
        request.Options.Answers = true;
        request.Seeds = SeedPlan::FromBase(321);
        RecordingDestination destination(paper.area);
        ASSERT_FALSE(PrintSheets(request, destination).Failure);
        const auto pages = PagesOf(destination.ops);
        ASSERT_EQ(pages.size(), 1u);
        std::size_t lines = 0;
        for (auto& [x, column] : AnswerStrip(pages.front())) {
          std::sort(column.begin(), column.end(), [](const AnswerLine& a, const AnswerLine& b) { return a.y < b.y; });
          for (std::size_t i = 1; i < column.size(); ++i)
            EXPECT_GE(column[i].y - column[i - 1].y, column[i - 1].fontHeight)
                << "'" << column[i - 1].text << "' runs into '" << column[i].text << "'";
          lines += column.size();
        }
        EXPECT_EQ(lines, static_cast<std::size_t>(NumberOf(problems)));
      }
}

std::vector<LargeCase> AllLargeCases() {
  std::vector<LargeCase> cases;
  for (const Paper& paper : kPapers)
    for (const SheetTypeRow& row : kButtonTypes)
      for (const ProblemCount problems : kLargePrintCounts) cases.push_back({paper, row.Type, problems});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Papers, LargePrintTest, ::testing::ValuesIn(AllLargeCases()),
                         [](const ::testing::TestParamInfo<LargeCase>& p) {
                           std::string name = std::string(p.param.paper.name) + "_" +
                                              std::string(RowOf(p.param.type).Name) + "_" +
                                              std::to_string(NumberOf(p.param.problems));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace morvela
