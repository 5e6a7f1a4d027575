#pragma once

#include <optional>
#include <string>

#include "problems/review.h"
#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// What keeps a page from holding its sheet whole. The layout shrinks with
// the page and has no lower bound of its own; past some size its items
// reach off the page or shrink to nothing.
enum class PageMisfit {
  OffPage,     // an item reaches outside the page area
  NoSize,      // a picture, a line, a pen or a font has no size left
  ProblemLost, // a problem's digits are not all drawn: its cells have no room
};

struct PageMisfitReport {
  PageMisfit Misfit = PageMisfit::OffPage;
  std::string What;  // the item, in English, as the command line says it
};

// Whether the page holds the sheet drawn with these options whole: every
// picture, line and text inside the page area with a size of at least a
// pixel, and every digit of every problem drawn. Nothing when it does.
// Text is measured as the layout measures it (EmsOf). The picture sheets
// with only the options they always had keep their layout's sizes down to
// nothing; only an item off the page or a digit missing is a misfit there.
std::optional<PageMisfitReport> MisfitOf(const Sheet& sheet, const SheetOptions& options, const SheetPage& page,
                                         PageSize area);

// The same for a review sheet (まとめ): every item of every part drawn whole.
std::optional<PageMisfitReport> MisfitOf(const ReviewSheet& sheet, const SheetOptions& options, const SheetPage& page,
                                         PageSize area);

// The failure a misfit is reported with: PrintProblem::PageTooSmall, the
// page area and the item in its text.
PrintFailure PageTooSmallFailure(const PageMisfitReport& misfit, PageSize area);

} // namespace morvela
