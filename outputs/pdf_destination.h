#pragma once

#include <QPageLayout>

#include <memory>
#include <optional>
#include <string>

#include "sheet/black_key_drawing.h"
#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "outputs/output_file.h"
#include "outputs/pdf_document.h"

namespace morvela {

// Writes the sheets of a run into one PDF file, one page a sheet. A PDF has
// no hardware margin: the page area is the whole paper. The file appears
// only when the run is finished, with the pages drawn before any failure.
class PdfDestination final : public Destination {
public:
  // fileName: the bytes given; "-" is standard output. The glyph set
  // outlives the destination.
  PdfDestination(std::string fileName, const QPageLayout& paper, int resolution, const GlyphSet& glyphs);

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override {}  // the page ends when the next one begins or the file is finished
  void AbortSheet() noexcept override {}  // a page begun stays, with what was drawn on it
  void Finish() override;

private:
  std::string fileName_;
  QPageLayout paper_;
  int resolution_;
  PdfParts parts_;
  std::unique_ptr<OutputFile> file_;  // an unfinished run leaves nothing: the hidden file goes with it
  std::optional<PdfDocument> document_;
  std::optional<BlackKeyDrawing> black_;  // a key page printed in black
};

// The paper of a PDF file: the page size without margins.
QPageLayout PdfPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation);

} // namespace morvela
