#pragma once

#include "ui/command_line.h"

namespace morvela {

// `morvela problems`: writes the CSV to standard output; returns the exit
// status (0 done, 1 standard output could not be written).
int RunProblems(const ProblemsCommand& command);

// `morvela print`: prints every sheet, with progress on a terminal; returns
// the exit status (0 done, 1 printing failed, saying why and how many sheets
// were printed).
int RunPrint(const PrintCommand& command, int& argc, char** argv);

} // namespace morvela
