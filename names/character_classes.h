#pragma once

#include <string_view>

namespace morvela {

// What the names reader needs to know of a character, by its Unicode general
// category. The table is the character database's (names/character_classes_table.inc,
// made by tools/make-character-classes.py), the same on the desktop and in the
// browser, so that both read a names list alike.
enum class CharacterClass {
  Graphic,      // letters, marks, punctuation, symbols: what prints
  Digit,        // a decimal digit of any script (Nd): prints, and makes a number
  Space,        // a space or a line or paragraph separator (Z*)
  Invisible,    // a control (Cc) or format character (Cf): a byte-order mark, a direction override
  Unprintable,  // a surrogate, a private-use or an unassigned code point
};

CharacterClass ClassOf(char32_t c);

// The Unicode version the table was made from.
std::string_view CharacterClassesVersion();

// White space as text is trimmed of it: the spaces and the controls from tab
// to carriage return and NEL.
constexpr bool IsTrimmedSpace(char32_t c, CharacterClass cls) {
  return (c >= U'\t' && c <= U'\r') || c == U'\u0085' || cls == CharacterClass::Space;
}

} // namespace morvela
