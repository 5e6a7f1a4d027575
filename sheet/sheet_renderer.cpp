/*
 * Turns a sheet and its options into one page on a destination. PrintSheet fixes the layout first,
 * then opens the page, draws it and ends it. Layout and drawing each derive the QR text afresh
 * from the same sheet and options, so both steps must be given the same pair or the code will not
 * match the room kept for it.
 */
#include "sheet/sheet_renderer.h"

#include <string>

#include "problems/sheet_code.h"
#include "problems/sheet_families.h"
#include "sheet/answer_qr.h"
#include "sheet/answer_strip.h"
#include "sheet/family_drawers.h"
#include "sheet/page_frame.h"

namespace morvela {
namespace {

// The kind in words and, for a sheet of one level, the level after a
// full-width space: たし算の筆算 3けた＋3けた　くり上がり1回.
std::string HeadingOf(const Sheet& sheet) {
  std::string words(sheet.Row().Heading);
  // A mixed sheet gets the kind alone, with no space left hanging after it.
  if (sheet.Level != SheetLevel::Mixed) words += "　" + std::string(RowOf(sheet.Level).Words);
  return words;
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
  // The QR code is encoded before anything is placed, because its side in modules decides how much
  // height the foot takes from the problems; 0 keeps no room for one.
  const std::int32_t qrModules = options.Qr ? EncodeQr(QrText(sheet, options)).Size : 0;
  const SheetLayout layout = SheetLayout::Compute({page.Width, page.Height, options.Problems, options.Answers,
                                                   sheet.TimesThree(), sheet.DigitSlots(), options.Grid, qrModules});
  if (const std::optional<CellNeed> need = DrawerOf(sheet.Row().Family).Need(sheet.Row(), options.Problems))
    return layout.WithBoxes(*need);
  return layout;
}

std::vector<Problem> ProblemsShown(const Sheet& sheet, const SheetOptions& options) {
  std::vector<Problem> problems;
  // Slots count from 1, so twenty problems read Problems[1] to Problems[20], and slot 1 lands at
  // index 0 of the result.
  for (int slot = 1; slot <= NumberOf(options.Problems); ++slot)
    problems.push_back(sheet.Problems[slot].Asked());
  return problems;
}

void DrawSheet(Drawing& drawing, const SheetLayout& layout, const Sheet& sheet, const SheetOptions& options,
               const SheetPage& page) {
  DrawPageHead(drawing, layout, options, page, HeadingOf(sheet));
  DrawProblemGrid(drawing, layout, sheet, NumberOf(options.Problems), 1, options, page.Key);
  const FamilyDrawer& drawer = DrawerOf(sheet.Row().Family);
  // The strip is dropped only when the drawer puts answers among the problems and numbering is
  // off.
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
  // Numbers, Qr, KeyMarks and PageAddress do not enter the code, so sheets that differ only in
  // these share one.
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
  // Stands outside the try: if beginning the page throws, AbortSheet is not called. A page that is
  // no key reports red whatever KeyMarks says.
  Drawing& drawing = destination.BeginSheet({page.Sheet, ProblemsShown(sheet, options), writesText, page.Key,
                                             page.Key ? options.KeyMarks : KeyInk::Red});
  try {
    DrawSheet(drawing, layout, sheet, options, page);
    // Inside the try, so a failure while ending the page aborts it too, and the caller still gets
    // the original exception.
    destination.EndSheet();
  } catch (...) {
    destination.AbortSheet();
    throw;
  }
}

} // namespace morvela
