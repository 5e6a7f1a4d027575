#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "problems/problem_count.h"
#include "problems/review.h"
#include "problems/review_file.h"
#include "problems/sheet_types.h"

class QSettings;

namespace morvela {

// The printer the setup dialog confirmed, as it is kept between starts: the
// queue's name (or a PDF file) and the paper, never the printer object
// itself. Not a target: the printer setup turns it into one before a run.
struct KeptPrinterSetup {
  QString Queue;  // empty: the system's default printer
  QString File;   // not empty: sheets go to this PDF file instead of a queue
  std::optional<QPageSize> Paper;
  std::optional<QPageLayout::Orientation> Orientation;
  // A paper the settings held but that could not be read, or that no printer
  // takes, as the settings wrote it: said before the next run, which uses the
  // printer's own paper instead. Empty when there was none.
  QString UnreadPaper{};
  friend bool operator==(const KeptPrinterSetup&, const KeptPrinterSetup&) = default;
};

// What ファイル ▸ ほかの筆算プリント… printed last: a kind, one of its levels and
// one of its counts. The dialog opens on it again.
struct KindChoice {
  TSheetType Type = TSheetType::stAddTwoTwo;
  SheetLevel Level = SheetLevel::Mixed;
  ProblemCount Problems = ProblemCount::Twenty;
  friend bool operator==(const KindChoice&, const KindChoice&) = default;
};

// What ファイル ▸ まとめプリント… printed last: a ready-made review (its row,
// in large print or not), or one's own. One's own parts and name are kept
// while a ready-made review is chosen. The dialog opens on it again.
struct ReviewChoice {
  std::optional<std::size_t> Ready = 0;  // none: one's own
  bool LargePrint = false;
  NamedReview Own;
  friend bool operator==(const ReviewChoice&, const ReviewChoice&) = default;

  // The review chosen: the ready-made one, or one's own.
  Review Chosen() const { return Ready ? ReadyReview(*Ready, LargePrint) : OwnReview(Own.Parts); }
};

// Every choice of the window that is kept between starts. The defaults are
// the window's own start state.
struct WindowChoices {
  std::int32_t Sheets = 1;
  bool NameHeader = true;
  bool Answers = false;
  ProblemCount Problems = ProblemCount::Twenty;
  bool Preview = false;
  bool Keys = false;  // 解答ページを付ける: each sheet followed by its key
  bool Code = false;
  bool Heading = false;
  bool Grid = false;  // マス目を付ける: the digit cells drawn as a light grid
  bool Numbers = false;  // 問題番号を付ける: ① ② … on the problems and in the answer strip
  bool Qr = false;       // 答え合わせQRコード: a QR code at each sheet's foot
  QString PageAddress;   // ブラウザ版のアドレス…: the QR codes link to the keys there; empty: none
  bool MonoKeys = false; // 解答を黒で印刷: the keys' red in black
  std::optional<KeptPrinterSetup> Printer;  // none: the default printer with its own paper
  KindChoice Kind;
  ReviewChoice Review;
  friend bool operator==(const WindowChoices&, const WindowChoices&) = default;
};

// Reads the choices kept in the settings; what is missing or makes no sense
// keeps its default.
WindowChoices LoadChoices(const QSettings& settings);
void SaveChoices(QSettings& settings, const WindowChoices& choices);

// Before a run on a kept printer setup: when its paper could not be read, or
// the printer no longer offers it (offered: the printer's papers; empty when
// not known or for a file), the paper is dropped so that the printer's own
// is used, and the window says so with the text returned. Empty when the
// paper is fine.
QString DropUnusablePaper(KeptPrinterSetup& kept, const QList<QPageSize>& offered);

} // namespace morvela
