#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "outputs/cups_library.h"
#include "sheet/destination.h"

namespace morvela {

// One connection to the printing service, bounded in time as a whole.
//
// libcups gives up on a request after its timeout and then sends it again
// on a new connection, so a service that takes connections and says nothing
// would cost a run several timeouts. Here, once the service has said nothing
// for kTimeoutSeconds, that request and every one after it on the connection
// fail at once, retries included. Nor does an answer that comes slowly hold
// a run longer: what is asked from the connection (or from NewDeadline())
// on must be answered within kTimeoutSeconds however it is sent. A stop
// asked for (Ctrl+C, 中止) ends a waiting request within a second and a
// quarter: libcups first waits up to a second for a request's first answer
// without looking at anything else, then a poll at a time.
class CupsConnection {
public:
  // The service gives up on the run after this long without an answer.
  static constexpr int kTimeoutSeconds = 30;

  // Connects to the service that libcups is set up for. stopAsked, asked
  // while a request waits, ends it when it says so. Throws PrintFailure when
  // nothing takes the connection.
  CupsConnection(const CupsLibrary& cups, std::function<bool()> stopAsked);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The service has kTimeoutSeconds from now for what is asked next, its
  // retries included; a connection that gave up stays given up.
  void NewDeadline();

  http_t* Http() const { return http_; }
  // The service as a user would name it: host:port, or its socket.
  const std::string& Server() const { return server_; }

  // Fails for a request that got no usable answer: the service was silent,
  // the stop was asked for (PrintStopped), or the service broke the
  // exchange. printer: the printer concerned, if any.
  [[noreturn]] void FailRequest(const std::string& printer = {}) const;
  // True once the service has been silent too long or the stop was asked for:
  // every request now fails.
  bool GivenUp() const { return givenUp_ != GiveUp::No; }

private:
  enum class GiveUp { No, Silent, Stopped };
  static int OnWait(http_t* http, void* self);

  const CupsLibrary& cups_;
  std::function<bool()> stopAsked_;
  std::string server_;
  http_t* http_ = nullptr;
  GiveUp givenUp_ = GiveUp::No;
  std::time_t lastActivity_ = 0;                       // the connection's activity the last wait saw
  std::chrono::steady_clock::time_point silentSince_;  // since when that activity is all there is
  std::chrono::steady_clock::time_point deadline_;     // when what is asked must be answered, trickle or not
};

// The queues the service has, printers and classes. Throws PrintFailure
// when the service cannot say.
std::vector<std::string> CupsQueueNames(std::function<bool()> stopAsked = {});

} // namespace morvela
