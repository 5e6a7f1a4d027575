// wait_mapped [--timeout SECONDS] PROGRAM [ARGS...]
//
// Starts PROGRAM on $DISPLAY and prints the milliseconds from its start until
// the X server maps its first top-level window, then ends it. Made for a bare
// X server such as Xvfb: without a window manager a top-level window is a
// child of the root window, so watching the root's SubstructureNotify sees it
// map the moment it happens. PROGRAM's output goes to standard error, so
// standard output holds the figure alone. Exit status 1 if the program ends
// or the timeout passes before a window is mapped.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <chrono>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "wait_mapped: %s\n", message.c_str());
  std::exit(1);
}

// Starts the program with its standard output on our standard error; it is
// ended with SIGTERM should this process die first.
pid_t Start(char** argv) {
  const pid_t pid = fork();
  if (pid < 0) Fail(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(argv[0], argv);
    std::fprintf(stderr, "wait_mapped: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

bool Ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// The first map of a top-level window the program would own: menus and
// tooltips (override-redirect) are not windows of their own.
bool IsTopLevelMap(const xcb_generic_event_t& event, xcb_window_t root) {
  if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
  const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
  return map.event == root && map.override_redirect == 0;
}

} // namespace

int main(int argc, char** argv) {
  int first = 1;
  int timeoutSeconds = 60;
  if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
    timeoutSeconds = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc || timeoutSeconds <= 0) {
    std::fprintf(stderr, "usage: wait_mapped [--timeout SECONDS] PROGRAM [ARGS...]\n");
    return 2;
  }

  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                                  xcb_disconnect);
  if (xcb_connection_has_error(connection.get()) != 0) Fail("cannot connect to the X server");
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  // The watch is in place once the server has answered, before the program starts.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
          xcb_request_check(connection.get(),
                            xcb_change_window_attributes_checked(connection.get(), root, XCB_CW_EVENT_MASK, &mask)),
          std::free);
      error)
    Fail("cannot watch the root window");
  const int fd = xcb_get_file_descriptor(connection.get());
  fcntl(fd, F_SETFD, FD_CLOEXEC);

  const auto start = Clock::now();
  const pid_t pid = Start(argv + first);
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection.get())) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, std::free);
      if (IsTopLevelMap(*event, root)) {
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        Stop(pid);
        std::printf("%.1f\n", elapsed.count());
        return 0;
      }
    }
    if (xcb_connection_has_error(connection.get()) != 0) {
      Stop(pid);
      Fail("lost the X server");
    }
    if (Ended(pid)) Fail(std::string(argv[first]) + " ended before mapping a window");
    if (Clock::now() > deadline) {
      Stop(pid);
      Fail(std::string("no window mapped in ") + std::to_string(timeoutSeconds) + " s");
    }
    // Woken by the next event, or every 100 ms to look at the program.
    pollfd ready{fd, POLLIN, 0};
    poll(&ready, 1, 100);
  }
}
