/*
 * Works a long division digit by digit and lays it out as rows. DivideInColumns carries what is
 * left from place to place and records quotient digits and steps; WorkDivision then turns its
 * places, counted from the left, into places counted from the ones.
 */
#include "problems/long_division.h"

#include <stdexcept>

namespace morvela {

LongDivision DivideInColumns(std::int64_t dividend, std::int64_t divisor) {
  if (divisor < 1 || dividend < 0) throw std::invalid_argument("a division needs a positive divisor");
  const std::int32_t places = DigitCount(dividend);
  const auto digitAt = [&](std::int32_t place) { return DigitAt(Number(dividend), places - 1 - place); };

  LongDivision division;
  std::int64_t left = 0;  // the part of the dividend still to divide
  for (std::int32_t place = 0; place < places; ++place) {
    left = left * 10 + digitAt(place);
    // The ones place is never skipped, so 5 ÷ 7 still gets its quotient digit 0.
    if (division.Quotient.empty() && left < divisor && place + 1 < places) continue;
    // What was left is below the divisor, so the digit is at most 9.
    const auto digit = static_cast<std::int32_t>(left / divisor);
    division.Quotient.push_back({digit, place});
    division.QuotientValue = division.QuotientValue * 10 + digit;
    if (digit > 0) {
      // Partial takes `left` before the subtraction below changes it.
      division.Steps.push_back({{digit * divisor, place}, {}, left});
      left -= digit * divisor;
    }
    // No step yet means a quotient of 0, and there is no last step to update. Otherwise a 0 digit
    // rewrites the Rest of the step before it.
    if (division.Steps.empty()) continue;
    // The next digit comes down beside what is left; after the ones place,
    // what is left is the remainder.
    division.Steps.back().Rest =
        place + 1 < places ? DivisionLine{left * 10 + digitAt(place + 1), place + 1} : DivisionLine{left, place};
  }
  division.Remainder = left;
  return division;
}

Working WorkDivision(std::int64_t dividend, std::int64_t divisor) {
  const LongDivision division = DivideInColumns(dividend, divisor);
  // The long division counts places from the dividend's first digit.
  const std::int32_t last = DigitCount(dividend) - 1;
  Working working;
  // This refers into Rows, so its digits are filled before the loop adds rows, which could move
  // it.
  WrittenRow& quotient = working.Rows.emplace_back();
  quotient.Role = RowRole::Quotient;
  // In 156 ÷ 3 the 5 has Place 1 and `last` is 2, so it stands at the tens.
  for (const QuotientDigit& q : division.Quotient) quotient.Digits.push_back({last - q.Place, q.Digit});
  for (std::size_t s = 0; s < division.Steps.size(); ++s) {
    const auto step = static_cast<std::int32_t>(s);
    const DivisionStep& written = division.Steps[s];
    working.Rows.push_back(
        WrittenNumber(RowRole::StepProduct, written.Product.Value, last - written.Product.EndPlace, step));
    working.Rows.push_back(WrittenNumber(RowRole::StepRest, written.Rest.Value, last - written.Rest.EndPlace, step));
  }
  working.Result.Result = division.QuotientValue;
  if (division.Remainder != 0) working.Result.Remainder = division.Remainder;
  return working;
}

Working WorkDivisionProblem(const SheetTypeRow&, const Problem& problem) {
  return WorkDivision(problem.First.Digits, problem.Second.Digits);
}

} // namespace morvela
