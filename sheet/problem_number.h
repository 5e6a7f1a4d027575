#pragma once

#include <cstdint>
#include <string>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// 問題番号: each problem's number, ① ② …, written small at the top-left of
// the problem's own box (its grid column, SheetLayout::ProblemColumn, by its
// row), in the corner the problem leaves free there:
// - the five multiplication sheets: the first line's first cells, left of
//   where its grid and carry boxes begin (the times sign is on the line below);
// - addition, subtraction and ×1-digit: above the sign's column, left of the
//   first carry box and over the grid's top line;
// - division: above the divisor, left of the bracket and the quotient.
// Nothing of the row above reaches down into it, nor anything of the
// problem to the left.
Rect NumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
               std::int32_t c);

// Where the number goes in that box: at its top-left, a little inside, as
// high as three quarters of the box where it is that wide, and never higher
// than a name in the header.
TextPlace NumberPlace(const Rect& box, const SheetLayout& layout);

// Writes the number of the problem in slot `slot` into its box.
void DrawNumberLabel(Drawing& drawing, const SheetLayout& layout, const Rect& box, std::int32_t slot);

} // namespace morvela
