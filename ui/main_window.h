#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "outputs/destinations.h"
#include "outputs/glyph_set.h"
#include "sheet/print_run.h"
#include "sheet/sheet_renderer.h"
#include "ui/picture_button.h"
#include "ui/radio_group.h"
#include "ui/count_field.h"
#include "ui/window_settings.h"

class QSettings;

namespace morvela {

// A picture button of one sheet type, with its pressed twin lying under it.
struct SheetButton {
  TSheetType Type;
  PictureButton* Picture;
  PictureButton* PressedTwin;
};

// The main window: the print options and a picture button for each sheet
// type in a client area of its own, under a menu bar whose choices are all
// off at first. A click on a picture prints as many sheets of its type as
// the count field says, each with problems of its own.
class MainWindow final : public QMainWindow {
  Q_OBJECT

public:
  // settings: where the window's choices are kept between starts, read now
  // and written as they change; none keeps nothing.
  explicit MainWindow(QSettings* settings = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Where the sheets of one click go; asked once a click that prints.
  using DestinationFactory = std::function<std::unique_ptr<Destination>()>;
  void SetDestinationFactory(DestinationFactory factory) { destinationFactory_ = std::move(factory); }
  // The names of the printers there are, asked when a printer kept from an
  // earlier start is about to be used; throws PrintFailure when the printing
  // service cannot say.
  using PrinterNames = std::function<QStringList()>;
  void SetPrinterNames(PrinterNames names) { printerNames_ = std::move(names); }
  // The papers a printer offers ('' for the default printer), asked when a
  // paper kept from an earlier start is about to be used on it.
  using PrinterPapers = std::function<QList<QPageSize>(const QString& queue)>;
  void SetPrinterPapers(PrinterPapers papers) { printerPapers_ = std::move(papers); }

  // The options as the controls and the menu hold them.
  SheetOptions Options() const;
  // What a click on the type's picture asks for, before its seeds are read.
  RunRequest RequestFor(TSheetType type) const;
  // Where the sheets go now: the printer chosen in the setup (now or at an
  // earlier start), else the default one.
  Target PrintTarget() const;
  // The printer the setup dialog confirmed last, or nullptr before it was.
  const QPrinter* ChosenPrinter() const { return printer_.get(); }
  // The choices as they would be kept now.
  WindowChoices Choices() const;
  bool Running() const { return running_; }

  // Prints the count field's number of sheets of the type, one job a sheet,
  // or shows them first when 印刷前にプレビュー is on.
  void PrintSheets(TSheetType type);
  // Opens the printer setup dialog.
  void ChoosePrinter();
  // ファイル ▸ シート番号から印刷… and ファイル ▸ クラス分を印刷….
  void ReprintFromCode();
  void PrintClassSet();

  const std::vector<SheetButton>& SheetButtons() const { return sheetButtons_; }
  const SheetButton& ButtonOf(TSheetType type) const;

  // The window as it was before it had a menu bar: 519 × 331 pixels under
  // it, holding every control below.
  QWidget* ClientArea;
  QLabel* CountLabel;
  CountField* SheetCount;
  QCheckBox* NameHeader;
  QToolButton* PrinterSetup;
  QCheckBox* Answers;
  RadioGroup* ProblemCount;
  QLabel* VersionLabel;

  // The menus: ファイル, 設定 and ヘルプ.
  QAction* ReprintAction;
  QAction* ClassSetAction;
  QAction* QuitAction;
  QAction* PreviewFirst;
  QAction* WithKeys;
  QAction* WithCode;
  QAction* WithHeading;
  QAction* PrinterSetupAction;
  QAction* HelpAction;
  QAction* AboutAction;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void AddControls();
  void AddSheetButtons();
  void AddMenus();
  void Restore(const WindowChoices& choices);
  void Remember();
  void Press(const SheetButton& button);
  void Release(const SheetButton& button);
  void ReleaseAll();

  // A run as the window starts it: shown first when asked to, then printed.
  void Start(RunRequest request);
  void Preview(const RunRequest& request);
  // Prints the request where the sheets go now, asking first before it
  // replaces a file.
  void Print(const RunRequest& request);
  // Prints the request on the destination opened, with progress and 中止
  // when it has more than one page; says how it ended when it did not print
  // everything.
  void Run(const RunRequest& request, const std::function<std::unique_ptr<Destination>()>& open);
  // A printer kept from an earlier start that is gone: the sheets go to the
  // default one instead, and the user is told so, once. False when the
  // printing service cannot say: the run is not started, and the choice kept.
  bool CheckKeptPrinter(const RunRequest& request);
  // A kept paper that cannot be used: the printer's own is used, and the user
  // is told so, once.
  void CheckKeptPaper();
  std::unique_ptr<QPrinter> PreviewPrinter() const;

  const GlyphSet& Glyphs();

  std::optional<GlyphSet> glyphs_;
  QSettings* settings_;
  std::vector<SheetButton> sheetButtons_;
  std::unique_ptr<QPrinter> printer_;                // the setup dialog's printer, once confirmed
  std::optional<PrinterSetupChoice> keptPrinter_;    // the printer kept from an earlier start
  DestinationFactory destinationFactory_;
  PrinterNames printerNames_;
  PrinterPapers printerPapers_;
  bool restoring_ = false;
  bool running_ = false;
  bool stopAsked_ = false;    // closing the window asked the run to stop
  bool closeAfterRun_ = false;
};

} // namespace morvela
