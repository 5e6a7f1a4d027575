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

// Cells a need is measured on, and the room kept free beside a division.
constexpr std::int32_t kMeasuringCell = 1000;
constexpr std::int32_t kFreeBesideTenths = 6;

} // namespace

std::int32_t DivisionDigits::MostSteps() const {
  if (Steps > 0) return Steps;
  return std::max(Dividend - Divisor + 1, 1);
}

CellNeed DivisionNeed(DivisionDigits digits, ProblemCount count) {
  // The frame measured on cells so large that a pen's pixels are only a
  // rounding: each part in tenths of a cell, rounded up.
  SheetLayout measuring;
  measuring.In.Problems = count;
  measuring.Boxes = {1, 1, 0, 0, kMeasuringCell * 20, kMeasuringCell * 20, kMeasuringCell};
  const DivisionFrame frame = *DivisionFrame::Place(measuring, digits, 1, 1);
  const auto tenths = [](std::int32_t pixels) { return (pixels * 10 + kMeasuringCell - 1) / kMeasuringCell; };
  const Rect firstDivisor = frame.DivisorCell(0, digits.Divisor), quotient = frame.QuotientCell(0);
  const Rect dividend = frame.DividendCell(0), working = frame.WorkingCell(0, 0, 0);
  // Across: the block to the dividend's right grid line, three tenths free
  // on either side.
  const std::int32_t across = tenths(frame.RuleTo().X + 1 - firstDivisor.X) + kFreeBesideTenths;
  // Down: the quotient's ruled line, the dividend, every step's two working
  // lines with their ruled gap, and half a working line free.
  const std::int32_t steps = frame.WorkingCell(0, 0, 2 * digits.MostSteps()).Y - working.Y;
  const std::int32_t down =
      tenths(dividend.Y - quotient.Y) + tenths(dividend.Height) + tenths(steps) + tenths(working.Height / 2);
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
