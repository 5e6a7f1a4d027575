#include "sheet/glyph_set.h"

#include <QString>

#include <stdexcept>

namespace morvela {

std::int32_t GlyphCode = 0;

namespace {

Picture Load(GlyphId id, const char* resource) {
  Picture picture{id, QImage(QString::fromLatin1(resource))};
  if (picture.IsEmpty()) throw std::runtime_error(std::string("missing picture ") + resource);
  return picture;
}

} // namespace

TForm2::TForm2()
    : Image11(Load(GlyphId::Digit1, ":/glyphs/digit1.bmp")),
      Image12(Load(GlyphId::Digit2, ":/glyphs/digit2.bmp")),
      Image13(Load(GlyphId::Digit3, ":/glyphs/digit3.bmp")),
      Image14(Load(GlyphId::Digit4, ":/glyphs/digit4.bmp")),
      Image15(Load(GlyphId::Digit5, ":/glyphs/digit5.bmp")),
      Image16(Load(GlyphId::Digit6, ":/glyphs/digit6.bmp")),
      Image17(Load(GlyphId::Digit7, ":/glyphs/digit7.bmp")),
      Image18(Load(GlyphId::Digit8, ":/glyphs/digit8.bmp")),
      Image19(Load(GlyphId::Digit9, ":/glyphs/digit9.bmp")),
      Image20(Load(GlyphId::Digit0, ":/glyphs/digit0.bmp")),
      Image34(Load(GlyphId::Times, ":/glyphs/times.bmp")),
      Image41(Load(GlyphId::Name, ":/glyphs/name.bmp")),
      Image42(Load(GlyphId::Open, ":/glyphs/open.bmp")),
      Image43(Load(GlyphId::Close, ":/glyphs/close.bmp")) {}

const Picture* TForm2::DigitPicture(std::int32_t code) const {
  // The zero comes after the nine among the holder's pictures.
  switch (code) {
  case 1: return &Image11;
  case 2: return &Image12;
  case 3: return &Image13;
  case 4: return &Image14;
  case 5: return &Image15;
  case 6: return &Image16;
  case 7: return &Image17;
  case 8: return &Image18;
  case 9: return &Image19;
  case 0: return &Image20;
  default: return nullptr;
  }
}

const TForm2& Form2() {
  static const TForm2 holder;
  return holder;
}

void GlyphSelector::print02Click() {
  if (const Picture* selected = holder_.DigitPicture(GlyphCode)) image_ = *selected;
}

} // namespace morvela
