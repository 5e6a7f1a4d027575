/*
 * Fills a GlyphSet from the program's resources, stopping with an exception at the first picture
 * that is missing, and finds digit pictures in a set by value.
 */
#include "sheet/glyph_set.h"

#include <QString>

#include <stdexcept>
#include <string>

namespace morvela {
namespace {

Picture Load(GlyphId id, const QString& resource) {
  Picture picture{id, QImage(resource)};
  // QImage does not throw when a load fails, it is just left null, so the failure has to be caught
  // here.
  if (picture.IsEmpty()) throw std::runtime_error("missing picture " + resource.toStdString());
  return picture;
}

} // namespace

GlyphSet GlyphSet::Load() {
  GlyphSet glyphs;
  // Inside this member a plain Load would name GlyphSet::Load, hence the qualified calls.
  for (std::int32_t digit = 0; digit <= 9; ++digit)
    glyphs.Digits[static_cast<std::size_t>(digit)] =
        morvela::Load(static_cast<GlyphId>(digit), QStringLiteral(":/glyphs/digit%1.bmp").arg(digit));
  // Red ids start after the black ones: 3 gives 10 + 3 = 13, RedDigit3.
  for (std::int32_t digit = 0; digit <= 9; ++digit)
    glyphs.RedDigits[static_cast<std::size_t>(digit)] =
        morvela::Load(static_cast<GlyphId>(static_cast<std::int32_t>(GlyphId::RedDigit0) + digit),
                      QStringLiteral(":/glyphs/red-digit%1.bmp").arg(digit));
  glyphs.Times = morvela::Load(GlyphId::Times, QStringLiteral(":/glyphs/times.bmp"));
  glyphs.Name = morvela::Load(GlyphId::Name, QStringLiteral(":/glyphs/name.bmp"));
  glyphs.Open = morvela::Load(GlyphId::Open, QStringLiteral(":/glyphs/open.bmp"));
  glyphs.Close = morvela::Load(GlyphId::Close, QStringLiteral(":/glyphs/close.bmp"));
  return glyphs;
}

// The pointer leads into glyphs itself, so it must not outlive that set.
const Picture* DigitGlyph(const GlyphSet& glyphs, std::int32_t digit) {
  if (digit < 0 || digit > 9) return nullptr;
  return &glyphs.Digits[static_cast<std::size_t>(digit)];
}

const Picture* RedDigitGlyph(const GlyphSet& glyphs, std::int32_t digit) {
  if (digit < 0 || digit > 9) return nullptr;
  return &glyphs.RedDigits[static_cast<std::size_t>(digit)];
}

} // namespace morvela
