#include "problems/first_fills.h"

#include "problems/column_rules.h"
#include "problems/division_rules.h"
#include "problems/long_division.h"
#include "problems/multiplication_fills.h"

#include <algorithm>
#include <array>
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

using namespace column_rules;

// ---- Addition and subtraction: built column by column -------------------

using Plan = ColumnPlan;

// Every way a problem of the kind at the level can go, each drawn as often as
// another, so that a level spreads over where its carries or borrows fall.
std::vector<Plan> PlansFor(const SheetTypeRow& row, SheetLevel level) {
  std::vector<Plan> plans;
  for (PassingPlans& arrangement : PlansByPassing(row, level))
    for (Plan& plan : arrangement.Plans) plans.push_back(std::move(plan));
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
  return KeptProblem(row, level, FillEdition::First, first, second);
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

using namespace division_rules;

OneDigitQuotient OneDigitQuotientOf(const LongDivision& division, std::int32_t dividendDigits) {
  const bool fromFirstDigit = static_cast<std::int32_t>(division.Quotient.size()) == dividendDigits;
  return {division.QuotientValue, fromFirstDigit, division.Remainder != 0};
}

EstimateTally TallyEstimates(const LongDivision& division, std::int32_t divisor) {
  EstimateTally tally;
  for (const DivisionStep& step : division.Steps) tally.Add(step.Partial, divisor, step.Product.Value / divisor);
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
  if (row.SecondDigits.Most == 1) return MeetsOneDigitLevel(OneDigitQuotientOf(division, row.FirstDigits.Most), level);
  return MeetsTwoDigitLevel(division, divisor, level);
}

using LevelProblems = std::array<std::vector<Problem>, SheetLevels.size()>;

// Every problem of the kind at each of its levels, by dividend then divisor.
// Drawing from these lists makes every problem of a level equally likely and
// never misses, even where a level has few problems.
LevelProblems ListProblems(TSheetType type) {
  const SheetTypeRow& row = RowOf(type);
  LevelProblems lists;
  const std::int32_t lowestDivisor = std::max(2, LeastOf(row.SecondDigits));
  for (std::int32_t dividend = LeastOf(row.FirstDigits); dividend < PastMostOf(row.FirstDigits);
       ++dividend) {
    for (std::int32_t divisor = lowestDivisor; divisor < PastMostOf(row.SecondDigits); ++divisor) {
      const LongDivision division = DivideInColumns(dividend, divisor);
      for (const SheetLevel level : FirstLevelsOf(row.Type)) {
        if (level != SheetLevel::Mixed && MeetsLevel(row, division, divisor, level))
          lists.at(static_cast<std::size_t>(level)).push_back({dividend, divisor});
      }
    }
  }
  return lists;
}

const std::vector<Problem>& ProblemsAt(TSheetType type, SheetLevel level) {
  static const std::array<LevelProblems, kDivisionTypes.size()> lists = [] {
    std::array<LevelProblems, kDivisionTypes.size()> all;
    for (std::size_t k = 0; k < kDivisionTypes.size(); ++k) all.at(k) = ListProblems(kDivisionTypes.at(k));
    return all;
  }();
  return lists.at(DivisionKindIndex(type)).at(static_cast<std::size_t>(level));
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
