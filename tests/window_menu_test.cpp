// The window's menu bar: where it sits, what it holds, and what each choice
// changes in the sheets a click prints. With every choice off a click prints
// as it did before the menu bar.

#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include <algorithm>

#include <gtest/gtest.h>

#include "problems/sheet_code.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "window/translations.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

class MenuTest : public ::testing::Test {
protected:
  RecordedWindow recorded;
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();
};

TEST_F(MenuTest, HoldsTheMenusWithEveryChoiceOff) {
  struct Entry {
    QAction* action;
    const char16_t* menu;
    const char16_t* text;
    bool checkable;
  };
  const Entry entries[] = {
      {ui.OtherKindsAction, u"ファイル(&F)", u"ほかの筆算プリント(&O)…", false},
      {ui.ReprintAction, u"ファイル(&F)", u"シート番号から印刷(&R)…", false},
      {ui.ClassSetAction, u"ファイル(&F)", u"クラス分を印刷(&C)…", false},
      {ui.QuitAction, u"ファイル(&F)", u"終了(&X)", false},
      {ui.PreviewFirst, u"設定(&S)", u"印刷前にプレビュー(&V)", true},
      {ui.WithKeys, u"設定(&S)", u"解答ページを付ける(&K)", true},
      {ui.WithCode, u"設定(&S)", u"シート番号を印刷(&N)", true},
      {ui.WithHeading, u"設定(&S)", u"見出しを付ける(&M)", true},
      {ui.WithGrid, u"設定(&S)", u"マス目を付ける(&G)", true},
      {ui.WithNumbers, u"設定(&S)", u"問題番号を付ける(&B)", true},
      {ui.WithQr, u"設定(&S)", u"答え合わせQRコード(&Q)", true},
      {ui.PageAddressAction, u"設定(&S)", u"ブラウザ版のアドレス(&W)…", false},
      {ui.MonoKeys, u"設定(&S)", u"解答を黒で印刷(&L)", true},
      {ui.PrinterSetupAction, u"設定(&S)", u"印刷設定(&P)…", false},
      {ui.HelpAction, u"ヘルプ(&H)", u"使い方(&U)", false},
      {ui.AboutAction, u"ヘルプ(&H)", u"バージョン情報(&A)", false},
  };
  QStringList menus;
  for (QAction* menu : w.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("設定(&S)"), QStringLiteral("ヘルプ(&H)")}));
  for (const Entry& entry : entries) {
    const QString text = QString::fromUtf16(entry.text);
    ASSERT_NE(entry.action, nullptr) << text.toStdString();
    EXPECT_EQ(entry.action->text(), text);
    EXPECT_EQ(entry.action->isCheckable(), entry.checkable) << text.toStdString();
    EXPECT_FALSE(entry.action->isChecked()) << text.toStdString();
    bool inItsMenu = false;
    for (QAction* menu : w.menuBar()->actions())
      if (menu->text() == QString::fromUtf16(entry.menu)) inItsMenu = menu->menu()->actions().contains(entry.action);
    EXPECT_TRUE(inItsMenu) << text.toStdString();
  }
  EXPECT_EQ(ui.QuitAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

// The client area is the window as it was, under the menu bar: same size,
// every control at its old place within it.
TEST_F(MenuTest, SitsAboveTheUnchangedClientArea) {
  EXPECT_EQ(ui.ClientArea->size(), QSize(519, 331));
  const int menuHeight = w.menuBar()->height();
  EXPECT_GT(menuHeight, 0);
  EXPECT_EQ(w.menuBar()->geometry().top(), 0);
  EXPECT_EQ(ui.ClientArea->geometry(), QRect(0, menuHeight, 519, 331));
  EXPECT_EQ(w.size(), QSize(519, 331 + menuHeight));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  const std::pair<QWidget*, QRect> places[] = {
      {ui.CountLabel, {384, 60, 32, 16}},   {ui.SheetCount, {422, 57, 73, 26}},
      {ui.NameHeader, {345, 102, 54, 24}},  {ui.PrinterSetup, {422, 106, 73, 57}},
      {ui.Answers, {345, 138, 47, 24}},     {ui.ProblemCount, {345, 183, 152, 97}},
  };
  for (const auto& [control, place] : places) {
    EXPECT_EQ(control->parentWidget(), ui.ClientArea);
    EXPECT_EQ(control->geometry(), place) << control->metaObject()->className();
  }
  EXPECT_EQ(ui.Picture(TSheetType::stMixedByThree)->pos(), QPoint(24, 228));
  EXPECT_EQ(QApplication::focusWidget(), ui.SheetCount);
}

// Each choice of the 設定 menu, turned on with its menu entry, and the pages
// a click of two sheets gives: each sheet followed by its key, and each page
// carrying the code that prints it again.
struct ChoiceCase {
  const char* name;
  bool keys, code;
};

class MenuChoice : public MenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MenuChoice, ChangesThePagesOfAClick) {
  const ChoiceCase& c = GetParam();
  if (c.keys) ui.WithKeys->trigger();
  if (c.code) ui.WithCode->trigger();
  EXPECT_EQ(ui.WithKeys->isChecked(), c.keys);
  EXPECT_EQ(ui.WithCode->isChecked(), c.code);
  recorded.SetCount(QStringLiteral("2"));
  BoxAnswerer unexpected;
  recorded.Click(TSheetType::stTwoByTwo);
  EXPECT_TRUE(unexpected.seen.empty());
  ASSERT_EQ(recorded.runs.size(), 1u);

  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(begun.size(), c.keys ? 4u : 2u);
  for (std::size_t i = 0; i < begun.size(); ++i) {
    const bool key = c.keys && i % 2 == 1;
    EXPECT_EQ(begun[i].Key, key) << "page " << i + 1;
    EXPECT_EQ(begun[i].Sheet, static_cast<std::int64_t>(c.keys ? i / 2 + 1 : i + 1)) << "page " << i + 1;
    if (key) {
      EXPECT_EQ(begun[i].Problems, begun[i - 1].Problems) << "a key shows its sheet's problems";
    }
    std::vector<std::string> texts = TextsOf(pages[i]);
    if (key) {
      // A key says so in words at its head, before anything else it writes.
      ASSERT_FALSE(texts.empty()) << "page " << i + 1;
      EXPECT_EQ(texts.front(), "こたえ");
      texts.erase(texts.begin());
    }
    if (!c.code) {
      EXPECT_TRUE(texts.empty()) << "page " << i + 1 << " writes " << texts.front();
      continue;
    }
    // The code at the foot names this very sheet: filled again from it, it
    // shows the page's problems.
    ASSERT_EQ(texts.size(), 1u) << "page " << i + 1;
    const auto decoded = DecodeSheetCode(texts[0]);
    ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << texts[0];
    const SheetCode& code = std::get<SheetCode>(decoded);
    EXPECT_EQ(code.Type, TSheetType::stTwoByTwo);
    const SheetOptions options{code.Problems, code.NameHeader, code.Answers, true};
    EXPECT_EQ(options, OptionsShown(ui));
    EXPECT_EQ(ProblemsShown(FillSheet(code.Type, code.Seed), options), begun[i].Problems) << "page " << i + 1;
  }
  EXPECT_NE(begun[0].Problems, begun.back().Problems) << "the two sheets have problems of their own";
}

INSTANTIATE_TEST_SUITE_P(Choices, MenuChoice,
                         ::testing::ValuesIn(std::vector<ChoiceCase>{
                             {"AllOff", false, false}, {"Keys", true, false}, {"Code", false, true}, {"Both", true, true}}),
                         [](const auto& c) { return std::string(c.param.name); });

// A choice turned on and off again leaves the click as it was.
TEST_F(MenuTest, AChoiceTurnedOffAgainChangesNothing) {
  recorded.Click(TSheetType::stOneByTwo);
  for (QAction* choice :
       {ui.PreviewFirst, ui.WithKeys, ui.WithCode, ui.WithHeading, ui.WithGrid, ui.WithNumbers, ui.WithQr, ui.MonoKeys}) {
    choice->trigger();
    choice->trigger();
  }
  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(recorded.runs.size(), 2u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[1]);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_FALSE(begun[0].Key);
  EXPECT_FALSE(begun[0].WritesText);
  // Drawn op for op as before, with other problems.
  const auto shape = [](const std::vector<DrawOp>& page) {
    std::vector<std::string> ops;
    for (const DrawOp& op : page) ops.push_back(op.op);
    return ops;
  };
  EXPECT_EQ(shape(PagesOf(recorded.runs[1]).at(0)), shape(PagesOf(recorded.runs[0]).at(0)));
}

// The light lines of a page: マス目 draws them between a light ink and the
// return to black.
std::size_t LightLines(const std::vector<DrawOp>& page) {
  std::size_t lines = 0;
  bool light = false;
  for (const DrawOp& op : page) {
    if (op.op == "ink") light = op.value == static_cast<std::int32_t>(Ink::Light);
    if (op.op == "line" && light) ++lines;
  }
  return lines;
}

// マス目を付ける draws the cells on every page of a click, the keys' too;
// turned off, no page has them.
TEST_F(MenuTest, GridChoiceDrawsTheCellsOnEveryPage) {
  ui.WithGrid->trigger();
  EXPECT_TRUE(ui.WithGrid->isChecked());
  ui.WithKeys->trigger();
  recorded.SetCount(QStringLiteral("2"));
  recorded.Click(TSheetType::stThreeByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(pages.size(), 4u);
  for (const auto& page : pages) EXPECT_GT(LightLines(page), 0u);

  ui.WithGrid->trigger();
  EXPECT_FALSE(ui.WithGrid->isChecked());
  recorded.Click(TSheetType::stThreeByTwo);
  ASSERT_EQ(recorded.runs.size(), 2u);
  for (const auto& page : PagesOf(recorded.runs[1])) EXPECT_EQ(LightLines(page), 0u);
}

// 見出しを付ける heads every page of a click with the sheet's kind in words.
TEST_F(MenuTest, HeadingChoiceWritesTheKindOnEveryPage) {
  ui.WithHeading->trigger();
  ui.WithKeys->trigger();
  recorded.Click(TSheetType::stMixedByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    const std::vector<std::string> texts = TextsOf(page);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "かけ算の筆算 1～3けた×2けた"), texts.end());
  }
}

// 問題番号を付ける numbers the problems on every page of a click, the key's
// too, and the answers in the strip to match.
TEST_F(MenuTest, NumbersChoiceNumbersTheProblemsOnEveryPage) {
  ui.WithNumbers->trigger();
  ui.WithKeys->trigger();
  QTest::mouseClick(ui.Answers, Qt::LeftButton);
  QTest::mouseClick(ui.ProblemCount->Item(0), Qt::LeftButton);
  recorded.Click(TSheetType::stTwoByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    const std::vector<std::string> texts = TextsOf(page);
    for (const char* label : {"①", "②", "⑨", "⑩"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("⑩ "); }))
        << "the strip numbered";
  }
}

// The page of a sheet as its code draws it with these options: what the
// window must have drawn.
std::vector<DrawOp> DrawnFromCode(const std::string& text, SheetOptions options, bool key) {
  const SheetCode code = std::get<SheetCode>(DecodeSheetCode(text));
  options.Problems = code.Problems;
  RecordingDestination destination;
  PrintSheet(destination, FillSheet(code.Type, code.Level, code.Seed), options, {1, key, ""});
  return PagesOf(destination.ops).at(0);
}

std::size_t FillsOf(const std::vector<DrawOp>& page) {
  return static_cast<std::size_t>(std::count_if(page.begin(), page.end(), [](const DrawOp& op) { return op.op == "fill"; }));
}

// Types the address into ブラウザ版のアドレス… and confirms it.
std::function<void(QWidget*)> TypeAddress(const QString& typed, QString* said = nullptr) {
  return [typed, said](QWidget* modal) {
    auto* input = qobject_cast<QInputDialog*>(modal);
    if (input == nullptr) return QTest::keyClick(modal, Qt::Key_Escape);
    input->setTextValue(typed);
    input->accept();
    // An address refused keeps the dialog open, saying why.
    if (input->isVisible()) {
      if (said != nullptr) *said = input->labelText();
      input->reject();
    }
  };
}

// 答え合わせQRコード puts a QR code on every page of a click, with its code
// beside it: the answers without an address, the key's link with one; each
// page is the page its code draws with the QR code.
TEST_F(MenuTest, QrChoiceDrawsTheCodeOfEveryPage) {
  ui.WithQr->trigger();
  ui.WithKeys->trigger();
  recorded.Click(TSheetType::stTwoByTwo);
  {
    BoxAnswerer answerer(TypeAddress(QStringLiteral("  https://school.example.jp/kakezan/ ")));
    ui.PageAddressAction->trigger();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, QStringLiteral("ブラウザ版のアドレス"));
  }
  recorded.Click(TSheetType::stTwoByTwo);
  ASSERT_EQ(recorded.runs.size(), 2u);
  for (std::size_t run = 0; run < 2; ++run) {
    const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[run]);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE("run " + std::to_string(run + 1) + ", page " + std::to_string(i + 1));
      EXPECT_GT(FillsOf(pages[i]), 0u);
      const std::vector<std::string> texts = TextsOf(pages[i]);
      ASSERT_FALSE(texts.empty());
      SheetOptions options;
      options.Qr = true;
      if (run == 1) options.PageAddress = "https://school.example.jp/kakezan/";
      const std::vector<DrawOp> expected = DrawnFromCode(texts.back(), options, i == 1);
      ASSERT_EQ(pages[i].size(), expected.size());
      for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(pages[i][k].op == expected[k].op && pages[i][k].rect == expected[k].rect) << "op " << k;
    }
  }
}

// An address no link can start with is said in the dialog, which stays
// open; an empty one clears the address, and the QR codes hold the answers
// again.
TEST_F(MenuTest, PageAddressDialogRefusesWhatNoLinkStartsWith) {
  const std::pair<const char*, const char16_t*> refused[] = {
      {"file:///home/sensei/kakezan/index.html", u"https:// または http:// で始めて"},
      {"school.example.jp", u"https:// または http:// で始めて"},
      {"https://example.org/#top", u"# とその後ろを除いて"},
      {"https://example.org/a b", u"空白や制御文字"}};
  for (const auto& [typed, reason] : refused) {
    QString said;
    BoxAnswerer answerer(TypeAddress(QString::fromUtf8(typed), &said));
    ui.PageAddressAction->trigger();
    EXPECT_TRUE(said.contains(QString::fromUtf16(reason))) << typed << ": " << said.toStdString();
  }
  {
    BoxAnswerer answerer(TypeAddress(QStringLiteral("http://192.168.1.5/")));
    ui.PageAddressAction->trigger();
  }
  {
    BoxAnswerer answerer(TypeAddress(QString()));
    ui.PageAddressAction->trigger();
  }
  ui.WithQr->trigger();
  recorded.Click(TSheetType::stOneByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<DrawOp> page = PagesOf(recorded.runs[0]).at(0);
  SheetOptions options;
  options.Qr = true;
  const std::vector<DrawOp> expected = DrawnFromCode(TextsOf(page).back(), options, false);
  ASSERT_EQ(page.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_TRUE(page[k].op == expected[k].op && page[k].rect == expected[k].rect) << "op " << k;
}

// 解答を黒で印刷 prints each key's red in black; the sheets are as they were.
TEST_F(MenuTest, MonoKeysChoicePrintsTheKeysInBlack) {
  ui.MonoKeys->trigger();
  ui.WithKeys->trigger();
  recorded.SetCount(QStringLiteral("2"));
  recorded.Click(TSheetType::stMixedByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 4u);
  for (std::size_t i = 0; i < begun.size(); ++i)
    EXPECT_EQ(begun[i].KeyMarks, begun[i].Key ? KeyInk::Black : KeyInk::Red) << "page " << i + 1;
}

TEST_F(MenuTest, PrinterSetupEntryOpensTheSetupDialog) {
  BoxAnswerer answerer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  ui.PrinterSetupAction->trigger();
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].className, QStringLiteral("QPrintDialog"));
  // The sheets still go to the default printer with its own paper.
  recorded.Click(TSheetType::stOneByTwo);
  const Target target = recorded.LastTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_TRUE(std::get<PrinterTarget>(target).Queue.isEmpty());
  EXPECT_FALSE(std::get<PrinterTarget>(target).PaperSize.has_value());
}

// 使い方's title and text, from the help menu.
std::pair<QString, QString> ShownHelpPage(const Controls& ui) {
  QString page;
  BoxAnswerer answerer([&](QWidget* modal) {
    if (auto* browser = modal->findChild<QTextBrowser*>()) page = browser->toPlainText();
    qobject_cast<QDialog*>(modal)->reject();
  });
  ui.HelpAction->trigger();
  if (answerer.seen.size() != 1u) return {};
  return {answerer.seen[0].title, page};
}

// 使い方 names every control and every menu choice.
TEST_F(MenuTest, HelpPageDescribesEveryControlAndChoice) {
  const auto [title, page] = ShownHelpPage(ui);
  EXPECT_EQ(title, QStringLiteral("使い方"));
  for (const QString& name : {QStringLiteral("枚数"), QStringLiteral("名前"), QStringLiteral("答え"),
                              QStringLiteral("印刷設定"), QStringLiteral("ほかの筆算プリント"), QStringLiteral("シート番号から印刷"),
                              QStringLiteral("クラス分を印刷"), QStringLiteral("印刷前にプレビュー"),
                              QStringLiteral("解答ページを付ける"), QStringLiteral("シート番号を印刷"),
                              QStringLiteral("見出しを付ける"), QStringLiteral("マス目を付ける"),
                              QStringLiteral("中止")})
    EXPECT_TRUE(page.contains(name)) << name.toStdString();
}

// マス目's entry speaks of every kind's grid, not only of multiplication's.
TEST_F(MenuTest, HelpPageGridEntryCoversEveryOperation) {
  const QString page = ShownHelpPage(ui).second;
  const qsizetype from = page.indexOf(QStringLiteral("マス目を付ける"));
  const qsizetype to = page.indexOf(QStringLiteral("何枚も印刷"));
  ASSERT_TRUE(from >= 0 && to > from);
  const QString entry = page.mid(from, to - from);
  for (const QString& words : {QStringLiteral("くり上がり"), QStringLiteral("くり下がり"), QStringLiteral("わり算")})
    EXPECT_TRUE(entry.contains(words)) << words.toStdString();
  EXPECT_FALSE(entry.contains(QStringLiteral("かけられる数"))) << "the boxes stand over the top number of every kind";
}

TEST_F(MenuTest, AboutBoxGivesTheVersion) {
  BoxAnswerer answerer;
  ui.AboutAction->trigger();
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, QStringLiteral("バージョン情報"));
  EXPECT_TRUE(answerer.seen[0].text.contains(QStringLiteral(MORVELA_VERSION)));
  // Every kind, under its operation's words, not multiplication alone.
  for (const QString& words : {QStringLiteral("たし算"), QStringLiteral("ひき算"), QStringLiteral("かけ算"),
                               QStringLiteral("わり算"), QStringLiteral("4けた－3けた"), QStringLiteral("4けた＋3けた"),
                               QStringLiteral("3けた÷2けた"), QStringLiteral("1～3けた×3けた")})
    EXPECT_TRUE(answerer.seen[0].text.contains(words)) << words.toStdString();
}

TEST_F(MenuTest, CtrlQClosesTheWindow) {
  QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return !w.isVisible(); }));
}

// Qt's own buttons and dialogs speak Japanese once the translations are in,
// whatever the locale the tests run in.
TEST(Translations, QtsOwnTextsSpeakJapanese) {
  const QLocale before;
  QTranslator* translator = UseJapanese(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  const QString yes = box.button(QMessageBox::Yes)->text();
  const QString cancel = box.button(QMessageBox::Cancel)->text();
  QPrintDialog print;
  const QString printTitle = print.windowTitle();
  QCoreApplication::removeTranslator(translator);
  delete translator;
  QLocale::setDefault(before);
  EXPECT_TRUE(yes.contains(QStringLiteral("はい"))) << yes.toStdString();
  EXPECT_TRUE(cancel.contains(QStringLiteral("キャンセル"))) << cancel.toStdString();
  EXPECT_TRUE(printTitle.contains(QStringLiteral("印刷"))) << printTitle.toStdString();
}

} // namespace
} // namespace morvela::testing
