#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace morvela {

struct TProblem {
  std::int32_t Multiplicand = 0;
  std::int32_t Multiplier = 0;
  std::int32_t Kind = 0;
  friend bool operator==(const TProblem&, const TProblem&) = default;
};

// One (Multiplicand, Multiplier) pair offered to a fill.
struct Candidate {
  std::int32_t Multiplicand = 0;
  std::int32_t Multiplier = 0;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// A fill writes this many slots; the largest sheet shows 40 of them.
inline constexpr int kFilledSlots = 41;

// The problems of one fill, slot 1 first.
class ProblemTable {
public:
  const TProblem& operator[](int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)); }
  TProblem& operator[](int slot) { return slots_.at(static_cast<std::size_t>(slot - 1)); }
  friend bool operator==(const ProblemTable&, const ProblemTable&) = default;

private:
  std::array<TProblem, kFilledSlots> slots_{};
};

// A source returns a pair that already passes its sheet type's tests.
using CandidateSource = std::function<Candidate()>;

// Takes candidates from the source until 41 pairwise-distinct ones are
// stored, in slot order, each tagged with kind.
ProblemTable FillProblems(std::int32_t kind, const CandidateSource& source);

} // namespace morvela
