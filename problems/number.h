#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace morvela {

// A number as a pupil writes it: its digits read as one whole number, and
// how many of them stand after the point (2.38 is 238 with two places).
// A whole number has none; every kind so far writes whole numbers only.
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

// The number in figures: 45, 2.38, 0.06.
std::string ToText(const Number& number);
std::ostream& operator<<(std::ostream& out, const Number& number);

} // namespace morvela
