#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of a division of the kind at the level (First the dividend,
// Second the divisor): nothing when the draw does not pass the level's rules.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random);

} // namespace morvela
