/*
 * Holds the arithmetic by which divisions are sorted into levels. One-digit divisors are judged by
 * the quotient's shape, two-digit ones by how a rounded first estimate compares with each true
 * digit, tallied step by step.
 */
#include "problems/division_rules.h"

#include "problems/number.h"

#include <algorithm>
#include <stdexcept>

namespace morvela::division_rules {
namespace {

// The divisor rounded to the nearest ten, a 5 up: 23 → 20, 25 → 30, 95 → 100.
std::int32_t RoundedDivisor(std::int32_t divisor) { return (divisor + 5) / 10 * 10; }

// The first estimate (仮商) of a quotient digit: the partial dividend divided
// by the rounded divisor, at most 9.
std::int64_t FirstEstimate(std::int64_t partial, std::int32_t divisor) {
  // The divisor must be at least 5, since smaller ones round to 0. The cap matters for 108 ÷ 12:
  // 108 / 10 gives 10, taken as 9.
  return std::min<std::int64_t>(9, partial / RoundedDivisor(divisor));
}

} // namespace

std::int32_t LeastOf(DigitRange digits) { return static_cast<std::int32_t>(PowerOfTen(digits.Fewest - 1)); }

// Exclusive bound: three digits at most give 1000, so loops stop before it and tables indexed by
// value take it as their size.
std::int32_t PastMostOf(DigitRange digits) { return static_cast<std::int32_t>(PowerOfTen(digits.Most)); }

bool HasZeroAfterFirstDigit(std::int64_t quotient) {
  // Stops before the leading digit; 205 drops its 5, then finds the 0 in 20.
  for (; quotient >= 10; quotient /= 10)
    if (quotient % 10 == 0) return true;
  return false;
}

bool MeetsOneDigitLevel(const OneDigitQuotient& quotient, SheetLevel level) {
  if (quotient.Value < 10) return false;
  const bool zero = HasZeroAfterFirstDigit(quotient.Value);
  // A 0 outranks start and remainder, so no quotient meets two levels.
  switch (level) {
  case SheetLevel::Exact: return quotient.FromFirstDigit && !zero && !quotient.HasRemainder;
  case SheetLevel::Remainder: return quotient.FromFirstDigit && !zero && quotient.HasRemainder;
  case SheetLevel::TensStart: return !quotient.FromFirstDigit && !zero;
  case SheetLevel::ZeroInQuotient: return zero;
  default: return false;
  }
}

void EstimateTally::Add(std::int64_t partial, std::int32_t divisor, std::int64_t digit) {
  const std::int64_t estimate = FirstEstimate(partial, divisor);
  // Tested first, so an estimate of 0 never counts as Up. 84 by 14 estimates 8 for 6, DownMore; 75
  // by 25 estimates 2 for 3, Up.
  if (estimate == 0) ++Zero;
  else if (estimate == digit) ++Right;
  else if (estimate == digit + 1) ++DownOne;
  else if (estimate > digit) ++DownMore;
  else ++Up;
}

std::size_t DivisionKindIndex(TSheetType type) {
  const auto kind = std::find(kDivisionTypes.begin(), kDivisionTypes.end(), type);
  if (kind == kDivisionTypes.end()) throw std::invalid_argument("not a division kind");
  return static_cast<std::size_t>(kind - kDivisionTypes.begin());
}

} // namespace morvela::division_rules
