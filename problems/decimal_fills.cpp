#include "problems/decimal_fills.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "problems/decimal_division.h"

namespace morvela {
namespace {

// Every draw is a statement of its own: the order in which a function's
// arguments, or the operands of +, are worked out is the compiler's, and a
// seed must give the same sheet in the browser as on the desktop.
//
// Every level's rule lives in one classifier a kind: a draw proposes a
// problem likely to meet the level asked for, and is kept only if its
// kind's classifier gives that level. So the levels cannot overlap, and the
// draws only decide how often each problem comes.

// ---- Numbers as the draws make them ---------------------------------------

constexpr Number kHundred{100};
constexpr Number kOne{1};

// A whole part of at most `digits` digits (0, 1 or 2); with two, one digit
// or two, each as likely, so that a sheet is not all tens.
std::int64_t WholePart(std::int32_t digits, RandomSource& random) {
  if (digits <= 0) return 0;
  if (digits == 1 || random.Below(2) == 0) return random.Below(10);
  return 10 + random.Below(90);
}

// A whole number of one digit or two, each as likely; never 0.
Number DrawWhole(RandomSource& random) {
  return random.Below(2) == 0 ? Number{1 + random.Below(9)} : Number{10 + random.Below(90)};
}

// A number with `places` places whose last digit is not 0, with the whole part given.
Number DecimalWithWhole(std::int64_t whole, std::int32_t places, RandomSource& random) {
  const auto inner = static_cast<std::int32_t>(PowerOfTen(places - 1));
  const std::int64_t before = random.Below(inner);
  const std::int64_t last = 1 + random.Below(9);
  return {whole * PowerOfTen(places) + before * 10 + last, places};
}

Number DrawDecimal(std::int32_t places, std::int32_t wholeDigits, RandomSource& random) {
  return DecimalWithWhole(WholePart(wholeDigits, random), places, random);
}

// A number as a pupil writes it: a whole number other than 0, or a decimal
// whose last digit is not 0 (2.30 is written 2.3).
bool IsWritten(const Number& n) { return n.Digits > 0 && n.Places >= 0 && (n.IsWhole() || n.Digits % 10 != 0); }

template <std::size_t N>
SheetLevel OneOf(const std::array<SheetLevel, N>& levels, RandomSource& random) {
  return levels[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(N)))];
}

template <typename T, std::size_t N>
const T& OneOf(const std::array<T, N>& items, RandomSource& random) {
  return items[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(N)))];
}

// Mixed: one of the kind's other levels, each as likely.
SheetLevel DrawLevel(const SheetTypeRow& row, RandomSource& random) {
  const std::span<const SheetLevel> others = row.Levels.subspan(1);
  return others[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(others.size())))];
}

const SheetTypeRow& CheckedRow(TSheetType type, SheetLevel level, SheetFamily family) {
  const SheetTypeRow& row = RowOf(type);
  if (row.Family != family) throw std::invalid_argument("the sheet type is of another family");
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  return row;
}

using Classifier = std::optional<SheetLevel> (*)(const SheetTypeRow& row, const Problem& problem);
using Proposer = Problem (*)(const SheetTypeRow& row, SheetLevel level, RandomSource& random);

std::optional<Problem> TryFamily(TSheetType type, SheetLevel level, RandomSource& random, SheetFamily family,
                                 Proposer propose, Classifier classify) {
  const SheetTypeRow& row = CheckedRow(type, level, family);
  if (level == SheetLevel::Mixed) level = DrawLevel(row, random);
  const Problem problem = propose(row, level, random);
  if (classify(row, problem) != level) return std::nullopt;
  return problem;
}

// ---- Addition and subtraction ---------------------------------------------

// A term: a whole number or a decimal of at most `places` places, below 100.
bool IsTerm(const Number& n, std::int32_t places) { return IsWritten(n) && n.Places <= places && n < kHundred; }

bool IsTenthsKind(const SheetTypeRow& row) { return row.FirstDigits.Most == 3; }

std::optional<SheetLevel> TenthsLevel(const SheetTypeRow& row, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  if (!IsTerm(a, 1) || !IsTerm(b, 1) || (a.IsWhole() && b.IsWhole())) return std::nullopt;
  const std::int32_t ta = DigitAt(a, -1), tb = DigitAt(b, -1);
  if (row.Op == Operation::Add) {
    if (Sum(a, b) >= kHundred) return std::nullopt;
    if (a.IsWhole() || b.IsWhole()) return SheetLevel::WholeAndDecimal;
    if (ta + tb == 10) return SheetLevel::ZeroTenths;
    if (ta + tb > 10) return SheetLevel::CarryToOnes;
    // A carry of the ones alone is whole-number work: on no level.
    if (DigitAt(a, 0) + DigitAt(b, 0) >= 10) return std::nullopt;
    return SheetLevel::NoCarry;
  }
  if (a <= b || b.IsWhole()) return std::nullopt;
  if (a.IsWhole()) return SheetLevel::WholeAndDecimal;
  if (ta == tb) return SheetLevel::ZeroTenths;
  if (ta < tb) return SheetLevel::BorrowFromOnes;
  if (DigitAt(a, 0) < DigitAt(b, 0)) return std::nullopt;
  return SheetLevel::NoBorrow;
}

std::optional<SheetLevel> HundredthsLevel(const SheetTypeRow& row, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  if (!IsTerm(a, 3) || !IsTerm(b, 3) || (a.IsWhole() && b.IsWhole())) return std::nullopt;
  if (row.Op == Operation::Add ? Sum(a, b) >= kHundred : a <= b) return std::nullopt;
  const Number answer = row.Op == Operation::Add ? Sum(a, b) : Difference(a, b);
  const bool bothHundredths = a.Places == 2 && b.Places == 2;
  if (TrailingZeros(answer) > 0) {
    if (bothHundredths) return SheetLevel::StrikeZeros;
    return std::nullopt;
  }
  if (answer < kOne) {
    const auto tenthsOrHundredths = [](const Number& n) { return n.Places == 1 || n.Places == 2; };
    if (tenthsOrHundredths(a) && tenthsOrHundredths(b)) return SheetLevel::BelowOne;
    return std::nullopt;
  }
  if (a.Places == b.Places) {
    if (bothHundredths) return SheetLevel::SamePlaces;
    return std::nullopt;
  }
  if (std::max(a.Places, b.Places) >= 2) return SheetLevel::RaggedPlaces;
  return std::nullopt;
}

std::optional<SheetLevel> ColumnsLevel(const SheetTypeRow& row, const Problem& p) {
  return IsTenthsKind(row) ? TenthsLevel(row, p) : HundredthsLevel(row, p);
}

// A difference has the larger number on top.
Problem Ordered(const SheetTypeRow& row, Number a, Number b) {
  if (row.Op == Operation::Subtract && a < b) std::swap(a, b);
  return {a, b};
}

Problem ProposeTenths(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  if (level != SheetLevel::WholeAndDecimal) {
    const Number a = DrawDecimal(1, 2, random);
    const Number b = DrawDecimal(1, 2, random);
    return Ordered(row, a, b);
  }
  const Number whole = DrawWhole(random), decimal = DrawDecimal(1, 2, random);
  // A difference takes the whole number from the decimal's top: 5 - 2.7.
  if (row.Op == Operation::Subtract || random.Below(2) == 0) return {whole, decimal};
  return {decimal, whole};
}

// The places of the two numbers of a ragged sum or difference: different,
// the larger two or three.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 10> kRaggedPlaces{{
    {0, 2}, {2, 0}, {0, 3}, {3, 0}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2},
}};

Number DrawTerm(std::int32_t places, RandomSource& random) {
  return places == 0 ? DrawWhole(random) : DrawDecimal(places, 2, random);
}

Problem ProposeHundredths(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  switch (level) {
  case SheetLevel::RaggedPlaces: {
    const auto [first, second] = OneOf(kRaggedPlaces, random);
    const Number a = DrawTerm(first, random);
    const Number b = DrawTerm(second, random);
    return Ordered(row, a, b);
  }
  case SheetLevel::BelowOne: {
    const std::int32_t pa = 1 + random.Below(2), pb = 1 + random.Below(2);
    if (row.Op == Operation::Add) return {DrawDecimal(pa, 0, random), DrawDecimal(pb, 0, random)};
    // Below 1: the whole parts equal or one apart.
    const Number a = DrawDecimal(pa, 2, random);
    const std::int64_t whole = a.Digits / PowerOfTen(pa);
    return Ordered(row, a, DecimalWithWhole(std::max<std::int64_t>(0, whole - random.Below(2)), pb, random));
  }
  default: {
    const Number a = DrawDecimal(2, 2, random);
    const Number b = DrawDecimal(2, 2, random);
    return Ordered(row, a, b);
  }
  }
}

Problem ProposeColumns(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  return IsTenthsKind(row) ? ProposeTenths(row, level, random) : ProposeHundredths(row, level, random);
}

// ---- Multiplication -------------------------------------------------------

// A decimal of one or two places written with at most three digits: 0.6,
// 23.5, 0.25, 4.05.
bool IsDecimalFactor(const Number& n) {
  return IsWritten(n) && (n.Places == 1 || n.Places == 2) && DigitCount(n) <= 3;
}

// Whole multipliers are 2 to 9, or 11 to 99 but not the tens; a decimal one
// has one place, 0.2 to 9.9.
bool IsMultiplier(const SheetTypeRow& row, const Number& n) {
  if (row.SecondDigits.Most == 1) return n.IsWhole() && n.Digits >= 2 && n.Digits <= 9;
  if (row.Type == TSheetType::stDecMulDecimal) return IsWritten(n) && n.Places == 1 && n.Digits >= 2 && n.Digits <= 99;
  return n.IsWhole() && n.Digits >= 11 && n.Digits <= 99 && n.Digits % 10 != 0;
}

bool MultipliesDecimals(const SheetTypeRow& row) { return row.Type == TSheetType::stDecMulDecimal; }

std::optional<SheetLevel> ProductLevel(const SheetTypeRow& row, const Problem& p) {
  if (!IsDecimalFactor(p.First) || !IsMultiplier(row, p.Second)) return std::nullopt;
  const Number product = Product(p.First, p.Second);
  if (TrailingZeros(product) > 0) return SheetLevel::StrikeZeros;
  if (MultipliesDecimals(row) && product < kOne) return SheetLevel::BelowOne;
  return SheetLevel::PlainProduct;
}

Number DrawFactor(std::int32_t wholeDigits, RandomSource& random) {
  const std::int32_t places = 1 + random.Below(2);
  return DrawDecimal(places, std::min(wholeDigits, 3 - places), random);
}

// The multiplier's last digit, as a draw; those a product can end in 0 by.
constexpr std::array<std::int64_t, 5> kZeroMakers{2, 4, 5, 6, 8};

// A multiplier of the kind: whole, 2 to 9 or 11 to 99 but the tens, or a
// decimal of one place, 0.2 to 9.9 (below 1 where `small`); its last digit
// one of `lasts` where they are given.
Number DrawMultiplier(const SheetTypeRow& row, bool small, const std::int64_t* lasts, std::size_t count,
                      RandomSource& random) {
  const auto last = [&](std::int64_t lowest) {
    if (lasts != nullptr) return lasts[random.Below(static_cast<std::int32_t>(count))];
    return lowest + random.Below(static_cast<std::int32_t>(10 - lowest));
  };
  if (MultipliesDecimals(row)) {
    const std::int64_t whole = small ? 0 : random.Below(10);
    const std::int64_t tenths = last(whole == 0 ? 2 : 1);
    return {whole * 10 + tenths, 1};
  }
  if (row.SecondDigits.Most == 1) return Number{last(2)};
  const std::int64_t tens = 1 + random.Below(9);
  const std::int64_t ones = last(1);
  return Number{10 * tens + ones};
}

// A product that ends in 0 after its point: the multiplier drawn first, each
// of those that can make one as likely as another, then a multiplicand whose
// last digit makes it (5 under an even one, an even one under a 5).
Problem ProposeZeroEnding(const SheetTypeRow& row, RandomSource& random) {
  const Number multiplier = DrawMultiplier(row, false, kZeroMakers.data(), kZeroMakers.size(), random);
  const std::int32_t places = 1 + random.Below(2);
  const std::int64_t whole = WholePart(std::min(2, 3 - places), random);
  const auto inner = static_cast<std::int32_t>(PowerOfTen(places - 1));
  const std::int64_t before = random.Below(inner);
  const std::int64_t last = multiplier.Digits % 10 == 5 ? 2 * (1 + random.Below(4)) : 5;
  return {Number{whole * PowerOfTen(places) + before * 10 + last, places}, multiplier};
}

// A product of decimals below 1: the multiplier, below 1, drawn first, each
// as likely as another, then a multiplicand small enough: its digits times
// the multiplier's below 10 to the power of its places and one.
Problem ProposeBelowOne(const SheetTypeRow& row, RandomSource& random) {
  const Number multiplier = DrawMultiplier(row, true, nullptr, 0, random);
  const std::int32_t places = 1 + random.Below(2);
  const std::int64_t most = std::min<std::int64_t>((PowerOfTen(places + 1) - 1) / multiplier.Digits, 999);
  const std::int64_t digits = 1 + random.Below(static_cast<std::int32_t>(most));
  return {Number{digits, places}, multiplier};
}

Problem ProposeProduct(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  if (level == SheetLevel::StrikeZeros) return ProposeZeroEnding(row, random);
  if (level == SheetLevel::BelowOne) return ProposeBelowOne(row, random);
  const Number first = DrawFactor(2, random);
  return {first, DrawMultiplier(row, false, nullptr, 0, random)};
}

// ---- Division -------------------------------------------------------------

// The most digits the quotient is worked to, the 0 before its point
// counted, and the most places; the most steps of working (one for each of
// its digits that is not 0); and the most cells the dividend takes as
// worked, every 0 it is given included.
constexpr std::int32_t kQuotientDigits = 4;
constexpr std::int32_t kQuotientPlaces = 3;
constexpr std::int32_t kMostSteps = 3;
constexpr std::int32_t kMostDividendCells = 5;

// A dividend: a whole number 1 to 99, or a decimal of one or two places
// written with at most three digits (0.01 to 99.9).
bool IsDividend(const Number& n) {
  if (n.IsWhole()) return n.Digits >= 1 && n.Digits <= 99;
  return IsDecimalFactor(n);
}

bool DividesByDecimal(const SheetTypeRow& row) { return row.Type == TSheetType::stDecDivDecimal; }

// Divisors: 2 to 9; 11 to 99 but not the tens; or a decimal of one or two
// places whose digits make 2 to 99 (0.2 to 9.9, 0.02 to 0.99).
bool IsDivisor(const SheetTypeRow& row, const Number& n) {
  if (DividesByDecimal(row))
    return IsWritten(n) && (n.Places == 1 || n.Places == 2) && n.Digits >= 2 && n.Digits <= 99;
  if (row.SecondDigits.Most == 1) return n.IsWhole() && n.Digits >= 2 && n.Digits <= 9;
  return n.IsWhole() && n.Digits >= 11 && n.Digits <= 99 && n.Digits % 10 != 0;
}

// The divisor's digits as a whole number, drawn; for わり進み only those with
// a factor 2 or 5, as no other division by them comes out past the point.
std::int64_t DrawDivisorDigits(const SheetTypeRow& row, bool dividesOn, RandomSource& random) {
  for (;;) {
    const std::int64_t digits = DividesByDecimal(row)         ? 2 + random.Below(98)
                                : row.SecondDigits.Most == 1 ? 2 + random.Below(8)
                                                             : 11 + random.Below(89);
    if (digits % 10 == 0) continue;
    if (dividesOn && std::gcd(digits, std::int64_t{10}) == 1) continue;
    return digits;
  }
}

Number DrawDivisor(const SheetTypeRow& row, bool dividesOn, RandomSource& random) {
  const std::int64_t digits = DrawDivisorDigits(row, dividesOn, random);
  if (!DividesByDecimal(row)) return Number{digits};
  // Two places only where the digits are written after the point: 0.24.
  const std::int32_t places = 1 + random.Below(2);
  return {digits, places};
}

bool IsPowerOfTen(std::int64_t digits) {
  while (digits >= 10 && digits % 10 == 0) digits /= 10;
  return digits == 1;
}

std::optional<SheetLevel> AsKindLevel(const SheetTypeRow& row, const Problem& p, const DecimalDivision& d) {
  if (d.Remainder.Digits != 0) return std::nullopt;
  if (d.DivideOnZeros == 0) {
    // Two whole numbers that divide: a division of whole numbers.
    if (p.First.IsWhole() && p.Second.IsWhole()) return std::nullopt;
    if (HasLevel(row.Type, SheetLevel::ZeroInOnes) && d.Quotient < kOne) return SheetLevel::ZeroInOnes;
    return SheetLevel::Exact;
  }
  if (d.DivideOnZeros <= 2) return SheetLevel::DivideOn;
  return std::nullopt;
}

std::optional<SheetLevel> RemainderLevel(const Problem& p, const DecimalDivision& d) {
  if (p.First.IsWhole() || d.DivideOnZeros > 0 || d.Quotient < kOne) return std::nullopt;
  if (d.Remainder.Digits == 0 || TrailingZeros(d.Remainder) > 0) return std::nullopt;
  // A quotient to the tenths that ends in 0 (4.0 あまり 0.2) is left out.
  if (TrailingZeros(d.Quotient) > 0) return std::nullopt;
  return SheetLevel::Remainder;
}

std::optional<SheetLevel> RoundedLevel(const Problem& p, const DecimalDivision& d) {
  // Come out by the place worked, there is nothing to round.
  if (d.Remainder.Digits == 0 || !d.Rounded || d.Rounded->Digits % 10 == 0) return std::nullopt;
  if (p.Stop == QuotientStop::RoundTwoFigures) {
    // Two figures where they are not the tenths, up to a quotient below 100.
    const std::int32_t leading = QuotientLeadingPlace(p.First, p.Second);
    if (leading == 0 || leading > 1) return std::nullopt;
  }
  return SheetLevel::Rounded;
}

std::optional<SheetLevel> DivisionLevel(const SheetTypeRow& row, const Problem& p) {
  if (!IsDividend(p.First) || !IsDivisor(row, p.Second)) return std::nullopt;
  const DecimalDivision d = DivideDecimals(p.First, p.Second, p.Stop);
  if (DigitCount(d.Quotient) > kQuotientDigits || d.Quotient.Places > kQuotientPlaces) return std::nullopt;
  if (static_cast<std::int32_t>(d.Columns.Steps.size()) > kMostSteps) return std::nullopt;
  if (DigitCount(p.First) + d.MoveZeros + d.DivideOnZeros > kMostDividendCells) return std::nullopt;
  // Nothing below a hundredth before the quotient's first figure, and no
  // quotient of 1, 10 or 0.1, which is the divisor's digits over again.
  if (d.Quotient.Digits == 0 || LeadingPlace(d.Quotient) < -2 || IsPowerOfTen(d.Quotient.Digits)) return std::nullopt;
  switch (p.Stop) {
  case QuotientStop::AsKind: return AsKindLevel(row, p, d);
  case QuotientStop::OnesRemainder:
  case QuotientStop::TenthsRemainder: return RemainderLevel(p, d);
  case QuotientStop::RoundTenths:
  case QuotientStop::RoundTwoFigures: return RoundedLevel(p, d);
  }
  return std::nullopt;
}

// The largest digits a dividend of the places is written with: 99, 99.9, 9.99.
std::int64_t MostDividendDigits(std::int32_t places) { return places == 0 ? 99 : 999; }

// A division that comes out, drawn from its divisor and quotient: the
// dividend of `places` places is the quotient times the divisor, the
// quotient having the places of the moved dividend and `zeros` more (the 0s
// divided on by). The dividend's digits are Y x V / 10^e for the quotient's
// digits Y and the divisor's V, e being the quotient's places and the
// divisor's less the dividend's; so Y is drawn from the multiples of
// 10^e / gcd(V, 10^e) that keep the dividend within its digits.
Problem ProposeByQuotient(const SheetTypeRow& row, SheetLevel level, std::int32_t places, std::int32_t zeros,
                          RandomSource& random) {
  const Number divisor = DrawDivisor(row, level == SheetLevel::DivideOn, random);
  const std::int32_t quotientPlaces = std::max(0, places - divisor.Places) + zeros;
  const std::int64_t scale = PowerOfTen(quotientPlaces + divisor.Places - places);
  // At least 1: the gcd divides the scale.
  const std::int64_t step = std::max<std::int64_t>(1, scale / std::gcd(divisor.Digits, scale));
  std::int64_t least = 1, most = MostDividendDigits(places) * scale / divisor.Digits;
  // Dividing by a whole number, `exact` has a quotient of 1 or more and
  // `zero-in-ones` one below 1.
  if (level == SheetLevel::Exact && !DividesByDecimal(row)) least = PowerOfTen(quotientPlaces);
  if (level == SheetLevel::ZeroInOnes) most = std::min(most, PowerOfTen(quotientPlaces) - 1);
  const std::int64_t lowJ = (least + step - 1) / step, highJ = most / step;
  // No such quotient: a problem the classifier turns down.
  if (highJ < lowJ) return {Number{}, divisor};
  const std::int64_t y = step * (lowJ + random.Below(static_cast<std::int32_t>(highJ - lowJ + 1)));
  return {Number{y * divisor.Digits / scale, places}, divisor};
}

// The places of the dividend and the 0s divided on by, for わり進み.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 6> kDivideOnPlaces{{
    {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2},
}};

Problem ProposeDivision(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  switch (level) {
  case SheetLevel::Exact:
  case SheetLevel::ZeroInOnes: {
    // A decimal divisor also divides whole numbers: 3 ÷ 0.25.
    const std::int32_t places = DividesByDecimal(row) ? random.Below(3) : 1 + random.Below(2);
    return ProposeByQuotient(row, level, places, 0, random);
  }
  case SheetLevel::DivideOn: {
    const auto [places, zeros] = OneOf(kDivideOnPlaces, random);
    return ProposeByQuotient(row, level, places, zeros, random);
  }
  case SheetLevel::Remainder: {
    // A quotient of 1 or more: by two digits, a dividend of two before its point.
    const QuotientStop stop = random.Below(2) == 0 ? QuotientStop::OnesRemainder : QuotientStop::TenthsRemainder;
    const Number divisor = DrawDivisor(row, false, random);
    if (divisor.Digits >= 10 && divisor.IsWhole()) return {DecimalWithWhole(10 + random.Below(90), 1, random), divisor, stop};
    const std::int32_t places = 1 + random.Below(2);
    return {DrawDecimal(places, 3 - places, random), divisor, stop};
  }
  default: {
    const std::int32_t places = random.Below(3);
    const Number dividend = places == 0 ? DrawWhole(random) : DrawDecimal(places, 3 - places, random);
    const QuotientStop stop = random.Below(2) == 0 ? QuotientStop::RoundTenths : QuotientStop::RoundTwoFigures;
    return {dividend, DrawDivisor(row, false, random), stop};
  }
  }
}

} // namespace

const TopCaps& DecimalCaps(TSheetType, SheetLevel) {
  static const TopCaps kTwice = [] {
    TopCaps caps{};
    caps.fill(2);
    return caps;
  }();
  return kTwice;
}

std::optional<Problem> TryDecimalColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  return TryFamily(type, level, random, SheetFamily::DecimalColumns, ProposeColumns, ColumnsLevel);
}

std::optional<Problem> TryDecimalProductCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  return TryFamily(type, level, random, SheetFamily::DecimalProducts, ProposeProduct, ProductLevel);
}

std::optional<Problem> TryDecimalDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  return TryFamily(type, level, random, SheetFamily::DecimalDivision, ProposeDivision, DivisionLevel);
}

} // namespace morvela
