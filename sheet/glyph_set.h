#pragma once

#include <cstdint>

#include "sheet/picture.h"

namespace morvela {

// The digit that print02Click selects next (0 to 9).
extern std::int32_t GlyphCode;

// Holder of the fourteen handwritten pictures, loaded once from the
// program's resources and never changed.
class TForm2 {
public:
  TForm2();  // throws std::runtime_error naming a picture that is missing

  Picture Image11, Image12, Image13, Image14, Image15, Image16, Image17, Image18, Image19, Image20;
  Picture Image34;  // times sign
  Picture Image41;  // the word なまえ
  Picture Image42;  // opening bracket
  Picture Image43;  // closing bracket

  // The picture of digit code 0 to 9, or nullptr for any other code.
  const Picture* DigitPicture(std::int32_t code) const;
};

// The one holder of the program, created on first use.
const TForm2& Form2();

// The scratch picture of the hidden image control and the handler that fills it.
class GlyphSelector {
public:
  explicit GlyphSelector(const TForm2& holder) : holder_(holder) {}

  // Puts the picture of GlyphCode into Image(); a code outside 0 to 9 changes nothing.
  void print02Click();
  const Picture& Image() const { return image_; }

private:
  const TForm2& holder_;
  Picture image_;  // empty until the first selection
};

} // namespace morvela
