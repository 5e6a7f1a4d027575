// ファイル ▸ シート番号から印刷… and ファイル ▸ クラス分を印刷…: a sheet or its
// key printed again from the code at its foot, and one sheet a pupil from a
// names file.

#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "problems/sheet_code.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

// Types the code and picks what to print: プリント or 解答ページ.
std::function<void(QWidget*)> ReprintAnswers(const QString& typed, const QString& part) {
  return [typed, part](QWidget* modal) {
    if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(typed);
      input->accept();
    } else if (qobject_cast<QMessageBox*>(modal) != nullptr && modal->windowTitle() == QStringLiteral("シート番号から印刷")) {
      ClickButton(modal, part);
    } else {
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  };
}

class ReprintTest : public ::testing::Test {
protected:
  RecordedWindow recorded;
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();
};

// A sheet printed with its code, and its code typed back as a person would
// (lower case, a hyphen): the same page, op for op; its key shows the same
// problems.
TEST_F(ReprintTest, TheCodeAtTheFootPrintsTheSameSheetAgain) {
  ui.WithCode->trigger();
  QTest::mouseClick(ui.Answers, Qt::LeftButton);
  QTest::mouseClick(ui.ProblemCount->Item(4), Qt::LeftButton);
  recorded.Click(TSheetType::stMixedByThree);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<DrawOp> original = PagesOf(recorded.runs[0]).at(0);
  const std::vector<std::string> texts = TextsOf(original);
  ASSERT_FALSE(texts.empty());
  const QString code = QString::fromStdString(texts.back());
  ASSERT_EQ(code.size(), 12) << code.toStdString();
  // Everything else set otherwise: the code alone decides the sheet.
  ui.WithCode->trigger();
  QTest::mouseClick(ui.Answers, Qt::LeftButton);
  QTest::mouseClick(ui.ProblemCount->Item(0), Qt::LeftButton);

  const QString typed = code.left(4).toLower() + QLatin1Char('-') + code.mid(4);
  {
    BoxAnswerer answerer(ReprintAnswers(typed, QStringLiteral("プリント")));
    recorded.Trigger(ui.ReprintAction);
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[0].title, QStringLiteral("シート番号から印刷"));
  }
  ASSERT_EQ(recorded.runs.size(), 2u);
  const std::vector<std::vector<DrawOp>> again = PagesOf(recorded.runs[1]);
  ASSERT_EQ(again.size(), 1u);
  ASSERT_EQ(again[0].size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(again[0][i].op, original[i].op) << "op " << i;
    EXPECT_EQ(again[0][i].rect, original[i].rect) << "op " << i;
    EXPECT_EQ(again[0][i].glyph, original[i].glyph) << "op " << i;
    EXPECT_EQ(again[0][i].text, original[i].text) << "op " << i;
  }

  {
    BoxAnswerer answerer(ReprintAnswers(code, QStringLiteral("解答ページ")));
    recorded.Trigger(ui.ReprintAction);
  }
  ASSERT_EQ(recorded.runs.size(), 3u);
  const std::vector<PageInfo> key = BegunPages(recorded.runs[2]);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_TRUE(key[0].Key);
  EXPECT_EQ(key[0].Problems, original.front().page.Problems);
}

struct BadCode {
  const char* name;
  std::string typed;
  const char* reason;  // part of the message
};

class ReprintRefuses : public ReprintTest, public ::testing::WithParamInterface<BadCode> {};

// A code that names no sheet prints nothing: the dialog stays open with what
// was typed, and says why under its prompt, in Japanese.
TEST_P(ReprintRefuses, ACodeThatNamesNoSheet) {
  const BadCode& c = GetParam();
  const QString typed = QString::fromStdString(c.typed);
  bool stayedOpen = false;
  QString shown, kept;
  BoxAnswerer answerer([&](QWidget* modal) {
    auto* input = qobject_cast<QInputDialog*>(modal);
    if (input == nullptr) {
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    input->setTextValue(typed);
    input->accept();
    stayedOpen = input->isVisible();
    shown = input->labelText();
    kept = input->textValue();
    input->reject();
  });
  recorded.Trigger(ui.ReprintAction);
  ASSERT_EQ(answerer.seen.size(), 1u) << "no box over the dialog";
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(kept, typed);
  EXPECT_TRUE(shown.contains(QStringLiteral("「%1」はシート番号として読めません。").arg(typed.trimmed()))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << shown.toStdString();
  // A slip may be anywhere in the code: the reason points at no part of it.
  EXPECT_FALSE(shown.contains(QStringLiteral("最後"))) << shown.toStdString();
  EXPECT_TRUE(recorded.runs.empty());
}

// 次へ is off while nothing is typed; a code typed with an input method in
// full-width characters reads as the code.
TEST_F(ReprintTest, NextNeedsACodeAndFullWidthCodesRead) {
  const std::string code = EncodeSheetCode({TSheetType::stThreeByTwo, ProblemCount::Fifteen, true, false, 777});
  QString fullWidth;
  for (const char ch : code) fullWidth += QChar(ch - 0x21 + 0xFF01);
  bool offWhenEmpty = false, onWhenTyped = false;
  BoxAnswerer answerer([&](QWidget* modal) {
    if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      QPushButton* next = nullptr;
      for (QPushButton* button : input->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("次へ")) next = button;
      if (next == nullptr) ADD_FAILURE() << "no 次へ";
      offWhenEmpty = next != nullptr && !next->isEnabled();
      input->setTextValue(QStringLiteral("　"));
      offWhenEmpty = offWhenEmpty && next != nullptr && !next->isEnabled();
      input->setTextValue(fullWidth);
      onWhenTyped = next != nullptr && next->isEnabled();
      input->accept();
    } else if (modal->windowTitle() == QStringLiteral("シート番号から印刷")) {
      ClickButton(modal, QStringLiteral("プリント"));
    } else {
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  });
  recorded.Trigger(ui.ReprintAction);
  EXPECT_TRUE(offWhenEmpty);
  EXPECT_TRUE(onWhenTyped);
  ASSERT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(TextsOf(PagesOf(recorded.runs[0]).at(0)).back(), code);
}

std::string Mistyped() {
  std::string code = EncodeSheetCode({TSheetType::stTwoByTwo, ProblemCount::Twenty, true, false, 4242});
  code[3] = code[3] == '7' ? '8' : '7';
  return code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ReprintRefuses,
    ::testing::ValuesIn(std::vector<BadCode>{
        {"TooShort", "ABC123", "12 文字"},
        {"BadCharacter", "ABCD*FGH#JKM", "使われない文字"},
        {"Mistyped", Mistyped(), "打ち間違い"},
        {"OtherVersion", FrameSheetCode(std::uint64_t{31} << 40), "別の版"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ReprintTest, CancellingTheCodePrintsNothing) {
  BoxAnswerer answerer;
  recorded.Trigger(ui.ReprintAction);
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_TRUE(recorded.runs.empty());
}

class ClassSetTest : public ReprintTest {
protected:
  QString Write(const QString& name, const QByteArray& contents) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
  }
  // Picks the file in the file dialog and the type in the type dialog; the
  // file is removed once picked when `removeAfterPicking`.
  std::vector<BoxAnswerer::Seen> PrintClassSet(const QString& path, TSheetType type, bool removeAfterPicking = false) {
    BoxAnswerer answerer([&](QWidget* modal) {
      if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
        // Names kept as text or exported as a table.
        const QString filter = chooser->nameFilters().value(0);
        for (const QString& pattern : {QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.tsv")})
          if (!filter.contains(pattern)) ADD_FAILURE() << filter.toStdString() << " offers no " << pattern.toStdString();
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        if (removeAfterPicking) QFile::remove(path);
      } else if (modal->windowTitle() == QStringLiteral("クラス分を印刷")) {
        const auto choices = modal->findChildren<QRadioButton*>();
        if (choices.size() != 5) ADD_FAILURE() << "expected the five types, got " << choices.size();
        for (QRadioButton* choice : choices)
          if (choice->text().startsWith(QString::fromUtf8(RowOf(type).Notation.data(),
                                                          static_cast<qsizetype>(RowOf(type).Notation.size())) +
                                        QStringLiteral("　")))
            choice->click();
        ClickButton(modal, QStringLiteral("印刷"));
      } else {
        QTest::keyClick(modal, Qt::Key_Escape);
      }
    });
    recorded.Trigger(ui.ClassSetAction);
    return answerer.seen;
  }
  QTemporaryDir dir;
};

// Three names, blank lines and spaces around them dropped: three sheets of
// the type chosen, each with its name and problems of its own, whatever the
// count field and 名前 say; with keys on, the keys follow in the same order.
TEST_F(ClassSetTest, ThreeNamesGiveThreeSheetsEachWithItsName) {
  const QString names = Write(QStringLiteral("3年2組.txt"), "あおい\n\n  けんた \nさくら\n");
  recorded.SetCount(QStringLiteral("5"));
  QTest::mouseClick(ui.NameHeader, Qt::LeftButton);
  ui.WithKeys->trigger();
  const auto seen = PrintClassSet(names, TSheetType::stMixedByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  ASSERT_EQ(pages.size(), 6u);
  const std::vector<std::string> expected{"あおい", "けんた", "さくら"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(begun[i].Key, i >= 3) << "page " << i + 1;
    // A key carries its pupil's name too, and says it is a key.
    std::vector<std::string> texts{expected[i % 3]};
    if (i >= 3) texts.push_back("こたえ");
    EXPECT_EQ(TextsOf(pages[i]), texts) << "page " << i + 1;
    if (i >= 3) {
      EXPECT_EQ(begun[i].Problems, begun[i - 3].Problems) << "page " << i + 1;
    }
  }
  EXPECT_NE(begun[0].Problems, begun[1].Problems);
  EXPECT_NE(begun[1].Problems, begun[2].Problems);
  // A mixed type: one- to three-digit multiplicands on the same sheet.
  bool threeDigits = false;
  for (const Problem& problem : begun[0].Problems) threeDigits = threeDigits || problem.First.Digits >= 100;
  EXPECT_TRUE(threeDigits);
}

// A names file in Shift_JIS, as a Japanese spreadsheet saves its CSV: the
// names, without the heading or the numbers.
TEST_F(ClassSetTest, ShiftJisCsvGivesTheNames) {
  // 番号,氏名 / 1,あおい / 2,けんた in CP932.
  const QString names = Write(QStringLiteral("名簿.csv"),
                              "\x94\xd4\x8d\x86,\x8e\x81\x96\xbc\r\n1,\x82\xa0\x82\xa8\x82\xa2\r\n"
                              "2,\x82\xaf\x82\xf1\x82\xbd\r\n");
  PrintClassSet(names, TSheetType::stTwoByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextsOf(pages[0]), std::vector<std::string>{"あおい"});
  EXPECT_EQ(TextsOf(pages[1]), std::vector<std::string>{"けんた"});
}

struct BadNames {
  const char* name;
  QByteArray contents;
  bool removed;
  const char* message;
};

class ClassSetRefuses : public ClassSetTest, public ::testing::WithParamInterface<BadNames> {};

TEST_P(ClassSetRefuses, AFileWithoutNames) {
  const BadNames& c = GetParam();
  const QString path = Write(QStringLiteral("名簿.txt"), c.contents);
  const auto seen = PrintClassSet(path, TSheetType::stOneByTwo, c.removed);
  ASSERT_EQ(seen.size(), 2u) << "the file dialog, then the message";
  EXPECT_EQ(seen[1].title, QStringLiteral("Morvela"));
  EXPECT_EQ(seen[1].icon, QMessageBox::Warning);
  EXPECT_TRUE(seen[1].text.startsWith(QString::fromUtf8(c.message))) << seen[1].text.toStdString();
  EXPECT_TRUE(recorded.runs.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ClassSetRefuses,
                         ::testing::ValuesIn(std::vector<BadNames>{
                             {"Empty", "", false, "名簿ファイル「名簿.txt」に名前がありません。"},
                             {"OnlyBlankLines", "\n  \n　\n", false, "名簿ファイル「名簿.txt」に名前がありません。"},
                             {"NotText", "あおい\n\x81\x39\xff\n", false,
                              "名簿ファイル「名簿.txt」の 2 行目は UTF-8 のテキストでもシフト JIS のテキストでもありません。"},
                             {"NameTooLong", QByteArray("あおい\n") + QByteArray(5000, 'x') + "\n", false,
                              "名簿ファイル「名簿.txt」の 2 行目の名前が長すぎます（40 文字まで）。"},
                             {"Unreadable", "あおい\n", true, "名簿ファイル「名簿.txt」を読めませんでした。"}}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace morvela::testing
