#pragma once

#include <cstdint>

#include "problems/problem_count.h"
#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws a decimal multiplication of row r, column c on the page's square
// cells, as grade 4 and 5 write it: both numbers right-aligned whatever
// their points, each point a picture at the foot of the line after its ones
// digit; the times sign left of the second number and the rule. Under the
// rule a line of cells for each partial product and one for the product
// (one line alone where the multiplier has one digit), as many cells across
// as numbers of these lengths can need, drawn with マス目. On a key page, in
// red (WorkDecimalProductProblem): the partial products, the second rule
// (reaching left of the sign under a longer product), and the product with
// its point counted from the right, a slash through each 0 struck off and
// through the point where nothing is left after it.
void DrawDecimalProductProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                               const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                               const SheetOptions& options, bool key);

// The corner of the problem's box its number may take: above the first
// line, left of the sign's column's right edge.
Rect DecimalProductNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                             std::int32_t r, std::int32_t c);

// What a product of the kind needs of the page's cells.
CellNeed DecimalProductNeed(const SheetTypeRow& row, ProblemCount count);

} // namespace morvela
