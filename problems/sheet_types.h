#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "problems/problem_table.h"
#include "problems/random_source.h"

namespace morvela {

// In the order of the picture buttons.
enum class TSheetType { stOneByTwo, stTwoByTwo, stThreeByTwo, stMixedByTwo, stMixedByThree };

struct SheetTypeRow {
  TSheetType Type;
  std::string_view Name;      // the type's name on the command line
  std::string_view Notation;  // the program's shorthand for the type
  std::int32_t DigitSlots;    // digit cells across one problem column
  std::int32_t ProblemKind;   // the tag of every record of its fills
  bool TimesThree;            // seven writing lines a problem row instead of six
  std::string_view Heading;   // the sheet's kind in words, for the optional heading
};

inline constexpr std::array<SheetTypeRow, 5> SheetTypes{{
    {TSheetType::stOneByTwo, "one-by-two", "*×**", 5, 2, false, "かけ算の筆算 1けた×2けた"},
    {TSheetType::stTwoByTwo, "two-by-two", "**×**", 5, 2, false, "かけ算の筆算 2けた×2けた"},
    {TSheetType::stThreeByTwo, "three-by-two", "***×**", 6, 2, false, "かけ算の筆算 3けた×2けた"},
    {TSheetType::stMixedByTwo, "mixed-by-two", "*～***×**", 6, 1, false, "かけ算の筆算 1～3けた×2けた"},
    {TSheetType::stMixedByThree, "mixed-by-three", "*～***×***", 7, 1, true, "かけ算の筆算 1～3けた×3けた"},
}};

constexpr const SheetTypeRow& RowOf(TSheetType type) {
  return SheetTypes[static_cast<std::size_t>(type)];
}

std::optional<TSheetType> SheetTypeNamed(std::string_view name);

// One sheet: its type, the seed it was filled from and the 41 problems of
// the fill in slot order. A value: it can be drawn, previewed and printed
// again as often as wanted.
struct Sheet {
  TSheetType Type = TSheetType::stOneByTwo;
  std::uint32_t Seed = 0;
  ProblemTable Problems;

  const SheetTypeRow& Row() const { return RowOf(Type); }
  std::int32_t DigitSlots() const { return Row().DigitSlots; }
  bool TimesThree() const { return Row().TimesThree; }
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

// One draw of the type's digits in their order, with the type's tests:
// nothing when a test fails. DrawCandidate repeats it until a pair passes.
std::optional<Problem> TryCandidate(TSheetType type, RandomSource& random);
Problem DrawCandidate(TSheetType type, RandomSource& random);

// Fills a sheet of the type with candidates drawn from the random source.
Sheet FillSheet(TSheetType type, RandomSource& random);
// The same from a generator of the program's own, seeded with seed.
Sheet FillSheet(TSheetType type, std::uint32_t seed);

} // namespace morvela
