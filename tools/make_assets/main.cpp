// make_assets: draws every picture the program shows and writes them under
// assets/ (glyphs/, with the red digits of the worked keys, buttons/, icon/).
// Run through tools/make-assets.sh.
//
//   make_assets [--assets DIR] [--font FILE] [--contact-sheet FILE]
//
// --contact-sheet also writes one PNG with everything enlarged, for checking by eye.

#include "buttons.h"
#include "glyphs.h"
#include "icon.h"
#include "raster.h"
#include "red_digits.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <exception>

namespace {

const char* kDefaultFont = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf";

QImage checkerboard(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  // x and y are multiples of 8, so (x + y) / 8 goes up by one per square and the two greys
  // alternate. Squares that pass the edge are clipped.
  for (int y = 0; y < size.height(); y += 8)
    for (int x = 0; x < size.width(); x += 8)
      p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(204, 204, 204) : QColor(244, 244, 244));
  return img;
}

// Rows of pictures, each scaled by a whole factor with no smoothing so single
// pixels stay visible.
class Sheet {
 public:
  // Places the enlarged picture to the right of the last one, starting a new row first if it would
  // pass kWidth. The first picture of a row is not moved down, so one wider than the sheet is cut
  // off at the right when rendered.
  void add(const QImage& img, int scale) {
    const QSize s = img.size() * scale;
    if (x_ + s.width() > kWidth && x_ > kMargin) newRow();
    items_.push_back({img.scaled(s, Qt::IgnoreAspectRatio, Qt::FastTransformation), QPoint(x_, y_)});
    x_ += s.width() + kMargin;
    rowHeight_ = std::max(rowHeight_, s.height());
  }
  // Moves down by the tallest picture of the row just ended. On an empty row it still adds one
  // margin.
  void newRow() {
    y_ += rowHeight_ + kMargin;
    x_ = kMargin;
    rowHeight_ = 0;
  }
  QImage render() const {
    // y_ is the top of the last row, so that row's height and a bottom margin are added to get the
    // full height.
    QImage out = checkerboard(QSize(kWidth, y_ + rowHeight_ + kMargin));
    QPainter p(&out);
    for (const auto& [img, at] : items_) p.drawImage(at, img);
    return out;
  }

 private:
  static constexpr int kWidth = 2500;
  static constexpr int kMargin = 16;
  std::vector<std::pair<QImage, QPoint>> items_;
  int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
};

int run(const QStringList& args) {
  QString assetsDir = QStringLiteral(MORVELA_ASSETS_DIR);
  QString font = QString::fromLatin1(kDefaultFont);
  QString contactSheet;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option that comes last has no value, so it fails the i + 1 test and ends in the usage
    // message with status 2, before any file is written.
    if (i + 1 < args.size() && a == "--assets") {
      assetsDir = args[++i];
    } else if (i + 1 < args.size() && a == "--font") {
      font = args[++i];
    } else if (i + 1 < args.size() && a == "--contact-sheet") {
      contactSheet = args[++i];
    } else {
      std::fprintf(stderr, "usage: make_assets [--assets DIR] [--font FILE] [--contact-sheet FILE]\n");
      return 2;
    }
  }

  const auto glyphs = assets::makeGlyphs(font);
  assets::writeGlyphs(glyphs, assetsDir + "/glyphs");
  std::printf("%-11s %-14s %-14s %5s %6s\n", "glyph", "ink x (want)", "ink y (want)", "mean", "pen");
  for (const auto& g : glyphs) {
    std::printf("%-11s %3d-%-3d(%d-%d) %3d-%-3d(%d-%d) %5.1f %6.1f\n", qPrintable(g.file), g.ink.x0, g.ink.x1,
                g.target.x0, g.target.x1, g.ink.y0, g.ink.y1, g.target.y0, g.target.y1, g.ink.mean, g.ink.stroke);
  }

  // The red digits are recoloured from the black ones, so the glyphs have to be made first.
  const auto redDigits = assets::makeRedDigits(glyphs);
  assets::writeRedDigits(redDigits, assetsDir + "/glyphs");

  const auto buttons = assets::makeButtons();
  const QImage setup = assets::makeSetupPicture();
  assets::writeButtons(buttons, setup, assetsDir + "/buttons");
  const auto icons = assets::makeIcons();
  assets::writeIcons(icons, assetsDir + "/icon");
  std::printf("wrote %zu glyphs, %zu red digits, %zu buttons, setup.bmp and %zu icons under %s\n", glyphs.size(),
              redDigits.size(), buttons.size(), icons.size(), qPrintable(assetsDir));

  if (!contactSheet.isEmpty()) {
    Sheet sheet;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (i == 7) sheet.newRow();
      sheet.add(glyphs[i].image, 3);
    }
    sheet.newRow();
    for (const auto& red : redDigits) sheet.add(red.image, 2);
    sheet.newRow();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (i == 5) sheet.newRow();
      sheet.add(buttons[i].image, 2);
    }
    sheet.newRow();
    sheet.add(setup, 6);
    for (const QImage& icon : icons) sheet.add(icon, 1);
    // The small icons are shown a second time, enlarged; 48 becomes 288 pixels wide.
    for (const QImage& icon : icons)
      if (icon.width() <= 48) sheet.add(icon, 6);
    // kIconSizes ends with 128, so back() is the largest icon, shown 256 pixels wide.
    sheet.add(icons.back(), 2);
    assets::savePng(sheet.render(), contactSheet);
    std::printf("contact sheet: %s\n", qPrintable(contactSheet));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform name while the application object is built, so this comes first. The
  // offscreen platform needs no display, and a value set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // fail() throws from inside the drawing and saving code; here its message is printed and becomes
  // status 1.
  try {
    return run(QGuiApplication::arguments());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_assets: %s\n", e.what());
    return 1;
  }
}
