#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "problems/number.h"

namespace morvela {

// How far a problem asks for its quotient. Only decimal division asks
// anything but what its kind always does; the sheet says it beside the
// problem.
enum class QuotientStop : std::int32_t {
  AsKind,           // a whole-number division to the ones, with what is left; a decimal one until nothing is
  OnesRemainder,    // to the ones, with the remainder
  TenthsRemainder,  // to the tenths, with the remainder
  RoundTenths,      // rounded to the tenths
  RoundTwoFigures,  // rounded to two significant figures
};

// One problem as a fill draws it and a page shows it: the top number and the
// one written under it (the multiplicand and the multiplier, the two terms of
// a sum or a difference), or the dividend and the divisor, and how far a
// division is asked for.
struct Problem {
  Number First;
  Number Second;
  QuotientStop Stop = QuotientStop::AsKind;
  friend bool operator==(const Problem&, const Problem&) = default;
};

// One slot of a fill: its problem, tagged with the kind every record of the
// fill carries (the kind is written out with the problems, not drawn).
struct ProblemRecord {
  Number First;
  Number Second;
  std::int32_t Kind = 0;
  QuotientStop Stop = QuotientStop::AsKind;
  friend bool operator==(const ProblemRecord&, const ProblemRecord&) = default;

  Problem Asked() const { return {First, Second, Stop}; }
};

// A fill writes this many slots; the largest sheet shows 40 of them.
inline constexpr int kFilledSlots = 41;

// The problems of one fill, slot 1 first.
class ProblemTable {
public:
  const ProblemRecord& operator[](int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)); }
  ProblemRecord& operator[](int slot) { return slots_.at(static_cast<std::size_t>(slot - 1)); }
  friend bool operator==(const ProblemTable&, const ProblemTable&) = default;

private:
  std::array<ProblemRecord, kFilledSlots> slots_{};
};

// A source returns a pair that already passes its sheet type's tests.
using CandidateSource = std::function<Problem()>;

// Takes candidates from the source until 41 ones with pairwise-distinct
// numbers are stored, in slot order, each tagged with kind.
ProblemTable FillProblems(std::int32_t kind, const CandidateSource& source);

// How often one top number may stand among a fill's first j problems, for j
// from 1 to 41 (index 0 unused).
using TopCaps = std::array<std::int32_t, kFilledSlots + 1>;

// The caps a level's problems allow: for each j the least cap, 2 at the
// fewest, under which the level still has j problems; a level that has at
// least two problems for each of 21 top numbers is capped at 2 throughout.
// problemsPerTop holds, for each top number, how many of the level's
// problems have it (0 for a number that is no top of the level).
TopCaps CapsFromSupply(const std::vector<std::int64_t>& problemsPerTop);

// As FillProblems, and a candidate whose top number already stands caps[j]
// times among slots 1 to j - 1 is dropped too. Ends as long as the source
// can return every problem of a level whose supply gave the caps.
ProblemTable FillProblems(std::int32_t kind, const CandidateSource& source, const TopCaps& caps);

} // namespace morvela
