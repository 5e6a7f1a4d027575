#include "sheet/column_problem.h"

#include <string>

namespace morvela {
namespace {

GlyphId SignOf(Operation op) {
  switch (op) {
  case Operation::Add: return GlyphId::Plus;
  case Operation::Subtract: return GlyphId::Minus;
  case Operation::Multiply: return GlyphId::Times;
  case Operation::Divide: break;
  }
  return GlyphId::None;
}

std::int32_t Result(Operation op, const ProblemRecord& p) {
  switch (op) {
  case Operation::Add: return p.First + p.Second;
  case Operation::Subtract: return p.First - p.Second;
  case Operation::Multiply: return p.First * p.Second;
  case Operation::Divide: break;
  }
  return 0;
}

// The numbers right-aligned, ones in the last of the kind's digit cells.
void DrawNumber(Drawing& drawing, const SheetLayout& layout, std::int32_t left, std::int32_t top,
                std::int32_t number) {
  std::int32_t cell = layout.In.DigitSlots - 1;
  do {
    if (const auto glyph = DigitGlyph(number % 10))
      drawing.StretchDraw({left + cell * layout.CellWidth, top, layout.GlyphWidth, layout.CellHeight}, *glyph);
    number /= 10;
    --cell;
  } while (number > 0);
}

} // namespace

void DrawColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                       std::int32_t r, std::int32_t c, const SheetOptions& options, bool key) {
  (void)key;
  const std::int32_t left = layout.MarginX + (c - 1) * layout.ColumnWidth;
  const std::int32_t top = r * layout.RowHeight;
  DrawNumber(drawing, layout, left, top, problem.First);
  DrawNumber(drawing, layout, left, top + layout.CellHeight, problem.Second);
  drawing.StretchDraw({left, top + layout.CellHeight, layout.GlyphWidth, layout.CellHeight}, SignOf(sheet.Row().Op));
  const std::int32_t ruleY = top + 2 * layout.CellHeight + layout.CellHeight / 6;
  drawing.SetPenWidth(2);
  drawing.MoveTo({left, ruleY});
  drawing.LineTo({left + layout.In.DigitSlots * layout.CellWidth, ruleY});
  if (options.Answers) {
    drawing.SetFontHeight(layout.AnswerFontHeight);
    drawing.TextOut(layout.AnswerAt(r, c), std::to_string(Result(sheet.Row().Op, problem)));
  }
}

} // namespace morvela
