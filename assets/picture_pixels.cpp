// picture_pixels IN OUT
//
// Writes the picture IN as its bare pixels, for the window to show without
// decoding it: a header of three little-endian 32-bit numbers (width,
// height, QImage format), then the rows, four bytes a pixel. Opaque pictures
// are written as RGB32, the others premultiplied, the formats a pixmap on
// the screen keeps.
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_pixels IN OUT\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "picture_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage pixels = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                           : QImage::Format_RGB32);
  QByteArray out;
  for (const auto value : {pixels.width(), pixels.height(), static_cast<int>(pixels.format())}) {
    const quint32 little = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
  }
  const qsizetype rowBytes = static_cast<qsizetype>(pixels.width()) * 4;
  for (int y = 0; y < pixels.height(); ++y)
    out.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
    std::fprintf(stderr, "picture_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
