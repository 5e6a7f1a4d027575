#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace morvela {

// A picture that acts as a button with the mouse only: press, release and
// click, each handed to the window's handler.
//
// Hiding the picture stops it painting rather than hiding the widget, so
// whatever lies under it shows through: Qt drops the mouse grab of a widget
// that is hidden, and a pressed picture must still get its release.
class PictureButton final : public QWidget {
  Q_OBJECT

public:
  PictureButton(const QPixmap& picture, QWidget* parent);

  bool FaceShown() const { return shown_; }
  void SetFaceShown(bool shown);

  // A mouse button goes down over the picture (a second press of a double
  // click too).
  std::function<void(Qt::MouseButton)> OnMouseDown;
  // That button is released, wherever the pointer is; after OnClick.
  std::function<void(Qt::MouseButton)> OnMouseUp;
  // The left button, pressed over the picture, is released over it.
  std::function<void()> OnClick;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPixmap picture_;
  bool shown_ = true;
  bool leftPressed_ = false;  // a left press that may still become a click
};

} // namespace morvela
