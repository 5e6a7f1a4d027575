#include "red_digits.h"

#include "raster.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assets {
namespace {

// Solid red ink. Its grey (about 60 of 255) still prints dark on a printer
// without colour.
constexpr int kRed = 200, kGreen = 0, kBlue = 0;

const Glyph& blackGlyph(const std::vector<Glyph>& glyphs, const QString& file) {
  const auto it = std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.file == file; });
  if (it == glyphs.end()) fail("no black " + file + " to colour");
  return *it;
}

const Glyph& blackDigit(const std::vector<Glyph>& glyphs, int digit) {
  return blackGlyph(glyphs, QStringLiteral("digit%1.bmp").arg(digit));
}

QImage coloured(const QImage& grey, const QList<QRgb>& palette) {
  QImage red(grey.size(), QImage::Format_Indexed8);
  red.setColorTable(palette);
  // The BMP writer copies the row padding out too; keep it the same every run.
  std::memset(red.bits(), 255, static_cast<size_t>(red.sizeInBytes()));
  for (int y = 0; y < grey.height(); ++y) std::memcpy(red.scanLine(y), grey.constScanLine(y), size_t(grey.width()));
  return red;
}

int darkestGrey(const QImage& grey) {
  int darkest = 255;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    darkest = std::min<int>(darkest, *std::min_element(row, row + grey.width()));
  }
  return darkest;
}

// Entry g holds the colour of grey g: paper where the black digit is white,
// solid red where it is at its darkest, and the same share of ink between.
QList<QRgb> redPalette(int darkest) {
  QList<QRgb> table;
  for (int grey = 0; grey < 256; ++grey) {
    const double ink = std::clamp((255.0 - grey) / (255.0 - darkest), 0.0, 1.0);
    const auto mix = [&](int full) { return static_cast<int>(std::lround(255.0 + ink * (full - 255))); };
    table << qRgb(mix(kRed), mix(kGreen), mix(kBlue));
  }
  return table;
}

}  // namespace

std::vector<RedDigit> makeRedDigits(const std::vector<Glyph>& glyphs) {
  // One darkest grey for all ten, so every red digit has the same solid ink.
  int darkest = 255;
  for (int d = 0; d <= 9; ++d) darkest = std::min(darkest, darkestGrey(blackDigit(glyphs, d).image));
  if (darkest >= 255) fail("black digits have no ink");
  const QList<QRgb> palette = redPalette(darkest);

  std::vector<RedDigit> out;
  for (int d = 0; d <= 9; ++d)
    out.push_back({QStringLiteral("red-digit%1.bmp").arg(d), coloured(blackDigit(glyphs, d).image, palette)});
  // The answer's point on a key, in the same ink.
  out.push_back({QStringLiteral("red-point.bmp"), coloured(blackGlyph(glyphs, "point.bmp").image, palette)});
  return out;
}

void writeRedDigits(const std::vector<RedDigit>& digits, const QString& dir) {
  QDir().mkpath(dir);
  for (const RedDigit& d : digits) saveBmp(d.image, dir + '/' + d.file, 8);
}

}  // namespace assets
