#include "sheet/column_layout.h"

#include <algorithm>

namespace morvela {
namespace {

// Room kept free inside a cell around its picture, so that no picture, drawn
// opaque, reaches a rule or a grid line.
std::int32_t PaddingOf(std::int32_t width, std::int32_t height) { return std::min(width, height) / 10; }

// The largest 5:7 picture that fits the box with its padding, centred in it.
Rect PictureIn(const Rect& box) {
  const std::int32_t pad = PaddingOf(box.Width, box.Height);
  const std::int32_t height = std::min(box.Height - 2 * pad, ((box.Width - 2 * pad) * 7) / 5);
  const std::int32_t width = (height * 5) / 7;
  return {box.X + (box.Width - width) / 2, box.Y + (box.Height - height) / 2, width, height};
}

} // namespace

Rect ColumnCells::Cell(std::int32_t place, ColumnLine line) const {
  return {ColumnX(place), Top + static_cast<std::int32_t>(line) * CellHeight, Pitch, CellHeight};
}

Rect ColumnCells::Digit(std::int32_t place, ColumnLine line) const { return PictureIn(Cell(place, line)); }

Rect ColumnCells::CarryBox(std::int32_t place) const {
  return {ColumnX(place) + (Pitch - CarrySide) / 2, CarryTop, CarrySide, CarrySide};
}

Rect ColumnCells::SmallDigit(std::int32_t place) const { return PictureIn(CarryBox(place)); }

std::int32_t ColumnCells::RulePen() const { return std::max(2, CellHeight / 50); }
std::int32_t ColumnCells::GridPen() const { return std::max(1, CellHeight / 100); }
std::int32_t ColumnCells::StrikePen() const { return std::max(2, CellHeight / 30); }

ColumnCells PlaceColumnCells(const SheetLayout& layout, std::int32_t places, std::int32_t r, std::int32_t c) {
  const Span column = layout.ProblemColumn(c);
  const std::int32_t width = column.Right - column.Left;
  // Down a row: a tenth of a cell, the small boxes (at most half a cell), a
  // tenth, three lines of cells, and at least three tenths left free above
  // the next row.
  const std::int32_t tallest = layout.RowHeight / 4;
  // Across: the sign's column and the digit columns, with half a cell free on
  // either side.
  ColumnCells cells;
  cells.Places = places;
  cells.Pitch = std::min(width / (places + 2), tallest);
  cells.CellHeight = std::min(tallest, (cells.Pitch * 7) / 5);
  cells.Left = column.Left + (width - (places + 1) * cells.Pitch) / 2;
  cells.CarrySide = std::min(cells.Pitch, cells.CellHeight) / 2;
  cells.CarryTop = r * layout.RowHeight + cells.CellHeight / 10;
  cells.Top = cells.CarryTop + cells.CarrySide + cells.CellHeight / 10;
  return cells;
}

} // namespace morvela
