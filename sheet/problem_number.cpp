#include "sheet/problem_number.h"

#include <algorithm>

#include "sheet/answer_strip.h"
#include "sheet/cell_grid.h"
#include "sheet/column_problem.h"
#include "sheet/division_problem.h"

namespace morvela {
namespace {

// The five multiplication sheets: the first line's cells 0 and 1 are never
// written on the problem (its numbers end in the ones cell, the times sign is
// on the second line), and a grid's lines and carry boxes begin no further
// left than half a pitch before cell 2.
Rect ButtonNumberBox(const SheetLayout& layout, const ProblemRecord& problem, std::int32_t r, std::int32_t c) {
  const ProblemPlacement place = layout.Place(r, c, problem.First, problem.Second);
  const std::int32_t left = layout.ProblemColumn(c).Left;
  const std::int32_t right = place.ProblemLeft + (3 * place.CellPitch) / 2 - kGridPen;
  return {left, place.ProblemTop, std::max(right - left, 1), place.CellHeight};
}

} // namespace

Rect NumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
               std::int32_t c) {
  if (IsButtonType(sheet.Type)) return ButtonNumberBox(layout, problem, r, c);
  if (sheet.Row().Op == Operation::Divide) return DivisionNumberBox(layout, sheet, problem, r, c);
  return ColumnNumberBox(layout, sheet, problem, r, c);
}

TextPlace NumberPlace(const Rect& box, const SheetLayout& layout) {
  const std::int32_t pad = box.Height / 8;
  const std::int32_t ems = static_cast<std::int32_t>(EmsOf(NumberLabel(1)));
  std::int32_t height = std::min(box.Height - 2 * pad, (box.Width - 2 * pad) / std::max(ems, 1));
  height = std::min(height, (layout.HeaderHeight * 4) / 5);
  return {{box.X + pad, box.Y + pad}, std::max(height, 1)};
}

void DrawNumberLabel(Drawing& drawing, const SheetLayout& layout, const Rect& box, std::int32_t slot) {
  const TextPlace place = NumberPlace(box, layout);
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, NumberLabel(slot));
}

} // namespace morvela
