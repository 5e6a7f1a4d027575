/*
 * Turns a problem's digits from places (0 the ones, -1 the tenths) into columns counted from the
 * right, and draws the numbers, sign and rule there. One PlaceColumns is worked out for each call,
 * and the printed numbers, the points and the red working all read their positions from it, so
 * they stay in line. Printing comes first and the working is laid over it. The number box uses the
 * same columns, so it follows the same layout.
 */
#include "sheet/decimal_column_problem.h"

#include <algorithm>
#include <vector>

#include "problems/sheet_families.h"
#include "sheet/column_layout.h"
#include "sheet/column_problem.h"
#include "sheet/decimal_marks.h"

namespace morvela {
namespace {

// A problem's columns: ColumnCells whose place 0 is the problem's last
// place, so that the column of a place counts from there.
struct PlaceColumns {
  ColumnCells Cells;
  // Zero or negative: minus the longer count of decimal places, so -2 for 12.5 and 3.48. The ones
  // then stand in column 2 and the tenths in column 1.
  std::int32_t Last = 0;

  std::int32_t Column(std::int32_t place) const { return place - Last; }
  Rect Digit(std::int32_t place, ColumnLine line) const { return Cells.Digit(Column(place), line); }
  // The line between the ones and the tenths.
  std::int32_t PointX() const { return Cells.ColumnX(Column(-1)); }
  // The line gives the point its x; the ones digit gives only its height and foot.
  Rect Point(ColumnLine line) const { return PointRect(PointX(), Digit(0, line)); }
};

// The highest place written: 12.5 has three digits and one decimal place, so 3 - 1 - 1 = 1, the
// tens.
std::int32_t FirstPlace(const Number& number) { return DigitCount(number) - 1 - number.Places; }

// For 12.5 and 3.48 the first place is 1 and the last -2, so 1 + 2 + 1 = 4 columns. Both numbers
// must be measured, as either can reach further on either side.
PlaceColumns ColumnsOf(const SheetLayout& layout, const ProblemRecord& problem, std::int32_t r, std::int32_t c) {
  const std::int32_t last = -std::max(problem.First.Places, problem.Second.Places);
  const std::int32_t first = std::max({FirstPlace(problem.First), FirstPlace(problem.Second), 0});
  return {PlaceColumnCells(layout, first - last + 1, r, c), last};
}

void DrawNumber(Drawing& drawing, const PlaceColumns& columns, const Number& number, ColumnLine line) {
  ForEachDigit(number, [&](std::int32_t place, std::int32_t digit) {
    if (const auto glyph = DigitGlyph(digit)) drawing.StretchDraw(columns.Digit(place, line), *glyph);
  });
  if (!number.IsWhole()) drawing.StretchDraw(columns.Point(line), GlyphId::Point);
}

void DrawRedDigit(Drawing& drawing, const Rect& rect, std::int32_t digit) {
  if (const auto glyph = RedDigitGlyph(digit)) drawing.StretchDraw(rect, *glyph);
}

// Ones side first, as a pupil writes them.
template <typename Draw>
void LastFirst(const WrittenRow& row, Draw draw) {
  for (auto digit = row.Digits.rbegin(); digit != row.Digits.rend(); ++digit) draw(*digit);
}

// The answer's digits, its point, then a slash through what is struck off.
void DrawAnswer(Drawing& drawing, const PlaceColumns& columns, const WrittenRow& row) {
  // Slashes are gathered here and drawn last, so that they lie over both the digits and the point.
  std::vector<Rect> struck;
  LastFirst(row, [&](const WrittenDigit& digit) {
    const Rect rect = columns.Digit(digit.Place, ColumnLine::Answer);
    DrawRedDigit(drawing, rect, digit.Digit);
    if (digit.Mark == DigitMark::StruckOff) struck.push_back(rect);
  });
  if (row.Point != PointMark::None) drawing.StretchDraw(columns.Point(ColumnLine::Answer), GlyphId::RedPoint);
  if (row.Point == PointMark::Struck) struck.push_back(columns.Point(ColumnLine::Answer));
  DrawSlashes(drawing, struck, columns.Cells.StrikePen());
}

void DrawWorking(Drawing& drawing, const PlaceColumns& columns, const Number& top, const Working& working) {
  for (const WrittenRow& row : working.Rows) {
    switch (row.Role) {
    case RowRole::Added:
      LastFirst(row, [&](const WrittenDigit& zero) {
        DrawRedDigit(drawing, SmallRect(columns.Digit(zero.Place, ColumnLine::Top)), zero.Digit);
      });
      break;
    case RowRole::Carry:
    case RowRole::Reduced:
      LastFirst(row, [&](const WrittenDigit& mark) {
        DrawRedDigit(drawing, columns.Cells.SmallDigit(columns.Column(mark.Place)), mark.Digit);
      });
      break;
    case RowRole::Lending: {
      // A 0 the top number was given small is struck where it stands.
      std::vector<Rect> struck;
      LastFirst(row, [&](const WrittenDigit& digit) {
        const Rect rect = columns.Digit(digit.Place, ColumnLine::Top);
        // Places below the top number's own last one hold the small 0s of the Added row, so the
        // slash must take the same SmallRect: with 5.2 on top, place -2 is less than -1 and is
        // struck small.
        struck.push_back(digit.Place < -top.Places ? SmallRect(rect) : rect);
      });
      DrawSlashes(drawing, struck, columns.Cells.StrikePen());
      break;
    }
    case RowRole::Answer: DrawAnswer(drawing, columns, row); break;
    default: break;
    }
  }
}

} // namespace

void DrawDecimalColumnProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                              const ProblemRecord& problem, std::int32_t r, std::int32_t c,
                              const SheetOptions& options, bool key) {
  const SheetTypeRow& row = sheet.Row();
  const PlaceColumns columns = ColumnsOf(layout, problem, r, c);
  const ColumnCells& cells = columns.Cells;
  if (options.Grid) DrawColumnGrid(drawing, cells);
  DrawNumber(drawing, columns, problem.First, ColumnLine::Top);
  DrawNumber(drawing, columns, problem.Second, ColumnLine::Second);
  drawing.StretchDraw(cells.Sign(), SignGlyphOf(row.Op));
  drawing.SetPenWidth(cells.RulePen());
  drawing.MoveTo({cells.Left, cells.RuleY()});
  drawing.LineTo({cells.Right(), cells.RuleY()});
  // The working is worked out for a key page only, and drawn last so that its slashes cross the
  // black digits.
  if (key) DrawWorking(drawing, columns, problem.First, WorkOf(row, problem.Asked()));
}

Rect DecimalColumnNumberBox(const SheetLayout& layout, const Sheet&, const ProblemRecord& problem, std::int32_t r,
                            std::int32_t c) {
  const ColumnCells cells = ColumnsOf(layout, problem, r, c).Cells;
  const Rect box = layout.Boxes.Box(r, c);
  // Reaches across the leftmost column and stops a grid pen's width above the cells, clear of the
  // top grid line; the height is kept to at least 1.
  return {box.X, box.Y, cells.Left + cells.Pitch - box.X, std::max(cells.Top - cells.GridPen() - box.Y, 1)};
}

} // namespace morvela
