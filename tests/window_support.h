#pragma once

// Helpers for the tests of the main window: a window that prints on
// recording destinations, what a recorded sheet shows, and a watcher that
// answers the modal boxes the window opens.

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "window/main_window.h"

namespace morvela::testing {

// What the window looked like when a sheet began.
struct SheetState {
  bool windowEnabled = true;
  std::vector<bool> pictureShown;  // in the order of the sheet types
  std::vector<bool> twinShown;
};

// A main window whose clicks print on recording destinations, one a click.
class RecordedWindow {
public:
  // Landscape: the rows are so short that the writing lines of a row, not
  // the width of a column, set the height of the digits.
  static constexpr PageSize kPage{7016, 4960};

  // settings: where the window keeps its choices (none: it keeps none).
  explicit RecordedWindow(QSettings* settings = nullptr, PageSize page = kPage);
  ~RecordedWindow();

  MainWindow& window() { return *window_; }
  // The window point at the middle of a child.
  static QPoint Middle(const QWidget* child) { return child->geometry().center(); }
  QPoint Middle(TSheetType type) const { return Middle(window_->ButtonOf(type).Picture); }
  void Click(TSheetType type);
  void SetCount(const QString& text);

  std::vector<std::vector<DrawOp>> runs;  // every destination's calls, one entry a click
  std::vector<SheetState> sheets;         // one entry a begun sheet
  int Begun() const { return static_cast<int>(sheets.size()); }  // pages begun over all runs
  // Called before every call on the destination (with its name); may throw.
  std::function<void(const std::string&)> before;
  // When set, opening the destination fails with this text, as it does when
  // the printing service is out of reach.
  std::optional<std::string> openFailure;

private:
  std::unique_ptr<MainWindow> window_;
};


// What the library draws for a sheet of the type showing the page's problems:
// the drawing a window with these options must make.
std::vector<DrawOp> ReferenceDrawing(TSheetType type, const SheetOptions& options, const PageInfo& page,
                                     PageSize area);

// The calls as readable lines, for comparing drawings; images by glyph.
std::vector<std::string> Describe(const std::vector<DrawOp>& ops);

// The writing lines of a problem row, as the sheet shows them: the pitch of
// the rows over the height of the times signs (digit height is one line when
// the page is landscape).
int LinesPerRow(const std::vector<DrawOp>& sheet);

// Answers the modal windows that open while it lives, each once: records
// it and hands it to `answer`, which must close it (default: the key given,
// Return for the box's default button).
class ModalWatcher {
public:
  struct Seen {
    QString className, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };

  explicit ModalWatcher(std::function<void(QWidget*)> answer = {}, Qt::Key key = Qt::Key_Return);
  std::vector<Seen> seen;

private:
  void Poll();
  std::function<void(QWidget*)> answer_;
  Qt::Key key_;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

} // namespace morvela::testing
