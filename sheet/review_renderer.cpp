#include "sheet/review_renderer.h"

#include "problems/review_code.h"
#include "problems/sheet_families.h"
#include "sheet/answer_qr.h"
#include "sheet/answer_strip.h"
#include "sheet/page_frame.h"

namespace morvela {
namespace {

void DrawPart(Drawing& drawing, const PartPlace& place, const Sheet& part, std::int32_t count,
              const std::string& heading, const SheetOptions& options, bool key) {
  WriteText(drawing, place.Heading, heading);
  DrawProblemGrid(drawing, place.Layout, part, count, place.FirstNumber, options, key);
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
  DrawPageHead(drawing, whole, options, page, ReviewTitle(sheet.Of));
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
