/*
 * Binds each family of kinds to the functions that draw, cap and work its problems, and turns a
 * worked answer, or how far a quotient is to be worked, into the sheet's words.
 */
#include "problems/sheet_families.h"

#include <array>

#include "problems/column_fills.h"
#include "problems/column_working.h"
#include "problems/decimal_fills.h"
#include "problems/decimal_working.h"
#include "problems/division_fills.h"
#include "problems/long_division.h"
#include "problems/multiplication_fills.h"
#include "problems/partial_products.h"

namespace morvela {
namespace {

// One line a family, in the order of SheetFamily.
constexpr std::array<FamilyRules, 6> kFamilies{{
    {TryMultiplicationCandidate, nullptr, WorkMultiplicationProblem, false, false},
    {TryColumnCandidate, ColumnCaps, WorkColumnProblem, false, false},
    {TryDivisionCandidate, DivisionCaps, WorkDivisionProblem, true, false},
    {TryDecimalColumnCandidate, DecimalCaps, WorkDecimalColumnProblem, false, false},
    {TryDecimalProductCandidate, DecimalCaps, WorkDecimalProductProblem, false, false},
    {TryDecimalDivisionCandidate, DecimalCaps, WorkDecimalDivisionProblem, true, true},
}};

} // namespace

// The family's value is the index into the table, so a line out of enum order would give a kind
// another family's rules. A value past the last line throws std::out_of_range.
const FamilyRules& RulesOf(SheetFamily family) { return kFamilies.at(static_cast<std::size_t>(family)); }

std::string ResultText(const Answer& answer) {
  return answer.Approximate ? "約 " + ToText(answer.Result) : ToText(answer.Result);
}

std::string AnswerText(const Answer& answer) {
  std::string text = ResultText(answer);
  // Tests that a remainder is set, not how large it is, so a remainder set to 0 is written too.
  if (answer.Remainder) text += " あまり " + ToText(*answer.Remainder);
  return text;
}

std::string_view AskedWords(QuotientStop stop) {
  switch (stop) {
  case QuotientStop::OnesRemainder: return "商は一の位まで、あまりも出す";
  case QuotientStop::TenthsRemainder: return "商は1/10の位まで、あまりも出す";
  case QuotientStop::RoundTenths: return "四捨五入で1/10の位まで";
  case QuotientStop::RoundTwoFigures: return "四捨五入で上から2けた";
  case QuotientStop::AsKind: break;
  }
  // Reached for AsKind and for a value outside the enum. The other cases view string literals, so
  // the result stays valid.
  return {};
}

} // namespace morvela
