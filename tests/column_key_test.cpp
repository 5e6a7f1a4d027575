// Addition, subtraction and x1-digit problems as they are drawn: every key
// read back from the pictures and lines on its page (digits by where they
// stand, the small carries and reduced values by the column they stand over,
// each strike by the digit it crosses) and checked against the column
// arithmetic a pupil does, on three papers at every count each kind offers;
// each problem kept to its own column and row; マス目 drawn only when asked,
// with every digit inside its cell; and the cells of large print.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "sheet/column_problem.h"
#include "problems/column_working.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "support/review_pages.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::ReadStrip;
using testing::RecordingDestination;
using testing::StripEntry;

struct Paper {
  const char* name;
  PageSize size;
};

// At 600 dpi.
constexpr Paper kPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};
constexpr PageSize kA4 = kPapers[0].size;
// 12 mm at 600 dpi.
constexpr std::int32_t kTwelveMillimetres = 283;

std::vector<TSheetType> ColumnKinds() {
  std::vector<TSheetType> kinds;
  for (const SheetTypeRow& row : SheetTypes)
    if (row.Family == SheetFamily::Columns) kinds.push_back(row.Type);
  return kinds;
}

// --- What a pupil writes, worked here digit by digit ---

// Ones first.
std::vector<int> DigitsOf(int value) {
  std::vector<int> digits;
  do {
    digits.push_back(value % 10);
    value /= 10;
  } while (value > 0);
  return digits;
}

int DigitOr0(const std::vector<int>& digits, std::size_t place) { return place < digits.size() ? digits[place] : 0; }

int NumberOf(const std::vector<int>& digits) {
  int value = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) value = value * 10 + *it;
  return value;
}

struct PupilWork {
  int answer = 0;
  std::map<int, int> marks;  // place: the small digit above it
  std::set<int> struck;      // places of the top number struck through
  friend bool operator==(const PupilWork&, const PupilWork&) = default;
};

std::ostream& operator<<(std::ostream& out, const PupilWork& w) {
  out << w.answer << " marks{";
  for (const auto& [place, digit] : w.marks) out << " " << place << ":" << digit;
  out << " } struck{";
  for (const int place : w.struck) out << " " << place;
  return out << " }";
}

// Column by column; a carry is written over the next column while there is
// one to add, and otherwise written down as the answer's first digit.
PupilWork PupilAdds(int a, int b) {
  const std::vector<int> top = DigitsOf(a), bottom = DigitsOf(b);
  const std::size_t columns = std::max(top.size(), bottom.size());
  PupilWork work;
  std::vector<int> answer;
  int carry = 0;
  for (std::size_t place = 0; place < columns; ++place) {
    const int sum = DigitOr0(top, place) + DigitOr0(bottom, place) + carry;
    answer.push_back(sum % 10);
    carry = sum / 10;
    if (carry > 0 && place + 1 < columns) work.marks[static_cast<int>(place + 1)] = carry;
  }
  if (carry > 0) answer.push_back(carry);
  work.answer = NumberOf(answer);
  return work;
}

// Where the top digit is too small, take a ten from the nearest digit on the
// left that has one: strike it and write it one less; every 0 passed on the
// way is struck and written 9.
PupilWork PupilSubtracts(int a, int b) {
  std::vector<int> top = DigitsOf(a);
  const std::vector<int> bottom = DigitsOf(b);
  PupilWork work;
  std::vector<int> answer;
  for (std::size_t place = 0; place < top.size(); ++place) {
    if (top[place] < DigitOr0(bottom, place)) {
      std::size_t lender = place + 1;
      while (top.at(lender) == 0) ++lender;
      top[lender] -= 1;
      work.struck.insert(static_cast<int>(lender));
      work.marks[static_cast<int>(lender)] = top[lender];
      for (std::size_t zero = place + 1; zero < lender; ++zero) {
        top[zero] = 9;
        work.struck.insert(static_cast<int>(zero));
        work.marks[static_cast<int>(zero)] = 9;
      }
      top[place] += 10;
    }
    answer.push_back(top[place] - DigitOr0(bottom, place));
  }
  while (answer.size() > 1 && answer.back() == 0) answer.pop_back();
  work.answer = NumberOf(answer);
  return work;
}

// Each digit of the multiplicand times the multiplier, plus the carry; the
// carry is written over the next digit while there is one.
PupilWork PupilMultiplies(int a, int digit) {
  const std::vector<int> top = DigitsOf(a);
  PupilWork work;
  std::vector<int> answer;
  int carry = 0;
  for (std::size_t place = 0; place < top.size(); ++place) {
    const int product = top[place] * digit + carry;
    answer.push_back(product % 10);
    carry = product / 10;
    if (carry > 0 && place + 1 < top.size()) work.marks[static_cast<int>(place + 1)] = carry;
  }
  if (carry > 0) answer.push_back(carry);
  while (answer.size() > 1 && answer.back() == 0) answer.pop_back();
  work.answer = NumberOf(answer);
  return work;
}

PupilWork PupilWorks(Operation op, int a, int b) {
  switch (op) {
  case Operation::Add: return PupilAdds(a, b);
  case Operation::Subtract: return PupilSubtracts(a, b);
  case Operation::Multiply: return PupilMultiplies(a, b);
  case Operation::Divide: break;
  }
  ADD_FAILURE() << "no column working for division";
  return {};
}

// The pupil's arithmetic itself, on the cases lessons are built round.
TEST(PupilArithmetic, KnowsTheTextbookCases) {
  EXPECT_EQ(PupilSubtracts(402, 175), (PupilWork{227, {{1, 9}, {2, 3}}, {1, 2}}));
  EXPECT_EQ(PupilSubtracts(1000, 265), (PupilWork{735, {{1, 9}, {2, 9}, {3, 0}}, {1, 2, 3}}));
  EXPECT_EQ(PupilAdds(358, 247), (PupilWork{605, {{1, 1}, {2, 1}}, {}}));
  EXPECT_EQ(PupilAdds(58, 67), (PupilWork{125, {{1, 1}}, {}}));
  EXPECT_EQ(PupilMultiplies(307, 4), (PupilWork{1228, {{1, 2}}, {}}));
  EXPECT_EQ(PupilMultiplies(99, 9), (PupilWork{891, {{1, 8}}, {}}));
}

// --- The program's working, on the same cases ---

struct WorkingCase {
  Operation op;
  int first, second;
  ColumnWorking working;
};

void PrintTo(const WorkingCase& c, std::ostream* out) { *out << c.first << "," << c.second; }

class ColumnWorkingTest : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(ColumnWorkingTest, MarksWhatThePupilWrites) {
  const WorkingCase& c = GetParam();
  EXPECT_EQ(WorkColumns(c.op, c.first, c.second), c.working);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWorkingTest,
    ::testing::Values(
        // The carry out of the last column is the answer's first digit.
        WorkingCase{Operation::Add, 58, 67, {125, {{1, 1}}, {}}},
        WorkingCase{Operation::Add, 358, 247, {605, {{1, 1}, {2, 1}}, {}}},
        WorkingCase{Operation::Add, 995, 27, {1022, {{1, 1}, {2, 1}}, {}}},
        WorkingCase{Operation::Add, 4321, 1234, {5555, {}, {}}},
        // The receiving digit has no mark; a 0 passed through is left with 9.
        WorkingCase{Operation::Subtract, 52, 27, {25, {{1, 4}}, {1}}},
        WorkingCase{Operation::Subtract, 402, 175, {227, {{1, 9}, {2, 3}}, {1, 2}}},
        WorkingCase{Operation::Subtract, 1000, 265, {735, {{1, 9}, {2, 9}, {3, 0}}, {1, 2, 3}}},
        WorkingCase{Operation::Subtract, 5002, 4999, {3, {{1, 9}, {2, 9}, {3, 4}}, {1, 2, 3}}},
        WorkingCase{Operation::Subtract, 413, 291, {122, {{2, 3}}, {2}}},
        WorkingCase{Operation::Multiply, 307, 4, {1228, {{1, 2}}, {}}},
        WorkingCase{Operation::Multiply, 999, 9, {8991, {{1, 8}, {2, 8}}, {}}},
        WorkingCase{Operation::Multiply, 21, 4, {84, {}, {}}}),
    [](const ::testing::TestParamInfo<WorkingCase>& p) {
      const char* sign = p.param.op == Operation::Add ? "plus" : p.param.op == Operation::Subtract ? "minus" : "times";
      return std::to_string(p.param.first) + sign + std::to_string(p.param.second);
    });

TEST(ColumnWorkingTest, RefusesWhatIsNoColumnProblem) {
  EXPECT_THROW(WorkColumns(Operation::Subtract, 175, 402), std::invalid_argument);
  EXPECT_THROW(WorkColumns(Operation::Multiply, 307, 14), std::invalid_argument);
  EXPECT_THROW(WorkColumns(Operation::Divide, 84, 4), std::invalid_argument);
  EXPECT_THROW(WorkColumns(Operation::Add, -1, 4), std::invalid_argument);
}

// --- Reading a page back ---

// Every call with the ink and pen it was drawn with.
struct Mark {
  DrawOp op;
  Ink ink = Ink::Black;
  std::int32_t pen = 0;
};

std::vector<Mark> Follow(const std::vector<DrawOp>& ops) {
  std::vector<Mark> marks;
  Ink ink = Ink::Black;
  std::int32_t pen = 0;
  for (const DrawOp& op : ops) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "pen") pen = op.value;
    marks.push_back({op, ink, pen});
  }
  return marks;
}

std::optional<int> BlackDigit(GlyphId g) {
  if (g >= GlyphId::Digit0 && g <= GlyphId::Digit9) return static_cast<int>(g) - static_cast<int>(GlyphId::Digit0);
  return std::nullopt;
}

std::optional<int> RedDigit(GlyphId g) {
  if (g >= GlyphId::RedDigit0 && g <= GlyphId::RedDigit9)
    return static_cast<int>(g) - static_cast<int>(GlyphId::RedDigit0);
  return std::nullopt;
}

bool IsSign(GlyphId g) { return g == GlyphId::Plus || g == GlyphId::Minus || g == GlyphId::Times; }

int CentreX(const Rect& r) { return r.X + r.Width / 2; }
bool Contains(const Rect& r, int x, int y) { return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height; }

struct ReadProblem {
  GlyphId sign = GlyphId::None;
  int first = -1, second = -1;
  PupilWork work{-1, {}, {}};  // as drawn: the red answer (-1 for none), the small digits and the strikes
};

struct PlacedDigit {
  Rect rect;
  int digit = 0;
};

// The number written by the digits, each digit's place counted in cells from
// the ones column; every digit must stand exactly in a column, every place
// from the ones to the first digit be filled once.
int NumberByPlaces(const std::vector<PlacedDigit>& digits, int onesX, int pitch, const std::string& what) {
  std::map<int, int> byPlace;
  for (const PlacedDigit& d : digits) {
    const int offset = onesX - CentreX(d.rect);
    const int place = static_cast<int>(std::lround(double(offset) / pitch));
    EXPECT_LE(std::abs(offset - place * pitch), 1) << what << ": a digit off its column";
    EXPECT_TRUE(byPlace.emplace(place, d.digit).second) << what << ": two digits in place " << place;
  }
  if (byPlace.empty()) {
    ADD_FAILURE() << what << ": no digits";
    return -1;
  }
  EXPECT_EQ(byPlace.begin()->first, 0) << what << ": no ones digit";
  EXPECT_EQ(byPlace.rbegin()->first, static_cast<int>(byPlace.size()) - 1) << what << ": a gap between digits";
  int value = 0;
  for (auto it = byPlace.rbegin(); it != byPlace.rend(); ++it) value = value * 10 + it->second;
  return value;
}

// Reads every column problem of a page from its pictures and lines alone:
// each sign and the rule under it make a problem; the black digits on the
// sign's line are the second number, those on the line above the top number;
// the full-size red digits under the rule the answer; the small red digits
// above the top number the marks, each over the column its centre is in; a
// red line the strike of the top number's digit it runs corner to corner
// across. Nothing red may be left over.
std::vector<ReadProblem> ReadPage(const std::vector<DrawOp>& ops) {
  const std::vector<Mark> marks = Follow(ops);
  std::vector<ReadProblem> problems;
  std::set<std::size_t> used;  // marks a problem took

  for (std::size_t s = 0; s < marks.size(); ++s) {
    const DrawOp& signOp = marks[s].op;
    if (signOp.op != "image" || !IsSign(signOp.glyph)) continue;
    const Rect sign = signOp.rect;
    ReadProblem problem;
    problem.sign = signOp.glyph;

    // The rule: the nearest black horizontal line under the sign that runs
    // from its left edge or further.
    std::optional<DrawOp> rule;
    for (const Mark& m : marks)
      if (m.op.op == "line" && m.ink == Ink::Black && m.op.from.Y == m.op.to.Y && m.op.from.Y >= sign.Y + sign.Height &&
          m.op.from.X <= sign.X && m.op.to.X > sign.X + sign.Width && (!rule || m.op.from.Y < rule->from.Y))
        rule = m.op;
    if (!rule) {
      ADD_FAILURE() << "no rule under the sign at " << sign.X << "," << sign.Y;
      continue;
    }
    const int left = rule->from.X, right = rule->to.X, ruleY = rule->from.Y;
    auto across = [&](const Rect& r) { return r.X >= left && r.X + r.Width <= right; };
    auto fullSize = [&](const Rect& r) { return r.Width == sign.Width && r.Height == sign.Height; };

    std::vector<PlacedDigit> top, second, answer;
    std::vector<std::size_t> topOps;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const DrawOp& op = marks[i].op;
      if (op.op != "image" || !across(op.rect) || !fullSize(op.rect)) continue;
      if (const auto d = BlackDigit(op.glyph)) {
        if (op.rect.Y == sign.Y) second.push_back({op.rect, *d});
        else if (op.rect.Y < sign.Y && op.rect.Y + op.rect.Height <= sign.Y && op.rect.Y >= sign.Y - 2 * sign.Height) {
          top.push_back({op.rect, *d});
          topOps.push_back(i);
        }
      } else if (const auto r = RedDigit(op.glyph)) {
        if (op.rect.Y > ruleY && op.rect.Y < ruleY + sign.Height) {
          answer.push_back({op.rect, *r});
          used.insert(i);
        }
      }
    }
    if (top.size() < 2 || second.empty()) {
      ADD_FAILURE() << "a problem without its numbers at " << sign.X << "," << sign.Y;
      continue;
    }
    // The ones column, and the pitch from the top number's last two digits.
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.rect.X > b.rect.X; });
    const int onesX = CentreX(top[0].rect);
    const int pitch = onesX - CentreX(top[1].rect);
    EXPECT_GT(pitch, 0);
    problem.first = NumberByPlaces(top, onesX, pitch, "top number");
    problem.second = NumberByPlaces(second, onesX, pitch, "second number");
    // The sign stands left of the second number.
    const int secondLeft = std::min_element(second.begin(), second.end(), [](const auto& a, const auto& b) {
                             return a.rect.X < b.rect.X;
                           })->rect.X;
    EXPECT_LE(sign.X + sign.Width, secondLeft);
    if (!answer.empty()) problem.work.answer = NumberByPlaces(answer, onesX, pitch, "answer");

    const int topY = top[0].rect.Y;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const Mark& m = marks[i];
      if (m.op.op == "image" && RedDigit(m.op.glyph) && !fullSize(m.op.rect) && across(m.op.rect) &&
          m.op.rect.Y + m.op.rect.Height <= topY && m.op.rect.Y >= topY - sign.Height) {
        EXPECT_LT(m.op.rect.Height, (sign.Height * 3) / 4) << "a mark as large as a digit";
        const int offset = onesX - CentreX(m.op.rect);
        const int place = static_cast<int>(std::lround(double(offset) / pitch));
        EXPECT_LE(std::abs(offset - place * pitch), pitch / 10) << "a mark between columns";
        EXPECT_TRUE(problem.work.marks.emplace(place, *RedDigit(m.op.glyph)).second) << "two marks over one column";
        used.insert(i);
      }
      if (m.op.op == "line" && m.ink == Ink::Red) {
        const int midX = (m.op.from.X + m.op.to.X) / 2, midY = (m.op.from.Y + m.op.to.Y) / 2;
        for (const PlacedDigit& d : top) {
          if (!Contains(d.rect, midX, midY)) continue;
          // Across the digit, not a tick on it.
          EXPECT_GE(std::abs(m.op.to.X - m.op.from.X), (d.rect.Width * 4) / 5);
          EXPECT_GE(std::abs(m.op.to.Y - m.op.from.Y), (d.rect.Height * 4) / 5);
          problem.work.struck.insert(static_cast<int>(std::lround(double(onesX - CentreX(d.rect)) / pitch)));
          used.insert(i);
        }
      }
    }
    problems.push_back(problem);
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Mark& m = marks[i];
    const bool red = (m.op.op == "image" && RedDigit(m.op.glyph)) || (m.op.op == "line" && m.ink == Ink::Red);
    if (red && !used.count(i)) ADD_FAILURE() << "red " << m.op.op << " belongs to no problem";
  }
  return problems;
}

// The page's only page, drawn as a run draws it.
std::vector<DrawOp> DrawPage(PageSize paper, const Sheet& sheet, const SheetOptions& options, bool key) {
  RecordingDestination destination(paper);
  PrintSheet(destination, sheet, options, {1, key, ""});
  std::vector<DrawOp> ops = destination.ops;
  EXPECT_EQ(ops.front().op, "begin");
  EXPECT_EQ(ops.back().op, "end");
  return ops;
}

// The answers of the numbered strip, read line by line: each must be the
// next slot's.
std::vector<int> StripOf(const std::vector<DrawOp>& ops) {
  std::vector<int> answers;
  for (const StripEntry& entry : ReadStrip(ops)) {
    EXPECT_EQ(entry.slot, static_cast<int>(answers.size()) + 1) << "the strip out of slot order";
    answers.push_back(std::stoi(entry.answer));
  }
  return answers;
}

GlyphId SignOf(Operation op) {
  return op == Operation::Add ? GlyphId::Plus : op == Operation::Subtract ? GlyphId::Minus : GlyphId::Times;
}

// Reads a sheet and its key and checks both against the problems the page
// lists and the pupil's arithmetic.
void CheckSheetAndKey(PageSize paper, const Sheet& sheet, ProblemCount count) {
  SheetOptions options;
  options.Problems = count;
  options.Answers = true;
  const Operation op = sheet.Row().Op;

  const std::vector<DrawOp> sheetOps = DrawPage(paper, sheet, options, false);
  const std::vector<DrawOp> keyOps = DrawPage(paper, sheet, options, true);
  const std::vector<Problem>& listed = keyOps.front().page.Problems;
  ASSERT_EQ(static_cast<int>(listed.size()), NumberOf(count));

  const std::vector<ReadProblem> plain = ReadPage(sheetOps);
  const std::vector<ReadProblem> keyed = ReadPage(keyOps);
  ASSERT_EQ(plain.size(), listed.size());
  ASSERT_EQ(keyed.size(), listed.size());
  const std::vector<int> strip = StripOf(keyOps);
  ASSERT_EQ(strip.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Problem& p = listed[i];
    SCOPED_TRACE("slot " + std::to_string(i + 1) + ": " + std::to_string(p.First.Digits) + " and " +
                 std::to_string(p.Second.Digits));
    const PupilWork expected =
        PupilWorks(op, static_cast<std::int32_t>(p.First.Digits), static_cast<std::int32_t>(p.Second.Digits));
    // The sheet: the problem, and nothing of its answer.
    EXPECT_EQ(plain[i].sign, SignOf(op));
    EXPECT_EQ(plain[i].first, p.First);
    EXPECT_EQ(plain[i].second, p.Second);
    EXPECT_EQ(plain[i].work, (PupilWork{-1, {}, {}}));
    // The key: the same problem with the pupil's working.
    EXPECT_EQ(keyed[i].first, p.First);
    EXPECT_EQ(keyed[i].second, p.Second);
    EXPECT_EQ(keyed[i].work, expected);
    EXPECT_EQ(strip[i], expected.answer);
  }
}

std::string KindName(TSheetType type) {
  std::string name(RowOf(type).Name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// Every kind at every level, on each paper at every count it offers.
class ColumnKeyTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(ColumnKeyTest, KeysReadBackAsThePupilsWorkingOnEveryPaperAndCount) {
  const TSheetType type = GetParam();
  std::uint32_t seed = 1000;
  for (const SheetLevel level : RowOf(type).Levels)
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : RowOf(type).Counts) {
        SCOPED_TRACE(std::string(RowOf(level).Name) + " on " + paper.name + " at " +
                     std::to_string(NumberOf(count)));
        CheckSheetAndKey(paper.size, FillSheet(type, level, seed++), count);
        if (HasFatalFailure()) return;
      }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColumnKeyTest, ::testing::ValuesIn(ColumnKinds()),
                         [](const auto& p) { return KindName(p.param); });

// The problems lessons are built round, whatever the fills draw: carries
// running on, a sum or product that gains a digit, borrows across one zero
// and across several, a difference with leading zeros, a 0 inside the
// multiplicand.
struct HardCase {
  TSheetType type;
  std::vector<Problem> problems;
};

void PrintTo(const HardCase& c, std::ostream* out) { *out << RowOf(c.type).Name; }

class HardProblemTest : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardProblemTest, KeysReadBackAsThePupilsWorking) {
  const HardCase& c = GetParam();
  Sheet sheet = FillSheet(c.type, SheetLevel::Mixed, 7u);
  for (std::size_t i = 0; i < c.problems.size(); ++i)
    sheet.Problems[static_cast<int>(i) + 1] = {c.problems[i].First, c.problems[i].Second, 0};
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    CheckSheetAndKey(paper.size, sheet, ProblemCount::Ten);
    CheckSheetAndKey(paper.size, sheet, RowOf(c.type).Counts.back());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HardProblemTest,
    ::testing::Values(HardCase{TSheetType::stAddTwoTwo, {{58, 67}, {99, 99}, {10, 10}, {45, 55}}},
                      HardCase{TSheetType::stAddThreeThree, {{358, 247}, {999, 999}, {100, 900}, {456, 544}}},
                      HardCase{TSheetType::stAddFourFour, {{9999, 9999}, {4321, 1234}, {1999, 8001}}},
                      HardCase{TSheetType::stAddThreeTwo, {{995, 27}, {999, 99}, {100, 10}}},
                      HardCase{TSheetType::stSubTwoTwo, {{52, 27}, {90, 19}, {11, 10}, {80, 79}}},
                      HardCase{TSheetType::stSubThreeThree, {{402, 175}, {300, 124}, {100, 99}, {413, 291}}},
                      HardCase{TSheetType::stSubFourFour, {{1000, 999}, {5002, 4999}, {9000, 1001}, {4000, 3999}}},
                      HardCase{TSheetType::stSubThreeTwo, {{402, 75}, {100, 99}, {300, 24}, {110, 11}}},
                      HardCase{TSheetType::stMulTwoOne, {{99, 9}, {10, 2}, {25, 4}, {50, 2}}},
                      HardCase{TSheetType::stMulThreeOne, {{307, 4}, {999, 9}, {125, 8}, {100, 2}}}),
    [](const auto& p) { return KindName(p.param.type); });

// --- Room, grid and size ---

struct Drawn {
  std::vector<Mark> marks;
  SheetLayout layout;
};

// One problem drawn alone, with every option that draws more: the grid and
// the key.
Drawn DrawOne(PageSize paper, const Sheet& sheet, SheetOptions options, std::int32_t r, std::int32_t c, bool key) {
  RecordingDestination drawing(paper);
  const SheetLayout layout = LayOut(sheet, options, paper);
  DrawColumnProblem(drawing, layout, sheet, sheet.Problems[layout.SlotAt(r, c)], r, c, options, key);
  return {Follow(drawing.ops), layout};
}

// The pictures and the lines, pens included, of the problem in row r, column
// c stay inside its column and its row, so nothing reaches the next problem's
// (nor, from the last row, the answer strip).
TEST(ColumnProblemRoom, EveryProblemKeepsToItsColumnAndRow) {
  for (const TSheetType type : ColumnKinds())
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : RowOf(type).Counts)
        for (const bool answers : {false, true}) {
          SCOPED_TRACE(std::string(RowOf(type).Name) + " on " + paper.name + " at " + std::to_string(NumberOf(count)) +
                       (answers ? " with answers" : ""));
          // The largest numbers of the kind draw the widest working.
          const Sheet sheet = FillSheet(type, SheetLevel::Mixed, 11u);
          SheetOptions options;
          options.Problems = count;
          options.Answers = answers;
          options.Grid = true;
          const SheetLayout layout = LayOut(sheet, options, paper.size);
          for (std::int32_t r = 1; r <= layout.Rows(); ++r)
            for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
              if (layout.SlotAt(r, c) > NumberOf(count)) continue;
              const Rect box = layout.Boxes.Box(r, c);
              for (const Mark& m : DrawOne(paper.size, sheet, options, r, c, true).marks) {
                if (m.op.op == "image") {
                  EXPECT_GE(m.op.rect.X, box.X);
                  EXPECT_GE(m.op.rect.Y, box.Y);
                  EXPECT_LE(m.op.rect.X + m.op.rect.Width, box.X + box.Width);
                  EXPECT_LE(m.op.rect.Y + m.op.rect.Height, box.Y + box.Height);
                } else if (m.op.op == "line") {
                  const int half = (m.pen + 1) / 2;
                  for (const Point p : {m.op.from, m.op.to}) {
                    EXPECT_GE(p.X - half, box.X);
                    EXPECT_GE(p.Y - half, box.Y);
                    EXPECT_LE(p.X + half, box.X + box.Width);
                    EXPECT_LE(p.Y + half, box.Y + box.Height);
                  }
                }
              }
              if (answers && r == layout.Rows()) {
                EXPECT_LE(box.Y + box.Height, layout.In.PageHeight - 2 * layout.MarginY);
              }
              if (HasFailure()) return;
            }
        }
}

struct GridLines {
  std::vector<int> xs, ys;  // the grid's lines across and down, in order
  std::vector<Rect> boxes;  // the small boxes above it
};

// The light lines of one problem: the long ones make the grid of cells, the
// short ones four at a time the small boxes.
GridLines ReadGrid(const std::vector<Mark>& marks) {
  std::vector<DrawOp> light;
  for (const Mark& m : marks)
    if (m.op.op == "line" && m.ink == Ink::Light) light.push_back(m.op);
  GridLines grid;
  std::vector<DrawOp> rest;
  int across = 0, down = 0;
  for (const DrawOp& l : light) {
    if (l.from.Y == l.to.Y) across = std::max(across, std::abs(l.to.X - l.from.X));
    else down = std::max(down, std::abs(l.to.Y - l.from.Y));
  }
  for (const DrawOp& l : light) {
    if (l.from.Y == l.to.Y && std::abs(l.to.X - l.from.X) == across) grid.ys.push_back(l.from.Y);
    else if (l.from.X == l.to.X && std::abs(l.to.Y - l.from.Y) == down) grid.xs.push_back(l.from.X);
    else rest.push_back(l);
  }
  std::sort(grid.xs.begin(), grid.xs.end());
  std::sort(grid.ys.begin(), grid.ys.end());
  EXPECT_EQ(rest.size() % 4, 0u) << "a small box not closed";
  for (std::size_t i = 0; i + 3 < rest.size(); i += 4) {
    const int x0 = std::min({rest[i].from.X, rest[i + 1].from.X, rest[i + 2].from.X, rest[i + 3].from.X});
    const int x1 = std::max({rest[i].from.X, rest[i + 1].from.X, rest[i + 2].from.X, rest[i + 3].from.X});
    const int y0 = std::min({rest[i].from.Y, rest[i + 1].from.Y, rest[i + 2].from.Y, rest[i + 3].from.Y});
    const int y1 = std::max({rest[i].from.Y, rest[i + 1].from.Y, rest[i + 2].from.Y, rest[i + 3].from.Y});
    EXPECT_EQ(rest[i + 3].to, rest[i].from) << "a small box not closed";
    grid.boxes.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return grid;
}

// Whether the picture lies strictly between two neighbouring lines of each
// list, clear of both.
bool InOneCell(const Rect& r, const std::vector<int>& xs, const std::vector<int>& ys, int pen) {
  auto between = [&](const std::vector<int>& lines, int from, int to) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (from >= lines[i] + pen && to <= lines[i + 1] - pen) return true;
    return false;
  };
  return between(xs, r.X, r.X + r.Width) && between(ys, r.Y, r.Y + r.Height);
}

TEST(ColumnGrid, DrawnOnlyWhenAskedAndEveryDigitInItsCell) {
  for (const TSheetType type : ColumnKinds())
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : RowOf(type).Counts) {
        SCOPED_TRACE(std::string(RowOf(type).Name) + " on " + paper.name + " at " + std::to_string(NumberOf(count)));
        const Sheet sheet = FillSheet(type, SheetLevel::Mixed, 23u);
        SheetOptions options;
        options.Problems = count;
        // Off: no light line, and no ink but the key's red strikes.
        for (const bool key : {false, true})
          for (const Mark& m : Follow(DrawPage(paper.size, sheet, options, key))) {
            if (m.op.op == "ink") {
              EXPECT_TRUE(key && static_cast<Ink>(m.op.value) != Ink::Light);
            }
            if (m.op.op == "line" && !key) {
              EXPECT_EQ(m.ink, Ink::Black);
            }
          }
        options.Grid = true;
        const SheetLayout layout = LayOut(sheet, options, paper.size);
        for (std::int32_t r = 1; r <= layout.Rows(); ++r)
          for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
            const std::vector<Mark> marks = DrawOne(paper.size, sheet, options, r, c, true).marks;
            const GridLines grid = ReadGrid(marks);
            // Three lines of cells, the sign's column and the digits'.
            ASSERT_EQ(grid.ys.size(), 4u);
            ASSERT_GE(grid.xs.size(), 4u);
            int pen = 0;
            for (const Mark& m : marks)
              if (m.op.op == "line" && m.ink == Ink::Light) pen = std::max(pen, m.pen);
            for (const Mark& m : marks) {
              if (m.op.op != "image") continue;
              const bool small = m.op.rect.Height < (grid.ys[1] - grid.ys[0]) / 2;
              if (!small) {
                EXPECT_TRUE(InOneCell(m.op.rect, grid.xs, grid.ys, pen)) << "a digit across a grid line";
                continue;
              }
              const bool boxed = std::any_of(grid.boxes.begin(), grid.boxes.end(), [&](const Rect& b) {
                return InOneCell(m.op.rect, {b.X, b.X + b.Width}, {b.Y, b.Y + b.Height}, pen);
              });
              EXPECT_TRUE(boxed) << "a small digit outside the small boxes";
            }
            // The rule is black, drawn over the grid, and the page is left in black.
            EXPECT_EQ(marks.back().ink, Ink::Black);
            for (const Mark& m : marks)
              if (m.op.op == "image") {
                EXPECT_EQ(m.ink, Ink::Black);
              }
            if (HasFailure()) return;
          }
      }
}

// Large print: six or eight problems on A4 get digit cells of 12 mm or more,
// measured on the grid, with the digits' pictures kept 5:7.
TEST(ColumnLargePrint, CellsOfTwelveMillimetresOnA4) {
  for (const TSheetType type : ColumnKinds())
    for (const ProblemCount count : kLargePrintCounts) {
      if (!OffersCount(type, count)) continue;
      for (const bool answers : {false, true}) {
        SCOPED_TRACE(std::string(RowOf(type).Name) + " at " + std::to_string(NumberOf(count)) +
                     (answers ? " with answers" : ""));
        const Sheet sheet = FillSheet(type, SheetLevel::Mixed, 5u);
        SheetOptions options;
        options.Problems = count;
        options.Answers = answers;
        options.Grid = true;
        const std::vector<Mark> marks = DrawOne(kA4, sheet, options, 1, 1, true).marks;
        const GridLines grid = ReadGrid(marks);
        for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) EXPECT_GE(grid.xs[i + 1] - grid.xs[i], kTwelveMillimetres);
        for (std::size_t i = 0; i + 1 < grid.ys.size(); ++i) EXPECT_GE(grid.ys[i + 1] - grid.ys[i], kTwelveMillimetres);
        for (const Mark& m : marks)
          if (m.op.op == "image" && BlackDigit(m.op.glyph)) {
            EXPECT_LE(std::abs(m.op.rect.Width * 7 - m.op.rect.Height * 5), 7);
          }
      }
    }
}

} // namespace
} // namespace morvela

namespace morvela {
namespace {

// At 600 dpi.
constexpr std::int32_t kSixMillimetres = 142, kSevenMillimetres = 166, kKeyDigitLeast = 59;

// Room to write in: digit cells 7 mm wide at the usual 20 problems on A4 and
// B5, never under 6 mm at any count a kind offers; every digit a key writes,
// the small carries and reduced values too, at least 2.5 mm high.
TEST(ColumnCellSize, RoomForAPupilsHandAtEveryCountOffered) {
  for (const TSheetType type : ColumnKinds())
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : RowOf(type).Counts)
        for (const bool answers : {false, true}) {
          SCOPED_TRACE(std::string(RowOf(type).Name) + " on " + paper.name + " at " + std::to_string(NumberOf(count)) +
                       (answers ? " with answers" : ""));
          const Sheet sheet = FillSheet(type, SheetLevel::Mixed, 31u);
          SheetOptions options;
          options.Problems = count;
          options.Answers = answers;
          const SheetLayout layout = LayOut(sheet, options, paper.size);
          EXPECT_GE(layout.Boxes.Cell, kSixMillimetres);
          if (count == ProblemCount::Twenty && !answers && std::string(paper.name) != "Letter") {
            EXPECT_GE(layout.Boxes.Cell, kSevenMillimetres);
          }
          for (const Mark& m : Follow(DrawPage(paper.size, sheet, options, true)))
            if (m.op.op == "image" && RedDigit(m.op.glyph)) {
              EXPECT_GE(m.op.rect.Height, kKeyDigitLeast) << "a key digit under 2.5 mm";
            }
          if (HasFailure()) return;
        }
}

// --- Review sheets ---

// Every part of addition, subtraction or ×1-digit on review pages, among
// parts of other kinds, read from the pictures and lines under its heading
// as a page of its own: the sheet shows each problem and nothing of its
// answer, the key the pupil's working; the strip through the page gives
// each part's answers in its place.
TEST(ColumnReviewKey, EveryColumnPartReadsBackAsThePupilsWorking) {
  std::vector<Review> reviews;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) reviews.push_back(ReadyReview(row));
  for (const TSheetType type : ColumnKinds()) {
    const SheetTypeRow& row = RowOf(type);
    reviews.push_back(OwnReview({{type, row.Levels.back(), 4}, {TSheetType::stDivThreeTwo, SheetLevel::Mixed, 2},
                                 {TSheetType::stThreeByTwo, SheetLevel::Mixed, 2}, {type, SheetLevel::Mixed, 5}}));
  }
  SheetOptions options;
  options.Answers = true;
  for (const Review& review : reviews)
    for (const Paper& paper : kPapers) {
      const ReviewSheet sheet = FillReview(review, 61);
      const std::vector<DrawOp> plainOps = testing::DrawReviewPage(paper.size, sheet, options, false);
      const std::vector<DrawOp> keyOps = testing::DrawReviewPage(paper.size, sheet, options, true);
      const std::vector<testing::DrawnPart> plainParts = testing::PartsOfPage(plainOps);
      const std::vector<testing::DrawnPart> keyParts = testing::PartsOfPage(keyOps);
      ASSERT_EQ(plainParts.size(), review.Parts.size());
      ASSERT_EQ(keyParts.size(), review.Parts.size());
      const std::vector<StripEntry> strip = ReadStrip(keyOps);
      ASSERT_EQ(static_cast<std::int32_t>(strip.size()), ProblemsOf(review));
      std::size_t number = 0;
      for (std::size_t i = 0; i < review.Parts.size(); ++i) {
        const ReviewPart& part = review.Parts[i];
        const SheetTypeRow& row = RowOf(part.Type);
        if (row.Family != SheetFamily::Columns) {
          number += static_cast<std::size_t>(part.Count);
          continue;
        }
        SCOPED_TRACE(std::string(paper.name) + ": " + PartHeading(i, part));
        const std::vector<ReadProblem> plain = ReadPage(plainParts[i].ops);
        const std::vector<ReadProblem> keyed = ReadPage(keyParts[i].ops);
        ASSERT_EQ(static_cast<std::int32_t>(plain.size()), part.Count);
        ASSERT_EQ(static_cast<std::int32_t>(keyed.size()), part.Count);
        for (std::size_t k = 0; k < plain.size(); ++k, ++number) {
          const ProblemRecord& p = sheet.Parts[i].Problems[static_cast<int>(k) + 1];
          SCOPED_TRACE(std::to_string(p.First.Digits) + " and " + std::to_string(p.Second.Digits));
          const PupilWork expected =
              PupilWorks(row.Op, static_cast<std::int32_t>(p.First.Digits), static_cast<std::int32_t>(p.Second.Digits));
          EXPECT_EQ(plain[k].sign, SignOf(row.Op));
          EXPECT_EQ(plain[k].first, p.First);
          EXPECT_EQ(plain[k].second, p.Second);
          EXPECT_EQ(plain[k].work, (PupilWork{-1, {}, {}}));
          EXPECT_EQ(keyed[k].first, p.First);
          EXPECT_EQ(keyed[k].second, p.Second);
          EXPECT_EQ(keyed[k].work, expected);
          EXPECT_EQ(strip[number].slot, static_cast<int>(number) + 1);
          EXPECT_EQ(strip[number].answer, std::to_string(expected.answer));
        }
      }
      if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace morvela
