#include "window/print_preview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "outputs/preview_destination.h"
#include "window/window_dialogs.h"
#include "window/window_texts.h"

namespace morvela {

namespace {

// Screen pixels a device pixel of the printer's page, as the view shows the
// page now.
double ViewScale(const QPrintPreviewWidget& preview) {
  const auto* view = preview.findChild<QGraphicsView*>();
  if (view == nullptr) return 1;
  const double scale = view->transform().m11() * view->devicePixelRatioF();
  return scale > 0 ? scale : 1;
}

} // namespace

RunRequest WithFixedSeeds(RunRequest request) {
  request.Seeds = SeedPlan::Exactly(SeedsOf(request));
  return request;
}

PrintPreview::PrintPreview(RunRequest request, std::unique_ptr<QPrinter> printer, const GlyphSet& glyphs,
                           QWidget* parent)
    : QDialog(parent), request_(std::move(request)), printer_(std::move(printer)), glyphs_(glyphs) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  View = new QPrintPreviewWidget(printer_.get(), this);
  View->setZoomMode(QPrintPreviewWidget::FitInView);
  // Scaled down to the screen, the thin strokes of the handwritten digits
  // would drop out without smoothing. The pictures are drawn at the size the
  // view shows them: when it shows them at another (ページ全体 on a resized
  // window, 拡大, 縮小), the pages are drawn again.
  if (auto* view = View->findChild<QGraphicsView*>()) {
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    view->viewport()->installEventFilter(this);
  }
  connect(View, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::Paint);
  connect(View, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::ShowPageNumber);

  auto* tools = new QToolBar(this);
  tools->addAction(QStringLiteral("ページ全体"), View, &QPrintPreviewWidget::fitInView);
  tools->addAction(QStringLiteral("幅に合わせる"), View, &QPrintPreviewWidget::fitToWidth);
  tools->addAction(QStringLiteral("拡大"), View, [this] { View->zoomIn(); });
  tools->addAction(QStringLiteral("縮小"), View, [this] { View->zoomOut(); });
  tools->addSeparator();
  tools->addAction(QStringLiteral("前のページ"), View, [this] { View->setCurrentPage(View->currentPage() - 1); });
  tools->addAction(QStringLiteral("次のページ"), View, [this] { View->setCurrentPage(View->currentPage() + 1); });
  pageNumber_ = new QLabel(this);
  pageNumber_->setContentsMargins(8, 0, 8, 0);
  tools->addWidget(pageNumber_);

  PrintButton = new QPushButton(QStringLiteral("印刷"), this);
  SaveButton = new QPushButton(QStringLiteral("PDFとして保存…"), this);
  CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  PrintButton->setDefault(true);
  connect(PrintButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(SaveButton, &QPushButton::clicked, this, &PrintPreview::ChooseFile);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {PrintButton, SaveButton, CloseButton}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tools);
  layout->addWidget(View, 1);
  layout->addLayout(buttons);

  QSize size(760, 900);
  if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  resize(size);
}

PrintPreview::~PrintPreview() = default;

// Every page of the run, drawn afresh whenever the widget asks (on showing,
// and when the view changes).
void PrintPreview::Paint(QPrinter* printer) {
  paintedScale_ = ViewScale(*View);
  PreviewDestination destination(*printer, glyphs_, paintedScale_);
  const RunReport report = PrintSheets(request_, destination);
  pages_ = destination.Pages();
  if (report.Failure && !failure_) {
    failure_ = report.FailureCause;
    PrintButton->setEnabled(false);
    SaveButton->setEnabled(false);
    QTimer::singleShot(0, this, [this] {
      QMessageBox::critical(this, QStringLiteral("Morvela"),
                            QStringLiteral("プレビューを表示できませんでした。\n\n%1")
                                .arg(PrintProblemText(*failure_)));
    });
  }
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
  // Checked as the view paints, after every change of its scale; pages are
  // drawn again only for a change that shows, and once the view is idle.
  if (event->type() == QEvent::Paint && !redrawPending_) {
    const double scale = ViewScale(*View);
    if (std::abs(scale - paintedScale_) > 0.02 * paintedScale_) {
      redrawPending_ = true;
      QTimer::singleShot(0, this, [this] {
        redrawPending_ = false;
        View->updatePreview();
      });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PrintPreview::done(int result) {
  if (isEnabled()) QDialog::done(result);
}

void PrintPreview::ShowPageNumber() {
  pageNumber_->setText(QStringLiteral("%1 / %2 ページ").arg(View->currentPage()).arg(View->pageCount()));
}

void PrintPreview::ChooseFile() {
  QFileDialog dialog(this, QStringLiteral("PDFとして保存"), QDir::homePath(), QStringLiteral("PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // The question comes from the window itself, in its own words, whichever
  // dialog the platform gives.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(QStringLiteral("プリント.pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().front();
  if (!MayReplaceFile(this, fileName)) return;
  if (SavePdf) SavePdf(fileName);
}

} // namespace morvela
