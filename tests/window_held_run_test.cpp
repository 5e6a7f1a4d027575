// The window while a printing service holds its run, on an X server of the
// test's own: the service is one of the test's own that takes the request
// and never answers (never the machine's scheduler). Meanwhile the window
// answers: what it is asked to redraw, and what a window over it uncovered,
// is drawn within 100 ms, and 中止, or closing the window, ends the run
// within 2 s, said as a stop, not a failure.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "support/silent_service.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

// What the issue asks of a window whose run the service holds.
constexpr qint64 kMostRedrawMilliseconds = 100;
constexpr qint64 kMostStopMilliseconds = 2000;

// When an object last got an event of the type watched.
class EventClock final : public QObject {
public:
  EventClock(QObject& watched, QEvent::Type type) : type_(type) { watched.installEventFilter(this); }
  // Starts timing: Elapsed says how long after now the next event came.
  void Start() {
    seen_.reset();
    clock_.start();
  }
  bool Seen() const { return seen_.has_value(); }
  qint64 Elapsed() const { return seen_.value_or(-1); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_ && clock_.isValid() && !seen_) seen_ = clock_.elapsed();
    return false;
  }

private:
  QEvent::Type type_;
  QElapsedTimer clock_;
  std::optional<qint64> seen_;
};

class HeldRunTest : public ::testing::Test {
protected:
  HeldRunTest() {
    // libcups reads where the service is when a run's thread first asks it.
    qputenv("CUPS_SERVER", QByteArray::fromStdString(service.Path()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) ADD_FAILURE() << "the window was not shown";
  }
  ~HeldRunTest() override {
    runner->Stop();
    Settle(window);
    qunsetenv("CUPS_SERVER");
  }

  // Clicks for three sheets on the default printer, and waits until the
  // service has the run's first request.
  void StartHeldRun() {
    ASSERT_TRUE(service.Listening()) << service.Path();
    ui.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("3"));
    QTest::mouseClick(ui.ClientArea, Qt::LeftButton, {}, Middle(ui.Picture(TSheetType::stOneByTwo)));
    ASSERT_TRUE(WaitFor([&] { return service.BytesRead() > 0; })) << "the service got no request";
    ASSERT_TRUE(runner->Running());
  }

  QProgressDialog* Progress() const { return window.findChild<QProgressDialog*>(); }

  // The longest of a few redraws, each asked for by `ask` and seen by `clock`;
  // -1 when one was not done at all.
  static qint64 LongestRedraw(EventClock& clock, const std::function<void()>& ask) {
    qint64 longest = 0;
    for (int i = 0; i < 5; ++i) {
      clock.Start();
      ask();
      if (!WaitFor([&] { return clock.Seen(); })) return -1;
      longest = std::max(longest, clock.Elapsed());
    }
    return longest;
  }

  QTemporaryDir folder;
  SilentService service{folder.filePath(QStringLiteral("cups.sock")).toStdString()};
  MainWindow window;  // on the real destinations: the printer is the service's default
  Controls ui{window};
  PrintRunner* runner = window.findChild<PrintRunner*>(QStringLiteral("printRunner"));
};

// While the service holds the run, the window redraws within 100 ms what it
// is asked to and what a window over it uncovered; the picture clicked
// stays pressed and the window disabled. 中止 ends the run within 2 s and
// says it was stopped, with nothing printed.
TEST_F(HeldRunTest, TheWindowAnswersAndStopsWhileTheServiceHoldsTheRun) {
  ASSERT_NE(runner, nullptr);
  StartHeldRun();
  EXPECT_FALSE(window.isEnabled());
  EXPECT_TRUE(ui.Twin(TSheetType::stOneByTwo)->FaceShown()) << "the picture clicked is not pressed";

  EventClock painted(*ui.VersionLabel, QEvent::Paint);
  const qint64 asked = LongestRedraw(painted, [&] { ui.VersionLabel->update(); });
  EXPECT_GE(asked, 0) << "the label was not redrawn";
  EXPECT_LT(asked, kMostRedrawMilliseconds);

  // A window of the test's own over the main window, then taken away: the X
  // server tells the main window to draw what it uncovered.
  QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  cover.setGeometry(window.geometry());
  EventClock exposed(*window.windowHandle(), QEvent::Expose);
  const qint64 uncovered = LongestRedraw(exposed, [&] {
    cover.show();
    if (!QTest::qWaitForWindowExposed(&cover)) ADD_FAILURE() << "the cover was not shown";
    exposed.Start();
    cover.hide();
  });
  EXPECT_GE(uncovered, 0) << "the window did not draw what was uncovered";
  EXPECT_LT(uncovered, kMostRedrawMilliseconds);
  EXPECT_TRUE(runner->Running()) << "the run ended before the stop";

  QElapsedTimer sinceStop;
  qint64 boxAfter = -1;
  ModalWatcher watcher([&](QWidget* box) {
    boxAfter = sinceStop.elapsed();
    QTest::keyClick(box, Qt::Key_Return);
  });
  QProgressDialog* progress = Progress();
  ASSERT_NE(progress, nullptr);
  sinceStop.start();
  ClickButton(progress, QStringLiteral("中止"));
  ASSERT_TRUE(Settle(window));
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_GE(boxAfter, 0);
  EXPECT_LT(boxAfter, kMostStopMilliseconds);
  EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Information);
  EXPECT_EQ(watcher.seen[0].text, QStringLiteral("印刷を中止しました。\n\n3 枚中 0 枚を印刷しました。"));
  std::cout << "while the service held the run: redrawn within " << asked << " ms when asked, " << uncovered
            << " ms when uncovered; 中止 said within " << boxAfter << " ms\n";
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(ui.Twin(TSheetType::stOneByTwo)->FaceShown());
}

// Closing the window while the service holds the run asks first; はい ends
// the run and closes the window within 2 s.
TEST_F(HeldRunTest, ClosingStopsTheRunAndClosesTheWindow) {
  ASSERT_NE(runner, nullptr);
  StartHeldRun();
  QElapsedTimer sinceYes;
  std::vector<QString> texts;
  ModalWatcher watcher([&](QWidget* box) {
    texts.push_back(qobject_cast<QMessageBox*>(box) != nullptr ? qobject_cast<QMessageBox*>(box)->text() : QString());
    if (texts.size() == 1) {
      sinceYes.start();
      ClickButton(box, QMessageBox::Yes);
    } else {
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  EXPECT_FALSE(window.close());
  ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); })) << "the window stayed open";
  const qint64 closedAfter = sinceYes.elapsed();
  EXPECT_LT(closedAfter, kMostStopMilliseconds);
  std::cout << "closing while the service held the run: closed within " << closedAfter << " ms of はい\n";
  EXPECT_FALSE(runner->Running());
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("印刷中です。\n印刷を中止してウィンドウを閉じますか？"),
                                         QStringLiteral("印刷を中止しました。\n\n3 枚中 0 枚を印刷しました。")}));
}

} // namespace
} // namespace morvela::testing
