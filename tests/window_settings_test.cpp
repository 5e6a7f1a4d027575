// The window's choices kept between starts: every option and menu choice,
// the printer and its paper; a kept printer that is gone.

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "window_flow_support.h"

namespace morvela::testing::flow {
namespace {

// A window changed as a user would, closed, and a new one started on the
// same settings file: it starts with every choice as it was left.
TEST(KeptChoices, ANewWindowStartsWithTheChoicesLeft) {
  PrivateSettings folder;
  {
    auto settings = folder.Open();
    MainWindow w(settings.get());
    w.show();
    w.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("7"));
    QTest::mouseClick(w.NameHeader, Qt::LeftButton);
    QTest::mouseClick(w.Answers, Qt::LeftButton);
    QTest::mouseClick(w.ProblemCount->Item(5), Qt::LeftButton);
    for (QAction* choice : {w.PreviewFirst, w.WithKeys, w.WithCode, w.WithHeading}) choice->trigger();
    w.QuitAction->trigger();
    EXPECT_FALSE(w.isVisible());
  }
  auto settings = folder.Open();
  MainWindow again(settings.get());
  EXPECT_EQ(again.SheetCount->Value(), 7);
  EXPECT_FALSE(again.NameHeader->isChecked());
  EXPECT_TRUE(again.Answers->isChecked());
  EXPECT_EQ(again.ProblemCount->ItemIndex(), 5);
  EXPECT_TRUE(again.PreviewFirst->isChecked());
  EXPECT_TRUE(again.WithKeys->isChecked());
  EXPECT_TRUE(again.WithCode->isChecked());
  EXPECT_TRUE(again.WithHeading->isChecked());
  EXPECT_EQ(again.Options(), (SheetOptions{5, false, true, true, true}));
}

// Each change is kept at once: a program that ends without closing its
// window loses nothing.
TEST(KeptChoices, AChangeIsKeptWithoutClosing) {
  PrivateSettings folder;
  auto settings = folder.Open();
  MainWindow w(settings.get());
  w.show();
  w.WithKeys->trigger();
  QTest::mouseClick(w.ProblemCount->Item(0), Qt::LeftButton);
  settings->sync();
  const WindowChoices kept = LoadChoices(*folder.Open());
  EXPECT_TRUE(kept.Keys);
  EXPECT_EQ(kept.ProblemCountChoice, 0);
}

TEST(KeptChoices, NothingKeptStartsAsTheWindowAlwaysDid) {
  PrivateSettings folder;
  auto settings = folder.Open();
  MainWindow w(settings.get());
  EXPECT_EQ(w.Choices(), WindowChoices{});
  EXPECT_EQ(w.SheetCount->text(), QStringLiteral("1"));
  const Target target = w.PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterChoice>(target));
  EXPECT_TRUE(std::get<PrinterChoice>(target).Queue.isEmpty());
  EXPECT_FALSE(std::get<PrinterChoice>(target).PaperSize.has_value());
}

// What the settings file holds is read with care: nonsense keeps the default.
TEST(KeptChoices, NonsenseInTheFileKeepsTheDefaults) {
  PrivateSettings folder;
  auto settings = folder.Open();
  settings->setValue(QStringLiteral("window/sheets"), QStringLiteral("many"));
  settings->setValue(QStringLiteral("window/problemCountChoice"), 9);
  settings->setValue(QStringLiteral("window/nameHeader"), QStringLiteral("perhaps"));
  settings->setValue(QStringLiteral("menu/previewFirst"), 1.5);
  settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("NoSuchPaper"));
  settings->setValue(QStringLiteral("printer/orientation"), QStringLiteral("diagonal"));
  settings->sync();
  const WindowChoices choices = LoadChoices(*folder.Open());
  WindowChoices expected;
  expected.Printer = PrinterSetupChoice{};
  EXPECT_EQ(choices, expected);
}

// Every kind of printer setup comes back as it was saved: a queue with a
// standard paper, a file with a paper of its own size.
TEST(KeptChoices, PrinterSetupsComeBackAsSaved) {
  PrinterSetupChoice queue{QStringLiteral("教室のプリンター"), {}, QPageSize(QPageSize::B5), QPageLayout::Landscape};
  PrinterSetupChoice file{{}, QStringLiteral("/tmp/シート.pdf"),
                          QPageSize(QSizeF(182.5, 257), QPageSize::Millimeter), QPageLayout::Portrait};
  for (const PrinterSetupChoice& printer : {queue, file}) {
    PrivateSettings folder;
    WindowChoices choices;
    choices.Sheets = -3;
    choices.Printer = printer;
    SaveChoices(*folder.Open(), choices);
    const WindowChoices back = LoadChoices(*folder.Open());
    EXPECT_EQ(back.Sheets, -3);
    ASSERT_TRUE(back.Printer.has_value());
    EXPECT_EQ(back.Printer->Queue, printer.Queue);
    EXPECT_EQ(back.Printer->File, printer.File);
    ASSERT_TRUE(back.Printer->Paper.has_value());
    EXPECT_TRUE(back.Printer->Paper->isEquivalentTo(*printer.Paper)) << back.Printer->Paper->key().toStdString();
    EXPECT_EQ(back.Printer->Orientation, printer.Orientation);
  }
}

class KeptPrinter : public ::testing::Test {
protected:
  KeptPrinter() {
    auto settings = folder.Open();
    settings->setValue(QStringLiteral("printer/queue"), QStringLiteral("Room-2"));
    settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("A5"));
    settings->setValue(QStringLiteral("printer/orientation"), QStringLiteral("landscape"));
    settings->sync();
  }
  PrivateSettings folder;
};

// A kept printer that is still there is used with its paper, and nothing is
// said.
TEST_F(KeptPrinter, StillThereIsUsedWithItsPaper) {
  auto settings = folder.Open();
  RecordedWindow recorded(settings.get());
  recorded.window().SetPrinterNames([] { return QStringList{QStringLiteral("PDF"), QStringLiteral("Room-2")}; });
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_TRUE(answerer.seen.empty());
  EXPECT_EQ(recorded.Begun(), 1);
  const Target target = recorded.window().PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterChoice>(target));
  const PrinterChoice& printer = std::get<PrinterChoice>(target);
  EXPECT_EQ(printer.Queue, QStringLiteral("Room-2"));
  ASSERT_TRUE(printer.PaperSize.has_value());
  EXPECT_EQ(printer.PaperSize->id(), QPageSize::A5);
  EXPECT_EQ(printer.Orientation, QPageLayout::Landscape);
}

// A kept printer that is gone: nothing is said at start; the first click
// says the sheets go to the default printer, and they do; the next click
// says nothing.
TEST_F(KeptPrinter, GoneFallsBackToTheDefaultAndSaysSoWhenPrinting) {
  auto settings = folder.Open();
  BoxAnswerer answerer([](QWidget* modal) { ClickButton(modal, QMessageBox::Ok); });
  RecordedWindow recorded(settings.get());
  recorded.window().SetPrinterNames([] { return QStringList{QStringLiteral("PDF")}; });
  QTest::qWait(50);
  EXPECT_TRUE(answerer.seen.empty()) << "said before printing";

  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral("「Room-2」が見つかりません")))
      << answerer.seen[0].text.toStdString();
  EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral("通常使うプリンター")));
  EXPECT_EQ(recorded.Begun(), 1);
  const Target target = recorded.window().PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterChoice>(target));
  EXPECT_TRUE(std::get<PrinterChoice>(target).Queue.isEmpty());

  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(recorded.Begun(), 2);
}

} // namespace
} // namespace morvela::testing::flow
