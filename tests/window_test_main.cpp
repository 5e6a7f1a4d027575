// The window tests run on Qt's offscreen platform unless told otherwise.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Whatever the window or Qt's dialogs keep (the file dialog keeps its last
  // folder) goes to a folder of the tests' own, never the user's.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvela"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
