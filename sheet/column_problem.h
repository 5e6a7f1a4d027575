#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/column_layout.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws the problem of row r, column c of a sheet of addition, subtraction or
// multiplication by one digit in the cells of PlaceColumnCells: the two
// numbers right-aligned, the sign in its own cell left of the second and the
// rule (the answer strip is DrawSheet's). With
// マス目 (options.Grid) the cells and the small boxes above are drawn first,
// in light ink. On a key page the working of WorkColumns follows in red: the
// small carries or reduced values, a strike through each lending digit, and
// the answer in its cells.
void DrawColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                       std::int32_t r, std::int32_t c, const SheetOptions& options, bool key);

// The sign written left of the second number: ＋, − or ×.
GlyphId SignGlyphOf(Operation op);

// マス目: every cell of the three lines, and a small box above each column
// of the top number a carry can be written over (all but the last), light
// and thin, under everything else.
void DrawColumnGrid(Drawing& drawing, const ColumnCells& cells);

// The corner of the problem's box its number may take: from its column's
// left edge to the sign's column's right edge, above the grid's top line and
// the carry boxes (none is over the sign's column).
Rect ColumnNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                     std::int32_t c);

} // namespace morvela
