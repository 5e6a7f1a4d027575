#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sheet/destination.h"

namespace morvela {

// The papers the browser page prints on. A paper is given in millimetres,
// as a print dialog is asked for it, and in whole points, as the desktop
// program's PDF has it (Qt's page sizes); the page area a sheet is laid out
// on is the points at kPaperDotsPerInch, rounded to whole pixels, so that a
// sheet the page draws on a paper is the desktop's sheet on it to the pixel.
inline constexpr std::int32_t kPaperDotsPerInch = 600;

struct PaperRow {
  std::string_view Name;   // as the page's kept choices name it
  std::string_view Words;  // as a teacher reads it
  double WidthMillimetres;
  double HeightMillimetres;
  std::int32_t WidthPoints;
  std::int32_t HeightPoints;
};

inline constexpr std::array<PaperRow, 5> Papers{{
    {"A4", "A4", 210, 297, 595, 842},
    {"B5", "B5（JIS）", 182, 257, 516, 729},
    {"B4", "B4（JIS）", 257, 364, 729, 1032},
    {"A3", "A3", 297, 420, 842, 1191},
    {"Letter", "レター", 215.9, 279.4, 612, 792},
}};

constexpr PageSize AreaOf(const PaperRow& paper) {
  const auto pixels = [](std::int32_t points) { return (points * kPaperDotsPerInch + 36) / 72; };
  return {pixels(paper.WidthPoints), pixels(paper.HeightPoints)};
}

} // namespace morvela
