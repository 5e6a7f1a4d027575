#include "sheet/decimal_marks.h"

#include <algorithm>

namespace morvela {
namespace {

// The foot of a digit's ink, in 142nds of its picture (the pictures' ink
// ends about row 128 of 142); the point's ink ends at row 21 of its 24.
constexpr std::int32_t kDigitFoot = 128, kDigitRows = 142;
constexpr std::int32_t kPointFoot = 21, kPointRows = 24;

} // namespace

Rect PointRect(std::int32_t lineX, const Rect& digit) {
  const std::int32_t side = std::max(digit.Height / 5, 2);
  const std::int32_t foot = digit.Y + (digit.Height * kDigitFoot) / kDigitRows;
  return {lineX - side / 2, foot - (side * kPointFoot) / kPointRows, side, side};
}

Rect SmallRect(const Rect& digit) {
  const std::int32_t height = std::max((digit.Height * 3) / 5, 1);
  const std::int32_t width = std::max((height * 5) / 7, 1);
  return {digit.X + (digit.Width - width) / 2, digit.Y + digit.Height - height, width, height};
}

void DrawSlashes(Drawing& drawing, const std::vector<Rect>& pictures, std::int32_t pen) {
  if (pictures.empty()) return;
  drawing.SetInk(Ink::Red);
  drawing.SetPenWidth(pen);
  for (const Rect& picture : pictures) {
    drawing.MoveTo({picture.X, picture.Y + picture.Height});
    drawing.LineTo({picture.X + picture.Width, picture.Y});
  }
  drawing.SetInk(Ink::Black);
}

} // namespace morvela
