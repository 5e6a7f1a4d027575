/*
 * Reads the pictures from the program's resources into an array indexed by glyph id and wraps the
 * filled array in a GlyphSet. A picture that cannot be read ends the load with an exception, so a
 * caller never gets a half-filled set.
 */
#include "outputs/glyph_set.h"

#include <QString>

#include <stdexcept>
#include <string>

namespace morvela {
namespace {

// QImage reports an unreadable file just by being null. Left unchecked, that null would pass for
// GlyphId::None's and the picture would be skipped in drawing.
QImage Load(const QString& resource) {
  QImage image(resource);
  if (image.isNull()) throw std::runtime_error("missing picture " + resource.toStdString());
  return image;
}

std::size_t Index(GlyphId glyph) { return static_cast<std::size_t>(glyph); }

} // namespace

GlyphSet GlyphSet::Load() {
  std::array<QImage, kGlyphCount> images;
  // Qualified as morvela::Load, since a plain Load here would find the member.
  for (std::int32_t digit = 0; digit <= 9; ++digit)
    images[Index(*DigitGlyph(digit))] = morvela::Load(QStringLiteral(":/glyphs/digit%1.bmp").arg(digit));
  for (std::int32_t digit = 0; digit <= 9; ++digit)
    images[Index(*RedDigitGlyph(digit))] = morvela::Load(QStringLiteral(":/glyphs/red-digit%1.bmp").arg(digit));
  images[Index(GlyphId::Times)] = morvela::Load(QStringLiteral(":/glyphs/times.bmp"));
  images[Index(GlyphId::Name)] = morvela::Load(QStringLiteral(":/glyphs/name.bmp"));
  images[Index(GlyphId::Open)] = morvela::Load(QStringLiteral(":/glyphs/open.bmp"));
  images[Index(GlyphId::Close)] = morvela::Load(QStringLiteral(":/glyphs/close.bmp"));
  images[Index(GlyphId::Plus)] = morvela::Load(QStringLiteral(":/glyphs/plus.bmp"));
  images[Index(GlyphId::Minus)] = morvela::Load(QStringLiteral(":/glyphs/minus.bmp"));
  images[Index(GlyphId::Bracket)] = morvela::Load(QStringLiteral(":/glyphs/bracket.bmp"));
  images[Index(GlyphId::Point)] = morvela::Load(QStringLiteral(":/glyphs/point.bmp"));
  images[Index(GlyphId::RedPoint)] = morvela::Load(QStringLiteral(":/glyphs/red-point.bmp"));
  return GlyphSet(std::move(images));
}

} // namespace morvela
