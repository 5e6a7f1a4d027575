#include "problems/code_characters.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "problems/utf8_text.h"

namespace morvela {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The check is a shortened Reed-Solomon code over GF(32), one field element a
// character: with three check symbols any two codes of one length differ in
// at least four characters, so every change of up to three characters - a
// single slip, a swap of neighbours, two slips - is caught, not just most of
// them. A code is at most the 31 characters the field allows.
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
constexpr std::array<std::uint8_t, kCodeCheckSymbols + 1> MakeGenerator() {
  std::array<std::uint8_t, kCodeCheckSymbols + 1> g{1};
  for (std::size_t root = 1; root <= kCodeCheckSymbols; ++root) {
    const std::uint8_t r = kField.Exp[root];
    for (std::size_t j = root; j > 0; --j) g[j] = static_cast<std::uint8_t>(g[j] ^ Multiply(r, g[j - 1]));
  }
  return g;
}

constexpr auto kGenerator = MakeGenerator();

// s(x) * x^3 mod g(x) for the symbols s, highest power first. For a whole code
// it is zero exactly when the code is a multiple of g(x).
std::array<std::uint8_t, kCodeCheckSymbols> Remainder(const std::uint8_t* symbols, std::size_t count) {
  std::array<std::uint8_t, kCodeCheckSymbols> rem{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto feedback = static_cast<std::uint8_t>(symbols[i] ^ rem[0]);
    for (std::size_t j = 0; j + 1 < kCodeCheckSymbols; ++j)
      rem[j] = static_cast<std::uint8_t>(rem[j + 1] ^ Multiply(feedback, kGenerator[j + 1]));
    rem[kCodeCheckSymbols - 1] = Multiply(feedback, kGenerator[kCodeCheckSymbols]);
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

// Next code point of UTF-8 text; a byte where no well-formed sequence
// starts (an overlong form among them, which would spell an ASCII character)
// counts as one character of its own, and is never a code character.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const std::size_t length = Utf8SequenceAt(text, i);
  if (length == 0) {
    ++i;
    return 0xFFFD;
  }
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = byte(i) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  i += length;
  return cp;
}

// The character as it was typed, and its code point where it is not plain
// ASCII, so that a full-width or look-alike character can be told apart.
std::string Describe(char32_t c) {
  if (c >= 0x21 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  const bool printable = c >= 0xA0 && c != 0xFFFD && !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
  if (!printable) return buffer;
  std::string text = "'";
  text += Utf8Of(c);
  text += "' (";
  text += buffer;
  return text + ")";
}

SheetCodeError Error(SheetCodeFault fault, std::string text) { return {fault, std::move(text)}; }

} // namespace

std::variant<CodeSymbols, SheetCodeError> ReadCodeSymbols(std::string_view text) {
  CodeSymbols symbols;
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
  return symbols;
}

bool CheckHolds(const CodeSymbols& symbols) {
  return Remainder(symbols.data(), symbols.size()) == std::array<std::uint8_t, kCodeCheckSymbols>{};
}

std::string FrameSymbols(CodeSymbols data) {
  if (data.size() + kCodeCheckSymbols > kLongestCode) throw std::length_error("a code has at most 31 characters");
  const auto check = Remainder(data.data(), data.size());
  data.insert(data.end(), check.begin(), check.end());
  std::string text;
  for (const std::uint8_t s : data) text += kAlphabet.at(s);
  return text;
}

} // namespace morvela
