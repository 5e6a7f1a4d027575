#pragma once

#include <QImage>

#include <array>

#include "sheet/glyph_id.h"

namespace morvela {

// The pixels of the handwritten pictures, by id: loaded once from the
// program's resources and never changed. Copies share the pixels.
class GlyphSet {
public:
  // The pictures by id; GlyphId::None's is normally null.
  explicit GlyphSet(std::array<QImage, kGlyphCount> images) : images_(std::move(images)) {}

  // Throws std::runtime_error naming a picture that is missing.
  static GlyphSet Load();

  // The glyph's picture; null for GlyphId::None, which draws nothing.
  const QImage& Image(GlyphId glyph) const { return images_.at(static_cast<std::size_t>(glyph)); }

private:
  std::array<QImage, kGlyphCount> images_;
};

} // namespace morvela
