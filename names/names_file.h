#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "names/names_list.h"

namespace morvela {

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

// The names of a class set in a file, read by the names reader
// (names/names_list.h) with Qt's codecs: UTF-8 text, or Shift_JIS (CP932,
// through ICU). Throws NamesError saying why the file gives no names.
std::vector<std::string> ReadNamesFile(const std::string& fileName);

} // namespace morvela
