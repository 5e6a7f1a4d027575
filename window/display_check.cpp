#include "window/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace morvela {
namespace {

// The value of the toolkit option `name` (-platform, -display; Qt takes a
// doubled dash too), the last one given; empty when it is not given.
std::string ToolkitOption(int argc, char** argv, std::string_view name) {
  std::string value;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == name) value = argv[++i];
  }
  return value;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The platforms Qt will try, in order: the -platform option, else
// QT_QPA_PLATFORM, each a list such as "wayland;xcb" whose names may carry
// options after a colon. Empty for Qt's own choice.
std::vector<std::string> RequestedPlatforms(int argc, char** argv) {
  std::string list = ToolkitOption(argc, argv, "-platform");
  if (list.empty()) list = Environment("QT_QPA_PLATFORM");
  std::vector<std::string> names;
  std::istringstream entries(list);
  for (std::string entry; std::getline(entries, entry, ';');) {
    std::string name = entry.substr(0, entry.find(':'));
    // Qt matches plugin names in any case.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

bool IsWayland(const std::string& platform) { return platform.starts_with("wayland"); }

// A connection to the X server at `display`, kept while the window runs: an
// X server with no other client resets when its last client leaves, and Qt
// connecting during that reset would be dropped. None, and the reason, when
// no server answers.
std::pair<std::shared_ptr<void>, std::string> ConnectX(const std::string& display) {
  if (display.empty()) return {nullptr, "DISPLAY is not set"};
  std::shared_ptr<void> connection(xcb_connect(display.c_str(), nullptr),
                                   [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
  if (xcb_connection_has_error(static_cast<xcb_connection_t*>(connection.get())) != 0)
    return {nullptr, "cannot connect to X display '" + display + "'"};
  return {connection, ""};
}

// Why no Wayland compositor answers, or nothing when one does. Its socket is
// found as the Wayland client library finds it.
std::optional<std::string> WaylandMissing() {
  std::string socketName = Environment("WAYLAND_DISPLAY");
  if (socketName.empty()) socketName = "wayland-0";
  std::string path = socketName;
  if (!path.starts_with('/')) {
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    if (runtimeDir.empty()) return "XDG_RUNTIME_DIR is not set for Wayland display '" + socketName + "'";
    path = runtimeDir + '/' + socketName;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool connected = false;
  if (path.size() < sizeof address.sun_path) {
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connected = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
  }
  if (!connected) return "cannot connect to Wayland display '" + socketName + "'";
  return std::nullopt;
}

// Why the window has no display to open on, or nothing when it has one or
// the platform asked for needs none (offscreen, vnc, linuxfb…). Qt's display
// platforms abort the program when they find no display, so this is checked
// before Qt starts.
}  // namespace

std::optional<std::string> DisplayMissing(int argc, char** argv, std::shared_ptr<void>& held) {
  std::vector<std::string> platforms = RequestedPlatforms(argc, argv);
  const bool chosenByQt = platforms.empty();
  if (chosenByQt) platforms = {"xcb", "wayland"};
  std::vector<std::string> reasons;
  for (const std::string& platform : platforms) {
    std::optional<std::string> missing;
    if (platform == "xcb") {
      std::string display = ToolkitOption(argc, argv, "-display");
      if (display.empty()) display = Environment("DISPLAY");
      auto [connection, reason] = ConnectX(display);
      if (connection) {
        held = std::move(connection);
        return std::nullopt;
      }
      missing = reason;
    } else if (IsWayland(platform)) {
      // Qt picks Wayland by itself only inside a Wayland session.
      if (chosenByQt && Environment("WAYLAND_DISPLAY").empty()) continue;
      missing = WaylandMissing();
    } else {
      return std::nullopt;
    }
    if (!missing) return std::nullopt;
    reasons.push_back(*missing);
  }
  std::string joined;
  for (const std::string& reason : reasons) joined += (joined.empty() ? "" : "; ") + reason;
  return joined;
}


} // namespace morvela
