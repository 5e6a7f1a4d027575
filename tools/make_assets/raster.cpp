/*
 * Measures the ink in greyscale pictures and saves pictures as BMP or PNG, turning a failed write
 * into an exception. measureInk first finds the box and mean of the pixels below 128, then
 * estimates the pen width from all grey levels. saveBmp and savePng report through fail, which
 * throws, so nothing after a failed check runs.
 */
#include "raster.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets {

void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

InkStats measureInk(const QImage& grey) {
  InkStats s;
  const int w = grey.width();
  const int h = grey.height();
  long sum = 0;
  long count = 0;
  // Starting from the far edges lets the first dark pixel set the box. A blank picture keeps x0 =
  // w and x1 = -1, an empty box.
  s.x0 = w;
  s.y0 = h;
  for (int y = 0; y < h; ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      if (row[x] >= 128) continue;
      s.x0 = std::min(s.x0, x);
      s.x1 = std::max(s.x1, x);
      s.y0 = std::min(s.y0, y);
      s.y1 = std::max(s.y1, y);
      sum += row[x];
      ++count;
    }
  }
  s.any = count > 0;
  if (!s.any) return s;
  s.mean = static_cast<double>(sum) / static_cast<double>(count);

  // Pen width from area and outline: a long stroke of width w and length L has
  // area w*L and an outline of about 2*L. On the anti-aliased picture the area
  // is the summed ink coverage and the outline its summed gradient.
  int darkest = 255;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) darkest = std::min<int>(darkest, grey.constScanLine(y)[x]);
  auto cover = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0;
    // Some pixel is below 128 by now, so the divisor is not zero.
    return std::clamp((255.0 - grey.constScanLine(y)[x]) / (255.0 - darkest), 0.0, 1.0);
  };
  double area = 0.0, outline = 0.0;
  // Starting at -1 counts the step from paper into ink on the first row and column. A solid bar 2
  // wide and 10 high has area 20 and outline about 23.4, giving 1.7.
  for (int y = -1; y < h; ++y)
    for (int x = -1; x < w; ++x) {
      const double c = cover(x, y);
      area += c;
      outline += std::hypot(cover(x + 1, y) - c, cover(x, y + 1) - c);
    }
  s.stroke = outline > 0 ? 2.0 * area / outline : 0.0;
  return s;
}

void saveBmp(const QImage& image, const QString& path, int expectedBits) {
  if (!image.save(path, "BMP")) fail("cannot write " + path);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail("cannot read back " + path);
  // The 14-byte file header and the 40-byte info header.
  const QByteArray head = f.read(54);
  if (head.size() < 54 || !head.startsWith("BM")) fail(path + " is not a BMP");
  const auto bits = qFromLittleEndian<quint16>(head.constData() + 28);
  const auto compression = qFromLittleEndian<quint32>(head.constData() + 30);
  const auto colours = qFromLittleEndian<quint32>(head.constData() + 46);
  if (bits != expectedBits || compression != 0)
    fail(QStringLiteral("%1: %2 bits, compression %3; wanted %4 bits uncompressed")
             .arg(path).arg(bits).arg(compression).arg(expectedBits));
  // In the header, a colour count of 0 means the full palette.
  if (expectedBits == 8 && colours != 0 && colours != 256)
    fail(QStringLiteral("%1: palette of %2, wanted 256").arg(path).arg(colours));
}

void savePng(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) fail("cannot write " + path);
}

}  // namespace assets
