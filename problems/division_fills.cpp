#include "problems/division_fills.h"

namespace morvela {
namespace {

// A number of exactly `digits` digits.
std::int32_t DrawNumber(RandomSource& random, std::int32_t digits) {
  std::int32_t low = 1;
  for (std::int32_t i = 1; i < digits; ++i) low *= 10;
  return low + random.Below(9 * low);
}

} // namespace

// Until the levels have rules of their own: a quotient of at least 1 and a
// divisor of at least 2.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  (void)level;
  const SheetTypeRow& row = RowOf(type);
  const Problem p{DrawNumber(random, row.FirstDigits.Most), DrawNumber(random, row.SecondDigits.Most)};
  if (p.Second < 2 || p.First < p.Second) return std::nullopt;
  return p;
}

} // namespace morvela
