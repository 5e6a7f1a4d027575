/*
 * Splits a multiplication into its written rows by reading the multiplier's decimal digits from
 * the ones upward. WorkMultiplicationProblem narrows a problem's digits and hands them to
 * WorkProduct, which takes its rows from WorkingRows and computes the product separately.
 */
#include "problems/partial_products.h"

#include <stdexcept>

namespace morvela {

std::vector<WorkingRow> WorkingRows(std::int32_t multiplicand, std::int32_t multiplier) {
  if (multiplicand < 0 || multiplier < 0) throw std::invalid_argument("working needs non-negative numbers");
  // The multiplier's trailing zeros go into the first row.
  std::int32_t shift = 0, rest = multiplier, zeros = 1;
  for (; rest > 0 && rest % 10 == 0; rest /= 10, ++shift) zeros *= 10;
  std::vector<WorkingRow> rows;
  // shift carries on from the zeros already stripped: 650 leaves rest 65 and shift 1, so the 6
  // lands at shift 2.
  for (; rest > 0; ++shift, rest /= 10) {
    const std::int32_t digit = rest % 10;
    if (digit == 0) continue;
    if (rows.empty())
      rows.push_back({multiplicand * digit * zeros, 0});
    else
      rows.push_back({multiplicand * digit, shift});
  }
  return rows;
}

Working WorkProduct(std::int32_t multiplicand, std::int32_t multiplier) {
  const std::vector<WorkingRow> partials = WorkingRows(multiplicand, multiplier);
  // Widened before multiplying, since two 32-bit factors can exceed 32 bits.
  const std::int64_t product = static_cast<std::int64_t>(multiplicand) * multiplier;
  Working working;
  if (partials.size() > 1) {
    for (std::size_t k = 0; k < partials.size(); ++k)
      working.Rows.push_back(
          WrittenNumber(RowRole::Partial, partials[k].Value, partials[k].Shift, static_cast<std::int32_t>(k)));
  }
  // Empty only for a zero multiplier; a zero multiplicand still gives rows of value 0.
  if (!partials.empty()) working.Rows.push_back(WrittenNumber(RowRole::Answer, product, 0));
  working.Result = {product, {}};
  return working;
}

Working WorkMultiplicationProblem(const SheetTypeRow&, const Problem& problem) {
  // The five sheets' numbers have at most three digits.
  return WorkProduct(static_cast<std::int32_t>(problem.First.Digits), static_cast<std::int32_t>(problem.Second.Digits));
}

} // namespace morvela
