// The main window as the user meets it: its start state, the picture buttons
// with their pressed look, the commands they run and how a failure ends.

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>


#include "problems/random_source.h"
#include "problems/sheet_types.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

using ::testing::TestWithParam;
using ::testing::ValuesIn;

class WindowTest : public ::testing::Test {
protected:
  void TearDown() override { UseSeed(std::nullopt); }

  RecordedWindow recorded;
  TForm1& w = recorded.window();

  PictureButton* Picture(int image) const {
    PictureButton* const pictures[] = {w.Image1, w.Image2, w.Image3, w.Image4, w.Image5};
    return pictures[image - 1];
  }
  PictureButton* Twin(int image) const {
    PictureButton* const twins[] = {w.Image6, w.Image7, w.Image8, w.Image9, w.Image10};
    return twins[image - 1];
  }
  // What the window shows where the pictures are.
  QImage Look(int image) const {
    return w.grab().toImage().copy(Picture(image)->geometry()).convertToFormat(QImage::Format_RGB32);
  }
  static QImage Face(int number) {
    return QImage(QStringLiteral(":/buttons/image%1.png").arg(number)).convertToFormat(QImage::Format_RGB32);
  }
  // Every picture shows its normal face.
  void ExpectAllNormal() const {
    for (int image = 1; image <= 5; ++image) {
      EXPECT_TRUE(Picture(image)->FaceShown()) << "Image" << image;
      EXPECT_EQ(Look(image), Face(image)) << "Image" << image;
    }
  }
  // The twin shows in place of the picture.
  void ExpectPressed(int image) const {
    EXPECT_FALSE(Picture(image)->FaceShown()) << "Image" << image;
    EXPECT_TRUE(Twin(image)->FaceShown()) << "Image" << image + 5;
    const QRect twin = Twin(image)->geometry();
    EXPECT_EQ(w.grab().toImage().copy(twin).convertToFormat(QImage::Format_RGB32), Face(image + 5))
        << "Image" << image + 5;
  }
};

TEST_F(WindowTest, StartsWithTheDefaultOptions) {
  EXPECT_EQ(w.SpinEdit1->text(), QStringLiteral("1"));
  EXPECT_EQ(w.SpinEdit1->Value(), 1);
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_FALSE(w.CheckBox3->isChecked());
  ASSERT_EQ(w.RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(w.RadioGroup1->Item(2)->text(), QStringLiteral("２０題"));
  EXPECT_FALSE(w.TimesThree());
  EXPECT_FALSE(w.CheckBox4->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.SpinEdit1);
}

TEST_F(WindowTest, IsAFixedNavyWindowWithoutMinimizeOrMaximize) {
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Morvela\u30002012.12.28"));
  EXPECT_EQ(w.size(), QSize(519, 331));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 0, 128));
  EXPECT_FALSE(w.windowIcon().isNull());
}

// Pictures and texts as they appear in the window: each picture on top of
// its twin, texts in IPA P Gothic at their pixel sizes where it is installed.
TEST_F(WindowTest, PicturesLieOverTheirTwins) {
  for (int image = 1; image <= 5; ++image)
    EXPECT_EQ(w.childAt(recorded.Middle(Picture(image))), Picture(image)) << "Image" << image;
  ExpectAllNormal();
}

TEST_F(WindowTest, TextsUseTheJapaneseFontAtTheirPixelSizes) {
  if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) GTEST_SKIP() << "IPAPGothic missing";
  const struct {
    QWidget* widget;
    int pixels;
  } texts[] = {{w.Label1, 16}, {w.SpinEdit1, 16}, {w.CheckBox1, 16}, {w.BitBtn1, 15},
               {w.CheckBox3, 16}, {w.RadioGroup1->Item(0), 16}, {w.Label2, 13}};
  for (const auto& t : texts) {
    const QFontInfo info(t.widget->font());
    EXPECT_EQ(info.family(), QStringLiteral("IPAPGothic")) << t.widget->metaObject()->className();
    EXPECT_EQ(info.pixelSize(), t.pixels) << t.widget->metaObject()->className();
  }
  EXPECT_EQ(w.Label2->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_EQ(w.CheckBox1->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
}

TEST_F(WindowTest, TabVisitsTheControlsInOrder) {
  const QWidget* expected[] = {w.CheckBox1, w.BitBtn1, w.CheckBox3, w.RadioGroup1->Item(2), w.SpinEdit1};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->property("text").toString().toStdString();
  }
}

// The arrow keys move the selection from item to item, down the columns.
TEST_F(WindowTest, ArrowKeysMoveTheProblemCount) {
  w.RadioGroup1->Item(2)->setFocus();
  QTest::keyClick(w.RadioGroup1->Item(2), Qt::Key_Up);
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), w.RadioGroup1->Item(1));
  QTest::keyClick(w.RadioGroup1->Item(1), Qt::Key_Right);
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 4);
  // Tab leaves the group and comes back to the selected item.
  QTest::keyClick(w.RadioGroup1->Item(4), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.SpinEdit1);
  QTest::keyClick(w.SpinEdit1, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), w.RadioGroup1->Item(4));
}

TEST_F(WindowTest, TheProblemCountCannotBeCleared) {
  QTest::mouseClick(w.RadioGroup1->Item(5), Qt::LeftButton);
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 5);
  QTest::mouseClick(w.RadioGroup1->Item(5), Qt::LeftButton);
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 5);
  QTest::keyClick(w.RadioGroup1->Item(5), Qt::Key_Space);
  EXPECT_EQ(w.RadioGroup1->ItemIndex(), 5);
}

// --- counts ---

class CountThatPrintsNothing : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CountThatPrintsNothing, FillsAndPrintsNothing) {
  recorded.SetCount(QString::fromUtf8(GetParam()));
  QTest::mousePress(&w, Qt::LeftButton, {}, recorded.Middle(w.Image1));
  ExpectPressed(1);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, recorded.Middle(w.Image1));
  EXPECT_TRUE(recorded.runs.empty());
  ExpectAllNormal();
}

INSTANTIATE_TEST_SUITE_P(Texts, CountThatPrintsNothing,
                         ValuesIn(std::vector<const char*>{"0", "-0", "-1", "-2147483648", "", "1.5", "abc", "1e3",
                                                           "2147483648", "99999999999", "-2147483649", " 1", "1 ",
                                                           "+", "-", "0x10", "－１"}));

struct PrintingCount {
  const char* text;
  int sheets;
};
void PrintTo(const PrintingCount& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CountThatPrints : public WindowTest, public ::testing::WithParamInterface<PrintingCount> {};

TEST_P(CountThatPrints, PrintsThatManySheets) {
  recorded.SetCount(QString::fromUtf8(GetParam().text));
  recorded.ClickPicture(2);
  ASSERT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(recorded.sheets.size(), static_cast<std::size_t>(GetParam().sheets));
}

INSTANTIATE_TEST_SUITE_P(Texts, CountThatPrints,
                         ValuesIn(std::vector<PrintingCount>{{"1", 1}, {"+2", 2}, {"002", 2}, {"２", 2}}));

TEST_F(WindowTest, ADownArrowLeadsToNegativeCountsThatPrintNothing) {
  QTest::keyClick(w.SpinEdit1, Qt::Key_Down);
  QTest::keyClick(w.SpinEdit1, Qt::Key_Down);
  EXPECT_EQ(w.SpinEdit1->text(), QStringLiteral("-1"));
  recorded.ClickPicture(1);
  EXPECT_TRUE(recorded.runs.empty());
}

TEST_F(WindowTest, PastedTextIsTakenAsItIs) {
  recorded.SetCount(QString());
  QApplication::clipboard()->setText(QStringLiteral("3 sheets"));
  QTest::keyClick(w.SpinEdit1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.SpinEdit1->text(), QStringLiteral("3 sheets"));
  recorded.ClickPicture(1);
  EXPECT_TRUE(recorded.runs.empty());
}

// --- the picture buttons ---

TEST_F(WindowTest, ALeftPressMovedOffAndReleasedOutsideRunsNothing) {
  const QPoint inside = recorded.Middle(w.Image2);
  QTest::mousePress(&w, Qt::LeftButton, {}, inside);
  ExpectPressed(2);
  QTest::mouseMove(&w, w.Image2->geometry().bottomRight() + QPoint(30, 30));
  ExpectPressed(2);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, w.Image2->geometry().bottomRight() + QPoint(30, 30));
  EXPECT_TRUE(recorded.runs.empty());
  ExpectAllNormal();
}

TEST_F(WindowTest, ALeftPressMovedOffAndBackPrints) {
  const QPoint inside = recorded.Middle(w.Image2);
  QTest::mousePress(&w, Qt::LeftButton, {}, inside);
  QTest::mouseMove(&w, QPoint(500, 10));
  QTest::mouseMove(&w, inside);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, inside);
  EXPECT_EQ(recorded.runs.size(), 1u);
  ExpectAllNormal();
}

class OtherButton : public WindowTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(OtherButton, ShowsTheTwinWhileHeldAndPrintsNothing) {
  const QPoint inside = recorded.Middle(w.Image4);
  QTest::mousePress(&w, GetParam(), {}, inside);
  ExpectPressed(4);
  QTest::mouseRelease(&w, GetParam(), {}, inside);
  ExpectAllNormal();
  EXPECT_TRUE(recorded.runs.empty());

  recorded.ClickPicture(4);
  EXPECT_EQ(recorded.runs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButton, ValuesIn({Qt::RightButton, Qt::MiddleButton}),
                         [](const auto& button) { return button.param == Qt::RightButton ? "Right" : "Middle"; });

// Another button released while the left one is held restores the picture;
// the left release still clicks.
TEST_F(WindowTest, ReleasingAnotherButtonRestoresThePicture) {
  const QPoint inside = recorded.Middle(w.Image3);
  QTest::mousePress(&w, Qt::LeftButton, {}, inside);
  QTest::mousePress(&w, Qt::RightButton, {}, inside);
  QTest::mouseRelease(&w, Qt::RightButton, {}, inside);
  ExpectAllNormal();
  QTest::mouseRelease(&w, Qt::LeftButton, {}, inside);
  EXPECT_EQ(recorded.runs.size(), 1u);
  ExpectAllNormal();
}

// Press, release, press and release in quick succession: the second press
// is a double click.
TEST_F(WindowTest, ADoubleClickPrintsOnce) {
  QTest::mouseDClick(&w, Qt::LeftButton, {}, recorded.Middle(w.Image1));
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(recorded.sheets.size(), 1u);
  ExpectAllNormal();
}

TEST_F(WindowTest, PicturesTakeNoFocus) {
  recorded.ClickPicture(1);
  EXPECT_EQ(QApplication::focusWidget(), w.SpinEdit1);
  for (PictureButton* p : {w.Image1, w.Image2, w.Image3, w.Image4, w.Image5})
    EXPECT_EQ(p->focusPolicy(), Qt::NoFocus);
}

// --- the commands ---

struct Wiring {
  int image;
  TSheetType type;
  bool timesThree;
  std::int32_t digitSlots;
};
void PrintTo(const Wiring& c, std::ostream* os) { *os << "Image" << c.image; }

class PictureWiring : public WindowTest, public ::testing::WithParamInterface<Wiring> {};

// The sheet's problems are the fill of the picture's type: with a fixed seed
// the same fill done here gives the same problems.
TEST_P(PictureWiring, PrintsItsTypeWithItsLayout) {
  const Wiring& c = GetParam();
  w.CheckBox4->setChecked(!c.timesThree);
  UseSeed(4242);
  recorded.ClickPicture(c.image);
  ASSERT_EQ(recorded.sheets.size(), 1u);
  const SheetState& sheet = recorded.sheets[0];
  EXPECT_EQ(sheet.timesThree, c.timesThree);
  EXPECT_EQ(sheet.digitSlots, c.digitSlots);
  UseSeed(4242);
  FillSheet(c.type);
  EXPECT_EQ(sheet.problems, FilledSlots());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureWiring,
                         ValuesIn(std::vector<Wiring>{{1, TSheetType::stOneByTwo, false, 5},
                                                      {2, TSheetType::stTwoByTwo, false, 5},
                                                      {3, TSheetType::stThreeByTwo, false, 6},
                                                      {4, TSheetType::stMixedByTwo, false, 6},
                                                      {5, TSheetType::stMixedByThree, true, 7}}));

TEST_F(WindowTest, EachPictureSetsTimesThreeAnew) {
  recorded.ClickPicture(5);
  recorded.ClickPicture(1);
  ASSERT_EQ(recorded.sheets.size(), 2u);
  EXPECT_TRUE(recorded.sheets[0].timesThree);
  EXPECT_FALSE(recorded.sheets[1].timesThree);
  EXPECT_FALSE(w.TimesThree());
}

// Three sheets: one job each on the click's canvas, each filled afresh just
// before it prints (fills k = 1, 2, 3 of a seeded run).
TEST_F(WindowTest, ACountOfThreePrintsThreeSheetsWithTheirOwnProblems) {
  recorded.SetCount(QStringLiteral("3"));
  UseSeed(77);
  recorded.ClickPicture(3);
  ASSERT_EQ(recorded.runs.size(), 1u);
  std::vector<std::string> jobs;
  for (const CanvasOp& op : recorded.runs[0])
    if (op.op == "begin" || op.op == "end" || op.op == "abort") jobs.push_back(op.op);
  EXPECT_EQ(jobs, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
  ASSERT_EQ(recorded.sheets.size(), 3u);
  UseSeed(77);
  for (const SheetState& sheet : recorded.sheets) {
    FillSheet(TSheetType::stThreeByTwo);
    EXPECT_EQ(sheet.problems, FilledSlots());
  }
  EXPECT_NE(recorded.sheets[0].problems, recorded.sheets[1].problems);
  EXPECT_NE(recorded.sheets[1].problems, recorded.sheets[2].problems);
  EXPECT_NE(recorded.sheets[0].problems, recorded.sheets[2].problems);
}

struct OptionCase {
  int problemCount;  // radio item
  bool name, answers;
  std::size_t problems;  // times signs on the sheet
};
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << "item " << c.problemCount << (c.name ? " name" : "") << (c.answers ? " answers" : "");
}

class OptionsOnTheSheet : public WindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionsOnTheSheet, ComeFromTheControls) {
  const OptionCase& c = GetParam();
  w.RadioGroup1->SetItemIndex(c.problemCount);
  w.CheckBox1->setChecked(c.name);
  w.CheckBox3->setChecked(c.answers);
  recorded.ClickPicture(2);
  ASSERT_EQ(recorded.runs.size(), 1u);
  std::size_t times = 0, names = 0, texts = 0;
  for (const CanvasOp& op : recorded.runs[0]) {
    times += op.op == "image" && op.glyph == GlyphId::Times;
    names += op.op == "image" && op.glyph == GlyphId::Name;
    texts += op.op == "text";
  }
  EXPECT_EQ(times, c.problems);
  EXPECT_EQ(names, c.name ? 1u : 0u);
  EXPECT_EQ(texts, c.answers ? c.problems : 0u);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsOnTheSheet,
                         ValuesIn(std::vector<OptionCase>{{0, true, false, 10},
                                                          {1, false, true, 15},
                                                          {2, true, true, 20},
                                                          {3, false, false, 25},
                                                          {4, true, false, 30},
                                                          {5, false, true, 40}}));

// While a sheet prints the window is disabled and the pressed twin shows;
// afterwards the window is enabled with the focus where it was.
TEST_F(WindowTest, TheWindowIsDisabledWhileASheetPrints) {
  recorded.SetCount(QStringLiteral("2"));
  recorded.ClickPicture(5);
  ASSERT_EQ(recorded.sheets.size(), 2u);
  for (const SheetState& sheet : recorded.sheets) {
    EXPECT_FALSE(sheet.windowEnabled);
    EXPECT_EQ(sheet.pictureShown, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(sheet.twinShown[4]);
  }
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.SpinEdit1);
  ExpectAllNormal();
}

// A click on another picture while a sheet prints does not reach the window,
// and no command starts inside another.
TEST_F(WindowTest, NoCommandStartsWhileOnePrints) {
  bool tried = false;
  recorded.before = [&](const std::string& op) {
    if (op != "begin" || tried) return;
    tried = true;
    QTest::mouseClick(&w, Qt::LeftButton, {}, recorded.Middle(w.Image2));
    w.Button12Click();
  };
  recorded.ClickPicture(1);
  EXPECT_TRUE(tried);
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(recorded.sheets.size(), 1u);
}

// A click made while the last sheet prints reaches the program only after the
// job, through the event queue; it must find the window still disabled.
TEST_F(WindowTest, ClicksQueuedDuringTheLastSheetAreDropped) {
  bool queued = false;
  recorded.before = [&](const std::string& op) {
    if (op != "end" || queued) return;
    queued = true;
    const QPointF at = QRectF(w.Image2->rect()).center();
    const QPointF global = w.Image2->mapToGlobal(at);
    QCoreApplication::postEvent(w.Image2, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w.Image2, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                          Qt::NoButton, Qt::NoModifier));
  };
  recorded.ClickPicture(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(queued);
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(WindowTest, TheWindowCannotBeClosedWhileASheetPrints) {
  bool closed = true;
  recorded.before = [&](const std::string& op) {
    if (op == "begin") closed = w.close();
  };
  recorded.ClickPicture(1);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.close());
}

// --- failures ---

struct FailureCase {
  const char* at;   // the canvas call that fails
  int failingSheet;  // the sheet it fails on, from 1
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.at << " of sheet " << c.failingSheet; }

class PrintingFails : public WindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintingFails, ShowsOneBoxAndLeavesTheWindowUsable) {
  const FailureCase& c = GetParam();
  const char* const text = "Printer \"PDF\": the printer refused the job.";
  int sheet = 0;
  recorded.before = [&](const std::string& op) {
    if (op == "page") ++sheet;
    if (op == c.at && sheet == c.failingSheet) throw PrintFailure(text);
  };
  recorded.SetCount(QStringLiteral("3"));
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    sheet = 0;
    const std::size_t sheetsBefore = recorded.sheets.size();
    // The box comes up over a window that is usable again.
    bool enabledUnderBox = false;
    bool normalUnderBox = false;
    ModalWatcher watcher([&](QWidget* box) {
      enabledUnderBox = w.isEnabled();
      normalUnderBox = Look(5) == Face(5) && Look(3) == Face(3);
      QTest::keyClick(box, Qt::Key_Return);
    });
    recorded.ClickPicture(click == 1 ? 5 : 3);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_TRUE(enabledUnderBox);
    EXPECT_TRUE(normalUnderBox);
    EXPECT_EQ(watcher.seen[0].title, QStringLiteral("Morvela"));
    EXPECT_EQ(watcher.seen[0].text, QString::fromUtf8(text));
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
    // No sheet after the failing one is filled or begun.
    EXPECT_EQ(sheet, c.failingSheet);
    EXPECT_EQ(recorded.sheets.size() - sheetsBefore,
              static_cast<std::size_t>(std::string(c.at) == "page" ? c.failingSheet - 1 : c.failingSheet));
    EXPECT_TRUE(w.isEnabled());
    ExpectAllNormal();
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, PrintingFails,
                         ValuesIn(std::vector<FailureCase>{{"page", 1}, {"begin", 2}, {"image", 2}, {"end", 3}}));

} // namespace
} // namespace morvela::testing
