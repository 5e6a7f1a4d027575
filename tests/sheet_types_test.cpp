#include "problems/sheet_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <map>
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
  void Reseed(std::uint32_t) override {}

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

// Every pair a type can produce, as a 1000 x 1000 membership table.
class ProducibleSet {
public:
  explicit ProducibleSet(TSheetType type) : member_(1000 * 1000, false) {
    OdometerSource odometer;
    do {
      if (const auto c = TryCandidate(type, odometer)) {
        auto&& slot = member_.at(static_cast<std::size_t>(c->Multiplicand * 1000 + c->Multiplier));
        if (!slot) ++size_;
        slot = true;
        lowest_ = std::min(lowest_, c->Multiplicand);
        highest_ = std::max(highest_, c->Multiplicand);
      }
    } while (odometer.Advance());
  }
  bool Contains(int m, int b) const { return member_.at(static_cast<std::size_t>(m * 1000 + b)); }
  int size() const { return size_; }
  int lowest() const { return lowest_; }
  int highest() const { return highest_; }

private:
  std::vector<bool> member_;
  int size_ = 0, lowest_ = 1000, highest_ = -1;
};

const ProducibleSet& SetOf(TSheetType type) {
  static std::map<TSheetType, ProducibleSet> sets;
  auto it = sets.find(type);
  if (it == sets.end()) it = sets.emplace(type, ProducibleSet(type)).first;
  return it->second;
}

struct SetCase {
  TSheetType type;
  int pairs, lowestMultiplicand, highestMultiplicand;
};

std::string NameOf(TSheetType type) {
  std::string name(RowOf(type).Name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class ProducibleSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ProducibleSetTest, HasTheDocumentedSizeAndRange) {
  const SetCase& c = GetParam();
  const ProducibleSet& set = SetOf(c.type);
  EXPECT_EQ(set.size(), c.pairs);
  EXPECT_EQ(set.lowest(), c.lowestMultiplicand);
  EXPECT_EQ(set.highest(), c.highestMultiplicand);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ProducibleSetTest,
                         ::testing::Values(SetCase{TSheetType::stOneByTwo, 720, 2, 9},
                                           SetCase{TSheetType::stTwoByTwo, 8100, 10, 99},
                                           SetCase{TSheetType::stThreeByTwo, 11826, 122, 989},
                                           SetCase{TSheetType::stMixedByTwo, 23742, 2, 999},
                                           SetCase{TSheetType::stMixedByThree, 237420, 2, 999}),
                         [](const ::testing::TestParamInfo<SetCase>& param) { return NameOf(param.param.type); });

struct PairCase {
  TSheetType type;
  int multiplicand, multiplier;
  bool producible;
};

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, IsProducibleOrNotAsTheRulesSay) {
  const PairCase& c = GetParam();
  EXPECT_EQ(SetOf(c.type).Contains(c.multiplicand, c.multiplier), c.producible)
      << c.multiplicand << " x " << c.multiplier;
}

constexpr auto kThree = TSheetType::stThreeByTwo;
constexpr auto kMixed2 = TSheetType::stMixedByTwo;
constexpr auto kMixed3 = TSheetType::stMixedByThree;

INSTANTIATE_TEST_SUITE_P(
    Rules, PairTest,
    ::testing::Values(
        // Three by two: both first-partial-product digits carry, exactly one column reaches 10.
        PairCase{kThree, 122, 19, true}, PairCase{kThree, 345, 67, true},
        PairCase{kThree, 759, 28, true}, PairCase{kThree, 222, 15, false},
        PairCase{kThree, 123, 45, false}, PairCase{kThree, 999, 99, false},
        PairCase{kThree, 486, 37, false}, PairCase{kThree, 122, 15, false},
        // Mixed by two: no carry out of the ones and tens columns.
        PairCase{kMixed2, 5, 21, true}, PairCase{kMixed2, 34, 12, true},
        PairCase{kMixed2, 43, 32, true}, PairCase{kMixed2, 444, 22, true},
        PairCase{kMixed2, 900, 99, true}, PairCase{kMixed2, 987, 41, true},
        PairCase{kMixed2, 999, 11, true}, PairCase{kMixed2, 7, 30, true},
        PairCase{kMixed2, 5, 22, false}, PairCase{kMixed2, 35, 12, false},
        PairCase{kMixed2, 445, 22, false}, PairCase{kMixed2, 12, 11, false},
        PairCase{kMixed2, 1, 50, false}, PairCase{kMixed2, 15, 10, false},
        // Mixed by three.
        PairCase{kMixed3, 5, 121, true}, PairCase{kMixed3, 34, 512, true},
        PairCase{kMixed3, 123, 333, true}, PairCase{kMixed3, 999, 101, true},
        PairCase{kMixed3, 201, 105, true}, PairCase{kMixed3, 300, 300, true},
        PairCase{kMixed3, 5, 122, false}, PairCase{kMixed3, 34, 513, false},
        PairCase{kMixed3, 10, 100, false}, PairCase{kMixed3, 5, 21, false},
        // Multipliers ending in 0 everywhere but three by two.
        PairCase{TSheetType::stOneByTwo, 9, 30, true}, PairCase{TSheetType::stTwoByTwo, 99, 70, true},
        PairCase{TSheetType::stOneByTwo, 1, 30, false}, PairCase{TSheetType::stTwoByTwo, 9, 70, false}),
    [](const ::testing::TestParamInfo<PairCase>& param) {
      const PairCase& c = param.param;
      return NameOf(c.type) + "_" + std::to_string(c.multiplicand) + "x" + std::to_string(c.multiplier);
    });

TEST(ThreeByTwoTest, MultipliersEndInThreeFourSixSevenEightOrNine) {
  const ProducibleSet& set = SetOf(kThree);
  const std::vector<int> allowed = {3, 4, 6, 7, 8, 9};
  for (int m = 100; m <= 999; ++m)
    for (int b = 10; b <= 99; ++b)
      if (set.Contains(m, b)) {
        ASSERT_NE(std::find(allowed.begin(), allowed.end(), b % 10), allowed.end()) << m << " x " << b;
      }
}

// --- The order of the draws ---

struct DrawCase {
  const char* what;
  TSheetType type;
  std::vector<double> script;
  std::vector<std::int32_t> draws;  // bound of each integer draw, 0 for a real
  Candidate result;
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

// --- A real fill ---

class FillTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(FillTest, StoresFortyOneDistinctProduciblePairsOfTheType) {
  const TSheetType type = GetParam();
  UseSeed(2012);
  for (int sheet = 0; sheet < 20; ++sheet) {
    FillSheet(type);
    std::vector<std::pair<int, int>> seen;
    for (int slot = 1; slot <= 41; ++slot) {
      const TProblem& p = Problems[slot];
      EXPECT_TRUE(SetOf(type).Contains(p.Multiplicand, p.Multiplier)) << p.Multiplicand << " x " << p.Multiplier;
      EXPECT_EQ(p.Kind, RowOf(type).ProblemKind);
      seen.emplace_back(p.Multiplicand, p.Multiplier);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    for (int slot = 42; slot <= ProblemTable::kSlots; ++slot) EXPECT_EQ(Problems[slot].Multiplicand, 0);
  }
  UseSeed(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, FillTest,
                         ::testing::Values(TSheetType::stOneByTwo, TSheetType::stTwoByTwo,
                                           TSheetType::stThreeByTwo, TSheetType::stMixedByTwo,
                                           TSheetType::stMixedByThree),
                         [](const ::testing::TestParamInfo<TSheetType>& param) { return NameOf(param.param); });

// The mixed types' multiplicand lengths, over 82,000 stored problems with
// fixed seeds: deterministic, and the bounds are five standard deviations.
class MultiplicandLengthTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(MultiplicandLengthTest, MatchesTheExpectedShares) {
  UseSeed(1);
  const int fills = 2000;
  std::array<int, 3> byLength{};
  for (int f = 0; f < fills; ++f) {
    FillSheet(GetParam());
    for (int slot = 1; slot <= 41; ++slot) {
      const int m = Problems[slot].Multiplicand;
      ++byLength.at(m < 10 ? 0 : m < 100 ? 1 : 2);
    }
  }
  UseSeed(std::nullopt);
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
