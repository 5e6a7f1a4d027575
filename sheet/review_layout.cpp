#include "sheet/review_layout.h"

#include <algorithm>

#include "sheet/answer_strip.h"
#include "sheet/family_drawers.h"
#include "sheet/problem_boxes.h"
#include "sheet/sheet_renderer.h"

namespace morvela {
namespace {

std::int32_t RowsFor(std::int32_t problems, std::int32_t columns) { return (problems + columns - 1) / columns; }

std::int32_t RowsOf(const Review& review, std::int32_t columns) {
  std::int32_t rows = 0;
  for (const ReviewPart& part : review.Parts) rows += RowsFor(part.Count, columns);
  return rows;
}

// The largest need among the parts, across and down.
CellNeed LargestNeed(const Review& review) {
  CellNeed need{1, 1};
  for (const ReviewPart& part : review.Parts) {
    const CellNeed own = NeedAmongKinds(RowOf(part.Type), PageCountOf(review));
    need.AcrossTenths = std::max(need.AcrossTenths, own.AcrossTenths);
    need.DownTenths = std::max(need.DownTenths, own.DownTenths);
  }
  return need;
}

struct BoxGrid {
  std::int32_t Columns = 1;
  std::int32_t BoxWidth = 0;
  std::int32_t BoxHeight = 0;
  std::int32_t Cell = 0;
};

BoxGrid BestGrid(const Review& review, const BoxArea& area, std::int32_t band, std::int32_t pageHeight) {
  const CellNeed need = LargestNeed(review);
  std::int32_t most = 1;
  for (const ReviewPart& part : review.Parts) most = std::max(most, part.Count);
  const auto bands = static_cast<std::int32_t>(review.Parts.size()) * band;
  BoxGrid best;
  std::int32_t bestRoom = -1;
  // Most columns, and so fewest rows, first.
  for (std::int32_t columns = most; columns >= 1; --columns) {
    const std::int32_t width = area.Width / columns;
    const std::int32_t height = std::max(area.Height - bands, 0) / RowsOf(review, columns);
    const std::int32_t room = CellFor(width, height, need);
    const std::int32_t cell = std::min(room, LargestCell(pageHeight));
    if (cell > best.Cell || (cell == best.Cell && room > bestRoom)) {
      best = {columns, width, height, cell};
      bestRoom = room;
    }
  }
  best.Cell = std::max(best.Cell, 0);
  return best;
}

// The part's heading in its band: at the grid's left edge, on the band's
// foot, smaller where it would not fit across the grid.
TextPlace HeadingIn(std::int32_t left, std::int32_t top, std::int32_t band, std::int32_t width, double ems) {
  std::int32_t height = std::max((band * 3) / 4, 1);
  if (ems > 0 && ems * height > width) height = std::max(static_cast<std::int32_t>(width / ems), 1);
  return {{left, top + band - height - band / 8}, height};
}

} // namespace

ProblemCount PageCountOf(const Review& review) {
  return IsLargePrint(review) ? ProblemCount::Eight : ProblemCount::Twenty;
}

std::int32_t PartHeadingBand(const SheetLayout& page) { return std::max((page.HeaderHeight * 2) / 3, 1); }

ReviewLayout LayOutReview(const Review& review, const SheetOptions& options, PageSize page, std::int32_t qrModules) {
  const SheetLayout base = SheetLayout::Compute(
      {page.Width, page.Height, PageCountOf(review), options.Answers, false, 5, options.Grid, qrModules});
  const BoxArea area = AreaForBoxes(base);
  const std::int32_t band = PartHeadingBand(base);
  const BoxGrid grid = BestGrid(review, area, band, page.Height);

  ReviewLayout layout;
  std::int32_t top = area.Top;
  std::int32_t number = 1;
  for (std::size_t i = 0; i < review.Parts.size(); ++i) {
    const ReviewPart& part = review.Parts[i];
    const std::int32_t rows = RowsFor(part.Count, grid.Columns);
    PartPlace place;
    place.Layout = base;
    place.Layout.Boxes = {grid.Columns, rows, area.Left, top + band, grid.BoxWidth, grid.BoxHeight, grid.Cell};
    place.Layout.ProblemGrid = {grid.Columns, rows};
    // The heading and the code end where the grid of columns ends.
    place.Layout.ColumnWidth = (page.Width - 3 * base.MarginX) / grid.Columns;
    place.Heading = HeadingIn(area.Left, top, band, grid.Columns * grid.BoxWidth, EmsOf(PartHeading(i, part)));
    place.FirstNumber = number;
    layout.Parts.push_back(place);
    top += band + rows * grid.BoxHeight;
    number += part.Count;
  }
  layout.Page = layout.Parts.back().Layout;
  return layout;
}

std::int32_t ReviewRoomCell(const Review& review) {
  SheetOptions options;
  options.Answers = true;
  return LayOutReview(review, options, kReviewRoomPage).Page.Boxes.Cell;
}

std::optional<std::string> ReviewRoomFault(const Review& review) {
  const std::int32_t cell = ReviewRoomCell(review);
  if (cell >= kLeastReviewCell) return std::nullopt;
  // Tenths of a millimetre at 600 dpi.
  const std::int32_t tenths = (cell * 254) / 600;
  return "the parts want more room than a page has: on B5 the cells would be " + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10) + " mm, less than 6 mm; fewer parts or problems";
}

} // namespace morvela
