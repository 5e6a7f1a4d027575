#include "sheet/division_layout.h"

#include <algorithm>

namespace morvela {
namespace {

// Smaller cells leave a digit's picture no width. Not more: turned B5 at
// 72 dpi, a PDF's lowest resolution, has cells of 6 pixels.
constexpr std::int32_t kSmallestCell = 4;

std::int32_t GapFor(std::int32_t cell) { return std::max(cell / 8, kDivisionRulePen); }

std::int32_t BracketWidthFor(std::int32_t cell) { return std::max((2 * cell) / 5, 1); }

// Divisor cells, a free pixel column, the bracket, the dividend's cells and
// the column of their right grid line.
std::int32_t BlockWidth(std::int32_t cell, DivisionDigits digits) {
  return (digits.Divisor + digits.Dividend) * cell + 1 + BracketWidthFor(cell) + 1;
}

// One line of digits, a gap, a rule and a gap.
std::int32_t RuledLine(std::int32_t cell) { return cell + 2 * GapFor(cell) + kDivisionRulePen; }

// The quotient, the rule, the dividend, the longest working and half a cell.
std::int32_t BlockHeight(std::int32_t cell, DivisionDigits digits) {
  return RuledLine(cell) + cell + digits.MostSteps() * (cell + RuledLine(cell)) + cell / 2;
}

} // namespace

std::int32_t DivisionDigits::MostSteps() const { return std::max(Dividend - Divisor + 1, 1); }

std::optional<DivisionFrame> DivisionFrame::Place(const SheetLayout& layout, DivisionDigits digits, std::int32_t r,
                                                  std::int32_t c) {
  const Span column = layout.ProblemColumn(c);
  const std::int32_t width = column.Right - column.Left;
  // Above the largest cell that can fit; a hundred steps down at most.
  for (std::int32_t cell = layout.RowHeight / (2 + 2 * digits.MostSteps()); cell >= kSmallestCell; --cell) {
    // Half a cell free on either side.
    if (BlockWidth(cell, digits) + cell > width || BlockHeight(cell, digits) > layout.RowHeight) continue;
    DivisionFrame frame;
    frame.cell_ = cell;
    frame.divisorCells_ = digits.Divisor;
    frame.dividendCells_ = digits.Dividend;
    frame.left_ = column.Left + (width - BlockWidth(cell, digits)) / 2;
    frame.top_ = r * layout.RowHeight;
    return frame;
  }
  return std::nullopt;
}

std::int32_t DivisionFrame::RuleGap() const { return GapFor(cell_); }

Rect DivisionFrame::DivisorCell(std::int32_t k, std::int32_t digits) const {
  return {left_ + (divisorCells_ - digits + k) * cell_, top_ + RuledLine(cell_), cell_, cell_};
}

Rect DivisionFrame::Bracket() const {
  const std::int32_t top = top_ + cell_ + RuleGap();
  return {left_ + divisorCells_ * cell_ + 1, top, BracketWidthFor(cell_), top_ + RuledLine(cell_) + cell_ - top};
}

Rect DivisionFrame::DividendCell(std::int32_t p) const {
  const Rect bracket = Bracket();
  return {bracket.X + bracket.Width + p * cell_, top_ + RuledLine(cell_), cell_, cell_};
}

Rect DivisionFrame::QuotientCell(std::int32_t p) const {
  Rect cell = DividendCell(p);
  cell.Y = top_;
  return cell;
}

std::int32_t DivisionFrame::WorkingLineTop(std::int32_t line) const {
  const std::int32_t step = line / 2;
  const std::int32_t top = top_ + RuledLine(cell_) + cell_ + step * (cell_ + RuledLine(cell_));
  return line % 2 == 0 ? top : top + RuledLine(cell_);
}

Rect DivisionFrame::WorkingCell(std::int32_t p, std::int32_t line) const {
  Rect cell = DividendCell(p);
  cell.Y = WorkingLineTop(line);
  return cell;
}

std::pair<Point, Point> DivisionFrame::StepRule(std::int32_t step, std::int32_t firstPlace,
                                                 std::int32_t endPlace) const {
  const std::int32_t y = WorkingLineTop(2 * step) + cell_ + RuleGap() + kDivisionRulePen / 2;
  const Rect first = DividendCell(firstPlace), last = DividendCell(endPlace);
  return {{first.X, y}, {last.X + last.Width, y}};
}

Point DivisionFrame::RuleFrom() const {
  const Rect bracket = Bracket();
  // The pen's top row is the bracket's top row; the rule begins in the
  // bracket's last pixel column, where the curve's top meets it.
  return {bracket.X + bracket.Width - 1, bracket.Y + kDivisionRulePen / 2};
}

Point DivisionFrame::RuleTo() const {
  const Rect last = DividendCell(dividendCells_ - 1);
  return {last.X + last.Width, RuleFrom().Y};
}

Rect DivisionFrame::DigitIn(const Rect& cell) {
  const std::int32_t inset = std::max(cell.Height / 16, 1);
  const std::int32_t height = cell.Height - 2 * inset;
  const std::int32_t width = (height * 5) / 7;
  return {cell.X + (cell.Width - width) / 2, cell.Y + inset, width, height};
}

} // namespace morvela
