// Running a request as the window does, without the window: the question
// before many pages, progress with 中止, the window disabled meanwhile, the
// box that says how a run ended, and the run on a thread of its own while
// the window's thread takes its events.

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "window/print_runner.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

RunRequest Sheets(std::int64_t n) {
  RunRequest request;
  request.Sheets = n;
  return request;
}

class PrintRunnerTest : public ::testing::Test {
protected:
  PrintRunnerTest() {
    focused = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    focused->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    runner.BeforeBox = [this] { ++boxesOpened; };
  }

  // A destination on which `before` sees every call, on the window's
  // thread; counts the sheets begun.
  PrintRunner::Open Recording() {
    return [this](const StopAsked&) -> std::unique_ptr<Destination> {
      auto destination = std::make_unique<RecordingDestination>();
      destination->beforeEach = OnWindowThread([this](const std::string& op) {
        if (op == "begin") {
          ++begun;
          enabledWhileBegun = enabledWhileBegun && window.isEnabled();
          runningWhileBegun = runningWhileBegun && runner.Running();
        }
        if (before) before(op);
      });
      return destination;
    };
  }
  // Runs the request and waits for the run to end, its box answered.
  void RunToEnd(const RunRequest& request, PrintRunner::Open open) {
    int ended = 0;
    const auto counting = QObject::connect(&runner, &PrintRunner::Ended, [&] { ++ended; });
    runner.Run(request, std::move(open));
    EXPECT_TRUE(WaitFor([&] { return ended == 1; })) << "the run did not end";
    QObject::disconnect(counting);
    EXPECT_FALSE(runner.Running());
  }
  QProgressDialog* Progress() const { return window.findChild<QProgressDialog*>(); }

  QWidget window;
  QLineEdit* focused = nullptr;
  PrintRunner runner{window};
  std::function<void(const std::string&)> before;
  int begun = 0;
  int boxesOpened = 0;
  bool enabledWhileBegun = false;
  bool runningWhileBegun = true;
};

// 中止 during sheet 3 of 20: the run ends after it, the progress said each
// sheet, and the box says how far it got; the window is usable again with
// the focus where it was.
TEST_F(PrintRunnerTest, StopEndsTheRunAfterTheCurrentSheet) {
  std::vector<QString> labels;
  before = [&](const std::string& op) {
    if (op != "begin") return;
    QProgressDialog* progress = Progress();
    ASSERT_NE(progress, nullptr);
    labels.push_back(progress->labelText());
    if (begun == 3) ClickButton(progress, QStringLiteral("中止"));
  };
  ModalWatcher watcher;
  RunToEnd(Sheets(20), Recording());
  EXPECT_EQ(begun, 3);
  EXPECT_FALSE(enabledWhileBegun);
  EXPECT_TRUE(runningWhileBegun);
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("印刷中 1 / 20 枚"), QStringLiteral("印刷中 2 / 20 枚"),
                                          QStringLiteral("印刷中 3 / 20 枚")}));
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].text, QStringLiteral("印刷を中止しました。\n\n20 枚中 3 枚を印刷しました。"));
  EXPECT_EQ(boxesOpened, 1);
  EXPECT_EQ(Progress(), nullptr) << "the progress outlives its run";
  EXPECT_FALSE(runner.Running());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(window.focusWidget(), focused);
}

// Stop asked from outside the progress (as closing the window does) ends the
// run the same way; a run that printed everything says nothing.
TEST_F(PrintRunnerTest, StopFromOutsideEndsTheRunAndEveryRunStartsAfresh) {
  before = [&](const std::string& op) {
    if (op == "begin" && begun == 2) runner.Stop();
  };
  ModalWatcher watcher;
  RunToEnd(Sheets(5), Recording());
  EXPECT_EQ(begun, 2);
  EXPECT_TRUE(runner.StopAsked());
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].text, QStringLiteral("印刷を中止しました。\n\n5 枚中 2 枚を印刷しました。"));

  before = {};
  begun = 0;
  RunToEnd(Sheets(4), Recording());
  EXPECT_EQ(begun, 4);
  EXPECT_FALSE(runner.StopAsked());
  EXPECT_EQ(watcher.seen.size(), 1u) << "a whole run said something";
}

// A single sheet shows no progress; a failure says why and how far, in a
// critical box over the window once it is usable.
TEST_F(PrintRunnerTest, AFailureIsSaidOnceTheWindowIsUsable) {
  bool progressShown = false;
  before = [&](const std::string& op) {
    if (op == "begin") progressShown = Progress() != nullptr;
    if (op == "end") throw PrintFailure("Printer \"PDF\": the printer refused the job.");
  };
  bool enabledUnderBox = false;
  ModalWatcher watcher([&](QWidget* box) {
    enabledUnderBox = window.isEnabled();
    QTest::keyClick(box, Qt::Key_Return);
  });
  RunToEnd(Sheets(1), Recording());
  EXPECT_FALSE(progressShown);
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(watcher.seen[0].text, QStringLiteral("印刷できませんでした。\n\nページを作成または出力できませんでした。\n"
                                                 "（Printer \"PDF\": the printer refused the job.）\n\n"
                                                 "1 枚中 0 枚を印刷しました。"));
  EXPECT_TRUE(enabledUnderBox);
  EXPECT_EQ(boxesOpened, 1);
}

// A destination whose page area waits on a printing service that took the
// request and says nothing: it looks at the stop as the connection to the
// service does while it waits, and gives the request up when asked.
class HeldDestination final : public RecordingDestination {
public:
  struct Seen {
    std::atomic<bool> held{false};     // the run is waiting on the service
    std::atomic<bool> stopped{false};  // the stop reached the wait
    std::atomic<bool> gone{false};     // the destination was destroyed
  };
  HeldDestination(StopAsked stopAsked, Seen& seen) : stopAsked_(std::move(stopAsked)), seen_(seen) {}
  ~HeldDestination() override { seen_.gone = true; }
  HeldDestination(const HeldDestination&) = delete;
  HeldDestination& operator=(const HeldDestination&) = delete;

  PageSize PageArea() override {
    seen_.held = true;
    while (!stopAsked_()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen_.stopped = true;
    throw PrintStopped("stopped while waiting for the printing service");
  }

private:
  StopAsked stopAsked_;
  Seen& seen_;
};

PrintRunner::Open Held(HeldDestination::Seen& seen) {
  return [&seen](const StopAsked& stopAsked) { return std::make_unique<HeldDestination>(stopAsked, seen); };
}

// While the service holds the run, the window's thread takes its events: a
// timer fires and a paint asked for is done, with the window disabled and
// the run under way. 中止 reaches the wait and ends the run as stopped, not
// failed.
TEST_F(PrintRunnerTest, TheWindowTakesItsEventsWhileTheServiceHoldsTheRun) {
  HeldDestination::Seen seen;
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  focused->installEventFilter(&counter);
  ModalWatcher watcher;
  int ended = 0;
  QObject::connect(&runner, &PrintRunner::Ended, [&] { ++ended; });
  runner.Run(Sheets(3), Held(seen));
  ASSERT_TRUE(WaitFor([&] { return seen.held.load(); }));
  for (int i = 0; i < 3; ++i) {
    bool fired = false;
    QTimer::singleShot(0, &window, [&] { fired = true; });
    counter.paints = 0;
    focused->update();
    EXPECT_TRUE(WaitFor([&] { return fired && counter.paints > 0; })) << "round " << i;
  }
  EXPECT_TRUE(runner.Running());
  EXPECT_FALSE(window.isEnabled());
  EXPECT_FALSE(seen.stopped);
  ASSERT_NE(Progress(), nullptr);
  ClickButton(Progress(), QStringLiteral("中止"));
  ASSERT_TRUE(WaitFor([&] { return ended == 1; }));
  EXPECT_TRUE(seen.stopped);
  EXPECT_TRUE(seen.gone);
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Information);
  EXPECT_EQ(watcher.seen[0].text, QStringLiteral("印刷を中止しました。\n\n3 枚中 0 枚を印刷しました。"));
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(window.focusWidget(), focused);
}

// A runner that goes while the service holds its run stops the run and
// waits for its thread: the destination is gone before the runner is.
TEST_F(PrintRunnerTest, ARunnerThatGoesStopsItsRunAndWaitsForIt) {
  HeldDestination::Seen seen;
  auto other = std::make_unique<PrintRunner>(window);
  bool ended = false;
  QObject::connect(other.get(), &PrintRunner::Ended, [&] { ended = true; });
  other->Run(Sheets(2), Held(seen));
  ASSERT_TRUE(WaitFor([&] { return seen.held.load(); }));
  other.reset();
  EXPECT_TRUE(seen.stopped);
  EXPECT_TRUE(seen.gone);
  EXPECT_FALSE(ended);
  EXPECT_EQ(Progress(), nullptr) << "the progress outlives its runner";
  EXPECT_TRUE(window.isEnabled());
}

// More than 50 pages are asked about, いいえ first; up to 50 are not.
TEST_F(PrintRunnerTest, ManyPagesAreAskedAbout) {
  {
    ModalWatcher quiet;
    EXPECT_TRUE(runner.MayPrint(Sheets(50)));
    EXPECT_TRUE(quiet.seen.empty());
  }
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    ModalWatcher watcher([&](QWidget* box) { ClickButton(box, answer); });
    RunRequest withKeys = Sheets(26);
    withKeys.Keys = KeyPages::AfterEachSheet;
    EXPECT_EQ(runner.MayPrint(withKeys), answer == QMessageBox::Yes);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].text, QStringLiteral("52 枚印刷します。よろしいですか？"));
  }
  EXPECT_EQ(boxesOpened, 2);
}

} // namespace
} // namespace morvela::testing
