/*
 * Turns the places a SheetLayout computes into drawing calls: a text is measured in ems, the
 * layout answers with a position and font height, and the text is drawn there. Nothing is kept
 * here between calls, but the Drawing holds its pen width and font height until they are set
 * again. What differs between problem families goes through the FamilyDrawer picked by the sheet's
 * row.
 */
#include "sheet/page_frame.h"

#include "sheet/answer_strip.h"
#include "sheet/family_drawers.h"
#include "sheet/problem_number.h"

namespace morvela {
namespace {

// Written at the head of a key page.
constexpr const char* kKeyMark = "こたえ";
// Full-width spaces leave room to write the month and the day.
constexpr const char* kHeadingDate = "　　月　　日";
constexpr const char* kHeadingScore = "点";

// A key is marked by nobody: it has the title and the date, no score box.
void DrawHeading(Drawing& drawing, const SheetLayout& layout, const std::string& title, bool key) {
  const HeadingPlaces places = HeadingText(layout, EmsOf(title), EmsOf(kHeadingDate));
  WriteText(drawing, places.Kind, title);
  WriteText(drawing, places.Date, kHeadingDate);
  if (key) return;
  const Rect& box = places.ScoreBox;
  drawing.SetPenWidth(kHeadingPen);
  // Each LineTo starts where the last one ended, so the four sides need one MoveTo and the last
  // returns to the first corner.
  drawing.MoveTo({box.X, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y});
  WriteText(drawing, places.Score, kHeadingScore);
}

} // namespace

void WriteText(Drawing& drawing, const TextPlace& place, const std::string& text) {
  // TextOut uses the font set last, so the height has to be set before it.
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, text);
}

void DrawPageHead(Drawing& drawing, const SheetLayout& layout, const SheetOptions& options, const SheetPage& page,
                  const std::string& title) {
  if (options.NameHeader) {
    drawing.StretchDraw(layout.NameLabel(), GlyphId::Name);
    drawing.StretchDraw(layout.OpenBracket(), GlyphId::Open);
    drawing.StretchDraw(layout.CloseBracket(), GlyphId::Close);
  }
  if (!page.Name.empty()) WriteText(drawing, NameText(layout, EmsOf(page.Name)), page.Name);
  if (page.Key) WriteText(drawing, KeyText(layout, EmsOf(kKeyMark), options.NameHeader), kKeyMark);
  if (options.Heading) DrawHeading(drawing, layout, title, page.Key);
}

void DrawProblemGrid(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, std::int32_t count,
                     std::int32_t firstNumber, const SheetOptions& options, bool key) {
  const FamilyDrawer& drawer = DrawerOf(sheet.Row().Family);
  drawer.DrawUnderProblems(drawing, layout, sheet, options);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const std::int32_t slot = layout.SlotAt(r, c);
      // Leaves only this row; the row loop goes on, and each later slot is tested against count as
      // well.
      if (slot > count) break;
      drawer.DrawProblem(drawing, layout, sheet, sheet.Problems[slot], r, c, options, key);
      // Slots count from 1, hence the minus 1: with firstNumber 11, slot 1 is labelled 11 and slot
      // 3 is labelled 13.
      if (options.Numbers)
        DrawNumberLabel(drawing, layout, drawer.NumberBox(layout, sheet, sheet.Problems[slot], r, c),
                        firstNumber + slot - 1);
    }
}

} // namespace morvela
