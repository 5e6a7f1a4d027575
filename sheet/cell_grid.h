#pragma once

#include <cstdint>
#include <vector>

#include "problems/problem_table.h"
#include "problems/working.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// マス目 on the picture-button sheets: the cells a pupil writes a problem's
// digits in, drawn thin in Ink::Light before anything else on the page, so
// that neither the problem nor the key's red working is ever drawn over.

inline constexpr std::int32_t kGridPen = 2;

// The room the carry boxes take above a problem's first line: half a cell.
// The working of the problem above keeps clear of it.
std::int32_t CarryRoom(std::int32_t cellHeight);

// What the grid of one problem draws: each path a pen stroke from its first
// point through the rest.
struct CellGrid {
  std::vector<std::vector<Point>> Paths;
};

// The grid of the problem in row r, column c:
// - the problem as KeyPlacement draws it, on both the sheet and its key;
// - the multiplicand's and the multiplier's lines, one cell a digit column
//   from the longer number's first digit to the ones column (the times sign
//   stands left of it);
// - above the multiplicand, a small box for a carry over every column but the
//   ones;
// - under the rule, the cells of the worked key's lines (WorkedKey::Bands),
//   on the problem's pitch and in its columns, each line as many cells across
//   as a problem of these lengths can need, so that the grid does not tell
//   how long the product is: a block for the partial products and, below the
//   room for the second rule, one line for the product (a single block where
//   one line is the product).
CellGrid LayOutCellGrid(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                        const Working& working);

// A digit's picture within its cell: the glyph rectangle shrunk about its
// centre, still 5:7, so that it keeps clear of the cell's lines (its picture
// is opaque and would hide them).
Rect InCell(const Rect& glyph);

} // namespace morvela
