#include "sheet/sheet_renderer.h"

#include <string>

#include "problems/problem_table.h"
#include "problems/sheet_types.h"

namespace morvela {

void SheetRenderer::PrintSheet(Canvas& canvas, const SheetOptions& options) {
  const PageSize page = canvas.PageArea();
  const SheetLayout layout = SheetLayout::Compute(
      {page.Width, page.Height, options.ProblemCountChoice, options.Answers, options.TimesThree, DigitSlots});
  canvas.BeginDoc();
  try {
    DrawSheet(canvas, layout, options);
    canvas.EndDoc();
  } catch (...) {
    // Leave no job open, so that the next sheet can begin a new one.
    canvas.AbortDoc();
    throw;
  }
}

void SheetRenderer::DrawSheet(Canvas& canvas, const SheetLayout& layout, const SheetOptions& options) {
  if (options.NameHeader) {
    canvas.StretchDraw(layout.NameLabel(), holder_.Image41);
    canvas.StretchDraw(layout.OpenBracket(), holder_.Image42);
    canvas.StretchDraw(layout.CloseBracket(), holder_.Image43);
  }
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) DrawProblem(canvas, layout, r, c, options);
}

void SheetRenderer::DrawProblem(Canvas& canvas, const SheetLayout& layout, std::int32_t r,
                                std::int32_t c, const SheetOptions& options) {
  const TProblem& problem = Problems[layout.SlotAt(r, c)];
  const ProblemPlacement place = layout.Place(r, c, problem.Multiplicand, problem.Multiplier);
  DrawNumber(canvas, place, problem.Multiplicand, 0);
  DrawNumber(canvas, place, problem.Multiplier, 1);
  canvas.SetPenWidth(2);
  canvas.MoveTo(place.RuleFrom());
  canvas.LineTo(place.RuleTo());
  canvas.StretchDraw(place.TimesSign(), holder_.Image34);
  if (options.Answers) {
    canvas.SetFontHeight(layout.AnswerFontHeight);
    // Both numbers are at most 999, so the product fits in 32 bits.
    canvas.TextOut(layout.AnswerAt(r, c), std::to_string(problem.Multiplicand * problem.Multiplier));
  }
}

// Ones, then tens, then (three-place layout only) hundreds; no leading zeros.
void SheetRenderer::DrawNumber(Canvas& canvas, const ProblemPlacement& place, std::int32_t number,
                               std::int32_t line) {
  DrawDigit(canvas, place, number % 10, place.OnesCell, line);
  if (number / 10 > 0) DrawDigit(canvas, place, (number / 10) % 10, place.OnesCell - 1, line);
  if (place.ThreePlace && number / 100 > 0)
    DrawDigit(canvas, place, number / 100, place.OnesCell - 2, line);
}

void SheetRenderer::DrawDigit(Canvas& canvas, const ProblemPlacement& place, std::int32_t digit,
                              std::int32_t cell, std::int32_t line) {
  GlyphCode = digit;
  selector_.print02Click();
  canvas.StretchDraw(place.Glyph(cell, line), selector_.Image());
}

} // namespace morvela
