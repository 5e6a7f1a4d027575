#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/division_layout.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws the division of row r, column c as pupils write it: the divisor left
// of the bracket, the dividend under the rule, cells for the quotient above
// it; on a key page the quotient and each step's working in red.
void DrawDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                         const ProblemRecord& problem, std::int32_t r, std::int32_t c, const SheetOptions& options,
                         bool key);

// マス目: the cells of the quotient (over every place of the dividend), of
// the dividend and of the divisor, and a line of cells under every place for
// each line the longest working of the kind writes, light and thin, under
// everything else.
void DrawDivisionGrid(Drawing& drawing, const DivisionFrame& frame, DivisionDigits digits);

// The corner of the problem's box its number may take: above the divisor,
// left of the bracket, over the bracket's top and the rule.
Rect DivisionNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                       std::int32_t c);

} // namespace morvela
