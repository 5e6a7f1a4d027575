#include "window/print_runner.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <exception>

#include "window/window_dialogs.h"
#include "window/window_texts.h"

namespace morvela {

namespace {

// Disables the window for a run and enables it again however the run ends,
// giving the keyboard focus back to where it was: Qt takes the focus away
// from a control that is disabled.
class DisabledWhilePrinting {
public:
  explicit DisabledWhilePrinting(QWidget& window) : window_(window), focus_(window.focusWidget()) {
    window_.setEnabled(false);
  }
  ~DisabledWhilePrinting() {
    // Clicks made while the last job ran wait in the queue: let them meet
    // the disabled window and be dropped, or they would start a command now.
    QCoreApplication::processEvents();
    window_.setEnabled(true);
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  }
  DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
  DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
  QWidget& window_;
  QPointer<QWidget> focus_;
};

class RunningFlag {
public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

private:
  bool& flag_;
};

int ProgressValue(std::int64_t pages) { return static_cast<int>(std::min<std::int64_t>(pages, INT_MAX)); }

// Progress with 中止, for a run of more than one page.
std::unique_ptr<QProgressDialog> ShowProgress(QWidget& window, std::int64_t pages) {
  if (pages <= 1) return nullptr;
  auto progress = std::make_unique<QProgressDialog>(ProgressText(1, pages), QStringLiteral("中止"), 0,
                                                    ProgressValue(pages), &window);
  progress->setWindowTitle(QStringLiteral("Morvela"));
  progress->setWindowModality(Qt::NonModal);
  progress->setMinimumDuration(0);
  progress->setAutoClose(false);
  progress->setAutoReset(false);
  // A window of its own: usable while the main window is disabled.
  progress->setEnabled(true);
  progress->show();
  return progress;
}

} // namespace

PrintRunner::PrintRunner(QWidget& window) : window_(window) {}

bool PrintRunner::MayPrint(const RunRequest& request) {
  if (!AsksBeforeRun(request)) return true;
  if (BeforeBox) BeforeBox();
  return MayPrintMany(&window_, PageCount(request));
}

void PrintRunner::Run(const RunRequest& request, const Open& open) {
  if (running_) return;
  const RunReport report = Print(request, open);
  SayOutcome(request, report);
}

RunReport PrintRunner::Print(const RunRequest& request, const Open& open) {
  RunReport report;
  const RunningFlag running(running_);
  stopAsked_ = false;
  const DisabledWhilePrinting disabled(window_);
  std::unique_ptr<QProgressDialog> progress = ShowProgress(window_, PageCount(request));
  RunCallbacks callbacks;
  // Let the pressed picture and the disabled window show before each job
  // takes the thread; input meanwhile meets a disabled window and is
  // dropped, but 中止 and the window's close button are heard.
  callbacks.BeforeSheet = [&](std::int64_t k, std::int64_t n) {
    if (progress) {
      progress->setLabelText(ProgressText(k, n));
      progress->setValue(ProgressValue(k - 1));
    }
    QCoreApplication::processEvents();
  };
  callbacks.Cancelled = [&] {
    QCoreApplication::processEvents();
    return stopAsked_ || (progress && progress->wasCanceled());
  };
  try {
    const std::unique_ptr<Destination> destination = open();
    report = PrintSheets(request, *destination, callbacks);
  } catch (const PrintFailure& failure) {
    report.Failure = failure.what();
    report.FailureCause = failure.Cause();
  } catch (const std::exception& failure) {
    report.Failure = failure.what();
    report.FailureCause = PrintFailureCause(PrintProblem::Output, failure.what());
  }
  // The progress had the keyboard (for 中止 with Escape): the window takes
  // it back, and the focus goes where it was.
  if (progress && progress->isActiveWindow()) {
    progress.reset();
    window_.activateWindow();
  }
  return report;
}

void PrintRunner::SayOutcome(const RunRequest& request, const RunReport& report) {
  const std::int64_t pages = report.Pages > 0 ? report.Pages : PageCount(request);
  const std::int64_t printed = report.Printed - report.Withdrawn;
  if (!report.Failure && !report.Cancelled) return;
  if (BeforeBox) BeforeBox();
  if (report.Failure)
    QMessageBox::critical(&window_, QStringLiteral("Morvela"), FailureText(report.FailureCause, printed, pages));
  else
    QMessageBox::information(&window_, QStringLiteral("Morvela"), CancelledText(printed, report.Withdrawn, pages));
}

} // namespace morvela
