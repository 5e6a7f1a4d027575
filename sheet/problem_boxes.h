#pragma once

#include <cstdint>

#include "problems/problem_count.h"

namespace morvela {

struct Rect;
struct SheetLayout;

// How much room one problem of a kind needs, in its cells: across in tenths
// of a cell's width, down in tenths of its height. The cells are square.
struct CellNeed {
  std::int32_t AcrossTenths = 0;
  std::int32_t DownTenths = 0;
  friend bool operator==(const CellNeed&, const CellNeed&) = default;
};

// The page of a kind drawn on one grid of equal cells: every problem gets a
// box of the same size, and one cell size serves every problem on the page,
// the largest that gives each box its kind's need. The problems fill the
// boxes row by row; the grid is the one of that many problems, columns by
// rows, that gives the largest cells (its last row may be short: fifteen
// divisions in four rows of four).
struct ProblemBoxes {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  std::int32_t Left = 0;       // left edge of the first column of boxes
  std::int32_t Top = 0;        // top of the first row
  std::int32_t BoxWidth = 0;
  std::int32_t BoxHeight = 0;
  std::int32_t Cell = 0;       // width and height of every digit cell
  friend bool operator==(const ProblemBoxes&, const ProblemBoxes&) = default;

  // Row r, column c, both from 1.
  Rect Box(std::int32_t r, std::int32_t c) const;
};

// The room the boxes share: between the page's side margins, from under the
// name header and the optional heading (so that turning the heading on moves
// no problem) to above the answer strip, or above the foot's code line, or
// above the foot's QR code.
struct BoxArea {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
BoxArea AreaForBoxes(const SheetLayout& layout);

// The largest cell that gives a box of that size the need, and the largest
// any page of that height has.
std::int32_t CellFor(std::int32_t boxWidth, std::int32_t boxHeight, CellNeed need);
std::int32_t LargestCell(std::int32_t pageHeight);

// The boxes of `count` problems of the need in the area; no cell is larger
// than a 16th of the page's height (18.5 mm on A4): large print's cells are
// large enough.
ProblemBoxes FitBoxes(const BoxArea& area, CellNeed need, ProblemCount count, std::int32_t pageHeight);

} // namespace morvela
