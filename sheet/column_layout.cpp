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

namespace {

// Over the lines go the small boxes and the gaps above and below them (a
// twentieth, a box of 0.55 cells, its digit 2.5 mm high where the cell is
// 6 mm, and a tenth: PlaceColumnCells); under them three tenths are free
// above the next row.
constexpr std::int32_t kFreeBelowTenths = 3;
// Three tenths free on either side.
constexpr std::int32_t kFreeBesideTenths = 6;

} // namespace

CellNeed ColumnNeed(const SheetTypeRow& row) {
  // The cells measured on cells so large that a pixel is only a rounding,
  // each part in tenths of a cell, rounded up.
  constexpr std::int32_t kMeasuringCell = 1000;
  const auto tenths = [](std::int32_t pixels) { return (pixels * 10 + kMeasuringCell - 1) / kMeasuringCell; };
  SheetLayout measuring;
  measuring.Boxes = {1, 1, 0, 0, kMeasuringCell * 20, kMeasuringCell * 20, kMeasuringCell};
  const ColumnCells cells =
      PlaceColumnCells(measuring, std::max(row.FirstDigits.Most, row.SecondDigits.Most), 1, 1);
  const std::int32_t over = tenths(cells.Top - measuring.Boxes.Top), lines = tenths(cells.Bottom() - cells.Top);
  return {tenths(cells.Right() - cells.Left) + kFreeBesideTenths, over + lines + kFreeBelowTenths};
}

ColumnCells PlaceColumnCells(const SheetLayout& layout, std::int32_t places, std::int32_t r, std::int32_t c) {
  const Rect box = layout.Boxes.Box(r, c);
  ColumnCells cells;
  cells.Places = places;
  cells.Pitch = layout.Boxes.Cell;
  cells.CellHeight = layout.Boxes.Cell;
  cells.Left = box.X + (box.Width - (places + 1) * cells.Pitch) / 2;
  cells.CarrySide = (cells.Pitch * 11) / 20;
  cells.CarryTop = box.Y + cells.CellHeight / 20;
  cells.Top = cells.CarryTop + cells.CarrySide + cells.CellHeight / 10;
  return cells;
}

} // namespace morvela
