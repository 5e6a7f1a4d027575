#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// The picture-button sheets: the problem of row r, column c in its
// ProblemPlacement (the multiplicand over the multiplier, the times sign, the
// rule and, with the answers option, the product in the answer strip); on a
// key page its working follows in red.
void DrawMultiplicationProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                               const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                               const SheetOptions& options, bool key);

// The corner the problem leaves free at the top-left of its box, for its number.
Rect MultiplicationNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                             std::int32_t r, std::int32_t c);

// Every problem's マス目, before any problem is drawn: the grid of one row
// reaches up towards the working of the row above, which must stay on top.
void DrawMultiplicationGrids(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet);

} // namespace morvela
