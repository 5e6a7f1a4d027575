#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "problems/sheet_code.h"

namespace morvela {

// The character layer every code shares, sheets' and review sheets' alike:
// symbols of five bits written in Crockford's base32 alphabet, the last
// three of them a check.
inline constexpr std::size_t kCodeCheckSymbols = 3;
inline constexpr std::size_t kCodeSymbolBits = 5;
// The check's field has 31 elements besides 0: no code is longer.
inline constexpr std::size_t kLongestCode = 31;

using CodeSymbols = std::vector<std::uint8_t>;

// The symbols of a text typed as a person types it (case, hyphens and
// spaces, O for 0, I and L for 1, full-width forms; DecodeSheetCode), the
// check symbols among them; or why a character is none. Nothing is said of
// the count or the check.
std::variant<CodeSymbols, SheetCodeError> ReadCodeSymbols(std::string_view text);

// Whether the symbols, check and all, pass the check: a shortened
// Reed-Solomon code over GF(32) with three check symbols, so that any two
// codes of one length differ in at least four characters and every change of
// up to three characters (a slip, a swap of neighbours, two slips) is caught.
bool CheckHolds(const CodeSymbols& symbols);

// The code's characters: the data symbols (each below 32) followed by their
// check. At most kLongestCode characters in all.
std::string FrameSymbols(CodeSymbols data);

} // namespace morvela
