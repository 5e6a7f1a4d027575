#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace morvela {

// A picture of the window built into the program as its bare pixels (see
// assets/picture_pixels.cpp), by its source's name ("buttons/setup.bmp"):
// nothing is decoded. A null image when there is no such picture.
QImage WindowPicture(const QString& name);

// The program's icon in every size it is drawn at.
QIcon ProgramIcon();

} // namespace morvela
