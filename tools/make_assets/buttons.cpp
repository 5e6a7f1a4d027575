#include "buttons.h"

#include "raster.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assets {
namespace {

const QColor kFace(0, 0, 159);
const QColor kInk(Qt::white);
constexpr int kBox = 20;
constexpr int kPitch = 22;  // box plus the gap to the next one
constexpr int kRowGap = 4;
constexpr int kRuleGap = 5;
constexpr int kRule = 2;

struct Problem {
  int top;     // boxes of the multiplicand
  int bottom;  // boxes of the multiplier
};

struct ButtonLayout {
  int width, height;
  std::vector<Problem> problems;
};

const std::vector<ButtonLayout>& buttonLayouts() {
  static const std::vector<ButtonLayout> table = {
      {74, 87, {{1, 2}}},
      {74, 87, {{2, 2}}},
      {99, 87, {{3, 2}}},
      {300, 86, {{1, 2}, {2, 2}, {3, 2}}},
      {300, 86, {{1, 3}, {3, 3}, {3, 3}}},
  };
  return table;
}

void drawTimes(QPainter& p, QRectF cell) {
  const QRectF x = cell.adjusted(3.5, 3.5, -3.5, -3.5);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 2.8, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
  p.restore();
}

// Right edge of the boxes is `right`; the "x" takes the column in front of the
// multiplier and the rule runs under both from the "x" to the last box.
void drawProblem(QPainter& p, const Problem& problem, int right, int top) {
  const int lower = top + kBox + kRowGap;
  for (int i = 0; i < problem.top; ++i) p.fillRect(right - kBox - i * kPitch, top, kBox, kBox, kInk);
  for (int i = 0; i < problem.bottom; ++i) p.fillRect(right - kBox - i * kPitch, lower, kBox, kBox, kInk);
  const int timesLeft = right - kBox - problem.bottom * kPitch;
  drawTimes(p, QRectF(timesLeft, lower, kBox, kBox));
  p.fillRect(timesLeft, lower + kBox + kRuleGap, right - timesLeft, kRule, kInk);
}

// Two-pixel bevel: the outer line is the stronger one, as on a push button.
void drawEdge(QImage& img, bool pressed) {
  const QColor lightOuter = pressed ? QColor(64, 64, 64) : QColor(224, 224, 255);
  const QColor lightInner = pressed ? QColor(128, 128, 128) : QColor(168, 168, 240);
  const QColor darkOuter = pressed ? QColor(232, 232, 232) : QColor(0, 0, 48);
  const QColor darkInner = pressed ? QColor(192, 192, 192) : QColor(0, 0, 96);
  QPainter p(&img);
  const int w = img.width(), h = img.height();
  for (int i = 0; i < 2; ++i) {
    const QColor& shade = i == 0 ? darkOuter : darkInner;
    const QColor& light = i == 0 ? lightOuter : lightInner;
    p.fillRect(i, h - 1 - i, w - 2 * i, 1, shade);
    p.fillRect(w - 1 - i, i, 1, h - 2 * i, shade);
    p.fillRect(i, i, w - 1 - 2 * i, 1, light);
    p.fillRect(i, i, 1, h - 1 - 2 * i, light);
  }
}

QImage drawButton(const ButtonLayout& layout, bool pressed) {
  QImage img(layout.width, layout.height, QImage::Format_RGB32);
  img.fill(kFace);
  int columns = 0;
  for (const Problem& pr : layout.problems) columns = std::max(columns, 1 + std::max(pr.top, pr.bottom));
  const int slot = columns * kPitch - (kPitch - kBox);
  const int n = static_cast<int>(layout.problems.size());
  const double gap = double(layout.width - n * slot) / (n + 1);
  const int height = 2 * kBox + kRowGap + kRuleGap + kRule;
  // A pressed button's face moves one pixel down and right under the pointer.
  const int shift = pressed ? 1 : 0;
  const int top = (layout.height - height) / 2 + shift;
  QPainter p(&img);
  for (int i = 0; i < n; ++i) {
    const int right = static_cast<int>(std::lround(gap * (i + 1) + slot * (i + 1))) + shift;
    drawProblem(p, layout.problems[static_cast<size_t>(i)], right, top);
  }
  p.end();
  drawEdge(img, pressed);
  return img;
}

// Pixel art, one letter a pixel. '.' is the background that the button draws
// transparent, so it must stay exactly (239,235,222).
const std::map<char, QRgb>& setupPalette() {
  static const std::map<char, QRgb> colours = {
      {'.', qRgb(239, 235, 222)}, {'d', qRgb(64, 64, 64)},    {'b', qRgb(0, 0, 128)},
      {'c', qRgb(16, 96, 208)},   {'w', qRgb(255, 255, 255)}, {'l', qRgb(212, 208, 200)},
      {'k', qRgb(0, 0, 0)},       {'g', qRgb(128, 128, 128)}, {'m', qRgb(168, 168, 168)},
      {'G', qRgb(0, 200, 0)},     {'s', qRgb(176, 176, 184)}, {'S', qRgb(240, 240, 248)},
      {'n', qRgb(96, 96, 104)},
  };
  return colours;
}

constexpr std::string_view kSetupArt[] = {
    "...........................",
    ".ddddddddddddddddddddddddd.",
    ".d" "bbbbbbbbbbb" "ccccccccc" "ww" "c" "d.",
    ".d" "bbbbbbbbbbb" "ccccccccc" "ww" "c" "d.",
    ".d" "bbbbbbbbbbb" "cccccccccccc" "d.",
    ".d" "lllllllllllllllllllllll" "d.",
    ".d" "llllll" "dddddddd" "lllllllll" "d.",
    ".d" "llllll" "dwwwwwwd" "lllllllll" "d.",
    ".d" "llllll" "dwggggwd" "lllllllll" "d.",
    ".d" "llllll" "dwwwwwwd" "lllllllll" "d.",
    ".d" "ll" "kkkkkkkkkkkkkkkk" "lllll" "d.",
    ".d" "ll" "k" "wwwwwwwwwwwwww" "k" "lllll" "d.",
    ".d" "ll" "k" "mmmmmmmmmmmmGm" "k" "lllll" "d.",
    ".d" "ll" "k" "mmkkkkkkkkkkmm" "k" "lllll" "d.",
    ".d" "ll" "k" "mmmmmmmmmmmmmm" "k" "lllll" "d.",
    ".d" "ll" "k" "gggggggggggggg" "k" "lllll" "d.",
    ".d" "ll" "kkkkkkkkkkkkkkkk" "lllll" "d.",
    ".d" "lllllllllllllllllllllll" "d.",
    ".d" "lllllllllllllllllllllll" "d.",
    ".d" "lllllllllllllllllllllll" "d.",
    ".d" "lllllllllllllllllllllll" "d.",
    ".ddddddddddddddddddddddddd.",
    "...........................",
    "...........................",
};

// The spanner lies across the printer's lower right corner, its open jaw up and
// to the right; drawn from a centre line so its shading follows the diagonal.
void drawSpanner(std::vector<std::string>& art) {
  const double cx = 21.5, cy = 8.5;  // centre of the jaw
  auto inSpanner = [&](int x, int y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double along = (dx - dy) / std::sqrt(2.0);   // towards the jaw's mouth
    const double across = (dx + dy) / std::sqrt(2.0);  // sideways
    const double r = std::hypot(dx, dy);
    if (r <= 3.3) return !(along > -0.6 && std::abs(across) < 1.0);  // the slot
    // The handle runs from the jaw down to the left.
    return along < 0 && along > -12.5 && std::abs(across) < 1.2;
  };
  std::vector<std::string> out = art;
  const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (inSpanner(x, y)) {
        const bool edgeUp = !inSpanner(x, y - 1) || !inSpanner(x - 1, y);
        const bool edgeDown = !inSpanner(x, y + 1) || !inSpanner(x + 1, y);
        out[size_t(y)][size_t(x)] = edgeDown ? 'n' : edgeUp ? 'S' : 's';
      } else if (inSpanner(x + 1, y) || inSpanner(x - 1, y) || inSpanner(x, y + 1) || inSpanner(x, y - 1)) {
        if (art[size_t(y)][size_t(x)] != '.') out[size_t(y)][size_t(x)] = 'k';
      }
    }
  art = out;
}

}  // namespace

std::vector<Picture> makeButtons() {
  std::vector<Picture> out;
  const auto& layouts = buttonLayouts();
  // Named after the sheet types, in their order.
  static const char* const kTypeNames[] = {"one-by-two", "two-by-two", "three-by-two", "mixed-by-two",
                                           "mixed-by-three"};
  for (int pressed = 0; pressed < 2; ++pressed)
    for (size_t i = 0; i < layouts.size(); ++i)
      out.push_back({QString::fromLatin1(kTypeNames[i]) + (pressed != 0 ? QStringLiteral("-pressed.png") : QStringLiteral(".png")),
                     drawButton(layouts[i], pressed != 0)});
  return out;
}

QImage makeSetupPicture() {
  std::vector<std::string> art;
  for (std::string_view row : kSetupArt) {
    if (row.size() != 27) fail(QStringLiteral("setup picture row of %1 pixels").arg(row.size()));
    art.emplace_back(row);
  }
  if (art.size() != 24) fail("setup picture is not 24 rows");
  drawSpanner(art);

  const auto& palette = setupPalette();
  QList<QRgb> table;
  std::map<char, int> index;
  for (const auto& [letter, rgb] : palette) {
    index[letter] = static_cast<int>(table.size());
    table << rgb;
  }
  // A full 256-entry table, as the button expects of a 256-colour picture.
  while (table.size() < 256) table << qRgb(0, 0, 0);
  QImage img(27, 24, QImage::Format_Indexed8);
  img.setColorTable(table);
  // QImage::fill leaves the row padding alone, and the BMP writer copies it out.
  std::memset(img.bits(), 0, static_cast<size_t>(img.sizeInBytes()));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 27; ++x) {
      const char c = art[size_t(y)][size_t(x)];
      if (!index.count(c)) fail(QStringLiteral("setup picture: unknown colour '%1'").arg(QChar(c)));
      img.setPixel(x, y, static_cast<uint>(index[c]));
    }
  return img;
}

void writeButtons(const std::vector<Picture>& buttons, const QImage& setup, const QString& dir) {
  QDir().mkpath(dir);
  for (const Picture& b : buttons) savePng(b.image.convertToFormat(QImage::Format_RGB888), dir + '/' + b.file);
  saveBmp(setup, dir + "/setup.bmp", 8);
}

}  // namespace assets
