#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of a problem of one of the five picture-button sheets, with the
// sheet's own tests: nothing when a test fails. They have no levels.
std::optional<Problem> TryMultiplicationCandidate(TSheetType type, SheetLevel level, RandomSource& random);

} // namespace morvela
