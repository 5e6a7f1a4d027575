/*
 * Turns each sheet into a print job of its own: beginning a sheet opens the painter on the one
 * configured printer, ending it closes the painter, which completes the job. The printer is set up
 * once, at construction, and reused for every sheet. Failures leave as PrintFailure with the
 * printer's name where there is one.
 */
#include "outputs/qt_printer_destination.h"

#include <QPrinterInfo>

namespace morvela {
namespace {

[[noreturn]] void Fail(const QPrinter& printer, PrintProblem problem, const QString& what) {
  PrintFailureCause cause(problem, what.toStdString());
  cause.Printer = printer.printerName().toStdString();
  // Both values go into one arg call, so a "%2" within a printer name is not taken for a
  // placeholder.
  throw PrintFailure(cause, QStringLiteral("Printer \"%1\": %2").arg(printer.printerName(), what).toStdString());
}

} // namespace

QtPrinterDestination::QtPrinterDestination(const PrinterTarget& choice, const GlyphSet& glyphs) : glyphs_(glyphs) {
  const QPrinterInfo info = PrinterInfoOf(choice);
  if (info.isNull() && choice.Queue.isEmpty())
    throw PrintFailure(PrintFailureCause(PrintProblem::NoDefaultPrinter),
                       "No printer is configured: there is no default printer.");
  if (info.isNull()) {
    PrintFailureCause cause(PrintProblem::NoSuchPrinter);
    cause.Printer = choice.Queue.toStdString();
    throw PrintFailure(cause, QStringLiteral("Printer \"%1\": no such printer").arg(choice.Queue).toStdString());
  }
  printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  SetUp(*printer_, choice);
  // A count of 0 or less becomes 1.
  printer_->setCopyCount(std::max(1, choice.Copies));
  printer_->setColorMode(QPrinter::GrayScale);
  printer_->setCreator(QStringLiteral("Morvela"));
  printer_->setDocName(QStringLiteral("Morvela"));
}

// A sheet still open is cancelled here, while printer_ and painter_ both still exist.
QtPrinterDestination::~QtPrinterDestination() { AbortSheet(); }

PageSize QtPrinterDestination::PageArea() {
  // Pixels at the set resolution: 8 printable inches at 1200 dots per inch give 9600.
  const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
  return {area.width(), area.height()};
}

Drawing& QtPrinterDestination::BeginSheet(const PageInfo& page) {
  if (!printer_->isValid()) Fail(*printer_, PrintProblem::PrinterRefused, QStringLiteral("the printer is not available."));
  if (!painter_.begin(printer_.get())) Fail(*printer_, PrintProblem::PrinterRefused, QStringLiteral("cannot start the page."));
  PainterDrawing::Prepare(painter_);
  drawing_.emplace(painter_, glyphs_);
  return InkedFor(page, *drawing_, black_);
}

void QtPrinterDestination::EndSheet() {
  if (!painter_.end()) Fail(*printer_, PrintProblem::PrinterRefused, QStringLiteral("the sheet could not be sent."));
}

void QtPrinterDestination::AbortSheet() noexcept {
  if (!painter_.isActive()) return;
  // Abort comes before end, since ending the painter first would complete the job.
  printer_->abort();
  painter_.end();
}

} // namespace morvela
