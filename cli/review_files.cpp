/*
 * Reads a review file whole into memory and has ReadReviewFile turn the bytes into a review. A
 * refusal by the system, by the size limit or by that reader leaves as a std::runtime_error naming
 * the file.
 */
#include "cli/review_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvela {
namespace {

std::runtime_error Unreadable(const std::string& fileName, const std::string& why) {
  return std::runtime_error("cannot read the review in " + fileName + ": " + why);
}

std::string ReadBytes(const std::string& fileName) {
  // O_NONBLOCK keeps a pipe with no writer from blocking the open; the file type check then
  // refuses it.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Unreadable(fileName, std::strerror(errno));
  struct Closer {
    int Fd;
    ~Closer() { ::close(Fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) throw Unreadable(fileName, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw Unreadable(fileName, "it is not a plain file");
  std::string bytes;
  char chunk[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal came before any byte was read: try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Unreadable(fileName, std::strerror(errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > kLargestReviewFile)
      throw Unreadable(fileName, "a review file is at most 64 KB");
    // The limit is checked before the append, so a file of exactly kLargestReviewFile bytes still
    // passes.
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

} // namespace

NamedReview LoadReviewFile(const std::string& fileName) {
  auto read = ReadReviewFile(ReadBytes(fileName));
  if (const auto* fault = std::get_if<ReviewFileFault>(&read)) throw Unreadable(fileName, fault->Text);
  return std::get<NamedReview>(read);
}

} // namespace morvela
