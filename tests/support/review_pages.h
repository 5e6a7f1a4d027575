#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "problems/review.h"
#include "sheet/review_renderer.h"
#include "support/recording_destination.h"

namespace morvela::testing {

// A part's heading as it is written: it begins with the part's number in a
// full-width figure (U+FF11 to U+FF19) and a full-width space.
inline bool IsPartHeading(const std::string& text) {
  return text.size() > 6 && static_cast<unsigned char>(text[0]) == 0xEF &&
         static_cast<unsigned char>(text[1]) == 0xBC && static_cast<unsigned char>(text[2]) >= 0x91 &&
         static_cast<unsigned char>(text[2]) <= 0x99 && text.compare(3, 3, "　") == 0;
}

// One part of a review page as read from it: its heading, where the heading
// stands, and the pictures and lines drawn from there down to the next
// part's heading, with every pen and ink op of the page in its order, so
// that a family's reader reads them as a page of the part alone. (With
// マス目 the grid's light ink of the other parts' problems comes too.)
struct DrawnPart {
  std::string heading;
  Point at;
  std::vector<DrawOp> ops;
};

inline int TopOf(const DrawOp& op) {
  if (op.op == "image") return op.rect.Y;
  return std::min(op.from.Y, op.to.Y);
}

// The page's parts in the order their headings are written; what stands
// above the first heading (the header, the heading of the page) and the
// texts (numbers, strip, code) belong to none.
inline std::vector<DrawnPart> PartsOfPage(const std::vector<DrawOp>& page) {
  std::vector<DrawnPart> parts;
  for (const DrawOp& op : page)
    if (op.op == "text" && IsPartHeading(op.text)) parts.push_back({op.text, op.from, {}});
  for (const DrawOp& op : page) {
    if (op.op == "pen" || op.op == "ink") {
      for (DrawnPart& part : parts) part.ops.push_back(op);
      continue;
    }
    if (op.op != "image" && op.op != "line") continue;
    DrawnPart* owner = nullptr;
    for (DrawnPart& part : parts)
      if (part.at.Y <= TopOf(op)) owner = &part;
    if (owner != nullptr) owner->ops.push_back(op);
  }
  return parts;
}

// The review sheet's page drawn as a run draws it.
inline std::vector<DrawOp> DrawReviewPage(PageSize paper, const ReviewSheet& sheet, const SheetOptions& options,
                                          bool key) {
  RecordingDestination destination(paper);
  PrintReview(destination, sheet, options, {1, key, ""});
  return destination.ops;
}

} // namespace morvela::testing
