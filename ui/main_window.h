#pragma once

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "problems/sheet_types.h"
#include "sheet/canvas.h"
#include "sheet/glyph_set.h"
#include "sheet/sheet_renderer.h"
#include "ui/picture_button.h"
#include "ui/radio_group.h"
#include "ui/spin_edit.h"

namespace morvela {

// The main window: the print options and five picture buttons, one for each
// sheet type. A click on a picture prints as many sheets of its type as the
// count field says, each with problems of its own.
class TForm1 final : public QWidget {
  Q_OBJECT

public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Where the sheets of one click go; called once a click that prints.
  using CanvasFactory = std::function<std::unique_ptr<Canvas>()>;
  void SetCanvasFactory(CanvasFactory factory) { canvasFactory_ = std::move(factory); }
  // The printer that the setup dialog configured last.
  QPrinter& Printer() { return *printer_; }

  // The options, as the controls hold them.
  bool TimesThree() const { return CheckBox4->isChecked(); }
  SheetOptions Options() const;

  // Handlers.
  void FormCreate();
  void Image1Click();
  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image5Click();
  void ImageMouseDown(int image);  // image 1 to 5
  void ImageMouseUp(int image);
  void BitBtn1Click();
  // The links from the pictures to the commands: set TimesThree, run the command.
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  // The commands of the five sheet types.
  void Button11Click();
  void Button12Click();
  void Button15Click();
  void Button3Click();
  void Button4Click();
  // Prints one sheet from the problem table; throws PrintFailure.
  void Button1Click(Canvas& canvas);
  // Puts the picture of GlyphCode into the scratch picture.
  void print02Click() { selector_.print02Click(); }

  QLabel* Label1;
  TSpinEdit* SpinEdit1;
  QCheckBox* CheckBox1;
  QToolButton* BitBtn1;
  QCheckBox* CheckBox3;
  TRadioGroup* RadioGroup1;
  QLabel* Label2;
  QCheckBox* CheckBox4;  // holds TimesThree; never shown
  // Image1 to Image5 are the pictures, Image6 to Image10 their pressed twins.
  PictureButton *Image1, *Image2, *Image3, *Image4, *Image5;
  PictureButton *Image6, *Image7, *Image8, *Image9, *Image10;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  PictureButton* Picture(int image) const;
  PictureButton* Twin(int image) const;
  void Link(TSheetType type);
  void Command(TSheetType type);
  void RunClick(void (TForm1::*link)());
  void ShowFailure(const QString& text);
  std::unique_ptr<Canvas> PrinterCanvas();

  std::unique_ptr<QPrinter> printer_;
  bool printerChosen_ = false;  // the setup dialog was confirmed at least once
  CanvasFactory canvasFactory_;
  GlyphSelector selector_;
  bool commandRunning_ = false;
};

// The program's icon in all its sizes.
QIcon ProgramIcon();

// The window of the running program.
extern TForm1* Form1;

} // namespace morvela
