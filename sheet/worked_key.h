#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sheet/sheet_layout.h"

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

// Width of the pen the key's second rule is drawn with, as the problem's rule.
inline constexpr std::int32_t kKeyRulePen = 2;

// One digit of the working and the rectangle its picture fills.
struct KeyDigit {
  Rect Glyph;
  std::int32_t Digit = 0;
};

struct WorkedKey {
  // Row by row from the top, each number ones digit first: the order the
  // renderer draws them in.
  std::vector<KeyDigit> Digits;
  // The rule between the partial products and the product, drawn kKeyRulePen
  // wide; none when there is a single row.
  std::vector<std::pair<Point, Point>> Rules;
  // The cells the working is written in, for a grid: a band for the lines
  // above the second rule and one for the product under it (one band for a
  // single line), each from the working's leftmost column to the ones column.
  std::vector<CellBand> Bands;
};

// The working of the problem in row r, column c, laid out under its rule.
//
// - Several rows: the partial products, a second rule, then the product in
//   full with its ones digit in the ones column.
// - One row (the multiplier has one non-zero digit): that row, trailing zeros
//   and all, is the product, and nothing more is written.
//
// Digits are drawn at the problem's own glyph size and cell pitch where they
// fit; otherwise glyph and pitch shrink together (keeping the 5:7 glyph) to
// the largest size that fits. The working's ones digit is centred under the
// problem's ones digit. Room:
// - across, the problem's own column (SheetLayout::ProblemColumn), with half
//   a cell of the working's pitch kept free at its right, so that beside the
//   next problem's working there is always a gap wider than between digits;
// - down, from a gap below the problem's rule to half a digit above the next
//   problem row (above its carry boxes with a grid), which for the last row is
//   the end of the grid band and so above the answer strip.
// Every rule has a gap above and below it, so that no digit picture, drawn
// opaque, covers any part of a rule even where a page is rendered coarsely.
//
// An empty key when the working cannot be drawn at all (zero multiplier, or a
// page so small that the cells have no height).
WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                        std::int32_t multiplier);

} // namespace morvela
