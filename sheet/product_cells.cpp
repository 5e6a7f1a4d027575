#include "sheet/product_cells.h"

#include <algorithm>

#include "problems/number.h"

namespace morvela {
namespace {

// Free rows between a rule and the cells on either side of it.
std::int32_t GapOf(std::int32_t cell) { return cell / 5; }

// As ColumnNeed: three tenths free on either side, three under the product.
constexpr std::int32_t kFreeBesideTenths = 6;
constexpr std::int32_t kFreeBelowTenths = 3;

} // namespace

Rect ProductCells::Cell(std::int32_t place, std::int32_t line) const {
  return {ColumnX(place), Top + line * Pitch, Pitch, Pitch};
}

Rect ProductCells::PartialCell(std::int32_t place, std::int32_t k) const {
  return {ColumnX(place), RuleY() + GapOf(Pitch) + k * Pitch, Pitch, Pitch};
}

std::int32_t ProductCells::ProductRuleY() const { return PartialCell(0, Partials - 1).Y + Pitch + GapOf(Pitch); }

Rect ProductCells::ProductCell(std::int32_t place) const {
  return {ColumnX(place), ProductRuleY() + GapOf(Pitch), Pitch, Pitch};
}

Rect ProductCells::Digit(const Rect& cell) {
  const std::int32_t pad = std::min(cell.Width, cell.Height) / 10;
  const std::int32_t height = std::min(cell.Height - 2 * pad, ((cell.Width - 2 * pad) * 7) / 5);
  const std::int32_t width = (height * 5) / 7;
  return {cell.X + (cell.Width - width) / 2, cell.Y + (cell.Height - height) / 2, width, height};
}

Rect ProductCells::CarryBox(std::int32_t place) const {
  return {ColumnX(place) + (Pitch - CarrySide) / 2, CarryTop, CarrySide, CarrySide};
}

std::int32_t ProductCells::RulePen() const { return std::max(2, Pitch / 50); }
std::int32_t ProductCells::GridPen() const { return std::max(1, Pitch / 100); }

ProductCells PlaceProductCells(const SheetLayout& layout, const SheetTypeRow& row, const Problem& problem,
                               std::int32_t r, std::int32_t c) {
  const std::int32_t first = std::max(row.FirstDigits.Most, DigitCount(problem.First));
  const std::int32_t second = std::max(row.SecondDigits.Most, DigitCount(problem.Second));
  const Rect box = layout.Boxes.Box(r, c);
  ProductCells cells;
  cells.SignPlace = std::max(first, second);
  // The product of the longest numbers has as many digits as both together.
  cells.Columns = std::max(first + second, cells.SignPlace + 1);
  cells.Partials = second;
  cells.Pitch = layout.Boxes.Cell;
  cells.Left = box.X + (box.Width - cells.Columns * cells.Pitch) / 2;
  cells.CarrySide = (cells.Pitch * 11) / 20;
  cells.CarryTop = box.Y + cells.Pitch / 20;
  cells.Top = cells.CarryTop + cells.CarrySide + cells.Pitch / 10;
  return cells;
}

CellNeed ProductNeed(const SheetTypeRow& row) {
  // Measured on cells so large that a pixel is only a rounding, each part in
  // tenths of a cell, rounded up.
  constexpr std::int32_t kMeasuringCell = 1000;
  const auto tenths = [](std::int32_t pixels) { return (pixels * 10 + kMeasuringCell - 1) / kMeasuringCell; };
  SheetLayout measuring;
  measuring.Boxes = {1, 1, 0, 0, kMeasuringCell * 20, kMeasuringCell * 20, kMeasuringCell};
  const ProductCells cells = PlaceProductCells(measuring, row, {}, 1, 1);
  return {tenths(cells.Right() - cells.Left) + kFreeBesideTenths,
          tenths(cells.Bottom() - measuring.Boxes.Top) + kFreeBelowTenths};
}

} // namespace morvela
