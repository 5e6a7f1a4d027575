#pragma once

#include "glyphs.h"

#include <QImage>
#include <QString>

#include <vector>

namespace assets {

struct RedDigit {
  QString file;  // e.g. "red-digit3.bmp"
  QImage image;  // Format_Indexed8, palette indexed by the black digit's grey
};

// The ten digits in red ink for the worked keys, 0 to 9, and the decimal
// point: the black pictures pixel for pixel, each grey turned into the same
// coverage of red on white, so strokes and anti-aliasing are the black ones'
// own.
std::vector<RedDigit> makeRedDigits(const std::vector<Glyph>& glyphs);

void writeRedDigits(const std::vector<RedDigit>& digits, const QString& dir);

}  // namespace assets
