#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "problems/problem_count.h"
#include "problems/problem_table.h"
#include "problems/random_source.h"

namespace morvela {

// Every kind of sheet, one row each in SheetTypes. The first five are the
// multiplication sheets of the picture buttons, in the buttons' order; the
// rest are the column arithmetic of the other grades, reached by name: whole
// numbers, then decimals.
enum class TSheetType {
  stOneByTwo, stTwoByTwo, stThreeByTwo, stMixedByTwo, stMixedByThree,
  stAddTwoTwo, stAddThreeThree, stAddFourFour, stAddThreeTwo,
  stSubTwoTwo, stSubThreeThree, stSubFourFour, stSubThreeTwo,
  stMulTwoOne, stMulThreeOne,
  stDivTwoOne, stDivThreeOne, stDivTwoTwo, stDivThreeTwo,
  stSubFourThree, stAddFourThree,
  stDecAddTenths, stDecSubTenths, stDecAddHundredths, stDecSubHundredths,
  stDecMulOne, stDecMulTwo, stDecDivOne, stDecDivTwo,
  stDecMulDecimal, stDecDivDecimal,
};

// What a sheet's problems ask a pupil to do.
enum class Operation { Multiply, Add, Subtract, Divide };

// How an operation is named and written: its name in the browser page's
// requests, its words in Japanese, and its sign in text.
struct OperationRow {
  Operation Op;
  std::string_view Name;
  std::string_view Words;
  std::string_view Sign;
};

// In the order the window and the page list the kinds under them.
inline constexpr std::array<OperationRow, 4> Operations{{
    {Operation::Add, "add", "たし算", "＋"},
    {Operation::Subtract, "subtract", "ひき算", "－"},
    {Operation::Multiply, "multiply", "かけ算", "×"},
    {Operation::Divide, "divide", "わり算", "÷"},
}};

const OperationRow& RowOf(Operation op);

// The families of kinds: each has its fills, its working and its drawing,
// registered once (problems/sheet_families.cpp, sheet/family_drawers.cpp).
// A kind's row names its family; a new kind of a family is one more row.
enum class SheetFamily {
  Multiplication,  // the picture buttons: by two or three digits, with partial products
  Columns,         // addition, subtraction and ×1-digit in one line of columns
  Division,        // in columns, the divisor left of the bracket
  DecimalColumns,  // decimal addition and subtraction, the points in one column
  DecimalProducts, // a decimal times a whole number or a decimal, worked as whole numbers
  DecimalDivision, // a decimal divided, the quotient's point over the dividend's
};

// Whether a family's numbers are decimals. Wherever kinds are listed, the
// decimal kinds of an operation follow its whole-number ones, as a school
// year meets them.
constexpr bool IsDecimalFamily(SheetFamily family) {
  return family == SheetFamily::DecimalColumns || family == SheetFamily::DecimalProducts ||
         family == SheetFamily::DecimalDivision;
}

// Which carries, borrows or quotient cases a sheet drills. Mixed, the
// default, spreads its problems over every other level of the kind; the five
// picture-button sheets have no levels of their own and are always Mixed.
// The order is part of the sheet code: new levels go at the end.
enum class SheetLevel {
  Mixed,
  NoCarry, OneCarry, Carries, CarryChain,
  NoBorrow, OneBorrow, Borrows, AcrossZero, FromRound,
  ZeroInside,
  Exact, Remainder, TensStart, ZeroInQuotient,
  EstimateRight, DownOnce, DownTwice, Up, TwoDigitQuotient,
  CarryOnes, IntoHundreds, TwoCarries,
  CarryToOnes, BorrowFromOnes, ZeroTenths, WholeAndDecimal,
  SamePlaces, RaggedPlaces, StrikeZeros, BelowOne,
  PlainProduct, ZeroInOnes, DivideOn, Rounded,
};

struct SheetLevelRow {
  SheetLevel Level;
  std::string_view Name;   // the level's name on the command line
  std::string_view Words;  // the level in Japanese, for the window and the page
};

inline constexpr std::array<SheetLevelRow, 35> SheetLevels{{
    {SheetLevel::Mixed, "mixed", "いろいろ"},
    {SheetLevel::NoCarry, "no-carry", "くり上がりなし"},
    {SheetLevel::OneCarry, "one-carry", "くり上がり1回"},
    {SheetLevel::Carries, "carries", "くり上がり2回以上"},
    {SheetLevel::CarryChain, "carry-chain", "くり上がりが続く"},
    {SheetLevel::NoBorrow, "no-borrow", "くり下がりなし"},
    {SheetLevel::OneBorrow, "one-borrow", "くり下がり1回"},
    {SheetLevel::Borrows, "borrows", "くり下がり2回以上"},
    {SheetLevel::AcrossZero, "across-zero", "0をこえるくり下がり"},
    {SheetLevel::FromRound, "from-round", "何百・何千からひく"},
    {SheetLevel::ZeroInside, "zero-inside", "十の位が0"},
    {SheetLevel::Exact, "exact", "わり切れる"},
    {SheetLevel::Remainder, "remainder", "あまりあり"},
    {SheetLevel::TensStart, "tens-start", "商が十の位から"},
    {SheetLevel::ZeroInQuotient, "zero-in-quotient", "商に0がたつ"},
    {SheetLevel::EstimateRight, "estimate-right", "仮商がそのまま"},
    {SheetLevel::DownOnce, "down-once", "仮商を1小さく"},
    {SheetLevel::DownTwice, "down-twice", "仮商を2以上小さく"},
    {SheetLevel::Up, "up", "仮商を大きく"},
    {SheetLevel::TwoDigitQuotient, "two-digit-quotient", "商が2けた"},
    {SheetLevel::CarryOnes, "carry-ones", "一の位からくり上がる"},
    {SheetLevel::IntoHundreds, "into-hundreds", "百の位以上へくり上がる"},
    {SheetLevel::TwoCarries, "two-carries", "くり上がり2回以上"},
    {SheetLevel::CarryToOnes, "carry-to-ones", "一の位へくり上がる"},
    {SheetLevel::BorrowFromOnes, "borrow-from-ones", "一の位からくり下がる"},
    {SheetLevel::ZeroTenths, "zero-tenths", "答えの1/10の位が0"},
    {SheetLevel::WholeAndDecimal, "whole-and-decimal", "整数と小数"},
    {SheetLevel::SamePlaces, "same-places", "位がそろっている"},
    {SheetLevel::RaggedPlaces, "ragged-places", "位がそろっていない"},
    {SheetLevel::StrikeZeros, "strike-zeros", "終わりの0を消す"},
    {SheetLevel::BelowOne, "below-one", "答えが1より小さい"},
    {SheetLevel::PlainProduct, "plain", "消す0がない"},
    {SheetLevel::ZeroInOnes, "zero-in-ones", "商の一の位が0"},
    {SheetLevel::DivideOn, "divide-on", "わり進む"},
    {SheetLevel::Rounded, "rounded", "四捨五入で求める"},
}};

constexpr const SheetLevelRow& RowOf(SheetLevel level) { return SheetLevels[static_cast<std::size_t>(level)]; }
std::optional<SheetLevel> SheetLevelNamed(std::string_view name);

// The levels of each kind, Mixed first.
inline constexpr std::array kNoLevels{SheetLevel::Mixed};
inline constexpr std::array kAddLevels{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::OneCarry,
                                       SheetLevel::Carries, SheetLevel::CarryChain};
inline constexpr std::array kSubLevels{SheetLevel::Mixed, SheetLevel::NoBorrow, SheetLevel::OneBorrow,
                                       SheetLevel::Borrows, SheetLevel::AcrossZero, SheetLevel::FromRound};
// Two-digit subtraction borrows at most once: the tens never borrow, or the
// difference would be negative, and there is no inner 0 to borrow across.
inline constexpr std::array kSubTwoLevels{SheetLevel::Mixed, SheetLevel::NoBorrow, SheetLevel::OneBorrow};
// ×1-digit in the textbook's steps. Sheets drawn before these steps had one
// level `carries` for all of the three with carries: its codes still
// reprint, by the first fills, but it is offered no more.
inline constexpr std::array kMulTwoOneLevels{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::CarryOnes,
                                             SheetLevel::IntoHundreds, SheetLevel::TwoCarries};
inline constexpr std::array kMulThreeOneLevels{SheetLevel::Mixed,        SheetLevel::NoCarry,
                                               SheetLevel::CarryOnes,    SheetLevel::IntoHundreds,
                                               SheetLevel::TwoCarries,   SheetLevel::ZeroInside};
inline constexpr std::array kDivOneLevels{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::Remainder,
                                          SheetLevel::ZeroInQuotient};
inline constexpr std::array kDivThreeOneLevels{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::Remainder,
                                               SheetLevel::TensStart, SheetLevel::ZeroInQuotient};
inline constexpr std::array kDivTwoLevels{SheetLevel::Mixed, SheetLevel::EstimateRight, SheetLevel::DownOnce,
                                          SheetLevel::DownTwice, SheetLevel::Up};
inline constexpr std::array kDivThreeTwoLevels{SheetLevel::Mixed, SheetLevel::EstimateRight,
                                               SheetLevel::DownOnce, SheetLevel::DownTwice, SheetLevel::Up,
                                               SheetLevel::TwoDigitQuotient};
// Decimals: grade 3's tenths, grade 4's hundredths, products and quotients.
inline constexpr std::array kDecAddTenthsLevels{SheetLevel::Mixed, SheetLevel::NoCarry, SheetLevel::CarryToOnes,
                                                SheetLevel::ZeroTenths, SheetLevel::WholeAndDecimal};
inline constexpr std::array kDecSubTenthsLevels{SheetLevel::Mixed, SheetLevel::NoBorrow, SheetLevel::BorrowFromOnes,
                                                SheetLevel::ZeroTenths, SheetLevel::WholeAndDecimal};
inline constexpr std::array kDecHundredthsLevels{SheetLevel::Mixed, SheetLevel::SamePlaces, SheetLevel::RaggedPlaces,
                                                 SheetLevel::StrikeZeros, SheetLevel::BelowOne};
inline constexpr std::array kDecMulLevels{SheetLevel::Mixed, SheetLevel::PlainProduct, SheetLevel::StrikeZeros};
inline constexpr std::array kDecMulDecimalLevels{SheetLevel::Mixed, SheetLevel::PlainProduct, SheetLevel::StrikeZeros,
                                                 SheetLevel::BelowOne};
inline constexpr std::array kDecDivLevels{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::ZeroInOnes,
                                          SheetLevel::DivideOn, SheetLevel::Remainder, SheetLevel::Rounded};
inline constexpr std::array kDecDivDecimalLevels{SheetLevel::Mixed, SheetLevel::Exact, SheetLevel::DivideOn,
                                                 SheetLevel::Remainder, SheetLevel::Rounded};

// The problem counts each kind offers, smallest first. The picture-button
// sheets offer the six of the window and large print; grade 2's two-digit
// sheets and division, which needs room for its working, offer fewer.
inline constexpr std::array kButtonCounts{ProblemCount::Six, ProblemCount::Eight, ProblemCount::Ten,
                                          ProblemCount::Fifteen, ProblemCount::Twenty,
                                          ProblemCount::TwentyFive, ProblemCount::Thirty, ProblemCount::Forty};
inline constexpr std::array kTwoDigitCounts{ProblemCount::Six, ProblemCount::Eight, ProblemCount::Ten,
                                            ProblemCount::Fifteen, ProblemCount::Twenty};
inline constexpr std::array kColumnCounts{ProblemCount::Six, ProblemCount::Eight, ProblemCount::Ten,
                                          ProblemCount::Fifteen, ProblemCount::Twenty, ProblemCount::TwentyFive};
inline constexpr std::array kDivisionCounts{ProblemCount::Six, ProblemCount::Eight, ProblemCount::Ten,
                                            ProblemCount::Fifteen};
// Decimal division writes up to three steps under a dividend of five cells,
// and what it asks above: ten to a page would leave cells under 7 mm on B5.
inline constexpr std::array kDecimalDivisionCounts{ProblemCount::Six, ProblemCount::Eight};

// How many digits a number of the kind has: from Fewest to Most. A decimal
// counts every digit it is written with, a 0 before its point included
// (0.25 has three).
struct DigitRange {
  std::int32_t Fewest = 1;
  std::int32_t Most = 1;
};

struct SheetTypeRow {
  TSheetType Type;
  std::string_view Name;      // the kind's name on the command line
  std::string_view Notation;  // the program's shorthand for the kind
  Operation Op;
  SheetFamily Family;
  DigitRange FirstDigits;     // the top number (multiplicand, dividend)
  DigitRange SecondDigits;    // the number under it (multiplier), or the divisor
  std::span<const SheetLevel> Levels;
  std::span<const ProblemCount> Counts;
  std::int32_t DigitSlots;    // digit cells across one problem column
  std::int32_t ProblemKind;   // the tag of every record of its fills
  bool TimesThree;            // seven writing lines a problem row instead of six
  std::string_view Heading;   // the sheet's kind in words, for the optional heading
};

inline constexpr std::array<SheetTypeRow, 31> SheetTypes{{
    {TSheetType::stOneByTwo, "one-by-two", "*×**", Operation::Multiply, SheetFamily::Multiplication, {1, 1}, {2, 2}, kNoLevels, kButtonCounts,
     5, 2, false, "かけ算の筆算 1けた×2けた"},
    {TSheetType::stTwoByTwo, "two-by-two", "**×**", Operation::Multiply, SheetFamily::Multiplication, {2, 2}, {2, 2}, kNoLevels, kButtonCounts,
     5, 2, false, "かけ算の筆算 2けた×2けた"},
    {TSheetType::stThreeByTwo, "three-by-two", "***×**", Operation::Multiply, SheetFamily::Multiplication, {3, 3}, {2, 2}, kNoLevels,
     kButtonCounts, 6, 2, false, "かけ算の筆算 3けた×2けた"},
    {TSheetType::stMixedByTwo, "mixed-by-two", "*～***×**", Operation::Multiply, SheetFamily::Multiplication, {1, 3}, {2, 2}, kNoLevels,
     kButtonCounts, 6, 1, false, "かけ算の筆算 1～3けた×2けた"},
    {TSheetType::stMixedByThree, "mixed-by-three", "*～***×***", Operation::Multiply, SheetFamily::Multiplication, {1, 3}, {3, 3}, kNoLevels,
     kButtonCounts, 7, 1, true, "かけ算の筆算 1～3けた×3けた"},
    {TSheetType::stAddTwoTwo, "add-2-2", "**＋**", Operation::Add, SheetFamily::Columns, {2, 2}, {2, 2}, kAddLevels, kTwoDigitCounts,
     5, 3, false, "たし算の筆算 2けた＋2けた"},
    {TSheetType::stAddThreeThree, "add-3-3", "***＋***", Operation::Add, SheetFamily::Columns, {3, 3}, {3, 3}, kAddLevels,
     kColumnCounts, 5, 3, false, "たし算の筆算 3けた＋3けた"},
    {TSheetType::stAddFourFour, "add-4-4", "****＋****", Operation::Add, SheetFamily::Columns, {4, 4}, {4, 4}, kAddLevels,
     kColumnCounts, 6, 3, false, "たし算の筆算 4けた＋4けた"},
    {TSheetType::stAddThreeTwo, "add-3-2", "***＋**", Operation::Add, SheetFamily::Columns, {3, 3}, {2, 2}, kAddLevels, kColumnCounts,
     5, 3, false, "たし算の筆算 3けた＋2けた"},
    {TSheetType::stSubTwoTwo, "sub-2-2", "**－**", Operation::Subtract, SheetFamily::Columns, {2, 2}, {2, 2}, kSubTwoLevels,
     kTwoDigitCounts, 5, 4, false, "ひき算の筆算 2けた－2けた"},
    {TSheetType::stSubThreeThree, "sub-3-3", "***－***", Operation::Subtract, SheetFamily::Columns, {3, 3}, {3, 3}, kSubLevels,
     kColumnCounts, 5, 4, false, "ひき算の筆算 3けた－3けた"},
    {TSheetType::stSubFourFour, "sub-4-4", "****－****", Operation::Subtract, SheetFamily::Columns, {4, 4}, {4, 4}, kSubLevels,
     kColumnCounts, 6, 4, false, "ひき算の筆算 4けた－4けた"},
    {TSheetType::stSubThreeTwo, "sub-3-2", "***－**", Operation::Subtract, SheetFamily::Columns, {3, 3}, {2, 2}, kSubLevels,
     kColumnCounts, 5, 4, false, "ひき算の筆算 3けた－2けた"},
    {TSheetType::stMulTwoOne, "mul-2-1", "**×*", Operation::Multiply, SheetFamily::Columns, {2, 2}, {1, 1}, kMulTwoOneLevels,
     kColumnCounts, 5, 5, false, "かけ算の筆算 2けた×1けた"},
    {TSheetType::stMulThreeOne, "mul-3-1", "***×*", Operation::Multiply, SheetFamily::Columns, {3, 3}, {1, 1}, kMulThreeOneLevels,
     kColumnCounts, 5, 5, false, "かけ算の筆算 3けた×1けた"},
    {TSheetType::stDivTwoOne, "div-2-1", "**÷*", Operation::Divide, SheetFamily::Division, {2, 2}, {1, 1}, kDivOneLevels,
     kDivisionCounts, 5, 6, true, "わり算の筆算 2けた÷1けた"},
    {TSheetType::stDivThreeOne, "div-3-1", "***÷*", Operation::Divide, SheetFamily::Division, {3, 3}, {1, 1}, kDivThreeOneLevels,
     kDivisionCounts, 6, 6, true, "わり算の筆算 3けた÷1けた"},
    {TSheetType::stDivTwoTwo, "div-2-2", "**÷**", Operation::Divide, SheetFamily::Division, {2, 2}, {2, 2}, kDivTwoLevels,
     kDivisionCounts, 6, 6, true, "わり算の筆算 2けた÷2けた"},
    {TSheetType::stDivThreeTwo, "div-3-2", "***÷**", Operation::Divide, SheetFamily::Division, {3, 3}, {2, 2}, kDivThreeTwoLevels,
     kDivisionCounts, 7, 6, true, "わり算の筆算 3けた÷2けた"},
    {TSheetType::stSubFourThree, "sub-4-3", "****－***", Operation::Subtract, SheetFamily::Columns, {4, 4}, {3, 3}, kSubLevels,
     kColumnCounts, 6, 4, false, "ひき算の筆算 4けた－3けた"},
    {TSheetType::stAddFourThree, "add-4-3", "****＋***", Operation::Add, SheetFamily::Columns, {4, 4}, {3, 3}, kAddLevels,
     kColumnCounts, 6, 3, false, "たし算の筆算 4けた＋3けた"},
    {TSheetType::stDecAddTenths, "dadd-1", "*.*＋*.*", Operation::Add, SheetFamily::DecimalColumns, {1, 3}, {1, 3},
     kDecAddTenthsLevels, kColumnCounts, 5, 7, false, "小数のたし算の筆算 1/10の位"},
    {TSheetType::stDecSubTenths, "dsub-1", "*.*－*.*", Operation::Subtract, SheetFamily::DecimalColumns, {1, 3}, {2, 3},
     kDecSubTenthsLevels, kColumnCounts, 5, 8, false, "小数のひき算の筆算 1/10の位"},
    {TSheetType::stDecAddHundredths, "dadd-2", "*.**＋*.**", Operation::Add, SheetFamily::DecimalColumns, {1, 5}, {1, 5},
     kDecHundredthsLevels, kColumnCounts, 6, 7, false, "小数のたし算の筆算 1/100の位まで"},
    {TSheetType::stDecSubHundredths, "dsub-2", "*.**－*.**", Operation::Subtract, SheetFamily::DecimalColumns, {1, 5},
     {1, 5}, kDecHundredthsLevels, kColumnCounts, 6, 8, false, "小数のひき算の筆算 1/100の位まで"},
    {TSheetType::stDecMulOne, "dmul-1", "*.*×*", Operation::Multiply, SheetFamily::DecimalProducts, {2, 3}, {1, 1},
     kDecMulLevels, kColumnCounts, 5, 9, false, "小数のかけ算の筆算 小数×1けた"},
    {TSheetType::stDecMulTwo, "dmul-2", "*.*×**", Operation::Multiply, SheetFamily::DecimalProducts, {2, 3}, {2, 2},
     kDecMulLevels, kDivisionCounts, 6, 9, true, "小数のかけ算の筆算 小数×2けた"},
    {TSheetType::stDecDivOne, "ddiv-1", "*.*÷*", Operation::Divide, SheetFamily::DecimalDivision, {1, 3}, {1, 1},
     kDecDivLevels, kDecimalDivisionCounts, 6, 10, true, "小数のわり算の筆算 小数÷1けた"},
    {TSheetType::stDecDivTwo, "ddiv-2", "*.*÷**", Operation::Divide, SheetFamily::DecimalDivision, {1, 3}, {2, 2},
     kDecDivLevels, kDecimalDivisionCounts, 7, 10, true, "小数のわり算の筆算 小数÷2けた"},
    {TSheetType::stDecMulDecimal, "dmul-d", "*.*×*.*", Operation::Multiply, SheetFamily::DecimalProducts, {2, 3},
     {2, 2}, kDecMulDecimalLevels, kDivisionCounts, 6, 9, true, "小数のかけ算の筆算 小数×小数"},
    {TSheetType::stDecDivDecimal, "ddiv-d", "*.*÷*.*", Operation::Divide, SheetFamily::DecimalDivision, {1, 3},
     {2, 3}, kDecDivDecimalLevels, kDecimalDivisionCounts, 7, 10, true, "小数のわり算の筆算 小数÷小数"},
}};

// The sheets of the window's picture buttons.
inline constexpr std::span<const SheetTypeRow> kButtonTypes{SheetTypes.data(), 5};

constexpr const SheetTypeRow& RowOf(TSheetType type) {
  return SheetTypes[static_cast<std::size_t>(type)];
}

// One of the five sheets of the picture buttons.
constexpr bool IsButtonType(TSheetType type) { return static_cast<std::size_t>(type) < kButtonTypes.size(); }

std::optional<TSheetType> SheetTypeNamed(std::string_view name);

// Which fills drew a sheet. First: as sheets were drawn before the fills
// spread a level's problems over its divisors and top numbers, and before
// ×1-digit had its steps; every code printed then names it, and a seed gives
// the same sheet by it for ever. Spread: the fills of every sheet drawn now.
// The five picture-button sheets have one fill in both.
enum class FillEdition { First, Spread };

// Whether the kind offers the level, and the count; and whether it had the
// level in the edition's fills (a code of the first fills may name a level
// offered no more).
bool HasLevel(TSheetType type, SheetLevel level);
bool HasLevel(TSheetType type, SheetLevel level, FillEdition edition);
bool OffersCount(TSheetType type, ProblemCount count);
// The count a sheet has when none is asked for: 20, as the window's default,
// where the kind offers it; else the most it offers.
ProblemCount DefaultCount(TSheetType type);

// One sheet: its kind and level, the seed it was filled from and the 41
// problems of the fill in slot order. A value: it can be drawn, previewed and
// printed again as often as wanted.
struct Sheet {
  TSheetType Type = TSheetType::stOneByTwo;
  SheetLevel Level = SheetLevel::Mixed;
  std::uint32_t Seed = 0;
  ProblemTable Problems;
  FillEdition Edition = FillEdition::Spread;

  const SheetTypeRow& Row() const { return RowOf(Type); }
  std::int32_t DigitSlots() const { return Row().DigitSlots; }
  bool TimesThree() const { return Row().TimesThree; }
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

// A kind's sample, shown before a sheet is made (the window's ほかの筆算プリント…
// and the browser page alike), is the first problem of its sheet at the level
// filled from this seed: the same kind and level always show the same problem.
inline constexpr std::uint32_t kSampleSeed = 1228;

// One draw of the kind's digits in their order, with the kind's tests at the
// level: nothing when a test fails. DrawCandidate repeats it until a pair
// passes.
std::optional<Problem> TryCandidate(TSheetType type, SheetLevel level, RandomSource& random);
Problem DrawCandidate(TSheetType type, SheetLevel level, RandomSource& random);
inline std::optional<Problem> TryCandidate(TSheetType type, RandomSource& random) {
  return TryCandidate(type, SheetLevel::Mixed, random);
}
inline Problem DrawCandidate(TSheetType type, RandomSource& random) {
  return DrawCandidate(type, SheetLevel::Mixed, random);
}

// Fills a sheet of the kind at the level with candidates drawn from the
// random source, by the edition's fills. The fills of now keep a top number
// to at most two of a sheet's problems where the level has enough others
// (docs/kinds.md). Throws std::invalid_argument for a level the kind does not
// offer in the edition.
Sheet FillSheet(TSheetType type, SheetLevel level, RandomSource& random,
                FillEdition edition = FillEdition::Spread);
// The same from a generator of the program's own, seeded with seed.
Sheet FillSheet(TSheetType type, SheetLevel level, std::uint32_t seed, FillEdition edition = FillEdition::Spread);
// The picture-button sheets, which have no levels.
inline Sheet FillSheet(TSheetType type, std::uint32_t seed) { return FillSheet(type, SheetLevel::Mixed, seed); }
inline Sheet FillSheet(TSheetType type, RandomSource& random) { return FillSheet(type, SheetLevel::Mixed, random); }

} // namespace morvela
