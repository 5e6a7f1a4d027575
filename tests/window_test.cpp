// The main window as the user meets it: its start state, the picture buttons
// with their pressed look, the sheets they print and how a failure ends.

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "problems/sheet_types.h"
#include "window/window_pictures.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

using ::testing::ValuesIn;

constexpr TSheetType kOneByTwo = TSheetType::stOneByTwo;
constexpr TSheetType kTwoByTwo = TSheetType::stTwoByTwo;
constexpr TSheetType kThreeByTwo = TSheetType::stThreeByTwo;
constexpr TSheetType kMixedByTwo = TSheetType::stMixedByTwo;
constexpr TSheetType kMixedByThree = TSheetType::stMixedByThree;

std::string NameOf(TSheetType type) { return std::string(RowOf(type).Name); }

class WindowTest : public ::testing::Test {
protected:
  RecordedWindow recorded{nullptr, RecordedWindow::kLandscape};
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();

  PictureButton* Picture(TSheetType type) const { return ui.Picture(type); }
  PictureButton* Twin(TSheetType type) const { return ui.Twin(type); }
  // What the window's client area shows where the child lies.
  QImage Look(const QWidget* child) const {
    return ui.ClientArea->grab().toImage().copy(child->geometry()).convertToFormat(QImage::Format_RGB32);
  }
  static QImage Face(TSheetType type, bool pressed) {
    return QImage(QStringLiteral(":/buttons/%1%2.png")
                      .arg(QString::fromStdString(NameOf(type)), pressed ? QStringLiteral("-pressed") : QString()))
        .convertToFormat(QImage::Format_RGB32);
  }
  // Every picture shows its normal face.
  void ExpectAllNormal() const {
    for (const SheetTypeRow& row : kButtonTypes) {
      EXPECT_TRUE(Picture(row.Type)->FaceShown()) << row.Name;
      EXPECT_EQ(Look(Picture(row.Type)), Face(row.Type, false)) << row.Name;
    }
  }
  // The twin shows in place of the picture.
  void ExpectPressed(TSheetType type) const {
    EXPECT_FALSE(Picture(type)->FaceShown()) << NameOf(type);
    EXPECT_TRUE(Twin(type)->FaceShown()) << NameOf(type);
    EXPECT_EQ(Look(Twin(type)), Face(type, true)) << NameOf(type);
  }
};

TEST_F(WindowTest, StartsWithTheDefaultOptions) {
  EXPECT_EQ(ui.SheetCount->text(), QStringLiteral("1"));
  EXPECT_EQ(ui.SheetCount->Value(), 1);
  EXPECT_TRUE(ui.NameHeader->isChecked());
  EXPECT_FALSE(ui.Answers->isChecked());
  ASSERT_EQ(ui.ProblemCount->ItemIndex(), 2);
  EXPECT_EQ(ui.ProblemCount->Item(2)->text(), QStringLiteral("２０題"));
  EXPECT_EQ(OptionsShown(ui), SheetOptions{});
  EXPECT_EQ(QApplication::focusWidget(), ui.SheetCount);
  // The check boxes are the two the user sees: no hidden one holds state.
  for (const QCheckBox* box : w.findChildren<QCheckBox*>()) EXPECT_TRUE(box->isVisible()) << box->text().toStdString();
  EXPECT_EQ(w.findChildren<QCheckBox*>().size(), 2);
}

TEST_F(WindowTest, IsAFixedNavyWindowWithoutMinimizeOrMaximize) {
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Morvela\u30002012.12.28"));
  EXPECT_EQ(ui.ClientArea->size(), QSize(519, 331));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  const QImage shot = ui.ClientArea->grab().toImage();
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 0, 128));
  EXPECT_FALSE(w.windowIcon().isNull());
}

// Pictures as they appear in the window, one a sheet type in the order of
// the types, each on top of its twin (the third's twin lies a pixel to the
// left).
TEST_F(WindowTest, PicturesLieOverTheirTwins) {
  const struct {
    TSheetType type;
    QPoint picture, twin;
  } places[] = {{kOneByTwo, {24, 22}, {24, 22}},
                {kTwoByTwo, {128, 22}, {128, 22}},
                {kThreeByTwo, {225, 22}, {224, 22}},
                {kMixedByTwo, {24, 127}, {24, 127}},
                {kMixedByThree, {24, 228}, {24, 228}}};
  ASSERT_EQ(w.findChildren<PictureButton*>().size(), 2 * std::size(places));
  for (std::size_t i = 0; i < std::size(places); ++i) {
    const auto& place = places[i];
    SCOPED_TRACE(NameOf(place.type));
    EXPECT_EQ(kButtonTypes[i].Type, place.type);
    EXPECT_EQ(Picture(place.type)->pos(), place.picture);
    EXPECT_EQ(Twin(place.type)->pos(), place.twin);
    EXPECT_EQ(ui.ClientArea->childAt(recorded.Middle(place.type)), Picture(place.type));
  }
  ExpectAllNormal();
}

// Texts in IPA P Gothic at their pixel sizes where it is installed.
TEST_F(WindowTest, TextsUseTheJapaneseFontAtTheirPixelSizes) {
  if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) GTEST_SKIP() << "IPAPGothic missing";
  const struct {
    QWidget* widget;
    int pixels;
  } texts[] = {{ui.CountLabel, 16}, {ui.SheetCount, 16}, {ui.NameHeader, 16}, {ui.PrinterSetup, 15},
               {ui.Answers, 16}, {ui.ProblemCount->Item(0), 16}, {ui.VersionLabel, 13}};
  for (const auto& t : texts) {
    const QFontInfo info(t.widget->font());
    EXPECT_EQ(info.family(), QStringLiteral("IPAPGothic")) << t.widget->metaObject()->className();
    EXPECT_EQ(info.pixelSize(), t.pixels) << t.widget->metaObject()->className();
  }
  EXPECT_EQ(ui.VersionLabel->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_EQ(ui.NameHeader->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
}

TEST_F(WindowTest, TabVisitsTheControlsInOrder) {
  const QWidget* expected[] = {ui.NameHeader, ui.PrinterSetup, ui.Answers, ui.ProblemCount->Item(2), ui.SheetCount};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->property("text").toString().toStdString();
  }
}

// The arrow keys move the selection from item to item, down the columns.
TEST_F(WindowTest, ArrowKeysMoveTheProblemCount) {
  ui.ProblemCount->Item(2)->setFocus();
  QTest::keyClick(ui.ProblemCount->Item(2), Qt::Key_Up);
  EXPECT_EQ(ui.ProblemCount->ItemIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), ui.ProblemCount->Item(1));
  QTest::keyClick(ui.ProblemCount->Item(1), Qt::Key_Right);
  EXPECT_EQ(ui.ProblemCount->ItemIndex(), 4);
  // Tab leaves the group and comes back to the selected item.
  QTest::keyClick(ui.ProblemCount->Item(4), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui.SheetCount);
  QTest::keyClick(ui.SheetCount, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), ui.ProblemCount->Item(4));
}

TEST_F(WindowTest, TheProblemCountCannotBeCleared) {
  QTest::mouseClick(ui.ProblemCount->Item(5), Qt::LeftButton);
  EXPECT_EQ(ui.ProblemCount->ItemIndex(), 5);
  QTest::mouseClick(ui.ProblemCount->Item(5), Qt::LeftButton);
  EXPECT_EQ(ui.ProblemCount->ItemIndex(), 5);
  QTest::keyClick(ui.ProblemCount->Item(5), Qt::Key_Space);
  EXPECT_EQ(ui.ProblemCount->ItemIndex(), 5);
}

// --- counts ---

class CountThatPrintsNothing : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// The picture still shows its press; no destination is even opened.
TEST_P(CountThatPrintsNothing, PrintsNothing) {
  recorded.SetCount(QString::fromUtf8(GetParam()));
  QTest::mousePress(ui.ClientArea, Qt::LeftButton, {}, recorded.Middle(kOneByTwo));
  ExpectPressed(kOneByTwo);
  QTest::mouseRelease(ui.ClientArea, Qt::LeftButton, {}, recorded.Middle(kOneByTwo));
  EXPECT_TRUE(recorded.runs.empty());
  EXPECT_TRUE(recorded.sheets.empty());
  ExpectAllNormal();
}

INSTANTIATE_TEST_SUITE_P(Texts, CountThatPrintsNothing,
                         ValuesIn(std::vector<const char*>{"0", "-0", "-1", "-2147483648", "", "1.5", "abc", "1e3",
                                                           "2147483648", "99999999999", "-2147483649", " 1", "1 ",
                                                           "+", "-", "0x10", "－１"}));

struct PrintingCount {
  const char* text;
  std::size_t sheets;
};
void PrintTo(const PrintingCount& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CountThatPrints : public WindowTest, public ::testing::WithParamInterface<PrintingCount> {};

TEST_P(CountThatPrints, PrintsThatManySheets) {
  recorded.SetCount(QString::fromUtf8(GetParam().text));
  recorded.Click(kTwoByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(PagesOf(recorded.runs[0]).size(), GetParam().sheets);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountThatPrints,
                         ValuesIn(std::vector<PrintingCount>{{"1", 1}, {"+2", 2}, {"002", 2}, {"２", 2}}));

TEST_F(WindowTest, ADownArrowLeadsToNegativeCountsThatPrintNothing) {
  QTest::keyClick(ui.SheetCount, Qt::Key_Down);
  QTest::keyClick(ui.SheetCount, Qt::Key_Down);
  EXPECT_EQ(ui.SheetCount->text(), QStringLiteral("-1"));
  recorded.Click(kOneByTwo);
  EXPECT_TRUE(recorded.runs.empty());
}

TEST_F(WindowTest, PastedTextIsTakenAsItIs) {
  recorded.SetCount(QString());
  QApplication::clipboard()->setText(QStringLiteral("3 sheets"));
  QTest::keyClick(ui.SheetCount, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.SheetCount->text(), QStringLiteral("3 sheets"));
  recorded.Click(kOneByTwo);
  EXPECT_TRUE(recorded.runs.empty());
}

// --- the picture buttons ---

class LeftPressMovedOff : public WindowTest, public ::testing::WithParamInterface<bool> {};

// The picture keeps its pressed look while the pointer is off it; only a
// release back over it prints.
TEST_P(LeftPressMovedOff, PrintsOnlyWhenReleasedOverThePicture) {
  const bool comesBack = GetParam();
  const QPoint inside = recorded.Middle(kTwoByTwo);
  const QPoint outside = Picture(kTwoByTwo)->geometry().bottomRight() + QPoint(30, 30);
  QTest::mousePress(ui.ClientArea, Qt::LeftButton, {}, inside);
  ExpectPressed(kTwoByTwo);
  QTest::mouseMove(ui.ClientArea, outside);
  ExpectPressed(kTwoByTwo);
  if (comesBack) QTest::mouseMove(ui.ClientArea, inside);
  QTest::mouseRelease(ui.ClientArea, Qt::LeftButton, {}, comesBack ? inside : outside);
  recorded.Settle();
  EXPECT_EQ(recorded.runs.size(), comesBack ? 1u : 0u);
  ExpectAllNormal();
}

INSTANTIATE_TEST_SUITE_P(Releases, LeftPressMovedOff, ::testing::Bool(),
                         [](const auto& back) { return back.param ? "BackOverThePicture" : "Outside"; });

class OtherButton : public WindowTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(OtherButton, ShowsTheTwinWhileHeldAndPrintsNothing) {
  const QPoint inside = recorded.Middle(kMixedByTwo);
  QTest::mousePress(ui.ClientArea, GetParam(), {}, inside);
  ExpectPressed(kMixedByTwo);
  QTest::mouseRelease(ui.ClientArea, GetParam(), {}, inside);
  ExpectAllNormal();
  EXPECT_TRUE(recorded.runs.empty());

  recorded.Click(kMixedByTwo);
  EXPECT_EQ(recorded.runs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButton, ValuesIn({Qt::RightButton, Qt::MiddleButton}),
                         [](const auto& button) { return button.param == Qt::RightButton ? "Right" : "Middle"; });

// Another button released while the left one is held restores the picture;
// the left release still clicks.
TEST_F(WindowTest, ReleasingAnotherButtonRestoresThePicture) {
  const QPoint inside = recorded.Middle(kThreeByTwo);
  QTest::mousePress(ui.ClientArea, Qt::LeftButton, {}, inside);
  QTest::mousePress(ui.ClientArea, Qt::RightButton, {}, inside);
  QTest::mouseRelease(ui.ClientArea, Qt::RightButton, {}, inside);
  ExpectAllNormal();
  QTest::mouseRelease(ui.ClientArea, Qt::LeftButton, {}, inside);
  recorded.Settle();
  EXPECT_EQ(recorded.runs.size(), 1u);
  ExpectAllNormal();
}

// Press, release, press and release in quick succession: the second press
// is a double click.
TEST_F(WindowTest, ADoubleClickPrintsOnce) {
  QTest::mouseDClick(ui.ClientArea, Qt::LeftButton, {}, recorded.Middle(kOneByTwo));
  recorded.Settle();
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(recorded.sheets.size(), 1u);
  ExpectAllNormal();
}

TEST_F(WindowTest, PicturesTakeNoFocus) {
  recorded.Click(kOneByTwo);
  EXPECT_EQ(QApplication::focusWidget(), ui.SheetCount);
  for (const SheetTypeRow& row : kButtonTypes) {
    EXPECT_EQ(Picture(row.Type)->focusPolicy(), Qt::NoFocus) << row.Name;
    EXPECT_EQ(Twin(row.Type)->focusPolicy(), Qt::NoFocus) << row.Name;
  }
}

// --- what the pictures print ---

// The problems a sheet type gives, as the user reads them: the digits of
// each factor, and whether the ones of the first partial product carry.
struct ProblemShape {
  std::int32_t multiplicandMin, multiplicandMax, multiplierMin, multiplierMax;
  std::optional<bool> onesCarry;  // none: either

  bool Fits(const Problem& p) const {
    const bool carries = (p.First.Digits % 10) * (p.Second.Digits % 10) >= 10;
    return p.First.Digits >= multiplicandMin && p.First.Digits <= multiplicandMax &&
           p.Second.Digits >= multiplierMin && p.Second.Digits <= multiplierMax && (!onesCarry || *onesCarry == carries);
  }
};

struct Wiring {
  TSheetType type;
  int linesPerRow;  // seven with the times-three layout
  ProblemShape shape;
};
void PrintTo(const Wiring& c, std::ostream* os) { *os << RowOf(c.type).Name; }

const Wiring kWirings[] = {
    {kOneByTwo, 6, {2, 9, 10, 99, std::nullopt}},
    {kTwoByTwo, 6, {10, 99, 10, 99, std::nullopt}},
    {kThreeByTwo, 6, {100, 999, 10, 99, true}},
    {kMixedByTwo, 6, {2, 999, 10, 99, false}},
    {kMixedByThree, 7, {2, 999, 100, 999, false}},
};

const Wiring& WiringOf(TSheetType type) {
  for (const Wiring& wiring : kWirings)
    if (wiring.type == type) return wiring;
  throw std::logic_error("no wiring for the type");
}

// Every problem of the page is one of the type's.
void ExpectProblemsOf(TSheetType type, const PageInfo& page) {
  for (const Problem& p : page.Problems)
    EXPECT_TRUE(WiringOf(type).shape.Fits(p)) << NameOf(type) << " shows " << p.First << "x" << p.Second;
}

class PictureWiring : public WindowTest, public ::testing::WithParamInterface<Wiring> {};

// The sheet shows problems of the picture's type, drawn in that type's
// layout: exactly what the library draws for such a sheet.
TEST_P(PictureWiring, PrintsItsTypeInItsLayout) {
  const Wiring& c = GetParam();
  recorded.Click(c.type);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const auto sheets = PagesOf(recorded.runs[0]);
  ASSERT_EQ(sheets.size(), 1u);
  const PageInfo& page = sheets[0].front().page;
  EXPECT_EQ(page.Sheet, 1);
  EXPECT_EQ(page.Problems.size(), 20u);
  ExpectProblemsOf(c.type, page);
  EXPECT_EQ(LinesPerRow(sheets[0]), c.linesPerRow);
  EXPECT_EQ(Describe(sheets[0]), Describe(ReferenceDrawing(c.type, SheetOptions{}, page, RecordedWindow::kLandscape)));
}

// Test names from the type names, whose dashes a test name cannot hold.
std::string TestNameOf(TSheetType type) {
  std::string name = NameOf(type);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureWiring, ValuesIn(kWirings),
                         [](const auto& wiring) { return TestNameOf(wiring.param.type); });

// The times-three layout belongs to the sheet type, not to the window: it
// comes and goes with each click.
TEST_F(WindowTest, EachClickTakesTheLinesOfItsOwnType) {
  const TSheetType clicks[] = {kMixedByThree, kOneByTwo, kMixedByThree, kMixedByTwo};
  for (const TSheetType type : clicks) recorded.Click(type);
  ASSERT_EQ(recorded.runs.size(), std::size(clicks));
  for (std::size_t i = 0; i < std::size(clicks); ++i) {
    const auto sheets = PagesOf(recorded.runs[i]);
    ASSERT_EQ(sheets.size(), 1u) << "click " << i + 1;
    EXPECT_EQ(LinesPerRow(sheets[0]), clicks[i] == kMixedByThree ? 7 : 6) << "click " << i + 1;
    ExpectProblemsOf(clicks[i], sheets[0].front().page);
  }
}

// Three sheets: one job each on the click's destination, each with problems
// of its own, then the destination is finished.
TEST_F(WindowTest, ACountOfThreePrintsThreeSheetsWithTheirOwnProblems) {
  recorded.SetCount(QStringLiteral("3"));
  recorded.Click(kThreeByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  std::vector<std::string> jobs;
  for (const DrawOp& op : recorded.runs[0])
    if (op.op == "begin" || op.op == "end" || op.op == "abort" || op.op == "finish") jobs.push_back(op.op);
  EXPECT_EQ(jobs, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end", "finish"}));
  const auto sheets = PagesOf(recorded.runs[0]);
  ASSERT_EQ(sheets.size(), 3u);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const PageInfo& page = sheets[i].front().page;
    EXPECT_EQ(page.Sheet, static_cast<std::int64_t>(i + 1));
    ExpectProblemsOf(kThreeByTwo, page);
    EXPECT_EQ(Describe(sheets[i]), Describe(ReferenceDrawing(kThreeByTwo, SheetOptions{}, page, RecordedWindow::kLandscape)))
        << "sheet " << i + 1;
  }
  EXPECT_NE(sheets[0].front().page.Problems, sheets[1].front().page.Problems);
  EXPECT_NE(sheets[1].front().page.Problems, sheets[2].front().page.Problems);
  EXPECT_NE(sheets[0].front().page.Problems, sheets[2].front().page.Problems);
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
  ui.ProblemCount->SetItemIndex(c.problemCount);
  ui.NameHeader->setChecked(c.name);
  ui.Answers->setChecked(c.answers);
  recorded.Click(kTwoByTwo);
  ASSERT_EQ(recorded.runs.size(), 1u);
  std::size_t times = 0, names = 0, texts = 0;
  for (const DrawOp& op : recorded.runs[0]) {
    times += op.op == "image" && op.glyph == GlyphId::Times;
    names += op.op == "image" && op.glyph == GlyphId::Name;
    texts += op.op == "text";
  }
  EXPECT_EQ(times, c.problems);
  EXPECT_EQ(names, c.name ? 1u : 0u);
  EXPECT_EQ(texts, c.answers ? c.problems : 0u);
  const auto sheets = PagesOf(recorded.runs[0]);
  ASSERT_EQ(sheets.size(), 1u);
  const SheetOptions options{ProblemCountAtChoice(c.problemCount).value(), c.name, c.answers};
  EXPECT_EQ(Describe(sheets[0]),
            Describe(ReferenceDrawing(kTwoByTwo, options, sheets[0].front().page, RecordedWindow::kLandscape)));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsOnTheSheet,
                         ValuesIn(std::vector<OptionCase>{{0, true, false, 10},
                                                          {1, false, true, 15},
                                                          {2, true, true, 20},
                                                          {3, false, false, 25},
                                                          {4, true, false, 30},
                                                          {5, false, true, 40}}));

// --- while sheets print ---

// While a sheet prints the window is disabled and the pressed twin shows;
// afterwards the window is enabled with the focus where it was.
TEST_F(WindowTest, TheWindowIsDisabledWhileASheetPrints) {
  recorded.SetCount(QStringLiteral("2"));
  recorded.Click(kMixedByThree);
  ASSERT_EQ(recorded.sheets.size(), 2u);
  for (const SheetState& sheet : recorded.sheets) {
    EXPECT_FALSE(sheet.windowEnabled);
    EXPECT_EQ(sheet.pictureShown, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(sheet.twinShown[4]);
  }
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), ui.SheetCount);
  ExpectAllNormal();
}

// A click on another picture while a sheet prints does not reach the window,
// and no run starts inside another.
TEST_F(WindowTest, NoRunStartsWhileOnePrints) {
  bool tried = false;
  recorded.before = [&](const std::string& op) {
    if (op != "begin" || tried) return;
    tried = true;
    QTest::mouseClick(ui.ClientArea, Qt::LeftButton, {}, recorded.Middle(kTwoByTwo));
    // As the picture's own click would, past the disabled window.
    Picture(kTwoByTwo)->OnClick();
  };
  recorded.Click(kOneByTwo);
  EXPECT_TRUE(tried);
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_EQ(recorded.sheets.size(), 1u);
}

// A click made while the last sheet prints reaches the program only after the
// job, through the event queue; it must find the window still disabled.
TEST_F(WindowTest, ClicksQueuedDuringTheLastSheetAreDropped) {
  bool queued = false;
  PictureButton* const other = Picture(kTwoByTwo);
  recorded.before = [&](const std::string& op) {
    if (op != "end" || queued) return;
    queued = true;
    const QPointF at = QRectF(other->rect()).center();
    const QPointF global = other->mapToGlobal(at);
    QCoreApplication::postEvent(other, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(other, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
  };
  recorded.Click(kOneByTwo);
  QCoreApplication::processEvents();
  EXPECT_TRUE(queued);
  EXPECT_EQ(recorded.runs.size(), 1u);
  EXPECT_TRUE(w.isEnabled());
}

// Closing while a sheet prints asks first; no (the default) keeps the window.
TEST_F(WindowTest, TheWindowCannotBeClosedWhileASheetPrints) {
  bool closed = true;
  recorded.before = [&](const std::string& op) {
    if (op == "begin") closed = w.close();
  };
  ModalWatcher watcher;
  recorded.Click(kOneByTwo);
  EXPECT_EQ(watcher.seen.size(), 1u);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.close());
}

// --- failures ---

struct FailureCase {
  const char* at;    // "open": the destination cannot be opened; else the call on it that fails
  int onSheet;       // pages read when it fails: the sheet it fails on
  std::size_t begun;  // sheets begun, the failing one included
  int printed;        // sheets handed over before the failure
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.at << " of sheet " << c.onSheet; }

class PrintingFails : public WindowTest, public ::testing::WithParamInterface<FailureCase> {};

// One box saying the failure in Japanese with its own text, over a window that is usable again
// and looks as before; the next click fails the same way.
TEST_P(PrintingFails, ShowsOneBoxAndLeavesTheWindowUsable) {
  const FailureCase& c = GetParam();
  const char* const text = "Printer \"PDF\": the printer refused the job.";
  int sheet = 0;
  if (std::string(c.at) == "open") recorded.openFailure = text;
  recorded.before = [&](const std::string& op) {
    if (op == "page") ++sheet;
    if (op == c.at && sheet == c.onSheet) throw PrintFailure(text);
  };
  recorded.SetCount(QStringLiteral("3"));
  ui.Answers->setChecked(true);
  ui.ProblemCount->SetItemIndex(4);
  const SheetOptions options = OptionsShown(ui);
  for (const TSheetType type : {kMixedByThree, kThreeByTwo}) {
    SCOPED_TRACE(NameOf(type));
    sheet = 0;
    const std::size_t sheetsBefore = recorded.sheets.size();
    bool enabledUnderBox = false;
    bool normalUnderBox = false;
    ModalWatcher watcher([&](QWidget* box) {
      enabledUnderBox = w.isEnabled();
      normalUnderBox = Look(Picture(type)) == Face(type, false) && !Twin(type)->FaceShown();
      QTest::keyClick(box, Qt::Key_Return);
    });
    recorded.Click(type);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_TRUE(enabledUnderBox);
    EXPECT_TRUE(normalUnderBox);
    EXPECT_EQ(watcher.seen[0].title, QStringLiteral("Morvela"));
    EXPECT_EQ(watcher.seen[0].text,
              QStringLiteral("印刷できませんでした。\n\nページを作成または出力できませんでした。\n（%1）\n\n3 枚中 %2 枚を印刷しました。")
                  .arg(text)
                  .arg(c.printed));
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
    // No sheet after the failing one is filled or begun.
    EXPECT_EQ(sheet, c.onSheet);
    EXPECT_EQ(recorded.sheets.size() - sheetsBefore, c.begun);
    EXPECT_TRUE(w.isEnabled());
    // The control that takes the focus when the window is active again.
    EXPECT_EQ(w.focusWidget(), ui.SheetCount);
    EXPECT_EQ(ui.SheetCount->text(), QStringLiteral("3"));
    EXPECT_EQ(OptionsShown(ui), options);
    ExpectAllNormal();
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, PrintingFails,
                         ValuesIn(std::vector<FailureCase>{{"open", 0, 0, 0},
                                                           {"page", 1, 0, 0},
                                                           {"begin", 2, 2, 1},
                                                           {"image", 2, 2, 1},
                                                           {"end", 3, 3, 2},
                                                           {"finish", 3, 3, 0}}));

// The window's pictures are built in as bare pixels: each must be its
// source's pixels exactly, in the format a pixmap on the screen keeps.
TEST(WindowPictures, AreThePixelsOfTheirSources) {
  QStringList names{QStringLiteral("buttons/setup.bmp")};
  for (const SheetTypeRow& row : kButtonTypes)
    for (const QString& suffix : {QString(), QStringLiteral("-pressed")})
      names << QStringLiteral("buttons/%1%2.png").arg(QString::fromStdString(NameOf(row.Type)), suffix);
  for (const int size : {16, 24, 32, 48, 64, 128}) names << QStringLiteral("icon/morvela-%1.png").arg(size);
  for (const QString& name : names) {
    const QImage source(QStringLiteral(":/") + name);
    ASSERT_FALSE(source.isNull()) << name.toStdString();
    const QImage built = WindowPicture(name);
    EXPECT_EQ(built.format(),
              source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
        << name.toStdString();
    EXPECT_EQ(built, source.convertToFormat(built.format())) << name.toStdString();
  }
  EXPECT_TRUE(WindowPicture(QStringLiteral("buttons/none.png")).isNull());
  EXPECT_EQ(ProgramIcon().availableSizes().size(), 6);
}

} // namespace
} // namespace morvela::testing
