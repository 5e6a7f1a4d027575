#include "sheet/glyph_set.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "sheet/painter_canvas.h"

namespace morvela {
namespace {

struct CodeCase {
  std::int32_t code;
  Picture TForm2::*picture;
};

class Print02ClickTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Print02ClickTest, SelectsTheHolderPictureOfTheCodeWithoutCopyingIt) {
  GlyphSelector selector(Form2());
  GlyphCode = GetParam().code;
  selector.print02Click();
  const Picture& expected = Form2().*(GetParam().picture);
  EXPECT_EQ(selector.Image().Id, expected.Id);
  // Sharing, not a deep copy: the PDF engine embeds shared images once.
  EXPECT_EQ(selector.Image().Image.cacheKey(), expected.Image.cacheKey());
  EXPECT_EQ(static_cast<int>(selector.Image().Id), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Print02ClickTest,
    ::testing::Values(CodeCase{0, &TForm2::Image20}, CodeCase{1, &TForm2::Image11}, CodeCase{2, &TForm2::Image12},
                      CodeCase{3, &TForm2::Image13}, CodeCase{4, &TForm2::Image14}, CodeCase{5, &TForm2::Image15},
                      CodeCase{6, &TForm2::Image16}, CodeCase{7, &TForm2::Image17}, CodeCase{8, &TForm2::Image18},
                      CodeCase{9, &TForm2::Image19}),
    [](const ::testing::TestParamInfo<CodeCase>& p) { return "code" + std::to_string(p.param.code); });

TEST(GlyphSelectorTest, EmptyBeforeTheFirstSelection) {
  GlyphSelector selector(Form2());
  EXPECT_TRUE(selector.Image().IsEmpty());
  GlyphCode = 15;
  selector.print02Click();
  EXPECT_TRUE(selector.Image().IsEmpty());
}

TEST(GlyphSelectorTest, CodesOutsideZeroToNineChangeNothing) {
  GlyphSelector selector(Form2());
  GlyphCode = 7;
  selector.print02Click();
  const qint64 seven = selector.Image().Image.cacheKey();
  for (std::int32_t code : {10, 15, -1, -10, 2147483647}) {
    GlyphCode = code;
    selector.print02Click();
    EXPECT_EQ(selector.Image().Id, GlyphId::Digit7) << code;
    EXPECT_EQ(selector.Image().Image.cacheKey(), seven) << code;
  }
}

TEST(GlyphSelectorTest, SameDigitTwiceLeavesTheSameImage) {
  GlyphSelector selector(Form2());
  GlyphCode = 4;
  selector.print02Click();
  const qint64 first = selector.Image().Image.cacheKey();
  selector.print02Click();
  EXPECT_EQ(selector.Image().Image.cacheKey(), first);
}

TEST(GlyphSetTest, DigitThreeIsTheTwentyFourBitPictureTheOthersUseAPalette) {
  EXPECT_NE(Form2().Image13.Image.format(), QImage::Format_Indexed8);
  EXPECT_FALSE(Form2().Image13.Image.hasAlphaChannel());
  for (std::int32_t code : {0, 1, 2, 4, 5, 6, 7, 8, 9})
    EXPECT_EQ(Form2().DigitPicture(code)->Image.format(), QImage::Format_Indexed8) << code;
}

// Paints sheets into an image, to see what the picture drawing does.
class ImageCanvas final : public PainterCanvas {
public:
  explicit ImageCanvas(QSize size) : image_(size, QImage::Format_RGB32) {}
  PageSize PageArea() override { return {image_.width(), image_.height()}; }
  void BeginDoc() override {
    image_.fill(Qt::white);
    ASSERT_TRUE(BeginPainting(image_));
  }
  void EndDoc() override { painter_.end(); }
  void AbortDoc() noexcept override { painter_.end(); }
  const QImage& Image() const { return image_; }

private:
  QImage image_;
};

QImage Draw(std::int32_t code, QSize size) {
  GlyphSelector selector(Form2());
  GlyphCode = code;
  selector.print02Click();
  ImageCanvas canvas(size);
  canvas.BeginDoc();
  canvas.StretchDraw({0, 0, size.width(), size.height()}, selector.Image());
  canvas.EndDoc();
  return canvas.Image();
}

double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

class StretchDrawTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(StretchDrawTest, SameShapeAtEverySizeAndDigitThreeLikeTheOthers) {
  const QImage small = Draw(GetParam(), {53, 75});
  const QImage large = Draw(GetParam(), {125, 175});
  const QImage own = Form2().DigitPicture(GetParam())->Image.convertToFormat(QImage::Format_RGB32);
  const auto scaled = [](const QImage& image) {
    return image.scaled(53, 75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  // Ink fills the rectangle as it fills the picture: stretched, not centred or cropped.
  EXPECT_LT(MeanDifference(small, scaled(own)), 12.0);
  EXPECT_LT(MeanDifference(scaled(large), scaled(own)), 12.0);
  // And there is ink at all: a stretched blank would also match a blank.
  EXPECT_GT(MeanDifference(small, QImage(53, 75, QImage::Format_RGB32)), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Digits, StretchDrawTest, ::testing::Values(0, 1, 3, 8));

TEST(EmptyPictureTest, DrawsNothing) {
  ImageCanvas canvas({40, 40});
  canvas.BeginDoc();
  canvas.StretchDraw({0, 0, 40, 40}, Picture{});
  canvas.EndDoc();
  QImage white(40, 40, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(canvas.Image(), white);
}

} // namespace
} // namespace morvela
