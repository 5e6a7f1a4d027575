#include "problems/sheet_code.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kDataSymbols = 9;  // 45 payload bits
constexpr std::size_t kCheckSymbols = kSheetCodeLength - kDataSymbols;
constexpr std::size_t kSymbolBits = 5;

// Payload bit positions, counted from the least significant bit.
constexpr int kVersionShift = 40, kTypeShift = 37, kChoiceShift = 34, kNameShift = 33, kAnswersShift = 32;
constexpr std::uint64_t kVersionMask = 0x1F, kTypeMask = 0x7, kChoiceMask = 0x7;

using Symbols = std::array<std::uint8_t, kSheetCodeLength>;

// The check is a shortened Reed-Solomon code over GF(32), one field element a
// character: with three check symbols any two codes differ in at least four
// characters, so every change of up to three characters - a single slip, a
// swap of neighbours, two slips - is caught, not just most of them.
struct GaloisField {
  std::array<std::uint8_t, 62> Exp{};
  std::array<std::uint8_t, 32> Log{};
};

constexpr GaloisField MakeField() {
  constexpr unsigned kPrimitive = 0b100101;  // x^5 + x^2 + 1
  GaloisField f;
  unsigned v = 1;
  for (std::size_t i = 0; i < 31; ++i) {
    f.Exp[i] = f.Exp[i + 31] = static_cast<std::uint8_t>(v);
    f.Log[v] = static_cast<std::uint8_t>(i);
    v <<= 1;
    if (v & 32u) v ^= kPrimitive;
  }
  return f;
}

constexpr GaloisField kField = MakeField();

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  if (a == 0 || b == 0) return 0;
  return kField.Exp[static_cast<std::size_t>(kField.Log[a]) + kField.Log[b]];
}

// (x - a)(x - a^2)(x - a^3), highest power first; monic.
constexpr std::array<std::uint8_t, kCheckSymbols + 1> MakeGenerator() {
  std::array<std::uint8_t, kCheckSymbols + 1> g{1};
  for (std::size_t root = 1; root <= kCheckSymbols; ++root) {
    const std::uint8_t r = kField.Exp[root];
    for (std::size_t j = root; j > 0; --j) g[j] = static_cast<std::uint8_t>(g[j] ^ Multiply(r, g[j - 1]));
  }
  return g;
}

constexpr auto kGenerator = MakeGenerator();

// s(x) * x^3 mod g(x) for the symbols s, highest power first. For a whole code
// it is zero exactly when the code is a multiple of g(x).
std::array<std::uint8_t, kCheckSymbols> Remainder(const std::uint8_t* symbols, std::size_t count) {
  std::array<std::uint8_t, kCheckSymbols> rem{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto feedback = static_cast<std::uint8_t>(symbols[i] ^ rem[0]);
    for (std::size_t j = 0; j + 1 < kCheckSymbols; ++j)
      rem[j] = static_cast<std::uint8_t>(rem[j + 1] ^ Multiply(feedback, kGenerator[j + 1]));
    rem[kCheckSymbols - 1] = Multiply(feedback, kGenerator[kCheckSymbols]);
  }
  return rem;
}

enum class CharacterKind { Symbol, Separator, Bad };

// What one typed character stands for.
struct Typed {
  CharacterKind Kind;
  std::uint8_t Value = 0;
};

Typed Classify(char32_t c) {
  using K = CharacterKind;
  // Full-width forms from a Japanese input method: U+FF01 to U+FF5E mirror
  // ASCII 0x21 to 0x7E; U+3000 is the ideographic space; U+30FC (the long
  // vowel mark) is what the hyphen key gives in kana mode.
  if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21;
  if (c == 0x3000 || c == 0x30FC || c == 0x2212 || (c >= 0x2010 && c <= 0x2015)) return {K::Separator};
  if (c == '-' || c == ' ') return {K::Separator};
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  if (c == 'O') return {K::Symbol, 0};
  if (c == 'I' || c == 'L') return {K::Symbol, 1};
  if (c < 0x80) {
    const std::size_t at = kAlphabet.find(static_cast<char>(c));
    if (at != std::string_view::npos) return {K::Symbol, static_cast<std::uint8_t>(at)};
  }
  return {K::Bad};
}

// Next code point of UTF-8 text; a malformed byte counts as one character of
// its own (and is never a code character).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  std::size_t length = 1;
  char32_t cp = b0;
  if (b0 >= 0xC0 && b0 < 0xE0) length = 2, cp = b0 & 0x1Fu;
  else if (b0 >= 0xE0 && b0 < 0xF0) length = 3, cp = b0 & 0x0Fu;
  else if (b0 >= 0xF0 && b0 < 0xF8) length = 4, cp = b0 & 0x07u;
  else if (b0 >= 0x80) length = 0;  // stray continuation or invalid byte
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  i += length;
  return cp;
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The character as it was typed, and its code point where it is not plain
// ASCII, so that a full-width or look-alike character can be told apart.
std::string Describe(char32_t c) {
  if (c >= 0x21 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  const bool printable = c >= 0xA0 && c != 0xFFFD && !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
  return printable ? "'" + Utf8(c) + "' (" + buffer + ")" : std::string(buffer);
}

SheetCodeError Error(SheetCodeFault fault, std::string text) { return {fault, std::move(text)}; }

std::variant<Symbols, SheetCodeError> ReadSymbols(std::string_view text) {
  std::vector<std::uint8_t> symbols;
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    ++position;
    const Typed typed = Classify(c);
    if (typed.Kind == CharacterKind::Bad)
      return Error(SheetCodeFault::BadCharacter,
                   Describe(c) + " at position " + std::to_string(position) + " is not a sheet-code character");
    if (typed.Kind == CharacterKind::Symbol) symbols.push_back(typed.Value);
  }
  if (symbols.size() != kSheetCodeLength)
    return Error(SheetCodeFault::WrongLength, "a sheet code has " + std::to_string(kSheetCodeLength) +
                                                          " characters, this one has " +
                                                          std::to_string(symbols.size()));
  Symbols out{};
  std::copy(symbols.begin(), symbols.end(), out.begin());
  return out;
}

} // namespace

std::string FrameSheetCode(std::uint64_t payload) {
  Symbols symbols{};
  for (std::size_t i = 0; i < kDataSymbols; ++i)
    symbols[i] = static_cast<std::uint8_t>((payload >> (kSymbolBits * (kDataSymbols - 1 - i))) & 31u);
  const auto check = Remainder(symbols.data(), kDataSymbols);
  std::copy(check.begin(), check.end(), symbols.begin() + kDataSymbols);
  std::string text;
  for (const std::uint8_t s : symbols) text += kAlphabet[s];
  return text;
}

std::string EncodeSheetCode(const SheetCode& code) {
  const auto type = static_cast<std::uint64_t>(code.Type);
  if (type >= kButtonTypes.size()) throw std::out_of_range("sheet type must be one of the five");
  // The code keeps the count's place in the list of six, as it always has.
  const std::int32_t choice = ChoiceOf(code.Problems);
  if (choice < 0) throw std::out_of_range("problem count must be 10, 15, 20, 25, 30 or 40");
  const std::uint64_t payload = std::uint64_t{kSheetCodeVersion} << kVersionShift | type << kTypeShift |
                                static_cast<std::uint64_t>(choice) << kChoiceShift |
                                std::uint64_t{code.NameHeader} << kNameShift |
                                std::uint64_t{code.Answers} << kAnswersShift | code.Seed;
  return FrameSheetCode(payload);
}

std::variant<SheetCode, SheetCodeError> DecodeSheetCode(std::string_view text) {
  const auto read = ReadSymbols(text);
  if (const auto* error = std::get_if<SheetCodeError>(&read)) return *error;
  const Symbols& symbols = std::get<Symbols>(read);
  if (Remainder(symbols.data(), symbols.size()) != std::array<std::uint8_t, kCheckSymbols>{})
    return Error(SheetCodeFault::BadCheck, "the check does not match: a character is mistyped");

  std::uint64_t payload = 0;
  for (std::size_t i = 0; i < kDataSymbols; ++i) payload = payload << kSymbolBits | symbols[i];
  const auto version = static_cast<int>(payload >> kVersionShift & kVersionMask);
  if (version != kSheetCodeVersion)
    return Error(SheetCodeFault::UnknownVersion, "the code is of format version " +
                                                             std::to_string(version) + ", this program reads version " +
                                                             std::to_string(kSheetCodeVersion));
  const auto type = static_cast<std::size_t>(payload >> kTypeShift & kTypeMask);
  if (type >= kButtonTypes.size())
    return Error(SheetCodeFault::OutOfRange, "the code names sheet type " + std::to_string(type) +
                                                         ", there are only " + std::to_string(kButtonTypes.size()));
  const auto choice = static_cast<int>(payload >> kChoiceShift & kChoiceMask);
  const std::optional<ProblemCount> problems = ProblemCountAtChoice(choice);
  if (!problems)
    return Error(SheetCodeFault::OutOfRange,
                 "the code names problem-count choice " + std::to_string(choice) + ", the choices are 0 to 5");

  SheetCode code;
  code.Type = SheetTypes[type].Type;
  code.Problems = *problems;
  code.NameHeader = (payload >> kNameShift & 1u) != 0;
  code.Answers = (payload >> kAnswersShift & 1u) != 0;
  code.Seed = static_cast<std::uint32_t>(payload);
  return code;
}

} // namespace morvela
