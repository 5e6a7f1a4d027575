#pragma once

#include <cstdint>
#include <vector>

#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// A number of a division's working, by where its last digit stands: under
// dividend place EndPlace, place 0 being the dividend's first digit.
struct DivisionLine {
  std::int64_t Value = 0;
  std::int32_t EndPlace = 0;
  friend bool operator==(const DivisionLine&, const DivisionLine&) = default;
};

// A digit of the quotient and the dividend place it stands over.
struct QuotientDigit {
  std::int32_t Digit = 0;
  std::int32_t Place = 0;
  friend bool operator==(const QuotientDigit&, const QuotientDigit&) = default;
};

// One step of the working: the divisor times a non-zero quotient digit,
// right-aligned under the part of the dividend it is taken from; under its
// rule what is left, with the next digit brought down beside it. After the
// last step, what is left is the remainder, ending under the ones place.
// Partial is the part of the dividend the step divides (what its quotient
// digit is estimated from).
struct DivisionStep {
  DivisionLine Product;
  DivisionLine Rest;
  std::int64_t Partial = 0;
  friend bool operator==(const DivisionStep&, const DivisionStep&) = default;
};

struct LongDivision {
  // Left to right, from the first place whose part of the dividend holds the
  // divisor (nothing stands over the 1 of 156 ÷ 3) to the ones place.
  std::vector<QuotientDigit> Quotient;
  std::vector<DivisionStep> Steps;
  std::int64_t QuotientValue = 0;
  std::int64_t Remainder = 0;
  friend bool operator==(const LongDivision&, const LongDivision&) = default;
};

// The working as grade 4 writes it. A 0 inside the quotient (618 ÷ 3 = 206)
// is written in the quotient, but gets no line of zeros under it: the next
// digit is brought down beside what was left (1, then 18) and the next step
// goes on from there. What is left is written as the number it makes, so a
// difference of 0 is not written before a brought-down digit (96 ÷ 3 leaves
// 6 under the 9's rule, not 06). A dividend smaller than the divisor gives
// a quotient of 0 and no step. The fills classify their levels from it and
// the key writes it: the one long division of the program. Throws
// std::invalid_argument for a divisor below 1 or a negative dividend.
LongDivision DivideInColumns(std::int64_t dividend, std::int64_t divisor);

// The long division as a working, every digit at its place counted from the
// dividend's ones: the quotient over the dividend, then each step's product
// (RowRole::StepProduct) and what is left under its rule (StepRest); the
// answer the quotient and, where it is not 0, the remainder.
Working WorkDivision(std::int64_t dividend, std::int64_t divisor);

// The same for a problem of the Division family (First the dividend).
Working WorkDivisionProblem(const SheetTypeRow& row, const Problem& problem);

} // namespace morvela
