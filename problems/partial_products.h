#pragma once

#include <cstdint>
#include <vector>

#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// One line of a pupil's working: the multiplicand times one non-zero digit of
// the multiplier, its last digit `Shift` cells left of the problem's ones
// column. As the textbooks write it, the multiplier's own trailing zeros are
// written in the first line, which therefore always ends in the ones column;
// a later line leaves out the zeros its shift stands for.
struct WorkingRow {
  std::int32_t Value = 0;
  std::int32_t Shift = 0;
  friend bool operator==(const WorkingRow&, const WorkingRow&) = default;
};

// The partial products, ones digit of the multiplier first, one for each
// non-zero digit: 7 x 45 gives 35 and 28 at shift 1; 983 x 30 gives 29490
// alone; 362 x 650 gives 18100, then 2172 at shift 2; 41 x 101 gives 41, then
// 41 at shift 2. Both numbers must be non-negative (std::invalid_argument
// otherwise).
std::vector<WorkingRow> WorkingRows(std::int32_t multiplicand, std::int32_t multiplier);

// The working of multiplicand x multiplier as the picture-button sheets
// write it: under several partial products (RowRole::Partial, in the order
// of WorkingRows) the product in full; where the multiplier has one non-zero
// digit, that one line, trailing zeros and all, is the product. A zero
// multiplier writes no line.
Working WorkProduct(std::int32_t multiplicand, std::int32_t multiplier);

// The same for a problem of the Multiplication family.
Working WorkMultiplicationProblem(const SheetTypeRow& row, const Problem& problem);

} // namespace morvela
