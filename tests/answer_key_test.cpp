// The pages a run prints for answer keys, class sets and sheet codes, and the
// working a key page shows, read back from what is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sheet/print_run.h"
#include "support/recording_destination.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;

using testing::Glyphs;

bool IsRed(GlyphId id) { return id >= GlyphId::RedDigit0 && id <= GlyphId::RedDigit9; }

struct DrawnPage {
  PageInfo info;
  std::vector<DrawOp> ops;
};

std::vector<DrawnPage> Pages(const RecordingDestination& destination) {
  std::vector<DrawnPage> pages;
  for (const DrawOp& op : destination.ops) {
    if (op.op == "begin") pages.push_back({op.page, {}});
    else if (op.op != "end" && op.op != "finish" && !pages.empty()) pages.back().ops.push_back(op);
  }
  return pages;
}

// What a pupil writes under the rule: one row for each non-zero digit of the
// multiplier, ones first, and the product under a second rule where there
// is more than one row. Shift zeros are not written.
std::vector<std::string> ExpectedWorking(int multiplicand, int multiplier) {
  std::vector<std::string> rows;
  for (int rest = multiplier; rest > 0; rest /= 10)
    if (rest % 10 != 0) rows.push_back(std::to_string(multiplicand * (rest % 10)));
  if (rows.size() > 1) rows.push_back(std::to_string(multiplicand * multiplier));
  return rows;
}

// The red digits drawn after each problem, read as lines top to bottom,
// each left to right. A problem ends with its times sign, or its product
// when answers are on.
std::vector<std::vector<std::string>> WorkingRead(const DrawnPage& page, bool answers) {
  std::vector<std::vector<std::string>> problems;
  std::map<int, std::vector<std::pair<int, int>>> lines;  // y -> (x, digit)
  bool afterProblem = false;
  const auto close = [&] {
    std::vector<std::string> read;
    for (auto& [y, digits] : lines) {
      std::sort(digits.begin(), digits.end());
      std::string number;
      for (const auto& [x, digit] : digits) number += static_cast<char>('0' + digit);
      read.push_back(number);
    }
    problems.push_back(read);
    lines.clear();
  };
  for (const DrawOp& op : page.ops) {
    const bool endsProblem = answers ? op.op == "text" : (op.op == "image" && op.glyph == GlyphId::Times);
    if (op.op == "image" && IsRed(op.glyph)) {
      lines[op.rect.y].push_back({op.rect.x, static_cast<int>(op.glyph) - static_cast<int>(GlyphId::RedDigit0)});
    } else if (afterProblem && !(answers && op.op == "font")) {
      close();
      afterProblem = false;
    }
    if (endsProblem) afterProblem = true;
  }
  if (afterProblem) close();
  return problems;
}

// For every type at 10, 20 and 40 problems on A4 and Letter, the red digits
// under each rule read as the problem's rows and product.
TEST(AnswerKey, WorkingReadsAsTheRowsAndTheProduct) {
  const std::vector<std::pair<const char*, PageSize>> papers = {{"A4", {4960, 7016}}, {"Letter", {5100, 6600}}};
  for (const SheetTypeRow& row : SheetTypes)
    for (const std::int32_t choice : {0, 2, 5})
      for (const auto& [paper, size] : papers)
        for (const bool answers : {false, true}) {
          SCOPED_TRACE(std::string(row.Name) + " " + std::to_string(ProblemCountOf(choice)) + " " + paper +
                       (answers ? " answers" : ""));
          RunRequest request;
          request.Type = row.Type;
          request.Sheets = 1;
          request.Options = {choice, true, answers, false};
          request.Seeds = SeedPlan::FromBase(77 + static_cast<std::uint32_t>(choice));
          request.OnlyKeys = true;
          RecordingDestination destination(size);
          ASSERT_FALSE(PrintSheets(request, destination, Glyphs()).Failure);
          const std::vector<DrawnPage> pages = Pages(destination);
          ASSERT_EQ(pages.size(), 1u);
          const std::vector<std::vector<std::string>> read = WorkingRead(pages[0], answers);
          const std::vector<Candidate>& shown = pages[0].info.Problems;
          ASSERT_EQ(read.size(), shown.size());
          for (std::size_t p = 0; p < shown.size(); ++p)
            EXPECT_EQ(read[p], ExpectedWorking(shown[p].Multiplicand, shown[p].Multiplier))
                << shown[p].Multiplicand << " x " << shown[p].Multiplier;
        }
}

// A key page is its sheet drawn again, the working added: nothing of the
// sheet moves, and the trace's begin says it is a key.
TEST(AnswerKey, KeyPageIsItsSheetWithTheWorkingAdded) {
  RunRequest request;
  request.Type = TSheetType::stMixedByThree;
  request.Sheets = 2;
  request.Options = {5, true, true, true};
  request.Keys = true;
  RecordingDestination destination;
  ASSERT_FALSE(PrintSheets(request, destination, Glyphs()).Failure);
  const std::vector<DrawnPage> pages = Pages(destination);
  ASSERT_EQ(pages.size(), 4u);
  for (std::size_t k = 0; k < 2; ++k) {
    const DrawnPage& sheet = pages[2 * k];
    const DrawnPage& key = pages[2 * k + 1];
    EXPECT_FALSE(sheet.info.Key);
    EXPECT_TRUE(key.info.Key);
    EXPECT_EQ(key.info.Sheet, sheet.info.Sheet);
    EXPECT_EQ(key.info.Problems, sheet.info.Problems);
    std::vector<DrawOp> withoutWorking;
    bool inWorking = false;
    for (const DrawOp& op : key.ops) {
      // The working: red digits, and the pen and line of its second rule.
      if (op.op == "image") inWorking = IsRed(op.glyph);
      if (op.op == "text" || op.op == "font") inWorking = false;
      if (!inWorking) withoutWorking.push_back(op);
    }
    ASSERT_EQ(withoutWorking.size(), sheet.ops.size());
    for (std::size_t i = 0; i < sheet.ops.size(); ++i) {
      EXPECT_EQ(withoutWorking[i].op, sheet.ops[i].op) << i;
      EXPECT_EQ(withoutWorking[i].rect, sheet.ops[i].rect) << i;
      EXPECT_EQ(withoutWorking[i].text, sheet.ops[i].text) << i;
    }
  }
}

struct PageOrder {
  const char* name;
  std::int64_t sheets;
  bool keys, onlyKeys, names;
  std::vector<RunPage> pages;
};

class RunPages : public ::testing::TestWithParam<PageOrder> {};

TEST_P(RunPages, ComeInTheirOrder) {
  RunRequest request;
  request.Sheets = GetParam().sheets;
  request.Keys = GetParam().keys;
  request.OnlyKeys = GetParam().onlyKeys;
  if (GetParam().names) request.Names = {"あおい", "Ben", "ちひろ"};
  std::vector<RunPage> pages;
  for (std::int64_t i = 0; i < PageCount(request); ++i) pages.push_back(PageAt(request, i));
  EXPECT_EQ(pages, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    AnswerKey, RunPages,
    ::testing::ValuesIn(std::vector<PageOrder>{
        {"sheets", 2, false, false, false, {{1, false}, {2, false}}},
        {"each_sheet_then_its_key", 2, true, false, false, {{1, false}, {1, true}, {2, false}, {2, true}}},
        {"key_alone", 1, false, true, false, {{1, true}}},
        {"class_set", 3, false, false, true, {{1, false}, {2, false}, {3, false}}},
        {"class_set_sheets_then_keys", 3, true, false, true,
         {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}}},
    }),
    [](const auto& test) { return std::string(test.param.name); });

// Each pupil's sheet is different and carries the name; so does its key.
TEST(ClassSet, EverySheetAndKeyCarriesItsName) {
  RunRequest request;
  request.Type = TSheetType::stTwoByTwo;
  request.Names = {"あおい", "Ben", "ちひろ"};
  request.Sheets = 3;
  request.Keys = true;
  RecordingDestination destination;
  ASSERT_FALSE(PrintSheets(request, destination, Glyphs()).Failure);
  const std::vector<DrawnPage> pages = Pages(destination);
  ASSERT_EQ(pages.size(), 6u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string& name = request.Names[i % 3];
    const auto text = std::find_if(pages[i].ops.begin(), pages[i].ops.end(), [](const DrawOp& op) { return op.op == "text"; });
    ASSERT_NE(text, pages[i].ops.end());
    EXPECT_EQ(text->text, name);
    EXPECT_EQ(pages[i].info.Key, i >= 3);
  }
  EXPECT_NE(pages[0].info.Problems, pages[1].info.Problems);
  EXPECT_NE(pages[1].info.Problems, pages[2].info.Problems);
}

// A long name is written smaller to fit between the brackets, never cut.
TEST(ClassSet, LongNamesAreWrittenSmallerBetweenTheBrackets) {
  const SheetLayout layout = SheetLayout::Compute({4960, 7016, 2, false, false, 5});
  const Rect open = layout.OpenBracket(), close = layout.CloseBracket();
  const TextPlace shortName = NameText(layout, 4.0);
  const TextPlace longName = NameText(layout, 60.0);
  EXPECT_LT(longName.FontHeight, shortName.FontHeight);
  for (const auto& [place, ems] : {std::pair{shortName, 4.0}, std::pair{longName, 60.0}}) {
    EXPECT_GE(place.At.x, open.x + open.width);
    EXPECT_LE(place.At.x + ems * place.FontHeight, close.x);
    EXPECT_GE(place.At.y, open.y);
    EXPECT_LE(place.At.y + place.FontHeight, open.y + open.height);
  }
}

} // namespace
} // namespace morvela
