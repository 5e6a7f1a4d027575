#include "sheet/worked_key.h"

#include <algorithm>

#include "problems/number.h"
#include "sheet/cell_grid.h"

namespace morvela {
namespace {

// The lines of the key from the top: the partial products and, under
// several, the product.
std::vector<const WrittenRow*> KeyLines(const Working& working) {
  std::vector<const WrittenRow*> lines;
  for (const WrittenRow& row : working.Rows)
    if (row.Role == RowRole::Partial || row.Role == RowRole::Answer) lines.push_back(&row);
  return lines;
}

// The five sheets' numbers have at most three digits.
std::int32_t Small(const Number& number) { return static_cast<std::int32_t>(number.Digits); }

// Cells from the ones column leftwards that the lines take.
std::int32_t CellsTaken(const std::vector<const WrittenRow*>& lines) {
  std::int32_t cells = 0;
  for (const WrittenRow* line : lines) cells = std::max(cells, line->Digits.front().Place + 1);
  return cells;
}

// Left edge of the cell round column k: the problem's glyph in its middle.
std::int32_t CellLeft(const ProblemPlacement& p, std::int32_t k) {
  return p.Glyph(k, 0).X - (p.CellPitch - p.GlyphWidth) / 2;
}

// How far the widest working any problem of the sheet can have reaches left
// of its ProblemLeft (cell edges), and how far right its ones cell ends. The
// kinds of five digit slots write two-digit numbers only, and only the kind
// of seven lines has three-digit multipliers, so that a product of six
// digits reaches a cell left of cell 0.
struct Reach {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
};

Reach WidestReach(const SheetLayout& layout) {
  Reach reach;
  auto widen = [&](std::int32_t multiplicand, std::int32_t multiplier) {
    const ProblemPlacement p = layout.Place(1, 1, multiplicand, multiplier);
    const std::int32_t cells = DigitCount(multiplicand) + DigitCount(multiplier);
    reach.Left = std::max(reach.Left, p.ProblemLeft - CellLeft(p, p.OnesCell - (cells - 1)));
    reach.Right = std::max(reach.Right, CellLeft(p, p.OnesCell) + p.CellPitch - p.ProblemLeft);
  };
  if (!layout.In.TimesThree) widen(99, 99);
  if (layout.In.DigitSlots > 5) widen(999, layout.In.TimesThree ? 999 : 99);
  return reach;
}

// Free pixels between a working's cells and the edge of its room, so that
// the cells of two neighbours never share a line.
constexpr std::int32_t kBesideGap = kGridPen;

// The stretch of the page the working of column c may take: the room between
// two problems split evenly between the widest workings either side. The
// first column, with no neighbour on its left, may reach into the margin as
// far as its widest working needs, to half of it and never past a quarter.
Span RoomAcross(const SheetLayout& layout, std::int32_t c) {
  const Reach reach = WidestReach(layout);
  const std::int32_t spare = layout.ColumnWidth - reach.Left - reach.Right;
  const std::int32_t problemLeft = layout.MarginX + (c - 1) * layout.ColumnWidth;
  const std::int32_t left = problemLeft - reach.Left - spare / 2;
  if (c > 1) return {left, left + layout.ColumnWidth};
  const std::int32_t needed = problemLeft - reach.Left - kBesideGap;
  return {std::min(layout.MarginX / 2, std::max(layout.MarginX / 4, needed)), left + layout.ColumnWidth};
}

bool FitsAcross(const ProblemPlacement& p, const Span& room, std::int32_t cells) {
  if (p.CellHeight <= 0 || p.GlyphWidth <= 0 || p.CellPitch < p.GlyphWidth) return false;
  return CellLeft(p, p.OnesCell - (cells - 1)) >= room.Left + kBesideGap &&
         CellLeft(p, p.OnesCell) + p.CellPitch <= room.Right - kBesideGap;
}

// Cells across the working needs: with a grid, as many as a problem of these
// lengths can ever take, the grid being drawn on the pupil's sheet too.
std::int32_t CellsNeeded(const SheetLayout& layout, const Problem& problem, const Working& working) {
  const std::int32_t taken = CellsTaken(KeyLines(working));
  if (!layout.In.Grid) return taken;
  return std::max(taken, MostWorkingCells(Small(problem.First), Small(problem.Second)));
}

// Free rows between a rule's pen and the digits on either side of it: a
// fifth of a digit, two pixels or more where a 600 dpi page of forty
// problems is shown at 100 dpi, so that a digit's picture, opaque, never
// reaches the rule.
std::int32_t RuleGap(std::int32_t height) { return std::max(height / 5, kKeyRulePen); }

// The first pixel row below a rule's pen, drawn flat-capped kKeyRulePen wide.
std::int32_t BelowRule(std::int32_t ruleY) { return ruleY + (kKeyRulePen + 1) / 2; }

std::int32_t WorkingHeight(std::int32_t height, std::size_t lineCount) {
  const auto lines = static_cast<std::int32_t>(lineCount);
  if (lines == 1) return height;
  return (lines - 1) * height + RuleGap(height) + kKeyRulePen + RuleGap(height) + height;
}

// The first pixel row of the next problem row (above its carry boxes with a
// grid); for the last row the end of the grid band.
std::int32_t RoomBottom(const SheetLayout& layout, std::int32_t r) {
  std::int32_t bottom = (r + 1) * layout.RowHeight;
  if (layout.In.Grid && r < layout.Rows()) bottom -= CarryRoom(layout.CellHeight);
  return bottom;
}

} // namespace

std::int32_t MostWorkingCells(std::int32_t multiplicand, std::int32_t multiplier) {
  // 999 x 999 = 998001: the product of the largest numbers of those lengths
  // has as many digits as both together, and no partial product, shifted,
  // reaches further.
  return DigitCount(multiplicand) + DigitCount(multiplier);
}

ProblemPlacement KeyPlacement(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                              const Working& working) {
  const ProblemPlacement sheet = layout.Place(r, c, Small(problem.First), Small(problem.Second));
  if (problem.Second.Digits <= 0 || sheet.CellHeight <= 0) return sheet;
  const Span room = RoomAcross(layout, c);
  const std::int32_t cells = CellsNeeded(layout, problem, working);
  if (FitsAcross(sheet, room, cells)) return sheet;
  // The same problem, drawn smaller from the same corner; a few hundred
  // steps at most.
  for (std::int32_t height = sheet.CellHeight - 1; height > 0; --height) {
    ProblemPlacement p = sheet;
    p.CellHeight = height;
    p.GlyphWidth = (sheet.GlyphWidth * height) / sheet.CellHeight;
    p.CellPitch = (sheet.CellPitch * height) / sheet.CellHeight;
    if (FitsAcross(p, room, cells)) return p;
  }
  return sheet;
}

ProblemPlacement KeyPlacement(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                              std::int32_t multiplier) {
  return KeyPlacement(layout, r, c, {multiplicand, multiplier}, WorkProduct(multiplicand, multiplier));
}

WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, const Problem& problem,
                        const Working& working) {
  const std::vector<const WrittenRow*> lines = KeyLines(working);
  if (lines.empty()) return {};
  const std::int32_t multiplicand = Small(problem.First), multiplier = Small(problem.Second);
  const ProblemPlacement place = KeyPlacement(layout, r, c, problem, working);
  const std::int32_t cells = CellsNeeded(layout, problem, working);
  if (!FitsAcross(place, RoomAcross(layout, c), cells)) return {};

  // Every digit stands in its place's column on the problem's own pitch;
  // only its height gives way to the rows below, the largest that fits.
  const std::int32_t bottom = RoomBottom(layout, r);
  // Below the rule as the sheet draws it, even where the key draws the
  // problem smaller: the neighbours' rules, which reach past their ones cells,
  // stand on that line.
  const std::int32_t ruleY = layout.Place(r, c, multiplicand, multiplier).RuleFrom().Y;
  for (std::int32_t height = place.CellHeight; height > 0; --height) {
    const std::int32_t width = (height * 5) / 7;
    const std::int32_t top0 = BelowRule(ruleY) + RuleGap(height);
    if (width <= 0 || top0 + WorkingHeight(height, lines.size()) + height / 2 > bottom) continue;

    WorkedKey key;
    std::int32_t top = top0;
    const std::int32_t bandLeft = CellLeft(place, place.OnesCell - (cells - 1));
    key.Bands.push_back({bandLeft, top, place.CellPitch, height, cells, 0});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines.size() > 1 && i + 1 == lines.size()) {
        // The product's rule: at least as long as the problem's, and under
        // every digit of the product, the widest line, left of the times
        // sign where it reaches there.
        const std::int32_t y = top + RuleGap(height) + kKeyRulePen / 2;
        const std::int32_t productLeft =
            place.Glyph(place.OnesCell - lines[i]->Digits.front().Place, 0).X + (place.GlyphWidth - width) / 2;
        key.Rules.push_back({{std::min(place.RuleFrom().X, productLeft), y}, {place.RuleTo().X, y}});
        top = BelowRule(y) + RuleGap(height);
        key.Bands.push_back({bandLeft, top, place.CellPitch, height, cells, 0});
      }
      // Ones digit first.
      for (auto digit = lines[i]->Digits.rbegin(); digit != lines[i]->Digits.rend(); ++digit) {
        const std::int32_t column = place.OnesCell - digit->Place;
        const Rect glyph{place.Glyph(column, 0).X + (place.GlyphWidth - width) / 2, top, width, height};
        key.Digits.push_back({glyph, digit->Digit});
      }
      ++key.Bands.back().Rows;
      top += height;
    }
    // A lone row is the product, under the problem's own rule; where it
    // reaches left of the times sign, the rule is drawn on to cover it.
    if (lines.size() == 1) {
      const std::int32_t productLeft =
          place.Glyph(place.OnesCell - lines.front()->Digits.front().Place, 0).X + (place.GlyphWidth - width) / 2;
      if (productLeft < place.RuleFrom().X) key.Rules.push_back({{productLeft, place.RuleFrom().Y}, place.RuleFrom()});
    }
    return key;
  }
  return {};
}

WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                        std::int32_t multiplier) {
  return LayOutWorking(layout, r, c, {multiplicand, multiplier}, WorkProduct(multiplicand, multiplier));
}

} // namespace morvela
