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
  // Every page takes large blocks for a moment: zlib's state for its
  // compression (a quarter megabyte), and with Qt's printer support a 10 MB
  // buffer. By default glibc hands such a block to the kernel and back each
  // time and trims the heap after every page, which cost about 40% of a
  // page's time in Qt's writer: keep large blocks in the heap instead.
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
