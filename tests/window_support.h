#pragma once

// Helpers for the tests of the main window: its controls found by name, a
// window that prints on recording destinations, what a recorded sheet
// shows, boxes answered as a user would, and settings kept in a folder of
// the test's own.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "outputs/destinations.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "window/count_field.h"
#include "window/main_window.h"
#include "window/picture_button.h"
#include "window/radio_group.h"

namespace morvela::testing {

// The controls and menu entries of a main window, found by their object
// names; a test fails when one is missing.
struct Controls {
  explicit Controls(const QWidget& window);

  PictureButton* Picture(TSheetType type) const;
  PictureButton* Twin(TSheetType type) const;

  // The window as it was before it had a menu bar.
  QWidget* ClientArea;
  QLabel* CountLabel;
  CountField* SheetCount;
  QCheckBox* NameHeader;
  QToolButton* PrinterSetup;
  QCheckBox* Answers;
  RadioGroup* ProblemCount;
  QLabel* VersionLabel;
  // The menus: ファイル, 設定 and ヘルプ.
  QAction* OtherKindsAction;
  QAction* ReprintAction;
  QAction* ClassSetAction;
  QAction* QuitAction;
  QAction* PreviewFirst;
  QAction* WithKeys;
  QAction* WithCode;
  QAction* WithHeading;
  QAction* WithGrid;
  QAction* WithNumbers;
  QAction* WithQr;
  QAction* PageAddressAction;
  QAction* MonoKeys;
  QAction* PrinterSetupAction;
  QAction* HelpAction;
  QAction* AboutAction;

private:
  const QWidget& window_;
};

// The options the controls and the menu show, as a sheet would take them.
SheetOptions OptionsShown(const Controls& controls);

// The window point at the middle of a child.
inline QPoint Middle(const QWidget* child) { return child->geometry().center(); }

// Clicks the type's picture in a window, and waits for the run the click
// started, if any, to end.
void ClickPicture(const Controls& controls, TSheetType type);

// Waits for the run a window started to end, its box answered: runs print
// on a thread of their own. False when it did not end in time.
bool Settle(const QWidget& window);

// A destination's hook run on the window's thread, as a test's look at the
// window must be, while the run's thread waits; what it throws is thrown on
// the run's thread, where the destination was called.
std::function<void(const std::string&)> OnWindowThread(std::function<void(const std::string&)> hook);

// What the window looked like when a sheet began.
struct SheetState {
  bool windowEnabled = true;
  std::vector<bool> pictureShown;  // in the order of the sheet types
  std::vector<bool> twinShown;
};

// A main window whose clicks print on recording destinations, one a click,
// with the printing service's answers given by the test.
class RecordedWindow {
public:
  // Portrait, the paper a run gets by default.
  static constexpr PageSize kPortrait{4960, 7016};
  // Landscape: the rows are so short that the writing lines of a row, not
  // the width of a column, set the height of the digits.
  static constexpr PageSize kLandscape{7016, 4960};

  // settings: where the window keeps its choices (none: it keeps none).
  explicit RecordedWindow(QSettings* settings = nullptr, PageSize page = kPortrait);
  ~RecordedWindow();

  MainWindow& window() { return *window_; }
  const Controls& controls() const { return *controls_; }
  QPoint Middle(TSheetType type) const { return testing::Middle(controls_->Picture(type)); }
  // Clicks the type's picture and waits for the run to end.
  void Click(TSheetType type);
  // Triggers a menu entry and waits for the run it started, if any, to end.
  void Trigger(QAction* action);
  // Waits for the run under way, if any, to end.
  void Settle() { testing::Settle(*window_); }
  void SetCount(const QString& text);
  // Where the last run was sent; fails the test when none was.
  Target LastTarget() const;

  std::vector<std::vector<DrawOp>> runs;  // every destination's calls, one entry a click
  std::vector<Target> targets;            // where each run was sent, one entry a destination opened
  std::vector<SheetState> sheets;         // one entry a begun sheet
  int Begun() const { return static_cast<int>(sheets.size()); }  // pages begun over all runs
  // Called before every call on the destination (with its name), on the
  // window's thread; may throw.
  std::function<void(const std::string&)> before;
  // When set, opening the destination fails with this text, as it does when
  // the printing service is out of reach.
  std::optional<std::string> openFailure;
  // When set, opens the destination in place of the recording one, on the
  // run's thread.
  std::function<std::unique_ptr<Destination>()> openInstead;
  // The printing service's printers and their papers; unset asks the real one.
  PrinterSetup::Service printers;

private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<Controls> controls_;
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

// The begin of every page of a run: what the page showed.
std::vector<PageInfo> BegunPages(const std::vector<DrawOp>& run);
// The texts a page wrote (answers, a name, a code).
std::vector<std::string> TextsOf(const std::vector<DrawOp>& page);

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

// Answers each modal window once, closing it with Escape unless told otherwise.
class BoxAnswerer : public ModalWatcher {
public:
  explicit BoxAnswerer(std::function<void(QWidget*)> answer = {}) : ModalWatcher(std::move(answer), Qt::Key_Escape) {}
};

// Clicks the button of a message box whose text is given; fails the test
// when the box has none.
void ClickButton(QWidget* modal, const QString& text);
void ClickButton(QWidget* modal, QMessageBox::StandardButton button);

// Answers the printer setup dialog as a user would: output to a file, then
// OK or Cancel.
std::function<void(QWidget*)> ChooseFile(const QString& fileName, QDialogButtonBox::StandardButton button);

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

} // namespace morvela::testing
