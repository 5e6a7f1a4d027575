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

// The quotient, the rule, the dividend in problem cells; the longest
// working and half a cell in working cells.
std::int32_t BlockHeight(std::int32_t cell, std::int32_t working, DivisionDigits digits) {
  return RuledLine(cell) + cell + digits.MostSteps() * (working + RuledLine(working)) + working / 2;
}

struct Cells {
  std::int32_t Problem = 0;
  std::int32_t Working = 0;
};

// The room of one problem: its column's width and its row's height.
struct Room {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Half a cell free on either side.
bool FitsAcross(std::int32_t cell, DivisionDigits digits, Room room) {
  return BlockWidth(cell, digits) + cell <= room.Width;
}

bool Fits(Cells cells, DivisionDigits digits, Room room) {
  return FitsAcross(cells.Problem, digits, room) && BlockHeight(cells.Problem, cells.Working, digits) <= room.Height;
}

// The largest cells, the working's as large as the problem's, that fit.
std::optional<Cells> FullSize(DivisionDigits digits, Room room) {
  // Above the largest cell that can fit; a hundred steps down at most.
  for (std::int32_t cell = room.Height / (2 + 2 * digits.MostSteps()); cell >= kSmallestCell; --cell)
    if (Fits({cell, cell}, digits, room)) return Cells{cell, cell};
  return std::nullopt;
}

// Problem cells of `target` or as near below it as fit, but larger than
// `above`, each with the largest working cells that fit under it, a
// quarter of the problem's at least.
std::optional<Cells> LargePrint(DivisionDigits digits, Room room, std::int32_t target, std::int32_t above) {
  for (std::int32_t cell = target; cell > above && cell >= kSmallestCell; --cell) {
    if (!FitsAcross(cell, digits, room)) continue;
    for (std::int32_t working = cell; working >= std::max(cell / 4, kSmallestCell); --working)
      if (Fits({cell, working}, digits, room)) return Cells{cell, working};
  }
  return std::nullopt;
}

} // namespace

std::int32_t DivisionDigits::MostSteps() const { return std::max(Dividend - Divisor + 1, 1); }

std::optional<DivisionFrame> DivisionFrame::Place(const SheetLayout& layout, DivisionDigits digits, std::int32_t r,
                                                  std::int32_t c) {
  const Span column = layout.ProblemColumn(c);
  const Room room{column.Right - column.Left, layout.RowHeight};
  std::optional<Cells> cells = FullSize(digits, room);
  if (IsLargePrint(layout.In.Problems)) {
    const std::int32_t target = LargePrintCellHeight(layout.In.PageHeight);
    if (const std::optional<Cells> large = LargePrint(digits, room, target, cells ? cells->Problem : 0)) cells = large;
  }
  if (!cells) return std::nullopt;
  DivisionFrame frame;
  frame.cell_ = cells->Problem;
  frame.working_ = cells->Working;
  frame.divisorCells_ = digits.Divisor;
  frame.dividendCells_ = digits.Dividend;
  frame.left_ = column.Left + (room.Width - BlockWidth(frame.cell_, digits)) / 2;
  frame.top_ = r * layout.RowHeight;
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
  const Rect place = DividendCell(endPlace);
  return {place.X + (cell_ - working_) / 2 - fromEnd * working_, WorkingLineTop(line), working_, working_};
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
