#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problems/number.h"

namespace morvela {

// The answer a pupil writes under a problem: a sum, a difference, a product
// or a quotient, and what a division leaves over.
struct Answer {
  Number Result;
  std::optional<Number> Remainder;
  friend bool operator==(const Answer&, const Answer&) = default;
};

// What a row of the working is to the pupil who writes it.
enum class RowRole {
  Carry,        // small digits over the top number's columns: the carries
  Reduced,      // small digits over the lending digits: what each is left with
  Lending,      // the top number's digits that lend, each struck through
  Partial,      // one of several partial products, under the problem's rule
  Answer,       // under the last rule: the sum, the difference or the product
  Quotient,     // over the dividend
  StepProduct,  // a division step: the divisor times its quotient digit
  StepRest,     // under that step's rule: what is left, the next digits
                // brought down beside it; after the last step the remainder
};

// What a pupil does to a digit besides writing it. A row's digits are
// marked one by one, so that a mark of another kind (a 0 written small where
// a number has no digit, a point moved) is one more value here.
enum class DigitMark {
  None,
  Struck,  // struck through as it lends; its reduced value is the Reduced row's at its place
};

// One digit in the column of its place: 0 the ones, 1 the tens, and -1 the
// tenths, so that a decimal point stands between places 0 and -1 of every
// row of a problem.
struct WrittenDigit {
  std::int32_t Place = 0;
  std::int32_t Digit = 0;
  DigitMark Mark = DigitMark::None;
  friend bool operator==(const WrittenDigit&, const WrittenDigit&) = default;
};

struct WrittenRow {
  RowRole Role = RowRole::Answer;
  // Which partial product (from the multiplier's ones), or which division
  // step; 0 for the rest.
  std::int32_t Step = 0;
  // From the highest place, as the row is read.
  std::vector<WrittenDigit> Digits;
  friend bool operator==(const WrittenRow&, const WrittenRow&) = default;

  // The place of the row's last digit (its ones end).
  std::int32_t EndPlace() const { return Digits.back().Place; }
  // The digits read as one whole number, places between them ignored.
  std::int64_t Value() const;
};

// Everything a pupil writes while working one problem, besides the problem
// itself, each digit in its place's column; and the answer it gives. Built
// once per problem by its family's rules (FamilyRules::Work): the fills
// classify their levels from it, and the sheet, the key, the answer strip and
// the CSV read it. Rows in the order a key draws them.
struct Working {
  std::vector<WrittenRow> Rows;
  Answer Result;
  friend bool operator==(const Working&, const Working&) = default;

  // The row of the role and step; nothing where the working has none.
  const WrittenRow* Find(RowRole role, std::int32_t step = 0) const;
};

// The row writing the whole number `value` with its last digit at endPlace.
WrittenRow WrittenNumber(RowRole role, std::int64_t value, std::int32_t endPlace, std::int32_t step = 0);

} // namespace morvela
