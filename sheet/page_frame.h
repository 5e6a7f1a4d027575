#pragma once

#include <cstdint>
#include <string>

#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// What every page writes around its problems, a sheet of one kind and a
// review alike, so that both read the same way.

void WriteText(Drawing& drawing, const TextPlace& place, const std::string& text);

// The head of the page, in drawing order: the name header, the pupil's
// name, こたえ on a key, and with 見出し the title, the date and, on a sheet
// to mark, the score box.
void DrawPageHead(Drawing& drawing, const SheetLayout& layout, const SheetOptions& options, const SheetPage& page,
                  const std::string& title);

// The problems of a sheet laid out on the layout's grid, row by row: under
// them what their family draws first, then each problem, numbered from
// firstNumber with 問題番号. Only the first count slots are drawn, so a
// grid's last row may be short.
void DrawProblemGrid(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, std::int32_t count,
                     std::int32_t firstNumber, const SheetOptions& options, bool key);

} // namespace morvela
