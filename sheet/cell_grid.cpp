#include "sheet/cell_grid.h"

#include <algorithm>

#include "problems/number.h"
#include "sheet/worked_key.h"

namespace morvela {
namespace {

// Cells lower than this (a millimetre at 600 dpi) get no grid: their lines
// could not keep off the digits, and would only darken a tiny page.
constexpr std::int32_t kLeastCellHeight = 24;

// The small boxes' side and the gap under them.
std::int32_t CarrySide(std::int32_t cellHeight) { return (cellHeight * 2) / 5; }
std::int32_t CarryGap(std::int32_t cellHeight) { return cellHeight / 12; }

// Every line across the band and every line down it.
void AddBand(CellGrid& grid, const CellBand& band) {
  const std::int32_t right = band.Left + band.Columns * band.Pitch;
  const std::int32_t bottom = band.Top + band.Rows * band.CellHeight;
  for (std::int32_t row = 0; row <= band.Rows; ++row) {
    const std::int32_t y = band.Top + row * band.CellHeight;
    grid.Paths.push_back({{band.Left, y}, {right, y}});
  }
  for (std::int32_t column = 0; column <= band.Columns; ++column) {
    const std::int32_t x = band.Left + column * band.Pitch;
    grid.Paths.push_back({{x, band.Top}, {x, bottom}});
  }
}

void AddBox(CellGrid& grid, const Rect& box) {
  const std::int32_t right = box.X + box.Width, bottom = box.Y + box.Height;
  grid.Paths.push_back({{box.X, box.Y}, {right, box.Y}, {right, bottom}, {box.X, bottom}, {box.X, box.Y}});
}

} // namespace

// The boxes and the gap under them, a twelfth and two fifths, keep within it.
std::int32_t CarryRoom(std::int32_t cellHeight) { return cellHeight / 2; }

CellGrid LayOutCellGrid(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                        const Working& working) {
  // As the problem is drawn on a page with the grid: its key's cells are
  // then on the problem's own pitch and columns.
  const ProblemPlacement place = KeyPlacement(layout, r, c, problem, working);
  CellGrid grid;
  if (place.CellHeight < kLeastCellHeight) return grid;

  // Each cell a pitch wide, its digit's glyph in the middle.
  const std::int32_t columns = std::max(DigitCount(problem.First), DigitCount(problem.Second));
  const std::int32_t firstCell = place.OnesCell - (columns - 1);
  const Rect first = place.Glyph(firstCell, 0);
  AddBand(grid, {first.X - (place.CellPitch - place.GlyphWidth) / 2, first.Y, place.CellPitch, place.CellHeight,
                 columns, 2});

  // A carry goes into the column left of the one it comes from.
  const std::int32_t side = CarrySide(place.CellHeight);
  for (std::int32_t cell = firstCell; cell < place.OnesCell; ++cell) {
    const Rect glyph = place.Glyph(cell, 0);
    AddBox(grid, {glyph.X + (glyph.Width - side) / 2, glyph.Y - CarryGap(place.CellHeight) - side, side, side});
  }

  for (const CellBand& band : LayOutWorking(layout, r, c, problem, working).Bands)
    if (band.CellHeight >= kLeastCellHeight) AddBand(grid, band);
  return grid;
}

Rect InCell(const Rect& glyph) {
  // The picture's own white edge does the rest: a small inset keeps the
  // digit legible where the key's working is already at its smallest.
  const std::int32_t inset = std::max(glyph.Height / 24, kGridPen);
  const std::int32_t height = std::max(glyph.Height - 2 * inset, 1);
  const std::int32_t width = std::max((height * 5) / 7, 1);
  return {glyph.X + (glyph.Width - width) / 2, glyph.Y + (glyph.Height - height) / 2, width, height};
}

} // namespace morvela
