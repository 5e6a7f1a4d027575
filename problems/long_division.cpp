#include "problems/long_division.h"

#include <stdexcept>
#include <string>

namespace morvela {

LongDivision DivideInColumns(std::int64_t dividend, std::int64_t divisor) {
  if (divisor < 1 || dividend < 0) throw std::invalid_argument("a division needs a positive divisor");
  const std::string digits = std::to_string(dividend);
  const auto places = static_cast<std::int32_t>(digits.size());
  const auto digitAt = [&](std::int32_t place) { return digits[static_cast<std::size_t>(place)] - '0'; };

  LongDivision division;
  std::int64_t left = 0;  // the part of the dividend still to divide
  for (std::int32_t place = 0; place < places; ++place) {
    left = left * 10 + digitAt(place);
    if (division.Quotient.empty() && left < divisor && place + 1 < places) continue;
    const auto digit = static_cast<std::int32_t>(left / divisor);
    division.Quotient.push_back({digit, place});
    division.QuotientValue = division.QuotientValue * 10 + digit;
    if (digit > 0) {
      division.Steps.push_back({{digit * divisor, place}, {}, left});
      left -= digit * divisor;
    }
    if (division.Steps.empty()) continue;
    // The next digit comes down beside what is left; after the ones place,
    // what is left is the remainder.
    division.Steps.back().Rest =
        place + 1 < places ? DivisionLine{left * 10 + digitAt(place + 1), place + 1} : DivisionLine{left, place};
  }
  division.Remainder = left;
  return division;
}

} // namespace morvela
