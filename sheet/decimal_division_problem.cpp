#include "sheet/decimal_division_problem.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "problems/sheet_families.h"
#include "sheet/answer_strip.h"
#include "sheet/decimal_marks.h"
#include "sheet/division_layout.h"
#include "sheet/division_problem.h"

namespace morvela {
namespace {

// The most cells a dividend of the decimal kinds takes as worked, every 0
// it is given at its end included, and the most steps of working: the
// fills keep to both (docs/kinds.md).
constexpr std::int32_t kMostDividendCells = 5, kMostSteps = 3;

DivisionDigits KindDigits(const SheetTypeRow& row) { return {row.SecondDigits.Most, kMostDividendCells, kMostSteps}; }

// The line above the frame for what the problem asks: its text two fifths
// of a cell high, a tenth free under it.
std::int32_t AskedFont(std::int32_t cell) { return std::max((cell * 2) / 5, 1); }
std::int32_t AskedLine(std::int32_t cell) { return AskedFont(cell) + cell / 10; }
constexpr std::int32_t kAskedLineTenths = 5;

std::optional<DivisionFrame> FrameOf(const SheetLayout& layout, const SheetTypeRow& row, std::int32_t r,
                                     std::int32_t c) {
  SheetLayout below = layout;
  below.Boxes.Top += AskedLine(layout.Boxes.Cell);
  return DivisionFrame::Place(below, KindDigits(row), r, c);
}

std::int32_t FirstPlace(const Number& number) { return DigitCount(number) - 1 - number.Places; }

// Where the places of the working stand: the dividend's cell k holds the
// moved place First - k.
struct DividendPlaces {
  std::int32_t First = 0;
  std::int32_t Cell(std::int32_t place) const { return First - place; }
};

void DrawDigit(Drawing& drawing, const Rect& picture, std::int32_t digit, bool red) {
  if (const auto glyph = red ? RedDigitGlyph(digit) : DigitGlyph(digit)) drawing.StretchDraw(picture, *glyph);
}

// The foot of the point after the digit in `cell`, at the line x.
Rect PointAfter(const Rect& cell, std::int32_t lineX) { return PointRect(lineX, DivisionFrame::DigitIn(cell)); }

// A small curved arrow in red under the digits, from the old point to the
// new, ending in a head that rises to the right. A half sine in eight
// strokes, from a table, so that every build draws the same pixels.
void DrawPointArrow(Drawing& drawing, const Rect& from, const Rect& to, std::int32_t cell) {
  static constexpr std::array<std::int32_t, 9> kSine{0, 383, 707, 924, 1000, 924, 707, 383, 0};
  const std::int32_t depth = std::max(cell / 8, 2), head = std::max(cell / 10, 2);
  const std::int32_t x0 = from.X + from.Width / 2, x1 = to.X + to.Width / 2;
  const std::int32_t y = std::max(from.Y + from.Height, to.Y + to.Height);
  drawing.SetInk(Ink::Red);
  drawing.SetPenWidth(std::max(cell / 40, 1));
  drawing.MoveTo({x0, y});
  for (std::size_t k = 1; k < kSine.size(); ++k) {
    const auto step = static_cast<std::int32_t>(k);
    drawing.LineTo({x0 + ((x1 - x0) * step) / 8, y + (depth * kSine[k]) / 1000});
  }
  drawing.MoveTo({x1, y});
  drawing.LineTo({x1 - head, y + head / 3});
  drawing.MoveTo({x1, y});
  drawing.LineTo({x1 - head / 3, y + head});
  drawing.SetInk(Ink::Black);
}

void DrawAsked(Drawing& drawing, const Rect& box, const DivisionFrame& frame, const Problem& problem,
               std::int32_t cell) {
  const std::string words(AskedWords(problem.Stop));
  if (words.empty()) return;
  const Rect first = frame.QuotientCell(0);
  const std::int32_t room = box.X + box.Width - first.X;
  const auto widest = static_cast<std::int32_t>(room / EmsOf(words));
  drawing.SetFontHeight(std::max(std::min(AskedFont(cell), widest), 1));
  drawing.TextOut({first.X, first.Y - AskedLine(cell)}, words);
}

// How a problem's own points are drawn: as printed on the pupil's sheet, or
// on a key whose points move, left small where they stood, the arrows
// starting from them.
enum class OldPoints { AsPrinted, LeftSmall };

// The point picture half its size, on the same foot and centre.
Rect LeftSmall(const Rect& point) {
  const std::int32_t side = std::max(point.Width / 2, 1);
  return {point.X + (point.Width - side) / 2, point.Y + point.Height - side, side, side};
}

void DrawProblemNumbers(Drawing& drawing, const DivisionFrame& frame, const Problem& problem,
                        const DividendPlaces& places, std::int32_t shift, OldPoints old) {
  const auto pointAt = [old](const Rect& point) { return old == OldPoints::LeftSmall ? LeftSmall(point) : point; };
  const Number &dividend = problem.First, &divisor = problem.Second;
  const std::int32_t divisorCells = DigitCount(divisor), divisorFirst = FirstPlace(divisor);
  ForEachDigit(divisor, [&](std::int32_t place, std::int32_t digit) {
    DrawDigit(drawing, DivisionFrame::DigitIn(frame.DivisorCell(divisorFirst - place, divisorCells)), digit, false);
  });
  if (!divisor.IsWhole()) {
    const Rect ones = frame.DivisorCell(divisorFirst, divisorCells);
    drawing.StretchDraw(pointAt(PointAfter(ones, ones.X + ones.Width)), GlyphId::Point);
  }
  drawing.StretchDraw(frame.Bracket(), GlyphId::Bracket);
  ForEachDigit(dividend, [&](std::int32_t place, std::int32_t digit) {
    DrawDigit(drawing, DivisionFrame::DigitIn(frame.DividendCell(places.Cell(place + shift))), digit, false);
  });
  if (!dividend.IsWhole()) {
    const Rect ones = frame.DividendCell(places.Cell(shift));
    drawing.StretchDraw(pointAt(PointAfter(ones, ones.X + ones.Width)), GlyphId::Point);
  }
  drawing.SetPenWidth(kDivisionRulePen);
  drawing.MoveTo(frame.RuleFrom());
  drawing.LineTo(frame.RuleTo());
}

// Both points moved: the new ones in red, each with its arrow from the old.
void DrawMovedPoints(Drawing& drawing, const DivisionFrame& frame, const Problem& problem,
                     const DividendPlaces& places, std::int32_t shift, std::int32_t cell) {
  const Number& divisor = problem.Second;
  const std::int32_t divisorCells = DigitCount(divisor), divisorFirst = FirstPlace(divisor);
  const Rect oldOnes = frame.DivisorCell(divisorFirst, divisorCells);
  const Rect newOnes = frame.DivisorCell(divisorCells - 1, divisorCells);
  const Rect divisorPoint = PointAfter(newOnes, newOnes.X + newOnes.Width);
  drawing.StretchDraw(divisorPoint, GlyphId::RedPoint);
  DrawPointArrow(drawing, PointAfter(oldOnes, oldOnes.X + oldOnes.Width), divisorPoint, cell);

  const Rect fromOnes = frame.DividendCell(places.Cell(shift)), toOnes = frame.DividendCell(places.Cell(0));
  const Rect dividendPoint = PointAfter(toOnes, toOnes.X + toOnes.Width);
  drawing.StretchDraw(dividendPoint, GlyphId::RedPoint);
  DrawPointArrow(drawing, PointAfter(fromOnes, fromOnes.X + fromOnes.Width), dividendPoint, cell);
}

// A row of the working in its line: red digits, each under its place; its
// point where it has one; a slash through what is struck off.
void DrawWorkingRow(Drawing& drawing, const DivisionFrame& frame, const DividendPlaces& places,
                    const Working& working, std::size_t r, std::int32_t cell) {
  const WrittenRow& row = working.Rows[r];
  const bool quotient = row.Role == RowRole::Quotient;
  const std::int32_t line = 2 * row.Step + (row.Role == RowRole::StepRest ? 1 : 0);
  const auto cellOf = [&](std::int32_t place) {
    return quotient ? frame.QuotientCell(places.Cell(place)) : frame.WorkingCell(places.Cell(place), 0, line);
  };
  std::vector<Rect> struck;
  std::vector<WorkingDigitRef> writes;
  for (std::size_t k = 0; k < row.Digits.size(); ++k) {
    const WrittenDigit& digit = row.Digits[k];
    drawing.WritesWorkingDigit({r, k});
    const Rect picture = DivisionFrame::DigitIn(cellOf(digit.Place));
    DrawDigit(drawing, picture, digit.Digit, true);
    if (digit.Mark == DigitMark::StruckOff) {
      struck.push_back(picture);
      writes.push_back({r, k});
    }
  }
  if (row.Point != PointMark::None) {
    drawing.WritesWorkingDigit(PointWriter(working, r));
    const Rect ones = cellOf(row.PointAfter);
    drawing.StretchDraw(PointAfter(ones, ones.X + ones.Width), GlyphId::RedPoint);
  }
  DrawSlashes(drawing, struck, std::max(cell / 30, 2), writes);
}

void DrawKey(Drawing& drawing, const DivisionFrame& frame, const Problem& problem, const DividendPlaces& places,
             const Working& working, std::int32_t cell) {
  if (working.PointShift > 0) {
    drawing.WritesWorkingDigit(kMovedPoints);
    DrawMovedPoints(drawing, frame, problem, places, working.PointShift, cell);
  }
  for (std::size_t r = 0; r < working.Rows.size(); ++r) {
    const WrittenRow& row = working.Rows[r];
    switch (row.Role) {
    case RowRole::Added:
      for (std::size_t k = 0; k < row.Digits.size(); ++k) {
        drawing.WritesWorkingDigit({r, k});
        DrawDigit(drawing, SmallRect(DivisionFrame::DigitIn(frame.DividendCell(places.Cell(row.Digits[k].Place)))),
                  row.Digits[k].Digit, true);
      }
      break;
    case RowRole::Quotient: DrawWorkingRow(drawing, frame, places, working, r, cell); break;
    case RowRole::StepProduct: {
      DrawWorkingRow(drawing, frame, places, working, r, cell);
      const auto digits = static_cast<std::int32_t>(row.Digits.size());
      const auto [from, to] = frame.StepRule(row.Step, places.Cell(row.EndPlace()), digits);
      drawing.SetInk(Ink::Red);
      drawing.SetPenWidth(kDivisionRulePen);
      drawing.MoveTo(from);
      drawing.LineTo(to);
      drawing.SetInk(Ink::Black);
      break;
    }
    case RowRole::StepRest: DrawWorkingRow(drawing, frame, places, working, r, cell); break;
    default: break;
    }
  }
}

} // namespace

void DrawDecimalDivisionProblem(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet,
                                const ProblemRecord& record, std::int32_t r, std::int32_t c,
                                const SheetOptions& options, bool key) {
  const SheetTypeRow& row = sheet.Row();
  const std::optional<DivisionFrame> frame = FrameOf(layout, row, r, c);
  if (!frame) return;
  const Problem problem = record.Asked();
  const Working working = WorkOf(row, problem);
  const std::int32_t cell = layout.Boxes.Cell;
  const DividendPlaces places{FirstPlace(problem.First) + working.PointShift};
  if (options.Grid) DrawDivisionGrid(drawing, *frame, KindDigits(row));
  DrawAsked(drawing, layout.Boxes.Box(r, c), *frame, problem, cell);
  DrawProblemNumbers(drawing, *frame, problem, places, working.PointShift,
                     key && working.PointShift > 0 ? OldPoints::LeftSmall : OldPoints::AsPrinted);
  if (key) DrawKey(drawing, *frame, problem, places, working, cell);
}

Rect DecimalDivisionNumberBox(const SheetLayout& layout, const Sheet& sheet, const ProblemRecord&, std::int32_t r,
                              std::int32_t c) {
  const Rect box = layout.Boxes.Box(r, c);
  const std::optional<DivisionFrame> frame = FrameOf(layout, sheet.Row(), r, c);
  // Too small a page draws no problem: the box is its own.
  if (!frame) return box;
  const Rect bracket = frame->Bracket();
  return {box.X, box.Y, std::max(bracket.X - box.X, 1), std::max(bracket.Y - kDivisionRulePen - box.Y, 1)};
}

CellNeed DecimalDivisionNeed(const SheetTypeRow& row, ProblemCount count) {
  CellNeed need = DivisionNeed(KindDigits(row), count);
  need.DownTenths += kAskedLineTenths;
  return need;
}

} // namespace morvela
