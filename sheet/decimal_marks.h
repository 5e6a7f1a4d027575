#pragma once

#include <cstdint>
#include <vector>

#include "problems/number.h"
#include "problems/working.h"
#include "sheet/drawing.h"

namespace morvela {

// What the decimal families draw besides digits: the point, 0s written
// small, and the slashes through what is struck off.

// The decimal point's picture, at the foot of the line at x between the ones
// cell and the tenths cell: a fifth of a digit high, its ink's foot on the
// foot of the digit picture beside it.
Rect PointRect(std::int32_t lineX, const Rect& digit);

// A digit written small in its cell (a 0 added at a number's end): three
// fifths of the cell's digit picture, on its foot, centred across.
Rect SmallRect(const Rect& digit);

// Red slashes, one across each picture, from its lower left corner to its
// upper right; the ink back to black after. Nothing for none.
void DrawSlashes(Drawing& drawing, const std::vector<Rect>& pictures, std::int32_t pen);

// The digits of the number from its first to its last place (a 0 before the
// point where it is below 1), each with its place: 2.38 gives 2 at 0, 3 at
// -1, 8 at -2.
template <typename Draw>
void ForEachDigit(const Number& number, Draw draw) {
  for (std::int32_t place = DigitCount(number) - 1 - number.Places; place >= -number.Places; --place)
    draw(place, DigitAt(number, place));
}

} // namespace morvela
