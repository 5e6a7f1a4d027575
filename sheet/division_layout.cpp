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

// The working's lines are lower than the problem's cells, on the same pitch,
// in twentieths of a cell.
std::int32_t WorkingTwentieths(ProblemCount count) { return IsLargePrint(count) ? 11 : 14; }
std::int32_t WorkingHeightFor(std::int32_t cell, ProblemCount count) { return (cell * WorkingTwentieths(count)) / 20; }

} // namespace

std::int32_t DivisionDigits::MostSteps() const { return std::max(Dividend - Divisor + 1, 1); }

CellNeed DivisionNeed(DivisionDigits digits, ProblemCount count) {
  // BlockWidth in tenths, a pixel's rounding on either side of the bracket
  // and three tenths free on either side; BlockHeight in tenths: the
  // quotient's ruled line, the dividend, each step's two working lines with
  // a ruled gap (2.25 lines) and half a line free, rounded up.
  const std::int32_t across = (digits.Divisor + digits.Dividend) * 10 + 4 + 1 + 6;
  const std::int32_t line = WorkingTwentieths(count);
  const std::int32_t down = 13 + 10 + (digits.MostSteps() * 45 * line + 39) / 40 + (line + 3) / 4;
  return {across, down};
}

std::optional<DivisionFrame> DivisionFrame::Place(const SheetLayout& layout, DivisionDigits digits, std::int32_t r,
                                                  std::int32_t c) {
  const std::int32_t cell = layout.Boxes.Cell;
  if (cell < kSmallestCell) return std::nullopt;
  const Rect box = layout.Boxes.Box(r, c);
  DivisionFrame frame;
  frame.cell_ = cell;
  frame.working_ = WorkingHeightFor(cell, layout.In.Problems);
  frame.divisorCells_ = digits.Divisor;
  frame.dividendCells_ = digits.Dividend;
  frame.left_ = box.X + (box.Width - BlockWidth(cell, digits)) / 2;
  frame.top_ = box.Y + cell / 10;
  return frame;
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
  const std::int32_t top = top_ + RuledLine(cell_) + cell_ + step * (working_ + RuledLine(working_));
  return line % 2 == 0 ? top : top + RuledLine(working_);
}

Rect DivisionFrame::WorkingCell(std::int32_t endPlace, std::int32_t fromEnd, std::int32_t line) const {
  const Rect place = DividendCell(endPlace - fromEnd);
  return {place.X, WorkingLineTop(line), cell_, working_};
}

std::pair<Point, Point> DivisionFrame::StepRule(std::int32_t step, std::int32_t endPlace, std::int32_t digits) const {
  const std::int32_t y = WorkingLineTop(2 * step) + working_ + GapFor(working_) + kDivisionRulePen / 2;
  const Rect first = WorkingCell(endPlace, digits - 1, 2 * step), last = WorkingCell(endPlace, 0, 2 * step);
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
