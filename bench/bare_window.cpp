// An empty Qt Widgets window with the main window's client size (519 x 331):
// the least any Qt Widgets program pays before its window is on the screen,
// which bench/window_start.sh sets the program's own start against.
// Built as text_window (WITH_TEXT), it also writes one Japanese word in the
// IPA face, measured before the window is shown as a layout would: the least
// a window pays that writes anything.
#include <QApplication>
#include <QWidget>
#ifdef WITH_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  window.setFixedSize(519, 331);
#ifdef WITH_TEXT
  QFont face(QStringLiteral("IPAPGothic"));
  face.setPixelSize(15);
  face.setStyleStrategy(QFont::NoFontMerging);
  auto* label = new QLabel(QStringLiteral("枚数"), &window);
  label->setFont(face);
  label->setGeometry(10, 10, label->sizeHint().width(), label->sizeHint().height());
#endif
  window.show();
  return QApplication::exec();
}
