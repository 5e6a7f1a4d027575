#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// The lines of a column problem's cells, from the top.
enum class ColumnLine { Top, Second, Answer };

// The cells of one addition, subtraction or x1-digit problem, as pupils are
// taught to write it:
//
//      □ □        small boxes above the top number's columns, for carries
//      3 5 8      the top number, right-aligned
//    ＋ 2 4 7      the sign in its own cell, left of the second number
//    ────────     the rule, under the sign and the digit cells
//      6 0 5      the answer; a sum or product that gains a digit writes
//                 it in the sign's column
//
// Places count from the ones (place 0); the sign's column is place Places.
// The cells are the page's (SheetLayout::Boxes), square, one size for every
// problem, so that large print gets large cells by itself. The block is
// centred across the problem's box and starts at its top.
struct ColumnCells {
  std::int32_t Places = 0;      // digit columns: the longer number's digits
  std::int32_t Left = 0;        // left edge of the sign's column
  std::int32_t Pitch = 0;       // cell width
  std::int32_t CellHeight = 0;
  std::int32_t CarryTop = 0;    // top of the small boxes
  std::int32_t CarrySide = 0;   // side of a small box
  std::int32_t Top = 0;         // top of the top number's cells

  // Left edge of place p's column.
  std::int32_t ColumnX(std::int32_t place) const { return Left + (Places - place) * Pitch; }
  // The whole cell, and the digit picture inside it (5:7, centred).
  Rect Cell(std::int32_t place, ColumnLine line) const;
  Rect Digit(std::int32_t place, ColumnLine line) const;
  Rect Sign() const { return Digit(Places, ColumnLine::Second); }
  // The small box above place p, and a small digit's picture inside it.
  Rect CarryBox(std::int32_t place) const;
  Rect SmallDigit(std::int32_t place) const;
  // The rule between the second number and the answer, across every cell.
  std::int32_t RuleY() const { return Top + 2 * CellHeight; }
  std::int32_t Right() const { return Left + (Places + 1) * Pitch; }
  std::int32_t Bottom() const { return Top + 3 * CellHeight; }

  // Pens in proportion to the cells: the rule, the light grid, a red strike.
  std::int32_t RulePen() const;
  std::int32_t GridPen() const;
  std::int32_t StrikePen() const;
};

// What a problem of the kind needs: the sign's column and the digit
// columns, with some room free beside them; down, the small boxes and the
// three lines.
CellNeed ColumnNeed(const SheetTypeRow& row);

// The cells of the problem in row r, column c, with `places` digit columns.
ColumnCells PlaceColumnCells(const SheetLayout& layout, std::int32_t places, std::int32_t r, std::int32_t c);

} // namespace morvela
