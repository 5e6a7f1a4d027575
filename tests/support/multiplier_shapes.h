#pragma once

#include <cstddef>
#include <vector>

#include "problems/sheet_types.h"

namespace morvela::testing {

// A mixed-by-three sheet whose forty slots cycle through every shape of
// multiplier, whatever the fills happen to draw: trailing zeros, a zero in
// the middle, a single non-zero digit, all digits non-zero, and the widest
// and tallest workings.
inline Sheet SheetOfEveryMultiplierShape() {
  const std::vector<Problem> shapes = {{983, 30}, {31, 300}, {849, 10}, {362, 650}, {41, 101}, {7, 45},
                                       {999, 999}, {5, 100}, {123, 105}, {99, 99}, {991, 909}, {30, 20}};
  Sheet sheet = FillSheet(TSheetType::stMixedByThree, 1u);
  for (int slot = 1; slot <= 40; ++slot) {
    const Problem& shape = shapes[static_cast<std::size_t>(slot - 1) % shapes.size()];
    sheet.Problems[slot] = {shape.First, shape.Second, 1};
  }
  return sheet;
}

} // namespace morvela::testing
