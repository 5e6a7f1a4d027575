#include "window/sample_picture.h"

#include <QPainter>

#include <algorithm>

#include "outputs/painter_drawing.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

namespace {

// A page of A4's proportions, fine enough for a picture some ten lines of
// text high once cut out.
constexpr PageSize kSamplePage{1240, 1754};

// The smallest rectangle of `area` that holds every pixel darker than the
// paper.
QRect InkWithin(const QImage& page, const QRect& area) {
  int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(line[x]) >= 224) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Six problems a page, without the header or the answers: the first stands
// alone in the first row's first column.
QImage SamplePicture(const Sheet& sheet, const GlyphSet& glyphs) {
  SheetOptions options;
  options.Problems = ProblemCount::Six;
  options.NameHeader = false;
  const SheetLayout layout = LayOut(sheet, options, kSamplePage);
  QImage page(kSamplePage.Width, kSamplePage.Height, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PainterDrawing::Prepare(painter);
    PainterDrawing drawing(painter, glyphs);
    DrawSheet(drawing, layout, sheet, options);
  }
  const Span column = layout.ProblemColumn(1);
  const QRect first = QRect(column.Left, layout.RowHeight, column.Right - column.Left, layout.RowHeight)
                          .intersected(page.rect());
  const QRect ink = InkWithin(page, first);
  if (ink.isNull()) return {};
  const int margin = std::max(ink.height() / 12, 2);
  return page.copy(ink.adjusted(-margin, -margin, margin, margin));
}

} // namespace morvela
