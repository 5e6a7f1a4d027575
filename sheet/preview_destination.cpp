/*
 * Paints the run's sheets as successive pages of the caller's printer, with one painter active
 * from the first BeginSheet to Finish. Each page that was opened is also noted in pages_, in step
 * with the pages painted.
 */
#include "sheet/preview_destination.h"

#include "sheet/answer_font.h"

namespace morvela {

PreviewDestination::~PreviewDestination() {
  if (painter_.isActive()) painter_.end();
}

PageSize PreviewDestination::PageArea() {
  const QRect area = printer_.pageLayout().paintRectPixels(printer_.resolution());
  return {area.width(), area.height()};
}

Drawing& PreviewDestination::BeginSheet(const PageInfo& page) {
  if (page.WritesText) RequireTextFont();
  if (!painter_.isActive()) {
    if (!painter_.begin(&printer_)) throw PrintFailure("cannot draw the preview");
    drawing_.emplace(painter_);
  } else if (!printer_.newPage()) {
    throw PrintFailure("cannot add a page to the preview");
  }
  // Repeated for every page, so that none inherits the pen width or font size the page before
  // ended with.
  PainterDrawing::Prepare(painter_);
  pages_.push_back(page);
  return *drawing_;
}

void PreviewDestination::PixmapDrawing::StretchDraw(const Rect& rect, const Picture& picture) {
  if (picture.IsEmpty()) return;
  // A key seen for the first time yields a null pixmap, which is then filled from the image.
  QPixmap& pixmap = pixmaps_[picture.Image.cacheKey()];
  if (pixmap.isNull()) pixmap = QPixmap::fromImage(picture.Image);
  painter_.drawPixmap(QRect(rect.x, rect.y, rect.width, rect.height), pixmap);
}

void PreviewDestination::Finish() {
  if (painter_.isActive()) painter_.end();
}

} // namespace morvela
