#include "outputs/answer_font.h"

#include <QFontMetrics>

#include <algorithm>
#include <string_view>

#include "sheet/destination.h"

namespace morvela {
QFont AnswerFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  return font;
}

namespace {

QFontMetrics MetricsOf(const QFont& font, const QPaintDevice* device) {
  // QFontMetrics takes the device as non-const, though it only reads its resolution.
  return device != nullptr ? QFontMetrics(font, const_cast<QPaintDevice*>(device)) : QFontMetrics(font);
}

} // namespace

CellFont FontForCell(std::int32_t height, const QPaintDevice* device) {
  // Qt sizes a font by its em: scale the em to make the cell fit.
  QFont font = AnswerFont();
  const int wanted = std::max(height, 1);
  font.setPixelSize(wanted);
  const int cell = MetricsOf(font, device).height();
  if (cell > 0) font.setPixelSize(static_cast<int>(std::max<std::int64_t>(1, std::int64_t{wanted} * wanted / cell)));
  return {font, MetricsOf(font, device).ascent()};
}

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

} // namespace morvela
