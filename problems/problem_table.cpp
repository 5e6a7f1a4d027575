#include "problems/problem_table.h"

#include "problems/random_source.h"

namespace morvela {

ProblemTable Problems;
std::int32_t ProblemLimit = 0;
std::int32_t ProblemKind = 0;

namespace {

// Only the records this fill has written count; older ones are stale.
bool IsDuplicate(const Candidate& candidate, int written) {
  for (int k = 1; k <= written; ++k) {
    if (Problems[k].Multiplicand == candidate.Multiplicand &&
        Problems[k].Multiplier == candidate.Multiplier) {
      return true;
    }
  }
  return false;
}

} // namespace

void FillProblems(std::int32_t Kind, const CandidateSource& Source) {
  ProblemLimit = 42;
  ProblemKind = Kind;
  Generator().Reseed(NextFillSeed());
  int j = 1;
  do {
    const Candidate candidate = Source();
    if (!IsDuplicate(candidate, j - 1)) {
      Problems[j] = TProblem{candidate.Multiplicand, candidate.Multiplier, ProblemKind};
      ++j;
    }
  } while (j != ProblemLimit);
}

} // namespace morvela
