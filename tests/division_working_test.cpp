#include "problems/long_division.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace morvela {

// Readable failures: 618 ÷ 3 reads "2@0 0@1 6@2 | 6@0 18@2 | 18@2 0@2".
void PrintTo(const LongDivision& division, std::ostream* out) {
  for (const QuotientDigit& q : division.Quotient) *out << q.Digit << "@" << q.Place << " ";
  for (const DivisionStep& step : division.Steps)
    *out << "| " << step.Product.Value << "@" << step.Product.EndPlace << " " << step.Rest.Value << "@"
         << step.Rest.EndPlace << " ";
}

namespace {

struct WorkingCase {
  std::int32_t dividend, divisor;
  LongDivision working;
};

class DivideInColumnsTest : public ::testing::TestWithParam<WorkingCase> {};

// What the key writes: the quotient digits and each step's two lines.
LongDivision Written(LongDivision division) {
  for (DivisionStep& step : division.Steps) step.Partial = 0;
  division.QuotientValue = 0;
  division.Remainder = 0;
  return division;
}

TEST_P(DivideInColumnsTest, StepsAsTheTextbooksWriteThem) {
  const WorkingCase& c = GetParam();
  const LongDivision division = DivideInColumns(c.dividend, c.divisor);
  EXPECT_EQ(Written(division), c.working);
  // What each step divides is its product and what it leaves before the next
  // digit comes down; the quotient and remainder are the division's own.
  EXPECT_EQ(division.QuotientValue, c.dividend / c.divisor);
  EXPECT_EQ(division.Remainder, c.dividend % c.divisor);
  for (std::size_t s = 0; s < division.Steps.size(); ++s) {
    const DivisionStep& step = division.Steps[s];
    EXPECT_EQ(step.Partial % c.divisor, step.Partial - step.Product.Value);
    EXPECT_GT(step.Product.Value, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, DivideInColumnsTest,
    ::testing::Values(
        // Two steps, the tens' rest brought down beside the ones.
        WorkingCase{98, 7, {{{1, 0}, {4, 1}}, {{{7, 0}, {28, 1}}, {{28, 1}, {0, 1}}}}},
        // The quotient starts in the tens: nothing over the 1.
        WorkingCase{156, 3, {{{5, 1}, {2, 2}}, {{{15, 1}, {6, 2}}, {{6, 2}, {0, 2}}}}},
        // A 0 inside the quotient: no line of zeros, the 8 comes down beside the 1.
        WorkingCase{618, 3, {{{2, 0}, {0, 1}, {6, 2}}, {{{6, 0}, {18, 2}}, {{18, 2}, {0, 2}}}}},
        // A 0 difference is not written before the digit brought down.
        WorkingCase{306, 3, {{{1, 0}, {0, 1}, {2, 2}}, {{{3, 0}, {6, 2}}, {{6, 2}, {0, 2}}}}},
        // A 0 at the end: the last rest is the remainder.
        WorkingCase{840, 4, {{{2, 0}, {1, 1}, {0, 2}}, {{{8, 0}, {4, 1}}, {{4, 1}, {0, 2}}}}},
        WorkingCase{81, 4, {{{2, 0}, {0, 1}}, {{{8, 0}, {1, 1}}}}},
        WorkingCase{901, 3, {{{3, 0}, {0, 1}, {0, 2}}, {{{9, 0}, {1, 2}}}}},
        // Two-digit divisors.
        WorkingCase{84, 28, {{{3, 1}}, {{{84, 1}, {0, 1}}}}},
        WorkingCase{475, 95, {{{5, 2}}, {{{475, 2}, {0, 2}}}}},
        WorkingCase{999, 99, {{{1, 1}, {0, 2}}, {{{99, 1}, {9, 2}}}}},
        WorkingCase{100, 10, {{{1, 1}, {0, 2}}, {{{10, 1}, {0, 2}}}}},
        WorkingCase{987, 12, {{{8, 1}, {2, 2}}, {{{96, 1}, {27, 2}}, {{24, 2}, {3, 2}}}}},
        // A dividend smaller than the divisor.
        WorkingCase{5, 7, {{{0, 0}}, {}}}),
    [](const ::testing::TestParamInfo<WorkingCase>& p) {
      return std::to_string(p.param.dividend) + "_by_" + std::to_string(p.param.divisor);
    });

TEST(DivideInColumnsTest, RefusesADivisorBelowOneAndANegativeDividend) {
  EXPECT_THROW(DivideInColumns(84, 0), std::invalid_argument);
  EXPECT_THROW(DivideInColumns(-84, 4), std::invalid_argument);
}

} // namespace
} // namespace morvela
