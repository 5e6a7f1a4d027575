#include "window/count_field.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace morvela {
namespace {

// A line edit keeps this many pixels free inside its contents on either side
// of the text.
constexpr int kLineEditMargin = 2;
// How far a long number is first squeezed sideways, in percent of the
// font's width, before its font is made smaller: the digits stay tall.
constexpr int kNarrowestStretch = 65;
// Below this the digits are no longer legible; a text that needs a smaller
// font (far longer than any 32-bit number) scrolls as in any line edit.
constexpr int kSmallestPixelSize = 6;

// A Japanese input method types digits and signs in their full-width forms
// (１２, －３); each stands for the ASCII character it is the wide form of.
QString Narrowed(const QString& text) {
  QString narrow = text;
  for (QChar& c : narrow)
    if (c.decompositionTag() == QChar::Wide) c = c.decomposition().front();
  return narrow;
}

// What may be typed: digits, signs, the decimal separator (which the field
// accepts but never reads as a number) and control characters such as
// backspace and the clipboard keys.
bool TypeableChar(QChar c) {
  if (c.category() == QChar::Other_Control) return true;
  if (c >= u'0' && c <= u'9') return true;
  if (c == u'+' || c == u'-') return true;
  return QLocale().decimalPoint().contains(c);
}

bool Typeable(const QString& text) {
  for (const QChar c : text)
    if (!TypeableChar(c)) return false;
  return true;
}

// The width a line edit needs to show `text` without scrolling: the text and
// the cursor after it.
int ShownWidth(const QString& text, const QFont& font) {
  return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1;
}

// `font` squeezed sideways, then made smaller, as little as lets `text` fit
// `room` pixels.
QFont FittedFont(const QString& text, const QFont& font, int room) {
  if (ShownWidth(text, font) <= room) return font;
  QFont fitted = font;
  const int full = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  for (int pixels = full; pixels >= kSmallestPixelSize; --pixels) {
    fitted.setPixelSize(pixels);
    fitted.setStretch(QFont::Unstretched);
    // Widths shrink in proportion to the stretch, give or take the rounding
    // of each glyph, so the first guess is at most a step or two too wide.
    int stretch = QFont::Unstretched * room / ShownWidth(text, fitted);
    for (; stretch >= kNarrowestStretch; --stretch) {
      fitted.setStretch(std::min<int>(stretch, QFont::Unstretched));
      if (ShownWidth(text, fitted) <= room) return fitted;
    }
  }
  fitted.setStretch(kNarrowestStretch);
  return fitted;
}

} // namespace

std::int32_t WholeNumberOf(const QString& typed) {
  const QString text = Narrowed(typed);
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i == text.size()) return 0;
  // Collected as a negative number, which reaches one further than a positive.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 - (c.unicode() - u'0');
    if (value < kMin) return 0;
  }
  if (!negative) {
    if (value == kMin) return 0;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

CountField::CountField(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  connect(lineEdit(), &QLineEdit::textChanged, this, &CountField::FitText);
  SetValue(0);
}

std::int32_t CountField::Value() const { return WholeNumberOf(text()); }

void CountField::SetValue(std::int32_t value) { lineEdit()->setText(QString::number(value)); }

void CountField::stepBy(int steps) {
  if (steps == 0) return;
  // Unsigned arithmetic wraps where signed would overflow.
  const auto value = static_cast<std::uint32_t>(Value());
  SetValue(static_cast<std::int32_t>(steps > 0 ? value + 1u : value - 1u));
  selectAll();
}

QAbstractSpinBox::StepEnabled CountField::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

// A count with digits cut off or scrolled out of view reads as another
// number, so the text takes the field's font when it fits and a narrower or
// smaller one that fits otherwise.
void CountField::FitText() {
  // Until the field is shown its size is not its own: fitting the text to it
  // would only try font after font.
  if (!isVisible()) return;
  QLineEdit* const edit = lineEdit();
  const QMargins margins = edit->textMargins();
  const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * kLineEditMargin;
  const QFont fitted = FittedFont(edit->text(), font(), room);
  if (edit->font() != fitted) edit->setFont(fitted);
}

void CountField::changeEvent(QEvent* event) {
  QAbstractSpinBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitText();
}

void CountField::resizeEvent(QResizeEvent* event) {
  QAbstractSpinBox::resizeEvent(event);
  FitText();
}

void CountField::showEvent(QShowEvent* event) {
  QAbstractSpinBox::showEvent(event);
  FitText();
}

// Anything may stand in the field: what is not a number counts as 0 when the
// field is read, and pasted text is taken as it is.
QValidator::State CountField::validate(QString&, int&) const { return QValidator::Acceptable; }

void CountField::fixup(QString&) const {}

void CountField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      stepBy(1);
      event->accept();
      return;
    case Qt::Key_Down:
      stepBy(-1);
      event->accept();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Only the arrows step; a page key does nothing in the field.
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Refused like a wrong character, so it never reaches a default button.
      QApplication::beep();
      event->accept();
      return;
    default:
      break;
  }
  // With Ctrl, Alt or Meta a key is a shortcut (Ctrl+V pastes), not typing.
  const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const QString narrow = Narrowed(event->text());
  if (typing && !Typeable(narrow)) {
    QApplication::beep();
    event->accept();
    return;
  }
  if (typing && narrow != event->text()) {
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), narrow, event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QAbstractSpinBox::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

// Text composed through an input method is typed text too; what is being
// composed shows as the input method gives it. The spin box hands these
// events to its line edit itself, past inputMethodEvent.
bool CountField::event(QEvent* event) {
  if (event->type() != QEvent::InputMethod) return QAbstractSpinBox::event(event);
  const auto* composed = static_cast<QInputMethodEvent*>(event);
  const QString narrow = Narrowed(composed->commitString());
  QInputMethodEvent typed(composed->preeditString(), composed->attributes());
  if (Typeable(narrow))
    typed.setCommitString(narrow, composed->replacementStart(), composed->replacementLength());
  else
    QApplication::beep();
  const bool handled = QAbstractSpinBox::event(&typed);
  event->setAccepted(typed.isAccepted());
  return handled;
}

// The wheel does not count sheets: a stray scroll must not change the count.
void CountField::wheelEvent(QWheelEvent* event) { event->ignore(); }

} // namespace morvela
