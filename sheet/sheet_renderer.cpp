#include "sheet/sheet_renderer.h"

#include <string>

#include "problems/sheet_code.h"
#include "problems/sheet_families.h"
#include "sheet/answer_qr.h"
#include "sheet/answer_strip.h"
#include "sheet/family_drawers.h"
#include "sheet/problem_number.h"

namespace morvela {
namespace {

// Written at the head of a key page.
constexpr const char* kKeyMark = "こたえ";

void WriteText(Drawing& drawing, const TextPlace& place, const std::string& text) {
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, text);
}

// Full-width spaces leave room to write the month and the day.
constexpr const char* kHeadingDate = "　　月　　日";
constexpr const char* kHeadingScore = "点";

// The kind in words and, for a sheet of one level, the level after a
// full-width space: たし算の筆算 3けた＋3けた　くり上がり1回.
std::string HeadingOf(const Sheet& sheet) {
  std::string words(sheet.Row().Heading);
  if (sheet.Level != SheetLevel::Mixed) words += "　" + std::string(RowOf(sheet.Level).Words);
  return words;
}

// A key is marked by nobody: it has the kind and the date, no score box.
void DrawHeading(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, bool key) {
  const std::string kind = HeadingOf(sheet);
  const HeadingPlaces places = HeadingText(layout, EmsOf(kind), EmsOf(kHeadingDate));
  WriteText(drawing, places.Kind, kind);
  WriteText(drawing, places.Date, kHeadingDate);
  if (key) return;
  const Rect& box = places.ScoreBox;
  drawing.SetPenWidth(kHeadingPen);
  drawing.MoveTo({box.X, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y});
  drawing.LineTo({box.X + box.Width, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y + box.Height});
  drawing.LineTo({box.X, box.Y});
  WriteText(drawing, places.Score, kHeadingScore);
}

// Every answer as the answer strip writes it, in slot order.
std::vector<std::string> AnswerTexts(const Sheet& sheet, const SheetOptions& options) {
  std::vector<std::string> answers;
  for (const Problem& problem : ProblemsShown(sheet, options))
    answers.push_back(AnswerText(AnswerOf(sheet.Row(), problem)));
  return answers;
}

} // namespace

std::string QrText(const Sheet& sheet, const SheetOptions& options) {
  if (options.PageAddress.empty()) return AnswersText(AnswerTexts(sheet, options));
  return KeyLink(options.PageAddress, CodeOf(sheet, options));
}

SheetLayout LayOut(const Sheet& sheet, const SheetOptions& options, PageSize page) {
  const std::int32_t qrModules = options.Qr ? EncodeQr(QrText(sheet, options)).Size : 0;
  const SheetLayout layout = SheetLayout::Compute({page.Width, page.Height, options.Problems, options.Answers,
                                                   sheet.TimesThree(), sheet.DigitSlots(), options.Grid, qrModules});
  if (const std::optional<CellNeed> need = DrawerOf(sheet.Row().Family).Need(sheet.Row(), options.Problems))
    return layout.WithBoxes(*need);
  return layout;
}

std::vector<Problem> ProblemsShown(const Sheet& sheet, const SheetOptions& options) {
  std::vector<Problem> problems;
  for (int slot = 1; slot <= NumberOf(options.Problems); ++slot)
    problems.push_back(sheet.Problems[slot].Asked());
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
  if (options.Heading) DrawHeading(drawing, layout, sheet, page.Key);
  const FamilyDrawer& drawer = DrawerOf(sheet.Row().Family);
  drawer.DrawUnderProblems(drawing, layout, sheet, options);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const std::int32_t slot = layout.SlotAt(r, c);
      // A grid's last row may be short.
      if (slot > NumberOf(options.Problems)) break;
      drawer.DrawProblem(drawing, layout, sheet, sheet.Problems[slot], r, c, options, page.Key);
      if (options.Numbers)
        DrawNumberLabel(drawing, layout, drawer.NumberBox(layout, sheet, sheet.Problems[slot], r, c), slot);
    }
  if (options.Answers && (options.Numbers || !drawer.AnswersAmongProblems))
    DrawAnswerStrip(drawing, layout, AnswerTexts(sheet, options));
  // The QR code brings the code line: whoever holds the sheet can print it again.
  if (options.Code || options.Qr) {
    const std::string code = CodeOf(sheet, options);
    WriteText(drawing, CodeText(layout, EmsOf(code)), code);
  }
  if (options.Qr) DrawQr(drawing, layout.QrSquare(), layout.QrModule, EncodeQr(QrText(sheet, options)));
}

std::string CodeOf(const Sheet& sheet, const SheetOptions& options) {
  SheetCode code{sheet.Type, options.Problems, options.NameHeader, options.Answers, sheet.Seed};
  code.Level = sheet.Level;
  code.Grid = options.Grid;
  code.Heading = options.Heading;
  code.Edition = sheet.Edition;
  return EncodeSheetCode(code);
}

void PrintSheet(Destination& destination, const Sheet& sheet, const SheetOptions& options, const SheetPage& page) {
  PrintSheet(destination, destination.PageArea(), sheet, options, page);
}

void PrintSheet(Destination& destination, PageSize area, const Sheet& sheet, const SheetOptions& options,
                const SheetPage& page) {
  const SheetLayout layout = LayOut(sheet, options, area);
  const bool writesText = options.Answers || options.Code || options.Qr || options.Heading || options.Numbers ||
                          !page.Name.empty() || page.Key;
  Drawing& drawing = destination.BeginSheet({page.Sheet, ProblemsShown(sheet, options), writesText, page.Key,
                                             page.Key ? options.KeyMarks : KeyInk::Red});
  try {
    DrawSheet(drawing, layout, sheet, options, page);
    destination.EndSheet();
  } catch (...) {
    destination.AbortSheet();
    throw;
  }
}

} // namespace morvela
