#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws a decimal addition or subtraction in the cells of PlaceColumnCells,
// one column a place from the higher number's first digit to the last place
// either number has: the digits by place, so that the points stand in one
// column (a whole number at its place, 7 in the ones), each point a picture
// at the foot of the line between the ones and the tenths; the sign left of
// the second number and the rule. With マス目 the cells are drawn first, the
// points on their line. On a key page the working follows in red
// (WorkDecimalColumnProblem): small 0s where the top number has no digit,
// the carries or the reduced values with the lending digits struck, then the
// answer with its point under the points, a slash through each 0 struck off
// and through the point where nothing is left after it.
void DrawDecimalColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                              const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                              const SheetOptions& options, bool key);

// The corner of the problem's box its number may take, as for the
// whole-number columns.
Rect DecimalColumnNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                            std::int32_t r, std::int32_t c);

} // namespace morvela
