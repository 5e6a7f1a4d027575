#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// The options a sheet is drawn with.
struct SheetOptions {
  ProblemCount Problems = ProblemCount::Twenty;
  bool NameHeader = true;
  bool Answers = false;
  bool Code = false;  // the sheet's code small at the foot, to print it again later
  bool Heading = false;  // a line under the name header: the kind in words, 月 日 and a box for the score
  bool Grid = false;     // マス目: the digit cells drawn as a light grid, with small boxes above for carries
  bool Numbers = false;  // 問題番号: ① ② … on every problem, and the five's answer strip numbered too
  // 答え合わせQRコード: a QR code at the foot, beside the sheet's code, which it
  // brings with it; the problems end above it.
  bool Qr = false;
  // The browser page's address: the QR code is then the link to the sheet's
  // worked key there. Without one it holds the answers as text.
  std::string PageAddress = {};
  KeyInk KeyMarks = KeyInk::Red;  // 解答を黒で印刷: the key's red printed in black
  friend bool operator==(const SheetOptions&, const SheetOptions&) = default;
};

// One page of a run: sheet k, or its key, and what the page shows besides
// the sheet's problems.
struct SheetPage {
  std::int64_t Sheet = 1;  // the sheet's number in its run, from 1
  bool Key = false;        // the worked answer key: each problem's working under its rule
  std::string Name{};      // a pupil's name written between the header's brackets
  friend bool operator==(const SheetPage&, const SheetPage&) = default;
};

// The code that draws the sheet again: its type and level, problem count,
// options and seed.
std::string CodeOf(const Sheet& sheet, const SheetOptions& options);

// What the sheet's QR code holds: the link to its key on the browser page,
// or without the page's address its answers, as the answer strip writes them.
std::string QrText(const Sheet& sheet, const SheetOptions& options);

// The layout of the sheet on a page of that size.
SheetLayout LayOut(const Sheet& sheet, const SheetOptions& options, PageSize page);

// The problems the sheet shows with these options, slot 1 first.
std::vector<Problem> ProblemsShown(const Sheet& sheet, const SheetOptions& options);

// Draws the sheet: the name header, then every problem of the grid row by
// row, each digit a handwritten picture; on a key page each problem's
// working follows it, in red.
void DrawSheet(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const SheetOptions& options,
               const SheetPage& page = {});

// Lays the sheet out on the destination's page and draws it as one page.
// Throws PrintFailure; a page that was begun is aborted first, so that the
// next sheet can begin a new one.
void PrintSheet(Destination& destination, const Sheet& sheet, const SheetOptions& options, const SheetPage& page);
// The same on the destination's page area, read already.
void PrintSheet(Destination& destination, PageSize area, const Sheet& sheet, const SheetOptions& options,
                const SheetPage& page);

} // namespace morvela
