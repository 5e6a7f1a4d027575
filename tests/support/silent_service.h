#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace morvela::testing {

// A printing service that takes every connection, reads every request and
// never answers: what a scheduler that has hung looks like from outside. It
// listens on a socket of its own (CUPS_SERVER may name it), never the
// machine's scheduler, and works on a thread of its own, so that what it has
// taken can be asked from any thread.
class SilentService {
public:
  // Listens at the path given (a socket of the test's own folder).
  explicit SilentService(std::string path);
  // Closes every connection it holds, and the socket.
  ~SilentService();
  SilentService(const SilentService&) = delete;
  SilentService& operator=(const SilentService&) = delete;

  const std::string& Path() const { return path_; }
  // False when the socket could not be made.
  bool Listening() const { return listener_ >= 0; }
  int Connections() const { return connections_.load(); }
  long long BytesRead() const { return bytes_.load(); }

private:
  void Serve();

  std::string path_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  // a pipe: written to end the service
  std::atomic<int> connections_{0};
  std::atomic<long long> bytes_{0};
  std::thread thread_;
};

} // namespace morvela::testing
