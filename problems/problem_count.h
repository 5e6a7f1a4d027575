#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace morvela {

// How many problems a sheet shows, each count with its own grid: the six of
// the window, and six or eight in large print.
enum class ProblemCount : std::int32_t {
  Six = 6,
  Eight = 8,
  Ten = 10,
  Fifteen = 15,
  Twenty = 20,
  TwentyFive = 25,
  Thirty = 30,
  Forty = 40,
};

// The six counts in their order: the window's radio group lists them so, and
// a sheet code and the kept settings store a count as its place in this list.
inline constexpr std::array<ProblemCount, 6> kProblemCounts{
    ProblemCount::Ten, ProblemCount::Fifteen, ProblemCount::Twenty,
    ProblemCount::TwentyFive, ProblemCount::Thirty, ProblemCount::Forty,
};

constexpr std::int32_t NumberOf(ProblemCount count) { return static_cast<std::int32_t>(count); }

// Large print: fewer, larger problems. Reached by name, not by the window's
// radio group.
inline constexpr std::array<ProblemCount, 2> kLargePrintCounts{ProblemCount::Six, ProblemCount::Eight};

constexpr bool IsLargePrint(ProblemCount count) {
  for (const ProblemCount large : kLargePrintCounts)
    if (large == count) return true;
  return false;
}

// The count of that many problems, as the browser page and the command line
// ask for it; nothing for a number that is not one of the eight.
constexpr std::optional<ProblemCount> ProblemCountFromNumber(std::int64_t problems) {
  for (const ProblemCount count : kProblemCounts)
    if (NumberOf(count) == problems) return count;
  for (const ProblemCount count : kLargePrintCounts)
    if (NumberOf(count) == problems) return count;
  return std::nullopt;
}

// The count's place in kProblemCounts (0 to 5; -1 for a value that is none
// of the six), and the count at a place (nothing outside the list).
constexpr std::int32_t ChoiceOf(ProblemCount count) {
  for (std::size_t i = 0; i < kProblemCounts.size(); ++i)
    if (kProblemCounts[i] == count) return static_cast<std::int32_t>(i);
  return -1;
}
constexpr std::optional<ProblemCount> ProblemCountAtChoice(std::int64_t choice) {
  if (choice < 0 || choice >= static_cast<std::int64_t>(kProblemCounts.size())) return std::nullopt;
  return kProblemCounts[static_cast<std::size_t>(choice)];
}

} // namespace morvela
