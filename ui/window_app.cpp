/*
 * Constructs the Qt application object, names it Morvela and returns 0.
 */
#include "ui/window_app.h"

#include <QApplication>

namespace morvela {

int RunWindow(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvela"));
  return 0;
}

} // namespace morvela
