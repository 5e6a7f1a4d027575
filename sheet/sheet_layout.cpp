#include "sheet/sheet_layout.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace morvela {
namespace {

// In the order of kProblemCounts.
constexpr std::array<Grid, 6> kGrids{{{2, 5}, {3, 5}, {5, 4}, {5, 5}, {6, 5}, {8, 5}}};

} // namespace

std::int32_t LargePrintCellHeight(std::int32_t pageHeight) { return pageHeight / 24; }

namespace {

std::int32_t CeilDiv(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b - 1) / b); }

// A module of the foot's QR code: the code at least 15 mm across on every
// paper (ISO B5's short side, the shortest, is 176 mm), and every module at
// least 0.4 mm there, which a tablet's camera resolves, and so does a scan
// at 150 dpi (2.4 pixels).
std::int32_t QrModuleOf(const LayoutInputs& in) {
  if (in.QrModules <= 0) return 0;
  const std::int64_t shortSide = std::min(in.PageWidth, in.PageHeight);
  const std::int32_t leastSide = CeilDiv(shortSide * 15, 176);
  const std::int32_t leastModule = CeilDiv(shortSide * 2, 880);
  return std::max({CeilDiv(leastSide, in.QrModules), leastModule, 1});
}

// The code line's height and the top of its text (CodeText).
std::int32_t CodeHeight(std::int32_t marginY) { return std::max(marginY / 5, 1); }
std::int32_t CodeTop(std::int32_t pageHeight, std::int32_t marginY) {
  return pageHeight - marginY / 2 - CodeHeight(marginY) / 2;
}

} // namespace

Grid GridOf(ProblemCount count) {
  // Large print: two columns of large problems.
  if (count == ProblemCount::Six) return {2, 3};
  if (count == ProblemCount::Eight) return {2, 4};
  const std::int32_t choice = ChoiceOf(count);
  if (choice < 0) throw std::out_of_range("a sheet shows 6, 8, 10, 15, 20, 25, 30 or 40 problems");
  return kGrids[static_cast<std::size_t>(choice)];
}

SheetLayout SheetLayout::Compute(const LayoutInputs& in) {
  SheetLayout s;
  s.In = in;
  s.ProblemGrid = GridOf(in.Problems);
  const std::int32_t rows = s.ProblemGrid.Rows;
  s.MarginX = in.PageWidth / 20;
  s.MarginY = in.PageHeight / 20;
  s.AnswerLineStep = (2 * s.MarginY) / rows;
  s.QrModule = QrModuleOf(in);
  s.RowHeight = (in.PageHeight - s.FootHeight()) / (rows + 1);
  s.ColumnWidth = (in.PageWidth - 3 * s.MarginX) / s.ProblemGrid.Columns;
  s.LinesPerRow = in.TimesThree ? 7 : 6;
  s.LineHeight = s.RowHeight / s.LinesPerRow;
  // Large print: a cell at least a 24th of the page high (12 mm on A4), as
  // far as the column's cells are wide; the key's working shrinks to the
  // room left under the rule.
  if (IsLargePrint(in.Problems)) s.LineHeight = std::max(s.LineHeight, LargePrintCellHeight(in.PageHeight));
  s.CellWidth = s.ColumnWidth / in.DigitSlots;
  if ((3 * s.LineHeight) / 2 < s.CellWidth) s.CellWidth = (3 * s.LineHeight) / 2;
  s.CellHeight = s.LineHeight;
  if (s.LineHeight > s.CellWidth) s.CellHeight = s.CellWidth;
  s.WideCellWidth = (s.CellWidth / 5) * 6;
  s.GlyphWidth = (s.CellHeight * 5) / 7;
  s.AnswerFontHeight = s.CellHeight / 2;
  // The large cells would write the strip's lines into one another: keep
  // them to the strip's line pitch.
  if (IsLargePrint(in.Problems)) s.AnswerFontHeight = std::min(s.AnswerFontHeight, s.AnswerLineStep / 2);
  s.HeaderHeight = in.PageHeight / 36;
  s.BracketWidth = ((2 * s.HeaderHeight) / 3) / 3;
  return s;
}

SheetLayout SheetLayout::WithBoxes(CellNeed need) const {
  SheetLayout s = *this;
  s.Boxes = FitBoxes(AreaForBoxes(*this), need, In.Problems, In.PageHeight);
  s.ProblemGrid = {s.Boxes.Columns, s.Boxes.Rows};
  // The heading and the code end where the grid of columns ends.
  s.ColumnWidth = (In.PageWidth - 3 * MarginX) / s.ProblemGrid.Columns;
  return s;
}

std::int32_t SheetLayout::ProblemsBottom() const {
  if (Boxes.Rows > 0) return Boxes.Top + Boxes.Rows * Boxes.BoxHeight;
  return (Rows() + 1) * RowHeight;
}

std::int32_t SheetLayout::FootHeight() const {
  const std::int32_t strip = In.Answers ? 2 * MarginY : MarginY;
  if (QrModule == 0) return strip;
  const std::int32_t qr = In.PageHeight - QrSquare().Y + QrQuietZone();
  // On a page too small for it, the code still leaves the problems half the page.
  return std::max(strip, std::min(qr, In.PageHeight / 2));
}

Rect SheetLayout::QrSquare() const {
  if (QrModule == 0) return {};
  const std::int32_t side = QrModule * In.QrModules;
  const std::int32_t bottom = CodeTop(In.PageHeight, MarginY) + CodeHeight(MarginY);
  const std::int32_t right = MarginX + Columns() * ColumnWidth;
  return {right - side, bottom - side, side, side};
}

Rect SheetLayout::NameLabel() const {
  return {In.PageWidth / 4, MarginY, 3 * HeaderHeight, HeaderHeight};
}

Rect SheetLayout::OpenBracket() const {
  return {In.PageWidth / 4 + 3 * HeaderHeight, MarginY, BracketWidth, HeaderHeight};
}

Rect SheetLayout::CloseBracket() const {
  return {(In.PageWidth / 10) * 9, MarginY, BracketWidth, HeaderHeight};
}

ProblemPlacement SheetLayout::Place(std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                                    std::int32_t multiplier) const {
  ProblemPlacement p;
  p.ProblemLeft = MarginX + (c - 1) * ColumnWidth;
  p.ProblemTop = r * RowHeight;
  p.ThreePlace = multiplicand > 99 || multiplier > 99;
  p.CellPitch = p.ThreePlace ? CellWidth : WideCellWidth;
  p.OnesCell = p.ThreePlace ? 4 : 3;
  p.GlyphWidth = GlyphWidth;
  p.CellHeight = CellHeight;
  return p;
}

Span SheetLayout::ProblemColumn(std::int32_t c) const {
  // Cell 0 to the ones cell: five narrow cells or four wide ones.
  const std::int32_t widest = std::max(5 * CellWidth, 4 * WideCellWidth);
  const std::int32_t shift = std::clamp((ColumnWidth - widest) / 2, 0, MarginX / 2);
  const std::int32_t left = MarginX + (c - 1) * ColumnWidth - shift;
  return {left, left + ColumnWidth};
}

Point SheetLayout::AnswerAt(std::int32_t r, std::int32_t c) const {
  // The offset of row 1 is negative; C++ division truncates toward zero as required.
  return {MarginX + (c - 1) * (ColumnWidth / 2),
          In.PageHeight - MarginY + ((r - 2) * AnswerLineStep) / 2};
}

Rect ProblemPlacement::Glyph(std::int32_t cell, std::int32_t line) const {
  return {ProblemLeft + cell * CellPitch, ProblemTop + line * CellHeight, GlyphWidth, CellHeight};
}

Point ProblemPlacement::RuleFrom() const {
  return {ProblemLeft + CellPitch, ProblemTop + 2 * CellHeight + CellHeight / 6};
}

Point ProblemPlacement::RuleTo() const {
  return {ProblemLeft + (OnesCell + 1) * CellPitch, RuleFrom().Y};
}

} // namespace morvela

namespace morvela {

TextPlace CodeText(const SheetLayout& layout, double ems) {
  const std::int32_t height = CodeHeight(layout.MarginY);
  const std::int32_t top = CodeTop(layout.In.PageHeight, layout.MarginY);
  // Beside the QR code, when there is one, wholly outside its quiet zone: a
  // pixel more than the width rounded, which a product a hair off a whole
  // number rounds alike in every build.
  if (layout.QrModule > 0) {
    // Never negative, so adding a half rounds.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const std::int32_t width = static_cast<std::int32_t>(ems * height + 0.5) + 1;
    return {{std::max(layout.MarginX, layout.QrSquare().X - layout.QrQuietZone() - width), top}, height};
  }
  // Never negative, so adding a half rounds; every recorded page was drawn so.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  const std::int32_t width = static_cast<std::int32_t>(ems * height + 0.5);
  const std::int32_t right = layout.MarginX + layout.Columns() * layout.ColumnWidth;
  return {{std::max(layout.MarginX, right - width), top}, height};
}

namespace {

// The height a name is written at in the header, and the largest that lets
// a text of `ems` font heights fit into `room` pixels; never below one.
std::int32_t HeaderTextHeight(const SheetLayout& layout, double ems, std::int32_t room) {
  std::int32_t height = (layout.HeaderHeight * 4) / 5;
  if (ems > 0 && ems * height > room) height = static_cast<std::int32_t>(room / ems);
  return std::max(height, 1);
}

} // namespace

TextPlace NameText(const SheetLayout& layout, double ems) {
  const Rect open = layout.OpenBracket();
  const Rect close = layout.CloseBracket();
  // A little room inside each bracket.
  const std::int32_t gap = layout.BracketWidth;
  const std::int32_t left = open.X + open.Width + gap;
  const std::int32_t room = std::max(close.X - gap - left, 1);
  const std::int32_t height = HeaderTextHeight(layout, ems, room);
  // Centred on the header's height.
  return {{left, open.Y + (layout.HeaderHeight - height) / 2}, height};
}

TextPlace KeyText(const SheetLayout& layout, double ems, bool nameHeader) {
  if (!nameHeader) {
    const Rect label = layout.NameLabel();
    const std::int32_t room = std::max(layout.In.PageWidth - layout.MarginX - label.X, 1);
    const std::int32_t height = HeaderTextHeight(layout, ems, room);
    return {{label.X, label.Y + (layout.HeaderHeight - height) / 2}, height};
  }
  const Rect label = layout.NameLabel();
  // As far from なまえ as a name keeps from the brackets.
  const std::int32_t room = std::max(label.X - layout.BracketWidth - layout.MarginX, 1);
  const std::int32_t height = HeaderTextHeight(layout, ems, room);
  return {{layout.MarginX, label.Y + (layout.HeaderHeight - height) / 2}, height};
}

HeadingPlaces HeadingText(const SheetLayout& layout, double kindEms, double dateEms) {
  const std::int32_t height = std::max((layout.HeaderHeight * 4) / 5, 1);
  // Half a header below the name header.
  const std::int32_t top = layout.MarginY + layout.HeaderHeight + layout.HeaderHeight / 2;
  const std::int32_t gap = std::max(height / 5, 1);
  const std::int32_t right = layout.MarginX + layout.Columns() * layout.ColumnWidth;

  HeadingPlaces places;
  places.Score = {{right - height, top}, height};
  // Wide enough for 100.
  places.ScoreBox = {places.Score.At.X - gap - 3 * height, top, 3 * height, height};
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, as above
  const std::int32_t dateWidth = static_cast<std::int32_t>(dateEms * height + 0.5);
  places.Date = {{places.ScoreBox.X - (3 * height) / 2 - dateWidth, top}, height};

  const std::int32_t room = std::max(places.Date.At.X - height - layout.MarginX, 1);
  std::int32_t kindHeight = height;
  if (kindEms > 0 && kindEms * kindHeight > room) kindHeight = std::max(static_cast<std::int32_t>(room / kindEms), 1);
  // On the line's foot, as text of one line is set.
  places.Kind = {{layout.MarginX, top + height - kindHeight}, kindHeight};
  return places;
}

} // namespace morvela
