#include "problems/decimal_division.h"

#include <algorithm>
#include <stdexcept>

namespace morvela {
namespace {

// The dividend with both points moved right by the divisor's places.
struct Moved {
  Number Dividend;
  std::int64_t Divisor = 0;
  std::int32_t Zeros = 0;  // written at the dividend's end to move its point
};

Moved MovePoints(const Number& dividend, const Number& divisor) {
  const std::int32_t shift = divisor.Places;
  Moved moved;
  moved.Divisor = divisor.Digits;
  moved.Zeros = std::max(0, shift - dividend.Places);
  moved.Dividend = {dividend.Digits * PowerOfTen(moved.Zeros), std::max(0, dividend.Places - shift)};
  return moved;
}

// The moved dividend's digits down to `last`: the whole number divided,
// the 0s added to reach it, and the digits left after it.
struct Divided {
  std::int64_t Digits = 0;
  std::int32_t Zeros = 0;
  std::int64_t Tail = 0;
  std::int32_t TailDigits = 0;
};

Divided DigitsDownTo(const Number& dividend, std::int32_t last) {
  Divided divided;
  const std::int32_t beyond = -last - dividend.Places;
  if (beyond >= 0) {
    divided.Digits = dividend.Digits * PowerOfTen(beyond);
    divided.Zeros = beyond;
  } else {
    divided.TailDigits = -beyond;
    divided.Digits = dividend.Digits / PowerOfTen(divided.TailDigits);
    divided.Tail = dividend.Digits % PowerOfTen(divided.TailDigits);
  }
  return divided;
}

DecimalDivision WorkTo(const Number& dividend, const Number& divisor, std::int32_t last) {
  const Moved moved = MovePoints(dividend, divisor);
  const Divided divided = DigitsDownTo(moved.Dividend, last);
  DecimalDivision d;
  d.Shift = divisor.Places;
  d.Divisor = moved.Divisor;
  d.Dividend = moved.Dividend;
  d.MoveZeros = moved.Zeros;
  d.DivideOnZeros = divided.Zeros;
  d.LastPlace = last;
  d.Columns = DivideInColumns(divided.Digits, moved.Divisor);
  d.DigitsDivided = DigitCount(divided.Digits);
  d.Tail = divided.Tail;
  d.TailDigits = divided.TailDigits;

  // From the ones on every place is written: 0s the long division leaves
  // unwritten before its first digit stand in the quotient.
  const std::int32_t first = d.Columns.Quotient.empty() ? last : d.PlaceOf(d.Columns.Quotient.front().Place);
  for (std::int32_t place = 0; place > first; --place) d.QuotientDigits.push_back({0, place});
  for (const QuotientDigit& q : d.Columns.Quotient) d.QuotientDigits.push_back({q.Digit, d.PlaceOf(q.Place)});
  d.Quotient = {d.Columns.QuotientValue, -last};
  d.Remainder = {d.Columns.Remainder * PowerOfTen(d.TailDigits) + d.Tail, d.TailDigits - last + d.Shift};
  return d;
}

} // namespace

std::int32_t QuotientLeadingPlace(const Number& dividend, const Number& divisor) {
  if (dividend.Digits <= 0 || divisor.Digits <= 0) throw std::invalid_argument("a division needs positive numbers");
  // The largest place p at which divisor x 10^p still goes into the dividend.
  std::int32_t place = LeadingPlace(dividend) - LeadingPlace(divisor) + 1;
  const auto goesIn = [&](std::int32_t p) {
    const Number scaled = p >= 0 ? Number{divisor.Digits * PowerOfTen(p), divisor.Places}
                                 : Number{divisor.Digits, divisor.Places - p};
    return scaled <= dividend;
  };
  while (!goesIn(place)) --place;
  return place;
}

DecimalDivision DivideDecimals(const Number& dividend, const Number& divisor, QuotientStop stop) {
  if (dividend.Digits <= 0 || divisor.Digits <= 0) throw std::invalid_argument("a division needs positive numbers");
  switch (stop) {
  case QuotientStop::OnesRemainder: return WorkTo(dividend, divisor, 0);
  case QuotientStop::TenthsRemainder: return WorkTo(dividend, divisor, -1);
  case QuotientStop::RoundTenths:
  case QuotientStop::RoundTwoFigures: {
    // Two figures of a quotient of 100 or more would round before the
    // ones; it is rounded to the ones.
    const std::int32_t rounding =
        stop == QuotientStop::RoundTenths ? -1 : std::min(QuotientLeadingPlace(dividend, divisor) - 1, 0);
    DecimalDivision d = WorkTo(dividend, divisor, rounding - 1);
    d.Rounded = Number{(d.Quotient.Digits + 5) / 10, d.Quotient.Places - 1};
    return d;
  }
  case QuotientStop::AsKind: break;
  }
  const std::int32_t own = -MovePoints(dividend, divisor).Dividend.Places;
  DecimalDivision d = WorkTo(dividend, divisor, own);
  for (std::int32_t zeros = 1; d.Remainder.Digits != 0 && zeros <= kMostDivideOnZeros; ++zeros)
    d = WorkTo(dividend, divisor, own - zeros);
  return d;
}

} // namespace morvela
