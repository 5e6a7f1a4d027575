#include "window/printer_setup.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>

#include <utility>
#include <variant>

#include "window/window_texts.h"

namespace morvela {

namespace {

// What the setup dialog shows of the printer it is opened on.
void CopySetup(const QPrinter& from, QPrinter& to) {
  to.setPrinterName(from.printerName());
  to.setOutputFormat(from.outputFormat());
  to.setOutputFileName(from.outputFileName());
  to.setPageLayout(from.pageLayout());
  to.setCopyCount(from.copyCount());
  to.setCollateCopies(from.collateCopies());
  to.setColorMode(from.colorMode());
  to.setDuplex(from.duplex());
}

// The printer setup as it was kept from an earlier start, shown by the setup
// dialog when it opens.
void CopySetup(const KeptPrinterSetup& from, QPrinter& to) {
  if (!from.File.isEmpty()) {
    to.setOutputFormat(QPrinter::PdfFormat);
    to.setOutputFileName(from.File);
  } else if (!from.Queue.isEmpty()) {
    to.setPrinterName(from.Queue);
  }
  if (from.Paper) to.setPageSize(*from.Paper);
  if (from.Orientation) to.setPageOrientation(*from.Orientation);
}

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// A file has no hardware margin: the page area is the whole paper.
QPageLayout FilePaper(const QPageSize& paper, QPageLayout::Orientation orientation) {
  return QPageLayout(paper, orientation, QMarginsF());
}

// The resolution of a file chosen in the setup dialog, as its printer gives it.
constexpr int kFileResolution = 1200;

PrinterSetup::Service WithDefaults(PrinterSetup::Service service) {
  if (!service.PrinterNames) service.PrinterNames = [] { return PrinterNames(); };
  if (!service.PrinterPapers)
    service.PrinterPapers = [](const QString& queue) {
      return (queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue))
          .supportedPageSizes();
    };
  return service;
}

} // namespace

PrinterSetup::PrinterSetup(Service service) : service_(WithDefaults(std::move(service))) {}

PrinterSetup::~PrinterSetup() = default;

void PrinterSetup::Restore(std::optional<KeptPrinterSetup> kept) {
  printer_.reset();
  keptPrinter_ = std::move(kept);
}

std::optional<KeptPrinterSetup> PrinterSetup::Choice() const {
  if (!printer_) return keptPrinter_;
  KeptPrinterSetup printer;
  if (PrintsToFile(*printer_))
    printer.File = printer_->outputFileName();
  else
    printer.Queue = printer_->printerName();
  printer.Paper = printer_->pageLayout().pageSize();
  printer.Orientation = printer_->pageLayout().orientation();
  return printer;
}

Target PrinterSetup::PrintTarget() const {
  if (printer_) {
    const QPageLayout layout = printer_->pageLayout();
    if (PrintsToFile(*printer_))
      return PdfTarget{QFile::encodeName(printer_->outputFileName()).toStdString(),
                       FilePaper(layout.pageSize(), layout.orientation()), printer_->resolution()};
    return PrinterTarget{printer_->printerName(), layout.pageSize(), layout.orientation(), printer_->resolution(),
                         printer_->copyCount()};
  }
  if (keptPrinter_) {
    if (!keptPrinter_->File.isEmpty())
      return PdfTarget{QFile::encodeName(keptPrinter_->File).toStdString(),
                       FilePaper(keptPrinter_->Paper.value_or(QPageSize(QPageSize::A4)),
                                 keptPrinter_->Orientation.value_or(QPageLayout::Portrait)),
                       kFileResolution};
    PrinterTarget printer;
    printer.Queue = keptPrinter_->Queue;
    printer.PaperSize = keptPrinter_->Paper;
    printer.Orientation = keptPrinter_->Orientation;
    return printer;
  }
  return PrinterTarget{};
}

std::unique_ptr<QPrinter> PrinterSetup::PreviewPrinter() const {
  const Target target = PrintTarget();
  if (const auto* pdf = std::get_if<PdfTarget>(&target)) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(pdf->Resolution);
    printer->setPageLayout(pdf->Paper);
    return printer;
  }
  const PrinterTarget choice = std::holds_alternative<PrinterTarget>(target) ? std::get<PrinterTarget>(target)
                                                                               : PrinterTarget{};
  const QPrinterInfo info = PrinterInfoOf(choice);
  auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                               : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  SetUp(*printer, choice);
  return printer;
}

// Qt's dialog writes a printer picked in its list into the printer at once,
// even if the user then cancels; so it works on a copy, which replaces the
// printer only when the user confirms.
bool PrinterSetup::Choose(QWidget* parent) {
  auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (printer_)
    CopySetup(*printer_, *candidate);
  else if (keptPrinter_)
    CopySetup(*keptPrinter_, *candidate);
  QPrintDialog dialog(candidate.get(), parent);
  // It sets the printer up for later; it prints nothing itself.
  dialog.setWindowTitle(QStringLiteral("印刷設定"));
  // Every sheet is a job of one page.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // The dialog only sets the printer up; the sheets print from the pictures.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  if (dialog.exec() != QDialog::Accepted) return false;
  printer_ = std::move(candidate);
  keptPrinter_.reset();
  if (Changed) Changed();
  return true;
}

bool PrinterSetup::ReadyToPrint(QWidget* parent, std::int64_t pages) {
  if (!CheckKeptPrinter(parent, pages)) return false;
  CheckKeptPaper(parent);
  return true;
}

bool PrinterSetup::CheckKeptPrinter(QWidget* parent, std::int64_t pages) {
  if (printer_ || !keptPrinter_ || keptPrinter_->Queue.isEmpty() || !keptPrinter_->File.isEmpty()) return true;
  const QString queue = keptPrinter_->Queue;
  QStringList names;
  try {
    // A silent service keeps the answer up to half a minute.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    names = service_.PrinterNames();
  } catch (const PrintFailure& failure) {
    // A service that cannot say is no printer gone: the choice is kept.
    Say([&] { QMessageBox::critical(parent, QStringLiteral("Morvela"), FailureText(failure.Cause(), 0, pages)); });
    return false;
  }
  if (names.contains(queue)) return true;
  keptPrinter_->Queue.clear();
  if (Changed) Changed();
  Say([&] {
    QMessageBox::information(parent, QStringLiteral("Morvela"),
                             QStringLiteral("前に選んだプリンター「%1」が見つかりません。\n"
                                            "通常使うプリンターに印刷します。")
                                 .arg(queue));
  });
  return true;
}

// A kept paper that cannot be used: the printer's own is used, and the user
// is told so, once.
void PrinterSetup::CheckKeptPaper(QWidget* parent) {
  if (printer_ || !keptPrinter_) return;
  const bool onPrinter = keptPrinter_->File.isEmpty() && keptPrinter_->Paper && keptPrinter_->UnreadPaper.isEmpty();
  const QString notice = DropUnusablePaper(
      *keptPrinter_, onPrinter ? service_.PrinterPapers(keptPrinter_->Queue) : QList<QPageSize>{});
  if (notice.isEmpty()) return;
  if (Changed) Changed();
  Say([&] { QMessageBox::information(parent, QStringLiteral("Morvela"), notice); });
}

void PrinterSetup::Say(const std::function<void()>& box) {
  if (BeforeBox) BeforeBox();
  box();
}

} // namespace morvela
