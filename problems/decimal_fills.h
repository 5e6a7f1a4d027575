#pragma once

#include <optional>

#include "problems/sheet_types.h"

namespace morvela {

// One draw of a decimal problem of the kind at the level: the sum or
// difference of dadd-1, dsub-1, dadd-2 and dsub-2, the product of dmul-1,
// dmul-2 and dmul-d, the quotient of ddiv-1, ddiv-2 and ddiv-d (with how far
// it is asked for). Nothing when the draw does not pass the level's rule;
// docs/kinds.md states every rule, and a problem passes the rule of one
// level of its kind at most. Mixed draws one of the kind's other levels at
// random first. Throws std::invalid_argument for a level the kind does not
// offer or a kind of another family.
std::optional<Problem> TryDecimalColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random);
std::optional<Problem> TryDecimalProductCandidate(TSheetType type, SheetLevel level, RandomSource& random);
std::optional<Problem> TryDecimalDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random);

// How often a top number may stand on a decimal sheet: twice at most, at
// every level, each having top numbers enough for that.
const TopCaps& DecimalCaps(TSheetType type, SheetLevel level);

} // namespace morvela
