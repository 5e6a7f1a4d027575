#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace morvela {

// The handwritten pictures a sheet is drawn with, by name: a drawing is told
// which picture goes where, and each output finds its own pixels for it, so
// that a page can be described without any image in hand. The trace names
// them. A PDF lists its pictures in this order.
enum class GlyphId : std::int32_t {
  Digit0 = 0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  RedDigit0, RedDigit1, RedDigit2, RedDigit3, RedDigit4, RedDigit5, RedDigit6, RedDigit7, RedDigit8, RedDigit9,
  Times, Name, Open, Close,
  // The signs of the other operations: ＋ and − beside the second number,
  // and the curve of division's bracket, left of the rule over the dividend.
  Plus, Minus, Bracket,
  // A decimal point, at the foot of the line between the ones and the
  // tenths; and the same in red, for the answer's point on a key.
  Point, RedPoint,
  None
};

// How many ids there are, None included.
inline constexpr std::size_t kGlyphCount = static_cast<std::size_t>(GlyphId::None) + 1;

// The picture of a digit from 0 to 9; none for any other value.
constexpr std::optional<GlyphId> DigitGlyph(std::int32_t digit) {
  if (digit < 0 || digit > 9) return std::nullopt;
  return static_cast<GlyphId>(static_cast<std::int32_t>(GlyphId::Digit0) + digit);
}

// The same in the answer key's red.
constexpr std::optional<GlyphId> RedDigitGlyph(std::int32_t digit) {
  if (digit < 0 || digit > 9) return std::nullopt;
  return static_cast<GlyphId>(static_cast<std::int32_t>(GlyphId::RedDigit0) + digit);
}

} // namespace morvela
