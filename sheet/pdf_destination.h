#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "sheet/destination.h"
#include "sheet/painter_drawing.h"

namespace morvela {

// Writes the sheets of a run into one PDF file, one page a sheet. A PDF has
// no hardware margin: the page area is the whole paper.
//
// Written in grey: the pages are black and white, and Qt's PDF engine then
// embeds the glyph pictures losslessly (Flate) instead of as JPEG.
class PdfDestination final : public Destination {
public:
  PdfDestination(QString fileName, const QPageLayout& paper, int resolution);
  ~PdfDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override {}  // the page ends when the next one begins or the file is finished
  void AbortSheet() noexcept override {}  // a page begun stays, with what was drawn on it
  // Closes the file after the last sheet; throws PrintFailure if it could not be written.
  void Finish() override;

private:
  QString SpoolFile() const;

  QString fileName_;
  QPageLayout paper_;
  int resolution_;
  QTemporaryDir spool_;
  std::unique_ptr<QPrinter> writer_;
  QPainter painter_;
  std::optional<PainterDrawing> drawing_;
};

// The paper of a PDF file: the page size without margins.
QPageLayout PdfPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation);

// Takes the PDF that a printer object has finished out of its spool file,
// removing the file; throws PrintFailure if the document is incomplete.
QByteArray TakeFinishedPdf(const QString& spoolFile);

// A printer object that writes a grey PDF file with the given paper.
std::unique_ptr<QPrinter> PdfPrinter(const QString& fileName, const QPageLayout& paper, int resolution);

} // namespace morvela
