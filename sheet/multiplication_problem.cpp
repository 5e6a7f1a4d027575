#include "sheet/multiplication_problem.h"

#include <algorithm>

#include "problems/sheet_families.h"
#include "sheet/cell_grid.h"
#include "sheet/product_cells.h"
#include "sheet/worked_key.h"

namespace morvela {
namespace {

// The five sheets' numbers have at most three digits.
std::int32_t Small(const Number& number) { return static_cast<std::int32_t>(number.Digits); }

// Where a picture goes: its glyph rectangle, or within its cell of a grid.
Rect PictureRect(const Rect& glyph, const SheetOptions& options) { return options.Grid ? InCell(glyph) : glyph; }

void DrawDigit(Drawing& drawing, const ProblemPlacement& place, std::int32_t digit, std::int32_t cell,
               std::int32_t line, const SheetOptions& options) {
  if (const auto glyph = DigitGlyph(digit)) drawing.StretchDraw(PictureRect(place.Glyph(cell, line), options), *glyph);
}

// Ones, then tens, then (three-place layout only) hundreds; no leading zeros.
void DrawNumber(Drawing& drawing, const ProblemPlacement& place, std::int32_t number, std::int32_t line,
                const SheetOptions& options) {
  DrawDigit(drawing, place, number % 10, place.OnesCell, line, options);
  if (number / 10 > 0) DrawDigit(drawing, place, (number / 10) % 10, place.OnesCell - 1, line, options);
  if (place.ThreePlace && number / 100 > 0) DrawDigit(drawing, place, number / 100, place.OnesCell - 2, line, options);
}

// The working under the problem's rule: the partial products, and where
// there are several, a second rule and the product; a lone product reaching
// left of the times sign draws the problem's rule on over it.
void DrawWorking(Drawing& drawing, const SheetLayout& layout, const Problem& problem, const Working& working,
                 std::int32_t r, std::int32_t c, const SheetOptions& options) {
  const WorkedKey key = LayOutWorking(layout, r, c, problem, working);
  for (const KeyDigit& digit : key.Digits) {
    drawing.WritesWorkingDigit(digit.Written);
    if (const auto glyph = RedDigitGlyph(digit.Digit)) drawing.StretchDraw(PictureRect(digit.Glyph, options), *glyph);
  }
  for (const auto& [from, to] : key.Rules) {
    drawing.SetPenWidth(kKeyRulePen);
    drawing.MoveTo(from);
    drawing.LineTo(to);
  }
}

void DrawProblem(Drawing& drawing, const SheetLayout& layout, const Problem& problem, const Working& working,
                 std::int32_t r, std::int32_t c, const SheetOptions& options, bool key) {
  // A key, and a sheet with its grid, draw a problem smaller where its
  // working would not fit across on the sheet's pitch.
  const ProblemPlacement place = key || options.Grid
                                     ? KeyPlacement(layout, r, c, problem, working)
                                     : layout.Place(r, c, Small(problem.First), Small(problem.Second));
  DrawNumber(drawing, place, Small(problem.First), 0, options);
  DrawNumber(drawing, place, Small(problem.Second), 1, options);
  drawing.SetPenWidth(2);
  drawing.MoveTo(place.RuleFrom());
  drawing.LineTo(place.RuleTo());
  drawing.StretchDraw(PictureRect(place.TimesSign(), options), GlyphId::Times);
  // Numbered, the strip is DrawSheet's, in slot order.
  if (options.Answers && !options.Numbers) {
    drawing.SetFontHeight(layout.AnswerFontHeight);
    drawing.TextOut(layout.AnswerAt(r, c), AnswerText(working.Result));
  }
}


// --- Among other kinds, in the page's square cells (ProductCells) ---

void BoxLine(Drawing& drawing, Point from, Point to) {
  drawing.MoveTo(from);
  drawing.LineTo(to);
}

void BoxOutline(Drawing& drawing, const Rect& box) {
  drawing.MoveTo({box.X, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y});
}

// The lines round `rows` lines of cells across every column from `top`.
void CellLines(Drawing& drawing, const ProductCells& cells, std::int32_t left, std::int32_t top, std::int32_t rows) {
  const std::int32_t bottom = top + rows * cells.Pitch;
  for (std::int32_t row = 0; row <= rows; ++row)
    BoxLine(drawing, {left, top + row * cells.Pitch}, {cells.Right(), top + row * cells.Pitch});
  for (std::int32_t x = left; x <= cells.Right(); x += cells.Pitch) BoxLine(drawing, {x, top}, {x, bottom});
}

// マス目: the two numbers' lines from the sign's column to the ones, a small
// box over each of the top number's columns but the ones, the partial lines
// and the product's line across every column: the grid does not tell how
// long a product is.
void DrawBoxedGrid(Drawing& drawing, const ProductCells& cells) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(cells.GridPen());
  CellLines(drawing, cells, cells.ColumnX(cells.SignPlace), cells.Top, 2);
  for (std::int32_t place = cells.SignPlace - 1; place >= 1; --place) BoxOutline(drawing, cells.CarryBox(place));
  CellLines(drawing, cells, cells.Left, cells.PartialCell(0, 0).Y, cells.Partials);
  CellLines(drawing, cells, cells.Left, cells.ProductCell(0).Y, 1);
  drawing.SetInk(Ink::Black);
}

// Ones digit first.
void DrawBoxedNumber(Drawing& drawing, const ProductCells& cells, std::int64_t number, std::int32_t line) {
  std::int32_t place = 0;
  do {
    if (const auto glyph = DigitGlyph(static_cast<std::int32_t>(number % 10)))
      drawing.StretchDraw(ProductCells::Digit(cells.Cell(place, line)), *glyph);
    number /= 10;
    ++place;
  } while (number > 0);
}

// The key: each partial product in its line, ones digit first, and under
// several the second rule and the product, all in red.
void DrawBoxedWorking(Drawing& drawing, const ProductCells& cells, const Working& working) {
  std::int32_t line = 0;
  for (const WrittenRow& row : working.Rows) {
    const bool product = row.Role == RowRole::Answer && line > 0;
    if (product) {
      drawing.SetInk(Ink::Red);
      drawing.SetPenWidth(cells.RulePen());
      const std::int32_t highest = std::max(row.Digits.front().Place, cells.SignPlace);
      BoxLine(drawing, {cells.ColumnX(highest), cells.ProductRuleY()}, {cells.Right(), cells.ProductRuleY()});
      drawing.SetInk(Ink::Black);
    }
    for (auto digit = row.Digits.rbegin(); digit != row.Digits.rend(); ++digit) {
      const Rect cell = product ? cells.ProductCell(digit->Place) : cells.PartialCell(digit->Place, line);
      if (const auto glyph = RedDigitGlyph(digit->Digit)) drawing.StretchDraw(ProductCells::Digit(cell), *glyph);
    }
    ++line;
  }
}

void DrawBoxedProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const Problem& problem,
                      std::int32_t r, std::int32_t c, const SheetOptions& options, bool key) {
  const ProductCells cells = PlaceProductCells(layout, sheet.Row(), problem, r, c);
  if (options.Grid) DrawBoxedGrid(drawing, cells);
  DrawBoxedNumber(drawing, cells, problem.First.Digits, 0);
  DrawBoxedNumber(drawing, cells, problem.Second.Digits, 1);
  drawing.StretchDraw(ProductCells::Digit(cells.Cell(cells.SignPlace, 1)), GlyphId::Times);
  drawing.SetPenWidth(cells.RulePen());
  BoxLine(drawing, {cells.ColumnX(cells.SignPlace), cells.RuleY()}, {cells.Right(), cells.RuleY()});
  if (key) DrawBoxedWorking(drawing, cells, WorkOf(sheet.Row(), problem));
}

// A page of one grid of cells draws in its boxes; the five's own sheets
// have none.
bool InBoxes(const SheetLayout& layout) { return layout.Boxes.Rows > 0; }

} // namespace

void DrawMultiplicationGrids(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet) {
  // In boxes each problem draws its own grid.
  if (InBoxes(layout)) return;
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(kGridPen);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const ProblemRecord& record = sheet.Problems[layout.SlotAt(r, c)];
      const Problem problem = record.Asked();
      for (const std::vector<Point>& path : LayOutCellGrid(layout, r, c, problem, WorkOf(sheet.Row(), problem)).Paths) {
        drawing.MoveTo(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) drawing.LineTo(path[i]);
      }
    }
  drawing.SetInk(Ink::Black);
}


// The first line's cells 0 and 1 are never written on (the numbers end in
// the ones cell, the times sign is on the second line), and a grid's lines
// and carry boxes begin no further left than half a pitch before cell 2.
Rect MultiplicationNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord& problem,
                             std::int32_t r, std::int32_t c) {
  if (InBoxes(layout)) {
    // From the box's left edge to the sign's column, above the top number's
    // cells: no small box is over the sign's column.
    const ProductCells cells = PlaceProductCells(layout, sheet.Row(), problem.Asked(), r, c);
    const Rect box = layout.Boxes.Box(r, c);
    return {box.X, box.Y, cells.ColumnX(cells.SignPlace) + cells.Pitch - box.X,
            std::max(cells.Top - cells.GridPen() - box.Y, 1)};
  }
  const ProblemPlacement place = layout.Place(r, c, Small(problem.First), Small(problem.Second));
  const std::int32_t left = layout.ProblemColumn(c).Left;
  const std::int32_t right = place.ProblemLeft + (3 * place.CellPitch) / 2 - kGridPen;
  return {left, place.ProblemTop, std::max(right - left, 1), place.CellHeight};
}

void DrawMultiplicationProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                               const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                               const SheetOptions& options, bool key) {
  const Problem shown = problem.Asked();
  if (InBoxes(layout)) {
    DrawBoxedProblem(drawing, layout, sheet, shown, r, c, options, key);
    return;
  }
  const Working working = WorkOf(sheet.Row(), shown);
  DrawProblem(drawing, layout, shown, working, r, c, options, key);
  if (key) DrawWorking(drawing, layout, shown, working, r, c, options);
}

} // namespace morvela
