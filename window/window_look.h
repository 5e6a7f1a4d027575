#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "problems/sheet_types.h"

class QWidget;

namespace morvela {

// The main window's look: its face, its colours and its pictures.

// The window's navy ground.
inline const QColor kWindowNavy(0, 0, 128);

// The window's Japanese face at a pixel size.
QFont WindowFont(int pixelSize);

// Text colour for every state: the window looks the same while a sheet
// prints and the controls are disabled.
void SetTextColour(QWidget* widget, const QColor& colour);

// A sheet type's picture, or its pressed twin.
QPixmap ButtonPicture(TSheetType type, bool pressed);

// The printer-setup picture, with its bottom-left colour made transparent.
QIcon SetupPicture();

} // namespace morvela
