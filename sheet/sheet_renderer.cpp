#include "sheet/sheet_renderer.h"

#include <string>

#include "problems/sheet_code.h"
#include "sheet/cell_grid.h"
#include "sheet/column_problem.h"
#include "sheet/division_problem.h"
#include "sheet/worked_key.h"

namespace morvela {
namespace {

// Written at the head of a key page.
constexpr const char* kKeyMark = "こたえ";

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
// there are several, a second rule and the product.
void DrawWorking(Drawing& drawing, const SheetLayout& layout, const ProblemRecord& problem, std::int32_t r,
                 std::int32_t c, const SheetOptions& options) {
  const WorkedKey key = LayOutWorking(layout, r, c, problem.First, problem.Second);
  for (const KeyDigit& digit : key.Digits)
    if (const auto glyph = RedDigitGlyph(digit.Digit)) drawing.StretchDraw(PictureRect(digit.Glyph, options), *glyph);
  for (const auto& [from, to] : key.Rules) {
    drawing.SetPenWidth(kKeyRulePen);
    drawing.MoveTo(from);
    drawing.LineTo(to);
  }
}

// How wide a text is, in font heights: generously, so that it always fits.
// A character outside ASCII (kana, kanji) is taken as a full square.
double EmsOf(const std::string& text) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80)
      ems += 0.7;
    else if ((byte & 0xC0) != 0x80)
      ems += 1.0;  // the lead byte of a character outside ASCII
  }
  return ems;
}

void WriteText(Drawing& drawing, const TextPlace& place, const std::string& text) {
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, text);
}

// Full-width spaces leave room to write the month and the day.
constexpr const char* kHeadingDate = "　　月　　日";
constexpr const char* kHeadingScore = "点";

void DrawHeading(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet) {
  const std::string kind(sheet.Row().Heading);
  const HeadingPlaces places = HeadingText(layout, EmsOf(kind), EmsOf(kHeadingDate));
  WriteText(drawing, places.Kind, kind);
  WriteText(drawing, places.Date, kHeadingDate);
  const Rect& box = places.ScoreBox;
  drawing.SetPenWidth(kHeadingPen);
  drawing.MoveTo({box.X, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y});
  WriteText(drawing, places.Score, kHeadingScore);
}

void DrawProblem(Drawing& drawing, const SheetLayout& layout, const ProblemRecord& problem, std::int32_t r,
                 std::int32_t c, const SheetOptions& options, bool key) {
  // A key, and a sheet with its grid, draw a problem smaller where its
  // working would not fit across on the sheet's pitch.
  const ProblemPlacement place = key || options.Grid ? KeyPlacement(layout, r, c, problem.First, problem.Second)
                                                     : layout.Place(r, c, problem.First, problem.Second);
  DrawNumber(drawing, place, problem.First, 0, options);
  DrawNumber(drawing, place, problem.Second, 1, options);
  drawing.SetPenWidth(2);
  drawing.MoveTo(place.RuleFrom());
  drawing.LineTo(place.RuleTo());
  drawing.StretchDraw(PictureRect(place.TimesSign(), options), GlyphId::Times);
  if (options.Answers) {
    drawing.SetFontHeight(layout.AnswerFontHeight);
    // Both numbers are at most 999, so the product fits in 32 bits.
    drawing.TextOut(layout.AnswerAt(r, c), std::to_string(problem.First * problem.Second));
  }
}

// Every problem's マス目, before any problem is drawn: the grid of one row
// reaches up towards the working of the row above, which must stay on top.
void DrawCellGrids(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet) {
  drawing.SetInk(Ink::Light);
  drawing.SetPenWidth(kGridPen);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const ProblemRecord& problem = sheet.Problems[layout.SlotAt(r, c)];
      for (const std::vector<Point>& path : LayOutCellGrid(layout, r, c, problem.First, problem.Second).Paths) {
        drawing.MoveTo(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) drawing.LineTo(path[i]);
      }
    }
  drawing.SetInk(Ink::Black);
}

} // namespace

SheetLayout LayOut(const Sheet& sheet, const SheetOptions& options, PageSize page) {
  return SheetLayout::Compute({page.Width, page.Height, options.Problems, options.Answers,
                               sheet.TimesThree(), sheet.DigitSlots(), options.Grid});
}

std::vector<Problem> ProblemsShown(const Sheet& sheet, const SheetOptions& options) {
  std::vector<Problem> problems;
  for (int slot = 1; slot <= NumberOf(options.Problems); ++slot)
    problems.push_back({sheet.Problems[slot].First, sheet.Problems[slot].Second});
  return problems;
}

void DrawSheet(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const SheetOptions& options,
               const SheetPage& page) {
  if (options.NameHeader) {
    drawing.StretchDraw(layout.NameLabel(), GlyphId::Name);
    drawing.StretchDraw(layout.OpenBracket(), GlyphId::Open);
    drawing.StretchDraw(layout.CloseBracket(), GlyphId::Close);
  }
  if (!page.Name.empty()) WriteText(drawing, NameText(layout, EmsOf(page.Name)), page.Name);
  if (page.Key) WriteText(drawing, KeyText(layout, EmsOf(kKeyMark), options.NameHeader), kKeyMark);
  if (options.Heading) DrawHeading(drawing, layout, sheet);
  if (options.Grid && IsButtonType(sheet.Type)) DrawCellGrids(drawing, layout, sheet);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const ProblemRecord& problem = sheet.Problems[layout.SlotAt(r, c)];
      if (IsButtonType(sheet.Type)) {
        DrawProblem(drawing, layout, problem, r, c, options, page.Key);
        if (page.Key) DrawWorking(drawing, layout, problem, r, c, options);
      } else if (sheet.Row().Op == Operation::Divide) {
        DrawDivisionProblem(drawing, layout, sheet, problem, r, c, options, page.Key);
      } else {
        DrawColumnProblem(drawing, layout, sheet, problem, r, c, options, page.Key);
      }
    }
  if (options.Code) {
    const std::string code = CodeOf(sheet, options);
    WriteText(drawing, CodeText(layout, EmsOf(code)), code);
  }
}

std::string CodeOf(const Sheet& sheet, const SheetOptions& options) {
  SheetCode code{sheet.Type, options.Problems, options.NameHeader, options.Answers, sheet.Seed};
  code.Level = sheet.Level;
  code.Grid = options.Grid;
  return EncodeSheetCode(code);
}

void PrintSheet(Destination& destination, const Sheet& sheet, const SheetOptions& options, const SheetPage& page) {
  const SheetLayout layout = LayOut(sheet, options, destination.PageArea());
  const bool writesText = options.Answers || options.Code || options.Heading || !page.Name.empty() || page.Key;
  Drawing& drawing = destination.BeginSheet({page.Sheet, ProblemsShown(sheet, options), writesText, page.Key});
  try {
    DrawSheet(drawing, layout, sheet, options, page);
    destination.EndSheet();
  } catch (...) {
    destination.AbortSheet();
    throw;
  }
}

} // namespace morvela
