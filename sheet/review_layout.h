#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "problems/review.h"
#include "sheet/destination.h"
#include "sheet/sheet_layout.h"

namespace morvela {

struct SheetOptions;

// Where one part of a review goes: the page with the part's own rows of
// boxes (its Boxes start at the part's first row, so that its family's
// drawer places problem r, c of the part as on a sheet of its own), and its
// heading, small, in a band over its first row.
struct PartPlace {
  SheetLayout Layout;
  TextPlace Heading;
  std::int32_t FirstNumber = 1;  // the page's number of the part's first problem
};

// A review page: every problem of every part in a box of one size, whose
// square cells are the largest that give each box the largest need among
// the parts, across and down. The parts take their rows in order, each
// starting a new row, all rows the same number of columns; of the column
// counts that a part's count or fewer give, the one with the largest cells
// (where two reach the largest a page has, the one with more room, and of
// equals the one with more columns).
struct ReviewLayout {
  // The name header, the heading, the answer strip and the code: the page's,
  // under the last part's rows.
  SheetLayout Page;
  std::vector<PartPlace> Parts;
};

// The count a review's page is laid out as, for what depends on large
// print: eight for a review of eight problems or fewer, else twenty.
ProblemCount PageCountOf(const Review& review);

// The band each part's heading takes over its first row.
std::int32_t PartHeadingBand(const SheetLayout& page);

// qrModules: the side of the foot's QR code in modules, 0 for none.
ReviewLayout LayOutReview(const Review& review, const SheetOptions& options, PageSize page, std::int32_t qrModules = 0);

// Room to write in: a review is printed only where its cells on JIS B5 with
// the answer strip (the smallest page a school prints on, at 600 dpi) are at
// least 6 mm, as the cells of every sheet of addition, subtraction and
// division are. The parts take a row each at least, so that many parts of
// a few tall problems (divisions, ×3-digit) want more rows than a page has.
inline constexpr PageSize kReviewRoomPage{4299, 6071};
inline constexpr std::int32_t kLeastReviewCell = 142;  // 6 mm at 600 dpi
// The cell of the review on that page.
std::int32_t ReviewRoomCell(const Review& review);
// What keeps the review from the room it needs, in English; nothing when it
// has it.
std::optional<std::string> ReviewRoomFault(const Review& review);

} // namespace morvela
