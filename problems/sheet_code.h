#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "problems/problem_count.h"
#include "problems/sheet_types.h"

namespace morvela {

// Everything that decides one printed sheet: its type and level, how many
// problems it shows, the options that change the page (name header, answers,
// grid) and the seed of its fill. Printing the same SheetCode again gives the
// same sheet.
struct SheetCode {
  TSheetType Type = TSheetType::stOneByTwo;
  ProblemCount Problems = ProblemCount::Ten;
  bool NameHeader = false;
  bool Answers = false;
  std::uint32_t Seed = 0;
  SheetLevel Level = SheetLevel::Mixed;
  bool Grid = false;
  bool Heading = false;  // the line of the kind and level, 月 日 and 点
  FillEdition Edition = FillEdition::Spread;
  friend bool operator==(const SheetCode&, const SheetCode&) = default;
};

// The formats of a code, told apart by their length. Version 1 holds the
// picture-button sheets as the window has always printed them (level Mixed,
// one of the window's six counts, no grid, no heading); version 2 any sheet
// whose kind and level are among the first 32; version 3 any sheet. Each
// code carries its version in its first character.
struct SheetCodeFormat {
  int Version;
  std::size_t Length;       // characters, the three check characters among them
  std::size_t PayloadBits;  // five a character before the check
};
inline constexpr SheetCodeFormat kSheetCodeVersion1{1, 12, 45};
inline constexpr SheetCodeFormat kSheetCodeVersion2{2, 14, 55};
inline constexpr SheetCodeFormat kSheetCodeVersion3{3, 15, 60};

// Characters of Crockford's base32 alphabet (0-9 and A-Z without I, L, O and
// U), upper case, no separators: twelve in version 1 wherever the sheet fits
// it, so that a sheet prints the code it always has; fourteen in version 2
// wherever that fits; fifteen in version 3 otherwise. Throws
// std::out_of_range for a type, level or problem count the table does not
// have, or a level or count the type does not offer.
std::string EncodeSheetCode(const SheetCode& code);

// Why a text is no sheet code.
enum class SheetCodeFault {
  WrongLength,     // not twelve, fourteen or fifteen characters once separators are dropped
  BadCharacter,    // a character outside the alphabet
  BadCheck,        // the check does not match: a mistyped character
  UnknownVersion,  // well formed, but written by another format
  OutOfRange,      // well formed, but a field names no type or choice, or one its type does not offer
};

struct SheetCodeError {
  SheetCodeFault Fault;
  std::string Text;  // English, says what is wrong and where
};

// Reads a code as a person types it: case does not matter, hyphens and spaces
// are ignored, O reads as 0 and I or L as 1, and the full-width forms an input
// method produces read as their ASCII twins. Any one or two mistyped
// characters, and any swap of neighbours, fail the check instead of naming
// another sheet.
std::variant<SheetCode, SheetCodeError> DecodeSheetCode(std::string_view text);

// The character layer below the two calls above: the payload bits of the
// format as five bits a character, followed by three check characters.
// Version 1's 45 bits, from the top: version (5), type (3, its place among
// the five), problem count (3, its place in kProblemCounts), name header,
// answers (1 each), seed (32). Version 2's 55 bits: version (5), type (5, its
// place in SheetTypes), level (5, its SheetLevel value), edition (1: 1 for
// the fills of now, 0 for the first fills and for the picture-button sheets,
// which have one fill), problem count (3, its place in kProblemCounts then
// kLargePrintCounts), name header, answers, grid, heading (1 each), seed
// (32). The codes written before the edition and the heading had their bits
// have both 0: the edition's bit was the top bit of a four-bit count, always
// 0, and the heading's was left 0. Version 3's 60 bits: version (5), type
// (6), level (6), edition (1), problem count (4), name header, answers,
// grid, heading (1 each), two bits left 0, seed (32). Exposed so that codes
// of other versions or with unknown fields can be made.
std::string FrameSheetCode(std::uint64_t payload, const SheetCodeFormat& format = kSheetCodeVersion1);

} // namespace morvela
