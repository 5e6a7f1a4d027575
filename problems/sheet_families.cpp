#include "problems/sheet_families.h"

#include <array>

#include "problems/column_fills.h"
#include "problems/column_working.h"
#include "problems/division_fills.h"
#include "problems/long_division.h"
#include "problems/multiplication_fills.h"
#include "problems/partial_products.h"

namespace morvela {
namespace {

// One line a family, in the order of SheetFamily.
constexpr std::array<FamilyRules, 3> kFamilies{{
    {TryMultiplicationCandidate, nullptr, WorkMultiplicationProblem, false},
    {TryColumnCandidate, ColumnCaps, WorkColumnProblem, false},
    {TryDivisionCandidate, DivisionCaps, WorkDivisionProblem, true},
}};

} // namespace

const FamilyRules& RulesOf(SheetFamily family) { return kFamilies.at(static_cast<std::size_t>(family)); }

std::string AnswerText(const Answer& answer) {
  std::string text = ToText(answer.Result);
  if (answer.Remainder) text += " あまり " + ToText(*answer.Remainder);
  return text;
}

} // namespace morvela
