#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheet/destination.h"
#include "sheet/drawing.h"

namespace morvela {

// A key printed in black (解答を黒で印刷) for a printer or a duplicator that
// has no red: passes every call on to the output's own drawing, the key's
// red digits with the black digits' pictures and its red lines in black.
// The digits of a working stay apart from the problem's by their place and
// size, a lending digit by its stroke. The trace keeps what each mark is:
// only what prints a page draws through this.
class BlackKeyDrawing final : public Drawing {
public:
  explicit BlackKeyDrawing(Drawing& to) : to_(to) {}

  void StretchDraw(const Rect& rect, GlyphId glyph) override { to_.StretchDraw(rect, BlackGlyph(glyph)); }
  void SetPenWidth(std::int32_t width) override { to_.SetPenWidth(width); }
  void SetInk(Ink ink) override { to_.SetInk(ink == Ink::Red ? Ink::Black : ink); }
  void MoveTo(Point point) override { to_.MoveTo(point); }
  void LineTo(Point point) override { to_.LineTo(point); }
  void SetFontHeight(std::int32_t height) override { to_.SetFontHeight(height); }
  void TextOut(Point point, const std::string& text) override { to_.TextOut(point, text); }
  void FillRect(const Rect& rect) override { to_.FillRect(rect); }

  static GlyphId BlackGlyph(GlyphId glyph) {
    if (glyph == GlyphId::RedPoint) return GlyphId::Point;
    if (glyph < GlyphId::RedDigit0 || glyph > GlyphId::RedDigit9) return glyph;
    return static_cast<GlyphId>(static_cast<std::int32_t>(glyph) - static_cast<std::int32_t>(GlyphId::RedDigit0) +
                                static_cast<std::int32_t>(GlyphId::Digit0));
  }

private:
  Drawing& to_;
};

// What an output draws the page with: its own drawing, or on a key page
// printed in black that drawing through `black`, which holds it for the page.
inline Drawing& InkedFor(const PageInfo& page, Drawing& own, std::optional<BlackKeyDrawing>& black) {
  if (page.KeyMarks != KeyInk::Black) return own;
  return black.emplace(own);
}

} // namespace morvela
