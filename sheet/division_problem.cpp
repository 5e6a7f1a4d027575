#include "sheet/division_problem.h"

#include <algorithm>
#include <string>

#include "sheet/division_layout.h"
#include "sheet/division_working.h"

namespace morvela {
namespace {

std::int32_t DigitCount(std::int32_t value) { return static_cast<std::int32_t>(std::to_string(value).size()); }

// The kind's most digits, or the problem's where it has more, so that the
// longest working of the sheet fits.
DivisionDigits DigitsOf(const SheetTypeRow& row, const ProblemRecord& problem) {
  return {std::max(row.SecondDigits.Most, DigitCount(problem.Second)),
          std::max(row.FirstDigits.Most, DigitCount(problem.First))};
}

void DrawLine(Drawing& drawing, Point from, Point to) {
  drawing.MoveTo(from);
  drawing.LineTo(to);
}

// The outline of `count` cells in a row from `first` and the lines between them.
void DrawCellRow(Drawing& drawing, const Rect& first, std::int32_t count) {
  const std::int32_t right = first.X + count * first.Width, bottom = first.Y + first.Height;
  DrawLine(drawing, {first.X, first.Y}, {right, first.Y});
  DrawLine(drawing, {first.X, bottom}, {right, bottom});
  for (std::int32_t k = 0; k <= count; ++k)
    DrawLine(drawing, {first.X + k * first.Width, first.Y}, {first.X + k * first.Width, bottom});
}

// マス目: the cells of the quotient (over every place of the dividend), of
// the dividend and of the divisor, light and thin, under everything else.
void DrawGrid(Drawing& drawing, const DivisionFrame& frame, DivisionDigits digits) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(kDivisionGridPen);
  DrawCellRow(drawing, frame.QuotientCell(0), digits.Dividend);
  DrawCellRow(drawing, frame.DividendCell(0), digits.Dividend);
  DrawCellRow(drawing, frame.DivisorCell(0, digits.Divisor), digits.Divisor);
  drawing.SetInk(Ink::Black);
}

void DrawDigit(Drawing& drawing, const Rect& cell, std::int32_t digit, bool red) {
  if (const auto glyph = red ? RedDigitGlyph(digit) : DigitGlyph(digit))
    drawing.StretchDraw(DivisionFrame::DigitIn(cell), *glyph);
}

// A number of the working in red, compact: its last digit under
// line.EndPlace, the others side by side to its left in working cells.
void DrawWorkingLine(Drawing& drawing, const DivisionFrame& frame, const DivisionLine& line, std::int32_t row) {
  const std::string digits = std::to_string(line.Value);
  const auto count = static_cast<std::int32_t>(digits.size());
  for (std::int32_t k = 0; k < count; ++k)
    DrawDigit(drawing, frame.WorkingCell(line.EndPlace, count - 1 - k, row),
              digits[static_cast<std::size_t>(k)] - '0', true);
}

// The quotient over its places, then each step: the product, its rule in
// red, and what is left with the next digit brought down.
void DrawKey(Drawing& drawing, const DivisionFrame& frame, const ProblemRecord& problem) {
  const LongDivision division = DivideInColumns(problem.First, problem.Second);
  for (const QuotientDigit& q : division.Quotient) DrawDigit(drawing, frame.QuotientCell(q.Place), q.Digit, true);
  for (std::size_t s = 0; s < division.Steps.size(); ++s) {
    const auto step = static_cast<std::int32_t>(s);
    const DivisionStep& working = division.Steps[s];
    DrawWorkingLine(drawing, frame, working.Product, 2 * step);
    const auto [from, to] = frame.StepRule(step, working.Product.EndPlace, DigitCount(working.Product.Value));
    drawing.SetInk(Ink::Red);
    drawing.SetPenWidth(kDivisionRulePen);
    DrawLine(drawing, from, to);
    drawing.SetInk(Ink::Black);
    DrawWorkingLine(drawing, frame, working.Rest, 2 * step + 1);
  }
}

} // namespace

void DrawDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                         const ProblemRecord& problem, std::int32_t r, std::int32_t c, const SheetOptions& options,
                         bool key) {
  const DivisionDigits digits = DigitsOf(sheet.Row(), problem);
  const std::optional<DivisionFrame> frame = DivisionFrame::Place(layout, digits, r, c);
  if (frame) {
    if (options.Grid) DrawGrid(drawing, *frame, digits);
    const std::string divisor = std::to_string(problem.Second), dividend = std::to_string(problem.First);
    const auto divisorDigits = static_cast<std::int32_t>(divisor.size());
    for (std::int32_t k = 0; k < divisorDigits; ++k)
      DrawDigit(drawing, frame->DivisorCell(k, divisorDigits), divisor[static_cast<std::size_t>(k)] - '0', false);
    drawing.StretchDraw(frame->Bracket(), GlyphId::Bracket);
    for (std::size_t p = 0; p < dividend.size(); ++p)
      DrawDigit(drawing, frame->DividendCell(static_cast<std::int32_t>(p)), dividend[p] - '0', false);
    drawing.SetPenWidth(kDivisionRulePen);
    DrawLine(drawing, frame->RuleFrom(), frame->RuleTo());
  }
  if (key && frame) DrawKey(drawing, *frame, problem);
}

Rect DivisionNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                       std::int32_t c) {
  const Span column = layout.ProblemColumn(c);
  const std::int32_t top = r * layout.RowHeight;
  const std::optional<DivisionFrame> frame = DivisionFrame::Place(layout, DigitsOf(sheet.Row(), problem), r, c);
  // Too small a page draws no problem: the box is its own.
  if (!frame) return {column.Left, top, column.Right - column.Left, layout.RowHeight};
  const Rect bracket = frame->Bracket();
  return {column.Left, top, std::max(bracket.X - column.Left, 1), std::max(bracket.Y - kDivisionRulePen - top, 1)};
}

} // namespace morvela
