#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "problems/problem_table.h"
#include "problems/random_source.h"

namespace morvela {

// In the order of the picture buttons Image1 to Image5.
enum class TSheetType { stOneByTwo, stTwoByTwo, stThreeByTwo, stMixedByTwo, stMixedByThree };

struct SheetTypeRow {
  TSheetType Type;
  std::string_view Name;      // the type's name on the command line
  std::string_view Notation;  // the caption of the type's command
  std::int32_t DigitSlots;
  std::int32_t ProblemKind;
  bool TimesThree;
};

inline constexpr std::array<SheetTypeRow, 5> SheetTypes{{
    {TSheetType::stOneByTwo, "one-by-two", "*×**", 5, 2, false},
    {TSheetType::stTwoByTwo, "two-by-two", "**×**", 5, 2, false},
    {TSheetType::stThreeByTwo, "three-by-two", "***×**", 6, 2, false},
    {TSheetType::stMixedByTwo, "mixed-by-two", "*～***×**", 6, 1, false},
    {TSheetType::stMixedByThree, "mixed-by-three", "*～***×***", 7, 1, true},
}};

constexpr const SheetTypeRow& RowOf(TSheetType type) {
  return SheetTypes[static_cast<std::size_t>(type)];
}

// Digit cells across one problem column, set by a command from its type's row
// before its first sheet and read by the sheet layout.
extern std::int32_t DigitSlots;

std::optional<TSheetType> SheetTypeNamed(std::string_view name);

// One draw of the type's digits in their order, with the type's tests:
// nothing when a test fails. DrawCandidate repeats it until a pair passes.
std::optional<Candidate> TryCandidate(TSheetType type, RandomSource& random);

Candidate DrawCandidate(TSheetType type, RandomSource& random);
Candidate DrawCandidate(TSheetType type);

// Fills the problem table afresh with candidates of the type.
void FillSheet(TSheetType type);

} // namespace morvela
