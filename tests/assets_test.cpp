// The pictures compiled in from assets/: each must be reachable at its resource
// path and keep the size, depth, colours and ink placement the program relies on.

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Loads the compiled-in pictures with QImage to check their pixels, and reads the raw header bytes
// of the BMP files with QFile, because a decoded image no longer tells how its file was
// compressed. Case tables drive parameterized suites for glyphs, red digits, buttons and icons,
// while single tests compare related pictures with one another. measureInk reduces a picture to an
// ink box and a mean grey, and both the placement test and the comparisons build on it. The tests
// share no state: each loads its own pictures, so they can run in any order.
struct GlyphCase {
  const char* name;
  int width, height;
  int bits;
  int x0, x1, y0, y1;  // ink box, ends inclusive
};

// Columns and rows count from 0, so digit1's ink at 46 to 54 is 9 columns wide. The bracket's box
// starts at row 0 and ends at column 39, the last of its 40. The minus's rows 66 to 74 and the
// plus's 41 to 99 share the middle row 70.
constexpr GlyphCase kGlyphs[] = {
    {"digit1", 101, 142, 8, 46, 54, 14, 127},  {"digit2", 101, 142, 8, 13, 87, 14, 126},
    {"digit3", 101, 142, 24, 14, 85, 14, 130}, {"digit4", 101, 142, 8, 6, 94, 12, 130},
    {"digit5", 101, 142, 8, 12, 87, 14, 130},  {"digit6", 101, 142, 8, 8, 91, 9, 134},
    {"digit7", 101, 142, 8, 13, 90, 16, 128},  {"digit8", 101, 142, 8, 14, 91, 14, 130},
    {"digit9", 101, 142, 8, 7, 93, 15, 130},   {"digit0", 101, 142, 8, 8, 89, 17, 126},
    {"times", 101, 142, 8, 19, 78, 41, 99},    {"name", 300, 100, 8, 33, 265, 7, 90},
    {"open", 35, 113, 8, 4, 28, 6, 107},       {"close", 35, 113, 8, 6, 30, 6, 107},
    {"plus", 101, 142, 8, 19, 78, 41, 99},     {"minus", 101, 142, 8, 19, 78, 66, 74},
    {"bracket", 40, 142, 8, 4, 39, 0, 139},
};

// gtest prints parameters into the test names that ctest shows.
void PrintTo(const GlyphCase& g, std::ostream* os) { *os << g.name; }

// The leading colon sends Qt to the compiled-in resources, not the disk: digit1 becomes
// :/glyphs/digit1.bmp.
QString glyphPath(const GlyphCase& g) { return QStringLiteral(":/glyphs/%1.bmp").arg(QLatin1String(g.name)); }

struct Ink {
  // The box starts inside out, so the first ink pixel sets all four ends. Without ink it stays
  // that way, and x0 at 1048576 fails the placement test's comparison.
  int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
  double mean = 0;
};

// Pixels darker than mid-grey count as ink.
Ink measureInk(const QImage& img) {
  Ink ink;
  long sum = 0, count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const int v = qGray(img.pixel(x, y));
      // The limit itself is not ink: 127 counts, 128 does not. Pale edge pixels therefore widen
      // neither the box nor the mean.
      if (v >= 128) continue;
      ink.x0 = std::min(ink.x0, x);
      ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y);
      ink.y1 = std::max(ink.y1, y);
      sum += v;
      ++count;
    }
  // Guards the division: a blank picture, or a null one with no rows to walk, keeps the mean 0.
  if (count) ink.mean = double(sum) / double(count);
  return ink;
}

// Adds nothing to gtest's base; it ties the TEST_P bodies below to the rows of kGlyphs.
class GlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, PresentWithItsSize) {
  const GlyphCase& g = GetParam();
  const QImage img(glyphPath(g));
  // Stops here for a missing picture, since a null image has size 0 by 0 and the size checks would
  // only repeat the failure.
  ASSERT_FALSE(img.isNull()) << glyphPath(g).toStdString();
  EXPECT_EQ(img.width(), g.width);
  EXPECT_EQ(img.height(), g.height);
}

TEST_P(GlyphTest, UncompressedBitmapOfItsDepth) {
  const GlyphCase& g = GetParam();
  QFile f(glyphPath(g));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // 54 bytes are the 14-byte file header and the 40-byte info header, so a field at offset n of
  // the info header is read at 14 + n.
  const QByteArray head = f.read(54);
  ASSERT_EQ(head.size(), 54);
  EXPECT_TRUE(head.startsWith("BM"));
  EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 28), g.bits);
  EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 30), 0u);  // BI_RGB
  if (g.bits == 8) {
    // At 8 bits a colour count of 0 stands for the full palette of 256, so the two accepted values
    // mean the same.
    const quint32 colours = qFromLittleEndian<quint32>(head.constData() + 46);
    EXPECT_TRUE(colours == 0 || colours == 256) << colours;
  }
}

TEST_P(GlyphTest, GreyOnWhiteWithoutAlpha) {
  const GlyphCase& g = GetParam();
  const QImage img(glyphPath(g));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(img.hasAlphaChannel());
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), qRgb(255, 255, 255));
  // Bad pixels are counted and reported once, so a coloured picture gives one failure with its
  // extent, not thousands.
  int coloured = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qAlpha(p) != 255) ++coloured;
    }
  EXPECT_EQ(coloured, 0);
}

TEST_P(GlyphTest, InkWhereTheLayoutExpectsIt) {
  const GlyphCase& g = GetParam();
  const Ink ink = measureInk(QImage(glyphPath(g)));
  // Each side may drift by 4 pixels: digit1's left edge, listed at 46, passes from 42 to 50. The
  // measured value is printed to make correcting the table easy.
  EXPECT_LE(std::abs(ink.x0 - g.x0), 4) << ink.x0;
  EXPECT_LE(std::abs(ink.x1 - g.x1), 4) << ink.x1;
  EXPECT_LE(std::abs(ink.y0 - g.y0), 4) << ink.y0;
  EXPECT_LE(std::abs(ink.y1 - g.y1), 4) << ink.y1;
}

// The names in kGlyphs become test name suffixes, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(assets, GlyphTest, testing::ValuesIn(kGlyphs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(assets, TimesSignIsLighterThanEveryDigit) {
  // The mean is taken over ink pixels alone, so the sign's smaller area does not make it count as
  // lighter.
  const double times = measureInk(QImage(":/glyphs/times.bmp")).mean;
  for (int d = 0; d <= 9; ++d) {
    const double digit = measureInk(QImage(QStringLiteral(":/glyphs/digit%1.bmp").arg(d))).mean;
    EXPECT_GT(times, digit) << "digit " << d;
  }
}

// The signs beside the second number are written with one pen: ＋ and − as
// light as ×, and − exactly the bar of ＋, where the problems set them side by
// side on different sheets.
TEST(assets, PlusAndMinusInTheHandOfTheTimesSign) {
  const Ink times = measureInk(QImage(":/glyphs/times.bmp"));
  const Ink plus = measureInk(QImage(":/glyphs/plus.bmp"));
  const Ink minus = measureInk(QImage(":/glyphs/minus.bmp"));
  EXPECT_NEAR(plus.mean, times.mean, 6.0);
  EXPECT_NEAR(minus.mean, times.mean, 6.0);
  // Exact, unlike the 4 pixels of play in the placement test: a shift of one pixel between the two
  // bars fails.
  EXPECT_EQ(minus.x0, plus.x0);
  EXPECT_EQ(minus.x1, plus.x1);
  // The bar lies across the middle of the plus's box.
  EXPECT_LT(plus.y0, minus.y0);
  EXPECT_GT(plus.y1, minus.y1);
}

// Division's rule starts at the bracket picture's top right corner: the curve
// must reach that corner, and leave the picture's top left empty.
TEST(assets, BracketCurveMeetsTheTopRightCorner) {
  const QImage img(":/glyphs/bracket.bmp");
  ASSERT_FALSE(img.isNull());
  // Looks one column in from the edge, x = 38 on row 0 of the 40-pixel picture.
  EXPECT_LT(qGray(img.pixel(img.width() - 2, 0)), 128);
  EXPECT_EQ(qGray(img.pixel(0, 0)), 255);
  // Tall and thin, and inked all the way down.
  EXPECT_GT(img.height(), 3 * img.width());
  // At height 142 the ink must go below row 134; kGlyphs lists its end at 139.
  EXPECT_GT(measureInk(img).y1, img.height() - 8);
}

// The red digits of the answer keys: the black digits' strokes in red ink.
class RedDigitTest : public testing::TestWithParam<int> {};

TEST_P(RedDigitTest, BlackDigitsStrokesInRed) {
  const int d = GetParam();
  const QImage black(QStringLiteral(":/glyphs/digit%1.bmp").arg(d));
  const QImage red(QStringLiteral(":/glyphs/red-digit%1.bmp").arg(d));
  ASSERT_FALSE(red.isNull());
  ASSERT_EQ(red.size(), QSize(101, 142));
  // Both pictures are read at the same x and y below, so their sizes must agree before the loop.
  ASSERT_EQ(black.size(), red.size());
  EXPECT_FALSE(red.hasAlphaChannel());
  int inked = 0, solid = 0;
  for (int y = 0; y < red.height(); ++y)
    for (int x = 0; x < red.width(); ++x) {
      // The black digit's grey picks the rule: at 255 the red picture must be pure white, below
      // 128 clearly red, and in the soft edge between only green and blue must match.
      const int grey = qGray(black.pixel(x, y));
      const QRgb p = red.pixel(x, y);
      ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
      if (grey == 255) {
        ASSERT_EQ(p, qRgb(255, 255, 255)) << "ink off the black stroke at " << x << "," << y;
      } else if (grey < 128) {
        ++inked;
        // Clearly red where the black digit has ink ...
        ASSERT_GE(qRed(p) - qGreen(p), 100) << x << "," << y;
        // ... and where its ink is solid, dark enough to print on a grey printer.
        if (grey <= 32) {
          ++solid;
          // Pure red is too light here: qGray(255, 0, 0) is 255 * 11 / 32 = 87. A darker (200, 0,
          // 0) gives 68 and still clears the red margin of 100.
          ASSERT_LE(qGray(p), 80) << x << "," << y;
        }
      }
    }
  // Without these two counts a nearly blank black digit would pass, because the checks on red ink
  // would hardly run.
  EXPECT_GT(inked, 500);
  EXPECT_GT(solid, inked / 2);
}

// The end of Range is left out, so this runs digits 0 to 9.
INSTANTIATE_TEST_SUITE_P(assets, RedDigitTest, testing::Range(0, 10),
                         [](const auto& test) { return "red_digit" + std::to_string(test.param); });

struct ButtonCase {
  const char* type;  // the picture is TYPE.png, its pressed twin TYPE-pressed.png
  int width, height;
};

constexpr ButtonCase kButtons[] = {{"one-by-two", 74, 87},
                                   {"two-by-two", 74, 87},
                                   {"three-by-two", 99, 87},
                                   {"mixed-by-two", 300, 86},
                                   {"mixed-by-three", 300, 86}};

// Stops at the first pixel that is not opaque. A null image has no pixels and yields true, so
// callers assert that the picture loaded first.
bool fullyOpaque(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 255) return false;
  return true;
}

void PrintTo(const ButtonCase& b, std::ostream* os) { *os << b.type; }

class ButtonTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, OpaqueBlueFaceWithSameSizedTwin) {
  const ButtonCase& b = GetParam();
  const QImage normal(QStringLiteral(":/buttons/%1.png").arg(QLatin1String(b.type)));
  const QImage pressed(QStringLiteral(":/buttons/%1-pressed.png").arg(QLatin1String(b.type)));
  ASSERT_FALSE(normal.isNull());
  ASSERT_FALSE(pressed.isNull());
  EXPECT_EQ(normal.size(), QSize(b.width, b.height));
  EXPECT_EQ(pressed.size(), normal.size());
  EXPECT_TRUE(fullyOpaque(normal));
  EXPECT_TRUE(fullyOpaque(pressed));
  EXPECT_EQ(normal.pixel(4, 4), qRgb(0, 0, 159));
  EXPECT_EQ(pressed.pixel(4, 4), qRgb(0, 0, 159));
  // Compares the contents, so a pressed picture that is a plain copy of the normal one fails.
  EXPECT_NE(normal, pressed);
}

INSTANTIATE_TEST_SUITE_P(assets, ButtonTest, testing::ValuesIn(kButtons),
                         [](const auto& test) {
                           std::string name = test.param.type;
                           // gtest does not accept hyphens in test names: one-by-two becomes
                           // one_by_two.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(assets, SetupPictureHasPaletteAndTransparentColourInTheCorner) {
  QFile f(":/buttons/setup.bmp");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray head = f.read(54);
  ASSERT_EQ(head.size(), 54);
  EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 28), 8);
  const QImage img(":/buttons/setup.bmp");
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(27, 24));
  // Row 23 is the last of 24, so this is the bottom left corner.
  EXPECT_EQ(img.pixel(0, 23), qRgb(239, 235, 222));
}

class IconTest : public testing::TestWithParam<int> {};

TEST_P(IconTest, SquareWithTransparentCorners) {
  const int size = GetParam();
  const QImage img(QStringLiteral(":/icon/morvela-%1.png").arg(size));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(size, size));
  EXPECT_TRUE(img.hasAlphaChannel());
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  // The centre must be solid, which keeps a wholly transparent picture from passing on its corner
  // alone.
  EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255);
}

// Each size is a picture file of its own, such as morvela-16.png.
INSTANTIATE_TEST_SUITE_P(assets, IconTest, testing::Values(16, 24, 32, 48, 64, 128));

}  // namespace
