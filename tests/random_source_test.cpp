#include "problems/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace morvela {
namespace {

TEST(PcgSourceTest, IntegersCoverTheirRangeEvenly) {
  PcgSource source(12345);
  for (std::int32_t n : {1, 8, 9, 10}) {
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
      const std::int32_t v = source.Below(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++counts.at(static_cast<std::size_t>(v));
    }
    // Five standard deviations of a binomial count; fixed seed, so no flakes.
    const double expected = static_cast<double>(draws) / n;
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
  EXPECT_NEAR(belowTenth, draws / 10, 5 * std::sqrt(draws * 0.1 * 0.9));
}

TEST(PcgSourceTest, ReseedingRepeatsTheSequenceAndNeighbouringSeedsDiffer) {
  PcgSource a(99), b(99), c(100);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    const std::int32_t x = a.Below(1000);
    EXPECT_EQ(x, b.Below(1000));
    same += x == c.Below(1000) ? 1 : 0;
  }
  EXPECT_LT(same, 5);
}

} // namespace
} // namespace morvela
