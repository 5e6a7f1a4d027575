#pragma once

namespace morvela {

// Starts the application with its main window and runs until it is closed.
int RunWindow(int& argc, char** argv);

} // namespace morvela
