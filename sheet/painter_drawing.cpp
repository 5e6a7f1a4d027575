#include "sheet/painter_drawing.h"

#include <QFontMetrics>
#include <QPen>

#include <algorithm>
#include <string_view>

#include "sheet/destination.h"

namespace morvela {
namespace {

QFont AnswerFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  return font;
}

} // namespace

void RequireTextFont() {
  static const bool usable = [] {
    const QFontMetrics metrics(AnswerFont());
    for (const char digit : std::string_view("0123456789"))
      if (!metrics.inFontUcs4(static_cast<uint>(digit))) return false;
    return true;
  }();
  if (!usable)
    throw PrintFailure("no font can write the answers' digits; install a font such as fonts-dejavu-core");
}

void PainterDrawing::Prepare(QPainter& painter) {
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Pictures go into a PDF losslessly (Flate), not as JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setFont(AnswerFont());
}

void PainterDrawing::StretchDraw(const Rect& rect, const Picture& picture) {
  // An empty picture draws nothing.
  if (picture.IsEmpty()) return;
  // Drawn from the shared image itself: no scaled or converted copy, so the
  // PDF engine embeds each picture once however often it is drawn.
  painter_.drawImage(QRect(rect.x, rect.y, rect.width, rect.height), picture.Image);
}

void PainterDrawing::SetPenWidth(std::int32_t width) {
  QPen pen = painter_.pen();
  pen.setWidth(width);
  painter_.setPen(pen);
}

void PainterDrawing::LineTo(Point point) {
  painter_.drawLine(position_.x, position_.y, point.x, point.y);
  position_ = point;
}

void PainterDrawing::SetFontHeight(std::int32_t height) {
  // The height is that of the whole character cell (ascent plus descent),
  // while Qt sizes a font by its em: scale the em to make the cell fit.
  QFont font = painter_.font();
  const int wanted = std::max(height, 1);
  font.setPixelSize(wanted);
  const int cell = QFontMetrics(font, painter_.device()).height();
  if (cell > 0) font.setPixelSize(static_cast<int>(std::max<std::int64_t>(1, std::int64_t{wanted} * wanted / cell)));
  painter_.setFont(font);
}

void PainterDrawing::TextOut(Point point, const std::string& text) {
  // QPainter places text on its baseline; the point is the cell's top-left.
  const QFontMetrics metrics(painter_.font(), painter_.device());
  painter_.drawText(point.x, point.y + metrics.ascent(), QString::fromStdString(text));
}

} // namespace morvela
