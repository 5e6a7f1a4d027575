#pragma once

// Helpers for the tests of the window's menus, preview, progress and kept
// choices: a window whose runs are recorded, boxes answered as a user would,
// and settings kept in a folder of the test's own.

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/recording_destination.h"
#include "window/main_window.h"
#include "window_support.h"

namespace morvela::testing::flow {

// The begin of every page of a run: what the page showed.
std::vector<PageInfo> BegunPages(const std::vector<DrawOp>& run);
// The texts a page wrote (answers, a name, a code).
std::vector<std::string> TextsOf(const std::vector<DrawOp>& page);

// The window of the main tests, its runs drawn on portrait pages, the
// paper a run gets by default.
class RecordedWindow : public testing::RecordedWindow {
public:
  explicit RecordedWindow(QSettings* settings = nullptr) : testing::RecordedWindow(settings, PageSize{4960, 7016}) {}
};

// Answers each modal window once, closing it with Escape unless told otherwise.
class BoxAnswerer : public ModalWatcher {
public:
  explicit BoxAnswerer(std::function<void(QWidget*)> answer = {}) : ModalWatcher(std::move(answer), Qt::Key_Escape) {}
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
