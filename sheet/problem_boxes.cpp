#include "sheet/problem_boxes.h"

#include <algorithm>

#include "sheet/sheet_layout.h"

namespace morvela {

std::int32_t CellFor(std::int32_t boxWidth, std::int32_t boxHeight, CellNeed need) {
  return std::min((boxWidth * 10) / need.AcrossTenths, (boxHeight * 10) / need.DownTenths);
}

std::int32_t LargestCell(std::int32_t pageHeight) { return pageHeight / 16; }

Rect ProblemBoxes::Box(std::int32_t r, std::int32_t c) const {
  return {Left + (c - 1) * BoxWidth, Top + (r - 1) * BoxHeight, BoxWidth, BoxHeight};
}

BoxArea AreaForBoxes(const SheetLayout& layout) {
  const LayoutInputs& in = layout.In;
  // The heading's line ends 2.3 header heights under the margin; a little
  // more keeps a number's label clear of it.
  const std::int32_t top = layout.MarginY + (layout.HeaderHeight * 5) / 2;
  const std::int32_t bottom = in.PageHeight - layout.FootHeight();
  return {layout.MarginX, top, std::max(in.PageWidth - 2 * layout.MarginX, 0), std::max(bottom - top, 0)};
}

ProblemBoxes FitBoxes(const BoxArea& area, CellNeed need, ProblemCount count, std::int32_t pageHeight) {
  const std::int32_t problems = NumberOf(count);
  ProblemBoxes best;
  std::int32_t bestRoom = -1;
  // Fewest rows first, so that of two grids with the same cells the wider
  // wins; where both reach the largest cell, the one with more room.
  for (std::int32_t rows = 1; rows <= problems; ++rows) {
    const std::int32_t columns = (problems + rows - 1) / rows;
    // A grid whose last row would be empty is the same grid with fewer rows.
    if ((rows - 1) * columns >= problems) continue;
    const std::int32_t width = area.Width / columns, height = area.Height / rows;
    const std::int32_t room = CellFor(width, height, need);
    const std::int32_t cell = std::min(room, LargestCell(pageHeight));
    if (cell > best.Cell || (cell == best.Cell && room > bestRoom)) {
      best = {columns, rows, area.Left, area.Top, width, height, cell};
      bestRoom = room;
    }
  }
  best.Cell = std::max(best.Cell, 0);
  return best;
}

} // namespace morvela
