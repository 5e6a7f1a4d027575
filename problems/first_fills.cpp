#include "problems/first_fills.h"

#include "problems/long_division.h"
#include "problems/multiplication_fills.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <stdexcept>
#include <vector>

// The fills as the sheets of every kind with levels were first drawn, kept
// draw for draw: the codes printed then name them. Nothing here may change
// what a seed gives; the fills of new sheets live in column_fills.cpp and
// division_fills.cpp.

namespace morvela {
namespace {

// The levels each kind offered then, Mixed first.
constexpr std::array kAdd{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::OneCarry, SheetLevel::Carries,
                          SheetLevel::CarryChain};
constexpr std::array kSub{SheetLevel::Mixed,     SheetLevel::NoBorrow,   SheetLevel::OneBorrow,
                          SheetLevel::Borrows,   SheetLevel::AcrossZero, SheetLevel::FromRound};
constexpr std::array kSubTwo{SheetLevel::Mixed, SheetLevel::NoBorrow, SheetLevel::OneBorrow};
constexpr std::array kMulTwoOne{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::Carries};
constexpr std::array kMulThreeOne{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::Carries,
                                  SheetLevel::ZeroInside};
constexpr std::array kDivOne{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::Remainder,
                             SheetLevel::ZeroInQuotient};
constexpr std::array kDivThreeOne{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::Remainder,
                                  SheetLevel::TensStart, SheetLevel::ZeroInQuotient};
constexpr std::array kDivTwo{SheetLevel::Mixed, SheetLevel::EstimateRight, SheetLevel::DownOnce,
                             SheetLevel::DownTwice, SheetLevel::Up};
constexpr std::array kDivThreeTwo{SheetLevel::Mixed, SheetLevel::EstimateRight, SheetLevel::DownOnce,
                                  SheetLevel::DownTwice,  SheetLevel::Up,            SheetLevel::TwoDigitQuotient};

} // namespace

std::span<const SheetLevel> FirstLevelsOf(TSheetType type) {
  switch (type) {
  case TSheetType::stOneByTwo:
  case TSheetType::stTwoByTwo:
  case TSheetType::stThreeByTwo:
  case TSheetType::stMixedByTwo:
  case TSheetType::stMixedByThree: return kNoLevels;
  case TSheetType::stAddTwoTwo:
  case TSheetType::stAddThreeThree:
  case TSheetType::stAddFourFour:
  case TSheetType::stAddThreeTwo: return kAdd;
  case TSheetType::stSubTwoTwo: return kSubTwo;
  case TSheetType::stSubThreeThree:
  case TSheetType::stSubFourFour:
  case TSheetType::stSubThreeTwo: return kSub;
  case TSheetType::stMulTwoOne: return kMulTwoOne;
  case TSheetType::stMulThreeOne: return kMulThreeOne;
  case TSheetType::stDivTwoOne: return kDivOne;
  case TSheetType::stDivThreeOne: return kDivThreeOne;
  case TSheetType::stDivTwoTwo: return kDivTwo;
  case TSheetType::stDivThreeTwo: return kDivThreeTwo;
  default: return {};
  }
}

bool HasFirstLevel(TSheetType type, SheetLevel level) {
  const std::span<const SheetLevel> levels = FirstLevelsOf(type);
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

namespace first_columns {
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

// A way a problem of a level can go: the pairs of each column, ones first.
using Plan = std::vector<ColumnPairs>;

// The most columns a sum or difference has (four-digit numbers).
constexpr std::size_t kMostColumns = 4;
// Which columns pass a carry (a borrow) on to the next, ones first.
using Passes = std::bitset<kMostColumns>;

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
  const std::int32_t columns = ColumnsOf(row);
  for (std::int32_t column = 0; column < columns; ++column) {
    const auto place = static_cast<std::size_t>(column);
    const ColumnFlow flow{column > 0 && passes[place - 1], column < PassingColumnsOf(row) && passes[place],
                          runOnColumn == column};
    const ColumnRule rule = row.Op == Operation::Add ? SumColumn(row, level, column, flow)
                                                     : DifferenceColumn(row, level, column, flow);
    plan.push_back(PairsOf(row.Op, rule));
    if (plan.back().Count == 0) return std::nullopt;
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
    for (const auto runOn : runOns) {
      if (auto plan = PlanOf(row, level, passes, runOn)) plans.push_back(std::move(*plan));
    }
  }
  return plans;
}

const std::vector<Plan>& PlansOf(TSheetType type, SheetLevel level) {
  using PlanTable = std::array<std::array<std::vector<Plan>, SheetLevels.size()>, SheetTypes.size()>;
  static const PlanTable table = [] {
    PlanTable built;
    for (const SheetTypeRow& row : SheetTypes) {
      if (row.Op != Operation::Add && row.Op != Operation::Subtract) continue;
      for (const SheetLevel offered : FirstLevelsOf(row.Type)) {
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
  for (const ColumnPairs& pairs : plan) {
    const DigitPair pair = DrawPair(pairs, random);
    first += pair.Top * place;
    second += pair.Bottom * place;
    place *= 10;
  }
  if (row.Op == Operation::Subtract) {
    if (first <= second) return std::nullopt;
    // A round top number is what `from-round` drills, where the kind offers it.
    if (level != SheetLevel::FromRound && HasFirstLevel(row.Type, SheetLevel::FromRound) && IsRound(row, first))
      return std::nullopt;
  }
  return Problem{first, second};
}

// ---- ×1-digit ------------------------------------------------------------

// Whether any column carries: a carry begins where a digit's product reaches 10.
bool AnyCarry(std::int32_t multiplicand, std::int32_t multiplier) {
  for (; multiplicand > 0; multiplicand /= 10)
    if ((multiplicand % 10) * multiplier >= 10) return true;
  return false;
}

// The tens digit is 0 and the ones carry into it: 307×4.
bool CarriesIntoZeroTens(std::int32_t multiplicand, std::int32_t multiplier) {
  return (multiplicand / 10) % 10 == 0 && (multiplicand % 10) * multiplier >= 10;
}

// The digits the multiplicand may have in a column at the level.
Interval MultiplicandDigits(const SheetTypeRow& row, SheetLevel level, std::int32_t column, std::int32_t multiplier) {
  Interval digits = DigitsAt(row.FirstDigits, column);
  if (level == SheetLevel::NoCarry) digits.High = 9 / multiplier;
  if (level == SheetLevel::ZeroInside && column == 0) digits.Low = (10 + multiplier - 1) / multiplier;
  if (level == SheetLevel::ZeroInside && column == 1) digits = {0, 0};
  return digits;
}

std::optional<Problem> TryTimesOneDigit(const SheetTypeRow& row, SheetLevel level, RandomSource& random) {
  const std::int32_t multiplier = Draw({2, 9}, random);
  std::int32_t multiplicand = 0, place = 1;
  for (std::int32_t column = 0; column < row.FirstDigits.Most; ++column) {
    multiplicand += Draw(MultiplicandDigits(row, level, column, multiplier), random) * place;
    place *= 10;
  }
  if (level == SheetLevel::Carries) {
    if (!AnyCarry(multiplicand, multiplier)) return std::nullopt;
    // A carry into a 0 of the tens is what `zero-inside` drills.
    if (HasFirstLevel(row.Type, SheetLevel::ZeroInside) && CarriesIntoZeroTens(multiplicand, multiplier))
      return std::nullopt;
  }
  return Problem{multiplicand, multiplier};
}

// Mixed: one of the kind's other levels (they follow Mixed in its row), each
// as likely as another.
SheetLevel DrawLevel(const SheetTypeRow& row, RandomSource& random) {
  const auto others = static_cast<std::int32_t>(FirstLevelsOf(row.Type).size()) - 1;
  return FirstLevelsOf(row.Type)[1 + static_cast<std::size_t>(random.Below(others))];
}

} // namespace

std::optional<Problem> TryFirstColumnCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  if (IsButtonType(type)) throw std::invalid_argument("the picture-button sheets have fills of their own");
  if (!HasFirstLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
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

} // namespace first_columns

namespace first_division {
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
bool MeetsOneDigitLevel(const LongDivision& division, std::int32_t dividendDigits, SheetLevel level) {
  if (division.QuotientValue < 10) return false;
  const bool fromFirstDigit = static_cast<std::int32_t>(division.Quotient.size()) == dividendDigits;
  const bool zero = HasZeroAfterFirstDigit(division.QuotientValue);
  switch (level) {
  case SheetLevel::Exact: return fromFirstDigit && !zero && division.Remainder == 0;
  case SheetLevel::Remainder: return fromFirstDigit && !zero && division.Remainder > 0;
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

EstimateTally TallyEstimates(const LongDivision& division, std::int32_t divisor) {
  EstimateTally tally;
  for (const DivisionStep& step : division.Steps) {
    const std::int64_t estimate = FirstEstimate(step.Partial, divisor);
    const std::int64_t digit = step.Product.Value / divisor;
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
bool MeetsTwoDigitLevel(const LongDivision& division, std::int32_t divisor, SheetLevel level) {
  if (division.QuotientValue == 0 || divisor % 10 == 0) return false;
  const EstimateTally tally = TallyEstimates(division, divisor);
  if (tally.Zero > 0) return false;
  const auto steps = static_cast<std::int32_t>(division.Steps.size());
  switch (level) {
  case SheetLevel::EstimateRight: return tally.Right == steps;
  case SheetLevel::DownOnce: return tally.DownOne == 1 && tally.Right == steps - 1;
  case SheetLevel::DownTwice: return tally.DownMore > 0 && tally.Up == 0;
  case SheetLevel::Up: return tally.Up > 0 && tally.DownOne == 0 && tally.DownMore == 0;
  case SheetLevel::TwoDigitQuotient: return division.QuotientValue >= 10;
  default: return false;
  }
}

bool MeetsLevel(const SheetTypeRow& row, const LongDivision& division, std::int32_t divisor, SheetLevel level) {
  if (row.SecondDigits.Most == 1) return MeetsOneDigitLevel(division, row.FirstDigits.Most, level);
  return MeetsTwoDigitLevel(division, divisor, level);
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
      const LongDivision division = DivideInColumns(dividend, divisor);
      for (const SheetLevel level : FirstLevelsOf(row.Type)) {
        if (level != SheetLevel::Mixed && MeetsLevel(row, division, divisor, level))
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
  const std::span<const SheetLevel> levels = FirstLevelsOf(row.Type).subspan(1);
  return levels[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(levels.size())))];
}

} // namespace

// Every draw passes: it is taken from the level's own list.
std::optional<Problem> TryFirstDivisionCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  const SheetTypeRow& row = RowOf(type);
  if (!HasFirstLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  if (level == SheetLevel::Mixed) level = DrawLevel(row, random);
  const std::vector<Problem>& problems = ProblemsAt(type, level);
  return problems.at(static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(problems.size()))));
}

} // namespace first_division

std::optional<Problem> TryFirstCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  switch (RowOf(type).Family) {
  case SheetFamily::Multiplication: return TryMultiplicationCandidate(type, level, random);
  case SheetFamily::Columns: return first_columns::TryFirstColumnCandidate(type, level, random);
  case SheetFamily::Division: return first_division::TryFirstDivisionCandidate(type, level, random);
  // The decimal kinds came after the first fills: they have none.
  case SheetFamily::DecimalColumns:
  case SheetFamily::DecimalProducts:
  case SheetFamily::DecimalDivision: break;
  }
  throw std::invalid_argument("the kind has no first fills");
}

} // namespace morvela
