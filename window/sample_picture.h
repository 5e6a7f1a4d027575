#pragma once

#include <QImage>

#include "outputs/glyph_set.h"
#include "problems/sheet_types.h"

namespace morvela {

// The sheet's first problem as the page draws it, in the handwritten
// pictures: drawn by the sheet's own renderer on a page of large print, and
// cut out close around its ink. Null when nothing was drawn there.
QImage SamplePicture(const Sheet& sheet, const GlyphSet& glyphs);

} // namespace morvela
