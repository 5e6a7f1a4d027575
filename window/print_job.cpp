/*
 * Runs one print request on its own thread, turning the standard exceptions and print failures
 * thrown on the way into fields of a stored report.
 */
#include "window/print_job.h"

#include <exception>
#include <utility>

namespace morvela {

PrintJob::PrintJob(RunRequest request, Open open) : request_(std::move(request)), open_(std::move(open)) {}

PrintJob::~PrintJob() {
  // The flag must be set before the wait, or destruction could last as long as the remaining
  // sheets; the wait keeps the members alive while run() uses them.
  Stop();
  wait();
}

RunReport PrintJob::Report() const {
  const std::lock_guard lock(reportLock_);
  return report_;
}

void PrintJob::run() {
  RunReport report;
  RunCallbacks callbacks;
  callbacks.BeforeSheet = [this](std::int64_t k, std::int64_t n) { emit SheetBegun(k, n); };
  callbacks.Cancelled = [this] { return StopAsked(); };
  try {
    const std::unique_ptr<Destination> destination = open_([this] { return StopAsked(); });
    report = PrintSheets(request_, *destination, callbacks);
  } catch (const PrintStopped&) {
    // Stopped while the service kept the opening waiting.
    report.Cancelled = true;
  } catch (const PrintFailure& failure) {
    report.Failure = failure.what();
    report.FailureCause = failure.Cause();
  } catch (const std::exception& failure) {
    report.Failure = failure.what();
    report.FailureCause = PrintFailureCause(PrintProblem::Output, failure.what());
  }
  // Locked only for the move, so Report() is not held up by printing.
  const std::lock_guard lock(reportLock_);
  report_ = std::move(report);
}

} // namespace morvela
