#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sheet/layout/sheet_layout.h"

namespace morvela {

// One line of a pupil's working: the multiplicand times one non-zero digit of
// the multiplier, its ones digit `shift` cells left of the problem's ones
// column. The zeros the shift stands for are not written, as a pupil leaves
// them out.
struct WorkingRow {
  std::int32_t value = 0;
  std::int32_t shift = 0;
  friend bool operator==(const WorkingRow&, const WorkingRow&) = default;
};

// The partial products, ones digit of the multiplier first, one for each
// non-zero digit: 7 x 45 gives 35 at shift 0 and 28 at shift 1, 105 x 30 gives
// 315 at shift 1 only, 123 x 105 gives 615 at shift 0 and 123 at shift 2.
// Both numbers must be non-negative (std::invalid_argument otherwise).
std::vector<WorkingRow> WorkingRows(std::int32_t multiplicand, std::int32_t multiplier);

// Width of the pen the key's second rule is drawn with, as the problem's rule.
inline constexpr std::int32_t kKeyRulePen = 2;

struct KeyDigit {
  Rect rect;
  std::int32_t digit = 0;
};

struct WorkedKey {
  // Row by row from the top, each number ones digit first: the order the
  // renderer draws them in.
  std::vector<KeyDigit> digits;
  // The rule between the partial products and the product, drawn kKeyRulePen
  // wide; none when there is a single row.
  std::vector<std::pair<Point, Point>> rules;
};

// The working of the problem in row r, column c, laid out under its rule.
//
// - Several rows: the partial products, a second rule, then the product in
//   full with its ones digit in the ones column.
// - One row (the multiplier has one non-zero digit): that row is the product
//   and nothing more is written. Its shift zeros stay left out here too, so
//   7 x 30 shows 21 with the 1 under the tens: the key shows the working a
//   pupil writes, and the product is read off it (and printed in full in the
//   answer strip).
//
// Digits are drawn at the problem's own glyph size and cell pitch where they
// fit; otherwise glyph and pitch shrink together (keeping the 5:7 glyph) to
// the largest size that fits. The working's ones digit is centred under the
// problem's ones digit. Room, all of it exclusive of every neighbour:
// - down from just below the rule (RuleY + kKeyRulePen) to the top of the next
//   problem row, which for the last row is the end of the grid band and so
//   above the answer strip;
// - left into the previous column's cells right of its ones cell, which are
//   empty whichever layout that problem takes, so no working reaches another
//   problem's working; the first column stops at half the left margin.
// Rules and problem glyphs of the same row all lie above the working, since
// every problem of a row has the same RuleY.
//
// An empty key when the working cannot be drawn at all (zero multiplier, or a
// page so small that the cells have no height).
WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                        std::int32_t multiplier);

} // namespace morvela
