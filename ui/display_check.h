#pragma once

#include <optional>
#include <string>

namespace morvela {

// Why the window has no display to open on, or nothing when it has one or
// the platform asked for needs none (offscreen, vnc, linuxfb…). Qt's display
// platforms abort the program when they find no display, so this is checked
// before Qt starts.
std::optional<std::string> DisplayMissing(int argc, char** argv);

} // namespace morvela
