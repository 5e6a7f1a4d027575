#include "window/radio_group.h"

#include <QFontMetrics>
#include <QPainter>

namespace morvela {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent), columns_(columns) {
  group_.setExclusive(true);
  for (const QString& text : items) {
    auto* item = new QRadioButton(text, this);
    group_.addButton(item, static_cast<int>(items_.size()));
    items_.push_back(item);
  }
  connect(&group_, &QButtonGroup::idToggled, this, [this] { TabToSelection(); });
  Arrange();
  TabToSelection();
}

void RadioGroup::SetItemIndex(int index) { Item(index)->setChecked(true); }

// Tab enters the group at the selected item; the arrow keys move within it.
void RadioGroup::TabToSelection() {
  for (QRadioButton* item : items_) item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::resizeEvent(QResizeEvent*) { Arrange(); }

// The items share the room below the frame's top line evenly: equal columns
// with a margin of a few pixels, equal rows, the odd pixels split above and
// below.
void RadioGroup::Arrange() {
  if (items_.empty() || columns_ < 1) return;
  const int count = static_cast<int>(items_.size());
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = QFontMetrics(font()).height();
  const int room = height() - textHeight - 5;
  const int itemWidth = (width() - 10) / columns_;
  const int itemHeight = room / perColumn;
  const int top = textHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i)
    items_[static_cast<std::size_t>(i)]->setGeometry(8 + (i / perColumn) * itemWidth,
                                                     top + (i % perColumn) * itemHeight, itemWidth, itemHeight);
}

// An etched frame, a dark line with a light one beside it, starting half a
// line of text down as if a caption sat on it.
void RadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = QFontMetrics(font()).height() / 2 - 1;
  const QRect frame(0, top, width() - 1, height() - top - 1);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::white);
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
}

} // namespace morvela
