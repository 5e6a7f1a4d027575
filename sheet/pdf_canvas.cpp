#include "sheet/pdf_canvas.h"

#include <QFile>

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

PdfCanvas::PdfCanvas(QString fileName, const QPageLayout& paper, int resolution)
    : fileName_(std::move(fileName)), paper_(paper), resolution_(resolution) {}

PdfCanvas::~PdfCanvas() {
  if (painter_.isActive()) painter_.end();
}

PageSize PdfCanvas::PageArea() {
  const QRect area = paper_.paintRectPixels(resolution_);
  return {area.width(), area.height()};
}

void PdfCanvas::BeginDoc() {
  if (!writer_) {
    // Find out first whether the file can be written at all: the file
    // system's reason is clearer than anything the PDF writer says.
    QFile probe(fileName_);
    if (!probe.open(QIODevice::WriteOnly))
      throw PrintFailure(QStringLiteral("cannot write %1: %2").arg(fileName_, probe.errorString()).toStdString());
    probe.close();
    writer_ = PdfPrinter(fileName_, paper_, resolution_);
    if (!BeginPainting(*writer_)) {
      writer_.reset();
      throw PrintFailure(QStringLiteral("cannot write %1").arg(fileName_).toStdString());
    }
  } else if (!writer_->newPage()) {
    throw PrintFailure(QStringLiteral("cannot add a page to %1").arg(fileName_).toStdString());
  }
  pageOpen_ = true;
}

void PdfCanvas::EndDoc() {
  pageOpen_ = false;
  ++pages_;
}

void PdfCanvas::AbortDoc() noexcept {
  // The page already begun stays in the file with what was drawn on it; the
  // file itself is closed by Finish or the destructor.
  pageOpen_ = false;
}

void PdfCanvas::Finish() {
  if (!writer_) return;
  const bool ok = painter_.end();
  writer_.reset();
  if (!ok) throw PrintFailure(QStringLiteral("cannot write %1").arg(fileName_).toStdString());
}

} // namespace morvela
