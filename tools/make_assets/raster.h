#pragma once

#include <QImage>
#include <QString>

namespace assets {

// Smallest box holding every pixel darker than mid-grey (value < 128), ends
// inclusive, plus the mean value of those pixels and an estimate of the pen width.
struct InkStats {
  bool any = false;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  double mean = 0.0;
  double stroke = 0.0;
};

// grey: Format_Grayscale8.
InkStats measureInk(const QImage& grey);

// Saves a BMP and reads its header back, so a Qt writer that silently picks
// another depth fails the run instead of shipping a wrong file.
void saveBmp(const QImage& image, const QString& path, int expectedBits);

void savePng(const QImage& image, const QString& path);

// Throws std::runtime_error with the message; the tool has no way to recover.
[[noreturn]] void fail(const QString& message);

}  // namespace assets
