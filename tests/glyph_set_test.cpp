/*
 * Compares the glyph pictures with the bitmaps in the Qt resources, then checks how PainterDrawing
 * stretches them. The first tests look at the images from Glyphs() directly: content, sharing
 * between copies, pixel format. The later ones go through Paint, which draws one glyph on a white
 * canvas. Stretched digits are judged by mean grey difference under a tolerance, because smoothing
 * at different sizes does not give identical pixels.
 */
#include "outputs/glyph_set.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <string>

#include "outputs/painter_drawing.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::Glyphs;

QImage Resource(const char* name) { return QImage(QStringLiteral(":/glyphs/%1.bmp").arg(QLatin1String(name))); }

class DigitGlyphTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(DigitGlyphTest, IsThePictureOfThatDigit) {
  const std::int32_t digit = GetParam();
  // The temporary string lives until the full expression ends, so c_str() stays valid while
  // Resource copies the name.
  EXPECT_EQ(Glyphs().Image(*DigitGlyph(digit)), Resource(("digit" + std::to_string(digit)).c_str()));
  EXPECT_EQ(Glyphs().Image(*RedDigitGlyph(digit)), Resource(("red-digit" + std::to_string(digit)).c_str()));
}

// The end of Range is exclusive, so the digits are 0 to 9.
INSTANTIATE_TEST_SUITE_P(Digits, DigitGlyphTest, ::testing::Range(0, 10));

TEST(GlyphSetTest, SignAndHeaderPicturesAreTheirOwn) {
  struct Case {
    GlyphId id;
    const char* resource;
  };
  for (const Case& c : {Case{GlyphId::Times, "times"}, Case{GlyphId::Name, "name"}, Case{GlyphId::Open, "open"},
                        Case{GlyphId::Close, "close"}})
    EXPECT_EQ(Glyphs().Image(c.id), Resource(c.resource)) << c.resource;
  EXPECT_TRUE(Glyphs().Image(GlyphId::None).isNull());
}

TEST(GlyphSetTest, CopiesShareThePixels) {
  const GlyphSet copy = Glyphs();
  for (std::size_t i = 0; i < kGlyphCount; ++i) {
    const auto glyph = static_cast<GlyphId>(i);
    // Equal cache keys mean shared pixel data; comparing the images with == would also accept a
    // deep copy.
    EXPECT_EQ(copy.Image(glyph).cacheKey(), Glyphs().Image(glyph).cacheKey()) << i;
  }
}

TEST(GlyphSetTest, DigitThreeIsTheTwentyFourBitPictureTheOthersUseAPalette) {
  EXPECT_NE(Glyphs().Image(GlyphId::Digit3).format(), QImage::Format_Indexed8);
  EXPECT_FALSE(Glyphs().Image(GlyphId::Digit3).hasAlphaChannel());
  for (std::int32_t digit : {0, 1, 2, 4, 5, 6, 7, 8, 9})
    EXPECT_EQ(Glyphs().Image(*DigitGlyph(digit)).format(), QImage::Format_Indexed8) << digit;
}

// Paints one picture into a white image of the given size, stretched to fill it.
QImage Paint(GlyphId glyph, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterDrawing::Prepare(painter);
  PainterDrawing drawing(painter, Glyphs());
  drawing.StretchDraw({0, 0, size.width(), size.height()}, glyph);
  // Painting must end before the image is returned, since the painter is destroyed only after the
  // return value is made.
  painter.end();
  return image;
}

// Mean grey difference per pixel, from 0 to 255: if a quarter of the pixels go from white to
// black, it is 63.75. The loops follow the size of a, so b must be at least as large and a must
// not be empty.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

class StretchDrawTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(StretchDrawTest, SameShapeAtEverySizeAndDigitThreeLikeTheOthers) {
  const GlyphId glyph = *DigitGlyph(GetParam());
  const QImage small = Paint(glyph, {53, 75});
  const QImage large = Paint(glyph, {125, 175});
  const QImage own = Glyphs().Image(glyph).convertToFormat(QImage::Format_RGB32);
  const auto scaled = [](const QImage& image) {
    return image.scaled(53, 75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  // Ink fills the rectangle as it fills the picture: stretched, not centred or cropped.
  EXPECT_LT(MeanDifference(small, scaled(own)), 12.0);
  EXPECT_LT(MeanDifference(scaled(large), scaled(own)), 12.0);
  // And there is ink at all: a stretched blank would also match a blank.
  QImage white(53, 75, QImage::Format_RGB32);
  white.fill(Qt::white);
  // Over 53 by 75 pixels, a mean above 1.0 needs a total above 3975, which is about 16 fully black
  // pixels.
  EXPECT_GT(MeanDifference(small, white), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Digits, StretchDrawTest, ::testing::Values(0, 1, 3, 8));

TEST(EmptyPictureTest, DrawsNothing) {
  QImage white(40, 40, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(Paint(GlyphId::None, {40, 40}), white);
}

} // namespace
} // namespace morvela
