#include "problems/sheet_types.h"

namespace morvela {

namespace {

struct Digits {
  std::int32_t a2 = 0, a1 = 0, a0 = 0;
  std::int32_t b2 = 0, b1 = 0, b0 = 0;

  Candidate Pair() const { return {100 * a2 + 10 * a1 + a0, 100 * b2 + 10 * b1 + b0}; }
};

Digits DrawOneByTwo(RandomSource& random) {
  Digits d;
  d.a0 = random.Below(8) + 2;
  d.b0 = random.Below(10);
  d.b1 = random.Below(9) + 1;
  return d;
}

Digits DrawTwoByTwo(RandomSource& random) {
  Digits d;
  d.a0 = random.Below(10);
  d.a1 = random.Below(9) + 1;
  d.b0 = random.Below(10);
  d.b1 = random.Below(9) + 1;
  return d;
}

Digits DrawThreeByTwo(RandomSource& random) {
  Digits d;
  d.a0 = random.Below(10);
  d.a1 = random.Below(10);
  d.a2 = random.Below(9) + 1;
  d.b0 = random.Below(10);
  d.b1 = random.Below(9) + 1;
  return d;
}

// Both partial-product digits carry, and exactly one of the two columns that
// take those carries reaches ten.
bool PassesThreeByTwo(const Digits& d) {
  const std::int32_t s1 = (d.a0 * d.b0) / 10 + (d.a1 * d.b0) % 10;
  const std::int32_t s2 = (d.a1 * d.b0) / 10 + (d.a2 * d.b0) % 10;
  return d.a0 * d.b0 >= 10 && d.a1 * d.b0 >= 10 && ((s1 < 10) != (s2 < 10));
}

// The mixed types shorten the multiplicand by chance after all digits are
// drawn; r2 is drawn even when r1 already shortened it.
void ShortenMultiplicand(Digits& d, RandomSource& random) {
  const double r1 = random.Unit();
  if (r1 < 0.1 && d.a0 > 1) {
    d.a1 = 0;
    d.a2 = 0;
  }
  const double r2 = random.Unit();
  if (r2 < 0.3 && d.a1 > 1) d.a2 = 0;
}

Digits DrawMixed(RandomSource& random, bool threeDigitMultiplier) {
  Digits d;
  d.a2 = random.Below(9) + 1;
  d.a1 = random.Below(10);
  d.a0 = random.Below(10);
  d.b0 = random.Below(10);
  if (threeDigitMultiplier) {
    d.b1 = random.Below(10);
    d.b2 = random.Below(9) + 1;
  } else {
    d.b1 = random.Below(9) + 1;
  }
  ShortenMultiplicand(d, random);
  return d;
}

// No carry out of the ones and tens columns of the first partial product.
bool PassesMixed(const Digits& d) { return d.a0 * d.b0 <= 9 && d.a1 * d.b0 <= 9; }

} // namespace

std::optional<TSheetType> SheetTypeNamed(std::string_view name) {
  for (const SheetTypeRow& row : SheetTypes) {
    if (row.Name == name) return row.Type;
  }
  return std::nullopt;
}

std::optional<Candidate> TryCandidate(TSheetType type, RandomSource& random) {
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
  }
  if (!passes) return std::nullopt;
  return d.Pair();
}

Candidate DrawCandidate(TSheetType type, RandomSource& random) {
  for (;;) {
    if (const auto candidate = TryCandidate(type, random)) return *candidate;
  }
}

Sheet FillSheet(TSheetType type, RandomSource& random) {
  Sheet sheet;
  sheet.Type = type;
  sheet.Problems = FillProblems(RowOf(type).ProblemKind, [&] { return DrawCandidate(type, random); });
  return sheet;
}

Sheet FillSheet(TSheetType type, std::uint32_t seed) {
  PcgSource random(seed);
  Sheet sheet = FillSheet(type, random);
  sheet.Seed = seed;
  return sheet;
}

} // namespace morvela
