#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "problems/sheet_types.h"

// The pieces of the division levels' rules that the division fills and the
// first fills read alike: the kinds, the 0 in a quotient, the one-digit
// divisor's levels and how a first estimate (仮商) compares with its digit.

namespace morvela::division_rules {

// The least number with the range's digits, and the first past the most:
// 10 and 1000 for two or three digits.
std::int32_t LeastOf(DigitRange digits);
std::int32_t PastMostOf(DigitRange digits);

// A 0 among the quotient's digits after its first: 206, 210, 80.
bool HasZeroAfterFirstDigit(std::int64_t quotient);

// What a division by one digit's levels look at.
struct OneDigitQuotient {
  std::int64_t Value = 0;
  bool FromFirstDigit = false;  // it starts above the dividend's first digit
  bool HasRemainder = false;
};

// Dividing by one digit. A one-digit quotient (56÷7) is a times-table
// division, not one in columns, so every level wants two digits or more; the
// plain levels have a quotient that starts above the dividend's first digit
// and has no 0, which tens-start and zero-in-quotient take up.
bool MeetsOneDigitLevel(const OneDigitQuotient& quotient, SheetLevel level);

// How the first estimates of one division's steps compare with their digits.
struct EstimateTally {
  std::int32_t Right = 0;
  std::int32_t DownOne = 0;   // one too big
  std::int32_t DownMore = 0;  // two or more too big
  std::int32_t Up = 0;        // too small
  std::int32_t Zero = 0;      // 0, though the divisor goes in once: 27÷26

  // Counts a step: the part of the dividend it divides, and its quotient digit.
  void Add(std::int64_t partial, std::int32_t divisor, std::int64_t digit);
};

constexpr std::array kDivisionTypes{TSheetType::stDivTwoOne, TSheetType::stDivThreeOne, TSheetType::stDivTwoTwo,
                                    TSheetType::stDivThreeTwo};

// The kind's place in kDivisionTypes. Throws std::invalid_argument for a kind
// that is not division.
std::size_t DivisionKindIndex(TSheetType type);

} // namespace morvela::division_rules
