#pragma once

#include <memory>
#include <optional>
#include <string>

namespace morvela {

// Why the window has no display to open on, or nothing when it has one or
// the platform asked for needs none (offscreen, vnc, linuxfb…). Qt's display
// platforms abort the program when they find no display, so this is checked
// before Qt starts. A connection made to an X server is handed to `held`, to
// be kept while the window runs.
std::optional<std::string> DisplayMissing(int argc, char** argv, std::shared_ptr<void>& held);

} // namespace morvela
