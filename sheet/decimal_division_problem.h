#pragma once

#include <cstdint>
#include <optional>

#include "problems/problem_count.h"
#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws a decimal division of row r, column c in a DivisionFrame, as grades
// 4 and 5 write it: what the problem asks (AskedWords) small on a line above
// it; the divisor left of the bracket and the dividend under the rule, each
// digit in its cell and each point a picture at the foot of the line between
// the ones and the tenths; cells over the dividend for the quotient, and to
// its right for the 0s it may be given. On a key page, in red
// (WorkDecimalDivisionProblem): dividing by a decimal, the new points, each
// with a small curved arrow from the old one under the digits; the 0s the
// dividend is given, small; the quotient with its point over the dividend's
// (moved) point, a rounded quotient's last digit struck; each step's product,
// its rule and what is left, the remainder's point under the dividend's
// point as it stood.
void DrawDecimalDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                                const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                                const SheetOptions& options, bool key);

// The corner of the problem's box its number may take: left of the bracket,
// above its top.
Rect DecimalDivisionNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                              std::int32_t r, std::int32_t c);

// What a decimal division of the kind needs of the page's cells: the
// division's frame for the kind's longest working, and the line above it.
CellNeed DecimalDivisionNeed(const SheetTypeRow& row, ProblemCount count);

} // namespace morvela
