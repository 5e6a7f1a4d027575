#pragma once

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "sheet/destination.h"
#include "sheet/print_run.h"

namespace morvela {

// Asked on a run's thread, while the printing service keeps a request
// waiting: true gives the request up.
using StopAsked = std::function<bool()>;

// A run of sheets on a thread of its own: the destination is opened there,
// and the core's run fills, draws and hands over every sheet on it. Nothing
// of the window is touched there: the run tells how far it got by a signal,
// which the window takes queued, and what it did once the thread has
// finished. A stop may be asked for from any thread; it is heard between
// sheets, and by the destination while the printing service keeps it waiting.
class PrintJob final : public QThread {
  Q_OBJECT

public:
  // Opens the run's destination on the run's thread; stopAsked tells the
  // destination when to give up a request. Throws when it cannot.
  using Open = std::function<std::unique_ptr<Destination>(const StopAsked& stopAsked)>;

  PrintJob(RunRequest request, Open open);
  // Asks for the stop and waits for the thread.
  ~PrintJob() override;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void Stop() noexcept { stopAsked_.store(true); }
  // How the run ended, once the thread has finished.
  RunReport Report() const;

signals:
  // Page `sheet` of `pages` is about to be filled and drawn.
  void SheetBegun(qint64 sheet, qint64 pages);

protected:
  void run() override;

private:
  bool StopAsked() const noexcept { return stopAsked_.load(); }

  const RunRequest request_;
  const Open open_;
  std::atomic<bool> stopAsked_{false};
  mutable std::mutex reportLock_;  // the report is written on the run's thread, read on the window's
  RunReport report_;
};

} // namespace morvela
