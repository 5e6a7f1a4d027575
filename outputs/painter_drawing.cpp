/*
 * Turns a sheet's drawing calls into QPainter calls. Ink and line width live in the painter's pen,
 * while the line position and the current font are kept here. Fonts are worked out once a height
 * and cached, and text made of digits alone is drawn from the cached glyphs and advances instead
 * of being laid out by drawText.
 */
#include "outputs/painter_drawing.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>

#include "outputs/answer_font.h"

namespace morvela {

namespace {

// As the PDF writer strokes them: the key's red is the red digits' own.
QColor InkColor(Ink ink) {
  switch (ink) {
  case Ink::Red: return QColor(200, 0, 0);
  case Ink::Light: return QColor(178, 178, 178);
  case Ink::Black: break;
  }
  return Qt::black;
}

} // namespace

void PainterDrawing::Prepare(QPainter& painter) {
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Qt's printer engine keeps pictures lossless (Flate), not JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setFont(AnswerFont());
}

void PainterDrawing::StretchDraw(const Rect& rect, GlyphId glyph) {
  const QImage& image = glyphs_.Image(glyph);
  if (image.isNull()) return;
  // Drawn from the set's own image: no scaled or converted copy is made.
  painter_.drawImage(QRect(rect.X, rect.Y, rect.Width, rect.Height), image);
}

// Changes a copy of the painter's pen and sets it again, so the width and cap style set earlier
// are kept.
void PainterDrawing::SetInk(Ink ink) {
  QPen pen = painter_.pen();
  pen.setColor(InkColor(ink));
  painter_.setPen(pen);
}

void PainterDrawing::SetPenWidth(std::int32_t width) {
  QPen pen = painter_.pen();
  pen.setWidth(width);
  painter_.setPen(pen);
}

// The end becomes the next start, so successive calls draw a connected line.
void PainterDrawing::LineTo(Point point) {
  painter_.drawLine(position_.X, position_.Y, point.X, point.Y);
  position_ = point;
}

// The reference returned stays good as more heights are added, because a std::map does not move
// its entries; font_ relies on this.
const PainterDrawing::SizedFont& PainterDrawing::FontOfHeight(std::int32_t height) {
  auto found = fonts_.find(height);
  if (found != fonts_.end()) return found->second;
  const CellFont cell = FontForCell(height, painter_.device());
  SizedFont sized{cell.Font, cell.Ascent, QRawFont::fromFont(cell.Font), {}, {}};
  if (sized.Raw.isValid()) {
    const QList<quint32> glyphs = sized.Raw.glyphIndexesForString(QStringLiteral("0123456789"));
    const QList<QPointF> advances = sized.Raw.advancesForGlyphIndexes(glyphs);
    // Glyph index 0 is the font's missing glyph. If a digit has no glyph, Raw is made invalid and
    // TextOut falls back to drawText.
    if (glyphs.size() == 10 && advances.size() == 10 && !glyphs.contains(0u)) {
      for (std::size_t d = 0; d < 10; ++d) {
        sized.DigitGlyphs[d] = glyphs[static_cast<qsizetype>(d)];
        sized.DigitAdvances[d] = advances[static_cast<qsizetype>(d)].x();
      }
    } else {
      sized.Raw = QRawFont();
    }
  }
  return fonts_.emplace(height, std::move(sized)).first->second;
}

void PainterDrawing::SetFontHeight(std::int32_t height) {
  font_ = &FontOfHeight(height);
  painter_.setFont(font_->Font);
}

namespace {

// Empty text does not count as digits and goes to drawText.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void PainterDrawing::TextOut(Point point, const std::string& text) {
  // QPainter places text on its baseline; the point is the cell's top-left.
  const int ascent = font_ != nullptr ? font_->Ascent : QFontMetrics(painter_.font(), painter_.device()).ascent();
  if (font_ == nullptr || !font_->Raw.isValid() || !AllDigits(text)) {
    painter_.drawText(point.X, point.Y + ascent, QString::fromStdString(text));
    return;
  }
  QList<quint32> glyphs;
  QList<QPointF> positions;
  // Each digit starts where the advances before it end: with advances of 10, "407" is placed at 0,
  // 10 and 20.
  qreal x = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::size_t>(c - '0');
    glyphs.push_back(font_->DigitGlyphs[digit]);
    positions.push_back(QPointF(x, 0));
    x += font_->DigitAdvances[digit];
  }
  QGlyphRun run;
  run.setRawFont(font_->Raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter_.drawGlyphRun(QPointF(point.X, point.Y + ascent), run);
}

void PainterDrawing::FillRect(const Rect& rect) {
  painter_.fillRect(QRect(rect.X, rect.Y, rect.Width, rect.Height), Qt::black);
}

} // namespace morvela
