#include "problems/column_fills.h"

namespace morvela {
namespace {

// A number of exactly `digits` digits.
std::int32_t DrawNumber(RandomSource& random, std::int32_t digits) {
  std::int32_t low = 1;
  for (std::int32_t i = 1; i < digits; ++i) low *= 10;
  return low + random.Below(9 * low);
}

} // namespace

// Until the levels have rules of their own: numbers of the kind's digits,
// nothing trivial, no negative result.
std::optional<Problem> TryColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  (void)level;
  const SheetTypeRow& row = RowOf(type);
  const Problem p{DrawNumber(random, row.FirstDigits.Most), DrawNumber(random, row.SecondDigits.Most)};
  switch (row.Op) {
  case Operation::Add: return p;
  case Operation::Subtract:
    if (p.First <= p.Second) return std::nullopt;
    return p;
  case Operation::Multiply:
    if (p.Second < 2) return std::nullopt;
    return p;
  case Operation::Divide: break;
  }
  return std::nullopt;
}

} // namespace morvela
