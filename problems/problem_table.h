#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace morvela {

struct TProblem {
  std::int32_t Multiplicand = 0;
  std::int32_t Multiplier = 0;
  std::int32_t Kind = 0;
};

// One (Multiplicand, Multiplier) pair offered to a fill.
struct Candidate {
  std::int32_t Multiplicand = 0;
  std::int32_t Multiplier = 0;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// The table of problems, slots numbered 1 to 200 as everywhere in the program.
class ProblemTable {
public:
  static constexpr int kSlots = 200;
  TProblem& operator[](int slot) { return slots_.at(static_cast<std::size_t>(slot - 1)); }
  const TProblem& operator[](int slot) const {
    return slots_.at(static_cast<std::size_t>(slot - 1));
  }

private:
  std::array<TProblem, kSlots> slots_{};
};

// Every sheet's problems; a fill writes slots 1 to 41 only.
extern ProblemTable Problems;
extern std::int32_t ProblemLimit;
extern std::int32_t ProblemKind;

// A source returns a pair that already passes its sheet type's tests.
using CandidateSource = std::function<Candidate()>;

// Reseeds the generator, then writes 41 pairwise-distinct candidates of the
// source into slots 1 to 41 in order, each tagged with Kind.
void FillProblems(std::int32_t Kind, const CandidateSource& Source);

} // namespace morvela
