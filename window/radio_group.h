#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace morvela {

// A framed group of radio buttons without caption, filled column by column
// from the top. Exactly one item stays selected: the user can move the
// selection but not clear it.
class RadioGroup final : public QWidget {
  Q_OBJECT

public:
  RadioGroup(const QStringList& items, int columns, QWidget* parent);

  int ItemIndex() const { return group_.checkedId(); }
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Arrange();
  void TabToSelection();

  int columns_;
  QButtonGroup group_;
  std::vector<QRadioButton*> items_;
};

} // namespace morvela
