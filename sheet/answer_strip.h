#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// How wide a text is, in font heights: generously, so that it always fits.
// A character outside ASCII (kana, kanji, a circled number) is taken as a
// full square, the rest (digits, spaces) as seven tenths.
double EmsOf(const std::string& text);

// A problem's number as it is printed: ① to ⑳, then ㉑ to ㉟ and ㊱ to ㊿
// (slots 1 to 50).
std::string NumberLabel(std::int32_t slot);

// One text of the strip: a problem's number, a space and its answer.
struct StripText {
  TextPlace Place;
  std::string Text;
  friend bool operator==(const StripText&, const StripText&) = default;
};

// The answer strip, numbered and in slot order, `answers[0]` being slot 1's:
// lines at the foot of the page, between the last problem row and the
// sheet's code, from the left margin to the right one. The texts stand in
// columns a line's width shared out evenly, as many a line as fit, written as
// large as lets every line in, but never smaller than 2.5 mm on a page as tall
// as JIS B5 (a 102.8th of the page's height), so at least that on A4 and
// Letter as well. A line is a quarter of a font height below the one above.
std::vector<StripText> LayOutAnswerStrip(const SheetLayout& layout, const std::vector<std::string>& answers);

// The smallest a strip text is written: 2.5/257 of the page's height.
std::int32_t LeastStripFontHeight(std::int32_t pageHeight);

// Writes the strip: one font op, then each text.
void DrawAnswerStrip(Drawing& drawing, const SheetLayout& layout, const std::vector<std::string>& answers);

} // namespace morvela
