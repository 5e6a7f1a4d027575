#include "sheet/decimal_product_problem.h"

#include <algorithm>
#include <vector>

#include "problems/sheet_families.h"
#include "sheet/column_problem.h"
#include "sheet/decimal_marks.h"
#include "sheet/division_layout.h"

namespace morvela {
namespace {

// Lines: the two numbers, then under the rule the partial products and the
// product.
constexpr std::int32_t kNumberLines = 2;
// Half a cell over the first line (the problem's number goes there), three
// tenths under the last, three either side.
constexpr std::int32_t kOverTenths = 5, kUnderTenths = 3, kBesideTenths = 6;

struct Lengths {
  std::int32_t Columns = 0;  // digit columns and the sign's, from the right
  std::int32_t Sign = 0;     // the sign's column
  std::int32_t Partials = 0; // partial-product lines: the multiplier's digits, where more than one
  std::int32_t Lines() const { return kNumberLines + (Partials > 1 ? Partials + 1 : 1); }
};

// Columns count from the right, 0 the numbers' last digits. The working of
// numbers of these lengths can take as many columns as both numbers have
// digits, and the product's point as many as their places and one more for
// the 0 before it; the sign stands left of the longer number.
Lengths LengthsOf(std::int32_t firstWritten, std::int32_t secondWritten, std::int32_t firstDigits,
                  std::int32_t secondDigits, std::int32_t places) {
  Lengths lengths;
  lengths.Sign = std::max(firstWritten, secondWritten);
  lengths.Columns = std::max({lengths.Sign + 1, firstDigits + secondDigits, places + 1});
  lengths.Partials = secondDigits;
  return lengths;
}

Lengths LengthsOf(const Problem& p) {
  return LengthsOf(DigitCount(p.First), DigitCount(p.Second), DigitCount(p.First.Digits),
                   DigitCount(p.Second.Digits), p.First.Places + p.Second.Places);
}

// The kind's longest: its numbers' most digits, written and as whole numbers.
Lengths KindLengths(const SheetTypeRow& row) {
  return LengthsOf(row.FirstDigits.Most, row.SecondDigits.Most, row.FirstDigits.Most, row.SecondDigits.Most,
                   row.FirstDigits.Most + row.SecondDigits.Most - 1);
}

struct ProductCells {
  Lengths Size;
  std::int32_t Left = 0;  // left edge of the leftmost column
  std::int32_t Top = 0;   // top of the first line
  std::int32_t Pitch = 0;

  Rect Cell(std::int32_t column, std::int32_t line) const {
    return {Left + (Size.Columns - 1 - column) * Pitch, Top + line * Pitch, Pitch, Pitch};
  }
  Rect Digit(std::int32_t column, std::int32_t line) const { return DivisionFrame::DigitIn(Cell(column, line)); }
  std::int32_t Right() const { return Left + Size.Columns * Pitch; }
  std::int32_t RuleY(std::int32_t line) const { return Top + line * Pitch; }
  // The point after the digit of column k.
  Rect Point(std::int32_t column, std::int32_t line) const {
    const Rect cell = Cell(column, line);
    return PointRect(cell.X + cell.Width, Digit(column, line));
  }
  std::int32_t RulePen() const { return std::max(2, Pitch / 50); }
  std::int32_t GridPen() const { return std::max(1, Pitch / 100); }
  std::int32_t StrikePen() const { return std::max(2, Pitch / 30); }
};

ProductCells CellsOf(const SheetLayout& layout, const Problem& problem, std::int32_t r, std::int32_t c) {
  const Rect box = layout.Boxes.Box(r, c);
  ProductCells cells;
  cells.Size = LengthsOf(problem);
  cells.Pitch = layout.Boxes.Cell;
  cells.Left = box.X + (box.Width - cells.Size.Columns * cells.Pitch) / 2;
  cells.Top = box.Y + (cells.Pitch * kOverTenths) / 10;
  return cells;
}

void Line(Drawing& drawing, Point from, Point to) {
  drawing.MoveTo(from);
  drawing.LineTo(to);
}

void DrawGrid(Drawing& drawing, const ProductCells& cells) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(cells.GridPen());
  const std::int32_t lines = cells.Size.Lines();
  for (std::int32_t line = 0; line <= lines; ++line)
    Line(drawing, {cells.Left, cells.RuleY(line)}, {cells.Right(), cells.RuleY(line)});
  for (std::int32_t k = 0; k <= cells.Size.Columns; ++k) {
    const std::int32_t x = cells.Left + k * cells.Pitch;
    Line(drawing, {x, cells.Top}, {x, cells.RuleY(lines)});
  }
  drawing.SetInk(Ink::Black);
}

// Right-aligned, its point after its ones digit.
void DrawNumber(Drawing& drawing, const ProductCells& cells, const Number& number, std::int32_t line) {
  ForEachDigit(number, [&](std::int32_t place, std::int32_t digit) {
    if (const auto glyph = DigitGlyph(digit)) drawing.StretchDraw(cells.Digit(place + number.Places, line), *glyph);
  });
  if (!number.IsWhole()) drawing.StretchDraw(cells.Point(number.Places, line), GlyphId::Point);
}

// A row of the working on its line, last digit first; places count from
// the product's point, `places` columns from the right.
void DrawRow(Drawing& drawing, const ProductCells& cells, const WrittenRow& row, std::int32_t line,
             std::int32_t places) {
  std::vector<Rect> struck;
  for (auto digit = row.Digits.rbegin(); digit != row.Digits.rend(); ++digit) {
    const Rect picture = cells.Digit(digit->Place + places, line);
    if (const auto glyph = RedDigitGlyph(digit->Digit)) drawing.StretchDraw(picture, *glyph);
    if (digit->Mark == DigitMark::StruckOff) struck.push_back(picture);
  }
  if (row.Point != PointMark::None) drawing.StretchDraw(cells.Point(places, line), GlyphId::RedPoint);
  if (row.Point == PointMark::Struck) struck.push_back(cells.Point(places, line));
  DrawSlashes(drawing, struck, cells.StrikePen());
}

void DrawWorking(Drawing& drawing, const ProductCells& cells, const Problem& problem, const Working& working) {
  const std::int32_t places = problem.First.Places + problem.Second.Places;
  std::int32_t line = kNumberLines;
  for (const WrittenRow& row : working.Rows) {
    if (row.Role == RowRole::Answer && line > kNumberLines) {
      // The product's rule: under the sign, and under every digit of the
      // product where it reaches further left.
      const std::int32_t first = std::max(cells.Size.Sign, row.Digits.front().Place + places);
      drawing.SetInk(Ink::Red);
      drawing.SetPenWidth(cells.RulePen());
      Line(drawing, {cells.Cell(first, 0).X, cells.RuleY(line)}, {cells.Right(), cells.RuleY(line)});
      drawing.SetInk(Ink::Black);
    }
    if (row.Role == RowRole::Partial || row.Role == RowRole::Answer) DrawRow(drawing, cells, row, line++, places);
  }
}

} // namespace

void DrawDecimalProductProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                               const ProblemRecord& record, std::int32_t r, std::int32_t c,
                               const SheetOptions& options, bool key) {
  const Problem problem = record.Asked();
  const ProductCells cells = CellsOf(layout, problem, r, c);
  if (options.Grid) DrawGrid(drawing, cells);
  DrawNumber(drawing, cells, problem.First, 0);
  DrawNumber(drawing, cells, problem.Second, 1);
  drawing.StretchDraw(cells.Digit(cells.Size.Sign, 1), SignGlyphOf(sheet.Row().Op));
  drawing.SetPenWidth(cells.RulePen());
  Line(drawing, {cells.Cell(cells.Size.Sign, 1).X, cells.RuleY(kNumberLines)},
       {cells.Right(), cells.RuleY(kNumberLines)});
  if (key) DrawWorking(drawing, cells, problem, WorkOf(sheet.Row(), problem));
}

Rect DecimalProductNumberBox(const SheetLayout& layout, const Sheet&, const ProblemRecord& record, std::int32_t r,
                             std::int32_t c) {
  const ProductCells cells = CellsOf(layout, record.Asked(), r, c);
  const Rect box = layout.Boxes.Box(r, c);
  const Rect sign = cells.Cell(cells.Size.Sign, 0);
  return {box.X, box.Y, std::max(sign.X + sign.Width - box.X, 1), std::max(cells.Top - cells.GridPen() - box.Y, 1)};
}

CellNeed DecimalProductNeed(const SheetTypeRow& row, ProblemCount) {
  const Lengths most = KindLengths(row);
  return {most.Columns * 10 + kBesideTenths, kOverTenths + most.Lines() * 10 + kUnderTenths};
}

} // namespace morvela
