#include "names/names_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "names/character_classes.h"
#include "problems/utf8_text.h"

namespace morvela {
namespace {

using Text = std::u32string;

// CR LF, LF and a CR alone each end a line, of bytes or of text. Neither
// encoding has a 0x0A or 0x0D inside a character, so the bytes split as the
// text does.
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitLines(std::basic_string_view<Char> text) {
  std::vector<std::basic_string_view<Char>> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != Char('\n') && text[i] != Char('\r')) continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The code points of UTF-8 text; a byte that begins no well-formed sequence
// (which a platform's decoder never gives) is dropped.
Text CodePoints(std::string_view utf8) {
  Text text;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    if (length == 0) {
      ++i;
      continue;
    }
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i + k])); };
    char32_t c = length == 1 ? byte(0) : byte(0) & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3Fu);
    text.push_back(c);
    i += length;
  }
  return text;
}

std::string Utf8Text(const Text& text) {
  std::string utf8;
  for (const char32_t c : text) utf8 += Utf8Of(c);
  return utf8;
}

bool IsSpace(char32_t c) { return IsTrimmedSpace(c, ClassOf(c)); }

Text Trimmed(const Text& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The lines as names are written: composed (か and a combining ゛ are one
// character, as a pupil writes it), without control characters but the tab
// that separates a table's fields, without the invisible format characters
// (a byte-order mark, zero-width spaces, direction overrides that would
// print a name reversed), and without the spaces around them. The text is
// composed whole: no character composes with a line's end.
std::vector<Text> CleanedLines(std::string_view text, const TextCodecs& codecs) {
  Text kept;
  for (const char32_t c : CodePoints(text))
    if (c == U'\t' || c == U'\n' || c == U'\r' || ClassOf(c) != CharacterClass::Invisible) kept.push_back(c);
  const Text composed = CodePoints(codecs.Composed(Utf8Text(kept)));
  std::vector<Text> lines;
  for (const std::u32string_view line : SplitLines(std::u32string_view(composed))) lines.push_back(Trimmed(Text(line)));
  return lines;
}

bool HasPrintable(const Text& text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) {
    const CharacterClass cls = ClassOf(c);
    return cls == CharacterClass::Graphic || cls == CharacterClass::Digit;
  });
}

bool IsNumber(const Text& field) {
  return !field.empty() &&
         std::all_of(field.begin(), field.end(), [](char32_t c) { return ClassOf(c) == CharacterClass::Digit; });
}

using Fields = std::vector<Text>;

// The fields of a line of a CSV or tab-separated export; a field in double
// quotes may hold the separator, and "" for a quote.
Fields FieldsOf(const Text& line, char32_t separator) {
  Fields fields;
  Text field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (quoted) {
      if (c == U'"' && i + 1 < line.size() && line[i + 1] == U'"') {
        field += c;
        ++i;
      } else if (c == U'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == U'"' && Trimmed(field).empty()) {
      quoted = true;
      field.clear();
    } else if (c == separator) {
      fields.push_back(Trimmed(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(Trimmed(field));
  return fields;
}

// A table's separator: a tab wherever a line has one; a comma when every
// line with a name has one; none for a plain list, whose names may hold
// commas (a line is then one field, unquoted when it is quoted as a whole).
constexpr char32_t kNoSeparator = U'\0';

char32_t SeparatorOf(const std::vector<Text>& lines) {
  bool anyLine = false, everyComma = true;
  for (const Text& line : lines) {
    if (line.find(U'\t') != Text::npos) return U'\t';
    if (!HasPrintable(line)) continue;
    anyLine = true;
    everyComma = everyComma && line.find(U',') != Text::npos;
  }
  return anyLine && everyComma ? U',' : kNoSeparator;
}

bool HasNumber(const Fields& fields) { return std::any_of(fields.begin(), fields.end(), IsNumber); }

bool IsAsciiWord(const Text& field, std::u32string_view word) {
  const auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return field.size() == word.size() && std::equal(field.begin(), field.end(), word.begin(),
                                                   [&](char32_t a, char32_t b) { return lower(a) == b; });
}

// The words of a heading over a names column.
constexpr std::array<std::u32string_view, 5> kHeadingWords{U"氏名", U"名前", U"なまえ", U"生徒名", U"児童名"};

bool IsHeadingWord(const Text& field) {
  for (const std::u32string_view word : kHeadingWords)
    if (field.find(word) != Text::npos) return true;
  return IsAsciiWord(field, U"name") || IsAsciiWord(field, U"names");
}

// The first line of a table whose heading has no word for its names column
// ("No,Name" is found by its word) is its heading when it holds no number
// where the lines under it are numbered.
bool IsUnnamedHeading(const Fields& fields, const std::optional<Fields>& next) {
  return !HasNumber(fields) && next && HasNumber(*next);
}

// How many of a list's first lines may stand above a table's heading: a
// class's title ("1年2組"), a blank row of a spreadsheet.
constexpr int kLinesBeforeHeading = 3;

// Where the names begin: after a heading line that names the column (氏名,
// 名前, …) among the first lines, with whatever stands above it; else at the
// top.
std::size_t NamesStart(const std::vector<Text>& lines, char32_t separator) {
  int seen = 0;
  for (std::size_t i = 0; i < lines.size() && seen < kLinesBeforeHeading; ++i) {
    if (!HasPrintable(lines[i])) continue;
    ++seen;
    const Fields fields = FieldsOf(lines[i], separator);
    if (std::any_of(fields.begin(), fields.end(), IsHeadingWord)) return i + 1;
  }
  return 0;
}

Text NameOf(const Fields& fields) {
  for (const Text& field : fields)
    if (!field.empty() && !IsNumber(field)) return field;
  return {};
}

// The fields of the first line with anything printable after line i.
std::optional<Fields> NextFields(const std::vector<Text>& lines, std::size_t i, char32_t separator) {
  for (std::size_t j = i + 1; j < lines.size(); ++j)
    if (HasPrintable(lines[j])) return FieldsOf(lines[j], separator);
  return std::nullopt;
}

NamesRead NamesOf(const std::vector<Text>& lines) {
  const char32_t separator = SeparatorOf(lines);
  std::vector<std::string> names;
  const std::size_t start = NamesStart(lines, separator);
  // A heading found by its words has been skipped; else the first line may
  // still be a heading without one.
  bool first = start == 0;
  for (std::size_t i = start; i < lines.size(); ++i) {
    if (!HasPrintable(lines[i])) continue;
    const Fields fields = FieldsOf(lines[i], separator);
    if (std::exchange(first, false) && separator != kNoSeparator &&
        IsUnnamedHeading(fields, NextFields(lines, i, separator)))
      continue;
    const Text name = NameOf(fields);
    if (!HasPrintable(name)) continue;
    const auto line = static_cast<std::int64_t>(i + 1);
    if (name.size() > kMostNameCharacters) return NamesRefused{NamesFault::NameTooLong, line};
    if (names.size() == kMostNames) return NamesRefused{NamesFault::TooManyNames, line};
    names.push_back(Utf8Text(name));
  }
  if (names.empty()) return NamesRefused{NamesFault::NoNames, 0};
  return names;
}

// The first line the encoding cannot read, from 1; one past the last when
// it reads them all.
std::int64_t FirstUnreadLine(const std::vector<std::string_view>& lines, TextEncoding encoding,
                             const TextCodecs& codecs) {
  std::int64_t line = 1;
  while (line <= static_cast<std::int64_t>(lines.size()) &&
         codecs.Decoded(lines[static_cast<std::size_t>(line - 1)], encoding))
    ++line;
  return line;
}

constexpr std::array<TextEncoding, 2> kEncodings{TextEncoding::Utf8, TextEncoding::ShiftJis};

} // namespace

NamesRead ReadNames(std::string_view bytes, const TextCodecs& codecs) {
  if (static_cast<std::int64_t>(bytes.size()) > kMostNamesFileBytes) return NamesRefused{NamesFault::TooLarge, 0};
  // UTF-8 when it is valid UTF-8; else Shift_JIS as Windows writes it.
  for (const TextEncoding encoding : kEncodings)
    if (const std::optional<std::string> text = codecs.Decoded(bytes, encoding))
      return NamesOf(CleanedLines(*text, codecs));
  // Every line may be text in one encoding or the other, the list in
  // neither: it stops being text at the later of the first lines each
  // encoding cannot read.
  const std::vector<std::string_view> lines = SplitLines(bytes);
  std::int64_t number = 0;
  for (const TextEncoding encoding : kEncodings)
    number = std::max(number, std::min(FirstUnreadLine(lines, encoding, codecs), static_cast<std::int64_t>(lines.size())));
  return NamesRefused{NamesFault::NotText, number};
}

NamesRead ReadNamesText(std::string_view text, const TextCodecs& codecs) {
  if (static_cast<std::int64_t>(text.size()) > kMostNamesFileBytes) return NamesRefused{NamesFault::TooLarge, 0};
  return NamesOf(CleanedLines(text, codecs));
}

std::string NamesFaultText(const NamesRefused& refused, const std::string& where) {
  const std::string line = std::to_string(refused.Line);
  switch (refused.Fault) {
  case NamesFault::TooLarge:
    return "the names in " + where + " are more than " +
           std::to_string(kMostNamesFileBytes / (std::int64_t{1024} * 1024)) +
           " MB: a names file holds one name a line";
  case NamesFault::NotText:
    return "the names in " + where + " are not UTF-8 or Shift_JIS text (line " + line + ")";
  case NamesFault::TooManyNames:
    return where + " holds more than " + std::to_string(kMostNames) + " names (line " + line + ")";
  case NamesFault::NameTooLong:
    return "the name on line " + line + " of " + where + " is longer than " + std::to_string(kMostNameCharacters) +
           " characters and would print too small to read";
  case NamesFault::NoNames:
    break;
  }
  return where + " holds no names: one name a line";
}

} // namespace morvela
