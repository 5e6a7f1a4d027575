#include "problems/column_fills.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

// The whole numbers from Low to High; empty when Low > High.
struct Interval {
  std::int32_t Low = 0;
  std::int32_t High = -1;

  bool Empty() const { return Low > High; }
  std::int32_t Size() const { return Empty() ? 0 : High - Low + 1; }
};

Interval Intersect(Interval a, Interval b) { return {std::max(a.Low, b.Low), std::min(a.High, b.High)}; }

// The digits a number of the range's digits can have in a column (0 = the
// ones): no leading 0, and only 0 left of its first digit.
Interval DigitsAt(DigitRange digits, std::int32_t column) {
  if (column >= digits.Most) return {0, 0};
  if (column == digits.Most - 1) return {1, 9};
  return {0, 9};
}

std::int32_t Draw(Interval interval, RandomSource& random) { return interval.Low + random.Below(interval.Size()); }

// ---- Addition and subtraction: built column by column -------------------

// What one column of a sum or a difference may hold: the top digit, the digit
// under it, and what the two make: their sum in addition, the top digit less
// the other in subtraction (before any carry or borrow).
struct ColumnRule {
  Interval Top;
  Interval Bottom;
  Interval Together;
};

// The pairs of digits a column's rule allows: for each top digit, the digits
// that may stand under it (empty for a top digit the rule leaves out).
struct ColumnPairs {
  std::array<Interval, 10> BottomsByTop;
  std::int32_t Count = 0;
};

// The most columns a sum or difference has (four-digit numbers).
constexpr std::size_t kMostColumns = 4;
// Which columns pass a carry (a borrow) on to the next, ones first.
using Passes = std::bitset<kMostColumns>;

// A way a problem of a level can go: the pairs of each column, ones first,
// for one arrangement of the passing columns. Where a level lets a carry run
// on at either of two columns, one arrangement has a plan for each; the
// first of them is marked, as the others share some of its problems.
struct Plan {
  std::vector<ColumnPairs> Columns;
  Passes Passing;
  bool FirstOfItsPasses = true;
};

// How many columns of a level's problems pass a carry or borrow on.
enum class Passing {
  None,
  One,
  Several,
  RunOn,  // into a column that passes it straight on: a 9 in a sum, a 0 in a difference
  Every,  // every column that can: a difference from a round number
};

Passing PassingOf(SheetLevel level) {
  switch (level) {
  case SheetLevel::NoCarry:
  case SheetLevel::NoBorrow: return Passing::None;
  case SheetLevel::OneCarry:
  case SheetLevel::OneBorrow: return Passing::One;
  case SheetLevel::Carries:
  case SheetLevel::Borrows: return Passing::Several;
  case SheetLevel::CarryChain:
  case SheetLevel::AcrossZero: return Passing::RunOn;
  case SheetLevel::FromRound: return Passing::Every;
  default: break;
  }
  throw std::invalid_argument("the level is not one of addition or subtraction");
}

// The digits under `top` that make a value in `together`.
Interval BottomsFor(Operation op, std::int32_t top, const ColumnRule& rule) {
  const Interval fitting = op == Operation::Add ? Interval{rule.Together.Low - top, rule.Together.High - top}
                                                : Interval{top - rule.Together.High, top - rule.Together.Low};
  return Intersect(rule.Bottom, fitting);
}

ColumnPairs PairsOf(Operation op, const ColumnRule& rule) {
  ColumnPairs pairs;
  for (std::int32_t top = rule.Top.Low; top <= rule.Top.High; ++top) {
    const Interval bottoms = BottomsFor(op, top, rule);
    pairs.BottomsByTop[static_cast<std::size_t>(top)] = bottoms;
    pairs.Count += bottoms.Size();
  }
  return pairs;
}

struct DigitPair {
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
};

// One of the column's pairs of digits, each as likely as any other.
DigitPair DrawPair(const ColumnPairs& pairs, RandomSource& random) {
  std::int32_t k = random.Below(pairs.Count);
  for (std::int32_t top = 0;; ++top) {
    const Interval& bottoms = pairs.BottomsByTop[static_cast<std::size_t>(top)];
    if (k < bottoms.Size()) return {top, bottoms.Low + k};
    k -= bottoms.Size();
  }
}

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

// The columns of a sum (the longer number's) and of a difference (the top number's).
std::int32_t ColumnsOf(const SheetTypeRow& row) { return std::max(row.FirstDigits.Most, row.SecondDigits.Most); }

// The columns that can pass something on: every column of a sum (a carry out
// of the leftmost makes a new digit), all but the leftmost of a difference
// (which never goes below 0).
std::int32_t PassingColumnsOf(const SheetTypeRow& row) {
  return row.Op == Operation::Add ? ColumnsOf(row) : ColumnsOf(row) - 1;
}

// What passes through a column: whether a carry comes in from the right (in
// a difference: whether the column lent 1 to the right), whether one goes on
// to the left (whether the column borrows), and whether it is the column the
// level wants a carry or borrow to run on through.
struct ColumnFlow {
  bool In = false;
  bool Out = false;
  bool RunOn = false;
};

// A column of a sum: a carry out exactly when the digits and the carry in
// make 10 or more. In `carries` a carry never runs on through a 9.
ColumnRule SumColumn(const SheetTypeRow& row, SheetLevel level, std::int32_t column, ColumnFlow flow) {
  const std::int32_t in = flow.In ? 1 : 0;
  Interval together = flow.Out ? Interval{10 - in, 18} : Interval{0, 9 - in};
  if (level == SheetLevel::Carries && flow.In && flow.Out) together.Low = 10;
  if (flow.RunOn) together = {9, 9};
  return {DigitsAt(row.FirstDigits, column), DigitsAt(row.SecondDigits, column), together};
}

// A column of a difference: it borrows exactly when its top digit, less the
// 1 it lent, is below the digit under it. In `borrows` no borrow passes
// through a 0; in `across-zero` one does, at the run-on column; from a round
// number every top digit but the first is 0.
ColumnRule DifferenceColumn(const SheetTypeRow& row, SheetLevel level, std::int32_t column, ColumnFlow flow) {
  const std::int32_t lent = flow.In ? 1 : 0;
  ColumnRule rule{DigitsAt(row.FirstDigits, column), DigitsAt(row.SecondDigits, column),
                  flow.Out ? Interval{-9, lent - 1} : Interval{lent, 9}};
  if (level == SheetLevel::Borrows && flow.In) rule.Top.Low = std::max(rule.Top.Low, 1);
  if (flow.RunOn) rule.Top = Intersect(rule.Top, {0, 0});
  if (level == SheetLevel::FromRound && column < ColumnsOf(row) - 1) rule.Top = {0, 0};
  return rule;
}

bool Allows(Passing passing, const Passes& passes, std::int32_t passingColumns) {
  switch (passing) {
  case Passing::None: return passes.none();
  case Passing::One: return passes.count() == 1;
  case Passing::Several: return passes.count() >= 2;
  case Passing::RunOn: return true;  // by its run-on column
  case Passing::Every: return passes.count() == static_cast<std::size_t>(passingColumns);
  }
  return false;
}

// The plan of the passes with the run-on column given (or none), if every
// column has a pair of digits that keeps its rule.
std::optional<Plan> PlanOf(const SheetTypeRow& row, SheetLevel level, const Passes& passes,
                           std::optional<std::int32_t> runOnColumn) {
  Plan plan;
  plan.Passing = passes;
  const std::int32_t columns = ColumnsOf(row);
  for (std::int32_t column = 0; column < columns; ++column) {
    const auto place = static_cast<std::size_t>(column);
    const ColumnFlow flow{column > 0 && passes[place - 1], column < PassingColumnsOf(row) && passes[place],
                          runOnColumn == column};
    const ColumnRule rule = row.Op == Operation::Add ? SumColumn(row, level, column, flow)
                                                     : DifferenceColumn(row, level, column, flow);
    plan.Columns.push_back(PairsOf(row.Op, rule));
    if (plan.Columns.back().Count == 0) return std::nullopt;
  }
  return plan;
}

// Every way a problem of the kind at the level can go, each drawn as often as
// another, so that a level spreads over where its carries or borrows fall.
std::vector<Plan> PlansFor(const SheetTypeRow& row, SheetLevel level) {
  std::vector<Plan> plans;
  const Passing passing = PassingOf(level);
  const std::int32_t passingColumns = PassingColumnsOf(row);
  for (unsigned long bits = 0; bits < (1ul << passingColumns); ++bits) {
    const Passes passes(bits);
    if (!Allows(passing, passes, passingColumns)) continue;
    std::vector<std::optional<std::int32_t>> runOns;
    if (passing == Passing::RunOn) {
      for (std::int32_t column = 1; column < passingColumns; ++column) {
        const auto place = static_cast<std::size_t>(column);
        if (passes[place - 1] && passes[place]) runOns.emplace_back(column);
      }
    } else {
      runOns.emplace_back(std::nullopt);
    }
    bool first = true;
    for (const auto runOn : runOns) {
      if (auto plan = PlanOf(row, level, passes, runOn)) {
        plan->FirstOfItsPasses = first;
        first = false;
        plans.push_back(std::move(*plan));
      }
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

// Every digit after the first is 0: 300, 1000.
bool IsRound(const SheetTypeRow& row, std::int32_t number) {
  std::int32_t place = 1;
  for (std::int32_t i = 1; i < row.FirstDigits.Most; ++i) place *= 10;
  return number % place == 0;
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
  if (row.Op == Operation::Subtract) {
    if (first <= second) return std::nullopt;
    // A round top number is what `from-round` drills, where the kind offers it.
    if (level != SheetLevel::FromRound && HasLevel(row.Type, SheetLevel::FromRound) && IsRound(row, first))
      return std::nullopt;
  }
  return Problem{first, second};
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

// The columns of the multiplicand that carry: a column carries when its
// digit times the multiplier, with what came in, makes 10 or more.
struct TimesCarries {
  std::int32_t Count = 0;
  bool FromOnes = false;
};

TimesCarries CarriesOf(std::int32_t multiplicand, std::int32_t multiplier) {
  TimesCarries carries;
  std::int32_t carry = 0;
  for (std::int32_t column = 0; multiplicand > 0; multiplicand /= 10, ++column) {
    const std::int32_t product = (multiplicand % 10) * multiplier + carry;
    carry = product / 10;
    if (carry == 0) continue;
    ++carries.Count;
    if (column == 0) carries.FromOnes = true;
  }
  return carries;
}

// The one level of the kind a product belongs to (docs/kinds.md): a 0 in the
// tens that the ones carry into first, where the kind drills it; then by
// how many columns carry, and whether a single carry leaves the ones.
SheetLevel TimesLevelOf(const SheetTypeRow& row, std::int32_t multiplicand, std::int32_t multiplier) {
  const bool zeroTens = row.FirstDigits.Most == 3 && (multiplicand / 10) % 10 == 0;
  const TimesCarries carries = CarriesOf(multiplicand, multiplier);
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
