#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  bool AsksHowFar;    // whether its problems say how far a quotient is worked (AskedWords)
};

const FamilyRules& RulesOf(SheetFamily family);

// The problem's working, as its family works it: what the key writes.
inline Working WorkOf(const SheetTypeRow& row, const Problem& problem) {
  return RulesOf(row.Family).Work(row, problem);
}

// The problem's answer, from its working: the one answer the sheet, the key,
// the answer strip and the CSV show.
inline Answer AnswerOf(const SheetTypeRow& row, const Problem& problem) { return WorkOf(row, problem).Result; }

// The answer as the answer strip writes it: 605, 12 あまり 3, 6.4, 0.06,
// 24 あまり 0.2, 約 2.4.
std::string AnswerText(const Answer& answer);

// The answer's number as the strip writes it, without the remainder: 約 2.4.
std::string ResultText(const Answer& answer);

// What a problem asks beyond its numbers, in the words the sheet writes
// beside it: how far a quotient is worked. Empty where it asks what its kind
// always does.
std::string_view AskedWords(QuotientStop stop);

} // namespace morvela
