#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problems/long_division.h"
#include "problems/number.h"
#include "problems/problem_table.h"

namespace morvela {

// A digit and the place it stands at: 0 the ones, 1 the tens, -1 the tenths.
struct PlacedDigit {
  std::int32_t Digit = 0;
  std::int32_t Place = 0;
  friend bool operator==(const PlacedDigit&, const PlacedDigit&) = default;
};

// A division with decimals as grades 4 and 5 write it. Dividing by a
// decimal, both points first move right by the divisor's places (7.2 ÷ 0.24
// is worked as 720 ÷ 24, a 0 written at the dividend's end to move its
// point); then the dividend is divided place by place as a whole number
// is, the quotient's point straight above the dividend's (moved) point. From
// the ones on every place of the quotient is written, a 0 included (3.6 ÷ 9
// = 0.4); before the ones a place that holds nothing is left empty. Where
// the dividend runs out before the quotient is done, 0s are written at its
// end and brought down (わり進み: 3.4 ÷ 4 = 0.85).
struct DecimalDivision {
  // How far the points move: the divisor's places.
  std::int32_t Shift = 0;
  // The numbers as divided: the divisor a whole number (0.24 is 24), the
  // dividend with its point moved (7.2 is 720, 7.45 is 74.5).
  std::int64_t Divisor = 0;
  Number Dividend;
  // 0s written at the moved dividend's end: to move its point (7.2 ÷ 0.24:
  // one), and to divide on past its last digit (3.4 ÷ 4: one).
  std::int32_t MoveZeros = 0;
  std::int32_t DivideOnZeros = 0;
  // The place the quotient is worked to: 0 the ones, -1 the tenths.
  std::int32_t LastPlace = 0;
  // The long division of the moved dividend's digits down to LastPlace,
  // read as one whole number (its 0s added included); its places count
  // from that number's first digit. PlaceOf turns them into the dividend's
  // places.
  LongDivision Columns;
  std::int32_t DigitsDivided = 0;
  // The dividend's digits after LastPlace, where the quotient stops before
  // the dividend ends (13.6 ÷ 3 to the ones leaves the 6): written down
  // beside what is left, they make the remainder.
  std::int64_t Tail = 0;
  std::int32_t TailDigits = 0;

  // The quotient, every written digit from the first to LastPlace, and as
  // the number it makes (2.37 for a quotient rounded from there).
  std::vector<PlacedDigit> QuotientDigits;
  Number Quotient;
  // What is left, in the dividend's own units (its point where the
  // dividend's point stood before it moved): 7.4 ÷ 0.3 = 24 あまり 0.2.
  Number Remainder;
  // The quotient rounded half up one place before LastPlace, for the stops
  // that round: 2.37 gives 2.4.
  std::optional<Number> Rounded;

  // The place of the moved dividend's digit k of the divided number, 0 its first.
  std::int32_t PlaceOf(std::int32_t k) const { return LastPlace + DigitsDivided - 1 - k; }
};

// The most 0s a division that asks for no stop is divided on by before it
// is given up as not coming out (its remainder then is not 0).
inline constexpr std::int32_t kMostDivideOnZeros = 6;

// The place of the quotient's first digit that is not 0: 1 for 13.6 ÷ 3,
// -1 for 3.6 ÷ 9. Both numbers positive.
std::int32_t QuotientLeadingPlace(const Number& dividend, const Number& divisor);

// Works the division as far as the stop asks: AsKind on until nothing is
// left (at most kMostDivideOnZeros 0s), a remainder stop to the ones or the
// tenths, a rounding stop one place further than it rounds to (the tenths:
// to the hundredths; two figures: one place past the second figure, a
// quotient of 100 or more to the ones).
// Throws std::invalid_argument unless both numbers are positive.
DecimalDivision DivideDecimals(const Number& dividend, const Number& divisor, QuotientStop stop);

} // namespace morvela
