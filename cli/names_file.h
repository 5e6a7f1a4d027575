#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvela {

// What a names file may hold: a class set is a few dozen names, a whole
// school a few thousand; a name longer than this prints too small to read in
// the header's name box.
inline constexpr std::int64_t kMostNamesFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMostNames = 5000;
inline constexpr std::size_t kMostNameCharacters = 40;

// Why a names file gives no names, with the text for the command line.
class NamesError : public std::runtime_error {
public:
  enum class Reason {
    Unreadable,  // it cannot be opened or read
    NotAFile,    // a folder, a pipe or a device: nothing that ends by itself
    TooLarge,    // more than kMostNamesFileBytes
    NotText,     // neither UTF-8 nor Shift_JIS
    NoNames,
    TooManyNames,
    NameTooLong,
  };
  NamesError(Reason reason, const std::string& text, std::int64_t line = 0)
      : std::runtime_error(text), reason_(reason), line_(line) {}
  Reason reason() const { return reason_; }
  // The line of the file the fault is on, from 1; 0 for the file as a whole.
  std::int64_t line() const { return line_; }

private:
  Reason reason_;
  std::int64_t line_;
};

// The names of a class set, one a line, as a teacher's files hold them: UTF-8
// text, or Shift_JIS (CP932) as a Japanese spreadsheet exports it; a CSV or
// tab-separated export gives each line's first field that is not a number,
// and its heading line is skipped. Names are in Unicode's composed form
// (NFC), without control characters and without the spaces around them; a
// line with nothing printable is skipped. Throws NamesError saying why the
// file gives no names.
std::vector<std::string> ReadNames(const std::string& fileName);

} // namespace morvela
