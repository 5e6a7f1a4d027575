#include "problems/division_fills.h"

#include "problems/division_rules.h"
#include "problems/long_division.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

using namespace division_rules;

OneDigitQuotient OneDigitQuotientOf(const Working& working, std::int32_t dividendDigits) {
  // A quotient of 0 writes no digit.
  const std::vector<WrittenDigit>& digits = working.Find(RowRole::Quotient)->Digits;
  const bool fromFirstDigit = !digits.empty() && digits.front().Place == dividendDigits - 1;
  return {working.Result.Result.Digits, fromFirstDigit, working.Result.Remainder.has_value()};
}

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
    tally.Add(PartialOf(working, dividend, step), divisor, product->Value() / divisor);
  }
  return tally;
}

// Dividing by two digits: a quotient of at least 1. A round divisor is its
// own estimate, which leaves nothing to practise; an estimate of 0 is no
// estimate a pupil makes, as the partial dividend plainly holds the divisor
// once. Both stay off every level.
// The estimate levels take one-digit quotients, one step each, which the
// textbooks teach first; every two-digit quotient is two-digit-quotient's.
bool MeetsTwoDigitLevel(const Working& working, std::int64_t dividend, std::int32_t divisor, SheetLevel level) {
  const std::int64_t quotient = working.Result.Result.Digits;
  if (quotient == 0 || divisor % 10 == 0) return false;
  const EstimateTally tally = TallyEstimates(working, dividend, divisor);
  if (tally.Zero > 0) return false;
  if (level == SheetLevel::TwoDigitQuotient) return quotient >= 10;
  if (quotient >= 10) return false;
  switch (level) {
  case SheetLevel::EstimateRight: return tally.Right == 1;
  case SheetLevel::DownOnce: return tally.DownOne == 1;
  case SheetLevel::DownTwice: return tally.DownMore == 1;
  case SheetLevel::Up: return tally.Up == 1;
  default: return false;
  }
}

// Within two-digit-quotient the ways its two estimates can go are spread
// evenly: both right, corrected down only, up only, or one each way.
std::size_t EstimateCaseOf(const Working& working, std::int64_t dividend, std::int32_t divisor) {
  const EstimateTally tally = TallyEstimates(working, dividend, divisor);
  const bool down = tally.DownOne + tally.DownMore > 0;
  const bool up = tally.Up > 0;
  return (down ? 1u : 0u) + (up ? 2u : 0u);
}

bool MeetsLevel(const SheetTypeRow& row, const Working& working, std::int64_t dividend, std::int32_t divisor,
                SheetLevel level) {
  if (row.SecondDigits.Most == 1) return MeetsOneDigitLevel(OneDigitQuotientOf(working, row.FirstDigits.Most), level);
  return MeetsTwoDigitLevel(working, dividend, divisor, level);
}

// A level's problems in groups (one, or two-digit-quotient's estimate
// cases), each group by divisor, each divisor's problems by dividend. A draw
// takes a group, then a divisor of it, then a problem, each as likely as
// another of its kind: so ÷9 comes as often as ÷2, though ÷2 has more
// problems. Drawing from lists never misses, even where a level is small.
using DivisorLists = std::vector<std::vector<Problem>>;
struct LevelLists {
  std::vector<DivisorLists> Groups;
  std::vector<std::int64_t> PerDividend;  // how many of the level's problems have each dividend
};
using LevelProblems = std::array<LevelLists, SheetLevels.size()>;

constexpr std::size_t kEstimateCases = 4;

LevelProblems ListProblems(TSheetType type) {
  const SheetTypeRow& row = RowOf(type);
  LevelProblems lists;
  const std::int32_t lowestDivisor = std::max(2, LeastOf(row.SecondDigits));
  const std::int32_t divisors = PastMostOf(row.SecondDigits);
  for (const SheetLevel level : row.Levels) {
    LevelLists& at = lists.at(static_cast<std::size_t>(level));
    const std::size_t groups = level == SheetLevel::TwoDigitQuotient ? kEstimateCases : 1;
    at.Groups.assign(groups, DivisorLists(static_cast<std::size_t>(divisors)));
    at.PerDividend.assign(static_cast<std::size_t>(PastMostOf(row.FirstDigits)), 0);
  }
  for (std::int32_t dividend = LeastOf(row.FirstDigits); dividend < PastMostOf(row.FirstDigits);
       ++dividend) {
    for (std::int32_t divisor = lowestDivisor; divisor < divisors; ++divisor) {
      const Working working = WorkDivision(dividend, divisor);
      for (const SheetLevel level : row.Levels) {
        if (level == SheetLevel::Mixed || !MeetsLevel(row, working, dividend, divisor, level)) continue;
        LevelLists& at = lists.at(static_cast<std::size_t>(level));
        const std::size_t group =
            level == SheetLevel::TwoDigitQuotient ? EstimateCaseOf(working, dividend, divisor) : 0;
        at.Groups.at(group).at(static_cast<std::size_t>(divisor)).push_back({dividend, divisor});
        ++at.PerDividend.at(static_cast<std::size_t>(dividend));
        ++lists.at(static_cast<std::size_t>(SheetLevel::Mixed)).PerDividend.at(static_cast<std::size_t>(dividend));
      }
    }
  }
  // Only what holds problems is drawn from.
  for (LevelLists& level : lists) {
    for (DivisorLists& group : level.Groups)
      group.erase(std::remove_if(group.begin(), group.end(), [](const auto& l) { return l.empty(); }), group.end());
    level.Groups.erase(std::remove_if(level.Groups.begin(), level.Groups.end(), [](const auto& g) { return g.empty(); }),
                       level.Groups.end());
  }
  return lists;
}

template <typename T>
const T& DrawOne(const std::vector<T>& items, RandomSource& random) {
  return items[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(items.size())))];
}

struct KindLists {
  LevelProblems Levels;
  std::array<TopCaps, SheetLevels.size()> Caps{};
};

const KindLists& ListsOf(TSheetType type) {
  static const std::array<KindLists, kDivisionTypes.size()> lists = [] {
    std::array<KindLists, kDivisionTypes.size()> all;
    for (std::size_t k = 0; k < kDivisionTypes.size(); ++k) {
      all.at(k).Levels = ListProblems(kDivisionTypes.at(k));
      for (const SheetLevel level : RowOf(kDivisionTypes.at(k)).Levels)
        all.at(k).Caps.at(static_cast<std::size_t>(level)) =
            CapsFromSupply(all.at(k).Levels.at(static_cast<std::size_t>(level)).PerDividend);
    }
    return all;
  }();
  return lists.at(DivisionKindIndex(type));
}

// Mixed takes one of the kind's other levels, evenly, for each problem.
SheetLevel DrawLevel(const SheetTypeRow& row, RandomSource& random) {
  const std::span<const SheetLevel> levels = row.Levels.subspan(1);
  return levels[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(levels.size())))];
}

} // namespace

// Every draw passes: it is taken from the level's own lists.
std::optional<Problem> TryDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  const SheetTypeRow& row = RowOf(type);
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  if (level == SheetLevel::Mixed) level = DrawLevel(row, random);
  const LevelLists& lists = ListsOf(type).Levels.at(static_cast<std::size_t>(level));
  return DrawOne(DrawOne(DrawOne(lists.Groups, random), random), random);
}

const TopCaps& DivisionCaps(TSheetType type, SheetLevel level) {
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  return ListsOf(type).Caps.at(static_cast<std::size_t>(level));
}

} // namespace morvela
