#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "names/names_file.h"

namespace morvela {

// The CSV of `morvela problems`: its header line, and the lines of sheet k,
// with the slots and columns the command asks for.
std::string ProblemsCsvHeader(const ProblemsCommand& command);
void AppendProblemsCsv(std::string& out, std::int64_t k, const Sheet& sheet, const ProblemsCommand& command);
// A review sheet's lines: each problem's number on the page, its part, kind
// and level, what it asks of how far to go (for a decimal division), and with
// answers the answer and, for a kind whose answers can leave something over,
// the remainder.
void AppendReviewCsv(std::string& out, std::int64_t k, const ReviewSheet& sheet, bool answers);

// `morvela problems`: writes the CSV to standard output; returns the exit
// status (0 done, 1 standard output could not be written, 2 a review file
// that gives no review).
int RunProblems(ProblemsCommand command);

// `morvela print`: prints every sheet, with progress on a terminal; returns
// the exit status (0 done, 1 printing failed, saying why and how many sheets
// were printed, 2 a names or review file that gives none).
int RunPrint(PrintCommand command, int& argc, char** argv);

} // namespace morvela
