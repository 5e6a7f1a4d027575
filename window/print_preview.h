#pragma once

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "sheet/print_run.h"

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

namespace morvela {

// The window 印刷プレビュー: the pages of a run as the printer given will get
// them, with its page area. The run's seeds are fixed before it opens, so
// that printing from here gives exactly the sheets shown. Accepted means
// 印刷; closing prints nothing.
class PrintPreview final : public QDialog {
  Q_OBJECT

public:
  PrintPreview(RunRequest request, std::unique_ptr<QPrinter> printer, const GlyphSet& glyphs,
               QWidget* parent = nullptr);
  ~PrintPreview() override;

  const RunRequest& Request() const { return request_; }
  // What the pages shown last show, in order.
  const std::vector<PageInfo>& Pages() const { return pages_; }
  // The paper the pages are shown on, with the printer's margins.
  QPageLayout Paper() const { return printer_->pageLayout(); }
  // Why the pages could not be drawn, if they could not.
  const std::optional<PrintFailureCause>& Failure() const { return failure_; }

  // PDFとして保存…: called with the file chosen, once the user agreed to
  // replace a file of that name. The save may go on after it returns.
  std::function<void(const QString& fileName)> SavePdf;

  QPrintPreviewWidget* View;
  QPushButton* PrintButton;
  QPushButton* SaveButton;
  QPushButton* CloseButton;

  // A preview saving a PDF is disabled, and stays open until the save has
  // ended.
  void done(int result) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Paint(QPrinter* printer);
  void ChooseFile();
  void ShowPageNumber();

  RunRequest request_;
  std::unique_ptr<QPrinter> printer_;
  const GlyphSet& glyphs_;
  std::vector<PageInfo> pages_;
  std::optional<PrintFailureCause> failure_;
  QLabel* pageNumber_ = nullptr;
  double paintedScale_ = 1;  // screen pixels a page pixel when the pages were last drawn
  bool redrawPending_ = false;
};

// The seeds of the request's sheets read from its plan once, and fixed:
// every later fill of the returned request gives the same sheets.
RunRequest WithFixedSeeds(RunRequest request);

} // namespace morvela
