#pragma once

#include <QFont>

#include <cstdint>

class QPaintDevice;

namespace morvela {

// The font the page writes its text in (products, names, codes), sized so
// that its character cell, ascent plus descent, is the height asked for.
struct CellFont {
  QFont Font;
  int Ascent = 0;  // the baseline's distance below the cell's top
};

// The font at its default size, before any cell is asked for.
QFont AnswerFont();

// device: what the metrics are taken for; nullptr for the font's own.
CellFont FontForCell(std::int32_t height, const QPaintDevice* device);

// Throws PrintFailure when no font can write the digits of the answers: a
// page that writes text must not print boxes in their place.
void RequireTextFont();

} // namespace morvela
