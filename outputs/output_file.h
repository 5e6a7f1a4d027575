#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sheet/byte_sink.h"

namespace morvela {

// A file that a run writes, named by the bytes given ("-" is standard
// output; a symbolic link stands for the file it names). A plain file
// appears whole, in one step, only when the output is committed: until then
// the bytes go to an unnamed file in its folder (a hidden one where the file
// system has none), which is gone if the run ends early, so an older file of
// the name stays as it was. A device or a pipe is written straight through,
// since replacing it would put a plain file in its place.
class OutputFile final : public ByteSink {
public:
  // Throws PrintFailure saying why the file cannot be written.
  static std::unique_ptr<OutputFile> Open(const std::string& name);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Write(std::string_view bytes) override;
  bool Flush() override { return Drain(); }
  // The first write error, if any, in the system's words.
  std::string Error() const override { return error_; }
  bool WritesThrough() const override { return hidden_.empty() && !unnamed_; }
  // Writes out what is buffered, then puts the file in its place; throws
  // PrintFailure, naming the file, if anything written was lost.
  void Commit() override;

private:
  OutputFile(std::string name, std::string path, int fd, std::string hidden, bool unnamed);
  [[noreturn]] void Fail(const std::string& why) const;
  bool WriteOut(const char* data, std::size_t size);
  bool Drain();

  std::string name_;    // as given, for messages
  std::string path_;    // the file written: the name with its links followed
  int fd_;
  std::string hidden_;  // the named file written until it is committed, if any
  bool unnamed_;        // the file written is unnamed until it is committed
  std::string error_;
  std::string buffer_;  // the PDF writer writes in many small pieces
};

} // namespace morvela
