#pragma once

#include <QStringList>

namespace morvela {

// True when the arguments name one of the command-line commands rather than
// asking for the window.
bool IsCommandLine(int argc, char** argv);

// Runs `morvela problems …` or `morvela print …`; returns the exit status:
// 0 done, 1 printing failed, 2 bad arguments.
int RunCommandLine(int argc, char** argv);

} // namespace morvela
