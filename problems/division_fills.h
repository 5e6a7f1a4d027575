#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of a division of the kind at the level (First the dividend,
// Second the divisor) that meets the level's rules (docs/kinds.md): each
// divisor the level has as likely as another, then each of its problems;
// Mixed takes one of the kind's other levels evenly first.
// Every draw passes. Throws std::invalid_argument for a level the kind does
// not offer.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random);

// How often a dividend may stand on a sheet of the kind at the level.
const TopCaps& DivisionCaps(TSheetType type, SheetLevel level);

} // namespace morvela
