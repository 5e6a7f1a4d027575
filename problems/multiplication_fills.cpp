#include "problems/multiplication_fills.h"

#include <stdexcept>

namespace morvela {

namespace {

struct Digits {
  std::int32_t A2 = 0, A1 = 0, A0 = 0;
  std::int32_t B2 = 0, B1 = 0, B0 = 0;

  Problem Pair() const { return {100 * A2 + 10 * A1 + A0, 100 * B2 + 10 * B1 + B0}; }
};

Digits DrawOneByTwo(RandomSource& random) {
  Digits d;
  d.A0 = random.Below(8) + 2;
  d.B0 = random.Below(10);
  d.B1 = random.Below(9) + 1;
  return d;
}

Digits DrawTwoByTwo(RandomSource& random) {
  Digits d;
  d.A0 = random.Below(10);
  d.A1 = random.Below(9) + 1;
  d.B0 = random.Below(10);
  d.B1 = random.Below(9) + 1;
  return d;
}

Digits DrawThreeByTwo(RandomSource& random) {
  Digits d;
  d.A0 = random.Below(10);
  d.A1 = random.Below(10);
  d.A2 = random.Below(9) + 1;
  d.B0 = random.Below(10);
  d.B1 = random.Below(9) + 1;
  return d;
}

// Both partial-product digits carry, and exactly one of the two columns that
// take those carries reaches ten.
bool PassesThreeByTwo(const Digits& d) {
  const std::int32_t s1 = (d.A0 * d.B0) / 10 + (d.A1 * d.B0) % 10;
  const std::int32_t s2 = (d.A1 * d.B0) / 10 + (d.A2 * d.B0) % 10;
  return d.A0 * d.B0 >= 10 && d.A1 * d.B0 >= 10 && ((s1 < 10) != (s2 < 10));
}

// The mixed types shorten the multiplicand by chance after all digits are
// drawn; r2 is drawn even when r1 already shortened it.
void ShortenMultiplicand(Digits& d, RandomSource& random) {
  const double r1 = random.Unit();
  if (r1 < 0.1 && d.A0 > 1) {
    d.A1 = 0;
    d.A2 = 0;
  }
  const double r2 = random.Unit();
  if (r2 < 0.3 && d.A1 > 1) d.A2 = 0;
}

Digits DrawMixed(RandomSource& random, bool threeDigitMultiplier) {
  Digits d;
  d.A2 = random.Below(9) + 1;
  d.A1 = random.Below(10);
  d.A0 = random.Below(10);
  d.B0 = random.Below(10);
  if (threeDigitMultiplier) {
    d.B1 = random.Below(10);
    d.B2 = random.Below(9) + 1;
  } else {
    d.B1 = random.Below(9) + 1;
  }
  ShortenMultiplicand(d, random);
  return d;
}

// No carry out of the ones and tens columns of the first partial product.
bool PassesMixed(const Digits& d) { return d.A0 * d.B0 <= 9 && d.A1 * d.B0 <= 9; }

} // namespace

std::optional<Problem> TryMultiplicationCandidate(TSheetType type, SheetLevel, RandomSource& random) {
  Digits d;
  bool passes = true;
  switch (type) {
  case TSheetType::stOneByTwo: d = DrawOneByTwo(random); break;
  case TSheetType::stTwoByTwo: d = DrawTwoByTwo(random); break;
  case TSheetType::stThreeByTwo:
    d = DrawThreeByTwo(random);
    passes = PassesThreeByTwo(d);
    break;
  case TSheetType::stMixedByTwo:
  case TSheetType::stMixedByThree:
    d = DrawMixed(random, type == TSheetType::stMixedByThree);
    passes = PassesMixed(d);
    break;
  default: throw std::invalid_argument("not one of the picture-button sheets");
  }
  if (!passes) return std::nullopt;
  return d.Pair();
}

} // namespace morvela
