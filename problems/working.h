#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problems/number.h"

namespace morvela {

// The answer a pupil writes under a problem: a sum, a difference, a product
// or a quotient, and what a division leaves over. A decimal answer is
// written as the textbook writes it, its trailing 0s after the point struck
// (6.0 is 6); a rounded quotient is approximate (約 2.4).
struct Answer {
  Number Result;
  std::optional<Number> Remainder;
  bool Approximate = false;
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
  Added,        // 0s written small at the end of the top number or the
                // dividend: to take a decimal from a whole number (5 as
                // 5.00), to move a point, to divide on (わり進み)
};

// What a pupil does to a digit besides writing it. A row's digits are
// marked one by one, so that a mark of another kind (a 0 written small where
// a number has no digit, a point moved) is one more value here.
enum class DigitMark {
  None,
  Struck,     // struck through as it lends; its reduced value is the Reduced row's at its place
  Small,      // a 0 written small where the number has no digit (RowRole::Added)
  StruckOff,  // struck off the answer: a 0 at a decimal's end (6.40 is 6.4), a
              // rounded quotient's last digit
};

// How a row writes its decimal point.
enum class PointMark {
  None,     // no point: a whole number, or a row worked as one (a partial product)
  Written,  // the point, right after the digit at place PointAfter
  Struck,   // written, and struck off with the 0s after it (6.0 is 6)
};

// One digit in the column of its place: 0 the ones, 1 the tens, and -1 the
// tenths, so that a decimal point stands between places 0 and -1 of every
// row of a problem (a division by a decimal counts from its moved points).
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
  PointMark Point = PointMark::None;
  std::int32_t PointAfter = 0;  // the place of the digit the point follows: 0 but for a remainder at an old point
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
  // Dividing by a decimal: how many places both points move right first
  // (7.2 ÷ 0.24 by two); the rows' places count from the moved points.
  std::int32_t PointShift = 0;
  friend bool operator==(const Working&, const Working&) = default;

  // The row of the role and step; nothing where the working has none.
  const WrittenRow* Find(RowRole role, std::int32_t step = 0) const;
};

// The row writing the number as a pupil writes it, its last digit at place
// -Places, a 0 before the point where it is below 1 (0.06), and its point
// where it has places.
WrittenRow WrittenDecimal(RowRole role, const Number& number, std::int32_t step = 0);

// The row writing the whole number `value` with its last digit at endPlace.
WrittenRow WrittenNumber(RowRole role, std::int64_t value, std::int32_t endPlace, std::int32_t step = 0);

} // namespace morvela
