#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "problems/random_source.h"
#include "problems/problem_count.h"
#include "problems/sheet_types.h"
#include "outputs/destinations.h"
#include "sheet/print_run.h"

namespace morvela {

// No command: the window, with whatever options of Qt's own were given.
struct OpenWindow {};

// Help or version: the text for standard output, then exit 0.
struct ShowText {
  std::string Text;
};

// `morvela problems`: the problems of N sheets as CSV.
struct ProblemsCommand {
  TSheetType Type = TSheetType::stOneByTwo;
  SheetLevel Level = SheetLevel::Mixed;
  FillEdition Edition = FillEdition::Spread;  // First only for the sheet of an old code
  std::int64_t Sheets = 1;
  SeedPlan Seeds = SeedPlan::FromClock();
  // Only the problems a sheet of this many problems prints; without it,
  // every filled slot.
  std::optional<ProblemCount> Problems;
  bool Answers = false;  // each problem's answer in a last column (a division's remainder after it)
  // A review sheet's problems, part by part, in place of the type's.
  std::optional<::morvela::Review> Review;
  std::string ReviewFile;  // a review file to read the review from before writing; empty for none
};

// `morvela print`: N sheets to a printer, a PDF file or a trace.
struct PrintCommand {
  RunRequest Run;
  Target To;
  std::string NamesFile;  // a class set's names, one a line, read before printing; empty for none
  std::string ReviewFile;  // a review file (--review-file), read into Run.Review before printing; empty for none
};

// A bad argument: the text for standard error, then exit 2.
struct UsageError {
  std::string Text;
};

using Command = std::variant<OpenWindow, ShowText, ProblemsCommand, PrintCommand, UsageError>;

// Reads the program's arguments (argv, the program's name first) into the
// command they ask for. Looks at nothing but the arguments. File names are
// kept as the bytes given.
Command ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace morvela
