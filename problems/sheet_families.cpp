#include "problems/sheet_families.h"

#include <array>

#include "problems/column_fills.h"
#include "problems/column_working.h"
#include "problems/division_fills.h"
#include "problems/long_division.h"
#include "problems/multiplication_fills.h"

namespace morvela {
namespace {

Answer SolveProduct(const SheetTypeRow&, const Problem& p) { return {p.First.Digits * p.Second.Digits, {}}; }

Answer SolveColumns(const SheetTypeRow& row, const Problem& p) {
  return {WorkColumns(row.Op, p.First.Digits, p.Second.Digits).Result, {}};
}

Answer SolveDivision(const SheetTypeRow&, const Problem& p) {
  const LongDivision division = DivideInColumns(p.First.Digits, p.Second.Digits);
  Answer answer{division.QuotientValue, {}};
  if (division.Remainder != 0) answer.Remainder = division.Remainder;
  return answer;
}

// One line a family, in the order of SheetFamily.
constexpr std::array<FamilyRules, 3> kFamilies{{
    {TryMultiplicationCandidate, nullptr, SolveProduct, false},
    {TryColumnCandidate, ColumnCaps, SolveColumns, false},
    {TryDivisionCandidate, DivisionCaps, SolveDivision, true},
}};

} // namespace

const FamilyRules& RulesOf(SheetFamily family) { return kFamilies.at(static_cast<std::size_t>(family)); }

std::string AnswerText(const Answer& answer) {
  std::string text = ToText(answer.Result);
  if (answer.Remainder) text += " あまり " + ToText(*answer.Remainder);
  return text;
}

} // namespace morvela
