#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of an addition, subtraction or ×1-digit problem of the kind at the
// level: nothing when the draw does not pass the level's rules. Mixed draws
// one of the kind's other levels at random first. docs/kinds.md states every
// level's rule. Throws std::invalid_argument for a level the kind does not
// offer.
std::optional<Problem> TryColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random);

// How often a top number may stand on a sheet of the kind at the level.
const TopCaps& ColumnCaps(TSheetType type, SheetLevel level);

} // namespace morvela
