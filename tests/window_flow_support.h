#pragma once

// Helpers for the tests of the window's menus, preview, progress and kept
// choices: a window whose runs are recorded, boxes answered as a user would,
// and settings kept in a folder of the test's own.

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/recording_destination.h"
#include "ui/main_window.h"

namespace morvela::testing::flow {

// The begin of every page of a run: what the page showed.
std::vector<PageInfo> BegunPages(const std::vector<DrawOp>& run);
// The texts a page wrote (answers, a name, a code).
std::vector<std::string> TextsOf(const std::vector<DrawOp>& page);

// A main window whose runs are drawn on recording destinations, one a run.
class RecordedWindow {
public:
  explicit RecordedWindow(QSettings* settings = nullptr);
  ~RecordedWindow();

  MainWindow& window() { return *window_; }
  void Click(TSheetType type);
  void SetCount(const QString& text);

  std::vector<std::vector<DrawOp>> runs;  // every destination's calls, one entry a run
  // Called before every call on the destination (with its name); may throw.
  std::function<void(const std::string&)> before;
  int begun = 0;  // pages begun over all runs

private:
  std::unique_ptr<MainWindow> window_;
};

// Answers the modal windows that open while it lives, each once: records
// it and hands it to `answer`, which must close it (default: Escape).
class BoxAnswerer {
public:
  struct Seen {
    QString className, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };

  explicit BoxAnswerer(std::function<void(QWidget*)> answer = {});
  std::vector<Seen> seen;

private:
  void Poll();
  std::function<void(QWidget*)> answer_;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// Clicks the button of a message box whose text is given; fails the test
// when the box has none.
void ClickButton(QWidget* modal, const QString& text);
void ClickButton(QWidget* modal, QMessageBox::StandardButton button);

// Runs the event loop until `done` holds or a generous limit passes.
bool WaitFor(const std::function<bool()>& done);

// Settings in a folder of the test's own, never the user's.
class PrivateSettings {
public:
  PrivateSettings();
  // A new settings object on the same file, as a new start of the program
  // would read it.
  std::unique_ptr<QSettings> Open() const;
  QString Folder() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
};

} // namespace morvela::testing::flow
