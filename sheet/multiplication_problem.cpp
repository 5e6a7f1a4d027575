#include "sheet/multiplication_problem.h"

#include <algorithm>

#include "problems/sheet_families.h"
#include "sheet/cell_grid.h"
#include "sheet/worked_key.h"

namespace morvela {
namespace {

// The five sheets' numbers have at most three digits.
std::int32_t Small(const Number& number) { return static_cast<std::int32_t>(number.Digits); }

// Where a picture goes: its glyph rectangle, or within its cell of a grid.
Rect PictureRect(const Rect& glyph, const SheetOptions& options) { return options.Grid ? InCell(glyph) : glyph; }

void DrawDigit(Drawing& drawing, const ProblemPlacement& place, std::int32_t digit, std::int32_t cell,
               std::int32_t line, const SheetOptions& options) {
  if (const auto glyph = DigitGlyph(digit)) drawing.StretchDraw(PictureRect(place.Glyph(cell, line), options), *glyph);
}

// Ones, then tens, then (three-place layout only) hundreds; no leading zeros.
void DrawNumber(Drawing& drawing, const ProblemPlacement& place, std::int32_t number, std::int32_t line,
                const SheetOptions& options) {
  DrawDigit(drawing, place, number % 10, place.OnesCell, line, options);
  if (number / 10 > 0) DrawDigit(drawing, place, (number / 10) % 10, place.OnesCell - 1, line, options);
  if (place.ThreePlace && number / 100 > 0) DrawDigit(drawing, place, number / 100, place.OnesCell - 2, line, options);
}

// The working under the problem's rule: the partial products, and where
// there are several, a second rule and the product; a lone product reaching
// left of the times sign draws the problem's rule on over it.
void DrawWorking(Drawing& drawing, const SheetLayout& layout, const Problem& problem, const Working& working,
                 std::int32_t r, std::int32_t c, const SheetOptions& options) {
  const WorkedKey key = LayOutWorking(layout, r, c, problem, working);
  for (const KeyDigit& digit : key.Digits) {
    drawing.WritesWorkingDigit(digit.Written);
    if (const auto glyph = RedDigitGlyph(digit.Digit)) drawing.StretchDraw(PictureRect(digit.Glyph, options), *glyph);
  }
  for (const auto& [from, to] : key.Rules) {
    drawing.SetPenWidth(kKeyRulePen);
    drawing.MoveTo(from);
    drawing.LineTo(to);
  }
}

void DrawProblem(Drawing& drawing, const SheetLayout& layout, const Problem& problem, const Working& working,
                 std::int32_t r, std::int32_t c, const SheetOptions& options, bool key) {
  // A key, and a sheet with its grid, draw a problem smaller where its
  // working would not fit across on the sheet's pitch.
  const ProblemPlacement place = key || options.Grid
                                     ? KeyPlacement(layout, r, c, problem, working)
                                     : layout.Place(r, c, Small(problem.First), Small(problem.Second));
  DrawNumber(drawing, place, Small(problem.First), 0, options);
  DrawNumber(drawing, place, Small(problem.Second), 1, options);
  drawing.SetPenWidth(2);
  drawing.MoveTo(place.RuleFrom());
  drawing.LineTo(place.RuleTo());
  drawing.StretchDraw(PictureRect(place.TimesSign(), options), GlyphId::Times);
  // Numbered, the strip is DrawSheet's, in slot order.
  if (options.Answers && !options.Numbers) {
    drawing.SetFontHeight(layout.AnswerFontHeight);
    drawing.TextOut(layout.AnswerAt(r, c), AnswerText(working.Result));
  }
}

} // namespace

void DrawMultiplicationGrids(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(kGridPen);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const ProblemRecord& record = sheet.Problems[layout.SlotAt(r, c)];
      const Problem problem = record.Asked();
      for (const std::vector<Point>& path : LayOutCellGrid(layout, r, c, problem, WorkOf(sheet.Row(), problem)).Paths) {
        drawing.MoveTo(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) drawing.LineTo(path[i]);
      }
    }
  drawing.SetInk(Ink::Black);
}


// The first line's cells 0 and 1 are never written on (the numbers end in
// the ones cell, the times sign is on the second line), and a grid's lines
// and carry boxes begin no further left than half a pitch before cell 2.
Rect MultiplicationNumberBox(const SheetLayout& layout, const Sheet&, const ProblemRecord& problem, std::int32_t r,
                             std::int32_t c) {
  const ProblemPlacement place = layout.Place(r, c, Small(problem.First), Small(problem.Second));
  const std::int32_t left = layout.ProblemColumn(c).Left;
  const std::int32_t right = place.ProblemLeft + (3 * place.CellPitch) / 2 - kGridPen;
  return {left, place.ProblemTop, std::max(right - left, 1), place.CellHeight};
}

void DrawMultiplicationProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                               const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                               const SheetOptions& options, bool key) {
  const Problem shown = problem.Asked();
  const Working working = WorkOf(sheet.Row(), shown);
  DrawProblem(drawing, layout, shown, working, r, c, options, key);
  if (key) DrawWorking(drawing, layout, shown, working, r, c, options);
}

} // namespace morvela
