/*
 * Draws the sheets of a run as pages of one PdfDocument that writes into one OutputFile. Both are
 * made by the first BeginSheet, so a run without sheets opens no file and Finish has nothing to
 * do.
 */
#include "outputs/pdf_destination.h"

namespace morvela {

QPageLayout PdfPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0));
}

PdfDestination::PdfDestination(std::string fileName, const QPageLayout& paper, int resolution,
                               const GlyphSet& glyphs)
    : fileName_(std::move(fileName)), paper_(paper), resolution_(resolution), parts_(glyphs) {}

PageSize PdfDestination::PageArea() {
  const QRect area = paper_.paintRectPixels(resolution_);
  return {area.width(), area.height()};
}

Drawing& PdfDestination::BeginSheet(const PageInfo& page) {
  if (page.WritesText) RequireTextFont();
  if (!document_) {
    file_ = OutputFile::Open(fileName_);
    document_.emplace(*file_, FrameOf(paper_, resolution_), parts_);
  }
  document_->BeginPage();
  return InkedFor(page, *document_, black_);
}

void PdfDestination::Finish() {
  if (!document_) return;
  // The document writes its fonts, page tree and cross-reference table into the file here, so this
  // must come before Commit.
  document_->Finish();
  document_.reset();
  file_->Commit();
}

} // namespace morvela
