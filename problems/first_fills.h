#pragma once

#include <optional>
#include <span>

#include "problems/sheet_types.h"

namespace morvela {

// The levels a kind offered when sheets were drawn by the first fills
// (FillEdition::First); empty for a kind added since.
std::span<const SheetLevel> FirstLevelsOf(TSheetType type);
bool HasFirstLevel(TSheetType type, SheetLevel level);

// One draw of the first fills, as TryCandidate drew it then: the five
// picture-button sheets by their own tests, the other kinds by the rules
// they had then. Throws std::invalid_argument for a level the kind did not
// offer.
std::optional<Problem> TryFirstCandidate(TSheetType type, SheetLevel level, RandomSource& random);

} // namespace morvela
