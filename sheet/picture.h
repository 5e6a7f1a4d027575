#pragma once

#include <QImage>

#include <cstdint>

namespace morvela {

// Which picture of the glyph set a picture is; the trace names it.
enum class GlyphId : std::int32_t {
  Digit0 = 0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Times, Name, Open, Close, None,
  RedDigit0, RedDigit1, RedDigit2, RedDigit3, RedDigit4, RedDigit5, RedDigit6, RedDigit7, RedDigit8, RedDigit9
};

// A picture as a sheet is drawn with it. Copies share the pixels: the PDF
// engine embeds an image once per document only when the very same image is
// drawn again, so a picture must never be deep-copied on its way to the page.
struct Picture {
  GlyphId Id = GlyphId::None;
  QImage Image;

  bool IsEmpty() const { return Image.isNull(); }
};

} // namespace morvela
