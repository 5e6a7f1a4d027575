#include "problems/decimal_working.h"

#include <algorithm>

#include "problems/column_working.h"
#include "problems/decimal_division.h"
#include "problems/partial_products.h"

namespace morvela {
namespace {

// The answer as written under the rule: its trailing 0s after the point
// struck off, and the point with them where nothing is left after it.
WrittenRow AnswerRow(RowRole role, const Number& answer, std::int32_t step = 0) {
  WrittenRow row = WrittenDecimal(role, answer, step);
  const std::int32_t zeros = TrailingZeros(answer);
  for (WrittenDigit& digit : row.Digits)
    if (digit.Place < zeros - answer.Places) digit.Mark = DigitMark::StruckOff;
  if (zeros > 0 && zeros == answer.Places) row.Point = PointMark::Struck;
  return row;
}

// Small 0s at the places from `high` down to `low`.
WrittenRow AddedZeros(std::int32_t high, std::int32_t low) {
  WrittenRow row{RowRole::Added, 0, {}};
  for (std::int32_t place = high; place >= low; --place) row.Digits.push_back({place, 0, DigitMark::Small});
  return row;
}

} // namespace

Working WorkDecimalColumnProblem(const SheetTypeRow& row, const Problem& problem) {
  const Number &a = problem.First, &b = problem.Second;
  const std::int32_t places = std::max(a.Places, b.Places);
  const Number top = WithPlaces(a, places);
  // The whole-number columns, their column k (0 the last) at place k - places.
  const ColumnWorking columns = WorkColumns(row.Op, top.Digits, WithPlaces(b, places).Digits);
  Working working;
  if (row.Op == Operation::Subtract && a.Places < places) working.Rows.push_back(AddedZeros(-a.Places - 1, -places));
  std::vector<ColumnMark> marks = columns.Marks;
  // The whole-number columns end at the numbers' first digits; a carry out
  // of them into a 0 written before the point (0.9 + 0.6) is written over it.
  const std::int32_t written = std::max(DigitCount(a) - a.Places, DigitCount(b) - b.Places) - 1;
  const std::int32_t worked = std::max(DigitCount(top.Digits), DigitCount(WithPlaces(b, places).Digits));
  if (row.Op == Operation::Add && DigitCount(columns.Result) > worked && worked - places <= written)
    marks.push_back({worked, 1});
  if (!marks.empty()) {
    WrittenRow& small = working.Rows.emplace_back();
    small.Role = row.Op == Operation::Subtract ? RowRole::Reduced : RowRole::Carry;
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) small.Digits.push_back({mark->Place - places, mark->Digit});
  }
  if (!columns.Struck.empty()) {
    WrittenRow& struck = working.Rows.emplace_back();
    struck.Role = RowRole::Lending;
    for (auto column = columns.Struck.rbegin(); column != columns.Struck.rend(); ++column)
      struck.Digits.push_back({*column - places, DigitAt(top, *column - places), DigitMark::Struck});
  }
  const Number answer{columns.Result, places};
  working.Rows.push_back(AnswerRow(RowRole::Answer, answer));
  working.Result = {Trimmed(answer), {}};
  return working;
}

Working WorkDecimalProductProblem(const SheetTypeRow&, const Problem& problem) {
  const Number product = Product(problem.First, problem.Second);
  const std::vector<WorkingRow> partials = WorkingRows(static_cast<std::int32_t>(problem.First.Digits),
                                                       static_cast<std::int32_t>(problem.Second.Digits));
  Working working;
  if (partials.size() > 1)
    for (std::size_t i = 0; i < partials.size(); ++i)
      working.Rows.push_back(WrittenNumber(RowRole::Partial, partials[i].Value, partials[i].Shift - product.Places,
                                           static_cast<std::int32_t>(i)));
  working.Rows.push_back(AnswerRow(RowRole::Answer, product));
  working.Result = {Trimmed(product), {}};
  return working;
}

Working WorkDecimalDivisionProblem(const SheetTypeRow&, const Problem& problem) {
  const DecimalDivision d = DivideDecimals(problem.First, problem.Second, problem.Stop);
  Working working;
  working.PointShift = d.Shift;
  // The moved dividend's own digits end at place -Places; the 0s written to
  // move its point are the last of those, the 0s divided on by follow.
  const std::int32_t added = -d.Dividend.Places + d.MoveZeros - 1;
  if (d.MoveZeros + d.DivideOnZeros > 0)
    working.Rows.push_back(AddedZeros(added, std::min(d.LastPlace, -d.Dividend.Places)));

  WrittenRow& quotient = working.Rows.emplace_back();
  quotient.Role = RowRole::Quotient;
  for (const PlacedDigit& q : d.QuotientDigits) quotient.Digits.push_back({q.Place, q.Digit});
  if (d.LastPlace < 0) quotient.Point = PointMark::Written;
  if (d.Rounded && !quotient.Digits.empty()) quotient.Digits.back().Mark = DigitMark::StruckOff;

  for (std::size_t s = 0; s < d.Columns.Steps.size(); ++s) {
    const auto step = static_cast<std::int32_t>(s);
    const DivisionStep& written = d.Columns.Steps[s];
    working.Rows.push_back(
        WrittenNumber(RowRole::StepProduct, written.Product.Value, d.PlaceOf(written.Product.EndPlace), step));
    if (s + 1 < d.Columns.Steps.size() || problem.Stop == QuotientStop::AsKind ||
        problem.Stop == QuotientStop::RoundTenths || problem.Stop == QuotientStop::RoundTwoFigures) {
      working.Rows.push_back(
          WrittenNumber(RowRole::StepRest, written.Rest.Value, d.PlaceOf(written.Rest.EndPlace), step));
      continue;
    }
    // The remainder: what is left with the dividend's last digits brought
    // down, its point at the dividend's point before it moved.
    WrittenRow rest = WrittenDecimal(RowRole::StepRest, d.Remainder, step);
    for (WrittenDigit& digit : rest.Digits) digit.Place += d.Shift;
    rest.PointAfter = d.Shift;
    working.Rows.push_back(rest);
  }

  switch (problem.Stop) {
  case QuotientStop::OnesRemainder:
  case QuotientStop::TenthsRemainder: working.Result = {d.Quotient, d.Remainder}; break;
  case QuotientStop::RoundTenths:
  case QuotientStop::RoundTwoFigures: working.Result = {d.Rounded.value_or(d.Quotient), {}, true}; break;
  case QuotientStop::AsKind:
    working.Result = {Trimmed(d.Quotient), {}};
    if (d.Remainder.Digits != 0) working.Result.Remainder = d.Remainder;
    break;
  }
  return working;
}

} // namespace morvela
