#pragma once

#include <functional>
#include <memory>

#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "sheet/print_run.h"

class QWidget;

namespace morvela {

// Runs the window's requests: the question before many pages, progress with
// 中止 while a run prints, and the box that says how a run ended when it did
// not print everything.
class PrintRunner {
public:
  using Open = std::function<std::unique_ptr<Destination>()>;

  // window: disabled while a run prints, and the parent of the progress and
  // the boxes.
  explicit PrintRunner(QWidget& window);
  PrintRunner(const PrintRunner&) = delete;
  PrintRunner& operator=(const PrintRunner&) = delete;

  bool Running() const { return running_; }
  // Stops the run under way after the sheet being printed, as 中止 does.
  void Stop() { stopAsked_ = true; }
  bool StopAsked() const { return stopAsked_; }

  // Whether a click may print the request: more pages than a ream's worth
  // of a mistyped count are asked about first.
  bool MayPrint(const RunRequest& request);

  // Prints the request on the destination opened, with progress and 中止
  // when it has more than one page; says how it ended when it did not print
  // everything. A failure ends the run; it is said once the window is usable
  // again.
  void Run(const RunRequest& request, const Open& open);

  // Called before a box opens: a pressed picture must not stay pressed
  // under it.
  std::function<void()> BeforeBox;

private:
  RunReport Print(const RunRequest& request, const Open& open);
  void SayOutcome(const RunRequest& request, const RunReport& report);

  QWidget& window_;
  bool running_ = false;
  bool stopAsked_ = false;
};

} // namespace morvela
