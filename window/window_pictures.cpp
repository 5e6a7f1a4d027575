/*
 * Turns pictures built into the program as raw pixels into QImages, by checking a small header
 * against the resource's size and copying the rows, and gathers the icon's sizes the same way.
 */
#include "window/window_pictures.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

namespace morvela {
namespace {

constexpr qint64 kHeaderBytes = 12;

quint32 HeaderField(const uchar* data, int index) { return qFromLittleEndian<quint32>(data + 4 * index); }

} // namespace

QImage WindowPicture(const QString& name) {
  const QResource resource(QStringLiteral(":/pixels/%1.pixels").arg(name));
  // The data is read as it is stored, so a compressed resource is refused: its bytes are not yet
  // pixels.
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      resource.size() < kHeaderBytes)
    return {};
  const uchar* data = resource.data();
  const quint32 width = HeaderField(data, 0), height = HeaderField(data, 1), format = HeaderField(data, 2);
  const bool knownFormat = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
  // The exact size keeps the copy below inside the resource: a 16 by 16 picture must have 12 + 16
  // * 16 * 4 = 1036 bytes.
  if (!knownFormat || width == 0 || width > 4096 || height == 0 || height > 4096 ||
      resource.size() != kHeaderBytes + static_cast<qint64>(width) * height * 4)
    return {};
  QImage picture(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
  const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(picture.scanLine(y), data + kHeaderBytes + y * rowBytes, static_cast<size_t>(rowBytes));
  return picture;
}

QIcon ProgramIcon() {
  // Made once: the application and its window both carry it.
  static const QIcon icon = [] {
    QIcon sizes;
    // A size without a picture gives a null pixmap, which QIcon skips.
    for (const int size : {16, 24, 32, 48, 64, 128})
      sizes.addPixmap(QPixmap::fromImage(WindowPicture(QStringLiteral("icon/morvela-%1.png").arg(size))));
    return sizes;
  }();
  return icon;
}

} // namespace morvela
