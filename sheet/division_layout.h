#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "sheet/sheet_layout.h"

namespace morvela {

// Width of the pen of a division's rules: the one over the dividend and, on
// a key, the one under each product.
inline constexpr std::int32_t kDivisionRulePen = 2;
// Width of the pen of the light grid of cells (マス目).
inline constexpr std::int32_t kDivisionGridPen = 1;

// The most digits a division of the sheet has: the cells are sized for them.
struct DivisionDigits {
  std::int32_t Divisor = 1;
  std::int32_t Dividend = 2;

  // How many quotient digits, and so steps of working, there can be at most.
  std::int32_t MostSteps() const;
};

// Where one division goes. Its cells are squares, one size for every
// problem of the sheet:
//
//   quotient cells   over every dividend place
//   ── gap ── the rule, from the top of the bracket over the dividend
//   divisor cells, the bracket, the dividend's cells
//   the working: for each step a product line, a gap, a rule, a gap and
//   the line of what is left
//
// with half a working cell free under the longest working before the next
// row, and the whole centred in the problem's column with at least half a
// problem cell free on either side. The cells are the largest that let the
// longest working of the sheet's kind fit at full size, so a pupil has room
// to write it. Large print keeps the problem's own cells (divisor, dividend,
// quotient) at least LargePrintCellHeight where the column is wide enough,
// and the working shrinks instead, to the room left in the row: smaller
// square cells, no smaller than a quarter of the problem's (the problem's
// cells give way first). Each number of the working keeps its digits side
// by side at the working's pitch, as a pupil writes it, its last digit
// centred under its dividend place; where the working is full size, each
// digit stands under its own place.
class DivisionFrame {
public:
  // The frame of the problem in row r, column c; nothing when the page is
  // too small for cells a digit can be drawn in.
  static std::optional<DivisionFrame> Place(const SheetLayout& layout, DivisionDigits digits, std::int32_t r,
                                            std::int32_t c);

  // Cell k of the divisor, 0 its first digit, for a divisor of `digits`
  // digits: the divisor ends at the bracket.
  Rect DivisorCell(std::int32_t k, std::int32_t digits) const;
  // The dividend's cell at place p (0 its first digit), and the quotient's
  // cell over it.
  Rect DividendCell(std::int32_t p) const;
  Rect QuotientCell(std::int32_t p) const;
  // A cell of line `line` of the working: line 2s is the product of step
  // s, line 2s + 1 what is left under its rule. A number of the working is
  // written compact, its digits side by side in working cells: its last
  // digit's cell centred under the dividend's cell at endPlace, and this
  // one `fromEnd` cells left of that.
  Rect WorkingCell(std::int32_t endPlace, std::int32_t fromEnd, std::int32_t line) const;
  // The rule of step s under its product of `digits` digits ending under
  // endPlace, from the left edge of the product's first cell to the right
  // edge of its last.
  std::pair<Point, Point> StepRule(std::int32_t step, std::int32_t endPlace, std::int32_t digits) const;

  // The curve of the bracket: its top at the rule, down to the foot of the
  // dividend's cells, between the divisor and the dividend.
  Rect Bracket() const;
  // The rule over the dividend, from the top right of the bracket to the
  // right edge of the dividend's last cell.
  Point RuleFrom() const;
  Point RuleTo() const;

  // The picture of a digit in a cell: 5:7, centred, a little inside the
  // cell so that no picture, drawn opaque, covers the lines of a grid.
  static Rect DigitIn(const Rect& cell);

private:
  // Free rows between a rule's pen and the cells above and below it.
  std::int32_t RuleGap() const;
  std::int32_t WorkingLineTop(std::int32_t line) const;

  std::int32_t cell_ = 0;     // the problem's cells
  std::int32_t working_ = 0;  // the working's, cell_ but in large print
  std::int32_t divisorCells_ = 1;
  std::int32_t dividendCells_ = 2;
  std::int32_t left_ = 0;  // left edge of the divisor's first cell
  std::int32_t top_ = 0;   // top of the quotient's cells
};

} // namespace morvela
