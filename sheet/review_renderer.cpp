#include "sheet/review_renderer.h"

#include "problems/review_code.h"
#include "problems/sheet_families.h"
#include "sheet/answer_qr.h"
#include "sheet/answer_strip.h"
#include "sheet/family_drawers.h"
#include "sheet/problem_number.h"

namespace morvela {
namespace {

// As on every sheet (sheet_renderer.cpp).
constexpr const char* kKeyMark = "こたえ";
constexpr const char* kHeadingDate = "　　月　　日";
constexpr const char* kHeadingScore = "点";

void WriteText(Drawing& drawing, const TextPlace& place, const std::string& text) {
  drawing.SetFontHeight(place.FontHeight);
  drawing.TextOut(place.At, text);
}

// As on every sheet, a key has the title and the date, no score box.
void DrawHeading(Drawing& drawing, const SheetLayout& layout, const std::string& title, bool key) {
  const HeadingPlaces places = HeadingText(layout, EmsOf(title), EmsOf(kHeadingDate));
  WriteText(drawing, places.Kind, title);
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

void DrawPart(Drawing& drawing, const PartPlace& place, const Sheet& part, std::int32_t count,
              const std::string& heading, const SheetOptions& options, bool key) {
  WriteText(drawing, place.Heading, heading);
  const SheetLayout& layout = place.Layout;
  const FamilyDrawer& drawer = DrawerOf(part.Row().Family);
  drawer.DrawUnderProblems(drawing, layout, part, options);
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      const std::int32_t slot = layout.SlotAt(r, c);
      // A part's last row may be short.
      if (slot > count) break;
      drawer.DrawProblem(drawing, layout, part, part.Problems[slot], r, c, options, key);
      if (options.Numbers)
        DrawNumberLabel(drawing, layout, drawer.NumberBox(layout, part, part.Problems[slot], r, c),
                        place.FirstNumber + slot - 1);
    }
}

// Every answer as the answer strip writes it, in the order of the numbers.
std::vector<std::string> AnswerTexts(const ReviewSheet& sheet) {
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < sheet.Parts.size(); ++i)
    for (int slot = 1; slot <= sheet.Of.Parts[i].Count; ++slot) {
      const ProblemRecord& record = sheet.Parts[i].Problems[slot];
      answers.push_back(AnswerText(AnswerOf(sheet.Parts[i].Row(), record.Asked())));
    }
  return answers;
}

} // namespace

std::string CodeOf(const ReviewSheet& sheet, const SheetOptions& options) {
  ReviewCode code;
  code.Of = sheet.Of;
  code.NameHeader = options.NameHeader;
  code.Answers = options.Answers;
  code.Grid = options.Grid;
  code.Heading = options.Heading;
  code.Seed = sheet.Seed;
  return EncodeReviewCode(code);
}

void DrawReview(Drawing& drawing, const ReviewLayout& layout, const ReviewSheet& sheet, const SheetOptions& options,
                const SheetPage& page) {
  const SheetLayout& whole = layout.Page;
  if (options.NameHeader) {
    drawing.StretchDraw(whole.NameLabel(), GlyphId::Name);
    drawing.StretchDraw(whole.OpenBracket(), GlyphId::Open);
    drawing.StretchDraw(whole.CloseBracket(), GlyphId::Close);
  }
  if (!page.Name.empty()) WriteText(drawing, NameText(whole, EmsOf(page.Name)), page.Name);
  if (page.Key) WriteText(drawing, KeyText(whole, EmsOf(kKeyMark), options.NameHeader), kKeyMark);
  if (options.Heading) DrawHeading(drawing, whole, ReviewTitle(sheet.Of), page.Key);
  for (std::size_t i = 0; i < sheet.Parts.size(); ++i) {
    const ReviewPart& part = sheet.Of.Parts.at(i);
    DrawPart(drawing, layout.Parts.at(i), sheet.Parts[i], part.Count, PartHeading(i, part), options, page.Key);
  }
  // Numbered, in the order of the problems' numbers, as every kind but the
  // picture-button sheets writes it.
  if (options.Answers) DrawAnswerStrip(drawing, whole, AnswerTexts(sheet));
  // The QR code brings the code line, as on every sheet.
  if (options.Code || options.Qr) {
    const std::string code = CodeOf(sheet, options);
    WriteText(drawing, CodeText(whole, EmsOf(code)), code);
  }
  if (options.Qr) DrawQr(drawing, whole.QrSquare(), whole.QrModule, EncodeQr(QrText(sheet, options)));
}

std::string QrText(const ReviewSheet& sheet, const SheetOptions& options) {
  if (options.PageAddress.empty()) return AnswersText(AnswerTexts(sheet));
  return KeyLink(options.PageAddress, CodeOf(sheet, options));
}

ReviewLayout LayOut(const ReviewSheet& sheet, const SheetOptions& options, PageSize page) {
  const std::int32_t qrModules = options.Qr ? EncodeQr(QrText(sheet, options)).Size : 0;
  return LayOutReview(sheet.Of, options, page, qrModules);
}

void PrintReview(Destination& destination, const ReviewSheet& sheet, const SheetOptions& options,
                 const SheetPage& page) {
  PrintReview(destination, destination.PageArea(), sheet, options, page);
}

void PrintReview(Destination& destination, PageSize area, const ReviewSheet& sheet, const SheetOptions& options,
                 const SheetPage& page) {
  const ReviewLayout layout = LayOut(sheet, options, area);
  PageInfo info{page.Sheet, ProblemsShown(sheet), true, page.Key, page.Key ? options.KeyMarks : KeyInk::Red};
  info.Parts = sheet.Of.Parts;
  Drawing& drawing = destination.BeginSheet(info);
  try {
    DrawReview(drawing, layout, sheet, options, page);
    destination.EndSheet();
  } catch (...) {
    destination.AbortSheet();
    throw;
  }
}

} // namespace morvela
