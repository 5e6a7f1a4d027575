/*
 * Builds rows of digits from numbers and reads them back. Both builders lay digits from the
 * highest place down, the order in which Value folds them into one number.
 */
#include "problems/working.h"

#include <algorithm>

namespace morvela {

std::int64_t WrittenRow::Value() const {
  std::int64_t value = 0;
  for (const WrittenDigit& digit : Digits) value = value * 10 + digit.Digit;
  return value;
}

const WrittenRow* Working::Find(RowRole role, std::int32_t step) const {
  const auto row =
      std::find_if(Rows.begin(), Rows.end(), [&](const WrittenRow& r) { return r.Role == role && r.Step == step; });
  // Points into Rows, so it holds only until Rows changes.
  return row == Rows.end() ? nullptr : &*row;
}

WrittenRow WrittenDecimal(RowRole role, const Number& number, std::int32_t step) {
  WrittenRow row{role, step, {}};
  // Three digits with two places run from place 0 down to -2.
  for (std::int32_t place = DigitCount(number) - 1 - number.Places; place >= -number.Places; --place)
    row.Digits.push_back({place, DigitAt(number, place)});
  if (number.Places > 0) row.Point = PointMark::Written;
  return row;
}

WrittenRow WrittenNumber(RowRole role, std::int64_t value, std::int32_t endPlace, std::int32_t step) {
  WrittenRow row{role, step, {}};
  const std::int32_t digits = DigitCount(value);
  // Three digits with endPlace 1 stand at places 3, 2 and 1.
  for (std::int32_t k = digits - 1; k >= 0; --k)
    row.Digits.push_back({endPlace + k, DigitAt(Number(value), k)});
  return row;
}

} // namespace morvela
