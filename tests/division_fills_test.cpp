#include "problems/sheet_types.h"
#include "problems/review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvela {
namespace {

// A division worked out as a pupil writes it in columns, read from the
// dividend's digits as text: each digit is brought down beside what is left;
// where that holds the divisor, a quotient digit is found (by one digit by
// counting up; by two digits from the first estimate, corrected one step at a
// time) and taken away; elsewhere a 0 is written once the quotient has begun.
struct Working {
  struct Estimate {
    int first = 0;  // the estimate before any correction
    int downs = 0;  // times it came down by one
    int ups = 0;    // times it went up by one
  };
  std::string quotient;  // the digits written above the rule
  int remainder = 0;
  std::vector<Estimate> estimates;  // one for each digit that is not 0
};

// The textbooks' estimate: cover the ones digits of what is left and of the
// divisor rounded to tens (25 → 3 tens, 95 → 10 tens), and divide; 9 at most.
int CoveredEstimate(int left, int divisor) {
  const int roundedTens = divisor / 10 + (divisor % 10 >= 5 ? 1 : 0);
  return std::min(9, (left / 10) / roundedTens);
}

Working WorkOut(int dividend, int divisor) {
  Working w;
  int left = 0;
  for (const char c : std::to_string(dividend)) {
    left = left * 10 + (c - '0');
    if (left < divisor) {
      if (!w.quotient.empty()) w.quotient += '0';
      continue;
    }
    int digit = 0;
    if (divisor >= 10) {
      Working::Estimate estimate{CoveredEstimate(left, divisor), 0, 0};
      digit = estimate.first;
      while (digit * divisor > left) {
        --digit;
        ++estimate.downs;
      }
      while (left - digit * divisor >= divisor) {
        ++digit;
        ++estimate.ups;
      }
      w.estimates.push_back(estimate);
    } else {
      while ((digit + 1) * divisor <= left) ++digit;
    }
    w.quotient += static_cast<char>('0' + digit);
    left -= digit * divisor;
  }
  w.remainder = left;
  return w;
}

using Rule = std::function<bool(const Problem&, const Working&)>;

bool HasZero(const Working& w) { return w.quotient.find('0') != std::string::npos; }

// By one digit: a quotient of two digits or more, begun over the dividend's
// first digit, without a 0, unless the level is about those.
bool Plain(const Problem& p, const Working& w) {
  return w.quotient.size() >= 2 && w.quotient.size() == std::to_string(p.First.Digits).size() && !HasZero(w);
}
bool Exact(const Problem& p, const Working& w) { return Plain(p, w) && w.remainder == 0; }
bool WithRemainder(const Problem& p, const Working& w) { return Plain(p, w) && w.remainder > 0; }
bool TensStart(const Problem& p, const Working& w) {
  return std::to_string(p.First.Digits)[0] - '0' < p.Second.Digits && w.quotient.size() >= 2 && !HasZero(w);
}
bool ZeroInQuotient(const Problem&, const Working& w) { return w.quotient.size() >= 2 && HasZero(w); }

// By two digits: never a round divisor, never a first estimate of 0.
bool Estimated(const Problem& p, const Working& w) {
  if (p.Second.Digits % 10 == 0) return false;
  return std::none_of(w.estimates.begin(), w.estimates.end(), [](const auto& e) { return e.first == 0; });
}
bool Right(const Working::Estimate& e) { return e.downs == 0 && e.ups == 0; }
int CountOf(const Working& w, const std::function<bool(const Working::Estimate&)>& what) {
  return static_cast<int>(std::count_if(w.estimates.begin(), w.estimates.end(), what));
}
// The estimate levels have one-digit quotients, one estimate each.
bool OneEstimate(const Problem& p, const Working& w) { return Estimated(p, w) && w.quotient.size() == 1; }
bool EstimateRight(const Problem& p, const Working& w) {
  return OneEstimate(p, w) && CountOf(w, Right) == static_cast<int>(w.estimates.size());
}
bool DownOnce(const Problem& p, const Working& w) {
  return OneEstimate(p, w) && CountOf(w, [](const auto& e) { return e.downs == 1; }) == 1 &&
         CountOf(w, Right) == static_cast<int>(w.estimates.size()) - 1;
}
bool DownTwice(const Problem& p, const Working& w) {
  return OneEstimate(p, w) && CountOf(w, [](const auto& e) { return e.downs >= 2; }) > 0 &&
         CountOf(w, [](const auto& e) { return e.ups > 0; }) == 0;
}
bool Up(const Problem& p, const Working& w) {
  return OneEstimate(p, w) && CountOf(w, [](const auto& e) { return e.ups > 0; }) > 0 &&
         CountOf(w, [](const auto& e) { return e.downs > 0; }) == 0;
}
bool TwoDigitQuotient(const Problem& p, const Working& w) { return Estimated(p, w) && w.quotient.size() == 2; }

struct LevelCase {
  TSheetType type;
  SheetLevel level;
  Rule rule;
  std::vector<Problem> drawn;  // textbook problems of the level, met over the sheets
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << RowOf(c.type).Name << ' ' << RowOf(c.level).Name; }

using enum TSheetType;
using L = SheetLevel;

const LevelCase kLevelCases[] = {
    {stDivTwoOne, L::Exact, Exact, {{72, 3}, {84, 7}, {99, 9}}},
    {stDivTwoOne, L::Remainder, WithRemainder, {{75, 4}, {97, 6}}},
    {stDivTwoOne, L::ZeroInQuotient, ZeroInQuotient, {{61, 3}, {80, 4}, {52, 5}, {98, 9}}},
    {stDivThreeOne, L::Exact, Exact, {{936, 4}, {735, 5}, {999, 9}}},
    {stDivThreeOne, L::Remainder, WithRemainder, {{758, 3}, {867, 7}}},
    {stDivThreeOne, L::TensStart, TensStart, {{156, 3}, {578, 8}}},
    {stDivThreeOne, L::ZeroInQuotient, ZeroInQuotient, {{618, 3}, {840, 4}, {243, 6}, {800, 4}}},
    // 84÷14: 8÷1 gives 8, which comes down to 6; 75÷25: 7÷3 gives 2, which
    // goes up to 3; 582÷97: 5÷10 gives 5, which goes up to 6; 272÷23: 27
    // gives 1, right, then 42 gives 2, which comes down to 1.
    {stDivTwoTwo, L::EstimateRight, EstimateRight, {{84, 21}, {92, 23}}},
    {stDivTwoTwo, L::DownOnce, DownOnce, {{84, 22}}},
    {stDivTwoTwo, L::DownTwice, DownTwice, {{84, 14}, {91, 13}}},
    {stDivTwoTwo, L::Up, Up, {{75, 25}, {90, 16}}},
    // The two largest levels have too many problems to meet a given one.
    {stDivThreeTwo, L::EstimateRight, EstimateRight, {}},
    {stDivThreeTwo, L::DownOnce, DownOnce, {{134, 23}}},
    {stDivThreeTwo, L::DownTwice, DownTwice, {{110, 14}, {100, 13}}},
    {stDivThreeTwo, L::Up, Up, {{175, 25}, {582, 97}}},
    // 272÷23 = 11 あまり 19: 27 gives 1, right, then 42 gives 2, which comes
    // down to 1; 840÷14 = 60: 84 gives 8, down to 6.
    {stDivThreeTwo, L::TwoDigitQuotient, TwoDigitQuotient, {{272, 23}, {840, 14}}},
};

constexpr int kSheets = 2000;

// What every division of the kind has, whatever the level.
void ExpectOfTheKind(TSheetType type, const Problem& p, const Working& w) {
  const SheetTypeRow& row = RowOf(type);
  EXPECT_EQ(static_cast<int>(std::to_string(p.First.Digits).size()), row.FirstDigits.Most) << p.First.Digits;
  if (row.SecondDigits.Most == 1) {
    EXPECT_TRUE(p.Second.Digits >= 2 && p.Second.Digits <= 9) << p.Second.Digits;
  } else {
    EXPECT_TRUE(p.Second.Digits >= 10 && p.Second.Digits <= 99) << p.Second.Digits;
  }
  ASSERT_FALSE(w.quotient.empty()) << p.First << "÷" << p.Second;
  EXPECT_NE(w.quotient[0], '0');
  EXPECT_LT(w.remainder, p.Second.Digits);
  EXPECT_EQ(std::stoi(w.quotient) * p.Second.Digits + w.remainder, p.First.Digits);
}

std::string Shown(const Problem& p) { return std::to_string(p.First.Digits) + "÷" + std::to_string(p.Second.Digits); }

class DivisionLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DivisionLevelTest, EverySlotOfTwoThousandSheetsMeetsTheLevelsRule) {
  const LevelCase& c = GetParam();
  std::set<std::pair<int, int>> met;
  int broken = 0;
  for (std::uint32_t seed = 1; seed <= kSheets; ++seed) {
    const Sheet sheet = FillSheet(c.type, c.level, seed);
    ASSERT_EQ(sheet.Level, c.level);
    std::set<std::pair<int, int>> onSheet;
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const ProblemRecord& r = sheet.Problems[slot];
      const Problem p{r.First, r.Second};
      const Working w = WorkOut(static_cast<std::int32_t>(p.First.Digits), static_cast<std::int32_t>(p.Second.Digits));
      ExpectOfTheKind(c.type, p, w);
      EXPECT_EQ(r.Kind, RowOf(c.type).ProblemKind);
      EXPECT_TRUE(onSheet.emplace(p.First.Digits, p.Second.Digits).second) << "seed " << seed << " repeats " << Shown(p);
      if (!c.rule(p, w) && ++broken <= 5) ADD_FAILURE() << "seed " << seed << " slot " << slot << ": " << Shown(p);
      met.emplace(p.First.Digits, p.Second.Digits);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(broken, 0);
  for (const Problem& p : c.drawn) EXPECT_TRUE(met.count({p.First.Digits, p.Second.Digits})) << Shown(p) << " never drawn";
}

INSTANTIATE_TEST_SUITE_P(Levels, DivisionLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           std::string name = std::string(RowOf(p.param.type).Name) + "_" +
                                              std::string(RowOf(p.param.level).Name);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Mixed: every problem belongs to one of the kind's levels, and each level
// has a fair share of them.
class DivisionMixedTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(DivisionMixedTest, SpreadsItsProblemsOverEveryLevel) {
  const TSheetType type = GetParam();
  std::vector<const LevelCase*> levels;
  for (const LevelCase& c : kLevelCases)
    if (c.type == type) levels.push_back(&c);
  std::vector<int> shares(levels.size(), 0);
  int unplaced = 0;
  for (std::uint32_t seed = 1; seed <= kSheets; ++seed) {
    const Sheet sheet = FillSheet(type, SheetLevel::Mixed, seed);
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const Problem p{sheet.Problems[slot].First, sheet.Problems[slot].Second};
      const Working w = WorkOut(static_cast<std::int32_t>(p.First.Digits), static_cast<std::int32_t>(p.Second.Digits));
      ExpectOfTheKind(type, p, w);
      // In one level exactly: the levels do not overlap.
      int placed = 0;
      for (std::size_t k = 0; k < levels.size(); ++k) {
        if (levels[k]->rule(p, w)) {
          ++shares[k];
          ++placed;
        }
      }
      if (placed != 1 && ++unplaced <= 5)
        ADD_FAILURE() << "seed " << seed << " slot " << slot << ": " << Shown(p) << " in " << placed << " levels";
    }
  }
  EXPECT_EQ(unplaced, 0);
  // An even pick of a level per problem gives each about 1/n of them, a bit
  // less after repeats on a sheet are drawn again.
  const double even = static_cast<double>(kSheets) * kFilledSlots / static_cast<double>(levels.size());
  for (std::size_t k = 0; k < levels.size(); ++k)
    EXPECT_GT(shares[k], 0.7 * even) << RowOf(levels[k]->level).Name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DivisionMixedTest,
                         ::testing::Values(stDivTwoOne, stDivThreeOne, stDivTwoTwo, stDivThreeTwo),
                         [](const ::testing::TestParamInfo<TSheetType>& p) {
                           std::string name(RowOf(p.param).Name);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(DivisionFillTest, RefusesALevelTheKindDoesNotOffer) {
  const std::pair<TSheetType, SheetLevel> refused[] = {
      {stDivTwoOne, L::TensStart},     {stDivTwoOne, L::EstimateRight}, {stDivThreeOne, L::Up},
      {stDivTwoTwo, L::TwoDigitQuotient}, {stDivTwoTwo, L::Exact},        {stDivThreeTwo, L::ZeroInQuotient},
      {stDivThreeTwo, L::NoCarry},
  };
  for (const auto& [type, level] : refused)
    EXPECT_THROW(FillSheet(type, level, 7u), std::invalid_argument) << RowOf(type).Name << ' ' << RowOf(level).Name;
}

TEST(DivisionFillTest, ASeedGivesTheSameSheetAgain) {
  for (const LevelCase& c : kLevelCases) EXPECT_EQ(FillSheet(c.type, c.level, 31u), FillSheet(c.type, c.level, 31u));
}

} // namespace
} // namespace morvela

namespace morvela {
namespace {

// --- The kinds as parts of a review sheet ---

// A part of every kind at every level, met twice on each sheet among parts
// of other kinds, and the ready-made division reviews: each of the part's
// divisions meets its level's rule, worked out afresh; a Mixed part's, one
// of the kind's levels.
TEST(DivisionReviewPartTest, EveryPartMeetsItsLevelsRuleAmongOtherKinds) {
  std::vector<Review> reviews{ReadyReview(*ReadyReviewNamed("g4-divide-1")),
                              ReadyReview(*ReadyReviewNamed("g4-divide-2"))};
  for (const LevelCase& c : kLevelCases) {
    const ReviewPart part{c.type, c.level, 4};
    reviews.push_back(OwnReview({part, {stAddThreeThree, L::Mixed, 3}, {c.type, L::Mixed, 4}, part}));
  }
  for (const Review& review : reviews)
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
      const ReviewSheet sheet = FillReview(review, seed);
      for (std::size_t i = 0; i < review.Parts.size(); ++i) {
        const ReviewPart& part = review.Parts[i];
        if (RowOf(part.Type).Family != SheetFamily::Division) continue;
        for (int slot = 1; slot <= part.Count; ++slot) {
          const ProblemRecord& r = sheet.Parts[i].Problems[slot];
          const Problem p{r.First, r.Second};
          const Working w = WorkOut(static_cast<int>(p.First.Digits), static_cast<int>(p.Second.Digits));
          ExpectOfTheKind(part.Type, p, w);
          int levels = 0;
          for (const LevelCase& c : kLevelCases)
            if (c.type == part.Type && (part.Level == L::Mixed || c.level == part.Level) && c.rule(p, w)) ++levels;
          ASSERT_EQ(levels, 1) << PartHeading(i, part) << " seed " << seed << ": " << Shown(p);
        }
      }
    }
}

} // namespace
} // namespace morvela
