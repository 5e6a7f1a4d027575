#pragma once

#include <array>
#include <cstdint>

#include "sheet/picture.h"

namespace morvela {

// The fourteen handwritten pictures every sheet is drawn with, loaded once
// from the program's resources and never changed. Copies share the pixels.
struct GlyphSet {
  std::array<Picture, 10> Digits;  // by value, 0 to 9
  Picture Times;                   // the times sign
  Picture Name;                    // the word なまえ
  Picture Open;                    // opening bracket
  Picture Close;                   // closing bracket
  std::array<Picture, 10> RedDigits;  // the working on an answer key, by value

  // Throws std::runtime_error naming a picture that is missing.
  static GlyphSet Load();
};

// The picture of a digit from 0 to 9, or nullptr for any other value.
const Picture* DigitGlyph(const GlyphSet& glyphs, std::int32_t digit);
// The same in the answer key's red.
const Picture* RedDigitGlyph(const GlyphSet& glyphs, std::int32_t digit);

} // namespace morvela
