#pragma once

#include <regex>
#include <set>
#include <string>

namespace morvela::testing {

// Every run of decimal digits in a text, such as the products pdftotext finds on a page.
inline std::multiset<std::string> NumbersIn(const std::string& text) {
  std::multiset<std::string> numbers;
  const std::regex number("[0-9]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    numbers.insert(it->str());
  return numbers;
}

} // namespace morvela::testing
