// A click's run as the window shows it: progress with 中止 when it prints
// more than one page, closing the window during a run, the error box, and
// print-to-file asking before it replaces a file.

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "window_flow_support.h"

namespace morvela::testing::flow {
namespace {

QProgressDialog* ProgressOf(MainWindow& w) { return w.findChild<QProgressDialog*>(); }

// Clicks 中止 as a user would: the click waits in the queue until the run
// looks at its events again, between two sheets.
void ClickStopLater(QProgressDialog* progress) {
  QPushButton* stop = nullptr;
  for (QPushButton* button : progress->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("中止")) stop = button;
  ASSERT_NE(stop, nullptr) << "the progress has no 中止 button";
  QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
}

class RunTest : public ::testing::Test {
protected:
  RecordedWindow recorded;
  MainWindow& w = recorded.window();
};

// 中止 during sheet 3 of 20: the run ends after that sheet and says so.
TEST_F(RunTest, StopEndsTheRunAfterTheCurrentSheet) {
  recorded.SetCount(QStringLiteral("20"));
  std::vector<QString> labels;
  bool usable = true;
  recorded.before = [&](const std::string& op) {
    if (op != "begin") return;
    QProgressDialog* progress = ProgressOf(w);
    if (progress == nullptr) {
      ADD_FAILURE() << "no progress during a run of 20 sheets";
      return;
    }
    labels.push_back(progress->labelText());
    usable = usable && progress->isVisible() && progress->isEnabled() && !w.isEnabled();
    if (recorded.Begun() == 3) ClickStopLater(progress);
  };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_EQ(recorded.Begun(), 3);
  ASSERT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(PagesOf(recorded.runs[0]).size(), 3u);
  EXPECT_EQ(recorded.runs[0].back().op, "finish");
  EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("印刷中 1 / 20 枚"), QStringLiteral("印刷中 2 / 20 枚"),
                                          QStringLiteral("印刷中 3 / 20 枚")}));
  EXPECT_TRUE(usable) << "the progress must be shown and usable while the window is disabled";
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(answerer.seen[0].text, QStringLiteral("印刷を中止しました。\n\n20 枚中 3 枚を印刷しました。"));
  EXPECT_EQ(ProgressOf(w), nullptr) << "the progress outlives its run";
  EXPECT_TRUE(w.isEnabled());
  for (const SheetButton& button : w.SheetButtons()) EXPECT_TRUE(button.Picture->FaceShown());
}

TEST_F(RunTest, OneSheetShowsNoProgress) {
  bool progressShown = false;
  recorded.before = [&](const std::string& op) {
    if (op == "begin") progressShown = ProgressOf(w) != nullptr;
  };
  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_EQ(recorded.Begun(), 1);
  EXPECT_FALSE(progressShown);
}

// The window repaints between sheets: a paint asked for during the run is
// done before the run ends.
TEST_F(RunTest, WindowRepaintsDuringARun) {
  recorded.SetCount(QStringLiteral("4"));
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  w.VersionLabel->installEventFilter(&counter);
  int paintsBySheet3 = -1;
  recorded.before = [&](const std::string& op) {
    if (op != "begin") return;
    if (recorded.Begun() == 1) counter.paints = 0, w.VersionLabel->update();
    if (recorded.Begun() == 3) paintsBySheet3 = counter.paints;
  };
  recorded.Click(TSheetType::stTwoByTwo);
  EXPECT_GT(paintsBySheet3, 0);
}

struct CloseCase {
  const char* name;
  QMessageBox::StandardButton answer;
  int sheets;        // sheets begun
  bool stillShown;   // the window after the run
};

class ClosingDuringARun : public RunTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing asks whether to stop: yes stops after the sheet being printed and
// closes the window, no lets the run go on.
TEST_P(ClosingDuringARun, AsksWhetherToStop) {
  const CloseCase& c = GetParam();
  recorded.SetCount(QStringLiteral("6"));
  recorded.before = [&](const std::string& op) {
    if (op == "begin" && recorded.Begun() == 2) QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
  };
  BoxAnswerer answerer([&](QWidget* modal) { ClickButton(modal, c.answer); });
  recorded.Click(TSheetType::stThreeByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u) << "only the question, no box after a stop asked for by closing";
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(answerer.seen[0].text, QStringLiteral("印刷中です。\n印刷を中止してウィンドウを閉じますか？"));
  EXPECT_EQ(recorded.Begun(), c.sheets);
  EXPECT_EQ(w.isVisible(), c.stillShown);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingDuringARun,
                         ::testing::ValuesIn(std::vector<CloseCase>{{"Yes", QMessageBox::Yes, 2, false},
                                                                    {"No", QMessageBox::No, 6, true}}),
                         [](const auto& c) { return std::string(c.param.name); });

struct FailureCase {
  const char* name;
  const char* at;  // the destination's call that fails
  int onPage;      // on that page (1 on), or 0 for opening
  int sheets;
  const char* expected;
};

class RunFailure : public RunTest, public ::testing::WithParamInterface<FailureCase> {};

// The error box speaks Japanese, carries the service's own text and says how
// many sheets were printed before the failure; no later sheet is printed.
TEST_P(RunFailure, ErrorBoxSaysWhatAndHowFar) {
  const FailureCase& c = GetParam();
  const std::string text = "Printer \"PDF\": client-error-not-possible";
  recorded.SetCount(QString::number(c.sheets));
  if (c.onPage == 0)
    w.SetDestinationFactory([text]() -> std::unique_ptr<Destination> { throw PrintFailure(text); });
  recorded.before = [&](const std::string& op) {
    if (op == c.at && recorded.Begun() == c.onPage) throw PrintFailure(text);
  };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stMixedByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.seen[0].text, QString::fromUtf8(c.expected));
  EXPECT_LE(recorded.Begun(), std::max(c.onPage, 0));
  EXPECT_TRUE(w.isEnabled());
  for (const SheetButton& button : w.SheetButtons()) EXPECT_TRUE(button.Picture->FaceShown());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunFailure,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"Opening", "open", 0, 1,
         "印刷できませんでした。\n\nPrinter \"PDF\": client-error-not-possible\n\n1 枚中 0 枚を印刷しました。"},
        {"EndOfSheet2", "end", 2, 3,
         "印刷できませんでした。\n\nPrinter \"PDF\": client-error-not-possible\n\n3 枚中 1 枚を印刷しました。"},
        {"BeginOfSheet1", "begin", 1, 2,
         "印刷できませんでした。\n\nPrinter \"PDF\": client-error-not-possible\n\n2 枚中 0 枚を印刷しました。"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Print to file kept from the setup: the next click asks before it replaces
// the file; no prints nothing, yes writes the sheets over it.
class PrintToFile : public ::testing::Test {
protected:
  PrintToFile() {
    file = QString(settingsDir.Folder() + QStringLiteral("/シート.pdf"));
    auto settings = settingsDir.Open();
    settings->setValue(QStringLiteral("printer/file"), file);
    settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("A5"));
    settings->sync();
  }
  // Clicks a picture of a window printing to the file, answering the question.
  std::vector<BoxAnswerer::Seen> Click(QMessageBox::StandardButton answer) {
    auto settings = settingsDir.Open();
    MainWindow w(settings.get());
    w.show();
    BoxAnswerer answerer([&](QWidget* modal) { ClickButton(modal, answer); });
    QTest::mouseClick(w.ClientArea, Qt::LeftButton, {},
                      w.ButtonOf(TSheetType::stOneByTwo).Picture->geometry().center());
    return answerer.seen;
  }
  QByteArray Contents() const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  PrivateSettings settingsDir;
  QString file;
};

TEST_F(PrintToFile, ANewFileIsWrittenWithoutAQuestion) {
  EXPECT_TRUE(Click(QMessageBox::No).empty());
  EXPECT_TRUE(Contents().startsWith("%PDF"));
}

TEST_F(PrintToFile, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the class's sheets of yesterday");
  }
  const auto kept = Click(QMessageBox::No);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(kept[0].text, QStringLiteral("「シート.pdf」はもうあります。\n置き換えますか？"));
  EXPECT_EQ(Contents(), QByteArray("the class's sheets of yesterday"));

  EXPECT_EQ(Click(QMessageBox::Yes).size(), 1u);
  EXPECT_TRUE(Contents().startsWith("%PDF"));
}

} // namespace
} // namespace morvela::testing::flow
