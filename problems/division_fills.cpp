#include "problems/division_fills.h"

#include "problems/long_division.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

std::int32_t PowerOfTen(std::int32_t exponent) {
  std::int32_t power = 1;
  for (std::int32_t i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// A 0 among the quotient's digits after its first: 206, 210, 80.
bool HasZeroAfterFirstDigit(std::int64_t quotient) {
  for (; quotient >= 10; quotient /= 10)
    if (quotient % 10 == 0) return true;
  return false;
}

// Dividing by one digit. A one-digit quotient (56÷7) is a times-table
// division, not one in columns, so every level wants two digits or more; the
// plain levels have a quotient that starts above the dividend's first digit
// and has no 0, which tens-start and zero-in-quotient take up.
bool MeetsOneDigitLevel(const Working& working, std::int32_t dividendDigits, SheetLevel level) {
  const std::int64_t quotient = working.Result.Result.Digits;
  if (quotient < 10) return false;
  const bool fromFirstDigit = working.Find(RowRole::Quotient)->Digits.front().Place == dividendDigits - 1;
  const bool zero = HasZeroAfterFirstDigit(quotient);
  const bool remainder = working.Result.Remainder.has_value();
  switch (level) {
  case SheetLevel::Exact: return fromFirstDigit && !zero && !remainder;
  case SheetLevel::Remainder: return fromFirstDigit && !zero && remainder;
  case SheetLevel::TensStart: return !fromFirstDigit && !zero;
  case SheetLevel::ZeroInQuotient: return zero;
  default: return false;
  }
}

// The divisor rounded to the nearest ten, a 5 up: 23 → 20, 25 → 30, 95 → 100.
std::int32_t RoundedDivisor(std::int32_t divisor) { return (divisor + 5) / 10 * 10; }

// The first estimate (仮商) of a quotient digit: the partial dividend divided
// by the rounded divisor, at most 9.
std::int64_t FirstEstimate(std::int64_t partial, std::int32_t divisor) {
  return std::min<std::int64_t>(9, partial / RoundedDivisor(divisor));
}

// How the first estimates of one division's steps compare with their digits.
struct EstimateTally {
  std::int32_t Right = 0;
  std::int32_t DownOne = 0;   // one too big
  std::int32_t DownMore = 0;  // two or more too big
  std::int32_t Up = 0;        // too small
  std::int32_t Zero = 0;      // 0, though the divisor goes in once: 27÷26
};

// The part of the dividend step s divides: for the first step the
// dividend's digits down to the product's last, for a later one what the
// step before left, the next digits brought down beside it.
std::int64_t PartialOf(const Working& working, std::int64_t dividend, std::int32_t step) {
  if (step > 0) return working.Find(RowRole::StepRest, step - 1)->Value();
  std::int64_t partial = dividend;
  for (std::int32_t place = working.Find(RowRole::StepProduct, 0)->EndPlace(); place > 0; --place) partial /= 10;
  return partial;
}

EstimateTally TallyEstimates(const Working& working, std::int64_t dividend, std::int32_t divisor) {
  EstimateTally tally;
  for (std::int32_t step = 0; const WrittenRow* product = working.Find(RowRole::StepProduct, step); ++step) {
    const std::int64_t estimate = FirstEstimate(PartialOf(working, dividend, step), divisor);
    const std::int64_t digit = product->Value() / divisor;
    if (estimate == 0) ++tally.Zero;
    else if (estimate == digit) ++tally.Right;
    else if (estimate == digit + 1) ++tally.DownOne;
    else if (estimate > digit) ++tally.DownMore;
    else ++tally.Up;
  }
  return tally;
}

// Dividing by two digits: a quotient of at least 1. A round divisor is its
// own estimate, which leaves nothing to practise; an estimate of 0 is no
// estimate a pupil makes, as the partial dividend plainly holds the divisor
// once. Both stay off every level.
bool MeetsTwoDigitLevel(const Working& working, std::int64_t dividend, std::int32_t divisor, SheetLevel level) {
  const std::int64_t quotient = working.Result.Result.Digits;
  if (quotient == 0 || divisor % 10 == 0) return false;
  const EstimateTally tally = TallyEstimates(working, dividend, divisor);
  if (tally.Zero > 0) return false;
  const std::int32_t steps = tally.Right + tally.DownOne + tally.DownMore + tally.Up;
  switch (level) {
  case SheetLevel::EstimateRight: return tally.Right == steps;
  case SheetLevel::DownOnce: return tally.DownOne == 1 && tally.Right == steps - 1;
  case SheetLevel::DownTwice: return tally.DownMore > 0 && tally.Up == 0;
  case SheetLevel::Up: return tally.Up > 0 && tally.DownOne == 0 && tally.DownMore == 0;
  case SheetLevel::TwoDigitQuotient: return quotient >= 10;
  default: return false;
  }
}

bool MeetsLevel(const SheetTypeRow& row, const Working& working, std::int64_t dividend, std::int32_t divisor,
                SheetLevel level) {
  if (row.SecondDigits.Most == 1) return MeetsOneDigitLevel(working, row.FirstDigits.Most, level);
  return MeetsTwoDigitLevel(working, dividend, divisor, level);
}

using LevelProblems = std::array<std::vector<Problem>, SheetLevels.size()>;

// Every problem of the kind at each of its levels, by dividend then divisor.
// Drawing from these lists makes every problem of a level equally likely and
// never misses, even where a level has few problems.
LevelProblems ListProblems(TSheetType type) {
  const SheetTypeRow& row = RowOf(type);
  LevelProblems lists;
  const std::int32_t lowestDivisor = std::max(2, PowerOfTen(row.SecondDigits.Fewest - 1));
  for (std::int32_t dividend = PowerOfTen(row.FirstDigits.Fewest - 1); dividend < PowerOfTen(row.FirstDigits.Most);
       ++dividend) {
    for (std::int32_t divisor = lowestDivisor; divisor < PowerOfTen(row.SecondDigits.Most); ++divisor) {
      const Working working = WorkDivision(dividend, divisor);
      for (const SheetLevel level : row.Levels) {
        if (level != SheetLevel::Mixed && MeetsLevel(row, working, dividend, divisor, level))
          lists.at(static_cast<std::size_t>(level)).push_back({dividend, divisor});
      }
    }
  }
  return lists;
}

constexpr std::array kDivisionTypes{TSheetType::stDivTwoOne, TSheetType::stDivThreeOne, TSheetType::stDivTwoTwo,
                                    TSheetType::stDivThreeTwo};

const std::vector<Problem>& ProblemsAt(TSheetType type, SheetLevel level) {
  static const std::array<LevelProblems, kDivisionTypes.size()> lists = [] {
    std::array<LevelProblems, kDivisionTypes.size()> all;
    for (std::size_t k = 0; k < kDivisionTypes.size(); ++k) all.at(k) = ListProblems(kDivisionTypes.at(k));
    return all;
  }();
  const auto kind = std::find(kDivisionTypes.begin(), kDivisionTypes.end(), type);
  if (kind == kDivisionTypes.end()) throw std::invalid_argument("not a division kind");
  return lists.at(static_cast<std::size_t>(kind - kDivisionTypes.begin())).at(static_cast<std::size_t>(level));
}

// Mixed takes one of the kind's other levels, evenly, for each problem.
SheetLevel DrawLevel(const SheetTypeRow& row, RandomSource& random) {
  const std::span<const SheetLevel> levels = row.Levels.subspan(1);
  return levels[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(levels.size())))];
}

} // namespace

// Every draw passes: it is taken from the level's own list.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  const SheetTypeRow& row = RowOf(type);
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  if (level == SheetLevel::Mixed) level = DrawLevel(row, random);
  const std::vector<Problem>& problems = ProblemsAt(type, level);
  return problems.at(static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(problems.size()))));
}

} // namespace morvela
