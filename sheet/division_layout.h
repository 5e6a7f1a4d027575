#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "problems/problem_count.h"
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
  // The most steps of working; 0 for as many as a whole-number quotient
  // over those digits can have.
  std::int32_t Steps = 0;

  // How many quotient digits, and so steps of working, there can be at most.
  std::int32_t MostSteps() const;
};

// What a division of those digits needs of the page's cells: the divisor,
// the bracket and the dividend across, with some room free beside them;
// down, the quotient, the rule, the dividend and the longest working.
CellNeed DivisionNeed(DivisionDigits digits, ProblemCount count);

// Where one division goes, in the page's square cells (SheetLayout::Boxes),
// one size for every problem of the sheet:
//
//   quotient cells   over every dividend place
//   ── gap ── the rule, from the top of the bracket over the dividend
//   divisor cells, the bracket, the dividend's cells
//   the working: for each step a product line, a gap, a rule, a gap and
//   the line of what is left
//
// centred across the problem's box, at its top. The working is written on
// the dividend's own pitch, every digit under the dividend place it belongs
// to, in lines lower than the problem's cells (seven tenths of a cell; in
// large print, where the cells are large, eleven twentieths), never
// narrower.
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
  // s, line 2s + 1 what is left under its rule. A number of the working
  // ends under the dividend's cell at endPlace; this cell is `fromEnd`
  // places left of that, under its own dividend place.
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

  std::int32_t cell_ = 0;     // the problem's cells, and the working's pitch
  std::int32_t working_ = 0;  // the height of the working's lines
  std::int32_t divisorCells_ = 1;
  std::int32_t dividendCells_ = 2;
  std::int32_t left_ = 0;  // left edge of the divisor's first cell
  std::int32_t top_ = 0;   // top of the quotient's cells
};

} // namespace morvela
