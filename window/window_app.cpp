#include "window/window_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

#include <fontconfig/fontconfig.h>

#include <exception>
#include <thread>

#include "window/main_window.h"
#include "window/translations.h"
#include "window/window_pictures.h"

namespace morvela {

int RunWindow(int& argc, char** argv) {
  // Every position and size of the window is in pixels; a display scale would
  // stretch the pictures and misplace the controls.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");

  // The window's text needs fontconfig, whose start (reading its settings
  // and font caches) is as long as Qt's: it runs beside it.
  std::thread fontconfig([] { FcInit(); });
  QApplication app(argc, argv);
  // The name only, no display name: Qt would append a display name to the
  // window's caption. Message boxes are given the title themselves.
  QApplication::setApplicationName(QStringLiteral("Morvela"));
  QApplication::setWindowIcon(ProgramIcon());
  // Matches the window to its menu entry on Wayland.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.morvela.Morvela"));
  UseJapanese(app);
  // The window's choices are kept between starts, in the user's settings
  // (~/.config/Morvela/Morvela.conf).
  QSettings settings(QStringLiteral("Morvela"), QStringLiteral("Morvela"));
  fontconfig.join();
  try {
    MainWindow window(&settings);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& failure) {
    QMessageBox::critical(nullptr, QStringLiteral("Morvela"), QString::fromUtf8(failure.what()));
    return 1;
  }
}

} // namespace morvela
