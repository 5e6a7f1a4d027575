/*
 * Turns a command of the window and the window's choices into the run to print. RequestFor picks
 * the Request overload for the command's type. The choices go into the request first and the
 * command's own values over them, so that order has to stay; a sheet's code is the exception, as
 * its request starts from the code.
 */
#include "window/window_requests.h"

#include <cstdint>
#include <utility>

namespace morvela {

namespace {

// Not used for a sheet's code, whose own options it would overwrite.
SheetOptions OptionsOf(const WindowChoices& choices) {
  SheetOptions options;
  options.Problems = choices.Problems;
  options.NameHeader = choices.NameHeader;
  options.Answers = choices.Answers;
  options.Code = choices.Code;
  options.Heading = choices.Heading;
  options.Grid = choices.Grid;
  options.Numbers = choices.Numbers;
  options.Qr = choices.Qr;
  options.PageAddress = choices.PageAddress.toStdString();
  options.KeyMarks = choices.MonoKeys ? KeyInk::Black : KeyInk::Red;
  return options;
}

KeyPages KeysOf(const WindowChoices& choices) {
  return choices.Keys ? KeyPages::AfterEachSheet : KeyPages::None;
}

RunRequest Request(const SheetsOfType& sheets, const WindowChoices& choices) {
  RunRequest request;
  request.Type = sheets.Type;
  request.Sheets = choices.Sheets;
  request.Options = OptionsOf(choices);
  request.Keys = KeysOf(choices);
  return request;
}

RunRequest Request(const SheetsOfKind& sheets, const WindowChoices& choices) {
  // The window's count of problems comes in here and is replaced below by the kind's own.
  RunRequest request = Request(SheetsOfType{sheets.Kind.Type}, choices);
  request.Level = sheets.Kind.Level;
  request.Options.Problems = sheets.Kind.Problems;
  return request;
}

RunRequest Request(const ReviewSheets& sheets, const WindowChoices& choices) {
  // ReviewSheets carries no type, so a fixed one fills the field and the review goes beside it.
  RunRequest request = Request(SheetsOfType{TSheetType::stOneByTwo}, choices);
  request.Review = sheets.Of;
  return request;
}

// The name is printed whatever 名前 says: it is what the sheets are for.
RunRequest Request(const ClassSet& set, const WindowChoices& choices) {
  RunRequest request;
  request.Type = set.Type;
  request.Level = set.Level;
  // One sheet a name: 30 names give 30 sheets, whatever the count field holds.
  request.Sheets = static_cast<std::int64_t>(set.Names.size());
  request.Options = OptionsOf(choices);
  request.Options.NameHeader = true;
  // Without a count of its own the set keeps the window's, copied by OptionsOf.
  if (set.Problems) request.Options.Problems = *set.Problems;
  request.Keys = KeysOf(choices);
  request.Names = set.Names;
  request.Review = set.OfReview;
  return request;
}

// The code says the sheet's options, マス目 and the heading among them; only
// the problems' numbers, the QR code and the key's ink are the window's.
RunRequest Request(const SheetOfCode& sheet, const WindowChoices& choices) {
  RunRequest request = ReprintRequest(sheet.Code, sheet.Keys);
  request.Options.Numbers = choices.Numbers;
  request.Options.Qr = choices.Qr;
  request.Options.PageAddress = choices.PageAddress.toStdString();
  request.Options.KeyMarks = choices.MonoKeys ? KeyInk::Black : KeyInk::Red;
  return request;
}

} // namespace

RunRequest RequestFor(const WindowCommand& command, const WindowChoices& choices) {
  // The lambda is generic, so a type added to WindowCommand compiles only once it has a Request
  // overload.
  return std::visit([&](const auto& asked) { return Request(asked, choices); }, command);
}

} // namespace morvela
