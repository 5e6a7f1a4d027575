#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// A digit of a working: its row in Working::Rows and its index in that
// row's Digits.
struct WorkingDigitRef {
  std::size_t Row = 0;
  std::size_t Digit = 0;
  friend bool operator==(const WorkingDigitRef&, const WorkingDigitRef&) = default;
};

// What a division by a decimal writes first, in no row: its points moved
// (Working::PointShift).
inline constexpr WorkingDigitRef kMovedPoints{std::numeric_limits<std::size_t>::max(), 0};

// The digit of row r that the row's point follows (at its PointAfter), with
// which the point is written; the row's last digit where none stands there.
WorkingDigitRef PointWriter(const Working& working, std::size_t r);

// One step of a working as a pupil writes it: a digit of the answer, a carry
// over the next column, a digit struck as it lends with what it is left
// with, a partial product, a quotient digit, a division step's product or
// what is left with the digits brought down.
struct WritingStep {
  RowRole Role = RowRole::Answer;  // a struck digit's step is Lending, with its Reduced value
  bool MovesPoints = false;        // the step of kMovedPoints, in no row (its Role means nothing)
  std::int32_t Step = 0;           // the row's Step: which partial product or division step
  std::int32_t Place = 0;          // the place of its (last) digit
  std::vector<WorkingDigitRef> Digits;  // in the order they are written
  friend bool operator==(const WritingStep&, const WritingStep&) = default;
};

// The working of a problem of the family, its digits in the order a pupil
// writes them, each digit in one step:
// - Column arithmetic, place by place from the ones: the digits that lend to
//   the column, the farthest first (a 0 lends only after its left has lent
//   to it), each struck with its reduced value; then the answer's digit; then
//   the carry written over the next column.
// - The picture sheets' multiplication: each partial product, then the
//   product, a row a step.
// - Division, quotient digit by quotient digit: the digit, then the product
//   of its step, then what is left with the next digits brought down.
// - The decimal families as their whole-number ones, the column places from
//   the last decimal place; first the 0s added small (5 as 5.00) and, in a
//   division by a decimal, the points moved. A row's point and its slashes
//   go with the digits they follow.
// Digits no rule places (rows of a kind these rules do not know) follow, a
// row a step, in the working's order.
std::vector<WritingStep> WritingSteps(SheetFamily family, const Working& working);

} // namespace morvela
