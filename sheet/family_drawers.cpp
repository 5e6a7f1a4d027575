/*
 * Maps a sheet family to the functions that draw, number and measure its problems. DrawerOf picks
 * the family's line from a constant table by the enum's value, and callers work through its
 * function pointers. The small adapters above the table give needs of differing signatures one
 * shape, with an empty result meaning that the family has no need of its own to report.
 */
#include "sheet/family_drawers.h"

#include <array>

#include "sheet/column_layout.h"
#include "sheet/column_problem.h"
#include "sheet/decimal_column_problem.h"
#include "sheet/decimal_division_problem.h"
#include "sheet/decimal_product_problem.h"
#include "sheet/division_layout.h"
#include "sheet/division_problem.h"
#include "sheet/multiplication_problem.h"
#include "sheet/product_cells.h"
#include "sheet/sheet_renderer.h"

namespace morvela {
namespace {

void MultiplicationUnderProblems(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                                 const SheetOptions& options) {
  if (options.Grid) DrawMultiplicationGrids(drawing, layout, sheet);
}

// A function that does nothing, not a null pointer, so DrawUnderProblems can be called for any
// family in the table.
void NothingUnderProblems(Drawing&, const SheetLayout&, const Sheet&, const SheetOptions&) {}

// The empty result sends NeedAmongKinds on to ProductNeed.
std::optional<CellNeed> OwnLayout(const SheetTypeRow&, ProblemCount) { return std::nullopt; }
std::optional<CellNeed> ColumnsNeed(const SheetTypeRow& row, ProblemCount) { return ColumnNeed(row); }
std::optional<CellNeed> DivisionsNeed(const SheetTypeRow& row, ProblemCount count) {
  // Divisor first, then dividend: the reverse of the problem's own order. Steps stays 0, so
  // MostSteps derives it: 3 digits by 1 gives 3 - 1 + 1 = 3 steps.
  return DivisionNeed({row.SecondDigits.Most, row.FirstDigits.Most}, count);
}

std::optional<CellNeed> DecimalProductsNeed(const SheetTypeRow& row, ProblemCount count) {
  return DecimalProductNeed(row, count);
}
std::optional<CellNeed> DecimalDivisionsNeed(const SheetTypeRow& row, ProblemCount count) {
  return DecimalDivisionNeed(row, count);
}

// One line a family, in the order of SheetFamily.
constexpr std::array<FamilyDrawer, 6> kDrawers{{
    {DrawMultiplicationProblem, MultiplicationUnderProblems, MultiplicationNumberBox, true, OwnLayout},
    {DrawColumnProblem, NothingUnderProblems, ColumnNumberBox, false, ColumnsNeed},
    {DrawDivisionProblem, NothingUnderProblems, DivisionNumberBox, false, DivisionsNeed},
    {DrawDecimalColumnProblem, NothingUnderProblems, DecimalColumnNumberBox, false, ColumnsNeed},
    {DrawDecimalProductProblem, NothingUnderProblems, DecimalProductNumberBox, false, DecimalProductsNeed},
    {DrawDecimalDivisionProblem, NothingUnderProblems, DecimalDivisionNumberBox, false, DecimalDivisionsNeed},
}};

} // namespace

// The table's order must match the enum's values; at() throws std::out_of_range for a family past
// the last line.
const FamilyDrawer& DrawerOf(SheetFamily family) { return kDrawers.at(static_cast<std::size_t>(family)); }

CellNeed NeedAmongKinds(const SheetTypeRow& row, ProblemCount count) {
  if (const std::optional<CellNeed> need = DrawerOf(row.Family).Need(row, count)) return *need;
  return ProductNeed(row);
}

} // namespace morvela
