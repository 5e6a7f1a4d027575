#pragma once

#include <cstdint>

#include "sheet/canvas.h"
#include "sheet/glyph_set.h"
#include "sheet/layout/sheet_layout.h"

namespace morvela {

// The options a sheet is drawn with, read from the window for every sheet.
struct SheetOptions {
  std::int32_t ProblemCountChoice = 2;  // 20 problems
  bool NameHeader = true;
  bool Answers = false;
  bool TimesThree = false;
};

// Prints one sheet from the problem table: the name header, then every
// problem of the grid row by row, each digit through GlyphCode and the
// glyph selector, as one job of one page on the canvas. DigitSlots is read
// from the global the command set.
class SheetRenderer {
public:
  SheetRenderer(const TForm2& holder, GlyphSelector& selector) : holder_(holder), selector_(selector) {}

  // Throws PrintFailure; a job that was begun is aborted first.
  void PrintSheet(Canvas& canvas, const SheetOptions& options);

private:
  void DrawSheet(Canvas& canvas, const SheetLayout& layout, const SheetOptions& options);
  void DrawProblem(Canvas& canvas, const SheetLayout& layout, std::int32_t r, std::int32_t c,
                   const SheetOptions& options);
  void DrawNumber(Canvas& canvas, const ProblemPlacement& place, std::int32_t number, std::int32_t line);
  void DrawDigit(Canvas& canvas, const ProblemPlacement& place, std::int32_t digit, std::int32_t cell,
                 std::int32_t line);

  const TForm2& holder_;
  GlyphSelector& selector_;
};

} // namespace morvela
