#include "window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "problems/sheet_code.h"
#include "window/count_field.h"
#include "window/kind_dialog.h"
#include "window/page_address_dialog.h"
#include "window/review_dialog.h"
#include "window/picture_button.h"
#include "window/print_preview.h"
#include "window/radio_group.h"
#include "window/window_dialogs.h"
#include "window/window_look.h"
#include "window/window_pictures.h"

namespace morvela {

namespace {

// Where the picture button of each sheet type lies, in the order of the
// sheet types; the pressed twin of the third lies one pixel to the left.
struct ButtonPlace {
  int Left, Top, TwinLeft;
};
constexpr std::array<ButtonPlace, 5> kButtonPlaces{
    {{24, 22, 24}, {128, 22, 128}, {225, 22, 224}, {24, 127, 24}, {24, 228, 24}}};

bool PressesPicture(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

QString NameOf(TSheetType type) {
  const std::string_view name = RowOf(type).Name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// More pages than this are not previewed: the preview keeps every page in
// memory, with its pictures.
constexpr std::int64_t kMostPreviewPages = 500;


} // namespace

MainWindow::MainWindow(QSettings* settings, WindowServices services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      settings_(settings),
      services_(std::move(services)),
      printerSetup_(services_.Printers),
      runner_(*this) {
  // The pictures are loaded when a run first draws on a real output.
  if (!services_.OpenDestination)
    services_.OpenDestination = [this](const Target& target, const StopAsked& stopAsked) {
      return morvela::OpenDestination(target, RunGlyphs(), stopAsked);
    };
  setWindowTitle(QStringLiteral("Morvela　2012.12.28"));
  setWindowIcon(ProgramIcon());

  clientArea_ = new QWidget(this);
  clientArea_->setObjectName(QStringLiteral("clientArea"));
  clientArea_->setFixedSize(519, 331);
  QPalette palette = clientArea_->palette();
  palette.setColor(QPalette::Window, kWindowNavy);
  clientArea_->setPalette(palette);
  clientArea_->setAutoFillBackground(true);
  clientArea_->setFont(WindowFont(15));
  setCentralWidget(clientArea_);

  AddControls();
  AddMenus();
  // The window is the client area and the menu bar above it, no larger.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  printerSetup_.BeforeBox = [this] { ReleaseAll(); };
  printerSetup_.Changed = [this] { Remember(); };
  runner_.BeforeBox = [this] { ReleaseAll(); };
  connect(&runner_, &PrintRunner::Ended, this, &MainWindow::RunEnded);

  if (settings_ != nullptr) Restore(LoadChoices(*settings_));
  KeepChanges();

  sheetCount_->setFocus(Qt::OtherFocusReason);

  // Centred on the screen; the frame is not known until the window is shown,
  // so the window without it is centred.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::AddControls() {
  AddSheetButtons();

  auto* countLabel = new QLabel(QStringLiteral("枚数"), clientArea_);
  countLabel->setGeometry(384, 60, 32, 16);

  sheetCount_ = new CountField(clientArea_);
  sheetCount_->setGeometry(422, 57, 73, 26);
  sheetCount_->setFont(WindowFont(16));
  sheetCount_->SetValue(1);

  nameHeader_ = new QCheckBox(QStringLiteral("名前"), clientArea_);
  nameHeader_->setGeometry(345, 102, 54, 24);
  nameHeader_->setChecked(true);

  auto* printerSetup = new QToolButton(clientArea_);
  printerSetup->setGeometry(422, 106, 73, 57);
  printerSetup->setText(QStringLiteral("印刷設定"));
  printerSetup->setIcon(SetupPicture());
  printerSetup->setIconSize(QSize(27, 24));
  printerSetup->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  printerSetup->setFocusPolicy(Qt::StrongFocus);
  connect(printerSetup, &QToolButton::clicked, this, &MainWindow::ChoosePrinter);

  answers_ = new QCheckBox(QStringLiteral("答え"), clientArea_);
  answers_->setGeometry(345, 138, 47, 24);

  // In the order of kProblemCounts: an item's index is its count's choice.
  problemCount_ = new RadioGroup({QStringLiteral("１０題"), QStringLiteral("１５題"), QStringLiteral("２０題"),
                                   QStringLiteral("２５題"), QStringLiteral("３０題"), QStringLiteral("４０題")},
                                  2, clientArea_);
  problemCount_->setFont(WindowFont(16));
  problemCount_->setGeometry(345, 183, 152, 97);
  problemCount_->SetItemIndex(ChoiceOf(WindowChoices{}.Problems));

  auto* versionLabel = new QLabel(QStringLiteral("Ver1.02β 2012.12.28"), clientArea_);
  versionLabel->setFont(WindowFont(13));
  // The substitute face sets figures wider than the window's own font: the
  // label grows to its text rather than cut it off.
  const QSize versionText = QFontMetrics(versionLabel->font()).size(0, versionLabel->text());
  versionLabel->setGeometry(372, 298, std::max(123, versionText.width()), std::max(13, versionText.height()));
  SetTextColour(versionLabel, Qt::yellow);

  for (QWidget* white : std::initializer_list<QWidget*>{countLabel, nameHeader_, answers_, problemCount_}) {
    white->setFont(WindowFont(16));
    SetTextColour(white, Qt::white);
  }
  for (QLabel* label : {countLabel, versionLabel}) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const std::pair<QObject*, const char*> names[] = {
      {countLabel, "countLabel"}, {sheetCount_, "sheetCount"},     {nameHeader_, "nameHeader"},
      {printerSetup, "printerSetup"}, {answers_, "answers"}, {problemCount_, "problemCount"},
      {versionLabel, "versionLabel"}};
  for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

  setTabOrder(sheetCount_, nameHeader_);
  setTabOrder(nameHeader_, printerSetup);
  setTabOrder(printerSetup, answers_);
  QWidget* previous = answers_;
  for (int i = 0; i < problemCount_->Count(); ++i) {
    setTabOrder(previous, problemCount_->Item(i));
    previous = problemCount_->Item(i);
  }
}

// The twins first, so that each picture lies over its twin and takes the mouse.
void MainWindow::AddSheetButtons() {
  for (const SheetTypeRow& row : kButtonTypes) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(row.Type)];
    auto* twin = new PictureButton(ButtonPicture(row.Type, true), clientArea_);
    twin->setObjectName(NameOf(row.Type) + QStringLiteral("-pressed"));
    twin->move(place.TwinLeft, place.Top);
    sheetButtons_.push_back({row.Type, nullptr, twin});
  }
  for (SheetButton& button : sheetButtons_) {
    const ButtonPlace& place = kButtonPlaces[static_cast<std::size_t>(button.Type)];
    button.Picture = new PictureButton(ButtonPicture(button.Type, false), clientArea_);
    button.Picture->setObjectName(NameOf(button.Type));
    button.Picture->move(place.Left, place.Top);
    const SheetButton& pressed = button;
    button.Picture->OnMouseDown = [this, &pressed](Qt::MouseButton mouse) {
      if (PressesPicture(mouse)) Press(pressed);
    };
    // The picture whose click started a run stays pressed until the run
    // has ended.
    button.Picture->OnMouseUp = [this, &pressed](Qt::MouseButton mouse) {
      if (PressesPicture(mouse) && !runner_.Running()) Release(pressed);
    };
    const TSheetType type = button.Type;
    button.Picture->OnClick = [this, type] { PrintSheets(type); };
  }
}

// Every choice starts off, so that a click does what it did without them.
void MainWindow::AddMenus() {
  // In the window's Japanese face: the default face has no kana, and looking
  // for one that has costs the window's start a font search of its own.
  menuBar()->setFont(WindowFont(13));
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->addAction(QStringLiteral("ほかの筆算プリント(&O)…"), this, &MainWindow::PrintOtherKind)
      ->setObjectName(QStringLiteral("otherKinds"));
  file->addAction(QStringLiteral("まとめプリント(&M)…"), this, &MainWindow::PrintReviews)
      ->setObjectName(QStringLiteral("reviews"));
  file->addAction(QStringLiteral("シート番号から印刷(&R)…"), this, &MainWindow::ReprintFromCode)
      ->setObjectName(QStringLiteral("reprint"));
  file->addAction(QStringLiteral("クラス分を印刷(&C)…"), this, qOverload<>(&MainWindow::PrintClassSet))
      ->setObjectName(QStringLiteral("classSet"));
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
  quit->setObjectName(QStringLiteral("quit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* choices = menuBar()->addMenu(QStringLiteral("設定(&S)"));
  previewFirst_ = choices->addAction(QStringLiteral("印刷前にプレビュー(&V)"));
  withKeys_ = choices->addAction(QStringLiteral("解答ページを付ける(&K)"));
  withCode_ = choices->addAction(QStringLiteral("シート番号を印刷(&N)"));
  withHeading_ = choices->addAction(QStringLiteral("見出しを付ける(&M)"));
  withGrid_ = choices->addAction(QStringLiteral("マス目を付ける(&G)"));
  withNumbers_ = choices->addAction(QStringLiteral("問題番号を付ける(&B)"));
  withQr_ = choices->addAction(QStringLiteral("答え合わせQRコード(&Q)"));
  choices->addAction(QStringLiteral("ブラウザ版のアドレス(&W)…"), this, &MainWindow::ChoosePageAddress)
      ->setObjectName(QStringLiteral("pageAddress"));
  monoKeys_ = choices->addAction(QStringLiteral("解答を黒で印刷(&L)"));
  const std::pair<QAction*, const char*> names[] = {{previewFirst_, "previewFirst"}, {withKeys_, "withKeys"},
                                                    {withCode_, "withCode"},         {withHeading_, "withHeading"},
                                                    {withGrid_, "withGrid"},         {withNumbers_, "withNumbers"},
                                                    {withQr_, "withQr"},             {monoKeys_, "monoKeys"}};
  for (const auto& [choice, name] : names) {
    choice->setCheckable(true);
    choice->setObjectName(QLatin1String(name));
  }
  choices->addSeparator();
  choices->addAction(QStringLiteral("印刷設定(&P)…"), this, &MainWindow::ChoosePrinter)
      ->setObjectName(QStringLiteral("printerSetupAction"));

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->addAction(QStringLiteral("使い方(&U)"), this, [this] { ShowHelp(this); })
      ->setObjectName(QStringLiteral("help"));
  help->addAction(QStringLiteral("バージョン情報(&A)"), this, [this] {
        ShowAbout(this, QStringLiteral(MORVELA_VERSION));
      })->setObjectName(QStringLiteral("about"));
}

// Every change of a choice is kept at once.
void MainWindow::KeepChanges() {
  for (QCheckBox* box : {nameHeader_, answers_}) connect(box, &QCheckBox::toggled, this, &MainWindow::Remember);
  for (int i = 0; i < problemCount_->Count(); ++i)
    connect(problemCount_->Item(i), &QRadioButton::toggled, this, &MainWindow::Remember);
  for (QAction* choice : {previewFirst_, withKeys_, withCode_, withHeading_, withGrid_, withNumbers_, withQr_, monoKeys_})
    connect(choice, &QAction::toggled, this, &MainWindow::Remember);
  if (auto* count = sheetCount_->findChild<QLineEdit*>())
    connect(count, &QLineEdit::textChanged, this, &MainWindow::Remember);
}

// The handwritten pictures are read when the first sheet is printed, not
// while the window opens.
const GlyphSet& MainWindow::Glyphs() {
  if (!glyphs_) glyphs_ = GlyphSet::Load();
  return *glyphs_;
}

const GlyphSet& MainWindow::RunGlyphs() const {
  if (!glyphs_) throw std::runtime_error(glyphsFailure_);
  return *glyphs_;
}

WindowChoices MainWindow::Choices() const {
  WindowChoices choices;
  choices.Sheets = sheetCount_->Value();
  choices.NameHeader = nameHeader_->isChecked();
  choices.Answers = answers_->isChecked();
  choices.Problems = ProblemCountAtChoice(problemCount_->ItemIndex()).value();
  choices.Preview = previewFirst_->isChecked();
  choices.Keys = withKeys_->isChecked();
  choices.Code = withCode_->isChecked();
  choices.Heading = withHeading_->isChecked();
  choices.Grid = withGrid_->isChecked();
  choices.Numbers = withNumbers_->isChecked();
  choices.Qr = withQr_->isChecked();
  choices.PageAddress = pageAddress_;
  choices.MonoKeys = monoKeys_->isChecked();
  choices.Printer = printerSetup_.Choice();
  choices.Kind = kind_;
  choices.Review = review_;
  return choices;
}

void MainWindow::Restore(const WindowChoices& choices) {
  restoring_ = true;
  sheetCount_->SetValue(choices.Sheets);
  nameHeader_->setChecked(choices.NameHeader);
  answers_->setChecked(choices.Answers);
  problemCount_->SetItemIndex(ChoiceOf(choices.Problems));
  previewFirst_->setChecked(choices.Preview);
  withKeys_->setChecked(choices.Keys);
  withCode_->setChecked(choices.Code);
  withHeading_->setChecked(choices.Heading);
  withGrid_->setChecked(choices.Grid);
  withNumbers_->setChecked(choices.Numbers);
  withQr_->setChecked(choices.Qr);
  pageAddress_ = choices.PageAddress;
  monoKeys_->setChecked(choices.MonoKeys);
  printerSetup_.Restore(choices.Printer);
  kind_ = choices.Kind;
  review_ = choices.Review;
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
  if (runner_.Running()) return;
  StartClick(RequestFor(SheetsOfType{type}, Choices()));
}

// The dialog's 枚数, 名前 and 答え are the window's own: it opens with them,
// and what it printed with stays chosen, as do its kind, level and count.
void MainWindow::PrintOtherKind() {
  if (runner_.Running()) return;
  ReleaseAll();
  // The sample is drawn in the handwritten pictures when they can be read;
  // a run says why they cannot.
  const GlyphSet* glyphs = nullptr;
  try {
    glyphs = &Glyphs();
  } catch (const std::exception&) {
  }
  KindDialog dialog(Choices(), glyphs, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const WindowChoices chosen = dialog.Choices();
  sheetCount_->SetValue(chosen.Sheets);
  nameHeader_->setChecked(chosen.NameHeader);
  answers_->setChecked(chosen.Answers);
  kind_ = chosen.Kind;
  Remember();
  if (dialog.Accepted() == KindDialog::Command::PrintClassSet)
    PrintClassSet(kind_);
  else
    StartClick(RequestFor(SheetsOfKind{kind_}, Choices()));
}

// As ほかの筆算プリント…: 枚数, 名前 and 答え are the window's own, and the
// review printed stays chosen.
void MainWindow::PrintReviews() {
  if (runner_.Running()) return;
  ReleaseAll();
  ReviewDialog dialog(Choices(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const WindowChoices chosen = dialog.Choices();
  sheetCount_->SetValue(chosen.Sheets);
  nameHeader_->setChecked(chosen.NameHeader);
  answers_->setChecked(chosen.Answers);
  review_ = chosen.Review;
  Remember();
  if (dialog.Accepted() == ReviewDialog::Command::PrintClassSet)
    PrintClassSet(review_.Chosen());
  else
    StartClick(RequestFor(ReviewSheets{review_.Chosen()}, Choices()));
}

void MainWindow::StartClick(const RunRequest& request) {
  if (request.Sheets <= 0) return;
  // The preview shows what would print before it prints.
  if (!previewFirst_->isChecked() && !runner_.MayPrint(request)) return;
  Start(request);
}

void MainWindow::Start(const RunRequest& request) {
  if (runner_.Running()) return;
  if (!printerSetup_.ReadyToPrint(this, PageCount(request))) return;
  if (previewFirst_->isChecked())
    Preview(request);
  else
    Print(request);
}

// The sheets are filled once for the preview; printing from it fills them
// again from the same seeds.
void MainWindow::Preview(const RunRequest& request) {
  ReleaseAll();
  if (PageCount(request) > kMostPreviewPages) {
    SayTooManyToPreview(this, kMostPreviewPages);
    return;
  }
  std::unique_ptr<QPrinter> printer = printerSetup_.PreviewPrinter();
  // A file has no hardware margin: the page area is the whole paper.
  const QPageLayout paper(printer->pageLayout().pageSize(), printer->pageLayout().orientation(), QMarginsF());
  PrintPreview preview(WithFixedSeeds(request), std::move(printer), Glyphs(), this);
  preview.SavePdf = [&](const QString& fileName) {
    const PdfTarget pdf{QFile::encodeName(fileName).toStdString(), paper, 600};
    Run(
        preview.Request(),
        [this, pdf](const StopAsked& stopAsked) { return OpenDestination(pdf, RunGlyphs(), stopAsked); },
        &preview);
  };
  if (preview.exec() == QDialog::Accepted) Print(preview.Request());
}

void MainWindow::Print(const RunRequest& request) {
  const Target target = printerSetup_.PrintTarget();
  if (const auto* pdf = std::get_if<PdfTarget>(&target)) {
    const QString fileName = QFile::decodeName(pdf->File.c_str());
    if (QFile::exists(fileName)) {
      ReleaseAll();
      if (!MayReplaceFile(this, fileName)) return;
    }
  }
  Run(request, [open = services_.OpenDestination, target](const StopAsked& stopAsked) {
    return open(target, stopAsked);
  });
}

// The pictures are read here, on the window's thread, before the run's
// thread starts; a run that needs them and finds none says why.
void MainWindow::Run(const RunRequest& request, PrintRunner::Open open, QWidget* over) {
  if (runner_.Running()) return;
  closeAfterRun_ = false;
  try {
    Glyphs();
  } catch (const std::exception& failure) {
    glyphsFailure_ = failure.what();
  }
  runner_.Run(request, std::move(open), over);
}

// A close asked for during the run closes the window once the run has said
// how it ended.
void MainWindow::RunEnded() {
  ReleaseAll();
  if (closeAfterRun_) close();
}

void MainWindow::ChoosePrinter() {
  if (!runner_.Running()) printerSetup_.Choose(this);
}

void MainWindow::ChoosePageAddress() {
  if (runner_.Running()) return;
  const std::optional<QString> address = AskPageAddress(this, pageAddress_);
  if (!address) return;
  pageAddress_ = *address;
  Remember();
}

void MainWindow::ReprintFromCode() {
  if (runner_.Running()) return;
  const std::optional<AnyCode> code = AskSheetCode(this);
  if (!code) return;
  const std::optional<KeyPages> keys = AskKeyOfSheet(this, QString::fromStdString(EncodeAnyCode(*code)));
  if (!keys) return;
  Start(RequestFor(SheetOfCode{*code, *keys}, Choices()));
}

// One sheet a name, each with its own problems and the name in the header.
void MainWindow::PrintClassSet() {
  if (runner_.Running()) return;
  std::optional<std::vector<std::string>> names = AskClassNames(this);
  if (!names) return;
  const std::optional<TSheetType> type = AskSheetType(this, static_cast<qsizetype>(names->size()));
  if (!type) return;
  Start(RequestFor(ClassSet{*type, std::move(*names), SheetLevel::Mixed, std::nullopt}, Choices()));
}

// A kind of ほかの筆算プリント…: its level and count go with it.
void MainWindow::PrintClassSet(const KindChoice& kind) {
  std::optional<std::vector<std::string>> names = AskClassNames(this);
  if (!names) return;
  Start(RequestFor(ClassSet{kind.Type, std::move(*names), kind.Level, kind.Problems}, Choices()));
}

void MainWindow::PrintClassSet(const Review& review) {
  std::optional<std::vector<std::string>> names = AskClassNames(this);
  if (!names) return;
  Start(RequestFor(ClassSet{TSheetType::stOneByTwo, std::move(*names), SheetLevel::Mixed, std::nullopt, review},
                   Choices()));
}

// Closing while sheets print asks first; a yes stops the run after the sheet
// being printed, as 中止 does, and the window closes once it has said how
// many were printed.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (runner_.Running()) {
    event->ignore();
    if (!runner_.StopAsked() && MayStopToClose(this)) {
      runner_.Stop();
      closeAfterRun_ = true;
    }
    return;
  }
  Remember();
  if (settings_ != nullptr) settings_->sync();
  event->accept();
}

} // namespace morvela
