/*
 * Draws one column-arithmetic problem through a Drawing, and its red working on a key page.
 * DrawColumnProblem and ColumnNumberBox both take their cells from CellsOf, so the corner kept for
 * the number agrees with the columns drawn. Marks go down in a fixed order: grid, digits and sign,
 * rule, then working. The ink is state kept by the Drawing: a step that changes it puts black
 * back, while pen widths stay as left and are set anew before lines are drawn.
 */
#include "sheet/column_problem.h"

#include <algorithm>
#include <string>

#include "problems/sheet_families.h"
#include "sheet/column_layout.h"

namespace morvela {
namespace {

void Line(Drawing& drawing, Point from, Point to) {
  drawing.MoveTo(from);
  drawing.LineTo(to);
}

void Outline(Drawing& drawing, const Rect& box) {
  drawing.MoveTo({box.X, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y});
}

} // namespace

GlyphId SignGlyphOf(Operation op) {
  switch (op) {
  case Operation::Add: return GlyphId::Plus;
  case Operation::Subtract: return GlyphId::Minus;
  case Operation::Multiply: return GlyphId::Times;
  case Operation::Divide: break;
  }
  // Division has no sign in this layout and ends here with None.
  return GlyphId::None;
}

void DrawColumnGrid(Drawing& drawing, const ColumnCells& cells) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(cells.GridPen());
  for (std::int32_t line = 0; line <= 3; ++line) {
    const std::int32_t y = cells.Top + line * cells.CellHeight;
    Line(drawing, {cells.Left, y}, {cells.Right(), y});
  }
  // Place -1 stands for the grid's right edge: with Places 3, ColumnX(-1) is Left + 4 * Pitch, the
  // same as Right(), giving five lines around four columns.
  for (std::int32_t place = cells.Places; place >= -1; --place) {
    const std::int32_t x = cells.ColumnX(place);
    Line(drawing, {x, cells.Top}, {x, cells.Bottom()});
  }
  // With Places 3 the boxes stand over places 2 and 1; with Places 1 there are none.
  for (std::int32_t place = cells.Places - 1; place >= 1; --place) Outline(drawing, cells.CarryBox(place));
  // The problem's rule sets only its pen width, so without this it would be drawn light.
  drawing.SetInk(Ink::Black);
}

namespace {

// Ones digit first, right-aligned; no leading zeros.
void DrawNumber(Drawing& drawing, const ColumnCells& cells, std::int64_t number, ColumnLine line) {
  std::int32_t place = 0;
  // Tested after the body so that zero still writes one 0. For 305 the 5 goes to place 0, the 0 to
  // place 1 and the 3 to place 2.
  do {
    const auto digit = static_cast<std::int32_t>(number % 10);
    if (const auto glyph = DigitGlyph(digit))
      drawing.StretchDraw(cells.Digit(place, line), *glyph);
    number /= 10;
    ++place;
  } while (number > 0);
}

// The digits of a row drawn ones side first, as a pupil writes them.
template <typename Draw>
void OnesFirst(const WrittenRow& row, Draw draw) {
  for (auto digit = row.Digits.rbegin(); digit != row.Digits.rend(); ++digit) draw(*digit);
}

// The key: the small carries or reduced values, each lending digit struck
// through, then the answer, all in red.
void DrawWorking(Drawing& drawing, const ColumnCells& cells, const Working& working) {
  for (const WrittenRow& row : working.Rows) {
    switch (row.Role) {
    case RowRole::Carry:
    case RowRole::Reduced:
      OnesFirst(row, [&](const WrittenDigit& mark) {
        if (const auto glyph = RedDigitGlyph(mark.Digit)) drawing.StretchDraw(cells.SmallDigit(mark.Place), *glyph);
      });
      break;
    case RowRole::Lending:
      // A strike is a pen line and needs the ink; the red digits are pictures of their own and do
      // not.
      drawing.SetInk(Ink::Red);
      drawing.SetPenWidth(cells.StrikePen());
      // Corner to corner across the digit's picture, rising to the right.
      OnesFirst(row, [&](const WrittenDigit& struck) {
        const Rect digit = cells.Digit(struck.Place, ColumnLine::Top);
        Line(drawing, {digit.X, digit.Y + digit.Height}, {digit.X + digit.Width, digit.Y});
      });
      drawing.SetInk(Ink::Black);
      break;
    case RowRole::Answer:
      OnesFirst(row, [&](const WrittenDigit& digit) {
        if (const auto glyph = RedDigitGlyph(digit.Digit))
          drawing.StretchDraw(cells.Digit(digit.Place, ColumnLine::Answer), *glyph);
      });
      break;
    default: break;
    }
  }
}

// The kind's digits, or a problem's own where it has more.
ColumnCells CellsOf(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                    std::int32_t c) {
  const SheetTypeRow& row = sheet.Row();
  // Where the kind allows 3 digits, 12 + 5 still gets 3 places: the sign stays in place 3 and
  // place 2 is empty.
  const std::int32_t places = std::max({row.FirstDigits.Most, row.SecondDigits.Most, DigitCount(problem.First),
                                        DigitCount(problem.Second)});
  return PlaceColumnCells(layout, places, r, c);
}

} // namespace

void DrawColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                       std::int32_t r, std::int32_t c, const SheetOptions& options, bool key) {
  const SheetTypeRow& row = sheet.Row();
  const ColumnCells cells = CellsOf(layout, sheet, problem, r, c);
  if (options.Grid) DrawColumnGrid(drawing, cells);
  DrawNumber(drawing, cells, problem.First.Digits, ColumnLine::Top);
  DrawNumber(drawing, cells, problem.Second.Digits, ColumnLine::Second);
  drawing.StretchDraw(cells.Sign(), SignGlyphOf(row.Op));
  drawing.SetPenWidth(cells.RulePen());
  Line(drawing, {cells.Left, cells.RuleY()}, {cells.Right(), cells.RuleY()});
  // Last, because digit pictures are opaque: a top digit drawn after its strike would hide it.
  if (key) DrawWorking(drawing, cells, WorkOf(row, problem.Asked()));
}

Rect ColumnNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem, std::int32_t r,
                     std::int32_t c) {
  const ColumnCells cells = CellsOf(layout, sheet, problem, r, c);
  const Rect box = layout.Boxes.Box(r, c);
  // With cells of 100 pixels, Top is 5 + 55 + 10 = 70 below the box's top and the grid pen is 1,
  // so the height is 69; it never falls below 1.
  return {box.X, box.Y, cells.Left + cells.Pitch - box.X, std::max(cells.Top - cells.GridPen() - box.Y, 1)};
}

} // namespace morvela
