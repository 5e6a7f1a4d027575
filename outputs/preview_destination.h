#pragma once

#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "sheet/black_key_drawing.h"
#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "outputs/painter_drawing.h"

namespace morvela {

// Draws the sheets of a run as the pages of one printer that is not printed
// on: the one a print preview paints, which shows them on that printer's
// page area. The printer is set up by the caller (paper, orientation,
// resolution) and outlives the destination, as does the glyph set.
class PreviewDestination final : public Destination {
public:
  // screenScale: screen pixels a device pixel of the page, as the view
  // shows the page.
  PreviewDestination(QPrinter& printer, const GlyphSet& glyphs, double screenScale)
      : printer_(printer), glyphs_(glyphs), screenScale_(screenScale) {}
  ~PreviewDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override {}             // a page ends when the next one begins
  void AbortSheet() noexcept override {}  // a page begun stays, with what was drawn on it
  void Finish() override;

  // What each page drawn shows, in order.
  const std::vector<PageInfo>& Pages() const { return pages_; }

private:
  // Drawing as the printer's does, but each picture as a pixmap (a preview
  // keeps its own copy of every image drawn, and only shares pixmaps),
  // scaled down smoothly beforehand to the size it has on the screen. The
  // view scales the recorded page down with bilinear filtering, which
  // samples a picture shrunk to a tenth at scattered points: the thin
  // strokes of the handwritten digits fall between them ("910" shows as
  // "9 0"). Averaged over their area first, they stay, as they print.
  class PixmapDrawing final : public Drawing {
  public:
    PixmapDrawing(QPainter& painter, const GlyphSet& glyphs, double screenScale)
        : painter_(painter), glyphs_(glyphs), screenScale_(screenScale), drawing_(painter, glyphs) {}
    void StretchDraw(const Rect& rect, GlyphId glyph) override;
    void SetPenWidth(std::int32_t width) override { drawing_.SetPenWidth(width); }
    void SetInk(Ink ink) override { drawing_.SetInk(ink); }
    void MoveTo(Point point) override { drawing_.MoveTo(point); }
    void LineTo(Point point) override { drawing_.LineTo(point); }
    void SetFontHeight(std::int32_t height) override { drawing_.SetFontHeight(height); }
    void TextOut(Point point, const std::string& text) override { drawing_.TextOut(point, text); }
    void FillRect(const Rect& rect) override { drawing_.FillRect(rect); }

  private:
    QPainter& painter_;
    const GlyphSet& glyphs_;
    double screenScale_;
    PainterDrawing drawing_;
    // By glyph and size: the size on the screen, or the picture's own where
    // it is shown at that size or larger.
    std::map<std::tuple<GlyphId, int, int>, QPixmap> pixmaps_;
  };

  QPrinter& printer_;
  const GlyphSet& glyphs_;
  double screenScale_;
  QPainter painter_;
  std::optional<PixmapDrawing> drawing_;
  std::optional<BlackKeyDrawing> black_;  // a key page printed in black
  std::vector<PageInfo> pages_;
};

} // namespace morvela
