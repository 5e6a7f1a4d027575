#include "problems/sheet_types.h"
#include "problems/review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvela {
namespace {

// The kinds as a pupil meets them: the operation and the digits of each number.
struct Kind {
  std::string_view Name;
  Operation Op;
  std::size_t FirstDigits;
  std::size_t SecondDigits;
};

constexpr Kind kKinds[] = {
    {"add-2-2", Operation::Add, 2, 2},      {"add-3-3", Operation::Add, 3, 3},
    {"add-4-4", Operation::Add, 4, 4},      {"add-3-2", Operation::Add, 3, 2},
    {"sub-2-2", Operation::Subtract, 2, 2}, {"sub-3-3", Operation::Subtract, 3, 3},
    {"sub-4-4", Operation::Subtract, 4, 4}, {"sub-3-2", Operation::Subtract, 3, 2},
    {"mul-2-1", Operation::Multiply, 2, 1}, {"mul-3-1", Operation::Multiply, 3, 1},
    {"sub-4-3", Operation::Subtract, 4, 3}, {"add-4-3", Operation::Add, 4, 3},
};

const Kind& KindNamed(std::string_view name) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return k.Name == name; });
}

// The digits of a number as written, read from the ones.
std::string Columns(std::int32_t number) {
  std::string written = std::to_string(number);
  std::reverse(written.begin(), written.end());
  return written;
}

std::int32_t DigitAt(const std::string& columns, std::size_t column) {
  return column < columns.size() ? columns[column] - '0' : 0;
}

// The sum worked on paper from the ones: how many columns carry (a carry out
// of the leftmost too), and whether a carry comes into a column whose digits
// make exactly 9.
std::optional<SheetLevel> ReadSum(std::int32_t first, std::int32_t second) {
  const std::string a = Columns(first), b = Columns(second);
  std::int32_t carry = 0, carries = 0;
  bool runsOn = false;
  for (std::size_t column = 0; column < std::max(a.size(), b.size()); ++column) {
    const std::int32_t digits = DigitAt(a, column) + DigitAt(b, column);
    if (carry == 1 && digits == 9) runsOn = true;
    carry = digits + carry >= 10 ? 1 : 0;
    carries += carry;
  }
  if (runsOn) return SheetLevel::CarryChain;
  if (carries == 0) return SheetLevel::NoCarry;
  if (carries == 1) return SheetLevel::OneCarry;
  return SheetLevel::Carries;
}

// The difference worked on paper from the ones: how many columns borrow, and
// whether a borrow is asked of a 0 of the top number. A 3- or 4-digit top
// number with nothing but 0 after its first digit belongs to from-round, whose
// borrow starts at the ones.
std::optional<SheetLevel> ReadDifference(std::int32_t first, std::int32_t second) {
  const std::string a = Columns(first), b = Columns(second);
  std::int32_t borrow = 0, borrows = 0;
  bool acrossZero = false;
  for (std::size_t column = 0; column < a.size(); ++column) {
    const std::int32_t top = DigitAt(a, column);
    if (borrow == 1 && top == 0) acrossZero = true;
    borrow = top - borrow < DigitAt(b, column) ? 1 : 0;
    borrows += borrow;
  }
  if (borrow != 0) return std::nullopt;  // below 0
  const bool round = a.size() >= 3 && a.find_first_not_of('0') == a.size() - 1;
  if (round) return b[0] != '0' ? std::optional{SheetLevel::FromRound} : std::nullopt;
  if (acrossZero) return SheetLevel::AcrossZero;
  if (borrows == 0) return SheetLevel::NoBorrow;
  if (borrows == 1) return SheetLevel::OneBorrow;
  return SheetLevel::Borrows;
}

// The product worked on paper from the ones: which columns carry (the
// leftmost's too), and whether a carry goes into a 0 in the tens of a
// 3-digit multiplicand.
std::optional<SheetLevel> ReadProduct(std::int32_t first, std::int32_t second) {
  const std::string a = Columns(first);
  std::int32_t carry = 0, carries = 0;
  bool intoZero = false, fromOnes = false;
  for (std::size_t column = 0; column < a.size(); ++column) {
    const std::int32_t digit = DigitAt(a, column);
    if (a.size() == 3 && column == 1 && digit == 0 && carry > 0) intoZero = true;
    carry = (digit * second + carry) / 10;
    if (carry > 0) ++carries;
    if (carry > 0 && column == 0) fromOnes = true;
  }
  if (intoZero) return SheetLevel::ZeroInside;
  if (carries == 0) return SheetLevel::NoCarry;
  if (carries == 1) return fromOnes ? SheetLevel::CarryOnes : SheetLevel::IntoHundreds;
  return SheetLevel::TwoCarries;
}

std::optional<SheetLevel> Read(const Kind& kind, const ProblemRecord& problem) {
  switch (kind.Op) {
  case Operation::Add:
    return ReadSum(static_cast<std::int32_t>(problem.First.Digits), static_cast<std::int32_t>(problem.Second.Digits));
  case Operation::Subtract:
    return ReadDifference(static_cast<std::int32_t>(problem.First.Digits),
                          static_cast<std::int32_t>(problem.Second.Digits));
  case Operation::Multiply:
    return ReadProduct(static_cast<std::int32_t>(problem.First.Digits),
                       static_cast<std::int32_t>(problem.Second.Digits));
  case Operation::Divide: break;
  }
  return std::nullopt;
}

struct LevelCase {
  std::string_view Kind;
  std::string_view Level;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.Kind << " " << c.Level; }

constexpr LevelCase kLevelCases[] = {
    {"add-2-2", "mixed"}, {"add-2-2", "no-carry"}, {"add-2-2", "one-carry"}, {"add-2-2", "carries"},
    {"add-2-2", "carry-chain"},
    {"add-3-3", "mixed"}, {"add-3-3", "no-carry"}, {"add-3-3", "one-carry"}, {"add-3-3", "carries"},
    {"add-3-3", "carry-chain"},
    {"add-4-4", "mixed"}, {"add-4-4", "no-carry"}, {"add-4-4", "one-carry"}, {"add-4-4", "carries"},
    {"add-4-4", "carry-chain"},
    {"add-3-2", "mixed"}, {"add-3-2", "no-carry"}, {"add-3-2", "one-carry"}, {"add-3-2", "carries"},
    {"add-3-2", "carry-chain"},
    {"sub-2-2", "mixed"}, {"sub-2-2", "no-borrow"}, {"sub-2-2", "one-borrow"},
    {"sub-3-3", "mixed"}, {"sub-3-3", "no-borrow"}, {"sub-3-3", "one-borrow"}, {"sub-3-3", "borrows"},
    {"sub-3-3", "across-zero"}, {"sub-3-3", "from-round"},
    {"sub-4-4", "mixed"}, {"sub-4-4", "no-borrow"}, {"sub-4-4", "one-borrow"}, {"sub-4-4", "borrows"},
    {"sub-4-4", "across-zero"}, {"sub-4-4", "from-round"},
    {"sub-3-2", "mixed"}, {"sub-3-2", "no-borrow"}, {"sub-3-2", "one-borrow"}, {"sub-3-2", "borrows"},
    {"sub-3-2", "across-zero"}, {"sub-3-2", "from-round"},
    {"mul-2-1", "mixed"}, {"mul-2-1", "no-carry"}, {"mul-2-1", "carry-ones"}, {"mul-2-1", "into-hundreds"},
    {"mul-2-1", "two-carries"},
    {"mul-3-1", "mixed"}, {"mul-3-1", "no-carry"}, {"mul-3-1", "carry-ones"}, {"mul-3-1", "into-hundreds"},
    {"mul-3-1", "two-carries"}, {"mul-3-1", "zero-inside"},
    {"sub-4-3", "mixed"}, {"sub-4-3", "no-borrow"}, {"sub-4-3", "one-borrow"}, {"sub-4-3", "borrows"},
    {"sub-4-3", "across-zero"}, {"sub-4-3", "from-round"},
    {"add-4-3", "mixed"}, {"add-4-3", "no-carry"}, {"add-4-3", "one-carry"}, {"add-4-3", "carries"},
    {"add-4-3", "carry-chain"},
};

// The levels a Mixed sheet of the kind spreads over: all the others.
std::vector<SheetLevel> LevelsOfKind(std::string_view kind) {
  std::vector<SheetLevel> levels;
  for (const LevelCase& c : kLevelCases)
    if (c.Kind == kind && c.Level != "mixed") levels.push_back(*SheetLevelNamed(c.Level));
  return levels;
}

constexpr std::uint32_t kSheets = 2000;

// What is wrong with a problem of the kind: its digits, a result below 1 or a
// multiplier below 2; nothing when it is a fair problem.
const char* FaultOf(const Kind& kind, const ProblemRecord& p) {
  if (std::to_string(p.First.Digits).size() != kind.FirstDigits) return "the first number's digits";
  if (std::to_string(p.Second.Digits).size() != kind.SecondDigits) return "the second number's digits";
  if (kind.Op == Operation::Subtract && p.First.Digits <= p.Second.Digits) return "a difference below 1";
  if (kind.Op == Operation::Multiply && p.Second.Digits < 2) return "a multiplier below 2";
  return nullptr;
}

std::string Described(const char* fault, std::optional<SheetLevel> read) {
  if (fault) return fault;
  return read ? "read as " + std::string(RowOf(*read).Name) : "of no level";
}

class ColumnLevelTest : public ::testing::TestWithParam<LevelCase> {};

// Every problem of 2,000 sheets: the kind's digits, a result neither negative
// nor 0, a multiplier from 2 to 9, and the level as the paper working reads it.
// A Mixed sheet's problems each have one of the kind's levels, and every level
// has a fair part of them.
TEST_P(ColumnLevelTest, EveryProblemOfTwoThousandSheetsKeepsTheLevel) {
  const Kind& kind = KindNamed(GetParam().Kind);
  const TSheetType type = *SheetTypeNamed(kind.Name);
  const SheetLevel level = *SheetLevelNamed(GetParam().Level);
  const std::vector<SheetLevel> kindLevels = LevelsOfKind(kind.Name);
  std::array<std::int64_t, SheetLevels.size()> readLevels{};
  std::set<std::pair<std::int32_t, std::int32_t>> distinct;
  for (std::uint32_t seed = 1; seed <= kSheets; ++seed) {
    const Sheet sheet = FillSheet(type, level, seed);
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const ProblemRecord& p = sheet.Problems[slot];
      const char* fault = FaultOf(kind, p);
      const std::optional<SheetLevel> read = Read(kind, p);
      const bool kept = level == SheetLevel::Mixed
                            ? std::find(kindLevels.begin(), kindLevels.end(), read) != kindLevels.end()
                            : read == level;
      ASSERT_TRUE(!fault && kept) << "seed " << seed << " slot " << slot << ": " << p.First << ", " << p.Second
                                  << ": " << Described(fault, read);
      ++readLevels[static_cast<std::size_t>(*read)];
      if (seed <= 20) distinct.emplace(p.First.Digits, p.Second.Digits);
    }
  }
  // More problems than one sheet holds, so sheets differ.
  EXPECT_GT(distinct.size(), static_cast<std::size_t>(kFilledSlots));
  if (level == SheetLevel::Mixed) {
    const std::int64_t problems = std::int64_t{kSheets} * kFilledSlots;
    const auto fairPart = problems / static_cast<std::int64_t>(kindLevels.size());
    for (const SheetLevel l : kindLevels)
      EXPECT_GT(readLevels[static_cast<std::size_t>(l)], fairPart / 2) << RowOf(l).Name;
  }
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
  std::string name = std::string(info.param.Kind) + "_" + std::string(info.param.Level);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(KindsAndLevels, ColumnLevelTest, ::testing::ValuesIn(kLevelCases), CaseName);

// Every level of each kind is one this test reads; no more, no fewer.
TEST(ColumnFillsTest, KindsOfferTheLevelsRead) {
  for (const Kind& kind : kKinds) {
    std::vector<SheetLevel> offered;
    for (const SheetLevel level : RowOf(*SheetTypeNamed(kind.Name)).Levels)
      if (level != SheetLevel::Mixed) offered.push_back(level);
    EXPECT_EQ(offered, LevelsOfKind(kind.Name)) << kind.Name;
  }
}

// Two-digit subtraction borrows once at most, and only 3-digit multiplicands
// have a tens digit that can be 0: those levels are refused, as are the
// levels of other operations.
TEST(ColumnFillsTest, LevelsTheKindDoesNotOfferAreRefused) {
  const LevelCase refused[] = {
      {"sub-2-2", "borrows"},   {"sub-2-2", "across-zero"}, {"sub-2-2", "from-round"},
      {"mul-2-1", "zero-inside"}, {"add-3-3", "no-borrow"},  {"sub-3-3", "carries"},
      {"mul-3-1", "one-carry"}, {"add-2-2", "zero-inside"}, {"sub-4-4", "exact"},
      {"mul-2-1", "carries"},   {"mul-3-1", "carries"},     {"add-4-3", "no-borrow"},
  };
  for (const LevelCase& c : refused) {
    const TSheetType type = *SheetTypeNamed(c.Kind);
    const SheetLevel level = *SheetLevelNamed(c.Level);
    EXPECT_THROW(FillSheet(type, level, 1u), std::invalid_argument) << c.Kind << " " << c.Level;
    PcgSource random(1);
    EXPECT_THROW(TryCandidate(type, level, random), std::invalid_argument) << c.Kind << " " << c.Level;
  }
}

// A seed gives the same sheet every time (a sheet code reprints it), and
// another seed another sheet.
TEST(ColumnFillsTest, ASeedGivesTheSameSheet) {
  for (const LevelCase& c : kLevelCases) {
    const TSheetType type = *SheetTypeNamed(c.Kind);
    const SheetLevel level = *SheetLevelNamed(c.Level);
    EXPECT_EQ(FillSheet(type, level, 4242u), FillSheet(type, level, 4242u)) << c.Kind << " " << c.Level;
    EXPECT_NE(FillSheet(type, level, 4242u).Problems, FillSheet(type, level, 4243u).Problems)
        << c.Kind << " " << c.Level;
  }
}

// Sheets already printed are reprinted from their codes by filling again: the
// first problems of a few fills of the first edition, as they were drawn
// when the kinds came.
TEST(ColumnFillsTest, FillsStayAsFirstDrawn) {
  struct Pinned {
    LevelCase Case;
    std::uint32_t Seed;
    std::vector<Problem> First;
  };
  const Pinned pinned[] = {
      {{"add-3-2", "carry-chain"}, 2026u, {{951, 51}, {938, 67}, {980, 94}, {964, 49}}},
      {{"sub-3-3", "across-zero"}, 2026u, {{801, 122}, {804, 338}, {501, 442}, {605, 167}}},
      {{"sub-4-4", "mixed"}, 2026u, {{8671, 6663}, {6804, 3744}, {9000, 2124}, {6030, 4240}}},
      {{"mul-3-1", "zero-inside"}, 2026u, {{604, 4}, {607, 6}, {403, 4}, {303, 8}}},
  };
  for (const Pinned& p : pinned) {
    const Sheet sheet =
        FillSheet(*SheetTypeNamed(p.Case.Kind), *SheetLevelNamed(p.Case.Level), p.Seed, FillEdition::First);
    for (std::size_t i = 0; i < p.First.size(); ++i) {
      const ProblemRecord& r = sheet.Problems[static_cast<int>(i) + 1];
      EXPECT_EQ((Problem{r.First, r.Second}), p.First[i]) << p.Case.Kind << " " << p.Case.Level << " slot " << i + 1;
    }
  }
}

} // namespace
} // namespace morvela

namespace morvela {
namespace {

// --- The kinds as parts of a review sheet ---

// A part of every kind at every level, met twice on each sheet among parts
// of other kinds, and every ready-made review: each of the part's problems
// keeps its level as the paper working reads it, and the kind's digits.
TEST(ColumnReviewPartTest, EveryPartKeepsItsLevelAmongOtherKinds) {
  std::vector<Review> reviews;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) reviews.push_back(ReadyReview(row));
  for (const LevelCase& c : kLevelCases) {
    const ReviewPart part{*SheetTypeNamed(c.Kind), *SheetLevelNamed(c.Level), 5};
    reviews.push_back(OwnReview({part, {TSheetType::stDivTwoOne, SheetLevel::Mixed, 2},
                                 {TSheetType::stTwoByTwo, SheetLevel::Mixed, 2}, part}));
  }
  for (const Review& review : reviews)
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
      const ReviewSheet sheet = FillReview(review, seed);
      for (std::size_t i = 0; i < review.Parts.size(); ++i) {
        const ReviewPart& part = review.Parts[i];
        const SheetTypeRow& row = RowOf(part.Type);
        if (row.Family != SheetFamily::Columns) continue;
        const Kind& kind = KindNamed(row.Name);
        const std::vector<SheetLevel> kindLevels = LevelsOfKind(kind.Name);
        for (int slot = 1; slot <= part.Count; ++slot) {
          const ProblemRecord& p = sheet.Parts[i].Problems[slot];
          const char* fault = FaultOf(kind, p);
          const std::optional<SheetLevel> read = Read(kind, p);
          const bool kept = part.Level == SheetLevel::Mixed
                                ? std::find(kindLevels.begin(), kindLevels.end(), read) != kindLevels.end()
                                : read == part.Level;
          ASSERT_TRUE(!fault && kept) << PartHeading(i, part) << " seed " << seed << ": " << p.First << ", "
                                      << p.Second << ": " << Described(fault, read);
        }
      }
    }
}

} // namespace
} // namespace morvela
