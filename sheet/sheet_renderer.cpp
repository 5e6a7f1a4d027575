#include "sheet/sheet_renderer.h"

#include <string>

namespace morvela {
namespace {

void DrawDigit(Drawing& drawing, const ProblemPlacement& place, const GlyphSet& glyphs, std::int32_t digit,
               std::int32_t cell, std::int32_t line) {
  if (const Picture* glyph = DigitGlyph(glyphs, digit)) drawing.StretchDraw(place.Glyph(cell, line), *glyph);
}

// Ones, then tens, then (three-place layout only) hundreds; no leading zeros.
void DrawNumber(Drawing& drawing, const ProblemPlacement& place, const GlyphSet& glyphs, std::int32_t number,
                std::int32_t line) {
  DrawDigit(drawing, place, glyphs, number % 10, place.OnesCell, line);
  if (number / 10 > 0) DrawDigit(drawing, place, glyphs, (number / 10) % 10, place.OnesCell - 1, line);
  if (place.ThreePlace && number / 100 > 0) DrawDigit(drawing, place, glyphs, number / 100, place.OnesCell - 2, line);
}

void DrawProblem(Drawing& drawing, const SheetLayout& layout, const TProblem& problem, std::int32_t r,
                 std::int32_t c, const SheetOptions& options, const GlyphSet& glyphs) {
  const ProblemPlacement place = layout.Place(r, c, problem.Multiplicand, problem.Multiplier);
  DrawNumber(drawing, place, glyphs, problem.Multiplicand, 0);
  DrawNumber(drawing, place, glyphs, problem.Multiplier, 1);
  drawing.SetPenWidth(2);
  drawing.MoveTo(place.RuleFrom());
  drawing.LineTo(place.RuleTo());
  drawing.StretchDraw(place.TimesSign(), glyphs.Times);
  if (options.Answers) {
    drawing.SetFontHeight(layout.AnswerFontHeight);
    // Both numbers are at most 999, so the product fits in 32 bits.
    drawing.TextOut(layout.AnswerAt(r, c), std::to_string(problem.Multiplicand * problem.Multiplier));
  }
}

} // namespace

SheetLayout LayOut(const Sheet& sheet, const SheetOptions& options, PageSize page) {
  return SheetLayout::Compute({page.Width, page.Height, options.ProblemCountChoice, options.Answers,
                               sheet.TimesThree(), sheet.DigitSlots()});
}

std::vector<Candidate> ProblemsShown(const Sheet& sheet, const SheetOptions& options) {
  std::vector<Candidate> problems;
  for (int slot = 1; slot <= ProblemCountOf(options.ProblemCountChoice); ++slot)
    problems.push_back({sheet.Problems[slot].Multiplicand, sheet.Problems[slot].Multiplier});
  return problems;
}

void DrawSheet(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const SheetOptions& options,
               const GlyphSet& glyphs) {
  if (options.NameHeader) {
    drawing.StretchDraw(layout.NameLabel(), glyphs.Name);
    drawing.StretchDraw(layout.OpenBracket(), glyphs.Open);
    drawing.StretchDraw(layout.CloseBracket(), glyphs.Close);
  }
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c)
      DrawProblem(drawing, layout, sheet.Problems[layout.SlotAt(r, c)], r, c, options, glyphs);
}

void PrintSheet(Destination& destination, const Sheet& sheet, const SheetOptions& options, const GlyphSet& glyphs,
                std::int64_t number) {
  const SheetLayout layout = LayOut(sheet, options, destination.PageArea());
  Drawing& drawing = destination.BeginSheet({number, ProblemsShown(sheet, options), options.Answers});
  try {
    DrawSheet(drawing, layout, sheet, options, glyphs);
    destination.EndSheet();
  } catch (...) {
    destination.AbortSheet();
    throw;
  }
}

} // namespace morvela
