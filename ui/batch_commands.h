#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/command_line.h"

namespace morvela {

// The CSV of `morvela problems`: its header line, and the lines of sheet k,
// with the slots and columns the command asks for.
std::string ProblemsCsvHeader(const ProblemsCommand& command);
void AppendProblemsCsv(std::string& out, std::int64_t k, const Sheet& sheet, const ProblemsCommand& command);

// `morvela problems`: writes the CSV to standard output; returns the exit
// status (0 done, 1 standard output could not be written).
int RunProblems(const ProblemsCommand& command);

// Why a names file gives no names, with the text for the command line.
class NamesError : public std::runtime_error {
public:
  enum class Reason { Unreadable, NotUtf8, NoNames };
  NamesError(Reason reason, const std::string& text) : std::runtime_error(text), reason_(reason) {}
  Reason reason() const { return reason_; }

private:
  Reason reason_;
};

// The names of a class set, one a line, blank lines skipped and spaces
// around each name dropped. Throws NamesError saying why the file gives no
// names: it cannot be read, it is not UTF-8 text, or it holds none.
std::vector<std::string> ReadNames(const std::string& fileName);

// `morvela print`: prints every sheet, with progress on a terminal; returns
// the exit status (0 done, 1 printing failed, saying why and how many sheets
// were printed).
int RunPrint(PrintCommand command, int& argc, char** argv);

} // namespace morvela
