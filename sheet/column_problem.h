#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Draws the problem of row r, column c of a sheet of addition, subtraction or
// multiplication by one digit: the two numbers right-aligned in digit cells,
// the sign in its own cell left of the second, the rule, and on a key page
// the working in red.
void DrawColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                       std::int32_t r, std::int32_t c, const SheetOptions& options, bool key);

} // namespace morvela
