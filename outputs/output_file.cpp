/*
 * Writes output so that a regular file appears under its name only when complete. Open chooses the
 * way: a hidden file in the same folder, which Commit renames into place, or, for standard output
 * and targets such as devices, direct writing with hidden_ left empty. Write gathers bytes in a
 * buffer; the first write error stays in error_, stops later writes and is thrown by Commit.
 * Without Commit, the destructor drops what is still buffered and removes the hidden file.
 */
#include "outputs/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sheet/destination.h"

namespace morvela {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string Folder(const std::string& name) {
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseName(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

[[noreturn]] void CannotWrite(const std::string& name, const std::string& why) {
  throw PrintFailure("cannot write " + name + ": " + why);
}

// A new file gets the permissions any program's new file gets; a replaced
// one keeps its own.
mode_t ModeFor(const std::string& name) {
  struct stat existing {};
  if (stat(name.c_str(), &existing) == 0) return existing.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a new
  // file 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

} // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name) {
  if (name == "-") return std::unique_ptr<OutputFile>(new OutputFile(name, STDOUT_FILENO, {}));
  struct stat target {};
  if (stat(name.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) CannotWrite(name, "it is a folder");
    if (!S_ISREG(target.st_mode)) {
      const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) CannotWrite(name, std::strerror(errno));
      return std::unique_ptr<OutputFile>(new OutputFile(name, fd, {}));
    }
    if (access(name.c_str(), W_OK) != 0) CannotWrite(name, std::strerror(errno));
  }
  // In the target's own folder, because rename cannot cross file systems: "out/a.pdf" gives
  // "out/.a.pdf.XXXXXX", whose X's mkostemp replaces.
  std::string hidden = Folder(name) + "/." + BaseName(name) + ".XXXXXX";
  const int fd = mkostemp(hidden.data(), O_CLOEXEC);
  if (fd < 0) CannotWrite(name, std::strerror(errno));
  fchmod(fd, ModeFor(name));
  return std::unique_ptr<OutputFile>(new OutputFile(name, fd, hidden));
}

OutputFile::OutputFile(std::string name, int fd, std::string hidden)
    : name_(std::move(name)), fd_(fd), hidden_(std::move(hidden)) {
  buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
  if (!hidden_.empty()) unlink(hidden_.c_str());
}

bool OutputFile::WriteOut(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of nothing counts as an I/O error, so the loop cannot spin.
    if (n <= 0) {
      error_ = std::strerror(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::Drain() {
  const bool written = error_.empty() && WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!error_.empty()) return false;
  // Earlier bytes go out first, to keep the order when a piece of 65536 bytes or more bypasses the
  // buffer.
  if (buffer_.size() + bytes.size() > kBufferSize && !Drain()) return false;
  if (bytes.size() >= kBufferSize) return WriteOut(bytes.data(), bytes.size());
  buffer_.append(bytes);
  return true;
}

void OutputFile::Fail(const std::string& why) const { CannotWrite(name_, why); }

void OutputFile::Commit() {
  if (!Drain()) Fail(error_);
  if (hidden_.empty()) return;
  const int closed = ::close(fd_);
  // Cleared before the check, so the destructor does not close the descriptor again.
  fd_ = -1;
  if (closed != 0) Fail(std::strerror(errno));
  if (rename(hidden_.c_str(), name_.c_str()) != 0) Fail(std::strerror(errno));
  hidden_.clear();
}

} // namespace morvela
