/*
 * Plays a printing service that accepts and reads but never replies, using a Unix stream socket.
 * The constructor sets up the socket and starts one thread running the poll loop; the destructor
 * wakes that thread through a pipe and joins it before closing what the loop polls. Only the loop
 * touches the accepted connections, so they need no lock, while the counters it updates are atomic
 * and can be read from other threads.
 */
#include "support/silent_service.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

namespace morvela::testing {

SilentService::SilentService(std::string path) : path_(std::move(path)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its terminating zero, so one exactly as long as sun_path is refused
  // too.
  if (path_.size() >= sizeof address.sun_path || pipe(wake_) != 0) return;
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  // bind fails on a path that already exists, so a leftover socket file is removed first.
  unlink(path_.c_str());
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 16) != 0) {
    close(listener);
    return;
  }
  listener_ = listener;
  thread_ = std::thread([this] { Serve(); });
}

SilentService::~SilentService() {
  if (thread_.joinable()) {
    const char end = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &end, 1);
    thread_.join();
  }
  if (listener_ >= 0) {
    close(listener_);
    unlink(path_.c_str());
  }
  for (const int end : wake_)
    if (end >= 0) close(end);
}

// Waits on the listener, the wake-up pipe and every connection taken: takes
// what comes, reads what is sent, and says nothing.
void SilentService::Serve() {
  std::vector<int> taken;
  std::array<char, 4096> buffer{};
  for (;;) {
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const int connection : taken) watched.push_back({connection, POLLIN, 0});
    // Interrupted by a signal, poll returns -1 with nothing to handle, so the wait is built anew.
    if (poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents != 0) break;
    if ((watched[1].revents & POLLIN) != 0) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) {
        taken.push_back(connection);
        ++connections_;
      }
    }
    // Walks the snapshot, not taken, so erasing below cannot upset the loop; a connection accepted
    // this round is first polled in the next.
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      const ssize_t got = read(watched[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        bytes_ += got;
        continue;
      }
      // The client closed its end: so does the service.
      close(watched[i].fd);
      std::erase(taken, watched[i].fd);
    }
  }
  for (const int connection : taken) close(connection);
}

} // namespace morvela::testing
