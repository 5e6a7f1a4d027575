#include "window/print_job.h"

#include <exception>
#include <utility>

namespace morvela {

PrintJob::PrintJob(RunRequest request, Open open) : request_(std::move(request)), open_(std::move(open)) {}

PrintJob::~PrintJob() {
  Stop();
  wait();
}

void PrintJob::run() {
  RunCallbacks callbacks;
  callbacks.BeforeSheet = [this](std::int64_t k, std::int64_t n) { emit SheetBegun(k, n); };
  callbacks.Cancelled = [this] { return StopAsked(); };
  try {
    const std::unique_ptr<Destination> destination = open_([this] { return StopAsked(); });
    report_ = PrintSheets(request_, *destination, callbacks);
  } catch (const PrintStopped&) {
    // Stopped while the service kept the opening waiting.
    report_.Cancelled = true;
  } catch (const PrintFailure& failure) {
    report_.Failure = failure.what();
    report_.FailureCause = failure.Cause();
  } catch (const std::exception& failure) {
    report_.Failure = failure.what();
    report_.FailureCause = PrintFailureCause(PrintProblem::Output, failure.what());
  }
}

} // namespace morvela
