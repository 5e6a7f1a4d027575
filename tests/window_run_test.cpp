// A click's run as the window shows it: progress with 中止 when it prints
// more than one page, closing the window during a run, the error box, and
// print-to-file asking before it replaces a file.

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "window/window_texts.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

QProgressDialog* ProgressOf(MainWindow& w) { return w.findChild<QProgressDialog*>(); }

// Clicks 中止 while the run's thread waits on the window's (a destination's
// hook): the run hears it once the sheet under way is over.
void ClickStop(QProgressDialog* progress) {
  QPushButton* stop = nullptr;
  for (QPushButton* button : progress->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("中止")) stop = button;
  ASSERT_NE(stop, nullptr) << "the progress has no 中止 button";
  stop->click();
}

class RunTest : public ::testing::Test {
protected:
  RecordedWindow recorded;
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();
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
    if (recorded.Begun() == 3) ClickStop(progress);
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
  for (const SheetTypeRow& row : kButtonTypes) EXPECT_TRUE(ui.Picture(row.Type)->FaceShown());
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

// The window repaints while sheets print: a paint asked for during the run
// is done before the run ends.
TEST_F(RunTest, WindowRepaintsDuringARun) {
  recorded.SetCount(QStringLiteral("4"));
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  ui.VersionLabel->installEventFilter(&counter);
  int paintsBySheet3 = -1;
  recorded.before = [&](const std::string& op) {
    if (op != "begin") return;
    if (recorded.Begun() == 1) counter.paints = 0, ui.VersionLabel->update();
    if (recorded.Begun() == 3) paintsBySheet3 = counter.paints;
  };
  recorded.Click(TSheetType::stTwoByTwo);
  EXPECT_GT(paintsBySheet3, 0);
}

// A printer that has begun the first sheet of a run and holds the rest: a
// stop withdraws those.
class QueueBehind : public RecordingDestination {
public:
  std::int64_t WithdrawWaiting() override { return static_cast<std::int64_t>(OpsNamed("end").size()) - 1; }
};

// 中止 says how many sheets were printed and how many were withdrawn from
// the queue before they began to print.
TEST_F(RunTest, StopSaysHowManyWereWithdrawn) {
  recorded.SetCount(QStringLiteral("20"));
  QueueBehind* queue = nullptr;
  recorded.openInstead = [&]() -> std::unique_ptr<Destination> {
    auto destination = std::make_unique<QueueBehind>();
    queue = destination.get();
    destination->beforeEach = OnWindowThread([&](const std::string& op) {
      if (op == "begin" && queue->OpsNamed("end").size() == 2) ClickStop(ProgressOf(w));
    });
    return destination;
  };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, QStringLiteral("印刷を中止しました。\n\n20 枚中 1 枚を印刷しました。\n"
                                                  "まだ印刷の始まっていなかった 2 枚は取り消しました。"));
}

struct CloseCase {
  const char* name;
  QMessageBox::StandardButton answer;
  int sheets;          // sheets begun
  bool stillShown;     // the window after the run
  const char* stopped; // what the window says before it closes, if it does
};

class ClosingDuringARun : public RunTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing asks whether to stop: yes stops after the sheet being printed and
// closes the window, no lets the run go on.
TEST_P(ClosingDuringARun, AsksWhetherToStop) {
  const CloseCase& c = GetParam();
  recorded.SetCount(QStringLiteral("6"));
  recorded.before = [&](const std::string& op) {
    if (op == "begin" && recorded.Begun() == 2) w.close();
  };
  BoxAnswerer answerer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
      ClickButton(modal, QMessageBox::Ok);
    else
      ClickButton(modal, c.answer);
  });
  recorded.Click(TSheetType::stThreeByTwo);
  ASSERT_FALSE(answerer.seen.empty());
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(answerer.seen[0].text, QStringLiteral("印刷中です。\n印刷を中止してウィンドウを閉じますか？"));
  std::vector<QString> after;
  for (std::size_t i = 1; i < answerer.seen.size(); ++i) after.push_back(answerer.seen[i].text);
  EXPECT_EQ(after, *c.stopped ? std::vector<QString>{QString::fromUtf8(c.stopped)} : std::vector<QString>{});
  EXPECT_EQ(recorded.Begun(), c.sheets);
  EXPECT_EQ(w.isVisible(), c.stillShown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingDuringARun,
    ::testing::ValuesIn(std::vector<CloseCase>{
        {"Yes", QMessageBox::Yes, 2, false, "印刷を中止しました。\n\n6 枚中 2 枚を印刷しました。"},
        {"No", QMessageBox::No, 6, true, ""}}),
    [](const auto& c) { return std::string(c.param.name); });

struct ManyCase {
  const char* name;
  const char* count;
  bool keys;
  bool preview;
  const char* question;  // none: the click prints at once
};

class ManyPages : public RunTest, public ::testing::WithParamInterface<ManyCase> {};

// More than 50 pages printed at a click are asked about first: いいえ prints
// nothing, はい prints them all. The preview is a question of its own.
TEST_P(ManyPages, AreAskedAboutFirst) {
  const ManyCase& c = GetParam();
  recorded.SetCount(QString::fromUtf8(c.count));
  ui.WithKeys->setChecked(c.keys);
  ui.PreviewFirst->setChecked(c.preview);
  const int pages = std::atoi(c.count) * (c.keys ? 2 : 1);
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "はい" : "いいえ");
    const int before = recorded.Begun();
    std::vector<QString> buttons;
    BoxAnswerer answerer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) {  // the preview
        modal->close();
        return;
      }
      for (QAbstractButton* button : box->buttons()) buttons.push_back(button->text());
      if (box->defaultButton() != box->button(QMessageBox::No)) ADD_FAILURE() << "いいえ is not the default";
      ClickButton(modal, answer);
    });
    recorded.Click(TSheetType::stTwoByTwo);
    if (*c.question == '\0') {
      for (const auto& seen : answerer.seen) EXPECT_NE(seen.className, QStringLiteral("QMessageBox")) << seen.text.toStdString();
      break;
    }
    ASSERT_FALSE(answerer.seen.empty());
    EXPECT_EQ(answerer.seen[0].text, QString::fromUtf8(c.question));
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<QString>{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
    EXPECT_EQ(recorded.Begun() - before, answer == QMessageBox::Yes ? pages : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ManyPages,
    ::testing::ValuesIn(std::vector<ManyCase>{
        {"Fifty", "50", false, false, ""},
        {"FiftyOne", "51", false, false, "51 枚印刷します。よろしいですか？"},
        {"ThreeHundred", "300", false, false, "300 枚印刷します。よろしいですか？"},
        {"TwentySixWithKeys", "26", true, false, "52 枚印刷します。よろしいですか？"},
        {"PreviewedFirst", "60", false, true, ""}}),
    [](const auto& c) { return std::string(c.param.name); });

struct FailureCase {
  const char* name;
  const char* at;  // the destination's call that fails
  int onPage;      // on that page (1 on), or 0 for opening
  int sheets;
  const char* expected;
};

// A service that took a request and said nothing: the window's words for it.
PrintFailureCause SilentService() {
  PrintFailureCause cause(PrintProblem::ServiceSilent);
  cause.Printer = "PDF";
  cause.Server = "localhost:631";
  cause.Seconds = 30;
  return cause;
}

class RunFailure : public RunTest, public ::testing::WithParamInterface<FailureCase> {};

// The error box speaks Japanese, says why and how many sheets were printed
// before the failure; no later sheet is printed.
TEST_P(RunFailure, ErrorBoxSaysWhatAndHowFar) {
  const FailureCase& c = GetParam();
  const PrintFailure failure(SilentService(), "Printer \"PDF\": the printing service (CUPS) at localhost:631 did not answer");
  recorded.SetCount(QString::number(c.sheets));
  if (c.onPage == 0) recorded.openInstead = [failure]() -> std::unique_ptr<Destination> { throw failure; };
  recorded.before = [&](const std::string& op) {
    if (op == c.at && recorded.Begun() == c.onPage) throw failure;
  };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stMixedByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.seen[0].text, QString::fromUtf8(c.expected));
  EXPECT_LE(recorded.Begun(), std::max(c.onPage, 0));
  EXPECT_TRUE(w.isEnabled());
  for (const SheetTypeRow& row : kButtonTypes) EXPECT_TRUE(ui.Picture(row.Type)->FaceShown());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunFailure,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"Opening", "open", 0, 1,
         "印刷できませんでした。\n\n印刷サービス（CUPS、localhost:631）が 30 秒たっても応答しませんでした。\n\n"
         "1 枚中 0 枚を印刷しました。"},
        {"EndOfSheet2", "end", 2, 3,
         "印刷できませんでした。\n\n印刷サービス（CUPS、localhost:631）が 30 秒たっても応答しませんでした。\n\n"
         "3 枚中 1 枚を印刷しました。"},
        {"BeginOfSheet1", "begin", 1, 2,
         "印刷できませんでした。\n\n印刷サービス（CUPS、localhost:631）が 30 秒たっても応答しませんでした。\n\n"
         "2 枚中 0 枚を印刷しました。"}}),
    [](const auto& c) { return std::string(c.param.name); });

// A paper too small for the sheet: nothing is printed, and the box says so
// in the window's words and points to 印刷設定.
TEST(TooSmallPaper, IsRefusedWithTheWindowsWords) {
  RecordedWindow small(nullptr, PageSize{100, 60000});
  BoxAnswerer answerer;
  small.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.seen[0].text,
            QStringLiteral("印刷できませんでした。\n\n用紙が小さすぎて、プリントが用紙からはみ出すか、つぶれてしまいます。\n"
                           "「印刷設定」で大きな用紙を選んでください。\n\n1 枚中 0 枚を印刷しました。"));
  EXPECT_EQ(small.Begun(), 0);
  EXPECT_TRUE(small.window().isEnabled());
}

// Every reason the printing service or the output gives is said in Japanese:
// once the names and the service's own words are taken out, no English word
// is left in the box.
TEST(FailureWords, EveryReasonIsJapanese) {
  const std::vector<PrintProblem> problems{
      PrintProblem::Output,          PrintProblem::PrintingLibrary, PrintProblem::ServiceUnreachable,
      PrintProblem::ServiceSilent,   PrintProblem::ServiceBroken,   PrintProblem::NoDefaultPrinter,
      PrintProblem::NoSuchPrinter,   PrintProblem::PrinterStopped,  PrintProblem::PrinterRefused,
      PrintProblem::PageTooSmall};
  for (const PrintProblem problem : problems) {
    for (const bool named : {false, true}) {
      PrintFailureCause cause(problem, "Paper jam in tray 2");
      cause.Server = "print-server:631";
      cause.Seconds = 30;
      if (named) cause.Printer = "Room-2";
      if (named && problem == PrintProblem::NoSuchPrinter) cause.Variable = "LPDEST";
      QString text = FailureText(cause, 0, 1);
      SCOPED_TRACE(text.toStdString());
      EXPECT_TRUE(text.startsWith(QStringLiteral("印刷できませんでした。\n\n")));
      for (const char* own : {"Paper jam in tray 2", "print-server:631", "Room-2", "LPDEST", "libcups", "CUPS"})
        text.remove(QString::fromUtf8(own));
      EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))));
      EXPECT_GT(text.size(), QStringLiteral("印刷できませんでした。\n\n\n\n1 枚中 0 枚を印刷しました。").size())
          << "no reason given";
    }
  }
  // The timeout is named in the silent service's words.
  PrintFailureCause silent = SilentService();
  EXPECT_TRUE(PrintProblemText(silent).contains(QStringLiteral("30 秒"))) << PrintProblemText(silent).toStdString();
}

// A printer kept from an earlier start, with a printing service that cannot
// say which printers it has: that is no printer gone. The click says the
// service does not answer and prints nothing, the choice is kept, and the
// next click, with the service back, prints on the kept printer.
TEST(KeptPrinterUnreachable, KeepsTheChoiceAndSaysTheServiceDoesNotAnswer) {
  PrivateSettings folder;
  {
    auto settings = folder.Open();
    settings->setValue(QStringLiteral("printer/queue"), QStringLiteral("Room-2"));
    settings->sync();
  }
  auto settings = folder.Open();
  RecordedWindow recorded(settings.get());
  bool serviceBack = false;
  recorded.printers.PrinterNames = [&] {
    if (!serviceBack) throw PrintFailure(SilentService(), "did not answer");
    return QStringList{QStringLiteral("PDF"), QStringLiteral("Room-2")};
  };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.seen[0].text,
            QStringLiteral("印刷できませんでした。\n\n印刷サービス（CUPS、localhost:631）が 30 秒たっても応答しませんでした。"
                           "\n\n1 枚中 0 枚を印刷しました。"));
  EXPECT_EQ(recorded.Begun(), 0);
  EXPECT_EQ(folder.Open()->value(QStringLiteral("printer/queue")).toString(), QStringLiteral("Room-2"));

  serviceBack = true;
  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_EQ(answerer.seen.size(), 1u) << "said something with the service back";
  EXPECT_EQ(recorded.Begun(), 1);
  const Target target = recorded.LastTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_EQ(std::get<PrinterTarget>(target).Queue, QStringLiteral("Room-2"));
}

// Print to file kept from the setup: the next click asks before it replaces
// the file; no prints nothing, yes writes the sheets over it.
class PrintToFile : public ::testing::Test {
protected:
  PrintToFile() {
    file = settingsDir.Folder() + QStringLiteral("/シート.pdf");
    auto settings = settingsDir.Open();
    settings->setValue(QStringLiteral("printer/file"), file);
    settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("A5"));
    settings->sync();
  }
  // Clicks a picture of a window printing to the file, answering the question.
  std::vector<BoxAnswerer::Seen> Click(QMessageBox::StandardButton answer) {
    auto settings = settingsDir.Open();
    MainWindow w(settings.get());
    const Controls ui(w);
    w.show();
    BoxAnswerer answerer([&](QWidget* modal) { ClickButton(modal, answer); });
    ClickPicture(ui, TSheetType::stOneByTwo);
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
} // namespace morvela::testing
