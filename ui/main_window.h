#pragma once

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "sheet/destinations.h"
#include "sheet/glyph_set.h"
#include "sheet/sheet_renderer.h"
#include "ui/picture_button.h"
#include "ui/radio_group.h"
#include "ui/spin_edit.h"

namespace morvela {

// A picture button of one sheet type, with its pressed twin lying under it.
struct SheetButton {
  TSheetType Type;
  PictureButton* Picture;
  PictureButton* PressedTwin;
};

// The main window: the print options and a picture button for each sheet
// type. A click on a picture prints as many sheets of its type as the count
// field says, each with problems of its own.
class MainWindow final : public QWidget {
  Q_OBJECT

public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Where the sheets of one click go; asked once a click that prints.
  using DestinationFactory = std::function<std::unique_ptr<Destination>()>;
  void SetDestinationFactory(DestinationFactory factory) { destinationFactory_ = std::move(factory); }

  // The options as the controls hold them.
  SheetOptions Options() const;
  // Where the sheets go now: the printer chosen in the setup, else the default one.
  Target PrintTarget() const;
  // The printer the setup dialog confirmed last, or nullptr before it was.
  const QPrinter* ChosenPrinter() const { return printer_.get(); }

  // Prints the count field's number of sheets of the type, one job a sheet.
  void PrintSheets(TSheetType type);
  // Opens the printer setup dialog.
  void ChoosePrinter();

  const std::vector<SheetButton>& SheetButtons() const { return sheetButtons_; }
  const SheetButton& ButtonOf(TSheetType type) const;

  QLabel* CountLabel;
  TSpinEdit* SheetCount;
  QCheckBox* NameHeader;
  QToolButton* PrinterSetup;
  QCheckBox* Answers;
  TRadioGroup* ProblemCount;
  QLabel* VersionLabel;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void AddSheetButtons();
  void Press(const SheetButton& button);
  void Release(const SheetButton& button);
  void ShowFailure(const QString& text);

  const GlyphSet& Glyphs();

  std::optional<GlyphSet> glyphs_;
  std::vector<SheetButton> sheetButtons_;
  std::unique_ptr<QPrinter> printer_;  // made when the setup dialog is first opened
  DestinationFactory destinationFactory_;
  bool running_ = false;
};

// The program's icon in all its sizes.
QIcon ProgramIcon();

} // namespace morvela
