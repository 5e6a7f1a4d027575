#include "glyphs.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <numbers>

namespace assets {
namespace {

struct Recipe {
  const char* file;
  int width, height;
  int x0, x1, y0, y1;  // ink box, ends inclusive
  const char* text;    // drawn from the font unless shape is set
  std::function<QPainterPath()> shape;
  int ink;             // grey of the ink where it is solid
  double pen;          // > 0 thickens the outline by this pen, < 0 thins it
  int bits;
};

// One pen stroke from `from` to `to`: bowed sideways by `bow` pixels at its
// middle, a little heavier where the pen lands and tapering to `endWidth`.
QPainterPath penStroke(QPointF from, QPointF to, double bow, double startWidth, double endWidth) {
  const int steps = 48;
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  const QPointF normal(-along.y() / length, along.x() / length);
  auto centre = [&](double t) { return from + t * along + normal * (bow * std::sin(std::numbers::pi * t)); };
  auto half = [&](double t) {
    return (startWidth + (endWidth - startWidth) * t) / 2 + 0.5 * std::exp(-t * 18.0);
  };
  QPolygonF outline;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    outline << centre(t) + normal * half(t);
  }
  for (int i = steps; i >= 0; --i) {
    const double t = double(i) / steps;
    outline << centre(t) - normal * half(t);
  }
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  QPainterPath caps;
  caps.addEllipse(centre(0), half(0), half(0));
  caps.addEllipse(centre(1), half(1), half(1));
  return path.united(caps);
}

// Klee's 1 has a flag and a foot; the sheets want a bare upright stroke, as a
// child writes it.
QPainterPath handwrittenOne() { return penStroke({51, 14}, {50, 127}, 0.6, 8.8, 6.6); }

// Klee's times sign is ruled straight; two quick, slightly bowed strokes look
// written like the digits beside it.
QPainterPath handwrittenTimes() {
  return penStroke({21, 43}, {77, 98}, 1.5, 7.6, 6.2).united(penStroke({76, 42}, {20, 99}, -1.2, 7.4, 6.4));
}

// The plus and minus signs, written with the same pen and in the same box as
// the times sign: one slightly rising bar, and for plus a slightly bowed
// upright through its middle.
QPainterPath handwrittenMinus() { return penStroke({20, 71}, {78, 69}, 1.2, 7.6, 6.2); }

QPainterPath handwrittenPlus() {
  return penStroke({20, 71}, {78, 69}, 1.2, 7.6, 6.2).united(penStroke({49, 42}, {50, 98}, -1.4, 7.4, 6.4));
}

// The curve of division's bracket, as a pupil writes it left of the dividend:
// from where the rule over the dividend begins it runs straight down, then
// swings out to the lower left, tapering. Its top is cut flat and level, so
// that it meets a rule drawn from the picture's top right corner.
QPainterPath handwrittenBracket() {
  const QPointF p0(30, 0), p1(30.6, 52), p2(27, 104), p3(8, 136);
  auto centre = [&](double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
  auto half = [](double t) { return (8.4 + (6.0 - 8.4) * t) / 2; };
  const int steps = 64;
  QPolygonF left, right;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const QPointF along = centre(std::min(t + 0.001, 1.0)) - centre(std::max(t - 0.001, 0.0));
    const double length = std::hypot(along.x(), along.y());
    const QPointF normal(-along.y() / length, along.x() / length);
    left << centre(t) + normal * half(t);
    right.prepend(centre(t) - normal * half(t));
  }
  QPainterPath path;
  path.addPolygon(left + right);
  path.closeSubpath();
  QPainterPath cap;
  cap.addEllipse(centre(1), half(1), half(1));
  return path.united(cap);
}

// A decimal point as a pencil leaves it: one short dab, a little heavier
// where the pen lands, not a ruled circle. Its ink fills the picture nearly
// to the edges, so that on a line of マス目 its white ground hides next to
// nothing of the line.
QPainterPath handwrittenPoint() { return penStroke({9, 10}, {14, 13}, 0.5, 12.0, 10.5); }

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> table = {
      {"digit1.bmp", 101, 142, 46, 54, 14, 127, nullptr, handwrittenOne, 16, 0.0, 8},
      {"digit2.bmp", 101, 142, 13, 87, 14, 126, "2", {}, 16, -1.5, 8},
      {"digit3.bmp", 101, 142, 14, 85, 14, 130, "3", {}, 16, -1.5, 24},
      {"digit4.bmp", 101, 142, 6, 94, 12, 130, "4", {}, 16, -1.5, 8},
      {"digit5.bmp", 101, 142, 12, 87, 14, 130, "5", {}, 16, -1.5, 8},
      {"digit6.bmp", 101, 142, 8, 91, 9, 134, "6", {}, 16, -1.5, 8},
      {"digit7.bmp", 101, 142, 13, 90, 16, 128, "7", {}, 16, -1.5, 8},
      {"digit8.bmp", 101, 142, 14, 91, 14, 130, "8", {}, 16, -1.5, 8},
      {"digit9.bmp", 101, 142, 7, 93, 15, 130, "9", {}, 16, -1.5, 8},
      {"digit0.bmp", 101, 142, 8, 89, 17, 126, "0", {}, 16, -1.5, 8},
      {"times.bmp", 101, 142, 19, 78, 41, 99, nullptr, handwrittenTimes, 62, 0.0, 8},
      {"name.bmp", 300, 100, 33, 265, 7, 90, "\u306a\u307e\u3048", {}, 16, 2.5, 8},
      {"open.bmp", 35, 113, 4, 28, 6, 107, "(", {}, 16, 1.0, 8},
      {"close.bmp", 35, 113, 6, 30, 6, 107, ")", {}, 16, 1.0, 8},
      {"plus.bmp", 101, 142, 19, 78, 41, 99, nullptr, handwrittenPlus, 62, 0.0, 8},
      {"minus.bmp", 101, 142, 19, 78, 66, 74, nullptr, handwrittenMinus, 62, 0.0, 8},
      {"bracket.bmp", 40, 142, 4, 39, 0, 139, nullptr, handwrittenBracket, 16, 0.0, 8},
      {"point.bmp", 24, 24, 2, 21, 3, 20, nullptr, handwrittenPoint, 16, 0.0, 8},
  };
  return table;
}

// Sixteen evenly spaced greys still give soft edges at any printed size, and
// make the pictures compress to about half in a PDF, where every sheet
// carries them.
uchar quantise(int grey) { return static_cast<uchar>((grey * 15 + 127) / 255 * 17); }

QImage toGrey(const QImage& rgb) {
  QImage grey(rgb.size(), QImage::Format_Grayscale8);
  // QImage::fill leaves the row padding alone, and the BMP writer copies it out;
  // clear it so the files come out the same on every run.
  std::memset(grey.bits(), 255, static_cast<size_t>(grey.sizeInBytes()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* dst = grey.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) dst[x] = quantise(qGray(src[x]));
  }
  return grey;
}

QImage paint(const QPainterPath& shape, QSize size, int ink, double pen) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor inkColour(ink, ink, ink);
  p.fillPath(shape, inkColour);
  if (pen != 0.0) {
    // Running a round pen along the outline grows (ink) or shrinks (paper) the
    // strokes evenly, whatever the font's own weight is.
    p.strokePath(shape, QPen(pen > 0 ? inkColour : QColor(Qt::white), std::abs(pen), Qt::SolidLine,
                             Qt::RoundCap, Qt::RoundJoin));
  }
  p.end();
  return toGrey(img);
}

QTransform mapBox(const QRectF& from, const QRectF& to) {
  QTransform t;
  t.translate(to.left(), to.top());
  t.scale(to.width() / from.width(), to.height() / from.height());
  t.translate(-from.left(), -from.top());
  return t;
}

int boxError(const InkStats& a, const InkStats& b) {
  return std::abs(a.x0 - b.x0) + std::abs(a.x1 - b.x1) + std::abs(a.y0 - b.y0) + std::abs(a.y1 - b.y1);
}

// Stretches the shape so that its ink, as drawn, lands on the wanted box. The
// anti-aliased edge decides which pixels count, so measure and nudge a few times.
Glyph fit(const Recipe& recipe, const QPainterPath& shape) {
  Glyph g;
  g.file = QString::fromLatin1(recipe.file);
  g.bits = recipe.bits;
  g.target.any = true;
  g.target.x0 = recipe.x0;
  g.target.x1 = recipe.x1;
  g.target.y0 = recipe.y0;
  g.target.y1 = recipe.y1;
  const QRectF source = shape.boundingRect();
  QRectF box(recipe.x0, recipe.y0, recipe.x1 - recipe.x0 + 1, recipe.y1 - recipe.y0 + 1);
  const QSize size(recipe.width, recipe.height);
  int best = -1;
  for (int round = 0; round < 12; ++round) {
    const QImage img = paint(mapBox(source, box).map(shape), size, recipe.ink, recipe.pen);
    const InkStats ink = measureInk(img);
    const int error = boxError(ink, g.target);
    if (best < 0 || error < best) {
      best = error;
      g.image = img;
      g.ink = ink;
    }
    if (error == 0) break;
    const double step = round < 6 ? 1.0 : 0.5;
    box.setLeft(box.left() + step * (recipe.x0 - ink.x0));
    box.setRight(box.right() + step * (recipe.x1 - ink.x1));
    box.setTop(box.top() + step * (recipe.y0 - ink.y0));
    box.setBottom(box.bottom() + step * (recipe.y1 - ink.y1));
  }
  return g;
}

}  // namespace

std::vector<Glyph> makeGlyphs(const QString& fontFile) {
  const int id = QFontDatabase::addApplicationFont(fontFile);
  if (id < 0) fail("cannot load font " + fontFile);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) fail("no family in " + fontFile);
  QFont font(families.first());
  font.setPixelSize(400);
  font.setStyleStrategy(QFont::NoFontMerging);

  std::vector<Glyph> out;
  for (const Recipe& recipe : recipes()) {
    QPainterPath shape;
    if (recipe.shape) {
      shape = recipe.shape();
    } else {
      shape.addText(0, 0, font, QString::fromUtf8(recipe.text));
      // Handwriting fonts overlap their strokes; merge them so the outline pen
      // runs only along the visible edge.
      shape = shape.simplified();
    }
    if (shape.isEmpty()) fail(QStringLiteral("font has no outline for %1").arg(recipe.file));
    out.push_back(fit(recipe, shape));
  }
  return out;
}

void writeGlyphs(const std::vector<Glyph>& glyphs, const QString& dir) {
  QDir().mkpath(dir);
  for (const Glyph& g : glyphs) {
    const QString path = dir + '/' + g.file;
    // Qt stores Grayscale8 as 8 bits with a 256-grey palette and RGB888 as 24 bits.
    if (g.bits == 24) {
      QImage rgb(g.image.size(), QImage::Format_RGB888);
      std::memset(rgb.bits(), 255, static_cast<size_t>(rgb.sizeInBytes()));
      for (int y = 0; y < rgb.height(); ++y) {
        const uchar* src = g.image.constScanLine(y);
        uchar* dst = rgb.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = src[x];
      }
      saveBmp(rgb, path, 24);
    }
    else
      saveBmp(g.image, path, 8);
  }
}

}  // namespace assets
