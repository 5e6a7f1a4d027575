#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "problems/review_code.h"
#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "sheet/print_run.h"

class QWidget;

namespace morvela {

// The small dialogs of the window's menus, each modal over the parent.

// True when the file does not exist yet, or the user agrees to replace it.
bool MayReplaceFile(QWidget* parent, const QString& fileName);

// Whether to go on with a click that prints that many pages: はい or
// いいえ, いいえ first.
bool MayPrintMany(QWidget* parent, std::int64_t pages);

// A run of more pages than the preview shows (most) was to be previewed.
void SayTooManyToPreview(QWidget* parent, std::int64_t most);

// Whether closing the window while sheets print stops the run: はい or
// いいえ, いいえ first. The box is usable while the window is disabled.
bool MayStopToClose(QWidget* parent);

// The sheet code typed for ファイル ▸ シート番号から印刷…, a sheet's or a review
// sheet's, asked again with the reason until it names one; nothing when
// cancelled.
std::optional<AnyCode> AskSheetCode(QWidget* parent);

// Whether to print the sheet of the code again (KeyPages::None) or only its
// answer key (KeyPages::Only); nothing when cancelled.
std::optional<KeyPages> AskKeyOfSheet(QWidget* parent, const QString& code);

// The names of a class set, from a names file the user picks; nothing when
// cancelled, or when the file gives no names, which is said.
std::optional<std::vector<std::string>> AskClassNames(QWidget* parent);

// The sheet type of a class set of that many names; nothing when cancelled.
std::optional<TSheetType> AskSheetType(QWidget* parent, qsizetype names);

// ヘルプ ▸ 使い方 and ヘルプ ▸ バージョン情報.
void ShowHelp(QWidget* parent);
void ShowAbout(QWidget* parent, const QString& version);

} // namespace morvela
