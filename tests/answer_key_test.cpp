// The pages a run prints for answer keys, class sets and sheet codes, and the
// working a key page shows, read back from what is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "sheet/print_run.h"
#include "sheet/sheet_renderer.h"
#include "support/multiplier_shapes.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;
using testing::SheetOfEveryMultiplierShape;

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

// One row of the working as a pupil writes it: its digits, and how many
// cells left of the ones column its last digit stands.
struct Row {
  std::string digits;
  int shift = 0;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.digits << "@" << row.shift;
  }
};

// What the textbooks write under the rule: one row for each non-zero digit
// of the multiplier, ones first, each ending under its digit; the
// multiplier's own trailing zeros are written in the first row, which so
// ends in the ones place; later rows leave their shift zeros out. Under more
// than one row, the product under a second rule; a single row is the product.
std::vector<Row> ExpectedWorking(int multiplicand, int multiplier) {
  const std::string digits = std::to_string(multiplier);
  const int places = static_cast<int>(digits.size());
  int trailingZeros = 0;
  while (trailingZeros < places - 1 && digits[static_cast<std::size_t>(places - 1 - trailingZeros)] == '0')
    ++trailingZeros;
  std::vector<Row> rows;
  for (int place = trailingZeros; place < places; ++place) {
    const int digit = digits[static_cast<std::size_t>(places - 1 - place)] - '0';
    if (digit == 0) continue;
    if (rows.empty())
      rows.push_back({std::to_string(multiplicand * digit) + std::string(static_cast<std::size_t>(place), '0'), 0});
    else
      rows.push_back({std::to_string(multiplicand * digit), place});
  }
  if (rows.size() > 1) rows.push_back({std::to_string(multiplicand * multiplier), 0});
  return rows;
}

// One problem as drawn on a page: its black digits, times sign and rule,
// its product in the answer strip, and the red digits and rules of its
// working that follow it.
struct DrawnProblem {
  std::vector<Rect> digits;
  bool timesSeen = false;
  std::pair<Point, Point> rule;
  std::string answer;
  std::vector<std::pair<Rect, int>> red;
  std::vector<std::pair<Point, Point>> keyRules;
};

bool IsBlackDigit(GlyphId id) { return id >= GlyphId::Digit0 && id <= GlyphId::Digit9; }

// The problems in drawing order, which is slot order. A problem begins with
// a black digit after its predecessor's times sign.
std::vector<DrawnProblem> ProblemsDrawn(const DrawnPage& page) {
  std::vector<DrawnProblem> problems;
  for (const DrawOp& op : page.ops) {
    if (op.op == "image" && IsBlackDigit(op.glyph)) {
      if (problems.empty() || problems.back().timesSeen) problems.emplace_back();
      problems.back().digits.push_back(op.rect);
    }
    if (problems.empty()) continue;
    DrawnProblem& p = problems.back();
    if (op.op == "image" && op.glyph == GlyphId::Times) p.timesSeen = true;
    if (op.op == "image" && IsRed(op.glyph))
      p.red.push_back({op.rect, static_cast<int>(op.glyph) - static_cast<int>(GlyphId::RedDigit0)});
    if (op.op == "line") (p.timesSeen ? p.keyRules.emplace_back() : p.rule) = {op.from, op.to};
    if (op.op == "text" && p.timesSeen && p.answer.empty()) p.answer = op.text;
  }
  return problems;
}

int Centre2(const Rect& r) { return 2 * r.X + r.Width; }

// The pitch of a working's digits: the step between neighbours in a line.
int PitchOf(const DrawnProblem& p) {
  for (const auto& [a, da] : p.red)
    for (const auto& [b, db] : p.red)
      if (a.Y == b.Y && b.X > a.X) {
        int step = b.X - a.X;
        for (const auto& [c, dc] : p.red)
          if (c.Y == a.Y && c.X > a.X && c.X - a.X < step) step = c.X - a.X;
        return step;
      }
  return 0;
}

// The red digits read as rows top to bottom, each left to right, with the
// column their last digit stands in: counted in the working's own cells from
// the problem's ones digit (the rightmost black digit of the multiplier).
std::vector<Row> RowsRead(const DrawnProblem& p) {
  std::map<int, std::vector<std::pair<Rect, int>>> lines;
  for (const auto& digit : p.red) lines[digit.first.Y].push_back(digit);
  int onesCentre2 = 0;
  int multiplierY = 0;
  for (const Rect& d : p.digits) multiplierY = std::max(multiplierY, d.Y);
  for (const Rect& d : p.digits)
    if (d.Y == multiplierY) onesCentre2 = std::max(onesCentre2, Centre2(d));
  const int pitch = PitchOf(p);
  std::vector<Row> rows;
  for (auto& [y, digits] : lines) {
    std::sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) { return a.first.X < b.first.X; });
    Row row;
    for (const auto& [rect, digit] : digits) row.digits += static_cast<char>('0' + digit);
    const int offset2 = onesCentre2 - Centre2(digits.back().first);
    if (pitch > 0) row.shift = (offset2 + pitch) / (2 * pitch);
    EXPECT_LE(std::abs(offset2 - 2 * pitch * row.shift), 2) << row.digits << " off its column";
    rows.push_back(row);
  }
  return rows;
}

// A pixel where a 600 dpi page is shown or rasterised at 100 dpi.
constexpr int kPixelAt100Dpi = 6;
// 2.5 mm at 600 dpi.
constexpr double kSmallestDigit = 2.5 * 600 / 25.4;

bool RowsShared(const Rect& a, const Rect& b) { return a.Y < b.Y + b.Height && b.Y < a.Y + a.Height; }

Rect PenRect(const std::pair<Point, Point>& rule) {
  return {std::min(rule.first.X, rule.second.X), rule.first.Y - 1, std::abs(rule.second.X - rule.first.X), 2};
}

// Everything a key page must show of its problems, read back from the
// drawing: each problem's rows and the columns they end in, the product
// that the answer strip prints too, the working within the page's margins
// with a gap that reads as one before the next problem's drawing,
// the digits no smaller than 2.5 mm, and every rule clear of every digit.
void CheckKeyPage(const DrawnPage& page, const SheetLayout& layout, bool answers) {
  const std::vector<Problem>& shown = page.info.Problems;
  const std::vector<DrawnProblem> problems = ProblemsDrawn(page);
  ASSERT_EQ(problems.size(), shown.size());
  std::vector<std::pair<Point, Point>> rules;
  for (const DrawnProblem& p : problems) {
    rules.push_back(p.rule);
    rules.insert(rules.end(), p.keyRules.begin(), p.keyRules.end());
  }
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const DrawnProblem& p = problems[i];
    const Problem& problem = shown[i];
    const auto c = static_cast<std::int32_t>(i) % layout.Columns() + 1;
    SCOPED_TRACE(std::to_string(problem.First.Digits) + " x " + std::to_string(problem.Second.Digits) + " in column " +
                 std::to_string(c));
    const std::vector<Row> rows = RowsRead(p);
    EXPECT_EQ(rows, ExpectedWorking(static_cast<std::int32_t>(problem.First.Digits),
                                    static_cast<std::int32_t>(problem.Second.Digits)));
    EXPECT_LE(p.keyRules.size(), 1u);
    // The product stands under one rule that reaches over every digit of
    // it: a second rule, or the problem's own drawn on where a lone
    // product reaches left of the times sign.
    if (!rows.empty()) {
      std::int32_t productTop = 0;
      for (const auto& red : p.red) productTop = std::max(productTop, red.first.Y);
      std::vector<std::pair<Point, Point>> own = p.keyRules;
      own.push_back(p.rule);
      std::int32_t ruleY = -1;
      for (const auto& rule : own)
        if (rule.first.Y < productTop && rule.first.Y == rule.second.Y) ruleY = std::max(ruleY, rule.first.Y);
      std::vector<std::pair<Point, Point>> above;
      for (const auto& rule : own)
        if (rule.first.Y == ruleY) above.push_back(rule);
      ASSERT_FALSE(above.empty()) << "no rule of this problem over its product";
      std::int32_t ruleLeft = std::min(above.front().first.X, above.front().second.X);
      for (const auto& rule : above) ruleLeft = std::min({ruleLeft, rule.first.X, rule.second.X});
      for (const auto& [rect, digit] : p.red) {
        if (rect.Y == productTop) {
          EXPECT_GE(rect.X, ruleLeft) << "a product digit left of its rule";
        }
      }
    }
    if (answers && !rows.empty()) {
      EXPECT_EQ(rows.back().digits, p.answer) << "the key's product is not the answer strip's";
    }
    // A product may reach left of the problem's column, as far as the room
    // its neighbour leaves: the gap to the next problem is checked below,
    // and on the page the margin keeps three quarters of its width.
    const int pitch = PitchOf(p);
    for (const auto& [rect, digit] : p.red) {
      EXPECT_GE(rect.X, layout.MarginX / 4) << "in the page's margin";
      EXPECT_LE(rect.X + rect.Width, layout.In.PageWidth - layout.MarginX) << "in the page's margin";
      EXPECT_GE(rect.Height, kSmallestDigit);
      for (const auto& rule : rules) {
        const Rect pen = PenRect(rule);
        if (rect.X < pen.X + pen.Width && pen.X < rect.X + rect.Width) {
          EXPECT_GE(std::max(pen.Y - (rect.Y + rect.Height), rect.Y - (pen.Y + pen.Height)), kPixelAt100Dpi)
              << "digit at " << rect.Y << " on the rule at " << rule.first.Y;
        }
      }
      // The next problem to the right, everything it draws.
      if (c == layout.Columns() || i + 1 >= problems.size()) continue;
      const DrawnProblem& next = problems[i + 1];
      std::vector<Rect> nextInk = next.digits;
      for (const auto& red : next.red) nextInk.push_back(red.first);
      for (const Rect& ink : nextInk)
        if (RowsShared(rect, ink)) {
          // Centres further apart than a pitch, by an eighth of one.
          EXPECT_GE(ink.X - (rect.X + rect.Width), pitch - (rect.Width + ink.Width) / 2 + pitch / 8)
              << "runs into the next problem";
        }
    }
    for (const auto& rule : p.keyRules) EXPECT_GE(std::min(rule.first.X, rule.second.X), layout.MarginX / 4);
  }
}

struct Paper {
  const char* name;
  double widthMm, heightMm;
};

// The page areas at 600 dpi of the papers schools print on.
constexpr Paper kPapers[] = {{"A4", 210, 297}, {"B5", 182, 257}, {"Letter", 215.9, 279.4}};

PageSize AreaAt600Dpi(const Paper& paper) {
  return {static_cast<std::int32_t>(std::lround(paper.widthMm / 25.4 * 600)),
          static_cast<std::int32_t>(std::lround(paper.heightMm / 25.4 * 600))};
}

struct KeyPageCase {
  Paper paper;
  TSheetType type;
  ProblemCount problems;
};

class KeyPageTest : public ::testing::TestWithParam<KeyPageCase> {};

TEST_P(KeyPageTest, ReadsAsTheTextbookWorkingInsideEachColumn) {
  const KeyPageCase& k = GetParam();
  const PageSize size = AreaAt600Dpi(k.paper);
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answers" : "no answers");
    RunRequest request;
    request.Type = k.type;
    request.Sheets = 3;
    request.Options = {k.problems, true, answers, false};
    request.Seeds = SeedPlan::FromBase(77 + static_cast<std::uint32_t>(ChoiceOf(k.problems)));
    request.Keys = KeyPages::Only;
    RecordingDestination destination(size);
    ASSERT_FALSE(PrintSheets(request, destination).Failure);
    const std::vector<DrawnPage> pages = Pages(destination);
    ASSERT_EQ(pages.size(), 3u);
    const SheetTypeRow& row = RowOf(k.type);
    const SheetLayout layout =
        SheetLayout::Compute({size.Width, size.Height, k.problems, answers, row.TimesThree, row.DigitSlots});
    for (const DrawnPage& page : pages) CheckKeyPage(page, layout, answers);
  }
}

std::vector<KeyPageCase> AllKeyPageCases() {
  std::vector<KeyPageCase> cases;
  for (const Paper& paper : kPapers)
    for (const SheetTypeRow& row : kButtonTypes)
      for (const ProblemCount problems : kButtonCounts) cases.push_back({paper, row.Type, problems});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AnswerKey, KeyPageTest, ::testing::ValuesIn(AllKeyPageCases()),
                         [](const ::testing::TestParamInfo<KeyPageCase>& p) {
                           std::string name = std::string(p.param.paper.name) + "_" +
                                              std::string(RowOf(p.param.type).Name) + "_" +
                                              std::to_string(NumberOf(p.param.problems));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// With マス目 the working keeps clear of the carry boxes and every digit
// stands a little smaller within its cell: the key still reads back the same,
// in its column, no digit under 2.5 mm, none on a rule.
TEST(AnswerKey, WithTheGridReadsBackTheSame) {
  for (const Paper& paper : kPapers)
    for (const SheetTypeRow& row : kButtonTypes)
      for (const ProblemCount problems : {ProblemCount::Six, ProblemCount::Eight, ProblemCount::Forty}) {
        SCOPED_TRACE(std::string(paper.name) + " " + std::string(row.Name) + " " + std::to_string(NumberOf(problems)));
        const PageSize size = AreaAt600Dpi(paper);
        RunRequest request;
        request.Type = row.Type;
        request.Sheets = 2;
        request.Options = {problems, true, true, false};
        request.Options.Grid = true;
        request.Seeds = SeedPlan::FromBase(300 + static_cast<std::uint32_t>(NumberOf(problems)));
        request.Keys = KeyPages::Only;
        RecordingDestination destination(size);
        ASSERT_FALSE(PrintSheets(request, destination).Failure);
        const SheetLayout layout = SheetLayout::Compute(
            {size.Width, size.Height, problems, true, row.TimesThree, row.DigitSlots, true});
        for (const DrawnPage& page : Pages(destination)) CheckKeyPage(page, layout, true);
      }
}

// Every shape of multiplier, whatever the fills happen to draw: trailing
// zeros, a zero in the middle, a single non-zero digit, all digits non-zero;
// on the widest layout at forty problems, on each paper.
TEST(AnswerKey, EveryShapeOfMultiplierReadsBack) {
  const Sheet sheet = SheetOfEveryMultiplierShape();
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const SheetOptions options{ProblemCount::Forty, true, true, false};
    const SheetLayout layout = LayOut(sheet, options, AreaAt600Dpi(paper));
    RecordingDestination drawing(AreaAt600Dpi(paper));
    DrawSheet(drawing, layout, sheet, options, {.Key = true});
    DrawnPage page{{}, drawing.ops};
    page.info.Problems = ProblemsShown(sheet, options);
    CheckKeyPage(page, layout, true);
  }
}

// Both kinds of page name what they are: a key says こたえ in words, left of
// なまえ, or in the header's place without one; a sheet says nothing of the
// kind.
TEST(AnswerKey, KeyPageSaysSoInWords) {
  for (const bool nameHeader : {true, false}) {
    RunRequest request;
    request.Sheets = 1;
    request.Options = {ProblemCount::Twenty, nameHeader, false, false};
    request.Keys = KeyPages::AfterEachSheet;
    RecordingDestination destination;
    ASSERT_FALSE(PrintSheets(request, destination).Failure);
    const std::vector<DrawnPage> pages = Pages(destination);
    ASSERT_EQ(pages.size(), 2u);
    const SheetLayout layout = SheetLayout::Compute({4960, 7016, ProblemCount::Twenty, false, false, 5});
    for (const DrawnPage& page : pages) {
      const auto mark =
          std::find_if(page.ops.begin(), page.ops.end(), [](const DrawOp& op) { return op.text == "こたえ"; });
      ASSERT_EQ(mark != page.ops.end(), page.info.Key);
      if (!page.info.Key) continue;
      ASSERT_NE(mark, page.ops.begin());
      const std::int32_t height = std::prev(mark)->value;
      EXPECT_GT(height, layout.HeaderHeight / 3);
      // In the header band, above every problem.
      EXPECT_GE(mark->from.Y, layout.MarginY);
      EXPECT_LE(mark->from.Y + height, layout.MarginY + layout.HeaderHeight);
      if (nameHeader) {
        EXPECT_LE(mark->from.X + 3 * height, layout.NameLabel().X) << "left of なまえ";
      } else {
        EXPECT_EQ(mark->from.X, layout.NameLabel().X);
      }
      EXPECT_LE(mark->from.X + 3 * height, layout.In.PageWidth);
    }
  }
}

// A key page is its sheet drawn again, the working and the word こたえ added:
// nothing of the sheet moves, and the trace's begin says it is a key.
TEST(AnswerKey, KeyPageIsItsSheetWithTheWorkingAdded) {
  RunRequest request;
  request.Type = TSheetType::stMixedByThree;
  request.Sheets = 2;
  request.Options = {ProblemCount::Forty, true, true, true};
  request.Keys = KeyPages::AfterEachSheet;
  RecordingDestination destination;
  ASSERT_FALSE(PrintSheets(request, destination).Failure);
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
    for (std::size_t i = 0; i < key.ops.size(); ++i) {
      const DrawOp& op = key.ops[i];
      // The working: red digits, and the pen and line of its second rule.
      if (op.op == "image") inWorking = IsRed(op.glyph);
      if (op.op == "text" || op.op == "font") inWorking = false;
      // ... and the word こたえ at its head, with its font.
      const bool mark = op.text == "こたえ" || (i + 1 < key.ops.size() && key.ops[i + 1].text == "こたえ");
      if (!inWorking && !mark) withoutWorking.push_back(op);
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
  KeyPages keys;
  bool names;
  std::vector<SheetPage> pages;
};

class RunPages : public ::testing::TestWithParam<PageOrder> {};

TEST_P(RunPages, ComeInTheirOrder) {
  RunRequest request;
  request.Sheets = GetParam().sheets;
  request.Keys = GetParam().keys;
  if (GetParam().names) request.Names = {"あおい", "Ben", "ちひろ"};
  std::vector<SheetPage> pages;
  for (std::int64_t i = 0; i < PageCount(request); ++i) pages.push_back(PageAt(request, i));
  EXPECT_EQ(pages, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    AnswerKey, RunPages,
    ::testing::ValuesIn(std::vector<PageOrder>{
        {"sheets", 2, KeyPages::None, false, {{1, false}, {2, false}}},
        {"each_sheet_then_its_key", 2, KeyPages::AfterEachSheet, false, {{1, false}, {1, true}, {2, false}, {2, true}}},
        {"key_alone", 1, KeyPages::Only, false, {{1, true}}},
        {"class_set", 3, KeyPages::None, true, {{1, false, "あおい"}, {2, false, "Ben"}, {3, false, "ちひろ"}}},
        {"class_set_sheets_then_keys", 3, KeyPages::AfterEachSheet, true,
         {{1, false, "あおい"}, {2, false, "Ben"}, {3, false, "ちひろ"},
          {1, true, "あおい"}, {2, true, "Ben"}, {3, true, "ちひろ"}}},
    }),
    [](const auto& test) { return std::string(test.param.name); });

// Each pupil's sheet is different and carries the name; so does its key.
TEST(ClassSet, EverySheetAndKeyCarriesItsName) {
  RunRequest request;
  request.Type = TSheetType::stTwoByTwo;
  request.Names = {"あおい", "Ben", "ちひろ"};
  request.Sheets = 3;
  request.Keys = KeyPages::AfterEachSheet;
  RecordingDestination destination;
  ASSERT_FALSE(PrintSheets(request, destination).Failure);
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
  const SheetLayout layout = SheetLayout::Compute({4960, 7016, ProblemCount::Twenty, false, false, 5});
  const Rect open = layout.OpenBracket(), close = layout.CloseBracket();
  const TextPlace shortName = NameText(layout, 4.0);
  const TextPlace longName = NameText(layout, 60.0);
  EXPECT_LT(longName.FontHeight, shortName.FontHeight);
  for (const auto& [place, ems] : {std::pair{shortName, 4.0}, std::pair{longName, 60.0}}) {
    EXPECT_GE(place.At.X, open.X + open.Width);
    EXPECT_LE(place.At.X + ems * place.FontHeight, close.X);
    EXPECT_GE(place.At.Y, open.Y);
    EXPECT_LE(place.At.Y + place.FontHeight, open.Y + open.Height);
  }
}

// --- Every key of the five multiplication sheets, read back as drawn ---

// The working a pupil writes, worked out here digit by digit: one row for
// each non-zero digit of the multiplier, ones first, each ending under its
// digit; the multiplier's own trailing zeros written in the first row; then,
// under several rows, the product. Each entry is {value, shift}.
std::vector<std::pair<std::int64_t, std::int32_t>> PupilsRows(std::int64_t multiplicand, std::int64_t multiplier) {
  std::vector<std::pair<std::int64_t, std::int32_t>> rows;
  const std::string digits = std::to_string(multiplier);
  std::int32_t zeros = 0;
  while (zeros < static_cast<std::int32_t>(digits.size()) &&
         digits[digits.size() - 1 - static_cast<std::size_t>(zeros)] == '0')
    ++zeros;
  for (std::int32_t place = zeros; place < static_cast<std::int32_t>(digits.size()); ++place) {
    const std::int64_t digit = digits[digits.size() - 1 - static_cast<std::size_t>(place)] - '0';
    if (digit == 0) continue;
    if (rows.empty()) {
      std::int64_t first = multiplicand * digit;
      for (std::int32_t z = 0; z < zeros; ++z) first *= 10;
      rows.push_back({first, 0});
    } else {
      rows.push_back({multiplicand * digit, place});
    }
  }
  if (rows.size() > 1) rows.push_back({multiplicand * multiplier, 0});
  return rows;
}

// One problem of a page: its black digits and, on a key, the red ones after it.
struct KeyProblem {
  std::vector<Rect> black, red;
};

std::vector<KeyProblem> KeyProblemsDrawn(const std::vector<DrawOp>& ops) {
  std::vector<KeyProblem> problems;
  bool timesSeen = true;
  for (const DrawOp& op : ops) {
    if (op.op != "image") continue;
    const bool black = op.glyph >= GlyphId::Digit0 && op.glyph <= GlyphId::Digit9;
    if (black && timesSeen) {
      problems.emplace_back();
      timesSeen = false;
    }
    if (problems.empty()) continue;
    if (black) problems.back().black.push_back(op.rect);
    if (op.glyph == GlyphId::Times) timesSeen = true;
    if (IsRed(op.glyph)) problems.back().red.push_back(op.rect);
  }
  return problems;
}

std::int32_t Digit(const std::vector<DrawOp>& ops, const Rect& rect) {
  for (const DrawOp& op : ops)
    if (op.op == "image" && IsRed(op.glyph) && op.rect == rect)
      return static_cast<std::int32_t>(op.glyph) - static_cast<std::int32_t>(GlyphId::RedDigit0);
  return -1;
}

// Twice the centre, to stay in whole pixels.
std::int32_t Centre2X(const Rect& r) { return 2 * r.X + r.Width; }

// The light lines of a page, and whether they close a cell round a rectangle.
struct LightLines {
  std::vector<std::pair<Point, Point>> lines;
  bool CellRound(const Rect& p) const {
    bool top = false, bottom = false, left = false, right = false;
    for (const auto& [a, b] : lines) {
      if (a.Y == b.Y && std::min(a.X, b.X) <= p.X && std::max(a.X, b.X) >= p.X + p.Width) {
        top = top || a.Y <= p.Y;
        bottom = bottom || a.Y >= p.Y + p.Height;
      }
      if (a.X == b.X && std::min(a.Y, b.Y) <= p.Y && std::max(a.Y, b.Y) >= p.Y + p.Height) {
        left = left || a.X <= p.X;
        right = right || a.X >= p.X + p.Width;
      }
    }
    return top && bottom && left && right;
  }
};

LightLines LightOf(const std::vector<DrawOp>& ops) {
  LightLines light;
  bool on = false;
  for (const DrawOp& op : ops) {
    if (op.op == "ink") on = op.value == static_cast<std::int32_t>(Ink::Light);
    if (op.op == "line" && on) light.lines.push_back({op.from, op.to});
  }
  return light;
}

struct KeyPaper {
  const char* name;
  PageSize area;  // 600 dpi
};

constexpr KeyPaper kKeyPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};

// 2.5 mm at 600 dpi.
constexpr std::int32_t kLeastKeyDigit = 59;

class EveryKeyTest : public ::testing::TestWithParam<TSheetType> {};

// Each red digit stands within a fifth of the pitch of its place's column,
// the columns and the pitch taken from the problem's own black digits; the
// rows read back as the pupil's partial products and product; no red digit
// under 2.5 mm; and with マス目 every red digit in a light cell drawn on the
// pupil's sheet in the same place.
TEST_P(EveryKeyTest, ReadsBackOnTheProblemsColumnsInsideThePupilsCells) {
  for (const KeyPaper& paper : kKeyPapers)
    for (const ProblemCount count : kButtonCounts)
      for (const bool grid : {false, true}) {
        SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(NumberOf(count)) + " problems" +
                     (grid ? ", grid" : ""));
        RunRequest request;
        request.Type = GetParam();
        request.Sheets = 2;
        request.Options.Problems = count;
        request.Options.Grid = grid;
        request.Seeds = SeedPlan::FromBase(70 + static_cast<std::uint32_t>(NumberOf(count)));
        request.Keys = KeyPages::AfterEachSheet;
        RecordingDestination destination(paper.area);
        ASSERT_FALSE(PrintSheets(request, destination).Failure);
        const std::vector<DrawnPage> pages = Pages(destination);
        ASSERT_EQ(pages.size(), 4u);
        for (std::size_t i = 0; i < pages.size(); i += 2) {
          const DrawnPage& sheet = pages[i];
          const DrawnPage& key = pages[i + 1];
          ASSERT_TRUE(key.info.Key);
          const std::vector<KeyProblem> drawn = KeyProblemsDrawn(key.ops);
          ASSERT_EQ(drawn.size(), key.info.Problems.size());
          const LightLines pupils = LightOf(sheet.ops);
          EXPECT_EQ(pupils.lines.empty(), !grid);
          for (std::size_t k = 0; k < drawn.size(); ++k) {
            const Problem& problem = key.info.Problems[k];
            SCOPED_TRACE(std::to_string(problem.First.Digits) + " x " + std::to_string(problem.Second.Digits));
            // The multiplier's line: the lowest black digits, two or three.
            std::vector<Rect> multiplier;
            std::int32_t lowest = 0;
            for (const Rect& b : drawn[k].black) lowest = std::max(lowest, b.Y);
            for (const Rect& b : drawn[k].black)
              if (b.Y == lowest) multiplier.push_back(b);
            std::sort(multiplier.begin(), multiplier.end(), [](const Rect& a, const Rect& b) { return a.X < b.X; });
            ASSERT_GE(multiplier.size(), 2u);
            const std::int32_t ones2 = Centre2X(multiplier.back());
            const std::int32_t pitch2 = Centre2X(multiplier.back()) - Centre2X(multiplier[multiplier.size() - 2]);
            ASSERT_GT(pitch2, 0);

            // The red digits in rows from the top, each read left to right.
            std::map<std::int32_t, std::vector<Rect>> rows;
            for (const Rect& r : drawn[k].red) {
              rows[r.Y].push_back(r);
              EXPECT_GE(r.Height, kLeastKeyDigit) << "a key digit under 2.5 mm";
              if (grid) {
                EXPECT_TRUE(pupils.CellRound(r)) << "no cell on the pupil's sheet round the key digit at (" << r.X
                                                 << "," << r.Y << ")";
              }
            }
            std::vector<std::pair<std::int64_t, std::int32_t>> read;
            for (auto& [y, digits] : rows) {
              std::sort(digits.begin(), digits.end(), [](const Rect& a, const Rect& b) { return a.X < b.X; });
              std::int64_t value = 0;
              std::int32_t previous = -1;
              std::int32_t place = 0;
              for (const Rect& d : digits) {
                const std::int32_t offset = ones2 - Centre2X(d);
                place = (offset + pitch2 / 2) / pitch2;
                EXPECT_LE(std::abs(offset - place * pitch2) * 5, pitch2) << "a key digit off its column";
                if (previous >= 0) {
                  EXPECT_EQ(place, previous - 1) << "a column skipped";
                }
                previous = place;
                value = value * 10 + Digit(key.ops, d);
              }
              read.push_back({value, place});
            }
            EXPECT_EQ(read, PupilsRows(problem.First.Digits, problem.Second.Digits));
          }
        }
      }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryKeyTest,
                         ::testing::Values(TSheetType::stOneByTwo, TSheetType::stTwoByTwo, TSheetType::stThreeByTwo,
                                           TSheetType::stMixedByTwo, TSheetType::stMixedByThree),
                         [](const ::testing::TestParamInfo<TSheetType>& p) {
                           std::string name(RowOf(p.param).Name);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace morvela
