#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <string_view>

#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "outputs/pdf_destination.h"
#include "sheet/print_run.h"
#include "ui/batch_commands.h"
#include "ui/print_preview.h"
#include "ui/window_dialogs.h"
#include "ui/window_pictures.h"
#include "ui/window_texts.h"

namespace morvela {

namespace {

const QColor kNavy(0, 0, 128);

// The window's own face is a Windows font that Linux rarely has; the nearest
// free ones with the same proportional kana stand in for it, IPA P Gothic
// first. Only a face that is installed is named: Qt meets a name it does not
// know with a search through every font before it tries any substitute.
QFont WindowFont(int pixelSize) {
  static const QString face = [] {
    const QStringList faces{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                            QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("Droid Sans Fallback")};
    // hasFamily knows a face by any of its names, the Japanese ones too.
    for (const QString& name : faces)
      if (QFontDatabase::hasFamily(name)) return name;
    return faces.front();
  }();
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  // Every character the window writes is in the face itself: no list of
  // fallback fonts is asked of fontconfig, which is a sort of every font.
  font.setStyleStrategy(QFont::NoFontMerging);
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
  return QPixmap::fromImage(WindowPicture(QStringLiteral("buttons/%1%2.png")
                                              .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
                                                   pressed ? QStringLiteral("-pressed") : QString())));
}

// The printer-setup picture, with its bottom-left colour made transparent.
QIcon SetupPicture() {
  const QImage image = WindowPicture(QStringLiteral("buttons/setup.bmp"));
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

// The printer setup as it was kept from an earlier start, shown by the setup
// dialog when it opens.
void CopySetup(const PrinterSetupChoice& from, QPrinter& to) {
  if (!from.File.isEmpty()) {
    to.setOutputFormat(QPrinter::PdfFormat);
    to.setOutputFileName(from.File);
  } else if (!from.Queue.isEmpty()) {
    to.setPrinterName(from.Queue);
  }
  if (from.Paper) to.setPageSize(*from.Paper);
  if (from.Orientation) to.setPageOrientation(*from.Orientation);
}

// A file has no hardware margin: the page area is the whole paper.
QPageLayout FilePaper(const QPageSize& paper, QPageLayout::Orientation orientation) {
  return QPageLayout(paper, orientation, QMarginsF());
}

// The resolution of a file chosen in the setup dialog, as its printer gives it.
constexpr int kFileResolution = 1200;

// More pages than this are not previewed: the preview keeps every page in
// memory, with its pictures.
constexpr std::int64_t kMostPreviewPages = 500;

// A click for more pages than this asks first: 300 typed for 30 would cost
// a ream of paper.
constexpr std::int64_t kMostPagesUnasked = 50;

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

MainWindow::MainWindow(QSettings* settings, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      settings_(settings) {
  setWindowTitle(QStringLiteral("Morvela　2012.12.28"));
  setWindowIcon(ProgramIcon());

  ClientArea = new QWidget(this);
  ClientArea->setFixedSize(519, 331);
  QPalette palette = ClientArea->palette();
  palette.setColor(QPalette::Window, kNavy);
  ClientArea->setPalette(palette);
  ClientArea->setAutoFillBackground(true);
  ClientArea->setFont(WindowFont(15));
  setCentralWidget(ClientArea);

  AddControls();
  AddMenus();
  // The window is the client area and the menu bar above it, no larger.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  destinationFactory_ = [this] { return OpenDestination(PrintTarget(), Glyphs()); };
  printerNames_ = [] { return morvela::PrinterNames(); };
  printerPapers_ = [](const QString& queue) {
    return (queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue)).supportedPageSizes();
  };

  if (settings_ != nullptr) Restore(LoadChoices(*settings_));
  for (QCheckBox* box : {NameHeader, Answers}) connect(box, &QCheckBox::toggled, this, &MainWindow::Remember);
  for (int i = 0; i < ProblemCount->Count(); ++i)
    connect(ProblemCount->Item(i), &QRadioButton::toggled, this, &MainWindow::Remember);
  for (QAction* choice : {PreviewFirst, WithKeys, WithCode, WithHeading})
    connect(choice, &QAction::toggled, this, &MainWindow::Remember);
  if (auto* count = SheetCount->findChild<QLineEdit*>())
    connect(count, &QLineEdit::textChanged, this, &MainWindow::Remember);

  SheetCount->setFocus(Qt::OtherFocusReason);

  // Centred on the screen; the frame is not known until the window is shown,
  // so the window without it is centred.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::AddControls() {
  AddSheetButtons();

  CountLabel = new QLabel(QStringLiteral("枚数"), ClientArea);
  CountLabel->setGeometry(384, 60, 32, 16);

  SheetCount = new CountField(ClientArea);
  SheetCount->setGeometry(422, 57, 73, 26);
  SheetCount->setFont(WindowFont(16));
  SheetCount->SetValue(1);

  NameHeader = new QCheckBox(QStringLiteral("名前"), ClientArea);
  NameHeader->setGeometry(345, 102, 54, 24);
  NameHeader->setChecked(true);

  PrinterSetup = new QToolButton(ClientArea);
  PrinterSetup->setGeometry(422, 106, 73, 57);
  PrinterSetup->setText(QStringLiteral("印刷設定"));
  PrinterSetup->setIcon(SetupPicture());
  PrinterSetup->setIconSize(QSize(27, 24));
  PrinterSetup->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  PrinterSetup->setFocusPolicy(Qt::StrongFocus);
  connect(PrinterSetup, &QToolButton::clicked, this, &MainWindow::ChoosePrinter);

  Answers = new QCheckBox(QStringLiteral("答え"), ClientArea);
  Answers->setGeometry(345, 138, 47, 24);

  ProblemCount = new RadioGroup({QStringLiteral("１０題"), QStringLiteral("１５題"), QStringLiteral("２０題"),
                                  QStringLiteral("２５題"), QStringLiteral("３０題"), QStringLiteral("４０題")},
                                 2, ClientArea);
  ProblemCount->setFont(WindowFont(16));
  ProblemCount->setGeometry(345, 183, 152, 97);
  ProblemCount->SetItemIndex(2);

  VersionLabel = new QLabel(QStringLiteral("Ver1.02β 2012.12.28"), ClientArea);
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
}

// The twins first, so that each picture lies over its twin and takes the mouse.
void MainWindow::AddSheetButtons() {
  for (const SheetTypeRow& row : SheetTypes) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(row.Type)];
    auto* twin = new PictureButton(ButtonPicture(row.Type, true), ClientArea);
    twin->move(place.TwinLeft, place.Top);
    sheetButtons_.push_back({row.Type, nullptr, twin});
  }
  for (SheetButton& button : sheetButtons_) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(button.Type)];
    button.Picture = new PictureButton(ButtonPicture(button.Type, false), ClientArea);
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

// Every choice starts off, so that a click does what it did without them.
void MainWindow::AddMenus() {
  // In the window's Japanese face: the default face has no kana, and looking
  // for one that has costs the window's start a font search of its own.
  menuBar()->setFont(WindowFont(13));
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  ReprintAction = file->addAction(QStringLiteral("シート番号から印刷(&R)…"), this, &MainWindow::ReprintFromCode);
  ClassSetAction = file->addAction(QStringLiteral("クラス分を印刷(&C)…"), this, &MainWindow::PrintClassSet);
  file->addSeparator();
  QuitAction = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
  QuitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* choices = menuBar()->addMenu(QStringLiteral("設定(&S)"));
  PreviewFirst = choices->addAction(QStringLiteral("印刷前にプレビュー(&V)"));
  WithKeys = choices->addAction(QStringLiteral("解答ページを付ける(&K)"));
  WithCode = choices->addAction(QStringLiteral("シート番号を印刷(&N)"));
  WithHeading = choices->addAction(QStringLiteral("見出しを付ける(&M)"));
  for (QAction* choice : {PreviewFirst, WithKeys, WithCode, WithHeading}) choice->setCheckable(true);
  choices->addSeparator();
  PrinterSetupAction = choices->addAction(QStringLiteral("印刷設定(&P)…"), this, &MainWindow::ChoosePrinter);

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  HelpAction = help->addAction(QStringLiteral("使い方(&U)"), this, [this] { ShowHelp(this); });
  AboutAction = help->addAction(QStringLiteral("バージョン情報(&A)"), this,
                                [this] { ShowAbout(this, QStringLiteral(MORVELA_VERSION)); });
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
  options.Code = WithCode->isChecked();
  options.Heading = WithHeading->isChecked();
  return options;
}

RunRequest MainWindow::RequestFor(TSheetType type) const {
  RunRequest request;
  request.Type = type;
  request.Sheets = SheetCount->Value();
  request.Options = Options();
  request.Keys = WithKeys->isChecked();
  return request;
}

WindowChoices MainWindow::Choices() const {
  WindowChoices choices;
  choices.Sheets = SheetCount->Value();
  choices.NameHeader = NameHeader->isChecked();
  choices.Answers = Answers->isChecked();
  choices.ProblemCountChoice = ProblemCount->ItemIndex();
  choices.Preview = PreviewFirst->isChecked();
  choices.Keys = WithKeys->isChecked();
  choices.Code = WithCode->isChecked();
  choices.Heading = WithHeading->isChecked();
  if (printer_) {
    PrinterSetupChoice printer;
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
      printer.File = printer_->outputFileName();
    else
      printer.Queue = printer_->printerName();
    printer.Paper = printer_->pageLayout().pageSize();
    printer.Orientation = printer_->pageLayout().orientation();
    choices.Printer = printer;
  } else {
    choices.Printer = keptPrinter_;
  }
  return choices;
}

void MainWindow::Restore(const WindowChoices& choices) {
  restoring_ = true;
  SheetCount->SetValue(choices.Sheets);
  NameHeader->setChecked(choices.NameHeader);
  Answers->setChecked(choices.Answers);
  ProblemCount->SetItemIndex(choices.ProblemCountChoice);
  PreviewFirst->setChecked(choices.Preview);
  WithKeys->setChecked(choices.Keys);
  WithCode->setChecked(choices.Code);
  WithHeading->setChecked(choices.Heading);
  keptPrinter_ = choices.Printer;
  restoring_ = false;
}

void MainWindow::Remember() {
  if (settings_ == nullptr || restoring_) return;
  SaveChoices(*settings_, Choices());
}

void MainWindow::Press(const SheetButton& button) {
  button.Picture->SetFaceShown(false);
  button.PressedTwin->SetFaceShown(true);
}

void MainWindow::Release(const SheetButton& button) {
  button.Picture->SetFaceShown(true);
  button.PressedTwin->SetFaceShown(false);
}

// Before a box or dialog: a picture does not stay pressed under it.
void MainWindow::ReleaseAll() {
  for (const SheetButton& button : sheetButtons_) Release(button);
}

// The count is read once; every sheet is filled just before it is printed.
void MainWindow::PrintSheets(TSheetType type) {
  if (running_) return;
  const RunRequest request = RequestFor(type);
  if (request.Sheets <= 0) return;
  // The preview shows what would print before it prints.
  if (!PreviewFirst->isChecked() && PageCount(request) > kMostPagesUnasked) {
    ReleaseAll();
    if (!MayPrintMany(this, PageCount(request))) return;
  }
  Start(request);
}

void MainWindow::Start(RunRequest request) {
  if (running_) return;
  if (!CheckKeptPrinter(request)) return;
  CheckKeptPaper();
  if (PreviewFirst->isChecked())
    Preview(request);
  else
    Print(request);
}

bool MainWindow::CheckKeptPrinter(const RunRequest& request) {
  if (printer_ || !keptPrinter_ || keptPrinter_->Queue.isEmpty() || !keptPrinter_->File.isEmpty()) return true;
  const QString queue = keptPrinter_->Queue;
  QStringList names;
  try {
    // A silent service keeps the answer up to half a minute.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    names = printerNames_();
  } catch (const PrintFailure& failure) {
    // A service that cannot say is no printer gone: the choice is kept.
    ReleaseAll();
    QMessageBox::critical(this, QStringLiteral("Morvela"), FailureText(failure.Cause(), 0, PageCount(request)));
    return false;
  }
  if (names.contains(queue)) return true;
  keptPrinter_->Queue.clear();
  Remember();
  ReleaseAll();
  QMessageBox::information(this, QStringLiteral("Morvela"),
                           QStringLiteral("前に選んだプリンター「%1」が見つかりません。\n"
                                          "通常使うプリンターに印刷します。")
                               .arg(queue));
  return true;
}

void MainWindow::CheckKeptPaper() {
  if (printer_ || !keptPrinter_) return;
  const bool onPrinter = keptPrinter_->File.isEmpty() && keptPrinter_->Paper && keptPrinter_->UnreadPaper.isEmpty();
  const QString notice =
      DropUnusablePaper(*keptPrinter_, onPrinter ? printerPapers_(keptPrinter_->Queue) : QList<QPageSize>{});
  if (notice.isEmpty()) return;
  Remember();
  ReleaseAll();
  QMessageBox::information(this, QStringLiteral("Morvela"), notice);
}

// The sheets are filled once for the preview; printing from it fills them
// again from the same seeds.
void MainWindow::Preview(const RunRequest& request) {
  ReleaseAll();
  if (PageCount(request) > kMostPreviewPages) {
    QMessageBox::information(this, QStringLiteral("Morvela"),
                             QStringLiteral("プレビューできるのは %1 ページまでです。\n"
                                            "枚数を減らすか、設定 ▸ 印刷前にプレビュー を外してください。")
                                 .arg(kMostPreviewPages));
    return;
  }
  std::unique_ptr<QPrinter> printer = PreviewPrinter();
  const QPageLayout paper = printer->pageLayout();
  PrintPreview preview(WithFixedSeeds(request), std::move(printer), Glyphs(), this);
  preview.SavePdf = [&](const QString& fileName) {
    const PdfTarget pdf{QFile::encodeName(fileName).toStdString(),
                        FilePaper(paper.pageSize(), paper.orientation()), 600};
    Run(preview.Request(), [this, pdf] { return OpenDestination(pdf, Glyphs()); });
  };
  if (preview.exec() == QDialog::Accepted) Print(preview.Request());
}

// The printer the preview draws on: set up as the sheets' destination is, so
// that it shows the same page area.
std::unique_ptr<QPrinter> MainWindow::PreviewPrinter() const {
  const Target target = PrintTarget();
  if (const auto* pdf = std::get_if<PdfTarget>(&target)) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(pdf->Resolution);
    printer->setPageLayout(pdf->Paper);
    return printer;
  }
  const PrinterChoice choice = std::holds_alternative<PrinterChoice>(target) ? std::get<PrinterChoice>(target)
                                                                               : PrinterChoice{};
  const QPrinterInfo info = PrinterInfoOf(choice);
  auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                               : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  SetUp(*printer, choice);
  return printer;
}

void MainWindow::Print(const RunRequest& request) {
  const Target target = PrintTarget();
  if (const auto* pdf = std::get_if<PdfTarget>(&target)) {
    const QString fileName = QFile::decodeName(pdf->File.c_str());
    if (QFile::exists(fileName)) {
      ReleaseAll();
      if (!MayReplaceFile(this, fileName)) return;
    }
  }
  Run(request, destinationFactory_);
}

// A failure ends the run; it is reported once the window is usable again.
void MainWindow::Run(const RunRequest& request, const std::function<std::unique_ptr<Destination>()>& open) {
  RunReport report;
  {
    const RunningFlag running(running_);
    stopAsked_ = false;
    closeAfterRun_ = false;
    const DisabledWhilePrinting disabled(*this);
    std::unique_ptr<QProgressDialog> progress;
    if (PageCount(request) > 1) {
      progress = std::make_unique<QProgressDialog>(ProgressText(1, PageCount(request)), QStringLiteral("中止"), 0,
                                                   static_cast<int>(std::min<std::int64_t>(PageCount(request), INT_MAX)),
                                                   this);
      progress->setWindowTitle(QStringLiteral("Morvela"));
      progress->setWindowModality(Qt::NonModal);
      progress->setMinimumDuration(0);
      progress->setAutoClose(false);
      progress->setAutoReset(false);
      // A window of its own: usable while the main window is disabled.
      progress->setEnabled(true);
      progress->show();
    }
    RunCallbacks callbacks;
    // Let the pressed picture and the disabled window show before each job
    // takes the thread; input meanwhile meets a disabled window and is
    // dropped, but 中止 and the window's close button are heard.
    callbacks.BeforeSheet = [&](std::int64_t k, std::int64_t n) {
      if (progress) {
        progress->setLabelText(ProgressText(k, n));
        progress->setValue(static_cast<int>(std::min<std::int64_t>(k - 1, INT_MAX)));
      }
      QCoreApplication::processEvents();
    };
    callbacks.Cancelled = [&] {
      QCoreApplication::processEvents();
      return stopAsked_ || (progress && progress->wasCanceled());
    };
    try {
      const std::unique_ptr<Destination> destination = open();
      report = morvela::PrintSheets(request, *destination, callbacks);
    } catch (const PrintFailure& failure) {
      report.Failure = failure.what();
      report.FailureCause = failure.Cause();
    } catch (const std::exception& failure) {
      report.Failure = failure.what();
      report.FailureCause = PrintFailureCause(PrintProblem::Output, failure.what());
    }
    // The progress had the keyboard (for 中止 with Escape): the window takes
    // it back, and the focus goes where it was.
    if (progress && progress->isActiveWindow()) {
      progress.reset();
      activateWindow();
    }
  }
  const std::int64_t pages = report.Pages > 0 ? report.Pages : PageCount(request);
  const std::int64_t printed = report.Printed - report.Withdrawn;
  if (report.Failure) {
    ReleaseAll();
    QMessageBox::critical(this, QStringLiteral("Morvela"), FailureText(report.FailureCause, printed, pages));
  } else if (report.Cancelled) {
    ReleaseAll();
    QMessageBox::information(this, QStringLiteral("Morvela"), CancelledText(printed, report.Withdrawn, pages));
  }
  if (closeAfterRun_) close();
}

// Qt's dialog writes a printer picked in its list into the printer at once,
// even if the user then cancels; so it works on a copy, which replaces the
// printer only when the user confirms.
void MainWindow::ChoosePrinter() {
  if (running_) return;
  auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (printer_)
    CopySetup(*printer_, *candidate);
  else if (keptPrinter_)
    CopySetup(*keptPrinter_, *candidate);
  QPrintDialog dialog(candidate.get(), this);
  // Every sheet is a job of one page.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // The dialog only sets the printer up; the sheets print from the pictures.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  if (dialog.exec() != QDialog::Accepted) return;
  printer_ = std::move(candidate);
  keptPrinter_.reset();
  Remember();
}

Target MainWindow::PrintTarget() const {
  if (printer_) {
    const QPageLayout layout = printer_->pageLayout();
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
      return PdfTarget{QFile::encodeName(printer_->outputFileName()).toStdString(),
                       FilePaper(layout.pageSize(), layout.orientation()), printer_->resolution()};
    return PrinterChoice{printer_->printerName(), layout.pageSize(), layout.orientation(), printer_->resolution(),
                         printer_->copyCount()};
  }
  if (keptPrinter_) {
    if (!keptPrinter_->File.isEmpty())
      return PdfTarget{QFile::encodeName(keptPrinter_->File).toStdString(),
                       FilePaper(keptPrinter_->Paper.value_or(QPageSize(QPageSize::A4)),
                                 keptPrinter_->Orientation.value_or(QPageLayout::Portrait)),
                       kFileResolution};
    PrinterChoice printer;
    printer.Queue = keptPrinter_->Queue;
    printer.PaperSize = keptPrinter_->Paper;
    printer.Orientation = keptPrinter_->Orientation;
    return printer;
  }
  return PrinterChoice{};
}

void MainWindow::ReprintFromCode() {
  if (running_) return;
  const std::optional<SheetCode> code = AskSheetCode(this);
  if (!code) return;
  const std::optional<bool> key = AskKeyOfSheet(this, QString::fromStdString(EncodeSheetCode(*code)));
  if (!key) return;
  RunRequest request = ReprintRequest(*code, *key);
  request.Options.Heading = WithHeading->isChecked();
  Start(request);
}

// One sheet a name, each with its own problems and the name in the header,
// which is therefore printed whatever 名前 says.
void MainWindow::PrintClassSet() {
  if (running_) return;
  QFileDialog dialog(this, QStringLiteral("名簿ファイルを選ぶ"), QDir::homePath(),
                     QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().front();
  std::vector<std::string> names;
  try {
    names = ReadNames(QFile::encodeName(fileName).toStdString());
  } catch (const NamesError& error) {
    QMessageBox::warning(this, QStringLiteral("Morvela"), NamesProblem(fileName, error));
    return;
  }
  const std::optional<TSheetType> type = AskSheetType(this, static_cast<qsizetype>(names.size()));
  if (!type) return;
  RunRequest request;
  request.Type = *type;
  request.Sheets = static_cast<std::int64_t>(names.size());
  request.Options = Options();
  request.Options.NameHeader = true;
  request.Keys = WithKeys->isChecked();
  request.Names = std::move(names);
  Start(request);
}

// Closing while sheets print asks first; a yes stops the run after the sheet
// being printed, as 中止 does, and the window closes once it has said how
// many were printed.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    if (stopAsked_) return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Morvela"),
                    QStringLiteral("印刷中です。\n印刷を中止してウィンドウを閉じますか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    // A window of its own: usable while the main window is disabled.
    box.setEnabled(true);
    if (box.exec() == QMessageBox::Yes) {
      stopAsked_ = true;
      closeAfterRun_ = true;
    }
    return;
  }
  Remember();
  if (settings_ != nullptr) settings_->sync();
  event->accept();
}

} // namespace morvela
