#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

namespace morvela {

// The count field: a whole number with up and down arrows and no bounds.
// The field keeps whatever text it holds; the number is read from the text
// when asked for, so a field that holds no number counts as 0. Digits and
// signs typed in their full-width forms (as a Japanese input method gives
// them) are taken as the ASCII ones. The text is drawn smaller when the
// field's font would not show all of it.
class CountField final : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit CountField(QWidget* parent = nullptr);

  // The text as a signed 32-bit number: an optional sign and decimal digits,
  // ASCII or full-width, nothing else; anything that is not such a number,
  // or lies outside 32 bits, is 0.
  std::int32_t Value() const;
  void SetValue(std::int32_t value);

  // One step up or down whatever `steps` says, as the arrows and the up and
  // down keys give it. Past the ends of the 32-bit range the value wraps
  // around (2147483647 + 1 is -2147483648), as 32-bit arithmetic does.
  void stepBy(int steps) override;

  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

protected:
  bool event(QEvent* event) override;
  StepEnabled stepEnabled() const override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void FitText();
};

// The number a text stands for, as the count field reads it.
std::int32_t WholeNumberOf(const QString& text);

} // namespace morvela
