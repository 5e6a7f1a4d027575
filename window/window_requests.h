#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "problems/review.h"
#include "problems/review_code.h"
#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "sheet/print_run.h"
#include "window/window_settings.h"

namespace morvela {

// What a command of the window asks to print.

// A click on a sheet type's picture: the count field's number of sheets.
struct SheetsOfType {
  TSheetType Type;
};

// ファイル ▸ ほかの筆算プリント…: the count field's number of sheets of the kind
// chosen there, at its level, with its count of problems.
struct SheetsOfKind {
  KindChoice Kind;
};

// ファイル ▸ まとめプリント…: the count field's number of sheets of the review
// chosen there.
struct ReviewSheets {
  Review Of;
};

// ファイル ▸ クラス分を印刷…: a sheet a name, the name in its header. From the
// picture sheets' question no level and the window's count; from ほかの筆算
// プリント… the kind's own; from まとめプリント… the review's.
struct ClassSet {
  TSheetType Type;
  std::vector<std::string> Names;
  SheetLevel Level = SheetLevel::Mixed;
  std::optional<ProblemCount> Problems{};
  std::optional<Review> OfReview{};
};

// ファイル ▸ シート番号から印刷…: the sheet of a code, a sheet's or a review
// sheet's, or only its key.
struct SheetOfCode {
  AnyCode Code;
  KeyPages Keys = KeyPages::None;
};

using WindowCommand = std::variant<SheetsOfType, SheetsOfKind, ReviewSheets, ClassSet, SheetOfCode>;

// The run a command asks for, with the options as the window's controls and
// menus hold them (choices), before its seeds are read.
RunRequest RequestFor(const WindowCommand& command, const WindowChoices& choices);

} // namespace morvela
