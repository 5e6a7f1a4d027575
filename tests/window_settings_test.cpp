// The window's choices kept between starts: every option and menu choice,
// the printer and its paper; a kept printer that is gone.

#include <QInputDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTest>

#include <gtest/gtest.h>

#include "window_support.h"

namespace morvela::testing {
namespace {

// A window changed as a user would, closed, and a new one started on the
// same settings file: it starts with every choice as it was left.
TEST(KeptChoices, ANewWindowStartsWithTheChoicesLeft) {
  PrivateSettings folder;
  {
    auto settings = folder.Open();
    MainWindow w(settings.get());
    const Controls ui(w);
    w.show();
    ui.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("7"));
    QTest::mouseClick(ui.NameHeader, Qt::LeftButton);
    QTest::mouseClick(ui.Answers, Qt::LeftButton);
    QTest::mouseClick(ui.ProblemCount->Item(5), Qt::LeftButton);
    for (QAction* choice :
         {ui.PreviewFirst, ui.WithKeys, ui.WithCode, ui.WithHeading, ui.WithGrid, ui.WithNumbers, ui.WithQr, ui.MonoKeys})
      choice->trigger();
    {
      BoxAnswerer answerer([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("https://school.example.jp/kakezan/"));
        input->accept();
      });
      ui.PageAddressAction->trigger();
    }
    ui.QuitAction->trigger();
    EXPECT_FALSE(w.isVisible());
  }
  auto settings = folder.Open();
  MainWindow window(settings.get());
  const Controls again(window);
  EXPECT_EQ(again.SheetCount->Value(), 7);
  EXPECT_FALSE(again.NameHeader->isChecked());
  EXPECT_TRUE(again.Answers->isChecked());
  EXPECT_EQ(again.ProblemCount->ItemIndex(), 5);
  EXPECT_TRUE(again.PreviewFirst->isChecked());
  EXPECT_TRUE(again.WithKeys->isChecked());
  EXPECT_TRUE(again.WithCode->isChecked());
  EXPECT_TRUE(again.WithHeading->isChecked());
  EXPECT_TRUE(again.WithGrid->isChecked());
  EXPECT_TRUE(again.WithNumbers->isChecked());
  EXPECT_TRUE(again.WithQr->isChecked());
  EXPECT_TRUE(again.MonoKeys->isChecked());
  SheetOptions shown{ProblemCount::Forty, false, true, true, true, true, true};
  shown.Qr = true;
  shown.KeyMarks = KeyInk::Black;
  EXPECT_EQ(OptionsShown(again), shown);
  // The address is kept too, and the dialog opens on it.
  EXPECT_EQ(LoadChoices(*folder.Open()).PageAddress, QStringLiteral("https://school.example.jp/kakezan/"));
  QString offered;
  BoxAnswerer answerer([&](QWidget* modal) {
    if (auto* input = qobject_cast<QInputDialog*>(modal)) offered = input->textValue();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  again.PageAddressAction->trigger();
  EXPECT_EQ(offered, QStringLiteral("https://school.example.jp/kakezan/"));
}

// Each change is kept at once: a program that ends without closing its
// window loses nothing.
TEST(KeptChoices, AChangeIsKeptWithoutClosing) {
  PrivateSettings folder;
  auto settings = folder.Open();
  MainWindow w(settings.get());
  const Controls ui(w);
  w.show();
  ui.WithKeys->trigger();
  QTest::mouseClick(ui.ProblemCount->Item(0), Qt::LeftButton);
  settings->sync();
  const WindowChoices kept = LoadChoices(*folder.Open());
  EXPECT_TRUE(kept.Keys);
  EXPECT_EQ(kept.Problems, ProblemCount::Ten);
  // The file keeps the radio item, as it always has: files written before read the same.
  EXPECT_EQ(folder.Open()->value(QStringLiteral("window/problemCountChoice")).toString(), QStringLiteral("0"));
  auto older = folder.Open();
  older->setValue(QStringLiteral("window/problemCountChoice"), 3);
  older->sync();
  EXPECT_EQ(LoadChoices(*folder.Open()).Problems, ProblemCount::TwentyFive);
}

TEST(KeptChoices, NothingKeptStartsAsTheWindowAlwaysDid) {
  PrivateSettings folder;
  auto settings = folder.Open();
  RecordedWindow recorded(settings.get());
  const Controls& ui = recorded.controls();
  EXPECT_EQ(ui.SheetCount->text(), QStringLiteral("1"));
  EXPECT_EQ(OptionsShown(ui), SheetOptions{});
  for (QAction* choice : {ui.PreviewFirst, ui.WithKeys, ui.WithGrid}) EXPECT_FALSE(choice->isChecked());
  recorded.Click(TSheetType::stOneByTwo);
  const Target target = recorded.LastTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_TRUE(std::get<PrinterTarget>(target).Queue.isEmpty());
  EXPECT_FALSE(std::get<PrinterTarget>(target).PaperSize.has_value());
  recorded.window().close();
  EXPECT_EQ(LoadChoices(*folder.Open()), WindowChoices{});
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
  expected.Printer = KeptPrinterSetup{};
  // A paper is not dropped unseen: the next run says so.
  expected.Printer->UnreadPaper = QStringLiteral("NoSuchPaper");
  EXPECT_EQ(choices, expected);
}

KeptPrinterSetup RoundTrip(const QPageSize& paper) {
  PrivateSettings folder;
  WindowChoices choices;
  choices.Printer = KeptPrinterSetup{QStringLiteral("Room-2"), {}, paper, QPageLayout::Portrait, {}};
  SaveChoices(*folder.Open(), choices);
  return LoadChoices(*folder.Open()).Printer.value_or(KeptPrinterSetup{});
}

// Every paper Qt knows, and every paper the printers here offer as their
// lists name them (JIS B5 is "JISB5" there, "B5" to Qt), comes back the
// same paper at the next start.
TEST(KeptChoices, EveryPaperComesBackAfterARestart) {
  QList<QPageSize> papers;
  for (int id = 0; id < QPageSize::LastPageSize; ++id)
    if (id != QPageSize::Custom) papers << QPageSize(static_cast<QPageSize::PageSizeId>(id));
  for (const QString& queue : QPrinterInfo::availablePrinterNames())
    papers << QPrinterInfo::printerInfo(queue).supportedPageSizes();
  papers << QPageSize(QSizeF(123.4, 234.5), QPageSize::Millimeter, QStringLiteral("はがき大"));
  for (const QPageSize& paper : papers) {
    SCOPED_TRACE(paper.key().toStdString() + " " + paper.name().toStdString());
    const KeptPrinterSetup back = RoundTrip(paper);
    ASSERT_TRUE(back.Paper.has_value()) << back.UnreadPaper.toStdString();
    EXPECT_EQ(back.Paper->id(), paper.id());
    EXPECT_TRUE(back.Paper->isEquivalentTo(paper)) << back.Paper->key().toStdString();
  }
}

// The papers older settings files hold: the printer's own key without a
// size ("JISB5", which used to fall back to A4 silently), and sizes no
// printer takes, which fall back visibly.
TEST(KeptChoices, KeptPapersAreReadOrSaidUnreadable) {
  const struct {
    const char* key;
    const char* millimetres;
    std::optional<QPageSize::PageSizeId> id;
  } cases[] = {
      {"JISB5", nullptr, QPageSize::JisB5},
      {"JISB4", nullptr, QPageSize::JisB4},
      {"ISOB5", nullptr, QPageSize::B5},
      {"B5", nullptr, QPageSize::JisB5},
      {"Custom.182x257mm", "182x257", QPageSize::JisB5},
      {"Custom.100000x100000mm", "100000x100000", std::nullopt},
      {"Custom.1x1mm", "1x1", std::nullopt},
      {"Custom", "-5x200", std::nullopt},
      {"Custom", "wide", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PrivateSettings folder;
    {
      auto settings = folder.Open();
      settings->setValue(QStringLiteral("printer/queue"), QStringLiteral("Room-2"));
      settings->setValue(QStringLiteral("printer/paper"), QString::fromLatin1(c.key));
      if (c.millimetres != nullptr)
        settings->setValue(QStringLiteral("printer/paperSizeMillimetres"), QString::fromLatin1(c.millimetres));
    }
    const KeptPrinterSetup kept = LoadChoices(*folder.Open()).Printer.value_or(KeptPrinterSetup{});
    if (c.id) {
      ASSERT_TRUE(kept.Paper.has_value());
      EXPECT_EQ(kept.Paper->id(), *c.id);
      EXPECT_TRUE(kept.UnreadPaper.isEmpty());
    } else {
      EXPECT_FALSE(kept.Paper.has_value());
      EXPECT_TRUE(kept.UnreadPaper.contains(QString::fromLatin1(c.key))) << kept.UnreadPaper.toStdString();
    }
  }
}

// JIS B5 chosen for a printer, kept as the printer's list names it, is what
// the sheets go out on after a restart, and stays in the settings for the
// start after that.
TEST(KeptChoices, JisB5IsKeptOverARestart) {
  PrivateSettings folder;
  {
    auto settings = folder.Open();
    settings->setValue(QStringLiteral("printer/queue"), QStringLiteral("Room-2"));
    settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("JISB5"));
  }
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    auto settings = folder.Open();
    BoxAnswerer answerer;
    RecordedWindow recorded(settings.get());
    recorded.printers.PrinterNames = [] { return QStringList{QStringLiteral("Room-2")}; };
    recorded.printers.PrinterPapers = [](const QString&) {
      return QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::JisB5)};
    };
    recorded.Click(TSheetType::stTwoByTwo);
    EXPECT_TRUE(answerer.seen.empty());
    const Target target = recorded.LastTarget();
    ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
    const PrinterTarget& printer = std::get<PrinterTarget>(target);
    ASSERT_TRUE(printer.PaperSize.has_value());
    EXPECT_EQ(printer.PaperSize->id(), QPageSize::JisB5);
    EXPECT_EQ(printer.PaperSize->size(QPageSize::Millimeter), QSizeF(182, 257));
    recorded.window().close();
  }
}

// Every kind of printer setup comes back as it was saved: a queue with a
// standard paper, a file with a paper of its own size.
TEST(KeptChoices, PrinterSetupsComeBackAsSaved) {
  KeptPrinterSetup queue{QStringLiteral("教室のプリンター"), {}, QPageSize(QPageSize::B5), QPageLayout::Landscape};
  KeptPrinterSetup file{{}, QStringLiteral("/tmp/シート.pdf"),
                          QPageSize(QSizeF(182.5, 257), QPageSize::Millimeter), QPageLayout::Portrait};
  for (const KeptPrinterSetup& printer : {queue, file}) {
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
  recorded.printers.PrinterNames = [] { return QStringList{QStringLiteral("PDF"), QStringLiteral("Room-2")}; };
  BoxAnswerer answerer;
  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_TRUE(answerer.seen.empty());
  EXPECT_EQ(recorded.Begun(), 1);
  const Target target = recorded.LastTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  const PrinterTarget& printer = std::get<PrinterTarget>(target);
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
  recorded.printers.PrinterNames = [] { return QStringList{QStringLiteral("PDF")}; };
  QTest::qWait(50);
  EXPECT_TRUE(answerer.seen.empty()) << "said before printing";

  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Morvela"));
  EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral("「Room-2」が見つかりません")))
      << answerer.seen[0].text.toStdString();
  EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral("通常使うプリンター")));
  EXPECT_EQ(recorded.Begun(), 1);
  const Target target = recorded.LastTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_TRUE(std::get<PrinterTarget>(target).Queue.isEmpty());

  recorded.Click(TSheetType::stOneByTwo);
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(recorded.Begun(), 2);
}

// A kept paper that cannot be used is said at the first click, in
// Japanese, and the sheets go out on the printer's own paper; the next click
// says nothing.
TEST(KeptPaper, ThatCannotBeUsedIsSaidAndDropped) {
  const struct {
    const char* what;
    const char* key;
    const char* says;
  } cases[] = {
      {"not offered", "A5", "「A5」は、プリンター「Room-2」では使えなくなりました。"},
      {"unreadable", "Folio-ish", "「Folio-ish」は読み取れないか、使えない大きさです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateSettings folder;
    {
      auto settings = folder.Open();
      settings->setValue(QStringLiteral("printer/queue"), QStringLiteral("Room-2"));
      settings->setValue(QStringLiteral("printer/paper"), QString::fromLatin1(c.key));
    }
    auto settings = folder.Open();
    BoxAnswerer answerer([](QWidget* modal) { ClickButton(modal, QMessageBox::Ok); });
    RecordedWindow recorded(settings.get());
    recorded.printers.PrinterNames = [] { return QStringList{QStringLiteral("Room-2")}; };
    recorded.printers.PrinterPapers = [](const QString&) {
      return QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::JisB5)};
    };
    recorded.Click(TSheetType::stOneByTwo);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_TRUE(answerer.seen[0].text.contains(QString::fromUtf8(c.says))) << answerer.seen[0].text.toStdString();
    EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral("プリンターの通常の用紙に印刷します。")));
    EXPECT_EQ(recorded.Begun(), 1);
    const Target target = recorded.LastTarget();
    ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
    EXPECT_EQ(std::get<PrinterTarget>(target).Queue, QStringLiteral("Room-2"));
    EXPECT_FALSE(std::get<PrinterTarget>(target).PaperSize.has_value());
    recorded.Click(TSheetType::stOneByTwo);
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(recorded.Begun(), 2);
  }
}

} // namespace
} // namespace morvela::testing
