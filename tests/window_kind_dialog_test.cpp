// ファイル ▸ ほかの筆算プリント…: every kind of sheet by its operation, its
// levels with a sample problem, its own counts; printed as a picture's click
// prints (preview, keys, heading), or as a class set; the kind, level and
// count kept for the next start.

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>

#include "support/strip_reading.h"
#include "window/kind_dialog.h"
#include "window/print_preview.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

template <typename Child>
Child* Named(const QWidget* dialog, const char* name) {
  auto* child = dialog->findChild<Child*>(QLatin1String(name));
  if (child == nullptr) ADD_FAILURE() << "the dialog has no " << name;
  return child;
}

// The dialog's controls, found by name, and chosen with the mouse as a user
// chooses them.
struct KindControls {
  explicit KindControls(QWidget* modal)
      : Dialog(qobject_cast<KindDialog*>(modal)),
        Kinds(Named<QTreeView>(modal, "kinds")),
        Levels(Named<QListWidget>(modal, "levels")),
        Sample(Named<QLabel>(modal, "sample")),
        SheetCount(Named<CountField>(modal, "sheetCount")),
        NameHeader(Named<QCheckBox>(modal, "nameHeader")),
        Answers(Named<QCheckBox>(modal, "answers")),
        ProblemCount(Named<QGroupBox>(modal, "problemCount")),
        Print(Named<QPushButton>(modal, "print")),
        ClassSet(Named<QPushButton>(modal, "classSet")),
        Cancel(Named<QPushButton>(modal, "cancel")) {
    if (Dialog == nullptr) ADD_FAILURE() << "expected the kinds dialog, got " << modal->metaObject()->className();
  }

  // The groups and the kinds under them, as shown.
  std::vector<std::pair<QString, QStringList>> Shown() const {
    std::vector<std::pair<QString, QStringList>> groups;
    const QAbstractItemModel& model = *Kinds->model();
    for (int i = 0; i < model.rowCount(); ++i) {
      const QModelIndex group = model.index(i, 0);
      QStringList kinds;
      for (int k = 0; k < model.rowCount(group); ++k) kinds << model.index(k, 0, group).data().toString();
      groups.emplace_back(group.data().toString(), kinds);
    }
    return groups;
  }

  QString KindChosen() const { return Kinds->currentIndex().data().toString(); }

  void ChooseKind(const QString& group, const QString& kind) const {
    const QAbstractItemModel& model = *Kinds->model();
    for (int i = 0; i < model.rowCount(); ++i) {
      const QModelIndex heading = model.index(i, 0);
      for (int k = 0; heading.data().toString() == group && k < model.rowCount(heading); ++k) {
        const QModelIndex item = model.index(k, 0, heading);
        if (item.data().toString() != kind) continue;
        QTest::mouseClick(Kinds->viewport(), Qt::LeftButton, {}, Kinds->visualRect(item).center());
        return;
      }
    }
    ADD_FAILURE() << "no kind " << kind.toStdString() << " under " << group.toStdString();
  }

  QStringList LevelsShown() const {
    QStringList levels;
    for (int i = 0; i < Levels->count(); ++i) levels << Levels->item(i)->text();
    return levels;
  }

  void ChooseLevel(const QString& words) const {
    const QList<QListWidgetItem*> found = Levels->findItems(words, Qt::MatchExactly);
    if (found.size() != 1) {
      ADD_FAILURE() << "no level " << words.toStdString();
      return;
    }
    QTest::mouseClick(Levels->viewport(), Qt::LeftButton, {}, Levels->visualItemRect(found[0]).center());
  }

  QRadioButton* Count(int number) const {
    return ProblemCount->findChild<QRadioButton*>(QStringLiteral("problems%1").arg(number));
  }

  // The counts offered, in their order, and the one chosen.
  QStringList CountsShown() const {
    QStringList counts;
    for (QRadioButton* count : ProblemCount->findChildren<QRadioButton*>()) counts << count->text();
    return counts;
  }
  QString CountChosen() const {
    for (QRadioButton* count : ProblemCount->findChildren<QRadioButton*>())
      if (count->isChecked()) return count->text();
    return {};
  }

  void ChooseCount(int number) const {
    QRadioButton* count = Count(number);
    if (count == nullptr) {
      ADD_FAILURE() << "no count " << number;
      return;
    }
    QTest::mouseClick(count, Qt::LeftButton);
  }

  KindDialog* Dialog;
  QTreeView* Kinds;
  QListWidget* Levels;
  QLabel* Sample;
  CountField* SheetCount;
  QCheckBox* NameHeader;
  QCheckBox* Answers;
  QGroupBox* ProblemCount;
  QPushButton* Print;
  QPushButton* ClassSet;
  QPushButton* Cancel;
};

const QString kSubtraction = QStringLiteral("ひき算");
const QString kThreeMinusThree = QStringLiteral("3けた－3けた");
const QString kAcrossZero = QStringLiteral("0をこえるくり下がり");

// Chooses 3けた－3けた at 0をこえるくり下がり, eight problems, and prints.
void PrintAcrossZeroEight(const KindControls& dialog) {
  dialog.ChooseKind(kSubtraction, kThreeMinusThree);
  dialog.ChooseLevel(kAcrossZero);
  dialog.ChooseCount(8);
  dialog.Print->click();
}

class KindDialogTest : public ::testing::Test {
protected:
  // Opens the dialog from the menu; `use` works it and closes it. Any other
  // box is handed to `other`, or closed with Escape.
  std::vector<ModalWatcher::Seen> Open(const std::function<void(const KindControls&)>& use,
                                       const std::function<void(QWidget*)>& other = {}) {
    BoxAnswerer answerer([&](QWidget* modal) {
      if (qobject_cast<KindDialog*>(modal) != nullptr) {
        use(KindControls(modal));
        if (modal->isVisible()) {
          ADD_FAILURE() << "the dialog was left open";
          qobject_cast<QDialog*>(modal)->reject();
        }
      } else if (other) {
        other(modal);
      } else {
        QTest::keyClick(modal, Qt::Key_Escape);
      }
    });
    recorded.Trigger(ui.OtherKindsAction);
    return answerer.seen;
  }

  RecordedWindow recorded;
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();
};

// Every kind of the table once, under its operation, in the order a school
// year meets them; the five picture sheets among the multiplications; the
// decimals after the whole numbers, under headings of their own.
TEST_F(KindDialogTest, ListsEveryKindUnderItsOperation) {
  std::vector<std::pair<QString, QStringList>> shown;
  bool headingsChosen = false;
  QString title;
  Open([&](const KindControls& dialog) {
    shown = dialog.Shown();
    title = dialog.Dialog->windowTitle();
    const QAbstractItemModel& model = *dialog.Kinds->model();
    for (int i = 0; i < model.rowCount(); ++i)
      headingsChosen = headingsChosen || (model.flags(model.index(i, 0)) & (Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    dialog.Cancel->click();
  });
  EXPECT_EQ(title, QStringLiteral("ほかの筆算プリント"));
  const std::vector<std::pair<QString, QStringList>> expected{
      {QStringLiteral("たし算"),
       {QStringLiteral("2けた＋2けた"), QStringLiteral("3けた＋2けた"), QStringLiteral("3けた＋3けた"),
        QStringLiteral("4けた＋3けた"), QStringLiteral("4けた＋4けた")}},
      {QStringLiteral("ひき算"),
       {QStringLiteral("2けた－2けた"), QStringLiteral("3けた－2けた"), QStringLiteral("3けた－3けた"),
        QStringLiteral("4けた－3けた"), QStringLiteral("4けた－4けた")}},
      {QStringLiteral("かけ算"),
       {QStringLiteral("2けた×1けた"), QStringLiteral("3けた×1けた"), QStringLiteral("1けた×2けた"),
        QStringLiteral("2けた×2けた"), QStringLiteral("3けた×2けた"), QStringLiteral("1～3けた×2けた"),
        QStringLiteral("1～3けた×3けた")}},
      {QStringLiteral("わり算"),
       {QStringLiteral("2けた÷1けた"), QStringLiteral("3けた÷1けた"), QStringLiteral("2けた÷2けた"),
        QStringLiteral("3けた÷2けた")}},
      {QStringLiteral("小数のたし算"), {QStringLiteral("1/10の位"), QStringLiteral("1/100の位まで")}},
      {QStringLiteral("小数のひき算"), {QStringLiteral("1/10の位"), QStringLiteral("1/100の位まで")}},
      {QStringLiteral("小数のかけ算"),
       {QStringLiteral("小数×1けた"), QStringLiteral("小数×2けた"), QStringLiteral("小数×小数")}},
      {QStringLiteral("小数のわり算"),
       {QStringLiteral("小数÷1けた"), QStringLiteral("小数÷2けた"), QStringLiteral("小数÷小数")}},
  };
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(headingsChosen) << "an operation's heading can be chosen as a kind";
  EXPECT_TRUE(recorded.runs.empty());
}

// The levels and counts are the kind's own. A level the next kind also has
// stays chosen, as does a count; a count the kind lacks gives the nearest
// below, and the count chosen comes back with a kind that has it.
TEST_F(KindDialogTest, LevelsAndCountsFollowTheKind) {
  QStringList subTwoLevels, subThreeLevels, buttonLevels, divisionCounts, buttonCounts;
  QString keptLevel, divisionCount, countAgain;
  Open([&](const KindControls& dialog) {
    dialog.ChooseKind(kSubtraction, QStringLiteral("2けた－2けた"));
    subTwoLevels = dialog.LevelsShown();
    dialog.ChooseLevel(QStringLiteral("くり下がり1回"));
    dialog.ChooseKind(kSubtraction, kThreeMinusThree);
    subThreeLevels = dialog.LevelsShown();
    keptLevel = dialog.Levels->currentItem()->text();
    dialog.ChooseCount(25);
    dialog.ChooseKind(QStringLiteral("わり算"), QStringLiteral("3けた÷2けた"));
    divisionCounts = dialog.CountsShown();
    divisionCount = dialog.CountChosen();
    dialog.ChooseKind(QStringLiteral("かけ算"), QStringLiteral("3けた×2けた"));
    buttonLevels = dialog.LevelsShown();
    buttonCounts = dialog.CountsShown();
    countAgain = dialog.CountChosen();
    dialog.Cancel->click();
  });
  // Two digits under two can borrow only once, and through no 0.
  EXPECT_EQ(subTwoLevels, (QStringList{QStringLiteral("いろいろ"), QStringLiteral("くり下がりなし"),
                                       QStringLiteral("くり下がり1回")}));
  const QStringList moreBorrows{QStringLiteral("くり下がり2回以上"), kAcrossZero, QStringLiteral("何百・何千からひく")};
  EXPECT_EQ(subThreeLevels, subTwoLevels + moreBorrows);
  EXPECT_EQ(keptLevel, QStringLiteral("くり下がり1回"));
  EXPECT_EQ(divisionCounts, (QStringList{QStringLiteral("６題（大きな字）"), QStringLiteral("８題（大きな字）"),
                                         QStringLiteral("１０題"), QStringLiteral("１５題")}));
  EXPECT_EQ(divisionCount, QStringLiteral("１５題"));
  EXPECT_EQ(buttonLevels, QStringList{QStringLiteral("いろいろ")});
  // The picture sheets' large print is reached here.
  EXPECT_EQ(buttonCounts, (QStringList{QStringLiteral("６題（大きな字）"), QStringLiteral("８題（大きな字）"),
                                       QStringLiteral("１０題"), QStringLiteral("１５題"), QStringLiteral("２０題"),
                                       QStringLiteral("２５題"), QStringLiteral("３０題"), QStringLiteral("４０題")}));
  EXPECT_EQ(countAgain, QStringLiteral("２５題"));
}

// The digits of a number as the sample writes them.
int Digits(const QString& number) { return static_cast<int>(number.size()); }

// The sample of every kind reads as one of its problems: its sign, numbers
// of its digits, a result that is no negative number and no quotient of 0.
TEST_F(KindDialogTest, TheSampleIsAProblemOfTheKind) {
  struct Read {
    QString group, kind, sample;
  };
  std::vector<Read> samples;
  Open([&](const KindControls& dialog) {
    for (const auto& [group, kinds] : dialog.Shown())
      for (const QString& kind : kinds) {
        dialog.ChooseKind(group, kind);
        samples.push_back({group, kind, dialog.Sample->text()});
      }
    dialog.Cancel->click();
  });
  ASSERT_EQ(samples.size(), SheetTypes.size());
  const QRegularExpression sample(QStringLiteral("^れい　([0-9]+)([＋－×÷])([0-9]+)$"));
  // A decimal kind's: a number with a point among the two, and what a
  // division asks after them.
  const QRegularExpression decimal(QStringLiteral("^れい　([0-9.]+)([＋－×÷])([0-9.]+)(（[^）]+）)?$"));
  const std::map<QString, QString> decimalSigns{{QStringLiteral("小数のたし算"), QStringLiteral("＋")},
                                                {QStringLiteral("小数のひき算"), QStringLiteral("－")},
                                                {QStringLiteral("小数のかけ算"), QStringLiteral("×")},
                                                {QStringLiteral("小数のわり算"), QStringLiteral("÷")}};
  const QRegularExpression digits(QStringLiteral("([0-9])～?([0-9]?)けた.([0-9])けた"));
  const std::map<QString, QString> signs{{QStringLiteral("たし算"), QStringLiteral("＋")},
                                         {QStringLiteral("ひき算"), QStringLiteral("－")},
                                         {QStringLiteral("かけ算"), QStringLiteral("×")},
                                         {QStringLiteral("わり算"), QStringLiteral("÷")}};
  for (const Read& read : samples) {
    SCOPED_TRACE(read.kind.toStdString() + " " + read.sample.toStdString());
    if (decimalSigns.count(read.group)) {
      const QRegularExpressionMatch problem = decimal.match(read.sample);
      ASSERT_TRUE(problem.hasMatch());
      EXPECT_EQ(problem.captured(2), decimalSigns.at(read.group));
      EXPECT_TRUE(problem.captured(1).contains('.') || problem.captured(3).contains('.'));
      // Only a division asks how far to work it.
      if (!problem.captured(4).isEmpty()) {
        EXPECT_EQ(read.group, QStringLiteral("小数のわり算"));
      }
      continue;
    }
    const QRegularExpressionMatch problem = sample.match(read.sample);
    ASSERT_TRUE(problem.hasMatch());
    EXPECT_EQ(problem.captured(2), signs.at(read.group));
    // The kind's label says the digits: 3けた－2けた, 1～3けた×2けた.
    const QRegularExpressionMatch kind = digits.match(read.kind);
    ASSERT_TRUE(kind.hasMatch());
    const int fewest = kind.captured(1).toInt();
    const int most = kind.captured(2).isEmpty() ? fewest : kind.captured(2).toInt();
    EXPECT_GE(Digits(problem.captured(1)), fewest);
    EXPECT_LE(Digits(problem.captured(1)), most);
    EXPECT_EQ(Digits(problem.captured(3)), kind.captured(3).toInt());
    const long long first = problem.captured(1).toLongLong(), second = problem.captured(3).toLongLong();
    if (read.group == QStringLiteral("ひき算")) {
      EXPECT_GT(first, second);
    }
    if (read.group == QStringLiteral("わり算")) {
      EXPECT_GE(first / second, 1);
    }
  }
}

// The sample as the page draws it, in the handwritten pictures: a picture
// with ink, another for another kind.
TEST_F(KindDialogTest, TheSampleIsDrawnAsOnThePage) {
  QImage addition, division;
  Open([&](const KindControls& dialog) {
    auto* picture = Named<QLabel>(dialog.Dialog, "samplePicture");
    dialog.ChooseKind(QStringLiteral("たし算"), QStringLiteral("3けた＋3けた"));
    addition = picture->pixmap().toImage();
    dialog.ChooseKind(QStringLiteral("わり算"), QStringLiteral("3けた÷2けた"));
    division = picture->pixmap().toImage();
    dialog.Cancel->click();
  });
  for (const QImage& image : {addition, division}) {
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, image.width() * image.height() / 100) << "a picture without ink";
  }
  EXPECT_NE(addition, division);
}

// Whether a - b borrows through a 0 of a: a column that must borrow takes
// from the next, which is 0 and must borrow in turn.
bool BorrowsAcrossZero(long long a, long long b) {
  bool borrow = false, acrossZero = false;
  for (; a > 0; a /= 10, b /= 10) {
    const long long top = a % 10;
    if (borrow && top == 0) acrossZero = true;
    borrow = top - (borrow ? 1 : 0) < b % 10;
  }
  return acrossZero;
}

bool Borrows(long long a, long long b) {
  bool borrow = false, any = false;
  for (; a > 0; a /= 10, b /= 10) {
    borrow = a % 10 - (borrow ? 1 : 0) < b % 10;
    any = any || borrow;
  }
  return any;
}

// The sample is a problem of the level chosen, and changes with it.
TEST_F(KindDialogTest, TheSampleFollowsTheLevel) {
  QString noBorrow, acrossZero;
  Open([&](const KindControls& dialog) {
    dialog.ChooseKind(kSubtraction, kThreeMinusThree);
    dialog.ChooseLevel(QStringLiteral("くり下がりなし"));
    noBorrow = dialog.Sample->text();
    dialog.ChooseLevel(kAcrossZero);
    acrossZero = dialog.Sample->text();
    dialog.Cancel->click();
  });
  const QRegularExpression sample(QStringLiteral("^れい　([0-9]+)－([0-9]+)$"));
  const QRegularExpressionMatch none = sample.match(noBorrow), across = sample.match(acrossZero);
  ASSERT_TRUE(none.hasMatch()) << noBorrow.toStdString();
  ASSERT_TRUE(across.hasMatch()) << acrossZero.toStdString();
  EXPECT_FALSE(Borrows(none.captured(1).toLongLong(), none.captured(2).toLongLong())) << noBorrow.toStdString();
  EXPECT_TRUE(BorrowsAcrossZero(across.captured(1).toLongLong(), across.captured(2).toLongLong()))
      << acrossZero.toStdString();
}

// 3けた－3けた, 0をこえるくり下がり, 8 problems, two sheets with 答え and the
// heading: one run of the two sheets, each showing eight subtractions of
// three digits with its heading; the window keeps the 枚数 and 答え chosen.
TEST_F(KindDialogTest, PrintsTheKindWithItsCountAndTheOptions) {
  ui.WithHeading->trigger();
  Open([&](const KindControls& dialog) {
    dialog.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
    QTest::mouseClick(dialog.Answers, Qt::LeftButton);
    PrintAcrossZeroEight(dialog);
  });
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 2u);
  for (std::size_t i = 0; i < begun.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_FALSE(begun[i].Key);
    ASSERT_EQ(begun[i].Problems.size(), 8u);
    for (const Problem& problem : begun[i].Problems) {
      EXPECT_GE(problem.First, 100);
      EXPECT_LE(problem.First, 999);
      EXPECT_GE(problem.Second, 100);
      EXPECT_LT(problem.Second, problem.First);
    }
    const std::vector<std::string> texts = TextsOf(pages[i]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ひき算の筆算 3けた－3けた　0をこえるくり下がり"), texts.end());
    // The answer strip: each difference written at the foot, numbered, in
    // problem order.
    const std::vector<testing::StripEntry> strip = testing::ReadStrip(pages[i]);
    ASSERT_EQ(strip.size(), begun[i].Problems.size());
    for (std::size_t k = 0; k < strip.size(); ++k) {
      const Problem& problem = begun[i].Problems[k];
      EXPECT_EQ(strip[k].slot, static_cast<int>(k) + 1);
      EXPECT_EQ(strip[k].answer, std::to_string(problem.First.Digits - problem.Second.Digits))
          << problem.First << "－" << problem.Second;
    }
  }
  EXPECT_NE(begun[0].Problems, begun[1].Problems);
  EXPECT_EQ(ui.SheetCount->Value(), 2);
  EXPECT_TRUE(ui.Answers->isChecked());
  // The picture buttons keep their own count.
  EXPECT_EQ(OptionsShown(ui).Problems, ProblemCount::Twenty);
}

// With 印刷前にプレビュー the preview shows the run of the kind at its level
// first; 印刷 prints the sheets shown, each filled at that level from its
// seed, each followed by its key with 解答ページを付ける.
TEST_F(KindDialogTest, PreviewAndKeysAsForAPicture) {
  ui.PreviewFirst->trigger();
  ui.WithKeys->trigger();
  std::optional<RunRequest> previewed;
  std::vector<PageInfo> shown;
  Open(PrintAcrossZeroEight, [&](QWidget* modal) {
    auto* preview = qobject_cast<PrintPreview*>(modal);
    if (preview == nullptr) {
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    WaitFor([&] { return !preview->Pages().empty(); });
    previewed = preview->Request();
    shown = preview->Pages();
    preview->PrintButton->click();
  });
  ASSERT_TRUE(previewed.has_value()) << "no preview";
  EXPECT_EQ(previewed->Type, TSheetType::stSubThreeThree);
  EXPECT_EQ(previewed->Level, SheetLevel::AcrossZero);
  EXPECT_EQ(previewed->Options.Problems, ProblemCount::Eight);
  EXPECT_EQ(previewed->Keys, KeyPages::AfterEachSheet);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> printed = BegunPages(recorded.runs[0]);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_FALSE(printed[0].Key);
  EXPECT_TRUE(printed[1].Key);
  const Sheet sheet = FillSheet(TSheetType::stSubThreeThree, SheetLevel::AcrossZero, previewed->Seeds.SeedOf(1));
  EXPECT_EQ(printed[0].Problems, ProblemsShown(sheet, previewed->Options));
  EXPECT_EQ(printed[1].Problems, printed[0].Problems);
  ASSERT_EQ(shown.size(), printed.size());
  EXPECT_EQ(shown[0].Problems, printed[0].Problems);
}

// A picture sheet in large print, which its own buttons do not offer.
TEST_F(KindDialogTest, APictureSheetInLargePrint) {
  Open([&](const KindControls& dialog) {
    dialog.ChooseKind(QStringLiteral("かけ算"), QStringLiteral("2けた×2けた"));
    dialog.ChooseCount(6);
    dialog.Print->click();
  });
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 1u);
  ASSERT_EQ(begun[0].Problems.size(), 6u);
  for (const Problem& problem : begun[0].Problems) {
    EXPECT_GE(problem.First, 10);
    EXPECT_LE(problem.First, 99);
    EXPECT_GE(problem.Second, 10);
    EXPECT_LE(problem.Second, 99);
  }
}

// The keyboard alone: the arrows pass over the operations' headings, Tab
// goes on to the levels, Return prints.
TEST_F(KindDialogTest, UsableFromTheKeyboard) {
  ui.PreviewFirst->trigger();
  std::optional<RunRequest> previewed;
  Open(
      [&](const KindControls& dialog) {
        // Each key where the keyboard sends it: to the control with the focus.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        // Qt's offscreen platform leaves a new dialog inactive.
        dialog.Dialog->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == dialog.Dialog; }));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Kinds);
        press(Qt::Key_Home);  // 2けた＋2けた
        press(Qt::Key_Up);    // stays: たし算 is a heading
        for (int i = 0; i < 6; ++i) press(Qt::Key_Down);  // over ひき算 to 3けた－2けた
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Levels)
            << QApplication::focusWidget()->objectName().toStdString();
        press(Qt::Key_End);  // 何百・何千からひく
        press(Qt::Key_Up);   // 0をこえるくり下がり
        press(Qt::Key_Return);
      },
      [&](QWidget* modal) {
        if (auto* preview = qobject_cast<PrintPreview*>(modal)) previewed = preview->Request();
        QTest::keyClick(modal, Qt::Key_Escape);
      });
  ASSERT_TRUE(previewed.has_value()) << "Return did not print";
  EXPECT_EQ(previewed->Type, TSheetType::stSubThreeTwo);
  EXPECT_EQ(previewed->Level, SheetLevel::AcrossZero);
  EXPECT_TRUE(recorded.runs.empty());
}

// キャンセル prints nothing and changes none of the window's choices.
TEST_F(KindDialogTest, CancelChangesNothing) {
  Open([&](const KindControls& dialog) {
    dialog.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("9"));
    QTest::mouseClick(dialog.NameHeader, Qt::LeftButton);
    dialog.ChooseKind(kSubtraction, kThreeMinusThree);
    QTest::keyClick(dialog.Dialog, Qt::Key_Escape);
  });
  EXPECT_TRUE(recorded.runs.empty());
  EXPECT_EQ(ui.SheetCount->Value(), 1);
  EXPECT_TRUE(ui.NameHeader->isChecked());
  // Opened again, it shows the kind it showed first.
  QString kind;
  Open([&](const KindControls& dialog) {
    kind = dialog.KindChosen();
    dialog.Cancel->click();
  });
  EXPECT_EQ(kind, QStringLiteral("2けた＋2けた"));
}

// クラス分を印刷… from the dialog: a sheet a name of the kind at its level
// and count, the name on each.
TEST_F(KindDialogTest, AClassSetOfTheKind) {
  QTemporaryDir dir;
  const QString names = dir.filePath(QStringLiteral("3年1組.txt"));
  {
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("あおい\nけんた\n");
  }
  Open(
      [&](const KindControls& dialog) {
        dialog.ChooseKind(QStringLiteral("わり算"), QStringLiteral("3けた÷1けた"));
        dialog.ChooseLevel(QStringLiteral("商が十の位から"));
        dialog.ChooseCount(10);
        QTest::mouseClick(dialog.NameHeader, Qt::LeftButton);  // the names are printed all the same
        dialog.ClassSet->click();
      },
      [&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
          chooser->selectFile(names);
          static_cast<QDialog*>(chooser)->accept();
        } else {
          ADD_FAILURE() << "unexpected " << modal->windowTitle().toStdString();
          QTest::keyClick(modal, Qt::Key_Escape);
        }
      });
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 2u);
  const std::vector<std::string> expected{"あおい", "けんた"};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_EQ(TextsOf(pages[i]).front(), expected[i]);
    ASSERT_EQ(begun[i].Problems.size(), 10u);
    for (const Problem& problem : begun[i].Problems) {
      EXPECT_GE(problem.First, 100);
      EXPECT_LE(problem.First, 999);
      EXPECT_GE(problem.Second, 2);
      EXPECT_LE(problem.Second, 9);
    }
  }
}

// The kind, level and count printed last, kept for the next start: the
// dialog opens on them again.
TEST(KindDialogKept, TheLastKindLevelAndCountComeBack) {
  PrivateSettings folder;
  {
    auto settings = folder.Open();
    RecordedWindow recorded(settings.get());
    BoxAnswerer answerer([](QWidget* modal) { PrintAcrossZeroEight(KindControls(modal)); });
    recorded.Trigger(recorded.controls().OtherKindsAction);
    ASSERT_EQ(recorded.runs.size(), 1u);
    recorded.controls().QuitAction->trigger();
  }
  const WindowChoices kept = LoadChoices(*folder.Open());
  EXPECT_EQ(kept.Kind, (KindChoice{TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Eight}));
  auto settings = folder.Open();
  RecordedWindow again(settings.get());
  QString kind, level, count;
  BoxAnswerer answerer([&](QWidget* modal) {
    const KindControls dialog(modal);
    kind = dialog.KindChosen();
    level = dialog.Levels->currentItem()->text();
    count = dialog.CountChosen();
    dialog.Cancel->click();
  });
  again.Trigger(again.controls().OtherKindsAction);
  EXPECT_EQ(kind, kThreeMinusThree);
  EXPECT_EQ(level, kAcrossZero);
  EXPECT_EQ(count, QStringLiteral("８題（大きな字）"));
}

// What the settings hold is read with care: a kind not known keeps the
// default, a level or count the kind lacks falls back to one it has.
TEST(KindDialogKept, SettingsThatMakeNoSenseFallBack) {
  struct Case {
    const char* type;
    const char* level;
    const char* problems;
    KindChoice expected;
  };
  const Case cases[] = {
      {"sub-3-3", "across-zero", "8", {TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Eight}},
      {"no-such-kind", "across-zero", "8", KindChoice{}},
      {"sub-2-2", "from-round", "25", {TSheetType::stSubTwoTwo, SheetLevel::Mixed, ProblemCount::Twenty}},
      {"div-2-1", "exact", "40", {TSheetType::stDivTwoOne, SheetLevel::Exact, ProblemCount::Fifteen}},
      {"div-2-1", "exact", "7", {TSheetType::stDivTwoOne, SheetLevel::Exact, ProblemCount::Fifteen}},
      {"three-by-two", "carries", "6", {TSheetType::stThreeByTwo, SheetLevel::Mixed, ProblemCount::Six}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.level + " " + c.problems);
    PrivateSettings folder;
    {
      auto settings = folder.Open();
      settings->setValue(QStringLiteral("kinds/type"), QString::fromLatin1(c.type));
      settings->setValue(QStringLiteral("kinds/level"), QString::fromLatin1(c.level));
      settings->setValue(QStringLiteral("kinds/problems"), QString::fromLatin1(c.problems));
    }
    EXPECT_EQ(LoadChoices(*folder.Open()).Kind, c.expected);
  }
}

} // namespace
} // namespace morvela::testing
