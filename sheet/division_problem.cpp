#include "sheet/division_problem.h"

#include <algorithm>
#include <string>

#include "problems/sheet_families.h"
#include "sheet/division_layout.h"

namespace morvela {
namespace {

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

} // namespace

void DrawDivisionGrid(Drawing& drawing, const DivisionFrame& frame, DivisionDigits digits) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(kDivisionGridPen);
  DrawCellRow(drawing, frame.QuotientCell(0), digits.Dividend);
  DrawCellRow(drawing, frame.DividendCell(0), digits.Dividend);
  DrawCellRow(drawing, frame.DivisorCell(0, digits.Divisor), digits.Divisor);
  for (std::int32_t line = 0; line < 2 * digits.MostSteps(); ++line)
    DrawCellRow(drawing, frame.WorkingCell(0, 0, line), digits.Dividend);
  drawing.SetInk(Ink::Black);
}

namespace {

void DrawDigit(Drawing& drawing, const Rect& cell, std::int32_t digit, bool red) {
  if (const auto glyph = red ? RedDigitGlyph(digit) : DigitGlyph(digit))
    drawing.StretchDraw(DivisionFrame::DigitIn(cell), *glyph);
}

// Dividend cell k, 0 the first digit, holds the place of its digit counted
// from the ones.
std::int32_t CellOfPlace(const ProblemRecord& problem, std::int32_t place) {
  return DigitCount(problem.First) - 1 - place;
}

// A number of the working in red, compact: each digit in a working cell
// under its own dividend place, from the left.
void DrawWorkingLine(Drawing& drawing, const DivisionFrame& frame, const ProblemRecord& problem,
                     const WrittenRow& row) {
  const std::int32_t line = 2 * row.Step + (row.Role == RowRole::StepRest ? 1 : 0);
  for (const WrittenDigit& digit : row.Digits)
    DrawDigit(drawing, frame.WorkingCell(CellOfPlace(problem, digit.Place), 0, line), digit.Digit, true);
}

// The quotient over its places, then each step: the product, its rule in
// red, and what is left with the next digit brought down.
void DrawKey(Drawing& drawing, const DivisionFrame& frame, const ProblemRecord& problem, const Working& working) {
  for (const WrittenRow& row : working.Rows) {
    switch (row.Role) {
    case RowRole::Quotient:
      for (const WrittenDigit& q : row.Digits)
        DrawDigit(drawing, frame.QuotientCell(CellOfPlace(problem, q.Place)), q.Digit, true);
      break;
    case RowRole::StepProduct: {
      DrawWorkingLine(drawing, frame, problem, row);
      const auto digits = static_cast<std::int32_t>(row.Digits.size());
      const auto [from, to] = frame.StepRule(row.Step, CellOfPlace(problem, row.EndPlace()), digits);
      drawing.SetInk(Ink::Red);
      drawing.SetPenWidth(kDivisionRulePen);
      DrawLine(drawing, from, to);
      drawing.SetInk(Ink::Black);
      break;
    }
    case RowRole::StepRest: DrawWorkingLine(drawing, frame, problem, row); break;
    default: break;
    }
  }
}

} // namespace

void DrawDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                         const ProblemRecord& problem, std::int32_t r, std::int32_t c, const SheetOptions& options,
                         bool key) {
  const DivisionDigits digits = DigitsOf(sheet.Row(), problem);
  const std::optional<DivisionFrame> frame = DivisionFrame::Place(layout, digits, r, c);
  if (frame) {
    if (options.Grid) DrawDivisionGrid(drawing, *frame, digits);
    const std::string divisor = ToText(problem.Second), dividend = ToText(problem.First);
    const auto divisorDigits = static_cast<std::int32_t>(divisor.size());
    for (std::int32_t k = 0; k < divisorDigits; ++k)
      DrawDigit(drawing, frame->DivisorCell(k, divisorDigits), divisor[static_cast<std::size_t>(k)] - '0', false);
    drawing.StretchDraw(frame->Bracket(), GlyphId::Bracket);
    for (std::size_t p = 0; p < dividend.size(); ++p)
      DrawDigit(drawing, frame->DividendCell(static_cast<std::int32_t>(p)), dividend[p] - '0', false);
    drawing.SetPenWidth(kDivisionRulePen);
    DrawLine(drawing, frame->RuleFrom(), frame->RuleTo());
  }
  if (key && frame) DrawKey(drawing, *frame, problem, WorkOf(sheet.Row(), problem.Asked()));
}

Rect DivisionNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                       std::int32_t c) {
  const Rect box = layout.Boxes.Box(r, c);
  const std::optional<DivisionFrame> frame = DivisionFrame::Place(layout, DigitsOf(sheet.Row(), problem), r, c);
  // Too small a page draws no problem: the box is its own.
  if (!frame) return box;
  const Rect bracket = frame->Bracket();
  return {box.X, box.Y, std::max(bracket.X - box.X, 1), std::max(bracket.Y - kDivisionRulePen - box.Y, 1)};
}

} // namespace morvela
