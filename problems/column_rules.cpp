#include "problems/column_rules.h"

#include <algorithm>
#include <stdexcept>

namespace morvela::column_rules {
namespace {

Interval Intersect(Interval a, Interval b) { return {std::max(a.Low, b.Low), std::min(a.High, b.High)}; }

// What one column of a sum or a difference may hold: the top digit, the digit
// under it, and what the two make: their sum in addition, the top digit less
// the other in subtraction (before any carry or borrow).
struct ColumnRule {
  Interval Top;
  Interval Bottom;
  Interval Together;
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
std::optional<ColumnPlan> PlanOf(const SheetTypeRow& row, SheetLevel level, const Passes& passes,
                                 std::optional<std::int32_t> runOnColumn) {
  ColumnPlan plan;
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

// The columns a level's carry or borrow may run on through, given where they
// pass; no column (one plan) for the other levels.
std::vector<std::optional<std::int32_t>> RunOnsOf(Passing passing, const Passes& passes,
                                                  std::int32_t passingColumns) {
  std::vector<std::optional<std::int32_t>> runOns;
  if (passing != Passing::RunOn) {
    runOns.emplace_back(std::nullopt);
    return runOns;
  }
  for (std::int32_t column = 1; column < passingColumns; ++column) {
    const auto place = static_cast<std::size_t>(column);
    if (passes[place - 1] && passes[place]) runOns.emplace_back(column);
  }
  return runOns;
}

} // namespace

Interval DigitsAt(DigitRange digits, std::int32_t column) {
  if (column >= digits.Most) return {0, 0};
  if (column == digits.Most - 1) return {1, 9};
  return {0, 9};
}

std::int32_t Draw(Interval interval, RandomSource& random) { return interval.Low + random.Below(interval.Size()); }

DigitPair DrawPair(const ColumnPairs& pairs, RandomSource& random) {
  std::int32_t k = random.Below(pairs.Count);
  for (std::int32_t top = 0;; ++top) {
    const Interval& bottoms = pairs.BottomsByTop[static_cast<std::size_t>(top)];
    if (k < bottoms.Size()) return {top, bottoms.Low + k};
    k -= bottoms.Size();
  }
}

std::vector<PassingPlans> PlansByPassing(const SheetTypeRow& row, SheetLevel level) {
  std::vector<PassingPlans> arrangements;
  const Passing passing = PassingOf(level);
  const std::int32_t passingColumns = PassingColumnsOf(row);
  for (unsigned long bits = 0; bits < (1ul << passingColumns); ++bits) {
    const Passes passes(bits);
    if (!Allows(passing, passes, passingColumns)) continue;
    PassingPlans arrangement{passes, {}};
    for (const auto runOn : RunOnsOf(passing, passes, passingColumns)) {
      if (auto plan = PlanOf(row, level, passes, runOn)) arrangement.Plans.push_back(std::move(*plan));
    }
    if (!arrangement.Plans.empty()) arrangements.push_back(std::move(arrangement));
  }
  return arrangements;
}

bool IsRound(const SheetTypeRow& row, std::int32_t number) {
  std::int32_t place = 1;
  for (std::int32_t i = 1; i < row.FirstDigits.Most; ++i) place *= 10;
  return number % place == 0;
}

std::optional<Problem> KeptProblem(const SheetTypeRow& row, SheetLevel level, FillEdition edition,
                                   std::int32_t first, std::int32_t second) {
  if (row.Op == Operation::Subtract) {
    if (first <= second) return std::nullopt;
    if (level != SheetLevel::FromRound && HasLevel(row.Type, SheetLevel::FromRound, edition) && IsRound(row, first))
      return std::nullopt;
  }
  return Problem{first, second};
}

} // namespace morvela::column_rules
