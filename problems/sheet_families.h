#pragma once

#include <optional>
#include <string>

#include "problems/number.h"
#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// What a family of kinds knows of its problems: how to draw one (as
// TryCandidate, for a kind of the family at one of its levels) and how to
// work one out, every row a pupil writes and the answer. The drawing of a
// family lives in sheet/family_drawers.cpp.
struct FamilyRules {
  std::optional<Problem> (*TryCandidate)(TSheetType type, SheetLevel level, RandomSource& random);
  // How often a top number may stand on a sheet; none for the picture-button
  // sheets, whose fills are as they always were.
  const TopCaps& (*CapsOf)(TSheetType type, SheetLevel level);
  Working (*Work)(const SheetTypeRow& row, const Problem& problem);
  bool HasRemainder;  // whether its answers can leave something over
};

const FamilyRules& RulesOf(SheetFamily family);

// The problem's working, as its family works it: what the key writes.
inline Working WorkOf(const SheetTypeRow& row, const Problem& problem) {
  return RulesOf(row.Family).Work(row, problem);
}

// The problem's answer, from its working: the one answer the sheet, the key,
// the answer strip and the CSV show.
inline Answer AnswerOf(const SheetTypeRow& row, const Problem& problem) { return WorkOf(row, problem).Result; }

// The answer as the answer strip writes it: 605, or 12 あまり 3.
std::string AnswerText(const Answer& answer);

} // namespace morvela
