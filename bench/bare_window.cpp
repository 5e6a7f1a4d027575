// An empty Qt Widgets window with the main window's client size (519 x 331):
// the least any Qt Widgets program pays before its window is on the screen,
// which bench/window_start.sh sets the program's own start against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  window.setFixedSize(519, 331);
  window.show();
  return QApplication::exec();
}
