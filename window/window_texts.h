#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "problems/review.h"
#include "problems/review_file.h"
#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "names/names_file.h"

namespace morvela {

// The window's own words, in Japanese, in one place.

// Why a run could not print, in the window's words.
QString PrintProblemText(const PrintFailureCause& cause);
// A run that failed: why, and how far it got.
QString FailureText(const PrintFailureCause& cause, std::int64_t printed, std::int64_t pages);
// A run stopped with 中止 (or by closing the window): the pages printed, and
// those withdrawn from the queue before they began to print.
QString CancelledText(std::int64_t printed, std::int64_t withdrawn, std::int64_t pages);
// The question before a click prints many pages.
QString ManyPagesQuestion(std::int64_t pages);
// The progress of a run: 印刷中 k / N 枚.
QString ProgressText(std::int64_t sheet, std::int64_t pages);
// Why the text typed is no sheet code.
QString SheetCodeProblem(const QString& typed, const SheetCodeError& error);
// Why a names file gives no class set.
QString NamesProblem(const QString& fileName, const NamesError& error);
// A sheet type as the window names it: its notation and its digits in words.
QString SheetTypeLabel(TSheetType type);
// ファイル ▸ ほかの筆算プリント…: a kind within its group by its digits
// (3けた＋2けた), a level in words, a count of problems (６題（大きな字）for
// large print) and the sample of a kind's problems (れい　358＋247, with
// what a decimal division asks after it).
QString KindLabel(TSheetType type);
QString LevelLabel(SheetLevel level);
QString ProblemCountLabel(ProblemCount count);
QString SampleText(TSheetType type, const Problem& problem);
// ファイル ▸ まとめプリント…: a ready-made review by its title; a kind as a
// part of a review names it, with its operation (たし算　3けた＋3けた); why
// a review cannot be printed (empty when it can); why a review file gives
// no review.
QString ReviewTitleLabel(std::size_t ready);
QString PartKindLabel(TSheetType type);
QString ReviewProblem(const Review& review);
QString ReviewFileProblem(const QString& fileName, const ReviewFileFault& fault);
// The page of ヘルプ ▸ 使い方, as rich text.
QString HelpPage();
// The text of ヘルプ ▸ バージョン情報, as rich text.
QString AboutText(const QString& version);

} // namespace morvela
