// ファイル ▸ まとめプリント…: the ready-made reviews with their parts, in large
// print or not; one's own composed part by part (added, changed, removed,
// moved), saved to a file and opened again; what keeps a review from
// printing said in the dialog; printed as a picture's click prints, or as a
// class set; the review kept for the next start; and its code printed again.

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "problems/review_code.h"
#include "problems/review_file.h"
#include "sheet/review_renderer.h"
#include "window/review_dialog.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

// Drives the review dialog the way a user would and checks what it shows, what it prints and what
// it writes to disk. A test hands OpenReviews a function; the menu action is triggered, a
// BoxAnswerer catches the dialog when it comes up, and the function gets the dialog's widgets as a
// ReviewControls. The widgets are reached while the dialog is up, so results are copied into
// locals of the test and compared after the call returns. Printed pages are read back from the
// runs that the RecordedWindow collects. The function has to leave the dialog closed, by printing,
// cancelling or starting a class set.
template <typename Child>
Child* Named(const QWidget* dialog, const char* name) {
  // The search goes through nested children too, and a child of the right name but the wrong type
  // is not found. A miss records a failure and still returns null, so the test is marked failed
  // before anything uses the pointer.
  auto* child = dialog->findChild<Child*>(QLatin1String(name));
  if (child == nullptr) ADD_FAILURE() << "the dialog has no " << name;
  return child;
}

// The dialog's controls, found by name, used as a user uses them.
struct ReviewControls {
  // The widgets are looked up from `modal`, not from `Dialog`, because the cast gives null when
  // the box is of another class. The names are the object names set in the dialog, so renaming a
  // widget there has to be matched here.
  explicit ReviewControls(QWidget* modal)
      : Dialog(qobject_cast<ReviewDialog*>(modal)),
        Reviews(Named<QListWidget>(modal, "reviews")),
        Parts(Named<QTableWidget>(modal, "parts")),
        AddPart(Named<QPushButton>(modal, "addPart")),
        RemovePart(Named<QPushButton>(modal, "removePart")),
        PartUp(Named<QPushButton>(modal, "partUp")),
        PartDown(Named<QPushButton>(modal, "partDown")),
        Name(Named<QLineEdit>(modal, "reviewName")),
        Save(Named<QPushButton>(modal, "save")),
        OpenFile(Named<QPushButton>(modal, "open")),
        LargePrint(Named<QCheckBox>(modal, "largePrint")),
        SheetCount(Named<CountField>(modal, "sheetCount")),
        Problem(Named<QLabel>(modal, "problem")),
        Print(Named<QPushButton>(modal, "print")),
        ClassSet(Named<QPushButton>(modal, "classSet")),
        Cancel(Named<QPushButton>(modal, "cancel")) {
    if (Dialog == nullptr) ADD_FAILURE() << "expected the review dialog, got " << modal->metaObject()->className();
  }

  QStringList ReviewsShown() const {
    QStringList shown;
    for (int i = 0; i < Reviews->count(); ++i) shown << Reviews->item(i)->text();
    return shown;
  }

  // The title has to match one entry exactly; none or several is a failure and nothing is clicked.
  // The click goes to the viewport because visualItemRect gives its rectangle in viewport
  // coordinates.
  void ChooseReview(const QString& title) const {
    const QList<QListWidgetItem*> found = Reviews->findItems(title, Qt::MatchExactly);
    if (found.size() != 1) {
      ADD_FAILURE() << "no review " << title.toStdString();
      return;
    }
    QTest::mouseClick(Reviews->viewport(), Qt::LeftButton, {}, Reviews->visualItemRect(found[0]).center());
  }

  // The columns of the parts table are kind, level and count, in that order. These casts are
  // unchecked, so the row has to exist and hold these widget types; a change of column order in
  // the dialog must be made here as well.
  QComboBox* Kind(int row) const { return static_cast<QComboBox*>(Parts->cellWidget(row, 0)); }
  QComboBox* Level(int row) const { return static_cast<QComboBox*>(Parts->cellWidget(row, 1)); }
  QSpinBox* Count(int row) const { return static_cast<QSpinBox*>(Parts->cellWidget(row, 2)); }

  // Each part as its row shows it: kind, level, count.
  std::vector<QStringList> PartsShown() const {
    std::vector<QStringList> parts;
    for (int row = 0; row < Parts->rowCount(); ++row)
      parts.push_back({Kind(row)->currentText(), Level(row)->currentText(), QString::number(Count(row)->value())});
    return parts;
  }

  // A part set as a user sets it: the kind, then its level, then the count.
  void SetPart(int row, const QString& kind, const QString& level, int count) const {
    // The row is made current first, as it would be by a user working in it, so a button clicked
    // afterwards finds this part selected.
    Parts->setCurrentCell(row, 0);
    const int kindAt = Kind(row)->findText(kind);
    if (kindAt < 0) ADD_FAILURE() << "no kind " << kind.toStdString();
    Kind(row)->setCurrentIndex(kindAt);
    // The level is looked up after the kind is set, so the text is searched among the levels the
    // new kind offers. The widgets are fetched from the table again at each step, so nothing here
    // depends on the dialog keeping the same ones. A text that is not found gives -1, which is
    // reported and then leaves the combo box with no choice.
    const int levelAt = Level(row)->findText(level);
    if (levelAt < 0) ADD_FAILURE() << "no level " << level.toStdString() << " of " << kind.toStdString();
    Level(row)->setCurrentIndex(levelAt);
    Count(row)->setValue(count);
  }

  // These pointers are borrowed: the widgets are children of the dialog and go with it. A
  // ReviewControls must not be kept beyond the function it is passed to.
  ReviewDialog* Dialog;
  QListWidget* Reviews;
  QTableWidget* Parts;
  QPushButton* AddPart;
  QPushButton* RemovePart;
  QPushButton* PartUp;
  QPushButton* PartDown;
  QLineEdit* Name;
  QPushButton* Save;
  QPushButton* OpenFile;
  QCheckBox* LargePrint;
  CountField* SheetCount;
  QLabel* Problem;
  QPushButton* Print;
  QPushButton* ClassSet;
  QPushButton* Cancel;
};

// The title of the list's last entry, which stands for a review composed by hand. It is used both
// to choose that entry and to check that the dialog has moved to it.
const QString kOwn = QStringLiteral("自分で作る");

// Text typed into a field as an input method gives it: one key event that
// carries it all.
void TypeText(QLineEdit* field, const QString& text) {
  // The press carries the text, which goes in at the cursor without clearing the field first. The
  // field holds just this text only if it was empty before.
  QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, text, Qt::NoModifier);
}

QAction* ReviewsAction(MainWindow& window) {
  auto* action = window.findChild<QAction*>(QStringLiteral("reviews"));
  if (action == nullptr) ADD_FAILURE() << "no ファイル ▸ まとめプリント…";
  return action;
}

// Opens the dialog from the menu; `use` works it and closes it; any other
// box goes to `other`, or is closed with Escape.
std::vector<ModalWatcher::Seen> OpenReviews(RecordedWindow& window, const std::function<void(const ReviewControls&)>& use,
                                            const std::function<void(QWidget*)>& other = {}) {
  // The answerer is set up before the action is triggered and has to live until Trigger returns,
  // since the boxes come up during that call.
  BoxAnswerer answerer([&](QWidget* modal) {
    if (qobject_cast<ReviewDialog*>(modal) != nullptr) {
      use(ReviewControls(modal));
      // A function that returns early, for example through a failed ASSERT, leaves the dialog
      // showing. That is recorded as a failure and the dialog is rejected, so the modal call can
      // end.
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
  window.Trigger(ReviewsAction(window.window()));
  return answerer.seen;
}

// Picks `file` in a file dialog.
std::function<void(QWidget*)> PickFile(const QString& file) {
  // The path is captured by value, so the returned function stays usable after the caller's string
  // is gone.
  return [file](QWidget* modal) {
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      chooser->selectFile(file);
      // QFileDialog declares accept() as protected, while QDialog has it public. Calling through
      // the base class gets past that, and as the method is virtual the file dialog's own accept()
      // still runs.
      static_cast<QDialog*>(chooser)->accept();
    } else {
      ADD_FAILURE() << "unexpected " << modal->windowTitle().toStdString();
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  };
}

// Clicks a button of the dialog that opens a box of its own, answered by
// `answer`: a watcher of its own, since the dialog's is busy with it.
void ClickAnswering(const ReviewControls& dialog, QPushButton* button, const std::function<void(QWidget*)>& answer) {
  // The review dialog is still open underneath, so it is passed over here and `answer` is given
  // just the boxes the button brings up. The watcher has to exist before the click, because the
  // box is answered while click() is running.
  BoxAnswerer nested([&](QWidget* modal) {
    if (modal != dialog.Dialog) answer(modal);
  });
  button->click();
}

// googletest builds a new fixture for each test, so no runs carry over from one test to the next.
// Within a test they add up over several calls of Open, and a test that loops clears them itself.
class ReviewDialogTest : public ::testing::Test {
protected:
  std::vector<ModalWatcher::Seen> Open(const std::function<void(const ReviewControls&)>& use,
                                       const std::function<void(QWidget*)>& other = {}) {
    return OpenReviews(recorded, use, other);
  }

  RecordedWindow recorded;
};

TEST_F(ReviewDialogTest, ListsTheReadyMadeReviewsWithTheirPartsAndOnesOwn) {
  QStringList shown;
  std::vector<QStringList> parts, largeParts;
  // Both flags start at the opposite of what is expected, so the checks fail if the function is
  // never called.
  bool largeOffered = false, ownLarge = true;
  Open([&](const ReviewControls& dialog) {
    shown = dialog.ReviewsShown();
    dialog.ChooseReview(QStringLiteral("3年 かけ算(2けた)"));
    parts = dialog.PartsShown();
    largeOffered = dialog.LargePrint->isEnabled();
    // The review stays chosen while the box is ticked, so the second reading of the table shows
    // the same three parts with large print's counts: 3, 4 and 4 become 2, 2 and 2.
    QTest::mouseClick(dialog.LargePrint, Qt::LeftButton);
    largeParts = dialog.PartsShown();
    dialog.ChooseReview(kOwn);
    ownLarge = dialog.LargePrint->isEnabled();
    dialog.Cancel->click();
  });
  EXPECT_EQ(shown, (QStringList{QStringLiteral("2年 たし算とひき算のまとめ"), QStringLiteral("3年 大きい数のたし算とひき算"),
                                QStringLiteral("3年 かけ算(1けた)"), QStringLiteral("3年 かけ算(2けた)"),
                                QStringLiteral("4年 わり算(1けた)"), QStringLiteral("4年 わり算(2けた)"),
                                QStringLiteral("4年 小数"), QStringLiteral("5年 小数のかけ算とわり算"), kOwn}));
  EXPECT_EQ(parts, (std::vector<QStringList>{{QStringLiteral("かけ算　1けた×2けた"), QStringLiteral("いろいろ"), "3"},
                                             {QStringLiteral("かけ算　2けた×2けた"), QStringLiteral("いろいろ"), "4"},
                                             {QStringLiteral("かけ算　3けた×2けた"), QStringLiteral("いろいろ"), "4"}}));
  ASSERT_EQ(largeParts.size(), 3u);
  for (const QStringList& part : largeParts) EXPECT_EQ(part[2], "2");
  EXPECT_TRUE(largeOffered);
  EXPECT_FALSE(ownLarge) << "large print is a ready-made review's";
  // Choosing reviews and ticking large print must not print anything; the dialog was cancelled, so
  // no run may be recorded.
  EXPECT_TRUE(recorded.runs.empty());
}

// A ready-made review printed: one page a sheet, its parts as the table
// has them, the window's 枚数 and 答え; in large print two problems a part.
TEST_F(ReviewDialogTest, PrintsAReadyMadeReviewAsAClickPrints) {
  for (const bool large : {false, true}) {
    // Both passes use the same window, so the first pass's run is dropped to let the check for
    // exactly one run hold in the second.
    recorded.runs.clear();
    Open([&](const ReviewControls& dialog) {
      dialog.ChooseReview(QStringLiteral("4年 わり算(1けた)"));
      // A click toggles the box, so it is made just when the box is not yet in the wanted state,
      // whichever state the dialog opens in.
      if (dialog.LargePrint->isChecked() != large) QTest::mouseClick(dialog.LargePrint, Qt::LeftButton);
      // The count is put in as text through the line edit inside the field. The 2 given here is
      // the number of pages expected below.
      dialog.SheetCount->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
      dialog.Print->click();
    });
    ASSERT_EQ(recorded.runs.size(), 1u);
    const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
    ASSERT_EQ(begun.size(), 2u);
    const Review expected = ReadyReview(*ReadyReviewNamed("g4-divide-1"), large);
    for (const PageInfo& page : begun) {
      EXPECT_EQ(page.Parts, expected.Parts);
      // The page's problems are counted against the sum over the review's parts, so a part that
      // printed too few would show even though the part list itself matches. The cast keeps both
      // sides signed.
      EXPECT_EQ(static_cast<std::int32_t>(page.Problems.size()), ProblemsOf(expected));
    }
    // The two sheets share their parts but not their problems: the second page is a newly filled
    // sheet, not a copy of the first.
    EXPECT_NE(begun[0].Problems, begun[1].Problems);
  }
}

// One's own: three parts added, set, one removed, one moved up; printed in
// that order.
TEST_F(ReviewDialogTest, ComposesOnesOwnPartByPart) {
  std::vector<QStringList> composed;
  Open([&](const ReviewControls& dialog) {
    dialog.ChooseReview(kOwn);
    // A failed ASSERT leaves this lambda, not the test. OpenReviews then finds the dialog still
    // open and closes it.
    ASSERT_EQ(dialog.Parts->rowCount(), 1) << "one's own begins with a part";
    dialog.SetPart(0, QStringLiteral("たし算　3けた＋3けた"), QStringLiteral("くり上がり1回"), 4);
    dialog.AddPart->click();
    dialog.SetPart(1, QStringLiteral("わり算　2けた÷1けた"), QStringLiteral("あまりあり"), 3);
    dialog.AddPart->click();
    dialog.SetPart(2, QStringLiteral("ひき算　4けた－4けた"), QStringLiteral("0をこえるくり下がり"), 5);
    dialog.AddPart->click();
    dialog.SetPart(3, QStringLiteral("かけ算　3けた×2けた"), QStringLiteral("いろいろ"), 2);
    // The rows are now たし算 4, わり算 3, ひき算 5 and かけ算 2. Removing row 1 takes out わり算 and leaves たし算,
    // ひき算, かけ算.
    dialog.Parts->setCurrentCell(1, 0);
    dialog.RemovePart->click();
    // ひき算 is now second; up it goes, above たし算.
    dialog.Parts->setCurrentCell(1, 0);
    // Up, down and up again checks that the selection moves with the part. ひき算 goes from row 1 to
    // 0, back to 1 and to 0 again, which gives ひき算, たし算, かけ算. If the selection stayed at row 1,
    // the down click would move たし算 instead and the final order would differ.
    dialog.PartUp->click();
    dialog.PartDown->click();
    dialog.PartUp->click();
    composed = dialog.PartsShown();
    dialog.Print->click();
  });

  EXPECT_EQ(composed,
            (std::vector<QStringList>{
                {QStringLiteral("ひき算　4けた－4けた"), QStringLiteral("0をこえるくり下がり"), "5"},
                {QStringLiteral("たし算　3けた＋3けた"), QStringLiteral("くり上がり1回"), "4"},
                {QStringLiteral("かけ算　3けた×2けた"), QStringLiteral("いろいろ"), "2"}}));
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 1u);
  // The printed parts are compared as types and levels, which ties the Japanese texts chosen in
  // the table to the values that reach the printing.
  EXPECT_EQ(begun[0].Parts, (std::vector<ReviewPart>{{TSheetType::stSubFourFour, SheetLevel::AcrossZero, 5},
                                                     {TSheetType::stAddThreeThree, SheetLevel::OneCarry, 4},
                                                     {TSheetType::stThreeByTwo, SheetLevel::Mixed, 2}}));
}

// Changing a ready-made review's part makes the parts one's own.
TEST_F(ReviewDialogTest, ChangingAReadyMadeReviewMakesItOnesOwn) {
  QString chosen;
  std::vector<QStringList> parts;
  Open([&](const ReviewControls& dialog) {
    dialog.ChooseReview(QStringLiteral("3年 かけ算(1けた)"));
    // One changed count is enough to move the list from the ready-made entry to one's own. The
    // other three parts stay as they were.
    dialog.Count(0)->setValue(6);
    chosen = dialog.Reviews->currentItem()->text();
    parts = dialog.PartsShown();
    dialog.Print->click();
  });
  EXPECT_EQ(chosen, kOwn);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0][2], "6");
  ASSERT_EQ(recorded.runs.size(), 1u);
  // The ready-made parts are copied into a vector so that the first count can be set to 6 for the
  // comparison; the shared table is left alone.
  const auto& ready = ReadyReviews[*ReadyReviewNamed("g3-times-1")].Parts;
  std::vector<ReviewPart> expected(ready.begin(), ready.end());
  expected[0].Count = 6;
  EXPECT_EQ(BegunPages(recorded.runs[0]).at(0).Parts, expected);
}

// What keeps a review from printing is said, and 印刷 waits until it is
// mended.
TEST_F(ReviewDialogTest, SaysWhatKeepsTheReviewFromPrinting) {
  QString tooMany, crowded, mended;
  // Each flag starts at the opposite of its expected value, so a function that never ran cannot
  // pass.
  bool printableTooMany = true, printableCrowded = true, printableMended = false;
  Open([&](const ReviewControls& dialog) {
    dialog.ChooseReview(kOwn);
    dialog.SetPart(0, QStringLiteral("わり算　3けた÷2けた"), QStringLiteral("いろいろ"), 10);
    dialog.AddPart->click();
    // 10 and 6 make 16 problems, one more than the 15 a review may have, so the message about the
    // total is expected.
    dialog.SetPart(1, QStringLiteral("たし算　3けた＋3けた"), QStringLiteral("いろいろ"), 6);
    tooMany = dialog.Problem->text();
    printableTooMany = dialog.Print->isEnabled();
    dialog.Count(0)->setValue(1);
    dialog.Count(1)->setValue(1);
    // With two parts of 1 and four more of 2 the total is 10, well within 15. The count can
    // therefore not be what stops this review, and the message has to be the other one, about マス目.
    for (int row = 2; row < 6; ++row) {
      dialog.AddPart->click();
      dialog.SetPart(row, QStringLiteral("わり算　3けた÷2けた"), QStringLiteral("いろいろ"), 2);
    }
    crowded = dialog.Problem->text();
    printableCrowded = dialog.Print->isEnabled();
    // The rows are removed from the bottom up, so the numbers of those still to go do not shift.
    // Two parts of one problem each remain, and these can be printed.
    for (int row = 5; row >= 2; --row) {
      dialog.Parts->setCurrentCell(row, 0);
      dialog.RemovePart->click();
    }
    mended = dialog.Problem->text();
    printableMended = dialog.Print->isEnabled();
    dialog.Cancel->click();
  });
  EXPECT_NE(tooMany.indexOf(QStringLiteral("合わせて 15 題まで")), -1) << tooMany.toStdString();
  EXPECT_FALSE(printableTooMany);
  EXPECT_NE(crowded.indexOf(QStringLiteral("マス目")), -1) << crowded.toStdString();
  EXPECT_FALSE(printableCrowded);
  EXPECT_TRUE(mended.isEmpty()) << mended.toStdString();
  EXPECT_TRUE(printableMended);
}

// One's own saved under its name, in the file every part of the program
// reads; opened again into the dialog, name and all.
TEST_F(ReviewDialogTest, SavesOnesOwnToAFileAndOpensItAgain) {
  // The directory and the file in it are deleted when `dir` goes out of scope, so it has to
  // outlive both openings of the dialog.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("2学期のまとめ.txt"));
  Open([&](const ReviewControls& dialog) {
    dialog.ChooseReview(kOwn);
    dialog.SetPart(0, QStringLiteral("たし算　4けた＋4けた"), QStringLiteral("くり上がりが続く"), 3);
    dialog.AddPart->click();
    dialog.SetPart(1, QStringLiteral("わり算　3けた÷1けた"), QStringLiteral("商に0がたつ"), 2);
    TypeText(dialog.Name, QStringLiteral("2学期のまとめ"));
    // Saving leaves the dialog open, which is why it is still cancelled afterwards. The file stays
    // written although the dialog ends in a cancel.
    ClickAnswering(dialog, dialog.Save, PickFile(file));
    dialog.Cancel->click();
  });
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The whole file is compared, so any change to the format shows here: a version line, the name,
  // then a line for each part as kind, level and count joined by colons, with a newline at the
  // end.
  EXPECT_EQ(saved.readAll().toStdString(),
            "morvela-review 1\nname 2学期のまとめ\npart add-4-4:carry-chain:3\npart div-3-1:zero-in-quotient:2\n");

  // Another review chosen, then the file opened.
  std::vector<QStringList> opened;
  QString name, chosen;
  Open([&](const ReviewControls& dialog) {
    // Moving to another review first makes sure that the parts read below come from the file and
    // are not still there from the composing.
    dialog.ChooseReview(QStringLiteral("3年 かけ算(1けた)"));
    ClickAnswering(dialog, dialog.OpenFile, PickFile(file));
    opened = dialog.PartsShown();
    name = dialog.Name->text();
    chosen = dialog.Reviews->currentItem()->text();
    dialog.Print->click();
  });
  EXPECT_EQ(opened, (std::vector<QStringList>{{QStringLiteral("たし算　4けた＋4けた"), QStringLiteral("くり上がりが続く"), "3"},
                                              {QStringLiteral("わり算　3けた÷1けた"), QStringLiteral("商に0がたつ"), "2"}}));
  EXPECT_EQ(name, QStringLiteral("2学期のまとめ"));
  EXPECT_EQ(chosen, kOwn);
  // The dialog was opened twice but the first time ended in a cancel, so the one run is that of
  // the opened review.
  ASSERT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(BegunPages(recorded.runs[0]).at(0).Parts,
            (std::vector<ReviewPart>{{TSheetType::stAddFourFour, SheetLevel::CarryChain, 3},
                                     {TSheetType::stDivThreeOne, SheetLevel::ZeroInQuotient, 2}}));
}

// A file that gives no review is said, and the dialog keeps what it showed.
TEST_F(ReviewDialogTest, AFileThatGivesNoReviewIsSaid) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("名簿.txt"));
  {
    // The inner block closes the file before the dialog is opened, so the names are written out by
    // the time they are read.
    QFile names(file);
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    names.write("あおい\nけんた\n");
  }
  std::vector<QStringList> before, after;
  QString said;
  Open([&](const ReviewControls& dialog) {
    dialog.ChooseReview(QStringLiteral("2年 たし算とひき算のまとめ"));
    before = dialog.PartsShown();
    // Two boxes pass through this function: first the file dialog, which is given the names file,
    // then the message box, whose text is kept before Escape closes it.
    ClickAnswering(dialog, dialog.OpenFile, [&](QWidget* modal) {
      if (qobject_cast<QFileDialog*>(modal) != nullptr) return PickFile(file)(modal);
      if (auto* box = qobject_cast<QMessageBox*>(modal)) said = box->text();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    after = dialog.PartsShown();
    dialog.Cancel->click();
  });
  EXPECT_NE(said.indexOf(QStringLiteral("まとめファイル「名簿.txt」を読めませんでした")), -1) << said.toStdString();
  EXPECT_NE(said.indexOf(QStringLiteral("1 行目")), -1) << said.toStdString();
  EXPECT_EQ(after, before);
}

// クラス分を印刷…: a sheet a name of the review, the name on each.
TEST_F(ReviewDialogTest, AClassSetOfTheReview) {
  QTemporaryDir dir;
  const QString names = dir.filePath(QStringLiteral("4年2組.txt"));
  {
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("あおい\nけんた\nさくら\n");
  }
  Open(
      [&](const ReviewControls& dialog) {
        dialog.ChooseReview(QStringLiteral("4年 わり算(2けた)"));
        // The names file is picked through the `other` function and not through ClickAnswering.
        // The review dialog has to be closed by the time this click returns, and the file dialog
        // is answered as a box after it.
        dialog.ClassSet->click();
      },
      PickFile(names));
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
  const std::vector<std::vector<DrawOp>> pages = PagesOf(recorded.runs[0]);
  ASSERT_EQ(begun.size(), 3u);
  const std::vector<std::string> expected{"あおい", "けんた", "さくら"};
  for (std::size_t i = 0; i < begun.size(); ++i) {
    // The name is expected as the first text drawn on the page, and page i belongs to name i, so
    // the order of the file is checked too.
    EXPECT_EQ(TextsOf(pages[i]).front(), expected[i]);
    EXPECT_EQ(begun[i].Parts, ReadyReview(*ReadyReviewNamed("g4-divide-2")).Parts);
  }
}

// The review printed last comes back at the next start, one's own with its
// parts and name.
TEST(ReviewDialogKept, TheLastReviewComesBack) {
  PrivateSettings settings;
  {
    // The settings are declared before the window, so the window is destroyed first and never
    // holds a pointer to settings that are gone. The block ends both before the second window
    // opens the settings again.
    const std::unique_ptr<QSettings> kept = settings.Open();
    RecordedWindow first(kept.get());
    OpenReviews(first, [&](const ReviewControls& dialog) {
      dialog.ChooseReview(kOwn);
      dialog.SetPart(0, QStringLiteral("ひき算　3けた－2けた"), QStringLiteral("何百・何千からひく"), 7);
      TypeText(dialog.Name, QStringLiteral("ふくしゅう"));
      dialog.Print->click();
    });
    first.window().close();
  }
  const std::unique_ptr<QSettings> kept = settings.Open();
  RecordedWindow again(kept.get());
  QString chosen, name;
  std::vector<QStringList> parts;
  OpenReviews(again, [&](const ReviewControls& dialog) {
    // Nothing is chosen in the second window, so what is read here is the state the dialog opened
    // with.
    chosen = dialog.Reviews->currentItem()->text();
    parts = dialog.PartsShown();
    name = dialog.Name->text();
    dialog.Cancel->click();
  });
  EXPECT_EQ(chosen, kOwn);
  EXPECT_EQ(parts, (std::vector<QStringList>{{QStringLiteral("ひき算　3けた－2けた"), QStringLiteral("何百・何千からひく"), "7"}}));
  EXPECT_EQ(name, QStringLiteral("ふくしゅう"));
}

// ファイル ▸ シート番号から印刷… takes a review sheet's code: the same page
// again, and its key.
TEST_F(ReviewDialogTest, AReviewsCodeReprintsItsPage) {
  // The sheet is filled here from a fixed seed, 4321, without the window. The reprint has to
  // arrive at the same problems from the code alone.
  const ReviewSheet sheet = FillReview(ReadyReview(*ReadyReviewNamed("g3-add-sub")), 4321);
  SheetOptions options;
  options.Answers = true;
  const std::string code = CodeOf(sheet, options);
  for (const QString& button : {QStringLiteral("プリント"), QStringLiteral("解答ページ")}) {
    recorded.runs.clear();
    // The reprint brings up two boxes in turn: one for the code, then one whose button decides
    // between the sheet and its key.
    BoxAnswerer answerer([&](QWidget* modal) {
      if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        input->setTextValue(QString::fromStdString(code));
        input->accept();
      } else {
        ClickButton(modal, button);
      }
    });
    recorded.Trigger(recorded.controls().ReprintAction);
    ASSERT_EQ(recorded.runs.size(), 1u);
    const std::vector<PageInfo> begun = BegunPages(recorded.runs[0]);
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].Problems, ProblemsShown(sheet));
    EXPECT_EQ(begun[0].Parts, sheet.Of.Parts);
    // Both buttons give the same problems and parts; the key flag is what tells the two pages
    // apart.
    EXPECT_EQ(begun[0].Key, button == QStringLiteral("解答ページ"));
    const std::vector<std::string> texts = TextsOf(PagesOf(recorded.runs[0]).at(0));
    // The code is expected as the last text drawn, on the key page as well as on the sheet.
    EXPECT_EQ(texts.back(), code) << "the code at the foot";
  }
}

} // namespace
} // namespace morvela::testing
