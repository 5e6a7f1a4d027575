#pragma once

#include <cstdint>
#include <optional>

#include "problems/sheet_types.h"
#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"

namespace morvela {

struct SheetOptions;

// How a family of kinds is drawn, registered once in family_drawers.cpp
// beside its rules (problems/sheet_families.cpp): a new family is its rules,
// its drawer and one line in each table.
struct FamilyDrawer {
  // The problem of row r, column c, and on a key page its working.
  void (*DrawProblem)(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                      std::int32_t r, std::int32_t c, const SheetOptions& options, bool key);
  // What the page draws under all of its problems, before the first.
  void (*DrawUnderProblems)(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                            const SheetOptions& options);
  // The corner of the problem's box its number (問題番号) is written in.
  Rect (*NumberBox)(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                    std::int32_t c);
  // Whether its problems write their own answers into the strip, each
  // beside the problem, as the picture-button sheets always have; unless
  // the problems are numbered, when the strip is the page's, in slot order.
  bool AnswersAmongProblems;
  // What one problem of the kind needs of a page of one grid of cells
  // (SheetLayout::Boxes); nothing for a family with a layout of its own.
  std::optional<CellNeed> (*Need)(const SheetTypeRow& row, ProblemCount count);
};

const FamilyDrawer& DrawerOf(SheetFamily family);

// What a problem of the kind needs on a page of one grid of cells that it
// shares with other kinds (a review sheet): its family's Need, or for the
// picture-button kinds, whose own sheets keep a layout of their own, the
// need of their problems drawn in square cells (sheet/product_cells.h), as
// their drawer draws them in boxes.
CellNeed NeedAmongKinds(const SheetTypeRow& row, ProblemCount count);

} // namespace morvela
