#pragma once

#include <cstdint>

#include "problems/problem_count.h"
#include "sheet/problem_boxes.h"

namespace morvela {

struct Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A stretch of the page's width, left inclusive, right exclusive.
struct Span {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

struct Grid {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
};

// A block of equal cells, as a grid draws them: Columns across from Left,
// Pitch apart, and Rows down from Top, CellHeight apart.
struct CellBand {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Pitch = 0;
  std::int32_t CellHeight = 0;
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  friend bool operator==(const CellBand&, const CellBand&) = default;
};

// The grid of that many problems: twenty are five columns by four rows.
// Throws std::out_of_range for a value that is none of the eight counts.
Grid GridOf(ProblemCount count);

// Large print (IsLargePrint): 6 or 8 problems a page, whose digit cells are
// at least LargePrintCellHeight high (a 24th of the page, 12 mm on A4) where
// the problem's column is wide enough.
std::int32_t LargePrintCellHeight(std::int32_t pageHeight);

struct LayoutInputs {
  std::int32_t PageWidth = 0;
  std::int32_t PageHeight = 0;
  ProblemCount Problems = ProblemCount::Twenty;
  bool Answers = false;
  bool TimesThree = false;
  std::int32_t DigitSlots = 5;
  bool Grid = false;  // マス目: the key's working keeps clear of the carry boxes of the row below
  // The foot's QR code (答え合わせQRコード), its side in modules; 0 for none.
  // The problems end above it.
  std::int32_t QrModules = 0;
};

// Where one problem goes: its frame, its layout and its cells.
struct ProblemPlacement {
  std::int32_t ProblemLeft = 0;
  std::int32_t ProblemTop = 0;
  std::int32_t CellPitch = 0;
  bool ThreePlace = false;
  std::int32_t OnesCell = 3;  // 3 in the two-place layout, 4 in the three-place one
  std::int32_t GlyphWidth = 0;
  std::int32_t CellHeight = 0;

  // The glyph rectangle of cell k on line 0 (multiplicand) or 1 (multiplier).
  Rect Glyph(std::int32_t cell, std::int32_t line) const;
  Rect TimesSign() const { return Glyph(1, 1); }
  Point RuleFrom() const;
  Point RuleTo() const;
  friend bool operator==(const ProblemPlacement&, const ProblemPlacement&) = default;
};

// Every quantity in device pixels, 32-bit, each division truncating toward
// zero, evaluated in this order.
struct SheetLayout {
  LayoutInputs In;
  Grid ProblemGrid;
  std::int32_t MarginX = 0;
  std::int32_t MarginY = 0;
  std::int32_t AnswerLineStep = 0;
  std::int32_t RowHeight = 0;
  std::int32_t ColumnWidth = 0;
  std::int32_t LinesPerRow = 0;
  std::int32_t LineHeight = 0;
  std::int32_t CellWidth = 0;
  std::int32_t CellHeight = 0;
  std::int32_t WideCellWidth = 0;
  std::int32_t GlyphWidth = 0;
  std::int32_t AnswerFontHeight = 0;
  std::int32_t HeaderHeight = 0;
  std::int32_t BracketWidth = 0;
  // The side of one of the QR code's modules; 0 without one.
  std::int32_t QrModule = 0;
  // The kinds of one grid of cells (all but the picture-button sheets): the
  // boxes of their problems, whose grid is then ProblemGrid.
  ProblemBoxes Boxes;

  static SheetLayout Compute(const LayoutInputs& in);
  // The same page with the problems in boxes that give each one the need.
  SheetLayout WithBoxes(CellNeed need) const;
  // The first pixel row under the last problem row.
  std::int32_t ProblemsBottom() const;
  // The height the foot keeps under the problems: room for the answer strip
  // (two vertical margins) or one margin; with a QR code, room for it and
  // its quiet zone.
  std::int32_t FootHeight() const;
  // The QR code's square, quiet zone not included: at the foot on the
  // right, ending where the grid of columns ends, its bottom on the code
  // line's. Nothing else is drawn within QrQuietZone of it.
  Rect QrSquare() const;
  std::int32_t QrQuietZone() const { return 4 * QrModule; }

  std::int32_t Columns() const { return ProblemGrid.Columns; }
  std::int32_t Rows() const { return ProblemGrid.Rows; }
  // Slot of row r and column c (both from 1): the grid fills row by row.
  std::int32_t SlotAt(std::int32_t r, std::int32_t c) const { return (r - 1) * ProblemGrid.Columns + c; }

  Rect NameLabel() const;
  Rect OpenBracket() const;
  Rect CloseBracket() const;

  ProblemPlacement Place(std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                         std::int32_t multiplier) const;
  // The width the problems of column c own, with all they bring (a key's
  // working): a grid column, ColumnWidth wide, but moved left by half of
  // what the widest problem (cell 0 to its ones cell) leaves empty at its
  // right, at most half the left margin. So every problem stands in the
  // middle of its own column, and the empty space between two problems is
  // shared between them rather than all of it going to the left one.
  Span ProblemColumn(std::int32_t c) const;
  // Top-left of the product's text for row r, column c.
  Point AnswerAt(std::int32_t r, std::int32_t c) const;
};

} // namespace morvela

namespace morvela {

// Where a line of text goes and how high its character cell is.
struct TextPlace {
  Point At;  // top-left of the first character cell
  std::int32_t FontHeight = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The sheet's code, small, at the foot of the page on the right, where the
// answer strip (left half of the grid) never reaches. `ems` is the code's
// width in font heights.
TextPlace CodeText(const SheetLayout& layout, double ems);

// A pupil's name between the header's brackets, at most as high as the
// header, smaller when it would not fit between them: it is never cut.
// `ems` is the name's width in font heights.
TextPlace NameText(const SheetLayout& layout, double ems);

// The word that marks an answer key, in words rather than only in red, so
// that a key printed in black cannot pass for a sheet. With the name header
// it stands left of なまえ, from the grid's left edge, as high as a name
// where the room allows, leaving the header itself as it is. Without the
// header it takes the header's place, at a name's height. `ems` is its width
// in font heights.
TextPlace KeyText(const SheetLayout& layout, double ems, bool nameHeader);

// The optional heading: one line under the name header, written at the
// name's height. The sheet's kind in words stands at the grid's left edge;
// the date (月 日, with room to write in) and a box for the score followed by
// 点 end at the grid's right edge. The kind's text shrinks where it would
// reach the date. The line lies above the first problem row on every page,
// so the problems keep their place.
struct HeadingPlaces {
  TextPlace Kind;
  TextPlace Date;
  Rect ScoreBox;  // its outline is drawn kHeadingPen wide
  TextPlace Score;
};
inline constexpr std::int32_t kHeadingPen = 2;
HeadingPlaces HeadingText(const SheetLayout& layout, double kindEms, double dateEms);

} // namespace morvela
