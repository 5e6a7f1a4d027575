#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>

#include "problems/sheet_types.h"
#include "sheet/cups_canvas.h"
#include "sheet/pdf_canvas.h"

namespace morvela {

TForm1* Form1 = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// The window's own face is a Windows font that Linux rarely has; the nearest
// free one with the same proportional kana is IPA P Gothic.
QFont WindowFont(int pixelSize) {
  static const QString face = QStringLiteral("ＭＳ Ｐゴシック");
  static const bool substituted = [] {
    QFont::insertSubstitutions(face, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                      QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                                      QStringLiteral("Droid Sans Fallback")});
    return true;
  }();
  Q_UNUSED(substituted);
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

// Text colour for every state: the window looks the same while a sheet
// prints and the controls are disabled.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

QPixmap ButtonPicture(int number) {
  return QPixmap(QStringLiteral(":/buttons/image%1.png").arg(number));
}

// The printer-setup picture, with its bottom-left colour made transparent.
QIcon SetupPicture() {
  const QImage image(QStringLiteral(":/buttons/setup.bmp"));
  QPixmap picture = QPixmap::fromImage(image);
  if (!image.isNull())
    picture.setMask(picture.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
  return QIcon(picture);
}

bool PressesPicture(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// Disables the window for one sheet and enables it again however the sheet
// ends, giving the keyboard focus back to where it was: Qt takes the focus
// away from a control that is disabled.
class DisabledWhilePrinting {
public:
  explicit DisabledWhilePrinting(QWidget& window) : window_(window), focus_(window.focusWidget()) {
    window_.setEnabled(false);
  }
  ~DisabledWhilePrinting() {
    // Clicks made while the job ran wait in the queue: let them meet the
    // disabled window and be dropped, or they would start a command now.
    QCoreApplication::processEvents();
    window_.setEnabled(true);
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  }
  DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
  DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
  QWidget& window_;
  QPointer<QWidget> focus_;
};

// What the setup dialog shows of the printer it is opened on.
void CopySetup(const QPrinter& from, QPrinter& to) {
  to.setPrinterName(from.printerName());
  to.setOutputFormat(from.outputFormat());
  to.setOutputFileName(from.outputFileName());
  to.setPageLayout(from.pageLayout());
  to.setCopyCount(from.copyCount());
  to.setCollateCopies(from.collateCopies());
  to.setColorMode(from.colorMode());
  to.setDuplex(from.duplex());
}

class RunningFlag {
public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

private:
  bool& flag_;
};

} // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icon/morvela-%1.png").arg(size), QSize(size, size));
  return icon;
}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      selector_(Form2()) {
  setWindowTitle(QStringLiteral("Morvela　2012.12.28"));
  setWindowIcon(ProgramIcon());
  setFixedSize(519, 331);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kNavy);
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(WindowFont(15));

  // The twins first, so that each picture lies over its twin and takes the mouse.
  const struct {
    int left, top, twinLeft;
  } places[] = {{24, 22, 24}, {128, 22, 128}, {225, 22, 224}, {24, 127, 24}, {24, 228, 24}};
  PictureButton** pictures[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
  PictureButton** twins[] = {&Image6, &Image7, &Image8, &Image9, &Image10};
  for (int i = 0; i < 5; ++i) {
    *twins[i] = new PictureButton(ButtonPicture(i + 6), this);
    (*twins[i])->move(places[i].twinLeft, places[i].top);
  }
  void (TForm1::*clicks[])() = {&TForm1::Image1Click, &TForm1::Image2Click, &TForm1::Image3Click,
                                &TForm1::Image4Click, &TForm1::Image5Click};
  for (int i = 0; i < 5; ++i) {
    PictureButton* picture = *pictures[i] = new PictureButton(ButtonPicture(i + 1), this);
    picture->move(places[i].left, places[i].top);
    const int image = i + 1;
    picture->OnMouseDown = [this, image](Qt::MouseButton button) {
      if (PressesPicture(button)) ImageMouseDown(image);
    };
    picture->OnMouseUp = [this, image](Qt::MouseButton button) {
      if (PressesPicture(button)) ImageMouseUp(image);
    };
    picture->OnClick = [this, click = clicks[i]] { (this->*click)(); };
  }

  Label1 = new QLabel(QStringLiteral("枚数"), this);
  Label1->setGeometry(384, 60, 32, 16);

  SpinEdit1 = new TSpinEdit(this);
  SpinEdit1->setGeometry(422, 57, 73, 26);
  SpinEdit1->setFont(WindowFont(16));
  SpinEdit1->SetValue(1);

  CheckBox1 = new QCheckBox(QStringLiteral("名前"), this);
  CheckBox1->setGeometry(345, 102, 54, 24);
  CheckBox1->setChecked(true);

  BitBtn1 = new QToolButton(this);
  BitBtn1->setGeometry(422, 106, 73, 57);
  BitBtn1->setText(QStringLiteral("印刷設定"));
  BitBtn1->setIcon(SetupPicture());
  BitBtn1->setIconSize(QSize(27, 24));
  BitBtn1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  BitBtn1->setFocusPolicy(Qt::StrongFocus);
  connect(BitBtn1, &QToolButton::clicked, this, &TForm1::BitBtn1Click);

  CheckBox3 = new QCheckBox(QStringLiteral("答え"), this);
  CheckBox3->setGeometry(345, 138, 47, 24);

  RadioGroup1 = new TRadioGroup({QStringLiteral("１０題"), QStringLiteral("１５題"), QStringLiteral("２０題"),
                                 QStringLiteral("２５題"), QStringLiteral("３０題"), QStringLiteral("４０題")},
                                2, this);
  RadioGroup1->setFont(WindowFont(16));
  RadioGroup1->setGeometry(345, 183, 152, 97);
  RadioGroup1->SetItemIndex(2);

  Label2 = new QLabel(QStringLiteral("Ver1.02β 2012.12.28"), this);
  Label2->setFont(WindowFont(13));
  // The substitute face sets figures wider than the window's own font: the
  // label grows to its text rather than cut it off.
  const QSize versionText = QFontMetrics(Label2->font()).size(0, Label2->text());
  Label2->setGeometry(372, 298, std::max(123, versionText.width()), std::max(13, versionText.height()));
  SetTextColour(Label2, Qt::yellow);

  for (QWidget* white : std::initializer_list<QWidget*>{Label1, CheckBox1, CheckBox3, RadioGroup1}) {
    white->setFont(WindowFont(16));
    SetTextColour(white, Qt::white);
  }
  for (QLabel* label : {Label1, Label2}) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  CheckBox4 = new QCheckBox(QStringLiteral("×3"), this);
  CheckBox4->hide();

  setTabOrder(SpinEdit1, CheckBox1);
  setTabOrder(CheckBox1, BitBtn1);
  setTabOrder(BitBtn1, CheckBox3);
  QWidget* previous = CheckBox3;
  for (int i = 0; i < RadioGroup1->Count(); ++i) {
    setTabOrder(previous, RadioGroup1->Item(i));
    previous = RadioGroup1->Item(i);
  }
  SpinEdit1->setFocus(Qt::OtherFocusReason);

  canvasFactory_ = [this] { return PrinterCanvas(); };

  // Centred on the screen; the frame is not known until the window is shown,
  // so the client area is centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() { CheckBox4->setChecked(false); }

SheetOptions TForm1::Options() const {
  SheetOptions options;
  options.ProblemCountChoice = RadioGroup1->ItemIndex();
  options.NameHeader = CheckBox1->isChecked();
  options.Answers = CheckBox3->isChecked();
  options.TimesThree = TimesThree();
  return options;
}

PictureButton* TForm1::Picture(int image) const {
  PictureButton* const pictures[] = {Image1, Image2, Image3, Image4, Image5};
  return pictures[image - 1];
}

PictureButton* TForm1::Twin(int image) const {
  PictureButton* const twins[] = {Image6, Image7, Image8, Image9, Image10};
  return twins[image - 1];
}

void TForm1::ImageMouseDown(int image) {
  Picture(image)->SetFaceShown(false);
  Twin(image)->SetFaceShown(true);
}

void TForm1::ImageMouseUp(int image) {
  Picture(image)->SetFaceShown(true);
  Twin(image)->SetFaceShown(false);
}

void TForm1::Image1Click() { RunClick(&TForm1::BitBtn3Click); }
void TForm1::Image2Click() { RunClick(&TForm1::BitBtn4Click); }
void TForm1::Image3Click() { RunClick(&TForm1::BitBtn5Click); }
void TForm1::Image4Click() { RunClick(&TForm1::BitBtn6Click); }
void TForm1::Image5Click() { RunClick(&TForm1::BitBtn2Click); }

// A failure ends the command; it is reported once the window is usable again.
void TForm1::RunClick(void (TForm1::*link)()) {
  try {
    (this->*link)();
  } catch (const std::exception& failure) {
    ShowFailure(QString::fromUtf8(failure.what()));
  }
}

void TForm1::ShowFailure(const QString& text) {
  for (int image = 1; image <= 5; ++image) ImageMouseUp(image);
  QMessageBox::critical(this, QStringLiteral("Morvela"), text);
}

void TForm1::BitBtn2Click() { Link(TSheetType::stMixedByThree); }
void TForm1::BitBtn3Click() { Link(TSheetType::stOneByTwo); }
void TForm1::BitBtn4Click() { Link(TSheetType::stTwoByTwo); }
void TForm1::BitBtn5Click() { Link(TSheetType::stThreeByTwo); }
void TForm1::BitBtn6Click() { Link(TSheetType::stMixedByTwo); }

void TForm1::Link(TSheetType type) {
  CheckBox4->setChecked(RowOf(type).TimesThree);
  switch (type) {
    case TSheetType::stOneByTwo: Button11Click(); break;
    case TSheetType::stTwoByTwo: Button12Click(); break;
    case TSheetType::stThreeByTwo: Button15Click(); break;
    case TSheetType::stMixedByTwo: Button3Click(); break;
    case TSheetType::stMixedByThree: Button4Click(); break;
  }
}

void TForm1::Button11Click() { Command(TSheetType::stOneByTwo); }
void TForm1::Button12Click() { Command(TSheetType::stTwoByTwo); }
void TForm1::Button15Click() { Command(TSheetType::stThreeByTwo); }
void TForm1::Button3Click() { Command(TSheetType::stMixedByTwo); }
void TForm1::Button4Click() { Command(TSheetType::stMixedByThree); }

// The count is read once; every sheet is filled just before it is printed.
void TForm1::Command(TSheetType type) {
  if (commandRunning_) return;
  const RunningFlag running(commandRunning_);
  DigitSlots = RowOf(type).DigitSlots;
  const std::int32_t count = SpinEdit1->Value();
  if (count <= 0) return;
  const std::unique_ptr<Canvas> canvas = canvasFactory_();
  // A file collects the pages of the whole click and is closed after the
  // last one, also when a sheet failed, keeping the pages before it.
  auto* const file = dynamic_cast<PdfCanvas*>(canvas.get());
  try {
    for (std::int32_t sheet = 0; sheet < count; ++sheet) {
      FillSheet(type);
      Button1Click(*canvas);
    }
  } catch (...) {
    if (file != nullptr) {
      try {
        file->Finish();
      } catch (const PrintFailure&) {
        // The first failure is the one to report.
      }
    }
    throw;
  }
  if (file != nullptr) file->Finish();
}

void TForm1::Button1Click(Canvas& canvas) {
  const DisabledWhilePrinting disabled(*this);
  // Let the pressed picture and the disabled window show before the job
  // takes the thread; input meanwhile meets a disabled window and is dropped.
  QCoreApplication::processEvents();
  SheetRenderer(Form2(), selector_).PrintSheet(canvas, Options());
}

// Qt's dialog writes a printer picked in its list into the printer at once,
// even if the user then cancels; so it works on a copy, which replaces the
// printer only when the user confirms.
void TForm1::BitBtn1Click() {
  auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
  CopySetup(*printer_, *candidate);
  QPrintDialog dialog(candidate.get(), this);
  // Every sheet is a job of one page.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // The dialog only sets the printer up; the sheets print from the pictures.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  if (dialog.exec() != QDialog::Accepted) return;
  printer_ = std::move(candidate);
  printerChosen_ = true;
}

std::unique_ptr<Canvas> TForm1::PrinterCanvas() {
  if (!printerChosen_) return std::make_unique<CupsCanvas>();
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
    // A file has no hardware margin: the page area is the whole paper.
    return std::make_unique<PdfCanvas>(
        printer_->outputFileName(),
        QPageLayout(printer_->pageLayout().pageSize(), printer_->pageLayout().orientation(), QMarginsF()),
        printer_->resolution());
  return std::make_unique<CupsCanvas>(printer_->printerName(), printer_.get());
}

// A disabled window cannot be closed: closing would hide a window that is
// still printing, and end the program only after its last sheet.
void TForm1::closeEvent(QCloseEvent* event) {
  if (commandRunning_)
    event->ignore();
  else
    event->accept();
}

} // namespace morvela
