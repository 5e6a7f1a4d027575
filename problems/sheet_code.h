#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "problems/problem_count.h"
#include "problems/sheet_types.h"

namespace morvela {

// Everything that decides one printed sheet: its type, how many problems it
// shows, the two options and the seed of its fill. Printing the same
// SheetCode again gives the same sheet.
struct SheetCode {
  TSheetType Type = TSheetType::stOneByTwo;
  ProblemCount Problems = ProblemCount::Ten;
  bool NameHeader = false;
  bool Answers = false;
  std::uint32_t Seed = 0;
  SheetLevel Level = SheetLevel::Mixed;
  bool Grid = false;
  friend bool operator==(const SheetCode&, const SheetCode&) = default;
};

// The format written by EncodeSheetCode.
inline constexpr int kSheetCodeVersion = 1;
inline constexpr std::size_t kSheetCodeLength = 12;

// Twelve characters of Crockford's base32 alphabet (0-9 and A-Z without I, L,
// O and U), upper case, no separators. Throws std::out_of_range for a
// problem count or a type that is not one of its kind.
std::string EncodeSheetCode(const SheetCode& code);

// Why a text is no sheet code.
enum class SheetCodeFault {
  WrongLength,     // not twelve characters once separators are dropped
  BadCharacter,    // a character outside the alphabet
  BadCheck,        // the check does not match: a mistyped character
  UnknownVersion,  // well formed, but written by another format
  OutOfRange,      // well formed, but a field names no type or choice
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

// The character layer below the two calls above: the 45 payload bits (version
// in the top five, then type, problem count (its place in kProblemCounts, 0
// to 5), name header, answers and the 32-bit seed) as nine characters followed by three check characters. Exposed so
// that codes of other versions or with unknown fields can be made.
std::string FrameSheetCode(std::uint64_t payload);

} // namespace morvela
