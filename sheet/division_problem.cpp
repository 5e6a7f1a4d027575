#include "sheet/division_problem.h"

#include <string>

namespace morvela {

void DrawDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                         const ProblemRecord& problem, std::int32_t r, std::int32_t c, const SheetOptions& options,
                         bool key) {
  (void)sheet;
  (void)key;
  const std::int32_t left = layout.MarginX + (c - 1) * layout.ColumnWidth;
  const std::int32_t top = r * layout.RowHeight + layout.CellHeight;
  std::int32_t cell = 1;
  for (const char digit : std::to_string(problem.Second))
    drawing.StretchDraw({left + (cell++ - 1) * layout.CellWidth, top, layout.GlyphWidth, layout.CellHeight},
                        *DigitGlyph(digit - '0'));
  drawing.StretchDraw({left + 2 * layout.CellWidth, top, layout.GlyphWidth / 2, layout.CellHeight}, GlyphId::Bracket);
  cell = 3;
  for (const char digit : std::to_string(problem.First))
    drawing.StretchDraw({left + cell++ * layout.CellWidth, top, layout.GlyphWidth, layout.CellHeight},
                        *DigitGlyph(digit - '0'));
  drawing.SetPenWidth(2);
  drawing.MoveTo({left + 2 * layout.CellWidth, top});
  drawing.LineTo({left + cell * layout.CellWidth, top});
  if (options.Answers) {
    const std::int32_t quotient = problem.First / problem.Second, remainder = problem.First % problem.Second;
    drawing.SetFontHeight(layout.AnswerFontHeight);
    drawing.TextOut(layout.AnswerAt(r, c), remainder == 0 ? std::to_string(quotient)
                                                            : std::to_string(quotient) + " あまり " +
                                                                  std::to_string(remainder));
  }
}

} // namespace morvela
