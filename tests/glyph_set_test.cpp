#include "sheet/glyph_set.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <climits>
#include <cmath>
#include <string>

#include "sheet/painter_drawing.h"

namespace morvela {
namespace {

const GlyphSet& Glyphs() {
  static const GlyphSet glyphs = GlyphSet::Load();
  return glyphs;
}

QImage Resource(const char* name) { return QImage(QStringLiteral(":/glyphs/%1.bmp").arg(QLatin1String(name))); }

class DigitGlyphTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(DigitGlyphTest, IsThePictureOfThatDigit) {
  const std::int32_t digit = GetParam();
  const Picture* glyph = DigitGlyph(Glyphs(), digit);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->Id, static_cast<GlyphId>(digit));
  EXPECT_EQ(glyph->Image, Resource(("digit" + std::to_string(digit)).c_str()));
  // The set's own picture, not a copy: the PDF engine embeds shared images once.
  EXPECT_EQ(glyph->Image.cacheKey(), Glyphs().Digits[static_cast<std::size_t>(digit)].Image.cacheKey());
}

INSTANTIATE_TEST_SUITE_P(Digits, DigitGlyphTest, ::testing::Range(0, 10));

TEST(DigitGlyphTest, NoGlyphOutsideZeroToNine) {
  for (std::int32_t value : {10, 15, -1, -10, INT_MAX, INT_MIN}) EXPECT_EQ(DigitGlyph(Glyphs(), value), nullptr) << value;
}

TEST(GlyphSetTest, SignAndHeaderPicturesAreTheirOwn) {
  const GlyphSet& glyphs = Glyphs();
  struct Case {
    const Picture& picture;
    GlyphId id;
    const char* resource;
  };
  for (const Case& c : {Case{glyphs.Times, GlyphId::Times, "times"}, Case{glyphs.Name, GlyphId::Name, "name"},
                        Case{glyphs.Open, GlyphId::Open, "open"}, Case{glyphs.Close, GlyphId::Close, "close"}}) {
    EXPECT_EQ(c.picture.Id, c.id) << c.resource;
    EXPECT_EQ(c.picture.Image, Resource(c.resource)) << c.resource;
  }
}

TEST(GlyphSetTest, CopiesShareThePixels) {
  const GlyphSet copy = Glyphs();
  for (std::size_t d = 0; d < 10; ++d) EXPECT_EQ(copy.Digits[d].Image.cacheKey(), Glyphs().Digits[d].Image.cacheKey());
  EXPECT_EQ(copy.Times.Image.cacheKey(), Glyphs().Times.Image.cacheKey());
}

TEST(GlyphSetTest, DigitThreeIsTheTwentyFourBitPictureTheOthersUseAPalette) {
  EXPECT_NE(DigitGlyph(Glyphs(), 3)->Image.format(), QImage::Format_Indexed8);
  EXPECT_FALSE(DigitGlyph(Glyphs(), 3)->Image.hasAlphaChannel());
  for (std::int32_t digit : {0, 1, 2, 4, 5, 6, 7, 8, 9})
    EXPECT_EQ(DigitGlyph(Glyphs(), digit)->Image.format(), QImage::Format_Indexed8) << digit;
}

// Paints one picture into a white image of the given size, stretched to fill it.
QImage Paint(const Picture& picture, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterDrawing::Prepare(painter);
  PainterDrawing drawing(painter);
  drawing.StretchDraw({0, 0, size.width(), size.height()}, picture);
  painter.end();
  return image;
}

double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

class StretchDrawTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(StretchDrawTest, SameShapeAtEverySizeAndDigitThreeLikeTheOthers) {
  const Picture& glyph = *DigitGlyph(Glyphs(), GetParam());
  const QImage small = Paint(glyph, {53, 75});
  const QImage large = Paint(glyph, {125, 175});
  const QImage own = glyph.Image.convertToFormat(QImage::Format_RGB32);
  const auto scaled = [](const QImage& image) {
    return image.scaled(53, 75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  // Ink fills the rectangle as it fills the picture: stretched, not centred or cropped.
  EXPECT_LT(MeanDifference(small, scaled(own)), 12.0);
  EXPECT_LT(MeanDifference(scaled(large), scaled(own)), 12.0);
  // And there is ink at all: a stretched blank would also match a blank.
  QImage white(53, 75, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_GT(MeanDifference(small, white), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Digits, StretchDrawTest, ::testing::Values(0, 1, 3, 8));

TEST(EmptyPictureTest, DrawsNothing) {
  QImage white(40, 40, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(Paint(Picture{}, {40, 40}), white);
}

} // namespace
} // namespace morvela
