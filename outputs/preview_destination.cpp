/*
 * Draws sheets as pages of one printer through a single painter, begun by the first sheet and
 * active until Finish or the destructor ends it. Each later sheet adds a page. Pictures are drawn
 * from pixmaps kept by glyph and size.
 */
#include "outputs/preview_destination.h"

#include <cmath>

#include "outputs/answer_font.h"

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
    drawing_.emplace(painter_, glyphs_, screenScale_);
  } else if (!printer_.newPage()) {
    throw PrintFailure("cannot add a page to the preview");
  }
  PainterDrawing::Prepare(painter_);
  // Recorded only once the page exists, since a failure above throws first.
  pages_.push_back(page);
  return InkedFor(page, *drawing_, black_);
}

void PreviewDestination::PixmapDrawing::StretchDraw(const Rect& rect, GlyphId glyph) {
  const QImage& image = glyphs_.Image(glyph);
  if (image.isNull()) return;
  // A width of 30 at a scale of 0.01 rounds to 0; the floor of 1 keeps the pixmap from being
  // empty.
  QSize size(std::max(1, static_cast<int>(std::lround(rect.Width * screenScale_))),
             std::max(1, static_cast<int>(std::lround(rect.Height * screenScale_))));
  const bool shrunk = size.width() < image.width() || size.height() < image.height();
  // Unshrunk pictures share one full-size pixmap, which drawPixmap stretches to the rectangle.
  if (!shrunk) size = image.size();
  QPixmap& pixmap = pixmaps_[{glyph, size.width(), size.height()}];
  if (pixmap.isNull())
    pixmap = QPixmap::fromImage(shrunk ? image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image);
  painter_.drawPixmap(QRect(rect.X, rect.Y, rect.Width, rect.Height), pixmap);
}

void PreviewDestination::Finish() {
  if (painter_.isActive()) painter_.end();
}

} // namespace morvela
