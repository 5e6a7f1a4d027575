#pragma once

#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <map>
#include <optional>
#include <vector>

#include "sheet/destination.h"
#include "sheet/painter_drawing.h"

namespace morvela {

// Draws the sheets of a run as the pages of one printer that is not printed
// on: the one a print preview paints, which shows them on that printer's
// page area. The printer is set up by the caller (paper, orientation,
// resolution) and outlives the destination.
class PreviewDestination final : public Destination {
public:
  explicit PreviewDestination(QPrinter& printer) : printer_(printer) {}
  ~PreviewDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override {}             // a page ends when the next one begins
  void AbortSheet() noexcept override {}  // a page begun stays, with what was drawn on it
  void Finish() override;

  // What each page drawn shows, in order.
  const std::vector<PageInfo>& Pages() const { return pages_; }

private:
  // Drawing as the printer's does, but each picture as a pixmap: a preview
  // keeps its own copy of every image drawn, and only shares pixmaps.
  class PixmapDrawing final : public Drawing {
  public:
    explicit PixmapDrawing(QPainter& painter) : painter_(painter), drawing_(painter) {}
    void StretchDraw(const Rect& rect, const Picture& picture) override;
    void SetPenWidth(std::int32_t width) override { drawing_.SetPenWidth(width); }
    void MoveTo(Point point) override { drawing_.MoveTo(point); }
    void LineTo(Point point) override { drawing_.LineTo(point); }
    void SetFontHeight(std::int32_t height) override { drawing_.SetFontHeight(height); }
    void TextOut(Point point, const std::string& text) override { drawing_.TextOut(point, text); }

  private:
    QPainter& painter_;
    PainterDrawing drawing_;
    std::map<qint64, QPixmap> pixmaps_;  // by the image's cache key
  };

  QPrinter& printer_;
  QPainter painter_;
  std::optional<PixmapDrawing> drawing_;
  std::vector<PageInfo> pages_;
};

} // namespace morvela
