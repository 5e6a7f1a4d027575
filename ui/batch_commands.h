#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/command_line.h"
#include "ui/names_file.h"

namespace morvela {

// The CSV of `morvela problems`: its header line, and the lines of sheet k.
inline constexpr const char* kProblemsCsvHeader = "sheet,slot,multiplicand,multiplier,kind\n";
void AppendProblemsCsv(std::string& out, std::int64_t k, const Sheet& sheet);

// `morvela problems`: writes the CSV to standard output; returns the exit
// status (0 done, 1 standard output could not be written).
int RunProblems(const ProblemsCommand& command);

// `morvela print`: prints every sheet, with progress on a terminal; returns
// the exit status (0 done, 1 printing failed, saying why and how many sheets
// were printed).
int RunPrint(PrintCommand command, int& argc, char** argv);

} // namespace morvela
