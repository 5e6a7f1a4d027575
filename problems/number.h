#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace morvela {

// A number as a pupil writes it: its digits read as one whole number, and
// how many of them stand after the point (2.38 is 238 with two places).
// A whole number has none.
struct Number {
  std::int64_t Digits = 0;
  std::int32_t Places = 0;

  constexpr Number() = default;
  // A whole number: kept implicit so that a problem reads as {58, 67}.
  constexpr Number(std::int64_t whole) : Digits(whole) {}  // NOLINT(google-explicit-constructor)
  constexpr Number(std::int64_t digits, std::int32_t places) : Digits(digits), Places(places) {}

  constexpr bool IsWhole() const { return Places == 0; }
  // Equal as written: 2.5 and 2.50 are two ways of writing one value.
  friend constexpr bool operator==(const Number&, const Number&) = default;
  // By value.
  friend constexpr std::strong_ordering operator<=>(const Number& a, const Number& b) {
    std::int64_t x = a.Digits, y = b.Digits;
    for (std::int32_t p = a.Places; p < b.Places; ++p) x *= 10;
    for (std::int32_t p = b.Places; p < a.Places; ++p) y *= 10;
    return x <=> y;
  }
};

// How many digits a non-negative whole number is written with: 0 has one.
constexpr std::int32_t DigitCount(std::int64_t value) {
  std::int32_t count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}

// How many digits the number is written with, a 0 before the point
// included (0.06 has three).
constexpr std::int32_t DigitCount(const Number& number) {
  const std::int32_t digits = DigitCount(number.Digits);
  return digits > number.Places ? digits : number.Places + 1;
}

// The digit at a place of the number: place 0 its ones, 1 its tens, -1 its
// tenths; 0 where it has none.
constexpr std::int32_t DigitAt(const Number& number, std::int32_t place) {
  std::int64_t value = number.Digits;
  for (std::int32_t k = place + number.Places; k > 0 && value > 0; --k) value /= 10;
  if (place + number.Places < 0) return 0;
  return static_cast<std::int32_t>(value % 10);
}

// ---- Decimal arithmetic, as a column of digits works it ------------------
// Places count as DigitAt's do: 0 the ones, 1 the tens, -1 the tenths.

// 10 to the power (0 or more).
constexpr std::int64_t PowerOfTen(std::int32_t exponent) {
  std::int64_t power = 1;
  for (std::int32_t i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The same value written with `places` places (no fewer than its own): 3.4
// as 3.40, 7 as 7.00.
constexpr Number WithPlaces(const Number& number, std::int32_t places) {
  return {number.Digits * PowerOfTen(places - number.Places), places};
}

// The sum and the difference as the column gives them, with the places of
// the number that has more: 5.17 + 1.23 = 6.40, 5 - 2.73 = 2.27.
constexpr Number Sum(const Number& a, const Number& b) {
  const std::int32_t places = a.Places > b.Places ? a.Places : b.Places;
  return {WithPlaces(a, places).Digits + WithPlaces(b, places).Digits, places};
}
constexpr Number Difference(const Number& a, const Number& b) {
  const std::int32_t places = a.Places > b.Places ? a.Places : b.Places;
  return {WithPlaces(a, places).Digits - WithPlaces(b, places).Digits, places};
}

// The product as worked with whole numbers, its point then counted from the
// right by the places of both: 4.05 x 36 = 145.80, 0.2 x 0.3 = 0.06.
constexpr Number Product(const Number& a, const Number& b) { return {a.Digits * b.Digits, a.Places + b.Places}; }

// How many 0s stand at the end of the number after its point: the ones the
// answer strikes (6.40 has one, 4.00 two, 40 none).
constexpr std::int32_t TrailingZeros(const Number& number) {
  std::int32_t zeros = 0;
  for (std::int64_t digits = number.Digits; zeros < number.Places && digits % 10 == 0; digits /= 10) ++zeros;
  return zeros;
}

// The number as an answer is written, its trailing 0s after the point
// struck, and the point with them when nothing is left after it: 6.40 is
// 6.4, 4.00 is 4.
constexpr Number Trimmed(const Number& number) {
  const std::int32_t zeros = TrailingZeros(number);
  return {number.Digits / PowerOfTen(zeros), number.Places - zeros};
}

// The place of the number's first digit that is not 0 (2 for 145.8, -2 for
// 0.06); 0 for the number 0.
constexpr std::int32_t LeadingPlace(const Number& number) {
  if (number.Digits == 0) return 0;
  return DigitCount(number.Digits) - 1 - number.Places;
}

// The number in figures: 45, 2.38, 0.06.
std::string ToText(const Number& number);
std::ostream& operator<<(std::ostream& out, const Number& number);

} // namespace morvela
