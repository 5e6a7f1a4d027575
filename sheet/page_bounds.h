#pragma once

#include <cstdint>

#include "sheet/destination.h"

namespace morvela {

// The pages a run may be asked to draw on, within what PDF readers and
// printers take and what the layout's integer arithmetic holds: paper from
// 20 mm (a small label) to 3000 mm (past 4A0, the largest paper a printer's
// list offers) a side; a trace's page area from 100 to 60000 device pixels a side (A0 at
// 1200 dpi is 39685 x 56144).
inline constexpr double kSmallestPaperMillimetres = 20;
inline constexpr double kLargestPaperMillimetres = 3000;
inline constexpr std::int32_t kSmallestPagePixels = 100;
inline constexpr std::int32_t kLargestPagePixels = 60000;

constexpr bool PaperFits(double widthMillimetres, double heightMillimetres) {
  const auto fits = [](double side) { return side >= kSmallestPaperMillimetres && side <= kLargestPaperMillimetres; };
  return fits(widthMillimetres) && fits(heightMillimetres);
}

constexpr bool PageAreaFits(PageSize page) {
  const auto fits = [](std::int32_t side) { return side >= kSmallestPagePixels && side <= kLargestPagePixels; };
  return fits(page.Width) && fits(page.Height);
}

} // namespace morvela
