#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace assets {

struct Picture {
  QString file;
  QImage image;
};

// image1.png-image5.png, the five picture buttons, then their pressed twins
// image6.png-image10.png in the same order.
std::vector<Picture> makeButtons();

// The 27x24, 256-colour picture of the printer-setup button.
QImage makeSetupPicture();

void writeButtons(const std::vector<Picture>& buttons, const QImage& setup, const QString& dir);

}  // namespace assets
