#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "problems/partial_products.h"
#include "problems/working.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// Width of the pen the key's second rule is drawn with, as the problem's rule.
inline constexpr std::int32_t kKeyRulePen = 2;

// One digit of the working and the rectangle its picture fills.
struct KeyDigit {
  Rect Glyph;
  std::int32_t Digit = 0;
};

struct WorkedKey {
  // Row by row from the top, each number ones digit first: the order the
  // renderer draws them in.
  std::vector<KeyDigit> Digits;
  // The rule between the partial products and the product, drawn kKeyRulePen
  // wide. A single row has none of its own, only the problem's rule drawn on
  // to the left where the product reaches past the times sign.
  std::vector<std::pair<Point, Point>> Rules;
  // The cells the working is written in, for a grid: a band for the lines
  // above the second rule and one for the product under it (one band for a
  // single line), on the problem's pitch, each as many cells across as the
  // working of a problem of these lengths can take (MostWorkingCells) when
  // the layout has a grid, else as this working takes, ending at the ones
  // column.
  std::vector<CellBand> Bands;
};

// Cells from the ones column leftwards that the working (every line of it)
// of two numbers of these lengths can take at most: 6 for three digits by
// three (999 x 999 = 998001), 3 for one by two.
std::int32_t MostWorkingCells(std::int32_t multiplicand, std::int32_t multiplier);

// Where a key page draws the problem in row r, column c: where it stands on
// the sheet (SheetLayout::Place) when its working fits across on the sheet's
// pitch, else from the same corner, smaller, as large as lets it fit. With a
// grid the working is taken as wide as MostWorkingCells, and the sheet's
// page draws the problem here too, so that its cells are the key's.
//
// Room across: the room between two problems is split evenly between the
// widest workings the sheet's kind can have either side of it (a product of
// six digits reaches a cell left of cell 0), so that neighbours' cells never
// meet; the first column may reach half the left margin.
ProblemPlacement KeyPlacement(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                              const Working& working);
// The same for multiplicand x multiplier, worked by WorkProduct.
ProblemPlacement KeyPlacement(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                              std::int32_t multiplier);

// The working of the problem in row r, column c (WorkProduct's lines),
// laid out under its rule as KeyPlacement draws the problem.
//
// - Several rows: the partial products, a second rule, then the product in
//   full with its ones digit in the ones column; the rule runs from the
//   problem's rule, or from the product's first digit where that is further
//   left (left of the times sign, as on paper), to the problem's rule's end.
// - One row (the multiplier has one non-zero digit): that row, trailing zeros
//   and all, is the product, and nothing more is written.
//
// Every digit is centred in the column of its place on the problem's own
// pitch, the ones digit in the ones column. Where the rows below are short,
// the digits are drawn smaller (still 5:7, each centred in its column), never
// on another pitch: down, the working goes from a gap below the problem's
// rule (as the sheet draws it, where its neighbours' rules are) to half a
// digit above the next problem row (above its carry boxes with
// a grid), which for the last row is the end of the grid band and so above
// the answer strip. Every rule has a gap above and below it, so that no digit
// picture, drawn opaque, covers any part of a rule even where a page is
// rendered coarsely.
//
// An empty key when the working cannot be drawn at all (zero multiplier, or a
// page so small that the cells have no height).
WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                        const Working& working);
// The same for multiplicand x multiplier, worked by WorkProduct.
WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                        std::int32_t multiplier);

} // namespace morvela
