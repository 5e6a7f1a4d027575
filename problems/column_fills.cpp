#include "problems/column_fills.h"

#include "problems/column_rules.h"
#include "problems/column_working.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

using namespace column_rules;

// ---- Addition and subtraction: built column by column -------------------

// A way a problem of a level can go: the pairs of each column, ones first,
// for one arrangement of the passing columns. Where a level lets a carry run
// on at either of two columns, one arrangement has a plan for each; the
// first of them is marked, as the others share some of its problems.
struct Plan {
  ColumnPlan Columns;
  Passes Passing;
  bool FirstOfItsPasses = true;
};

// One of the top digits that have a digit under them, each as likely as
// another, and then one of those digits.
DigitPair DrawTopFirst(const ColumnPairs& pairs, RandomSource& random) {
  std::array<std::int32_t, 10> tops{};
  std::int32_t count = 0;
  for (std::int32_t top = 0; top < 10; ++top)
    if (!pairs.BottomsByTop[static_cast<std::size_t>(top)].Empty()) tops[static_cast<std::size_t>(count++)] = top;
  const std::int32_t top = tops[static_cast<std::size_t>(random.Below(count))];
  return {top, Draw(pairs.BottomsByTop[static_cast<std::size_t>(top)], random)};
}

// Every way a problem of the kind at the level can go, each drawn as often as
// another, so that a level spreads over where its carries or borrows fall.
std::vector<Plan> PlansFor(const SheetTypeRow& row, SheetLevel level) {
  std::vector<Plan> plans;
  for (PassingPlans& arrangement : PlansByPassing(row, level)) {
    bool first = true;
    for (ColumnPlan& columns : arrangement.Plans) {
      plans.push_back({std::move(columns), arrangement.Passing, first});
      first = false;
    }
  }
  return plans;
}

const std::vector<Plan>& PlansOf(TSheetType type, SheetLevel level) {
  using PlanTable = std::array<std::array<std::vector<Plan>, SheetLevels.size()>, SheetTypes.size()>;
  static const PlanTable table = [] {
    PlanTable built;
    for (const SheetTypeRow& row : SheetTypes) {
      if (row.Family != SheetFamily::Columns || (row.Op != Operation::Add && row.Op != Operation::Subtract)) continue;
      for (const SheetLevel offered : row.Levels) {
        if (offered == SheetLevel::Mixed) continue;
        built[static_cast<std::size_t>(row.Type)][static_cast<std::size_t>(offered)] = PlansFor(row, offered);
      }
    }
    return built;
  }();
  return table[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)];
}

std::optional<Problem> TrySumOrDifference(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  const std::vector<Plan>& plans = PlansOf(row.Type, level);
  if (plans.empty()) throw std::logic_error("no problem of the kind has the level");
  const Plan& plan = plans[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(plans.size())))];
  std::int32_t first = 0, second = 0, place = 1;
  for (std::size_t column = 0; column < plan.Columns.size(); ++column) {
    const ColumnPairs& pairs = plan.Columns[column];
    // From a round number each round top is as likely as another: 9000 no
    // more often than 2000, though more numbers are smaller than it.
    const bool leftmost = column + 1 == plan.Columns.size();
    const DigitPair pair =
        level == SheetLevel::FromRound && leftmost ? DrawTopFirst(pairs, random) : DrawPair(pairs, random);
    first += pair.Top * place;
    second += pair.Bottom * place;
    place *= 10;
  }
  return KeptProblem(row, level, FillEdition::Spread, first, second);
}

// How many problems of the level have each top number (indexed by it), at
// least: counted
// from one plan of each arrangement of passing columns (the plans of one
// arrangement share problems), less the difference of 0 a plan without
// borrows may give.
std::vector<std::int64_t> SumOrDifferenceSupply(const SheetTypeRow& row, SheetLevel level) {
  std::int32_t tops = 1;
  for (std::int32_t i = 0; i < row.FirstDigits.Most; ++i) tops *= 10;
  std::vector<std::int64_t> byTop(static_cast<std::size_t>(tops), 0);
  for (const Plan& plan : PlansOf(row.Type, level)) {
    if (!plan.FirstOfItsPasses) continue;
    const bool mayBeEqual = row.Op == Operation::Subtract && plan.Passing.none();
    for (std::int32_t top = 0; top < tops; ++top) {
      std::int64_t problems = 1;
      std::int32_t rest = top;
      for (const ColumnPairs& pairs : plan.Columns) {
        problems *= pairs.BottomsByTop[static_cast<std::size_t>(rest % 10)].Size();
        rest /= 10;
      }
      if (rest != 0 || problems == 0) continue;
      if (row.Op == Operation::Subtract && level != SheetLevel::FromRound &&
          HasLevel(row.Type, SheetLevel::FromRound) && IsRound(row, top))
        continue;
      byTop[static_cast<std::size_t>(top)] += mayBeEqual ? problems - 1 : problems;
    }
  }
  return byTop;
}

// ---- ×1-digit ------------------------------------------------------------

// The columns of the multiplicand that carry, read from the working a
// pupil writes: each carry stands small over the next column, and the carry
// out of the highest column is the product's first digit instead.
struct TimesCarries {
  std::int32_t Count = 0;
  bool FromOnes = false;
};

TimesCarries CarriesOf(const SheetTypeRow& row, std::int32_t multiplicand, std::int32_t multiplier) {
  const Working working = WorkColumnProblem(row, {multiplicand, multiplier});
  TimesCarries carries;
  if (const WrittenRow* marks = working.Find(RowRole::Carry)) {
    carries.Count = static_cast<std::int32_t>(marks->Digits.size());
    for (const WrittenDigit& mark : marks->Digits)
      if (mark.Place == 1) carries.FromOnes = true;
  }
  if (DigitCount(working.Result.Result) > DigitCount(multiplicand)) {
    ++carries.Count;
    if (DigitCount(multiplicand) == 1) carries.FromOnes = true;
  }
  return carries;
}

// The one level of the kind a product belongs to (docs/kinds.md): a 0 in the
// tens that the ones carry into first, where the kind drills it; then by
// how many columns carry, and whether a single carry leaves the ones.
SheetLevel TimesLevelOf(const SheetTypeRow& row, std::int32_t multiplicand, std::int32_t multiplier) {
  const bool zeroTens = row.FirstDigits.Most == 3 && (multiplicand / 10) % 10 == 0;
  const TimesCarries carries = CarriesOf(row, multiplicand, multiplier);
  if (HasLevel(row.Type, SheetLevel::ZeroInside) && zeroTens && carries.FromOnes) return SheetLevel::ZeroInside;
  if (carries.Count == 0) return SheetLevel::NoCarry;
  if (carries.Count == 1) return carries.FromOnes ? SheetLevel::CarryOnes : SheetLevel::IntoHundreds;
  return SheetLevel::TwoCarries;
}

// A level's products by multiplier (2 to 9), each list by multiplicand.
using TimesLists = std::array<std::vector<std::int32_t>, 10>;

TimesLists ListTimes(const SheetTypeRow& row, SheetLevel level) {
  TimesLists lists;
  std::int32_t low = 1, high = 1;
  for (std::int32_t i = 1; i < row.FirstDigits.Most; ++i) low *= 10;
  high = low * 10;
  for (std::int32_t multiplier = 2; multiplier <= 9; ++multiplier)
    for (std::int32_t multiplicand = low; multiplicand < high; ++multiplicand)
      if (TimesLevelOf(row, multiplicand, multiplier) == level)
        lists[static_cast<std::size_t>(multiplier)].push_back(multiplicand);
  return lists;
}

const TimesLists& TimesAt(TSheetType type, SheetLevel level) {
  using Table = std::array<std::array<TimesLists, SheetLevels.size()>, SheetTypes.size()>;
  static const Table table = [] {
    Table built;
    for (const SheetTypeRow& row : SheetTypes) {
      if (row.Family != SheetFamily::Columns || row.Op != Operation::Multiply) continue;
      for (const SheetLevel offered : row.Levels)
        if (offered != SheetLevel::Mixed)
          built[static_cast<std::size_t>(row.Type)][static_cast<std::size_t>(offered)] = ListTimes(row, offered);
    }
    return built;
  }();
  return table[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)];
}

// Every multiplier the level has is as likely as another, and then every
// multiplicand it has with that multiplier.
std::optional<Problem> TryTimesOneDigit(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  const TimesLists& lists = TimesAt(row.Type, level);
  std::array<std::int32_t, 10> multipliers{};
  std::int32_t count = 0;
  for (std::int32_t multiplier = 2; multiplier <= 9; ++multiplier)
    if (!lists[static_cast<std::size_t>(multiplier)].empty()) multipliers[static_cast<std::size_t>(count++)] = multiplier;
  if (count == 0) throw std::logic_error("no problem of the kind has the level");
  const std::int32_t multiplier = multipliers[static_cast<std::size_t>(random.Below(count))];
  const std::vector<std::int32_t>& multiplicands = lists[static_cast<std::size_t>(multiplier)];
  const std::int32_t multiplicand =
      multiplicands[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(multiplicands.size())))];
  return Problem{multiplicand, multiplier};
}

std::vector<std::int64_t> TimesSupply(const SheetTypeRow& row, SheetLevel level) {
  std::vector<std::int64_t> byTop(10000, 0);
  for (const std::vector<std::int32_t>& multiplicands : TimesAt(row.Type, level))
    for (const std::int32_t multiplicand : multiplicands) ++byTop[static_cast<std::size_t>(multiplicand)];
  return byTop;
}

// Mixed: one of the kind's other levels (they follow Mixed in its row), each
// as likely as another.
SheetLevel DrawLevel(const SheetTypeRow& row, RandomSource& random) {
  const auto others = static_cast<std::int32_t>(row.Levels.size()) - 1;
  return row.Levels[1 + static_cast<std::size_t>(random.Below(others))];
}

std::vector<std::int64_t> SupplyOf(const SheetTypeRow& row, SheetLevel level) {
  return row.Op == Operation::Multiply ? TimesSupply(row, level) : SumOrDifferenceSupply(row, level);
}

} // namespace

const TopCaps& ColumnCaps(TSheetType type, SheetLevel level) {
  using Table = std::array<std::array<TopCaps, SheetLevels.size()>, SheetTypes.size()>;
  static const Table table = [] {
    Table built{};
    for (const SheetTypeRow& row : SheetTypes) {
      if (row.Family != SheetFamily::Columns) continue;
      // Mixed draws from all the other levels, which share no problem.
      std::vector<std::int64_t> mixed;
      for (const SheetLevel offered : row.Levels) {
        if (offered == SheetLevel::Mixed) continue;
        const std::vector<std::int64_t> supply = SupplyOf(row, offered);
        mixed.resize(supply.size(), 0);
        for (std::size_t top = 0; top < supply.size(); ++top) mixed[top] += supply[top];
        built[static_cast<std::size_t>(row.Type)][static_cast<std::size_t>(offered)] = CapsFromSupply(supply);
      }
      built[static_cast<std::size_t>(row.Type)][static_cast<std::size_t>(SheetLevel::Mixed)] = CapsFromSupply(mixed);
    }
    return built;
  }();
  if (!HasLevel(type, level) || RowOf(type).Family != SheetFamily::Columns)
    throw std::invalid_argument("the sheet type has no such level");
  return table[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)];
}

std::optional<Problem> TryColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  if (IsButtonType(type)) throw std::invalid_argument("the picture-button sheets have fills of their own");
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  const SheetTypeRow& row = RowOf(type);
  if (level == SheetLevel::Mixed) level = DrawLevel(row, random);
  switch (row.Op) {
  case Operation::Add:
  case Operation::Subtract: return TrySumOrDifference(row, level, random);
  case Operation::Multiply: return TryTimesOneDigit(row, level, random);
  case Operation::Divide: break;
  }
  throw std::invalid_argument("division has fills of its own");
}

} // namespace morvela
