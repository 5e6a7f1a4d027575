#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvela {

// What a names list may hold: a class set is a few dozen names, a whole
// school a few thousand; a name longer than this prints too small to read in
// the header's name box.
inline constexpr std::int64_t kMostNamesFileBytes = std::int64_t{4} * 1024 * 1024;
inline constexpr std::size_t kMostNames = 5000;
inline constexpr std::size_t kMostNameCharacters = 40;

// The encodings a teacher's names file comes in: UTF-8, or Shift_JIS (CP932)
// as a Japanese spreadsheet exports it.
enum class TextEncoding { Utf8, ShiftJis };

// What each platform does best and the reader leaves to it: turning bytes of
// an encoding into text, and composing text (NFC). The desktop program uses
// Qt's codecs, the browser page its TextDecoder and String.prototype.normalize.
class TextCodecs {
public:
  virtual ~TextCodecs() = default;
  // The bytes as UTF-8 text, or nothing when they are not text in the
  // encoding (a sequence cut short at the end included).
  virtual std::optional<std::string> Decoded(std::string_view bytes, TextEncoding encoding) const = 0;
  // The UTF-8 text in Unicode's composed form (NFC).
  virtual std::string Composed(std::string_view text) const = 0;
};

// Why a names list gives no names.
enum class NamesFault {
  TooLarge,      // more than kMostNamesFileBytes
  NotText,       // neither UTF-8 nor Shift_JIS
  NoNames,       // nothing printable
  TooManyNames,  // more than kMostNames
  NameTooLong,   // a name of more than kMostNameCharacters
};

struct NamesRefused {
  NamesFault Fault = NamesFault::NoNames;
  std::int64_t Line = 0;  // the line the fault is on, from 1; 0 for the list as a whole
  friend bool operator==(const NamesRefused&, const NamesRefused&) = default;
};

// The names, in the order of the list, or why there are none.
using NamesRead = std::variant<std::vector<std::string>, NamesRefused>;

// The names of a class set, one a line, as a teacher's files hold them: UTF-8
// text, or else Shift_JIS; a CSV or tab-separated export gives each line's
// first field that is not a number, and its heading line is skipped. Names
// are composed (NFC), without control and format characters and without the
// spaces around them; a line with nothing printable is skipped.
NamesRead ReadNames(std::string_view bytes, const TextCodecs& codecs);
// The same of text already decoded (UTF-8), such as a list typed or pasted.
NamesRead ReadNamesText(std::string_view text, const TextCodecs& codecs);

// The fault in English, for the command line and the page's core: `where`
// names the list ("names.csv", "the list").
std::string NamesFaultText(const NamesRefused& refused, const std::string& where);

} // namespace morvela
