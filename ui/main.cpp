// The program's entry: the window, or one of the command-line commands.
#include "ui/command_line.h"
#include "ui/window_app.h"

int main(int argc, char** argv) {
  if (morvela::IsCommandLine(argc, argv)) return morvela::RunCommandLine(argc, argv);
  return morvela::RunWindow(argc, argv);
}
