/*
 * Writes a number in figures by putting the point into its digit string.
 */
#include "problems/number.h"

#include <ostream>

namespace morvela {

std::string ToText(const Number& number) {
  std::string text = std::to_string(number.Digits);
  if (number.Places <= 0) return text;
  const auto places = static_cast<std::size_t>(number.Places);
  // 6 with two places is padded to 006, giving 0.06.
  if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
  text.insert(text.size() - places, 1, '.');
  return text;
}

std::ostream& operator<<(std::ostream& out, const Number& number) { return out << ToText(number); }

} // namespace morvela
