// The program's entry: the window, or one of the command-line commands.
#include <malloc.h>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_commands.h"
#include "cli/command_line.h"
#include "window/display_check.h"
#include "window/window_app.h"

int main(int argc, char** argv) {
  // Every page of a PDF takes a large block for a moment: zlib's state for
  // deflating it (a quarter megabyte). By default glibc hands such a block
  // to the kernel and back each time and trims the heap after every page.
  // Kept in the heap, a sheet of a PDF costs about a fifth less: 0.115
  // against 0.144 ms of CPU a sheet (2000 sheets of 40 problems with
  // answers, perf stat), for 1 MB more peak memory in a run of 10000.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);

  using namespace morvela;
  const Command command = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  if (const auto* text = std::get_if<ShowText>(&command)) {
    std::cout << text->Text << std::flush;
    return std::cout ? 0 : 1;
  }
  if (const auto* error = std::get_if<UsageError>(&command)) {
    std::cerr << "morvela: " << error->Text << '\n';
    return 2;
  }
  if (const auto* problems = std::get_if<ProblemsCommand>(&command)) return RunProblems(*problems);
  if (const auto* print = std::get_if<PrintCommand>(&command)) return RunPrint(*print, argc, argv);
  std::shared_ptr<void> display;
  if (const auto missing = DisplayMissing(argc, argv, display)) {
    std::cerr << "morvela: no display available (" << *missing
              << "); the window needs one — `morvela print` and `morvela problems` work without\n";
    return 1;
  }
  return RunWindow(argc, argv);
}
