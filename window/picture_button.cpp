#include "window/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvela {

PictureButton::PictureButton(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setFocusPolicy(Qt::NoFocus);
  resize(picture_.size());
}

void PictureButton::SetFaceShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  if (OnMouseDown) OnMouseDown(event->button());
  event->accept();
}

// The second press of a double click shows the pressed look but is no click:
// one double click runs the command once.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftPressed_ = false;
  if (OnMouseDown) OnMouseDown(event->button());
  event->accept();
}

// The click runs before the release is handled, so the pressed look stays
// for as long as the click's work takes.
void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  bool click = false;
  if (event->button() == Qt::LeftButton) {
    click = leftPressed_ && rect().contains(event->position().toPoint());
    leftPressed_ = false;
  }
  if (click && OnClick) OnClick();
  if (OnMouseUp) OnMouseUp(event->button());
  event->accept();
}

} // namespace morvela
