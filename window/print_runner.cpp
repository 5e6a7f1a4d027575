#include "window/print_runner.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <utility>

#include "window/window_dialogs.h"
#include "window/window_texts.h"

namespace morvela {

namespace {

int ProgressValue(std::int64_t pages) { return static_cast<int>(std::min<std::int64_t>(pages, INT_MAX)); }

// Progress with 中止, for a run of more than one page.
QProgressDialog* ShowProgress(QWidget& over, std::int64_t pages) {
  if (pages <= 1) return nullptr;
  auto* progress = new QProgressDialog(ProgressText(1, pages), QStringLiteral("中止"), 0, ProgressValue(pages), &over);
  progress->setWindowTitle(QStringLiteral("Morvela"));
  progress->setWindowModality(Qt::NonModal);
  progress->setMinimumDuration(0);
  progress->setAutoClose(false);
  progress->setAutoReset(false);
  // A window of its own: usable while the window under it is disabled.
  progress->setEnabled(true);
  progress->show();
  return progress;
}

} // namespace

// Disables the window for a run and enables it again however the run ends,
// giving the keyboard focus back to where it was: Qt takes the focus away
// from a control that is disabled. Clicks made meanwhile meet the disabled
// window and are dropped.
class PrintRunner::DisabledWhilePrinting {
public:
  explicit DisabledWhilePrinting(QWidget& window) : window_(&window), focus_(window.focusWidget()) {
    window_->setEnabled(false);
  }
  ~DisabledWhilePrinting() {
    if (!window_) return;
    window_->setEnabled(true);
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  }
  DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
  DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

PrintRunner::PrintRunner(QWidget& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("printRunner"));
}

PrintRunner::~PrintRunner() {
  // The run's thread may still draw for a destination the window owns.
  job_.reset();
  delete progress_.data();
}

bool PrintRunner::MayPrint(const RunRequest& request) {
  if (!AsksBeforeRun(request)) return true;
  if (BeforeBox) BeforeBox();
  return MayPrintMany(&window_, PageCount(request));
}

void PrintRunner::Stop() {
  stopAsked_ = true;
  if (job_) job_->Stop();
}

void PrintRunner::Run(const RunRequest& request, Open open, QWidget* over) {
  if (running_) return;
  running_ = true;
  stopAsked_ = false;
  request_ = request;
  over_ = over != nullptr ? over : &window_;
  disabled_ = std::make_unique<DisabledWhilePrinting>(*over_);
  progress_ = ShowProgress(*over_, PageCount(request));
  if (progress_) connect(progress_, &QProgressDialog::canceled, this, &PrintRunner::Stop);
  job_ = std::make_unique<PrintJob>(request, std::move(open));
  // Both come from the run's thread: taken here, on the window's, in turn.
  connect(job_.get(), &PrintJob::SheetBegun, this, &PrintRunner::ShowSheet, Qt::QueuedConnection);
  connect(job_.get(), &QThread::finished, this, &PrintRunner::EndRun, Qt::QueuedConnection);
  job_->start();
}

void PrintRunner::ShowSheet(qint64 sheet, qint64 pages) {
  if (!progress_) return;
  progress_->setLabelText(ProgressText(sheet, pages));
  progress_->setValue(ProgressValue(sheet - 1));
}

void PrintRunner::EndRun() {
  if (!job_) return;
  // The thread has finished: joined, its report is the window's to read.
  job_->wait();
  const RunReport report = job_->Report();
  job_.reset();
  // The progress had the keyboard (for 中止 with Escape): the window takes
  // it back, and the focus goes where it was.
  const bool progressActive = progress_ && progress_->isActiveWindow();
  delete progress_.data();
  if (progressActive && over_) over_->activateWindow();
  disabled_.reset();
  SayOutcome(report);
  running_ = false;
  emit Ended();
}

void PrintRunner::SayOutcome(const RunReport& report) {
  const std::int64_t pages = report.Pages > 0 ? report.Pages : PageCount(request_);
  const std::int64_t printed = report.Printed - report.Withdrawn;
  if (!report.Failure && !report.Cancelled) return;
  if (BeforeBox) BeforeBox();
  QWidget* parent = over_ ? over_.data() : &window_;
  if (report.Failure)
    QMessageBox::critical(parent, QStringLiteral("Morvela"), FailureText(report.FailureCause, printed, pages));
  else
    QMessageBox::information(parent, QStringLiteral("Morvela"), CancelledText(printed, report.Withdrawn, pages));
}

} // namespace morvela
