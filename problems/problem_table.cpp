/*
 * Fills a problem table slot by slot, drawing candidates and dropping those that repeat an earlier
 * pair. One FillProblems also limits how often a top number may recur, using per-slot caps that
 * CapsFromSupply derives beforehand from how many problems each top number has.
 */
#include "problems/problem_table.h"

#include <algorithm>

namespace morvela {
namespace {

// Only the records this fill has written count.
bool IsDuplicate(const ProblemTable& table, const Problem& candidate, int written) {
  for (int k = 1; k <= written; ++k) {
    if (table[k].First == candidate.First && table[k].Second == candidate.Second)
      return true;
  }
  return false;
}

std::int32_t TimesAsTop(const ProblemTable& table, const Problem& candidate, int written) {
  std::int32_t times = 0;
  for (int k = 1; k <= written; ++k)
    if (table[k].First == candidate.First) ++times;
  return times;
}

} // namespace

TopCaps CapsFromSupply(const std::vector<std::int64_t>& problemsPerTop) {
  std::vector<std::int64_t> supply;
  // No cap goes above the slot count, so larger supplies can be clipped without changing the
  // result.
  for (const std::int64_t problems : problemsPerTop)
    if (problems > 0) supply.push_back(std::min<std::int64_t>(problems, kFilledSlots));
  TopCaps caps{};
  std::int32_t cap = 2;
  const auto fitting = [&](std::int32_t c) {
    std::int64_t total = 0;
    for (const std::int64_t problems : supply) total += std::min<std::int64_t>(c, problems);
    return total;
  };
  // cap carries over, since a later j never needs a smaller one. Supplies of 3 and 1 admit three
  // problems at cap 2, so j = 4 raises it to 3.
  for (int j = 1; j <= kFilledSlots; ++j) {
    // A cap of j lets every problem in: past it nothing more can come.
    while (cap < j && fitting(cap) < j) ++cap;
    caps[static_cast<std::size_t>(j)] = cap;
  }
  return caps;
}

ProblemTable FillProblems(std::int32_t kind, const CandidateSource& source, const TopCaps& caps) {
  ProblemTable table;
  int j = 1;
  while (j <= kFilledSlots) {
    const Problem candidate = source();
    // A dropped candidate leaves j alone, so the same slot is drawn for again, with no limit on
    // tries.
    if (IsDuplicate(table, candidate, j - 1)) continue;
    if (TimesAsTop(table, candidate, j - 1) >= caps[static_cast<std::size_t>(j)]) continue;
    table[j] = ProblemRecord{candidate.First, candidate.Second, kind, candidate.Stop};
    ++j;
  }
  return table;
}

ProblemTable FillProblems(std::int32_t kind, const CandidateSource& source) {
  ProblemTable table;
  int j = 1;
  while (j <= kFilledSlots) {
    const Problem candidate = source();
    if (!IsDuplicate(table, candidate, j - 1)) {
      table[j] = ProblemRecord{candidate.First, candidate.Second, kind, candidate.Stop};
      ++j;
    }
  }
  return table;
}

} // namespace morvela
