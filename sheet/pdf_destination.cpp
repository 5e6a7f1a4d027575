#include "sheet/pdf_destination.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace morvela {

QPageLayout PdfPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& fileName, const QPageLayout& paper, int resolution) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(fileName);
  printer->setCreator(QStringLiteral("Morvela"));
  printer->setColorMode(QPrinter::GrayScale);
  printer->setResolution(resolution);
  printer->setFullPage(false);
  printer->setPageLayout(paper);
  return printer;
}

QByteArray TakeFinishedPdf(const QString& spoolFile) {
  // Qt's PDF writer reports success even when its writes failed (a full
  // disk): a document is whole only if it ends with its end-of-file marker.
  QFile file(spoolFile);
  QByteArray pdf;
  if (file.open(QIODevice::ReadOnly)) pdf = file.readAll();
  const QString why = file.error() != QFile::NoError ? file.errorString()
                                                     : QStringLiteral("the document is incomplete (disk full?)");
  file.remove();
  if (!pdf.trimmed().endsWith("%%EOF"))
    throw PrintFailure(QStringLiteral("the page could not be made: %1").arg(why).toStdString());
  return pdf;
}

namespace {

// Why a file could not be written there, or nothing if it could: asked
// before any sheet is drawn, without touching a file that is already there.
QString WhyNotWritable(const QString& fileName) {
  const QFileInfo file(fileName);
  if (file.isDir()) return QStringLiteral("it is a folder");
  if (file.exists()) return file.isWritable() ? QString() : QStringLiteral("permission denied");
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return QStringLiteral("no such folder %1").arg(folder.filePath());
  return folder.isWritable() ? QString() : QStringLiteral("permission denied");
}

// Writes the finished document; returns why it failed, or nothing. A plain
// file is replaced in one step (QSaveFile), so that a failed write leaves the
// old one; anything else (a pipe, a device) is written straight through,
// since replacing it would put a plain file in its place.
QString Deliver(const QString& fileName, const QByteArray& pdf) {
  const QFileInfo target(fileName);
  if (!target.exists() || target.isFile()) {
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) return out.errorString();
    return {};
  }
  QFile out(fileName);
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.flush()) return out.errorString();
  return {};
}

} // namespace

PdfDestination::PdfDestination(QString fileName, const QPageLayout& paper, int resolution)
    : fileName_(std::move(fileName)), paper_(paper), resolution_(resolution) {}

PdfDestination::~PdfDestination() {
  if (painter_.isActive()) painter_.end();
}

PageSize PdfDestination::PageArea() {
  const QRect area = paper_.paintRectPixels(resolution_);
  return {area.width(), area.height()};
}

QString PdfDestination::SpoolFile() const { return spool_.filePath(QStringLiteral("sheets.pdf")); }

Drawing& PdfDestination::BeginSheet(const PageInfo&) {
  if (!writer_) {
    if (const QString why = WhyNotWritable(fileName_); !why.isEmpty())
      throw PrintFailure(QStringLiteral("cannot write %1: %2").arg(fileName_, why).toStdString());
    if (!spool_.isValid())
      throw PrintFailure(QStringLiteral("no room for the pages: %1").arg(spool_.errorString()).toStdString());
    // The pages collect in a spool file and reach the named file whole, in
    // Finish: a run that fails leaves no half-written file behind.
    writer_ = PdfPrinter(SpoolFile(), paper_, resolution_);
    if (!painter_.begin(writer_.get())) {
      writer_.reset();
      throw PrintFailure(QStringLiteral("cannot write %1").arg(SpoolFile()).toStdString());
    }
    PainterDrawing::Prepare(painter_);
    drawing_.emplace(painter_);
  } else if (!writer_->newPage()) {
    throw PrintFailure(QStringLiteral("cannot add a page to %1").arg(fileName_).toStdString());
  }
  return *drawing_;
}

void PdfDestination::Finish() {
  if (!writer_) return;
  painter_.end();
  writer_.reset();
  const QByteArray pdf = TakeFinishedPdf(SpoolFile());
  const QString error = Deliver(fileName_, pdf);
  if (!error.isEmpty())
    throw PrintFailure(QStringLiteral("cannot write %1: %2").arg(fileName_, error).toStdString());
}

} // namespace morvela
