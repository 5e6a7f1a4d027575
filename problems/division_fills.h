#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of a division of the kind at the level (First the dividend,
// Second the divisor), each problem that meets the level's rules (docs/kinds.md)
// equally likely; Mixed takes one of the kind's other levels evenly first.
// Every draw passes. Throws std::invalid_argument for a level the kind does
// not offer.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random);

} // namespace morvela
