#include "problems/problem_table.h"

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

} // namespace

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
