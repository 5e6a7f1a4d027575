#pragma once

#include <cstdint>

#include "problems/sheet_types.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// A multiplication of the picture-button kinds in the square cells of a page
// of one grid (SheetLayout::Boxes), where it shares the page with other
// kinds (a review sheet). Its own sheets keep the layout of their own.
//
//        □ □         small boxes over the top number's columns but the ones
//        3 4 5       the multiplicand, right-aligned
//      ×   6 7       the sign in the column left of the longer number
//      ───────       the rule, under the sign and the digit cells
//      2 4 1 5       a line for each of the multiplier's digits: the
//    2 0 7 0         partial products, each ending under its digit
//    ─────────       the second rule, under the product's cells
//    2 3 1 1 5       the product
//
// Places count from the ones (place 0); the columns run from the ones to as
// many places as the product of the kind's longest numbers has, so that
// every digit of the working stands in the column of its place. Where the
// multiplier has one digit that is not 0, its one line is the product and
// stands in the first partial line, with no second rule. The block is
// centred across the problem's box and starts at its top.
struct ProductCells {
  std::int32_t Columns = 0;    // digit columns: places 0 to Columns - 1
  std::int32_t SignPlace = 0;  // the sign's column: the longer number's digits
  std::int32_t Partials = 0;   // partial product lines: the multiplier's digits
  std::int32_t Left = 0;       // left edge of the highest place's column
  std::int32_t Pitch = 0;      // cell width and height
  std::int32_t CarryTop = 0;   // top of the small boxes
  std::int32_t CarrySide = 0;  // side of a small box
  std::int32_t Top = 0;        // top of the multiplicand's cells

  std::int32_t ColumnX(std::int32_t place) const { return Left + (Columns - 1 - place) * Pitch; }
  std::int32_t Right() const { return Left + Columns * Pitch; }
  // Line 0 the multiplicand, 1 the multiplier.
  Rect Cell(std::int32_t place, std::int32_t line) const;
  // Partial product line k (from 0), and the product's line.
  Rect PartialCell(std::int32_t place, std::int32_t k) const;
  Rect ProductCell(std::int32_t place) const;
  // The digit picture inside a cell (5:7, centred, a little inside).
  static Rect Digit(const Rect& cell);
  Rect CarryBox(std::int32_t place) const;

  std::int32_t RuleY() const { return Top + 2 * Pitch; }
  // Between the partial lines and the product.
  std::int32_t ProductRuleY() const;
  std::int32_t Bottom() const { return ProductCell(0).Y + Pitch; }

  std::int32_t RulePen() const;
  std::int32_t GridPen() const;
};

// The cells of the kind, or of a problem with more digits than the kind's.
ProductCells PlaceProductCells(const SheetLayout& layout, const SheetTypeRow& row, const Problem& problem,
                               std::int32_t r, std::int32_t c);

// What a problem of the kind needs in such a page: its columns with some
// room free beside them; down, the small boxes, the two numbers, the
// partial lines, the product and the rules' gaps.
CellNeed ProductNeed(const SheetTypeRow& row);

} // namespace morvela
