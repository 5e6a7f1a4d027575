// How varied a level's sheets are, over 100 sheets of every kind and level
// at the kind's largest count: how many different problems they hold, how
// often one top number stands on one sheet, and how evenly the divisors
// (the multipliers of ×1-digit) and the round top numbers of from-round come.
// The test writes the figures as a table (docs/kinds.md says what they
// mean; bench/level_variety.sh prints it alone) and holds every level to them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "problems/sheet_types.h"

namespace morvela {
namespace {

constexpr std::uint32_t kSheets = 100;

struct Variety {
  std::size_t Distinct = 0;        // different problems shown on the 100 sheets
  std::int32_t MostOnASheet = 0;   // the most times one top number stands on one sheet
  std::int32_t Allowed = 2;        // what the level's problems allow of that (2 where it has enough)
  std::string MostTop;             // the top number that stands most often over all sheets
  double TopShare = 0;             // its share of the problems shown
  std::size_t Filled = 0;          // different problems in every slot of the 100 fills
  std::size_t Divisors = 0;        // the divisors (multipliers) met, for division and ×1-digit
  double DivisorEvenness = 0;      // the most common one's share over the even share 1/Divisors
  std::int64_t FewestOfADivisor = 0;  // the fewest problems of the level met with one divisor
  std::int64_t EvenCount = 0;      // how often each divisor would stand if all came evenly
  std::size_t RoundTops = 0;       // from-round: the round top numbers met
  double RoundEvenness = 0;        // the most common one's share over the even share
};

bool HasDivisors(const SheetTypeRow& row) {
  return row.Op == Operation::Divide || (row.Op == Operation::Multiply && !IsButtonType(row.Type));
}

// The most that one top number may stand among n problems, worked afresh
// from the problems met: the least cap of 2 or more under which the level
// still has n problems (each top counts as often as it has problems, up to
// the cap).
std::int32_t AllowedAmong(const std::map<std::string, std::int64_t>& problemsPerTop, std::int64_t n) {
  for (std::int32_t cap = 2;; ++cap) {
    std::int64_t room = 0;
    for (const auto& [top, problems] : problemsPerTop) room += std::min<std::int64_t>(cap, problems);
    if (room >= n || cap >= n) return cap;
  }
}

template <typename Key>
double Evenness(const std::map<Key, std::int64_t>& counts, std::int64_t total) {
  std::int64_t most = 0;
  for (const auto& [key, count] : counts) most = std::max(most, count);
  return total == 0 ? 0 : static_cast<double>(most) * static_cast<double>(counts.size()) / static_cast<double>(total);
}

Variety Measure(const SheetTypeRow& row, SheetLevel level) {
  const std::int32_t shown = NumberOf(row.Counts.back());
  // Numbers as written: a decimal's digits alone would make 2.5 and 25 one.
  std::set<std::pair<std::string, std::string>> distinct, everyFilled;
  std::map<std::string, std::int64_t> tops, divisors, roundTops;
  Variety v;
  std::int64_t total = 0;
  for (std::uint32_t seed = 1; seed <= kSheets; ++seed) {
    const Sheet sheet = FillSheet(row.Type, level, seed);
    std::map<std::string, std::int32_t> onSheet;
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const ProblemRecord& p = sheet.Problems[slot];
      const std::string first = ToText(p.First), second = ToText(p.Second);
      everyFilled.emplace(first, second);
      if (slot > shown) continue;
      ++total;
      distinct.emplace(first, second);
      v.MostOnASheet = std::max(v.MostOnASheet, ++onSheet[first]);
      ++tops[first];
      if (HasDivisors(row)) ++divisors[second];
      if (level == SheetLevel::FromRound) ++roundTops[first];
    }
  }
  std::map<std::string, std::int64_t> problemsPerTop, problemsPerDivisor;
  for (const auto& [first, second] : everyFilled) {
    ++problemsPerTop[first];
    ++problemsPerDivisor[second];
  }
  v.Filled = everyFilled.size();
  v.Distinct = distinct.size();
  if (HasDivisors(row)) {
    v.FewestOfADivisor = std::min_element(problemsPerDivisor.begin(), problemsPerDivisor.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                         })->second;
    v.EvenCount = total / static_cast<std::int64_t>(divisors.size());
  }
  v.Allowed = AllowedAmong(problemsPerTop, shown);
  const auto most = std::max_element(tops.begin(), tops.end(), [](auto& a, auto& b) { return a.second < b.second; });
  v.MostTop = most->first;
  v.TopShare = static_cast<double>(most->second) / static_cast<double>(total);
  v.Divisors = divisors.size();
  v.DivisorEvenness = Evenness(divisors, total);
  v.RoundTops = roundTops.size();
  v.RoundEvenness = Evenness(roundTops, total);
  return v;
}

void PrintHeader() {
  std::printf("%-9s %-19s %8s %6s %7s %7s %6s %8s %6s %8s\n", "kind", "level", "distinct", "most", "allowed",
              "top", "share", "divisors", "even", "round");
}

void PrintRow(const SheetTypeRow& row, SheetLevel level, const Variety& v) {
  char divisors[32] = "-", round[32] = "-";
  if (v.Divisors > 0) std::snprintf(divisors, sizeof divisors, "%zu", v.Divisors);
  if (v.RoundTops > 0) std::snprintf(round, sizeof round, "%zu/%.2f", v.RoundTops, v.RoundEvenness);
  std::printf("%-9s %-19s %8zu %6d %7d %7s %5.1f%% %8s %6.2f %8s\n", std::string(row.Name).c_str(),
              std::string(RowOf(level).Name).c_str(), v.Distinct, v.MostOnASheet, v.Allowed, v.MostTop.c_str(),
              100 * v.TopShare, divisors, v.DivisorEvenness, round);
}

// Every level of every kind with levels: no top number more often on a sheet
// than the level's problems allow (twice, where it has enough); the 100
// sheets show most of what their fills hold, and four sheets' worth at
// least where the level has it; each divisor or multiplier within half again
// of an even share (and chance) where the level has ten problems or more of
// each: a level with fewer, such as mul-2-1's no-carry (10×7, 11×7 and no
// other ×7), runs out of them on a sheet; each round top number from 2000 or
// 200 up as often as another.
TEST(LevelVariety, EveryLevelSpreadsItsProblems) {
  PrintHeader();
  for (const SheetTypeRow& row : SheetTypes) {
    if (IsButtonType(row.Type)) continue;
    for (const SheetLevel level : row.Levels) {
      SCOPED_TRACE(std::string(row.Name) + " " + std::string(RowOf(level).Name));
      const Variety v = Measure(row, level);
      PrintRow(row, level, v);
      EXPECT_LE(v.MostOnASheet, v.Allowed);
      EXPECT_GE(v.Distinct, std::min<std::size_t>(4 * kFilledSlots, v.Filled * 4 / 5));
      // Mixed spreads its levels, not the divisors of the kind; two-digit-
      // quotient its estimate cases first, then the divisors of each.
      const bool spreadsDivisors = level != SheetLevel::Mixed && level != SheetLevel::TwoDigitQuotient;
      if (v.Divisors > 0 && spreadsDivisors && v.FewestOfADivisor >= 10) {
        const double even = static_cast<double>(v.EvenCount);
        EXPECT_LE(v.DivisorEvenness * even, 1.5 * even + 3 * std::sqrt(even));
      }
      if (v.RoundTops > 0) {
        EXPECT_GE(v.RoundTops, 8u);
        EXPECT_LE(v.RoundEvenness, 1.2);
      }
    }
  }
}

} // namespace
} // namespace morvela
