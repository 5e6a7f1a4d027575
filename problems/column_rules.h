#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "problems/sheet_types.h"

// The column-by-column rules of a sum's or a difference's levels: which
// pairs of digits each column may hold for carries or borrows to fall where
// a level wants them. The column fills and the first fills draw by the same
// rules; only how they draw from them differs.

namespace morvela::column_rules {

// The whole numbers from Low to High; empty when Low > High.
struct Interval {
  std::int32_t Low = 0;
  std::int32_t High = -1;

  bool Empty() const { return Low > High; }
  std::int32_t Size() const { return Empty() ? 0 : High - Low + 1; }
};

// The digits a number of the range's digits can have in a column (0 = the
// ones): no leading 0, and only 0 left of its first digit.
Interval DigitsAt(DigitRange digits, std::int32_t column);

std::int32_t Draw(Interval interval, RandomSource& random);

// The pairs of digits a column's rule allows: for each top digit, the digits
// that may stand under it (empty for a top digit the rule leaves out).
struct ColumnPairs {
  std::array<Interval, 10> BottomsByTop;
  std::int32_t Count = 0;
};

struct DigitPair {
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
};

// One of the column's pairs of digits, each as likely as any other.
DigitPair DrawPair(const ColumnPairs& pairs, RandomSource& random);

// The most columns a sum or difference has (four-digit numbers).
constexpr std::size_t kMostColumns = 4;
// Which columns pass a carry (a borrow) on to the next, ones first.
using Passes = std::bitset<kMostColumns>;

// A way a problem of a level can go: the pairs of each column, ones first.
using ColumnPlan = std::vector<ColumnPairs>;

// The plans of one arrangement of the passing columns: one, or where a level
// lets a carry run on at either of two columns, one for each (which share
// some problems).
struct PassingPlans {
  Passes Passing;
  std::vector<ColumnPlan> Plans;
};

// Every way a problem of the kind (addition or subtraction) at the level can
// go, by arrangement of its passing columns, in the order the fills draw
// them: arrangements by their bits, then run-on columns ones first. Throws
// std::invalid_argument for a level that is not addition's or subtraction's.
std::vector<PassingPlans> PlansByPassing(const SheetTypeRow& row, SheetLevel level);

// Every digit after the first is 0: 300, 1000.
bool IsRound(const SheetTypeRow& row, std::int32_t number);

// The problem drawn column by column, if the level keeps it: a difference
// above 0, and a round top number left to `from-round` where the kind offers
// it in the edition.
std::optional<Problem> KeptProblem(const SheetTypeRow& row, SheetLevel level, FillEdition edition,
                                   std::int32_t first, std::int32_t second);

} // namespace morvela::column_rules
