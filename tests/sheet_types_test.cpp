#include "problems/sheet_types.h"
#include "problems/review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_source.h"

namespace morvela {
namespace {

using testing::ScriptedSource;

// Walks every possible sequence of draws of one candidate, like an odometer:
// each integer draw takes every value below its bound, each real draw one
// value from each band that the thresholds 0.1 and 0.3 cut [0, 1) into.
class OdometerSource final : public RandomSource {
public:
  std::int32_t Below(std::int32_t n) override { return static_cast<std::int32_t>(Take(n)); }
  double Unit() override { return kReals[Take(3)]; }

  // Moves to the next sequence; false once every sequence has been seen.
  bool Advance() {
    position_ = 0;
    while (!choices_.empty()) {
      if (++choices_.back() < radices_.back()) return true;
      choices_.pop_back();
      radices_.pop_back();
    }
    return false;
  }

private:
  static constexpr double kReals[3] = {0.05, 0.2, 0.5};
  std::size_t Take(int radix) {
    if (position_ == choices_.size()) {
      choices_.push_back(0);
      radices_.push_back(radix);
    }
    return static_cast<std::size_t>(choices_[position_++]);
  }
  std::vector<int> choices_, radices_;
  std::size_t position_ = 0;
};

// What the draws of a type can produce, found by walking every sequence of draws.
class ProducibleSet {
public:
  explicit ProducibleSet(TSheetType type) : member_(1000 * 1000, false) {
    OdometerSource odometer;
    do {
      if (const auto c = TryCandidate(type, odometer)) {
        auto&& slot = member_.at(static_cast<std::size_t>(c->First.Digits * 1000 + c->Second.Digits));
        if (slot) continue;
        slot = true;
        ++byLength_.at(c->First.Digits < 10 ? 0 : c->First.Digits < 100 ? 1 : 2);
        multiplicands_.Add(static_cast<std::int32_t>(c->First.Digits));
        multipliers_.Add(static_cast<std::int32_t>(c->Second.Digits));
        multiplierOnes_[static_cast<std::size_t>(c->Second.Digits % 10)] = true;
      }
    } while (odometer.Advance());
  }

  struct Range {
    int lowest = 1000, highest = -1;
    void Add(int v) {
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  };

  bool Contains(std::int64_t m, std::int64_t b) const { return member_.at(static_cast<std::size_t>(m * 1000 + b)); }
  // Distinct pairs by the multiplicand's number of digits.
  const std::array<int, 3>& PairsByLength() const { return byLength_; }
  const Range& Multiplicands() const { return multiplicands_; }
  const Range& Multipliers() const { return multipliers_; }
  // The ones digits that the multipliers end in, lowest first.
  std::string MultiplierOnes() const {
    std::string digits;
    for (std::size_t d = 0; d < 10; ++d)
      if (multiplierOnes_[d]) digits += static_cast<char>('0' + d);
    return digits;
  }

private:
  std::vector<bool> member_;
  std::array<int, 3> byLength_{};
  Range multiplicands_, multipliers_;
  std::array<bool, 10> multiplierOnes_{};
};

const ProducibleSet& SetOf(TSheetType type) {
  static std::map<TSheetType, ProducibleSet> sets;
  auto it = sets.find(type);
  if (it == sets.end()) it = sets.emplace(type, ProducibleSet(type)).first;
  return it->second;
}

std::string NameOf(TSheetType type) {
  std::string name(RowOf(type).Name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// --- What each type produces: its draws, and the sheets filled from them ---

struct TypeCase {
  TSheetType type;
  std::array<int, 3> pairsByLength;  // one-, two- and three-digit multiplicands
  int lowestMultiplicand, highestMultiplicand;
  int lowestMultiplier, highestMultiplier;
  std::string multiplierOnes;
  std::int32_t kind;
  std::vector<Problem> produces, never;  // at the edges of the type's tests
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << RowOf(c.type).Name; }

const TypeCase kTypeCases[] = {
    {TSheetType::stOneByTwo, {720, 0, 0}, 2, 9, 10, 99, "0123456789", 2, {{9, 30}, {2, 10}}, {{1, 30}, {0, 45}}},
    {TSheetType::stTwoByTwo, {0, 8100, 0}, 10, 99, 10, 99, "0123456789", 2, {{99, 70}, {10, 10}}, {{9, 70}}},
    // Both digit products of the first partial product carry, and exactly one
    // of the tens and hundreds columns reaches 10: 122 x 19 has S1 = 9, S2 = 10;
    // 222 x 15 and 123 x 45 have both sums below 10, 999 x 99 both 9, and
    // 486 x 37 neither below 10. The multiplier never ends in 0, 1, 2 or 5.
    {TSheetType::stThreeByTwo, {0, 0, 11826}, 122, 989, 13, 99, "346789", 2,
     {{122, 19}, {345, 67}, {759, 28}},
     {{222, 15}, {123, 45}, {999, 99}, {486, 37}, {122, 15}}},
    // No carry out of the ones and tens columns (a digit product of 10 fails);
    // a shortened multiplicand never starts with 1.
    {TSheetType::stMixedByTwo, {198, 1674, 21870}, 2, 999, 10, 99, "0123456789", 1,
     {{5, 21}, {34, 12}, {43, 32}, {444, 22}, {900, 99}, {987, 41}, {999, 11}, {7, 30}},
     {{5, 22}, {35, 12}, {445, 22}, {12, 11}, {1, 50}, {15, 10}}},
    // The same with a three-digit multiplier, whose tens digit may be 0.
    {TSheetType::stMixedByThree, {1980, 16740, 218700}, 2, 999, 100, 999, "0123456789", 1,
     {{5, 121}, {34, 512}, {123, 333}, {999, 101}, {201, 105}, {300, 300}},
     {{5, 122}, {34, 513}, {10, 100}, {5, 21}}},
};

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTest, DrawsProduceExactlyTheTypesPairs) {
  const TypeCase& c = GetParam();
  const ProducibleSet& set = SetOf(c.type);
  EXPECT_EQ(set.PairsByLength(), c.pairsByLength);
  EXPECT_EQ(set.Multiplicands().lowest, c.lowestMultiplicand);
  EXPECT_EQ(set.Multiplicands().highest, c.highestMultiplicand);
  EXPECT_EQ(set.Multipliers().lowest, c.lowestMultiplier);
  EXPECT_EQ(set.Multipliers().highest, c.highestMultiplier);
  EXPECT_EQ(set.MultiplierOnes(), c.multiplierOnes);
  for (const Problem& pair : c.produces)
    EXPECT_TRUE(set.Contains(pair.First.Digits, pair.Second.Digits)) << pair.First.Digits << " x " << pair.Second.Digits;
  for (const Problem& pair : c.never)
    EXPECT_FALSE(set.Contains(pair.First.Digits, pair.Second.Digits)) << pair.First.Digits << " x " << pair.Second.Digits;
}

TEST_P(TypeTest, FilledSheetsHoldFortyOneDistinctPairsOfTheTypeTaggedWithItsKind) {
  const TypeCase& c = GetParam();
  const ProducibleSet& set = SetOf(c.type);
  for (std::uint32_t seed = 2012; seed < 2032; ++seed) {
    const Sheet sheet = FillSheet(c.type, seed);
    EXPECT_EQ(sheet.Type, c.type);
    EXPECT_EQ(sheet.Seed, seed);
    std::set<std::pair<int, int>> seen;
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const ProblemRecord& p = sheet.Problems[slot];
      EXPECT_TRUE(set.Contains(p.First.Digits, p.Second.Digits)) << p.First.Digits << " x " << p.Second.Digits;
      EXPECT_EQ(p.Kind, c.kind);
      EXPECT_TRUE(seen.emplace(p.First.Digits, p.Second.Digits).second) << "slot " << slot << " repeats a pair";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& p) { return NameOf(p.param.type); });

constexpr auto kThree = TSheetType::stThreeByTwo;
constexpr auto kMixed2 = TSheetType::stMixedByTwo;
constexpr auto kMixed3 = TSheetType::stMixedByThree;

// --- The order of the draws ---

struct DrawCase {
  const char* what;
  TSheetType type;
  std::vector<double> script;
  std::vector<std::int32_t> draws;  // bound of each integer draw, 0 for a real
  Problem result;
};

class DrawOrderTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawOrderTest, ConsumesExactlyTheListedDraws) {
  const DrawCase& c = GetParam();
  ScriptedSource script(c.script);
  EXPECT_EQ(DrawCandidate(c.type, script), c.result);
  EXPECT_EQ(script.draws, c.draws);
  EXPECT_EQ(script.Remaining(), 0u);
}

// Note the +1 and +2 offsets: a script value v for D(9) + 1 gives the digit v + 1.
INSTANTIATE_TEST_SUITE_P(
    Types, DrawOrderTest,
    ::testing::Values(
        DrawCase{"one by two: a0, b0, b1", TSheetType::stOneByTwo, {5, 3, 8}, {8, 10, 9}, {7, 93}},
        DrawCase{"two by two: a0, a1, b0, b1", TSheetType::stTwoByTwo, {4, 2, 0, 6}, {10, 9, 10, 9}, {34, 70}},
        // 222 x 15 fails (both sums below 10); drawing restarts from a0 and gives 122 x 19.
        DrawCase{"three by two restarts after a failed test", kThree,
                 {2, 2, 1, 5, 0, 2, 2, 0, 9, 0}, {10, 10, 9, 10, 9, 10, 10, 9, 10, 9}, {122, 19}},
        // r1 < 0.1 with a0 > 1 shortens to one digit; r2 is drawn all the same.
        DrawCase{"mixed by two, r1 shortens", kMixed2, {4, 3, 5, 1, 1, 0.05, 0.2}, {9, 10, 10, 10, 9, 0, 0}, {5, 21}},
        DrawCase{"mixed by two, r1 at 0.1 is not below it", kMixed2, {4, 1, 5, 1, 1, 0.1, 0.5}, {9, 10, 10, 10, 9, 0, 0}, {515, 21}},
        DrawCase{"mixed by two, a0 of 1 keeps its digits", kMixed2, {4, 3, 1, 1, 1, 0.05, 0.5}, {9, 10, 10, 10, 9, 0, 0}, {531, 21}},
        DrawCase{"mixed by two, r2 shortens to two digits", kMixed2, {4, 3, 4, 2, 1, 0.5, 0.29}, {9, 10, 10, 10, 9, 0, 0}, {34, 22}},
        DrawCase{"mixed by two, r2 at 0.3 is not below it", kMixed2, {4, 3, 4, 2, 1, 0.5, 0.3}, {9, 10, 10, 10, 9, 0, 0}, {534, 22}},
        DrawCase{"mixed by two, a1 of 1 keeps three digits", kMixed2, {4, 1, 4, 2, 1, 0.5, 0.1}, {9, 10, 10, 10, 9, 0, 0}, {514, 22}},
        // 5 x 22 fails (a0 * b0 = 10): all digits and both reals are drawn again.
        DrawCase{"mixed by two restarts after a failed test", kMixed2,
                 {8, 0, 5, 2, 1, 0.05, 0.5, 8, 0, 5, 1, 1, 0.05, 0.5},
                 {9, 10, 10, 10, 9, 0, 0, 9, 10, 10, 10, 9, 0, 0}, {5, 21}},
        DrawCase{"mixed by three: a2, a1, a0, b0, b1, b2, r1, r2", kMixed3,
                 {0, 3, 4, 1, 0, 0, 0.5, 0.2}, {9, 10, 10, 10, 10, 9, 0, 0}, {34, 101}}),
    [](const ::testing::TestParamInfo<DrawCase>& param) { return "case" + std::to_string(param.index); });

// --- A sheet is a value of its type and seed ---

class FillSheetTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(FillSheetTest, SameSeedGivesTheSameSheetAndOtherSeedsOtherSheets) {
  const TSheetType type = GetParam();
  const Sheet sheet = FillSheet(type, 100);
  EXPECT_EQ(FillSheet(type, 100), sheet);
  EXPECT_NE(FillSheet(type, 101).Problems, sheet.Problems);
  // The seed overload is the program's own generator with that seed.
  PcgSource random(100);
  EXPECT_EQ(FillSheet(type, random).Problems, sheet.Problems);
}

TEST_P(FillSheetTest, SheetKOfABaseSeedIsTheSheetOfThatSeedPlusKMinusOne) {
  const TSheetType type = GetParam();
  const SeedPlan plan = SeedPlan::FromBase(4294967294u);
  // Sheets 1 to 4 use 4294967294, 4294967295, 0 and 1.
  const std::vector<std::uint32_t> seeds = {4294967294u, 4294967295u, 0, 1};
  for (std::size_t k = 1; k <= seeds.size(); ++k) {
    const Sheet sheet = FillSheet(type, plan.SeedOf(static_cast<std::int64_t>(k)));
    EXPECT_EQ(sheet.Seed, seeds[k - 1]) << "sheet " << k;
    EXPECT_EQ(sheet, FillSheet(type, seeds[k - 1])) << "sheet " << k;
  }
}

TEST_P(FillSheetTest, ExactSeedsGiveTheirSheetsInOrder) {
  const TSheetType type = GetParam();
  const SeedPlan plan = SeedPlan::Exactly({77, 5, 77});
  const Sheet first = FillSheet(type, plan.SeedOf(1));
  EXPECT_EQ(first, FillSheet(type, 77));
  EXPECT_EQ(FillSheet(type, plan.SeedOf(2)), FillSheet(type, 5));
  EXPECT_EQ(FillSheet(type, plan.SeedOf(3)), first);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, FillSheetTest,
                         ::testing::Values(TSheetType::stOneByTwo, TSheetType::stTwoByTwo,
                                           TSheetType::stThreeByTwo, TSheetType::stMixedByTwo,
                                           TSheetType::stMixedByThree),
                         [](const ::testing::TestParamInfo<TSheetType>& param) { return NameOf(param.param); });

// The mixed types' multiplicand lengths, over 82,000 stored problems with
// fixed seeds: deterministic, and the bounds are five standard deviations.
class MultiplicandLengthTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(MultiplicandLengthTest, MatchesTheExpectedShares) {
  const SeedPlan seeds = SeedPlan::FromBase(1);
  const int fills = 2000;
  std::array<int, 3> byLength{};
  for (int f = 1; f <= fills; ++f) {
    const Sheet sheet = FillSheet(GetParam(), seeds.SeedOf(f));
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const int m = static_cast<std::int32_t>(sheet.Problems[slot].First.Digits);
      ++byLength.at(m < 10 ? 0 : m < 100 ? 1 : 2);
    }
  }
  const double n = fills * 41.0;
  const std::array<double, 3> expected = {110.0 / 1367, 2577.0 / 13670, 9993.0 / 13670};
  for (std::size_t i = 0; i < 3; ++i) {
    const double sd = std::sqrt(expected[i] * (1 - expected[i]) / n);
    EXPECT_NEAR(byLength[i] / n, expected[i], 5 * sd) << "length " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Mixed, MultiplicandLengthTest,
                         ::testing::Values(TSheetType::stMixedByTwo, TSheetType::stMixedByThree),
                         [](const ::testing::TestParamInfo<TSheetType>& param) { return NameOf(param.param); });

} // namespace
} // namespace morvela

namespace morvela {
namespace {

// --- The five kinds as parts of a review sheet ---

// The rule of each kind, written out from the written calculation: the
// digits of each number, and the carries of the first partial product.
bool MeetsTheRule(TSheetType type, int m, int b) {
  const int a0 = m % 10, a1 = m / 10 % 10, a2 = m / 100, b0 = b % 10;
  const auto digits = [](int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4; };
  switch (type) {
  case TSheetType::stOneByTwo: return m >= 2 && m <= 9 && digits(b) == 2;
  case TSheetType::stTwoByTwo: return digits(m) == 2 && digits(b) == 2;
  case TSheetType::stThreeByTwo: {
    const int s1 = a0 * b0 / 10 + a1 * b0 % 10, s2 = a1 * b0 / 10 + a2 * b0 % 10;
    return digits(m) == 3 && digits(b) == 2 && a0 * b0 >= 10 && a1 * b0 >= 10 && ((s1 < 10) != (s2 < 10));
  }
  case TSheetType::stMixedByTwo:
  case TSheetType::stMixedByThree: {
    const int multiplier = type == TSheetType::stMixedByTwo ? 2 : 3;
    // A shortened multiplicand never starts with 1.
    const bool fair = m >= 100 || (m >= 2 && m <= 9) || (m >= 20 && m <= 99);
    return fair && digits(b) == multiplier && a0 * b0 <= 9 && a1 * b0 <= 9;
  }
  default: return false;
  }
}

TEST(ReviewPartTest, TheFiveKindsProblemsMeetTheirRuleAmongOtherKinds) {
  std::vector<Review> reviews{ReadyReview(*ReadyReviewNamed("g3-times-2")),
                              ReadyReview(*ReadyReviewNamed("g3-times-2"), true)};
  for (const SheetTypeRow& row : kButtonTypes)
    reviews.push_back(OwnReview({{row.Type, SheetLevel::Mixed, 8},
                                 {TSheetType::stMulTwoOne, SheetLevel::Mixed, 4},
                                 {row.Type, SheetLevel::Mixed, 8}}));
  for (const Review& review : reviews)
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      const ReviewSheet sheet = FillReview(review, seed);
      for (std::size_t i = 0; i < review.Parts.size(); ++i) {
        const TSheetType type = review.Parts[i].Type;
        if (!IsButtonType(type)) continue;
        for (int slot = 1; slot <= review.Parts[i].Count; ++slot) {
          const ProblemRecord& p = sheet.Parts[i].Problems[slot];
          const int m = static_cast<int>(p.First.Digits), b = static_cast<int>(p.Second.Digits);
          ASSERT_TRUE(MeetsTheRule(type, m, b)) << RowOf(type).Name << " seed " << seed << ": " << m << " x " << b;
          ASSERT_TRUE(SetOf(type).Contains(m, b)) << RowOf(type).Name << ": " << m << " x " << b;
          EXPECT_EQ(p.Kind, RowOf(type).ProblemKind);
        }
      }
    }
}

} // namespace
} // namespace morvela
