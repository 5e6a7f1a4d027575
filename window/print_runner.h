#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "sheet/destination.h"
#include "sheet/print_run.h"
#include "window/print_job.h"

class QProgressDialog;
class QWidget;

namespace morvela {

// Runs the window's requests: the question before many pages, progress with
// 中止 while a run prints, and the box that says how a run ended when it did
// not print everything. A run prints on a thread of its own (PrintJob): Run
// returns at once, the window stays responsive, and Ended says when the run
// is over.
//
// A child of the window, named "printRunner".
class PrintRunner final : public QObject {
  Q_OBJECT

public:
  using Open = PrintJob::Open;

  // window: disabled while a run prints, and the parent of the progress and
  // the boxes.
  explicit PrintRunner(QWidget& window);
  // A run under way is stopped and waited for.
  ~PrintRunner() override;
  PrintRunner(const PrintRunner&) = delete;
  PrintRunner& operator=(const PrintRunner&) = delete;

  // From Run until Ended: while the run prints and while it says how it ended.
  bool Running() const { return running_; }
  // Stops the run under way after the sheet being printed, as 中止 does; a
  // request the printing service keeps waiting is given up.
  void Stop();
  bool StopAsked() const { return stopAsked_; }

  // Whether a click may print the request: more pages than a ream's worth
  // of a mistyped count are asked about first.
  bool MayPrint(const RunRequest& request);

  // Starts printing the request on the destination opened, on the run's
  // thread, with progress and 中止 when it has more than one page. When the
  // run is over it says how it ended if it did not print everything (a
  // failure once the window is usable again), then emits Ended. Does nothing
  // while a run is under way.
  // over: the window the run is started from, when it is not the main
  // window (the preview): disabled in its place, and the parent of the
  // progress and the box.
  void Run(const RunRequest& request, Open open, QWidget* over = nullptr);

  // Called before a box opens: a pressed picture must not stay pressed
  // under it.
  std::function<void()> BeforeBox;

signals:
  // The run has ended and said how; the window is usable again.
  void Ended();

private:
  class DisabledWhilePrinting;

  void ShowSheet(qint64 sheet, qint64 pages);
  void EndRun();
  void SayOutcome(const RunReport& report);

  QWidget& window_;
  bool running_ = false;
  bool stopAsked_ = false;
  RunRequest request_;
  QPointer<QWidget> over_;
  std::unique_ptr<DisabledWhilePrinting> disabled_;
  QPointer<QProgressDialog> progress_;
  std::unique_ptr<PrintJob> job_;
};

} // namespace morvela
