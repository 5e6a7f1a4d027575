// The count field: what typing, the arrows and the keys do to its text, and
// the number its text stands for.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "window/count_field.h"
#include "window_support.h"

namespace morvela {
namespace {

// A text in UTF-8 and the number it stands for, used both for the bare conversion and for pasted
// text.
struct Reading {
  const char* text;
  std::int32_t value;
};
// GoogleTest finds this by argument type and uses it to show the text of a case in place of its
// raw bytes.
void PrintTo(const Reading& r, std::ostream* os) { *os << '"' << r.text << '"'; }

class TextValue : public ::testing::TestWithParam<Reading> {};

TEST_P(TextValue, IsTheTextAsASigned32BitNumberOr0) {
  EXPECT_EQ(WholeNumberOf(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// The whole text has to be a number: "3 sheets" gives 0, not 3. Out of range also gives 0 and is
// neither clamped nor wrapped, while leading zeros do no harm however many there are. Full-width
// digits and signs count like ASCII ones, even mixed with them, but other digit-like characters
// such as ① or ² do not. The lowest value is written as -2147483647 - 1 because 2147483648 does
// not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextValue,
    ::testing::ValuesIn(std::vector<Reading>{
        {"1", 1}, {"42", 42}, {"+7", 7}, {"-7", -7}, {"007", 7}, {"-0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"000000000002147483647", 2147483647},
        {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999", 0},
        {"", 0}, {"+", 0}, {"-", 0}, {"+-1", 0}, {"--1", 0}, {"1.5", 0}, {"1,5", 0}, {"1e3", 0},
        {"abc", 0}, {"3 sheets", 0}, {" 1", 0}, {"1 ", 0}, {"0x10", 0}, {"$10", 0},
        // Full-width digits and signs, as a Japanese input method types them.
        {"１２", 12}, {"－３", -3}, {"＋７", 7}, {"1２", 12}, {"－２１４７４８３６４８", -2147483647 - 1},
        {"２１４７４８３６４８", 0}, {"１．５", 0}, {"ａ", 0}, {"①", 0}, {"²", 0}, {"٣", 0}}));

class CountFieldTest : public ::testing::Test {
protected:
  // The field is shown and its window active before it is given the focus, since a widget gets
  // keyboard focus only in an active window.
  CountFieldTest() {
    field.resize(73, 26);
    field.show();
    field.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
  }
  // Goes to the inner line edit and not through key events, so a test can start from text that
  // typing would refuse, such as "abc".
  void SetText(const QString& text) { field.findChild<QLineEdit*>()->setText(text); }
  // Types each character as a key of its own, as the keyboard sends it.
  void Type(const QString& text) {
    // The key code comes from the upper-case character and the text from the character itself: "x"
    // is sent as the X key with the text "x". The loop goes by UTF-16 units, so a character
    // outside the basic plane would be split into two keys.
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(&field, &press);
      QApplication::sendEvent(&field, &release);
    }
  }
  QString Text() const { return field.text(); }

  CountField field;
};

// The text before, the key pressed, and the text expected after it.
struct Step {
  const char* from;
  Qt::Key key;
  const char* to;
};
void PrintTo(const Step& s, std::ostream* os) { *os << '"' << s.from << "\" key " << s.key; }

// CountFieldTest is a plain fixture, so the parameter is mixed in through WithParamInterface.
class CountFieldKey : public CountFieldTest, public ::testing::WithParamInterface<Step> {};

// The arrow keys step by one without bounds, wrapping at the ends of the
// 32-bit range; text that is no number steps from 0.
TEST_P(CountFieldKey, StepsTheText) {
  SetText(QString::fromUtf8(GetParam().from));
  QTest::keyClick(&field, GetParam().key);
  EXPECT_EQ(Text(), QString::fromUtf8(GetParam().to));
}

// "1.5" is not a whole number and so counts as 0: Up gives 1, not 2.5 or 2. An empty text also
// starts from 0, so Down gives -1. The page keys leave the text as it is.
INSTANTIATE_TEST_SUITE_P(Keys, CountFieldKey,
                         ::testing::ValuesIn(std::vector<Step>{{"1", Qt::Key_Up, "2"},
                                                               {"1", Qt::Key_Down, "0"},
                                                               {"0", Qt::Key_Down, "-1"},
                                                               {"-5", Qt::Key_Up, "-4"},
                                                               {"2147483647", Qt::Key_Up, "-2147483648"},
                                                               {"-2147483648", Qt::Key_Down, "2147483647"},
                                                               {"abc", Qt::Key_Up, "1"},
                                                               {"", Qt::Key_Down, "-1"},
                                                               {"1.5", Qt::Key_Up, "1"},
                                                               {"7", Qt::Key_PageUp, "7"},
                                                               {"7", Qt::Key_PageDown, "7"}}));

TEST_F(CountFieldTest, TheArrowButtonsStepWithoutBounds) {
  SetText(QStringLiteral("1"));
  QStyleOptionSpinBox option;
  option.initFrom(&field);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  // Where the buttons lie depends on the style and the field's size, so the style is asked for
  // their rectangles. The text then goes 1, 0, -1 and back to 0, passing below zero without a
  // stop.
  const QRect down = field.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &field);
  const QRect up = field.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &field);
  QTest::mouseClick(&field, Qt::LeftButton, {}, down.center());
  QTest::mouseClick(&field, Qt::LeftButton, {}, down.center());
  EXPECT_EQ(Text(), QStringLiteral("-1"));
  QTest::mouseClick(&field, Qt::LeftButton, {}, up.center());
  EXPECT_EQ(Text(), QStringLiteral("0"));
}

// What is entered and the whole text the field holds afterwards. For the commit cases that
// includes the "7" already there.
struct Typing {
  const char* typed;
  const char* kept;
};
void PrintTo(const Typing& t, std::ostream* os) { *os << '"' << t.typed << '"'; }

class CountFieldTyping : public CountFieldTest, public ::testing::WithParamInterface<Typing> {};

// Digits, signs and the decimal point are taken; every other character is refused.
TEST_P(CountFieldTyping, KeepsOnlyTheCharactersOfNumbers) {
  SetText(QString());
  Type(QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(Text(), QString::fromUtf8(GetParam().kept));
}

// Each character is judged by itself: in "x5y" only the 5 stays. Full-width digits, signs and
// points are turned into ASCII as they are typed, and the wide space is refused like the narrow
// one. Taking a character does not mean the text is a whole number: "+1.5" is kept, although a
// text with a decimal point has the value 0.
INSTANTIATE_TEST_SUITE_P(Texts, CountFieldTyping,
                         ::testing::ValuesIn(std::vector<Typing>{{"12", "12"},
                                                                 {"x5y", "5"},
                                                                 {"-3", "-3"},
                                                                 {"+1.5", "+1.5"},
                                                                 {"1 2", "12"},
                                                                 {"1,2", "12"},
                                                                 {"e", ""},
                                                                 {"１２", "12"},
                                                                 {"－３", "-3"},
                                                                 {"＋１．５", "+1.5"},
                                                                 {"ａ５ｂ", "5"},
                                                                 {"１　２", "12"},
                                                                 {"①²", ""}}));

class CountFieldCommit : public CountFieldTest, public ::testing::WithParamInterface<Typing> {};

// An input method hands over what was composed in one piece: taken as typed
// keys are, or refused whole.
TEST_P(CountFieldCommit, TakesCommittedDigitsAsTheyAreTyped) {
  SetText(QStringLiteral("7"));
  // Puts the cursor behind the 7 with nothing selected, so that the commit is appended.
  field.findChild<QLineEdit*>()->end(false);
  // Text still being composed is not part of the field's text. The commit must take its place, so
  // "１２" ends as 712 and not as 7112.
  QInputMethodEvent composing(QStringLiteral("１"), {});
  QApplication::sendEvent(&field, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(GetParam().typed));
  QApplication::sendEvent(&field, &commit);
  EXPECT_EQ(Text(), QString::fromUtf8(GetParam().kept));
}

// One refused character turns away the whole piece: "１ｘ" leaves the 7 alone, whereas typed key by
// key the digit would have stayed. The empty commit is a composition that was given up.
INSTANTIATE_TEST_SUITE_P(Commits, CountFieldCommit,
                         ::testing::ValuesIn(std::vector<Typing>{{"１２", "712"},
                                                                 {"－", "7-"},
                                                                 {"12", "712"},
                                                                 {"１．５", "71.5"},
                                                                 {"", "7"},
                                                                 {"１ｘ", "7"},
                                                                 {"十二", "7"}}));

TEST_F(CountFieldTest, BackspaceStillEdits) {
  SetText(QStringLiteral("25"));
  // The cursor has to stand behind the 5 for Backspace to remove it.
  field.findChild<QLineEdit*>()->end(false);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(Text(), QStringLiteral("2"));
}

// Enter is refused: it neither changes the text nor leaves the field.
TEST_F(CountFieldTest, EnterIsRefused) {
  SetText(QStringLiteral("4"));
  bool finished = false;
  // A stock spin box emits editingFinished on Enter as well as on losing the focus, so the signal
  // would show Enter getting through.
  QObject::connect(&field, &QAbstractSpinBox::editingFinished, [&] { finished = true; });
  // Qt tells the main Return key from the keypad's Enter, so both are pressed.
  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClick(&field, Qt::Key_Enter);
  EXPECT_EQ(Text(), QStringLiteral("4"));
  EXPECT_FALSE(finished);
}

class CountFieldPaste : public CountFieldTest, public ::testing::WithParamInterface<Reading> {};

// Unlike typing, pasting neither drops nor converts characters; they are only interpreted when the
// value is read. A pasted "－１２" stays full-width in the text and still has the value -12, while
// "12 x" stays whole and has the value 0.
TEST_P(CountFieldPaste, TakesTheTextUnfiltered) {
  SetText(QString());
  QApplication::clipboard()->setText(QString::fromUtf8(GetParam().text));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), QString::fromUtf8(GetParam().text));
  EXPECT_EQ(field.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountFieldPaste,
                         ::testing::ValuesIn(std::vector<Reading>{{"12 x", 0}, {"－１２", -12}, {"１２ｘ", 0}}));

TEST_F(CountFieldTest, TheWheelLeavesTheCountAlone) {
  SetText(QStringLiteral("3"));
  // An angle of 120 is one notch of an ordinary wheel, enough for a stock spin box to step from 3
  // to 4.
  QWheelEvent wheel(QPointF(10, 10), field.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&field, &wheel);
  EXPECT_EQ(Text(), QStringLiteral("3"));
}

// The columns of a picture from the first to the last that hold a dark pixel.
struct Ink {
  // -1 in both means that no dark pixel was found, and Width is then 0. Both ends are included:
  // columns 5 to 9 are 5 wide.
  int left = -1;
  int right = -1;
  int Width() const { return right < 0 ? 0 : right - left + 1; }
};

// Goes through the columns from left to right and leaves each at its first dark pixel. The left
// end is set once and the right end moves along. Pale edge pixels from smoothing, at a grey of 128
// or more, do not count.
Ink InkOf(const QImage& image) {
  Ink ink;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (ink.left < 0) ink.left = x;
        ink.right = x;
        break;
      }
  return ink;
}

// How wide `text` draws in `font` with nothing in its way.
int FreeInkWidth(const QString& text, const QFont& font) {
  QImage image(1000, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The y of 70 is the baseline, not the top. Starting at 20 in a picture 1000 wide leaves room on
  // both sides, so nothing is clipped.
  painter.drawText(20, 70, text);
  painter.end();
  return InkOf(image).Width();
}

class CountFieldShows : public ::testing::TestWithParam<const char*> {
protected:
  CountFieldShows() {
    // Away from the field, so no cursor is drawn in it.
    window.controls().NameHeader->setFocus();
  }
  // Declared ahead of the two references below, which are bound to widgets inside it.
  testing::RecordedWindow window;
  CountField& field = *window.controls().SheetCount;
  QLineEdit& edit = *field.findChild<QLineEdit*>();
};

// The window's own field, font and size: the whole number is drawn inside the
// edit area, none of it cut off or scrolled away.
TEST_P(CountFieldShows, TheWholeNumber) {
  const QString text = QString::fromUtf8(GetParam());
  window.SetCount(text);
  // The checks below mean something only at the size the field has in the window.
  ASSERT_EQ(field.geometry(), QRect(422, 57, 73, 26));
  const Ink shown = InkOf(edit.grab().toImage());
  // Ink in the first or last column would suggest a digit cut off at the edge. A field that draws
  // nothing fails here too, as left is then -1.
  EXPECT_GT(shown.left, 0);
  EXPECT_LT(shown.right, edit.width() - 1);
  // The free width is measured in the font the edit uses at that moment, which may be a reduced
  // one. A number scrolled partly out of view would come out narrower than that; one pixel is
  // allowed for rounding.
  EXPECT_NEAR(shown.Width(), FreeInkWidth(text, edit.font()), 1);
  EXPECT_GE(QFontInfo(edit.font()).pixelSize(), 10) << "too small to read";
}

// The last value is the longest a signed 32-bit number can be, eleven characters with its sign.
INSTANTIATE_TEST_SUITE_P(Numbers, CountFieldShows,
                         ::testing::Values("1", "99999", "100000", "2147483647", "-2147483648"));

// A long number is drawn smaller only while it is there.
TEST_F(CountFieldShows, AShortNumberAfterALongOneIsDrawnInTheFieldsFont) {
  window.SetCount(QStringLiteral("-2147483648"));
  // Makes sure the long number did change the font; otherwise the comparison after the short one
  // would prove nothing.
  EXPECT_NE(edit.font(), field.font());
  window.SetCount(QStringLiteral("7"));
  EXPECT_EQ(edit.font(), field.font());
}

} // namespace
} // namespace morvela
