#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace morvela {

// Where a writer's bytes go: a file, standard output, memory. Once bytes
// were lost, later writes may be dropped; the failure stays.
class ByteSink {
public:
  virtual ~ByteSink() = default;

  // Takes the bytes; false when any of them, or of those before, was lost.
  virtual bool Write(std::string_view bytes) = 0;
  // Passes on what is held back; false when any of it was lost.
  virtual bool Flush() { return true; }
  // Why bytes were lost, in the system's words.
  virtual std::string Error() const { return {}; }
  // Whether the bytes reach their place as they are written (standard
  // output, a pipe, a device, memory), rather than all at once when the
  // output is committed.
  virtual bool WritesThrough() const { return true; }
  // Puts what was written in its place; throws PrintFailure if any of it
  // was lost.
  virtual void Commit() {}
};

// The bytes kept in memory.
class StringSink final : public ByteSink {
public:
  bool Write(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  const std::string& Bytes() const { return bytes_; }
  // The bytes written so far, leaving the sink empty.
  std::string Take() { return std::exchange(bytes_, std::string()); }

private:
  std::string bytes_;
};

} // namespace morvela
