/*
 * Writes a whole run through one writer and one painter, which stay open from the first BeginSheet
 * until Finish. The output file is opened by the first sheet and not before, so a run that draws
 * no sheet opens none, and Finish then returns at once. Later sheets only add a page to the same
 * document.
 */
#include "sheet/pdf_destination.h"

namespace morvela {

QPageLayout PdfPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QPdfWriter> PdfWriter(QIODevice& device, const QPageLayout& paper, int resolution) {
  auto writer = std::make_unique<QPdfWriter>(&device);
  writer->setCreator(QStringLiteral("Morvela"));
  writer->setResolution(resolution);
  writer->setPageLayout(paper);
  return writer;
}

PdfDestination::PdfDestination(std::string fileName, const QPageLayout& paper, int resolution)
    : fileName_(std::move(fileName)), paper_(paper), resolution_(resolution) {}

PdfDestination::~PdfDestination() {
  // An unfinished run leaves nothing: the hidden file goes with file_.
  if (painter_.isActive()) painter_.end();
}

PageSize PdfDestination::PageArea() {
  const QRect area = paper_.paintRectPixels(resolution_);
  return {area.width(), area.height()};
}

Drawing& PdfDestination::BeginSheet(const PageInfo& page) {
  if (page.WritesText) RequireTextFont();
  if (!writer_) {
    file_ = OutputFile::Open(fileName_);
    writer_ = PdfWriter(*file_, paper_, resolution_);
    if (!painter_.begin(writer_.get())) throw PrintFailure("cannot write " + fileName_ + ": " + file_->Error());
    PainterDrawing::Prepare(painter_);
    drawing_.emplace(painter_);
  } else if (!writer_->newPage()) {
    throw PrintFailure("cannot add a page to " + fileName_);
  }
  return *drawing_;
}

void PdfDestination::Finish() {
  if (!writer_) return;
  // The order matters: the writer puts out the end of the document as painting ends, so the file
  // is committed only once both have let go of it.
  painter_.end();
  writer_.reset();
  file_->Commit();
}

} // namespace morvela
