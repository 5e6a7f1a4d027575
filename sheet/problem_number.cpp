#include "sheet/problem_number.h"

#include <algorithm>

#include "sheet/answer_strip.h"

namespace morvela {
TextPlace NumberPlace(const Rect& box, const SheetLayout& layout) {
  const std::int32_t pad = box.Height / 8;
  const std::int32_t ems = static_cast<std::int32_t>(EmsOf(NumberLabel(1)));
  std::int32_t height = std::min(box.Height - 2 * pad, (box.Width - 2 * pad) / std::max(ems, 1));
  height = std::min(height, (layout.HeaderHeight * 4) / 5);
  return {{box.X + pad, box.Y + pad}, std::max(height, 1)};
}

void DrawNumberLabel(Drawing& drawing, const SheetLayout& layout, const Rect& box, std::int32_t slot) {
  const TextPlace place = NumberPlace(box, layout);
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, NumberLabel(slot));
}

} // namespace morvela
