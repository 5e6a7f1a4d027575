#pragma once

#include <QFont>
#include <QPainter>
#include <QRawFont>

#include <array>
#include <map>

#include "sheet/drawing.h"
#include "outputs/glyph_set.h"

namespace morvela {

// Drawing on a QPainter: the preview and Qt's own printer support (a build
// without libcups) draw a sheet through it. PDFs, files and CUPS jobs alike,
// are written by the program's own writer (pdf_document.h).
class PainterDrawing final : public Drawing {
public:
  // The glyphs' pictures come from the set given, which outlives the drawing.
  PainterDrawing(QPainter& painter, const GlyphSet& glyphs) : painter_(painter), glyphs_(glyphs) {}

  // Sets the painter up as every sheet begins: black flat-capped pen, smooth
  // picture scaling, the products' font.
  static void Prepare(QPainter& painter);

  void StretchDraw(const Rect& rect, GlyphId glyph) override;
  void SetPenWidth(std::int32_t width) override;
  void SetInk(Ink ink) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override;
  void TextOut(Point point, const std::string& text) override;
  void FillRect(const Rect& rect) override;

private:
  // A font of the cell height asked for, and where its baseline lies in the
  // cell: worked out once for each height, which repeats for every product.
  struct SizedFont {
    QFont Font;
    int Ascent = 0;
    // The digits' glyphs and advances, so that a product is drawn from its
    // glyphs without shaping the text again and again.
    QRawFont Raw;
    std::array<quint32, 10> DigitGlyphs{};
    std::array<qreal, 10> DigitAdvances{};
  };
  const SizedFont& FontOfHeight(std::int32_t height);

  QPainter& painter_;
  const GlyphSet& glyphs_;
  Point position_;
  std::map<std::int32_t, SizedFont> fonts_;
  const SizedFont* font_ = nullptr;
};

} // namespace morvela
