#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <string_view>
#include <exception>

#include "problems/sheet_types.h"
#include "sheet/pdf_destination.h"
#include "sheet/print_run.h"

namespace morvela {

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

// Where the picture button of each sheet type lies, in the order of the
// sheet types; the pressed twin of the third lies one pixel to the left.
struct ButtonPlace {
  int Left, Top, TwinLeft;
};
constexpr std::array<ButtonPlace, SheetTypes.size()> kButtonPlaces{
    {{24, 22, 24}, {128, 22, 128}, {225, 22, 224}, {24, 127, 24}, {24, 228, 24}}};

// The pictures are named after their sheet type: TYPE.png and TYPE-pressed.png.
QPixmap ButtonPicture(TSheetType type, bool pressed) {
  const std::string_view name = RowOf(type).Name;
  return QPixmap(QStringLiteral(":/buttons/%1%2.png")
                     .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
                          pressed ? QStringLiteral("-pressed") : QString()));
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

// Disables the window for a run and enables it again however the run ends, giving the keyboard focus back to where it was: Qt takes the focus
// away from a control that is disabled.
class DisabledWhilePrinting {
public:
  explicit DisabledWhilePrinting(QWidget& window) : window_(window), focus_(window.focusWidget()) {
    window_.setEnabled(false);
  }
  ~DisabledWhilePrinting() {
    // Clicks made while the last job ran wait in the queue: let them meet
    // the disabled window and be dropped, or they would start a command now.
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
  // Read once: the application and its window both carry it.
  static const QIcon icon = [] {
    QIcon sizes;
    for (const int size : {16, 24, 32, 48, 64, 128})
      sizes.addFile(QStringLiteral(":/icon/morvela-%1.png").arg(size), QSize(size, size));
    return sizes;
  }();
  return icon;
}

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Morvela　2012.12.28"));
  setWindowIcon(ProgramIcon());
  setFixedSize(519, 331);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kNavy);
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(WindowFont(15));

  AddSheetButtons();

  CountLabel = new QLabel(QStringLiteral("枚数"), this);
  CountLabel->setGeometry(384, 60, 32, 16);

  SheetCount = new TSpinEdit(this);
  SheetCount->setGeometry(422, 57, 73, 26);
  SheetCount->setFont(WindowFont(16));
  SheetCount->SetValue(1);

  NameHeader = new QCheckBox(QStringLiteral("名前"), this);
  NameHeader->setGeometry(345, 102, 54, 24);
  NameHeader->setChecked(true);

  PrinterSetup = new QToolButton(this);
  PrinterSetup->setGeometry(422, 106, 73, 57);
  PrinterSetup->setText(QStringLiteral("印刷設定"));
  PrinterSetup->setIcon(SetupPicture());
  PrinterSetup->setIconSize(QSize(27, 24));
  PrinterSetup->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  PrinterSetup->setFocusPolicy(Qt::StrongFocus);
  connect(PrinterSetup, &QToolButton::clicked, this, &MainWindow::ChoosePrinter);

  Answers = new QCheckBox(QStringLiteral("答え"), this);
  Answers->setGeometry(345, 138, 47, 24);

  ProblemCount = new TRadioGroup({QStringLiteral("１０題"), QStringLiteral("１５題"), QStringLiteral("２０題"),
                                  QStringLiteral("２５題"), QStringLiteral("３０題"), QStringLiteral("４０題")},
                                 2, this);
  ProblemCount->setFont(WindowFont(16));
  ProblemCount->setGeometry(345, 183, 152, 97);
  ProblemCount->SetItemIndex(2);

  VersionLabel = new QLabel(QStringLiteral("Ver1.02β 2012.12.28"), this);
  VersionLabel->setFont(WindowFont(13));
  // The substitute face sets figures wider than the window's own font: the
  // label grows to its text rather than cut it off.
  const QSize versionText = QFontMetrics(VersionLabel->font()).size(0, VersionLabel->text());
  VersionLabel->setGeometry(372, 298, std::max(123, versionText.width()), std::max(13, versionText.height()));
  SetTextColour(VersionLabel, Qt::yellow);

  for (QWidget* white : std::initializer_list<QWidget*>{CountLabel, NameHeader, Answers, ProblemCount}) {
    white->setFont(WindowFont(16));
    SetTextColour(white, Qt::white);
  }
  for (QLabel* label : {CountLabel, VersionLabel}) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  setTabOrder(SheetCount, NameHeader);
  setTabOrder(NameHeader, PrinterSetup);
  setTabOrder(PrinterSetup, Answers);
  QWidget* previous = Answers;
  for (int i = 0; i < ProblemCount->Count(); ++i) {
    setTabOrder(previous, ProblemCount->Item(i));
    previous = ProblemCount->Item(i);
  }
  SheetCount->setFocus(Qt::OtherFocusReason);

  destinationFactory_ = [this] { return OpenDestination(PrintTarget()); };

  // Centred on the screen; the frame is not known until the window is shown,
  // so the client area is centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

// The twins first, so that each picture lies over its twin and takes the mouse.
void MainWindow::AddSheetButtons() {
  for (const SheetTypeRow& row : SheetTypes) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(row.Type)];
    auto* twin = new PictureButton(ButtonPicture(row.Type, true), this);
    twin->move(place.TwinLeft, place.Top);
    sheetButtons_.push_back({row.Type, nullptr, twin});
  }
  for (SheetButton& button : sheetButtons_) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(button.Type)];
    button.Picture = new PictureButton(ButtonPicture(button.Type, false), this);
    button.Picture->move(place.Left, place.Top);
    const TSheetType type = button.Type;
    button.Picture->OnMouseDown = [this, type](Qt::MouseButton pressed) {
      if (PressesPicture(pressed)) Press(ButtonOf(type));
    };
    button.Picture->OnMouseUp = [this, type](Qt::MouseButton released) {
      if (PressesPicture(released)) Release(ButtonOf(type));
    };
    button.Picture->OnClick = [this, type] { PrintSheets(type); };
  }
}

const SheetButton& MainWindow::ButtonOf(TSheetType type) const {
  return sheetButtons_.at(static_cast<std::size_t>(type));
}

// The handwritten pictures are read when the first sheet is printed, not
// while the window opens.
const GlyphSet& MainWindow::Glyphs() {
  if (!glyphs_) glyphs_ = GlyphSet::Load();
  return *glyphs_;
}

SheetOptions MainWindow::Options() const {
  SheetOptions options;
  options.ProblemCountChoice = ProblemCount->ItemIndex();
  options.NameHeader = NameHeader->isChecked();
  options.Answers = Answers->isChecked();
  return options;
}

void MainWindow::Press(const SheetButton& button) {
  button.Picture->SetFaceShown(false);
  button.PressedTwin->SetFaceShown(true);
}

void MainWindow::Release(const SheetButton& button) {
  button.Picture->SetFaceShown(true);
  button.PressedTwin->SetFaceShown(false);
}

// The count is read once; every sheet is filled just before it is printed.
// A failure ends the run; it is reported once the window is usable again.
void MainWindow::PrintSheets(TSheetType type) {
  if (running_) return;
  const RunningFlag running(running_);
  const std::int32_t count = SheetCount->Value();
  if (count <= 0) return;
  RunRequest request;
  request.Type = type;
  request.Sheets = count;
  request.Options = Options();
  RunReport report;
  {
    const DisabledWhilePrinting disabled(*this);
    try {
      const std::unique_ptr<Destination> destination = destinationFactory_();
      // Let the pressed picture and the disabled window show before each
      // job takes the thread; input meanwhile meets a disabled window and is
      // dropped.
      report = morvela::PrintSheets(request, *destination, Glyphs(),
                                    {[](std::int64_t, std::int64_t) { QCoreApplication::processEvents(); }, {}, {}});
    } catch (const std::exception& failure) {
      report.Failure = failure.what();
    }
  }
  if (report.Failure) ShowFailure(QString::fromUtf8(report.Failure->c_str()));
}

void MainWindow::ShowFailure(const QString& text) {
  for (const SheetButton& button : sheetButtons_) Release(button);
  QMessageBox::critical(this, QStringLiteral("Morvela"), text);
}

// Qt's dialog writes a printer picked in its list into the printer at once,
// even if the user then cancels; so it works on a copy, which replaces the
// printer only when the user confirms.
void MainWindow::ChoosePrinter() {
  auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (printer_) CopySetup(*printer_, *candidate);
  QPrintDialog dialog(candidate.get(), this);
  // Every sheet is a job of one page.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // The dialog only sets the printer up; the sheets print from the pictures.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  if (dialog.exec() != QDialog::Accepted) return;
  printer_ = std::move(candidate);
}

Target MainWindow::PrintTarget() const {
  if (!printer_) return PrinterChoice{};
  const QPageLayout layout = printer_->pageLayout();
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
    // A file has no hardware margin: the page area is the whole paper.
    return PdfTarget{QFile::encodeName(printer_->outputFileName()).toStdString(),
                     QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()), printer_->resolution()};
  return PrinterChoice{printer_->printerName(), layout.pageSize(), layout.orientation(), printer_->resolution(),
                       printer_->copyCount()};
}

// Closing is refused while sheets print: it would hide a window that is
// still printing, and end the program only after its last sheet.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (running_)
    event->ignore();
  else
    event->accept();
}

} // namespace morvela
