#pragma once

#include <cstdint>
#include <string>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// 問題番号: each problem's number, ① ② …, written small at the top-left of
// the problem's own box, in the corner its family leaves free there
// (FamilyDrawer::NumberBox): nothing of the row above reaches down into it,
// nor anything of the problem to the left.
// Where the number goes in that box: at its top-left, a little inside, as
// high as three quarters of the box where it is that wide, and never higher
// than a name in the header.
TextPlace NumberPlace(const Rect& box, const SheetLayout& layout);

// Writes the number of the problem in slot `slot` into its box.
void DrawNumberLabel(Drawing& drawing, const SheetLayout& layout, const Rect& box, std::int32_t slot);

} // namespace morvela
