#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "ui/batch_commands.h"

namespace morvela {

// The window's own words, in Japanese, in one place.

// A run that failed: the printing service's own text and how far it got.
QString FailureText(const std::string& serviceText, std::int64_t printed, std::int64_t pages);
// A run stopped with 中止 (or by closing the window).
QString CancelledText(std::int64_t printed, std::int64_t pages);
// The progress of a run: 印刷中 k / N 枚.
QString ProgressText(std::int64_t sheet, std::int64_t pages);
// Why the text typed is no sheet code.
QString SheetCodeProblem(const QString& typed, const SheetCodeError& error);
// Why a names file gives no class set.
QString NamesProblem(const QString& fileName, const NamesError& error);
// A sheet type as the window names it: its notation and its digits in words.
QString SheetTypeLabel(TSheetType type);
// The page of ヘルプ ▸ 使い方, as rich text.
QString HelpPage();
// The text of ヘルプ ▸ バージョン情報, as rich text.
QString AboutText(const QString& version);

} // namespace morvela
