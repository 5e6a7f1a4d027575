#pragma once

#include <cstdint>
#include <string>

#include "sheet/glyph_id.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// The colour of the lines that follow: black, the answer key's red (the red
// of the key's digit pictures), or the light grey of a grid of cells. Every
// page begins in black.
enum class Ink { Black, Red, Light };

// What the red of an answer key is printed in: red, or black for a printer
// or a duplicator that has no red (解答を黒で印刷). The key's marks stay apart
// from the problem's digits by their place, size and shape.
enum class KeyInk { Red, Black };

// What a sheet is drawn with. Coordinates are device pixels of the page
// area, origin at its top-left corner. Any operation may throw PrintFailure.
class Drawing {
public:
  virtual ~Drawing() = default;

  // Stretches the glyph's picture to fill the rectangle exactly, opaque.
  // GlyphId::None draws nothing.
  virtual void StretchDraw(const Rect& rect, GlyphId glyph) = 0;
  virtual void SetPenWidth(std::int32_t width) = 0;
  virtual void SetInk(Ink ink) = 0;
  virtual void MoveTo(Point point) = 0;
  virtual void LineTo(Point point) = 0;
  // Height of the full character cell in device pixels.
  virtual void SetFontHeight(std::int32_t height) = 0;
  // Writes text with the top-left corner of its first character cell at the point.
  virtual void TextOut(Point point, const std::string& text) = 0;
  // Fills the rectangle in black, edge to edge: the modules of a QR code.
  virtual void FillRect(const Rect& rect) = 0;
};

} // namespace morvela
