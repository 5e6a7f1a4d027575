/*
 * Checks that a seeded generator draws evenly and repeatably, and that a seed plan maps a sheet
 * number to a seed. The distribution tests count 100000 draws from a fixed seed and allow five
 * standard deviations. The plan tests cover a base that counts up, a given list and the clock; of
 * these only the base plan reports a base and only the list a length.
 */
#include "problems/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

TEST(PcgSourceTest, IntegersCoverTheirRangeEvenly) {
  PcgSource source(12345);
  for (std::int32_t n : {1, 8, 9, 10}) {
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
      const std::int32_t v = source.Below(n);
      // These bounds must hold before v indexes counts, so a failure leaves the test here.
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++counts.at(static_cast<std::size_t>(v));
    }
    // Five standard deviations of a binomial count; fixed seed, so no flakes.
    const double expected = static_cast<double>(draws) / n;
    // For n = 8 each value is expected 12500 times, give or take about 559; the root of the
    // expected count slightly overstates the binomial deviation.
    for (std::int32_t v = 0; v < n; ++v) EXPECT_NEAR(counts[static_cast<std::size_t>(v)], expected, 5 * std::sqrt(expected)) << n;
  }
}

TEST(PcgSourceTest, RealsStayBelowOneAndSplitAtTheThresholds) {
  PcgSource source(7);
  int belowTenth = 0;
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) {
    const double u = source.Unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    belowTenth += u < 0.1 ? 1 : 0;
  }
  // The deviation is sqrt(9000), about 95, so counts within about 474 of 10000 pass.
  EXPECT_NEAR(belowTenth, draws / 10, 5 * std::sqrt(draws * 0.1 * 0.9));
}

TEST(PcgSourceTest, SameSeedRepeatsTheSequenceAndNeighbouringSeedsDiffer) {
  PcgSource a(99), b(99), c(100);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    const std::int32_t x = a.Below(1000);
    EXPECT_EQ(x, b.Below(1000));
    same += x == c.Below(1000) ? 1 : 0;
  }
  // Unrelated sequences agree on a draw about once in 1000, so 100 draws should give almost no
  // matches.
  EXPECT_LT(same, 5);
}

// --- Where each sheet's seed comes from ---

struct BaseCase {
  std::uint32_t base;
  std::int64_t sheet;
  std::uint32_t seed;
};

class SeedPlanFromBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(SeedPlanFromBaseTest, SheetKGetsBasePlusKMinusOne) {
  const BaseCase& c = GetParam();
  const SeedPlan plan = SeedPlan::FromBase(c.base);
  EXPECT_EQ(plan.SeedOf(c.sheet), c.seed);
  EXPECT_EQ(plan.Base(), c.base);
  EXPECT_FALSE(plan.Length().has_value());
}

// In the last case 4294967290 + 9 passes 2^32 by 3, hence seed 3.
INSTANTIATE_TEST_SUITE_P(Seeds, SeedPlanFromBaseTest,
                         ::testing::Values(BaseCase{100, 1, 100}, BaseCase{100, 3, 102}, BaseCase{0, 1, 0},
                                           // The sum wraps around at 2^32.
                                           BaseCase{4294967295u, 1, 4294967295u}, BaseCase{4294967295u, 2, 0},
                                           BaseCase{4294967290u, 10, 3}));

TEST(SeedPlanTest, ExactlyGivesItsSeedsInOrderAndNoMore) {
  // The repeated 42 must survive: the list is neither sorted nor stripped of duplicates.
  const SeedPlan plan = SeedPlan::Exactly({42, 7, 42, 4294967295u});
  EXPECT_EQ(plan.Length(), 4);
  EXPECT_FALSE(plan.Base().has_value());
  std::vector<std::uint32_t> seeds;
  for (std::int64_t k = 1; k <= 4; ++k) seeds.push_back(plan.SeedOf(k));
  EXPECT_EQ(seeds, (std::vector<std::uint32_t>{42, 7, 42, 4294967295u}));
  // Sheets count from 1, so 0 and 5 lie just outside a list of four.
  EXPECT_THROW(plan.SeedOf(0), std::out_of_range);
  EXPECT_THROW(plan.SeedOf(5), std::out_of_range);
}

TEST(SeedPlanTest, TheClockGivesEverySheetAFreshSeed) {
  const SeedPlan plan = SeedPlan::FromClock();
  EXPECT_FALSE(plan.Base().has_value());
  EXPECT_FALSE(plan.Length().has_value());
  // A fill between two sheets, as in a run: the clock has moved on.
  std::set<std::uint32_t> seeds;
  for (std::int64_t k = 1; k <= 5; ++k) {
    const std::uint32_t seed = plan.SeedOf(k);
    seeds.insert(seed);
    PcgSource source(seed);
    for (int i = 0; i < 2000; ++i) source.Below(10);
  }
  // The set merges equal seeds, so five entries mean no repeat.
  EXPECT_EQ(seeds.size(), 5u);
}

} // namespace
} // namespace morvela
