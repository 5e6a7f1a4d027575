#pragma once

// Helpers for the tests of the main window: a window that prints on
// recording canvases, and a watcher that answers the modal boxes it opens.

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "problems/problem_table.h"
#include "problems/sheet_types.h"
#include "support/recording_canvas.h"
#include "ui/main_window.h"

namespace morvela::testing {

// What the window looked like when a sheet's job began.
struct SheetState {
  bool windowEnabled = true;
  std::vector<bool> pictureShown;  // Image1 to Image5
  std::vector<bool> twinShown;     // Image6 to Image10
  bool timesThree = false;
  std::int32_t digitSlots = 0;
  std::vector<Candidate> problems;  // slots 1 to 41
};

std::vector<Candidate> FilledSlots();

// A main window whose clicks print on recording canvases, one a click.
class RecordedWindow {
public:
  RecordedWindow();
  ~RecordedWindow();

  TForm1& window() { return *window_; }
  // The window point at the middle of picture 1 to 5 (or of any child).
  QPoint Middle(QWidget* child) const;
  void ClickPicture(int image);
  void SetCount(const QString& text);

  std::vector<std::vector<CanvasOp>> runs;  // every canvas's calls, one entry a click
  std::vector<SheetState> sheets;           // one entry a begun job
  int pageReads = 0;
  // Called before every canvas call (with its name); may throw.
  std::function<void(const std::string&)> before;

private:
  std::unique_ptr<TForm1> window_;
};

// Answers every modal box that opens while it lives: records it and lets
// `answer` close it (default: Return, the box's default button).
class ModalWatcher {
public:
  struct Seen {
    QString className, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };

  explicit ModalWatcher(std::function<void(QWidget*)> answer = {});
  std::vector<Seen> seen;

private:
  void Poll();
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
};

// Runs the event loop until `done` holds or a generous limit passes.
bool WaitUntil(const std::function<bool()>& done);

} // namespace morvela::testing
