#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sheet/destination.h"

namespace morvela {

// The papers the browser page prints on, with the page area the core lays a
// sheet out on, in device pixels at kPaperDotsPerInch. A4's is the command
// line's default page; the others are their paper in whole points, as the
// desktop program's PDF has it, so that a sheet drawn on them is the
// desktop's sheet to the pixel.
inline constexpr std::int32_t kPaperDotsPerInch = 600;

struct PaperRow {
  std::string_view Name;   // as a request and the kept choices name it
  std::string_view Words;  // as a teacher reads it
  double WidthMillimetres;
  double HeightMillimetres;
  PageSize Area;
};

inline constexpr std::array<PaperRow, 5> Papers{{
    {"A4", "A4", 210, 297, {4960, 7016}},
    {"B5", "B5（JIS）", 182, 257, {4300, 6075}},
    {"B4", "B4（JIS）", 257, 364, {6075, 8600}},
    {"A3", "A3", 297, 420, {7017, 9925}},
    {"Letter", "レター", 215.9, 279.4, {5100, 6600}},
}};

// The page area a sheet is drawn on when none is asked for: A4's.
inline constexpr PageSize kDefaultPageArea = Papers[0].Area;

} // namespace morvela
