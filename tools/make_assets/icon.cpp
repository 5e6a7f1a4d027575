/*
 * Draws the program icon at each size in kIconSizes and saves the pictures as PNG files. makeIcons
 * calls drawIcon once per size; drawIcon works out a layout in whole pixels, lets drawTile make
 * the rounded background, then puts squares, a times sign and a rule on top. Nothing is scaled
 * from a larger picture, so a changed proportion has to be checked at every size.
 */
#include "icon.h"

#include "raster.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

const QColor kTile(0, 0, 128);
const QColor kHighlight(104, 104, 232);
const QColor kShadow(0, 0, 56);
const QColor kYellow(255, 224, 0);
const QColor kGreen(128, 255, 128);

// Signed distance from the pixel point to the edge of a rounded square
// (negative inside).
double roundedSquareDistance(double x, double y, double size, double radius) {
  // At size 16 and radius 2, the point (0.5, 8.5) gives qx 1.5 and qy -5.5, so the result is 1.5 -
  // 2 = -0.5, half a pixel inside. The corner point (0.5, 0.5) gives hypot(1.5, 1.5) - 2, about
  // 0.12, just outside.
  const double half = size / 2;
  const double qx = std::abs(x - half) - (half - radius);
  const double qy = std::abs(y - half) - (half - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

QImage drawTile(int n, int edge) {
  const double radius = std::max(2.0, n / 10.0);
  const bool crisp = n <= 32;  // small sizes: whole pixels only, no grey fringe
  QImage img(n, n, QImage::Format_ARGB32);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int covered = 0;
      const int samples = 4;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx)
          if (roundedSquareDistance(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples, n, radius) < 0) ++covered;
      double alpha = double(covered) / (samples * samples);
      if (crisp) alpha = roundedSquareDistance(x + 0.5, y + 0.5, n, radius) < 0 ? 1.0 : 0.0;
      const double inset = -roundedSquareDistance(x + 0.5, y + 0.5, n, radius);
      QColor c = kTile;
      // Pixels on the diagonal from bottom left to top right, where x + y is n - 1, take the
      // shadow.
      if (inset < edge) c = (x + y < n - 1) ? kHighlight : kShadow;
      c.setAlphaF(static_cast<float>(alpha));
      img.setPixelColor(x, y, c);
    }
  return img;
}

// A times sign of whole pixels, so it stays sharp at 16 and 24.
void drawTimes(QImage& img, int left, int top, int size, int thickness) {
  for (int i = 0; i < size; ++i)
    for (int t = 0; t < thickness; ++t) {
      // The clamp keeps the ends of a thick stroke inside the size by size box.
      const int a = std::clamp(i + t - thickness / 2, 0, size - 1);
      img.setPixelColor(left + i, top + a, kYellow);
      img.setPixelColor(left + i, top + size - 1 - a, kYellow);
    }
}

QImage drawIcon(int n) {
  const int edge = std::max(1, int(std::lround(n / 32.0)));
  const int box = std::max(2, int(std::lround(n * 0.156)));
  const int gap = std::max(1, int(std::lround(n / 32.0)));
  const int times = box % 2 ? box : box + 1;  // odd, so the strokes cross on a pixel
  const int timesGap = std::max(1, int(std::lround(n / 20.0)));
  const int rowGap = std::max(2, int(std::lround(n / 10.0)));
  const int ruleGap = std::max(2, int(std::lround(n / 12.0)));
  const int rule = std::max(1, int(std::lround(n / 28.0)));

  // At 16, box is 2, times 3 and both side gaps 1, so width is 3 + 1 + 6 + 2 = 12 and left is 2.
  const int width = times + timesGap + 3 * box + 2 * gap;
  const int height = 2 * box + rowGap + ruleGap + rule;
  const int left = (n - width + 1) / 2;
  const int top = (n - height) / 2;
  const int right = left + width;

  QImage img = drawTile(n, edge);
  QPainter p(&img);
  const int lower = top + box + rowGap;
  for (int i = 0; i < 3; ++i) {
    // Squares are placed from the right, so i == 2 is the leftmost one.
    const int x = right - box - i * (box + gap);
    p.fillRect(x, top, box, box, kYellow);
    p.fillRect(x, lower, box, box, i == 2 ? kGreen : kYellow);
  }
  // The painter lets go of the image before drawTimes sets pixels in it directly.
  p.end();
  const int timesLeft = left;
  const int thickness = std::max(1, int(std::lround(times / 4.0)));
  drawTimes(img, timesLeft, lower + (box - times) / 2, times, thickness);
  QPainter r(&img);
  r.fillRect(left, lower + box + ruleGap, width, rule, kYellow);
  return img;
}

}  // namespace

std::vector<QImage> makeIcons() {
  std::vector<QImage> out;
  for (int n : kIconSizes) out.push_back(drawIcon(n));
  return out;
}

void writeIcons(const std::vector<QImage>& icons, const QString& dir) {
  QDir().mkpath(dir);
  for (const QImage& icon : icons)
    savePng(icon, QStringLiteral("%1/morvela-%2.png").arg(dir).arg(icon.width()));
}

}  // namespace assets
