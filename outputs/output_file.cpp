#include "outputs/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// The file a name stands for: a symbolic link is followed to the file it
// names, so that the file is written and the link stays a link. A link to
// nothing yet names the file to make.
std::string Resolved(const std::string& name) {
  std::string path = name;
  // The system's own limit on links followed; a longer chain fails to open.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::string to(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), to.data(), to.size());
    if (length < 0) return path;
    to.resize(static_cast<std::size_t>(length));
    path = to.starts_with('/') ? to : Folder(path) + "/" + to;
  }
  return path;
}

// A short name beside the file, unused, for the moment between naming the
// finished file and moving it into place; the file's own name may leave no
// room for more.
std::string ShortName(const std::string& folder) {
  static std::atomic<unsigned> made{0};
  return folder + "/.morvela-" + std::to_string(getpid()) + "-" + std::to_string(made++);
}

// Gives the unnamed file open on fd a short name in its folder; empty, with
// errno set, when it cannot.
std::string Named(int fd, const std::string& folder) {
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = ShortName(folder);
    if (linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    // Without /proc, the file itself (which only a privileged process may name).
    if (errno == ENOENT && linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

} // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name) {
  if (name == "-") return std::unique_ptr<OutputFile>(new OutputFile(name, name, STDOUT_FILENO, {}, false));
  const std::string path = Resolved(name);
  struct stat target {};
  if (stat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) CannotWrite(name, "it is a folder");
    if (!S_ISREG(target.st_mode)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) CannotWrite(name, std::strerror(errno));
      return std::unique_ptr<OutputFile>(new OutputFile(name, path, fd, {}, false));
    }
    if (access(path.c_str(), W_OK) != 0) CannotWrite(name, std::strerror(errno));
  } else if (errno == ELOOP) {
    CannotWrite(name, std::strerror(errno));
  }
  // An unnamed file in the folder: a run that ends, however it ends, leaves
  // nothing behind. Where the file system has no such files, a hidden one.
  const std::string folder = Folder(path);
  std::string hidden;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    hidden = folder + "/.morvela-XXXXXX";
    fd = mkostemp(hidden.data(), O_CLOEXEC);
  }
  if (fd < 0) CannotWrite(name, std::strerror(errno));
  fchmod(fd, ModeFor(path));
  const bool unnamed = hidden.empty();
  return std::unique_ptr<OutputFile>(new OutputFile(name, path, fd, std::move(hidden), unnamed));
}

OutputFile::OutputFile(std::string name, std::string path, int fd, std::string hidden, bool unnamed)
    : name_(std::move(name)), path_(std::move(path)), fd_(fd), hidden_(std::move(hidden)), unnamed_(unnamed) {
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
  if (WritesThrough()) return;
  if (unnamed_) {
    hidden_ = Named(fd_, Folder(path_));
    if (hidden_.empty()) Fail(std::strerror(errno));
    unnamed_ = false;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) Fail(std::strerror(errno));
  if (rename(hidden_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  hidden_.clear();
}

} // namespace morvela
