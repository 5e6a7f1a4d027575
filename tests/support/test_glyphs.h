#pragma once

#include "outputs/glyph_set.h"

namespace morvela::testing {

// The program's glyph set, loaded once for all the tests of a program.
inline const GlyphSet& Glyphs() {
  static const GlyphSet glyphs = GlyphSet::Load();
  return glyphs;
}

} // namespace morvela::testing
