#pragma once

#include <QIODevice>

#include <memory>
#include <string>

namespace morvela {

// A file that a run writes, named by the bytes given ("-" is standard
// output). A plain file appears whole, in one step, only when the output is
// committed: until then the bytes go to a hidden file beside it, which is
// removed if the run ends early, so an older file of the name stays as it
// was. A device or a pipe is written straight through, since replacing it
// would put a plain file in its place.
class OutputFile final : public QIODevice {
public:
  // Throws PrintFailure saying why the file cannot be written.
  static std::unique_ptr<OutputFile> Open(const std::string& name);
  ~OutputFile() override;

  bool isSequential() const override { return true; }
  // Whether the bytes go straight to their place (standard output, a pipe,
  // a device) rather than to a file that appears only once committed.
  bool WritesThrough() const { return hidden_.empty(); }
  // The first write error, if any, in the system's words.
  const std::string& Error() const { return error_; }
  // Throws PrintFailure naming the file and its write error.
  [[noreturn]] void FailWithError() const { Fail(error_); }
  // Writes out what is buffered, then puts the file in its place; throws
  // PrintFailure if anything written was lost.
  void Commit();

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

private:
  OutputFile(std::string name, int fd, std::string hidden);
  [[noreturn]] void Fail(const std::string& why) const;
  bool WriteOut(const char* data, std::size_t size);
  bool Drain();

  std::string name_;
  int fd_;
  std::string hidden_;  // the file written until it is committed; empty when written straight through
  std::string error_;
  std::string buffer_;  // the PDF writer writes in many small pieces
};

} // namespace morvela
