#include "problems/sheet_families.h"

#include <array>

#include "problems/column_fills.h"
#include "problems/column_working.h"
#include "problems/decimal_division.h"
#include "problems/decimal_fills.h"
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

Answer SolveDecimalColumns(const SheetTypeRow& row, const Problem& p) {
  return {Trimmed(row.Op == Operation::Add ? Sum(p.First, p.Second) : Difference(p.First, p.Second)), {}};
}

Answer SolveDecimalProduct(const SheetTypeRow&, const Problem& p) { return {Trimmed(Product(p.First, p.Second)), {}}; }

Answer SolveDecimalDivision(const SheetTypeRow&, const Problem& p) {
  const DecimalDivision division = DivideDecimals(p.First, p.Second, p.Stop);
  switch (p.Stop) {
  case QuotientStop::OnesRemainder:
  case QuotientStop::TenthsRemainder: return {division.Quotient, division.Remainder};
  case QuotientStop::RoundTenths:
  case QuotientStop::RoundTwoFigures: return {division.Rounded.value_or(division.Quotient), {}, true};
  case QuotientStop::AsKind: break;
  }
  Answer answer{Trimmed(division.Quotient), {}};
  if (division.Remainder.Digits != 0) answer.Remainder = division.Remainder;
  return answer;
}

// One line a family, in the order of SheetFamily.
constexpr std::array<FamilyRules, 6> kFamilies{{
    {TryMultiplicationCandidate, SolveProduct, false, false},
    {TryColumnCandidate, SolveColumns, false, false},
    {TryDivisionCandidate, SolveDivision, true, false},
    {TryDecimalColumnCandidate, SolveDecimalColumns, false, false},
    {TryDecimalProductCandidate, SolveDecimalProduct, false, false},
    {TryDecimalDivisionCandidate, SolveDecimalDivision, true, true},
}};

} // namespace

const FamilyRules& RulesOf(SheetFamily family) { return kFamilies.at(static_cast<std::size_t>(family)); }

std::string ResultText(const Answer& answer) {
  return answer.Approximate ? "約 " + ToText(answer.Result) : ToText(answer.Result);
}

std::string AnswerText(const Answer& answer) {
  std::string text = ResultText(answer);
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
  return {};
}

} // namespace morvela
