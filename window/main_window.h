#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "outputs/destinations.h"
#include "outputs/glyph_set.h"
#include "sheet/print_run.h"
#include "window/print_runner.h"
#include "window/printer_setup.h"
#include "window/window_requests.h"
#include "window/window_settings.h"

class QAction;
class QCheckBox;
class QLabel;
class QSettings;
class QToolButton;

namespace morvela {

class CountField;
class PictureButton;
class RadioGroup;

// What the window asks of the world outside it; what is left empty asks the
// real one (the printing service, the printers, the files).
struct WindowServices {
  // Opens where a run's sheets go, on the run's thread; stopAsked tells it
  // when to give up a request the printing service keeps waiting. Throws
  // PrintFailure when it cannot.
  std::function<std::unique_ptr<Destination>(const Target& target, const StopAsked& stopAsked)> OpenDestination;
  PrinterSetup::Service Printers;
};

// The main window: the print options and a picture button for each sheet
// type in a client area of its own, under a menu bar whose choices are all
// off at first. A click on a picture prints as many sheets of its type as
// the count field says, each with problems of its own.
//
// Its controls and menu entries carry object names (clientArea, sheetCount,
// nameHeader, answers, problemCount, printerSetup, …; each picture its sheet
// type's name, its pressed twin that name with "-pressed").
class MainWindow final : public QMainWindow {
  Q_OBJECT

public:
  // settings: where the window's choices are kept between starts, read now
  // and written as they change; none keeps nothing.
  explicit MainWindow(QSettings* settings = nullptr, WindowServices services = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  // A picture button of one sheet type, with its pressed twin lying under it.
  struct SheetButton {
    TSheetType Type;
    PictureButton* Picture;
    PictureButton* PressedTwin;
  };

  void AddControls();
  void AddSheetButtons();
  void AddMenus();
  void KeepChanges();
  WindowChoices Choices() const;
  void Restore(const WindowChoices& choices);
  void Remember();
  void Press(const SheetButton& button);
  void Release(const SheetButton& button);
  void ReleaseAll();

  // Prints the count field's number of sheets of the type, one job a sheet,
  // or shows them first when 印刷前にプレビュー is on.
  void PrintSheets(TSheetType type);
  // ファイル ▸ ほかの筆算プリント…: the dialog's kind printed as a picture's
  // click prints, or as a class set.
  void PrintOtherKind();
  // ファイル ▸ まとめプリント…: the dialog's review printed as a picture's click
  // prints, or as a class set.
  void PrintReviews();
  void ChoosePrinter();
  // 設定 ▸ ブラウザ版のアドレス…, kept at once.
  void ChoosePageAddress();
  // ファイル ▸ シート番号から印刷… and ファイル ▸ クラス分を印刷….
  void ReprintFromCode();
  void PrintClassSet();
  void PrintClassSet(const KindChoice& kind);
  void PrintClassSet(const Review& review);

  // A run of sheets as a click asks for it: nothing for a count of none,
  // a question first for many pages.
  void StartClick(const RunRequest& request);
  // A run as the window starts it: shown first when asked to, then printed.
  void Start(const RunRequest& request);
  void Preview(const RunRequest& request);
  // Prints the request where the sheets go now, asking first before it
  // replaces a file.
  void Print(const RunRequest& request);
  // over: the window the run is started from, when it is not this one.
  void Run(const RunRequest& request, PrintRunner::Open open, QWidget* over = nullptr);
  void RunEnded();

  // The pictures, read on the window's thread when first needed.
  const GlyphSet& Glyphs();
  // The pictures as a run's thread reads them: loaded before its run
  // starts, and only read while it runs. Throws when they could not be read.
  const GlyphSet& RunGlyphs() const;

  std::optional<GlyphSet> glyphs_;
  std::string glyphsFailure_;  // why the pictures could not be read, when they could not
  QSettings* settings_;
  WindowServices services_;
  PrinterSetup printerSetup_;
  PrintRunner runner_;
  std::vector<SheetButton> sheetButtons_;
  bool restoring_ = false;
  bool closeAfterRun_ = false;

  // The window as it was before it had a menu bar: 519 × 331 pixels under
  // it, holding every control below.
  QWidget* clientArea_ = nullptr;
  CountField* sheetCount_ = nullptr;
  QCheckBox* nameHeader_ = nullptr;
  QCheckBox* answers_ = nullptr;
  RadioGroup* problemCount_ = nullptr;
  // What ほかの筆算プリント… and まとめプリント… printed last.
  KindChoice kind_;
  ReviewChoice review_;
  // The menus' choices: 設定 ▸ ….
  QAction* previewFirst_ = nullptr;
  QAction* withKeys_ = nullptr;
  QAction* withCode_ = nullptr;
  QAction* withHeading_ = nullptr;
  QAction* withGrid_ = nullptr;
  QAction* withNumbers_ = nullptr;
  QAction* withQr_ = nullptr;
  QAction* monoKeys_ = nullptr;
  // ブラウザ版のアドレス…: where the QR codes' links lead; empty for none.
  QString pageAddress_;
};

} // namespace morvela
