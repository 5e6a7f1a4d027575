/*
 * Checks text for well-formed UTF-8 and, the other way, turns a code point into its bytes.
 * MalformedUtf8At walks the text by the lengths Utf8SequenceAt returns and stops at its first 0.
 */
#include "problems/utf8_text.h"

namespace morvela {

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // Read ahead of the length check, so i must be below text.size().
  const unsigned char b0 = byte(i);
  std::size_t length = 0;
  // Narrowed for four lead bytes: E0 80 and F0 80 would be overlong, ED A0 a surrogate, F4 90 past
  // U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (b0 < 0x80) length = 1;
  else if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
  else if (b0 == 0xE0) length = 3, low = 0xA0;
  else if (b0 == 0xED) length = 3, high = 0x9F;
  else if (b0 >= 0xE1 && b0 <= 0xEF) length = 3;
  else if (b0 == 0xF0) length = 4, low = 0x90;
  else if (b0 == 0xF4) length = 4, high = 0x8F;
  else if (b0 >= 0xF1 && b0 <= 0xF3) length = 4;
  // Comes before the loop, which would otherwise read past the end of a sequence cut short.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0u) != 0x80u) return 0;
  }
  return length;
}

std::optional<std::size_t> MalformedUtf8At(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+2460 splits into 2, 0x11 and 0x20, giving E2 91 A0.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

} // namespace morvela
