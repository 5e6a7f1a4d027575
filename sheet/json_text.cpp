#include "sheet/json_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morvela {

void AppendJsonString(std::string& text, std::string_view value) {
  text += '"';
  for (const char ch : value) {
    switch (ch) {
    case '"': text += "\\\""; break;
    case '\\': text += "\\\\"; break;
    case '\b': text += "\\b"; break;
    case '\f': text += "\\f"; break;
    case '\n': text += "\\n"; break;
    case '\r': text += "\\r"; break;
    case '\t': text += "\\t"; break;
    default:
      if (static_cast<unsigned char>(ch) < 0x20) {
        std::array<char, 7> code{};
        std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned>(ch));
        text += code.data();
      } else {
        text += ch;
      }
    }
  }
  text += '"';
}

// The fewest significant figures that read back as the value, as
// JavaScript writes a number (to_chars for doubles is not in every standard
// library the core is built with).
void AppendJsonNumber(std::string& text, double value) {
  std::array<char, 32> figures{};
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(figures.data(), figures.size(), "%.0f", value);
    text += figures.data();
    return;
  }
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(figures.data(), figures.size(), "%.*g", precision, value);
    if (std::strtod(figures.data(), nullptr) == value) break;
  }
  text += figures.data();
}

} // namespace morvela
