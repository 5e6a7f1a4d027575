#pragma once

#include "raster.h"

#include <QImage>
#include <QString>

#include <vector>

namespace assets {

struct Glyph {
  QString file;        // e.g. "digit3.bmp"
  QImage image;        // Format_Grayscale8
  int bits = 8;        // depth the file is stored with
  InkStats target;     // wanted ink box (mean/stroke unused)
  InkStats ink;        // what was drawn
};

// The handwritten pictures: digits 0-9, times sign, なまえ, ( and ), the plus
// and minus signs, the curve of division's bracket and the decimal point.
std::vector<Glyph> makeGlyphs(const QString& fontFile);

void writeGlyphs(const std::vector<Glyph>& glyphs, const QString& dir);

}  // namespace assets
