#pragma once

#include <cstdint>
#include <vector>

#include "problems/number.h"
#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// A small digit written above a column of the top number: a carry, or the
// value a lending digit is left with.
struct ColumnMark {
  std::int32_t Place = 0;  // 0 the ones column, 1 the tens, ...
  std::int32_t Digit = 0;
  friend bool operator==(const ColumnMark&, const ColumnMark&) = default;
};

// What a pupil writes while working a column problem, besides the answer.
struct ColumnWorking {
  std::int64_t Result = 0;
  // Ones side first.
  std::vector<ColumnMark> Marks;
  // Subtraction only: the places of the top number's digits that lend, each
  // struck through, its Mark the value it is left with. A 0 that a borrow
  // passes through is left with 9; the digit that receives the ten gets no
  // mark of its own, as a pupil takes the ten in their head.
  std::vector<std::int32_t> Struck;
  friend bool operator==(const ColumnWorking&, const ColumnWorking&) = default;
};

// The working of first + second, first - second or first x second (second a
// single digit), column by column from the ones:
// - addition: each carry, a 1 above the next column; the carry out of the
//   highest column is the answer's first digit and is not written above;
// - subtraction: each lending digit struck, its reduced value above it;
// - multiplication by one digit: each carry (1 to 8) above the multiplicand's
//   next column; the last one is the product's first digits.
// Throws std::invalid_argument for division, a negative number, a negative
// difference, or a second number of more than one digit for multiplication.
ColumnWorking WorkColumns(Operation op, std::int64_t first, std::int64_t second);

// The problem's working as the Columns family writes it: the small digits
// over the top number (carries, or the reduced values of a difference),
// the lending digits struck, and the answer, ending in the ones column.
Working WorkColumnProblem(const SheetTypeRow& row, const Problem& problem);

} // namespace morvela
