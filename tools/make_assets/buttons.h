#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace assets {

struct Picture {
  QString file;
  QImage image;
};

// TYPE.png for the picture button of each sheet type (one-by-two.png …), then
// its pressed twin TYPE-pressed.png, in the order of the sheet types.
std::vector<Picture> makeButtons();

// The 27x24, 256-colour picture of the printer-setup button.
QImage makeSetupPicture();

void writeButtons(const std::vector<Picture>& buttons, const QImage& setup, const QString& dir);

}  // namespace assets
