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
  std::int32_t Last = 0;

  std::int32_t Column(std::int32_t place) const { return place - Last; }
  Rect Digit(std::int32_t place, ColumnLine line) const { return Cells.Digit(Column(place), line); }
  // The line between the ones and the tenths.
  std::int32_t PointX() const { return Cells.ColumnX(Column(-1)); }
  Rect Point(ColumnLine line) const { return PointRect(PointX(), Digit(0, line)); }
};

std::int32_t FirstPlace(const Number& number) { return DigitCount(number) - 1 - number.Places; }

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

// Row r's digits ones side first, as a pupil writes them, each told to the
// drawing before it is drawn.
template <typename Draw>
void LastFirst(Drawing& drawing, const Working& working, std::size_t r, Draw draw) {
  const std::vector<WrittenDigit>& digits = working.Rows[r].Digits;
  for (std::size_t k = digits.size(); k-- > 0;) {
    drawing.WritesWorkingDigit({r, k});
    draw(digits[k]);
  }
}

// The answer's digits, its point, then a slash through what is struck off.
void DrawAnswer(Drawing& drawing, const PlaceColumns& columns, const Working& working, std::size_t r) {
  const WrittenRow& row = working.Rows[r];
  std::vector<Rect> struck;
  std::vector<WorkingDigitRef> writes;
  LastFirst(drawing, working, r, [&](const WrittenDigit& digit) {
    const Rect rect = columns.Digit(digit.Place, ColumnLine::Answer);
    DrawRedDigit(drawing, rect, digit.Digit);
    if (digit.Mark == DigitMark::StruckOff) {
      struck.push_back(rect);
      writes.push_back({r, static_cast<std::size_t>(&digit - row.Digits.data())});
    }
  });
  // The point goes with the ones digit it follows.
  const WorkingDigitRef ones = PointWriter(working, r);
  drawing.WritesWorkingDigit(ones);
  if (row.Point != PointMark::None) drawing.StretchDraw(columns.Point(ColumnLine::Answer), GlyphId::RedPoint);
  if (row.Point == PointMark::Struck) {
    struck.push_back(columns.Point(ColumnLine::Answer));
    writes.push_back(ones);
  }
  DrawSlashes(drawing, struck, columns.Cells.StrikePen(), writes);
}

void DrawWorking(Drawing& drawing, const PlaceColumns& columns, const Number& top, const Working& working) {
  for (std::size_t r = 0; r < working.Rows.size(); ++r) {
    const WrittenRow& row = working.Rows[r];
    switch (row.Role) {
    case RowRole::Added:
      LastFirst(drawing, working, r, [&](const WrittenDigit& zero) {
        DrawRedDigit(drawing, SmallRect(columns.Digit(zero.Place, ColumnLine::Top)), zero.Digit);
      });
      break;
    case RowRole::Carry:
    case RowRole::Reduced:
      LastFirst(drawing, working, r, [&](const WrittenDigit& mark) {
        DrawRedDigit(drawing, columns.Cells.SmallDigit(columns.Column(mark.Place)), mark.Digit);
      });
      break;
    case RowRole::Lending: {
      // A 0 the top number was given small is struck where it stands.
      std::vector<Rect> struck;
      std::vector<WorkingDigitRef> writes;
      LastFirst(drawing, working, r, [&](const WrittenDigit& digit) {
        const Rect rect = columns.Digit(digit.Place, ColumnLine::Top);
        struck.push_back(digit.Place < -top.Places ? SmallRect(rect) : rect);
        writes.push_back({r, static_cast<std::size_t>(&digit - row.Digits.data())});
      });
      DrawSlashes(drawing, struck, columns.Cells.StrikePen(), writes);
      break;
    }
    case RowRole::Answer: DrawAnswer(drawing, columns, working, r); break;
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
  if (key) DrawWorking(drawing, columns, problem.First, WorkOf(row, problem.Asked()));
}

Rect DecimalColumnNumberBox(const SheetLayout& layout, const Sheet&, const ProblemRecord& problem, std::int32_t r,
                            std::int32_t c) {
  const ColumnCells cells = ColumnsOf(layout, problem, r, c).Cells;
  const Rect box = layout.Boxes.Box(r, c);
  return {box.X, box.Y, cells.Left + cells.Pitch - box.X, std::max(cells.Top - cells.GridPen() - box.Y, 1)};
}

} // namespace morvela
