#include "window/window_look.h"

#include <QFontDatabase>
#include <QImage>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <string_view>

#include "window/window_pictures.h"

namespace morvela {

// The window's own face is a Windows font that Linux rarely has; the nearest
// free ones with the same proportional kana stand in for it, IPA P Gothic
// first. Only a face that is installed is named: Qt meets a name it does not
// know with a search through every font before it tries any substitute.
QFont WindowFont(int pixelSize) {
  static const QString face = [] {
    const QStringList faces{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                            QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("Droid Sans Fallback")};
    // hasFamily knows a face by any of its names, the Japanese ones too.
    for (const QString& name : faces)
      if (QFontDatabase::hasFamily(name)) return name;
    return faces.front();
  }();
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  // Every character the window writes is in the face itself: no list of
  // fallback fonts is asked of fontconfig, which is a sort of every font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// The pictures are named after their sheet type: TYPE.png and TYPE-pressed.png.
QPixmap ButtonPicture(TSheetType type, bool pressed) {
  const std::string_view name = RowOf(type).Name;
  return QPixmap::fromImage(WindowPicture(QStringLiteral("buttons/%1%2.png")
                                              .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
                                                   pressed ? QStringLiteral("-pressed") : QString())));
}

QIcon SetupPicture() {
  const QImage image = WindowPicture(QStringLiteral("buttons/setup.bmp"));
  QPixmap picture = QPixmap::fromImage(image);
  if (!image.isNull())
    picture.setMask(picture.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
  return QIcon(picture);
}

} // namespace morvela
