/*
 * Drives a real main window in tests and records what it prints. A click or menu entry starts a
 * run on its own thread; that run opens a destination through the services given to the window,
 * and each destination leaves its calls in the shared runs when it is destroyed. Hooks cross back
 * to the window's thread through OnWindowThread, which works only while that thread turns its
 * event loop, as Settle does through WaitFor. Read the records only after a run has settled. Boxes
 * that block the test are answered from a timer that fires inside their own loops.
 */
#include "window_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPrintDialog>
#include <QEventLoop>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <sstream>

namespace morvela::testing {
namespace {

// A missing child is reported but does not end the test, so the caller still receives the null
// pointer.
template <typename Child>
Child* Find(const QWidget& window, const char* name) {
  auto* child = window.findChild<Child*>(QLatin1String(name));
  if (child == nullptr) ADD_FAILURE() << "the window has no " << name;
  return child;
}

QString NameOf(TSheetType type) {
  // The length is passed along because the name is not taken to end in a null character.
  return QString::fromLatin1(RowOf(type).Name.data(), static_cast<qsizetype>(RowOf(type).Name.size()));
}

// Keeps the calls of one click's destination after the window has dropped it.
class SharedDestination final : public RecordingDestination {
public:
  SharedDestination(PageSize page, std::vector<std::vector<DrawOp>>& runs) : RecordingDestination(page), runs_(runs) {}
  // The calls reach the shared list only here, so a run has no entry until its destination has
  // been destroyed.
  ~SharedDestination() override { runs_.push_back(ops); }
  // A copy would add the same calls a second time from its own destructor.
  SharedDestination(const SharedDestination&) = delete;
  SharedDestination& operator=(const SharedDestination&) = delete;

private:
  // Refers to RecordedWindow::runs, which is declared before the window there and so is destroyed
  // after it.
  std::vector<std::vector<DrawOp>>& runs_;
};

// Reads widgets, so it must run on the window's thread. The entries follow kButtonTypes: index 4
// is the fifth button type.
SheetState StateOf(const QWidget& window, const Controls& controls) {
  SheetState state;
  state.windowEnabled = window.isEnabled();
  for (const SheetTypeRow& row : kButtonTypes) {
    state.pictureShown.push_back(controls.Picture(row.Type)->FaceShown());
    state.twinShown.push_back(controls.Twin(row.Type)->FaceShown());
  }
  return state;
}

} // namespace

// The window owns everything pointed to here. Each lookup reports its own failure, so one
// construction names all the missing controls at once.
Controls::Controls(const QWidget& window)
    : ClientArea(Find<QWidget>(window, "clientArea")),
      CountLabel(Find<QLabel>(window, "countLabel")),
      SheetCount(Find<CountField>(window, "sheetCount")),
      NameHeader(Find<QCheckBox>(window, "nameHeader")),
      PrinterSetup(Find<QToolButton>(window, "printerSetup")),
      Answers(Find<QCheckBox>(window, "answers")),
      ProblemCount(Find<RadioGroup>(window, "problemCount")),
      VersionLabel(Find<QLabel>(window, "versionLabel")),
      OtherKindsAction(Find<QAction>(window, "otherKinds")),
      ReprintAction(Find<QAction>(window, "reprint")),
      ClassSetAction(Find<QAction>(window, "classSet")),
      QuitAction(Find<QAction>(window, "quit")),
      PreviewFirst(Find<QAction>(window, "previewFirst")),
      WithKeys(Find<QAction>(window, "withKeys")),
      WithCode(Find<QAction>(window, "withCode")),
      WithHeading(Find<QAction>(window, "withHeading")),
      WithGrid(Find<QAction>(window, "withGrid")),
      WithNumbers(Find<QAction>(window, "withNumbers")),
      WithQr(Find<QAction>(window, "withQr")),
      PageAddressAction(Find<QAction>(window, "pageAddress")),
      MonoKeys(Find<QAction>(window, "monoKeys")),
      PrinterSetupAction(Find<QAction>(window, "printerSetupAction")),
      HelpAction(Find<QAction>(window, "help")),
      AboutAction(Find<QAction>(window, "about")),
      window_(window) {}

PictureButton* Controls::Picture(TSheetType type) const {
  return Find<PictureButton>(window_, NameOf(type).toLatin1().constData());
}

PictureButton* Controls::Twin(TSheetType type) const {
  // The temporary byte array lives until the whole expression ends, so the pointer stays valid
  // throughout Find.
  return Find<PictureButton>(window_, (NameOf(type) + QStringLiteral("-pressed")).toLatin1().constData());
}

SheetOptions OptionsShown(const Controls& controls) {
  // The values are taken by position, so their order must stay that of the members of
  // SheetOptions.
  SheetOptions options{ProblemCountAtChoice(controls.ProblemCount->ItemIndex()).value(), controls.NameHeader->isChecked(),
                       controls.Answers->isChecked(), controls.WithCode->isChecked(),
                       controls.WithHeading->isChecked(), controls.WithGrid->isChecked(),
                       controls.WithNumbers->isChecked()};
  options.Qr = controls.WithQr->isChecked();
  options.KeyMarks = controls.MonoKeys->isChecked() ? KeyInk::Black : KeyInk::Red;
  return options;
}

void ClickPicture(const Controls& controls, TSheetType type) {
  // Middle gives a point in the parent's coordinates, which is why the click is sent to the client
  // area and not to the picture.
  QTest::mouseClick(controls.ClientArea, Qt::LeftButton, {}, Middle(controls.Picture(type)));
  if (!Settle(*controls.ClientArea->window())) ADD_FAILURE() << "the click's run did not end";
}

bool Settle(const QWidget& window) {
  const auto* runner = window.findChild<PrintRunner*>(QStringLiteral("printRunner"));
  if (runner == nullptr) {
    ADD_FAILURE() << "the window has no printRunner";
    return false;
  }
  // Returns at once when nothing is running. Otherwise the event loop turns meanwhile, which lets
  // the run's hooks and boxes be served.
  return WaitFor([runner] { return !runner->Running(); });
}

// The hand-over is made with the standard library's lock, not Qt's blocking
// call, so that a thread checker sees it.
std::function<void(const std::string&)> OnWindowThread(std::function<void(const std::string&)> hook) {
  return [hook = std::move(hook)](const std::string& op) {
    // On the window's own thread the hook is called directly: waiting here for a queued call would
    // block the very loop that has to deliver it.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      hook(op);
      return;
    }
    struct Handover {
      std::mutex lock;
      std::condition_variable done;
      bool hooked = false;
      std::exception_ptr thrown;
    };
    // Shared by both threads, because the run's thread may wake and return while the window's
    // thread is still releasing the lock. The hook and op can be captured by reference, since this
    // thread does not return before hooked is set, after the hook has ended.
    const auto handover = std::make_shared<Handover>();
    std::unique_lock waiting(handover->lock);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handover, &hook, &op] {
          const std::lock_guard hooking(handover->lock);
          try {
            // An exception must not escape into Qt's event loop, so it is kept and thrown again on
            // the waiting thread.
            hook(op);
          } catch (...) {
            handover->thrown = std::current_exception();
          }
          handover->hooked = true;
          handover->done.notify_one();
        },
        Qt::QueuedConnection);
    // Waiting releases the lock, and only then can the queued call take it. The condition guards
    // against waking without a signal.
    handover->done.wait(waiting, [&] { return handover->hooked; });
    if (handover->thrown) std::rethrow_exception(handover->thrown);
  };
}

RecordedWindow::RecordedWindow(QSettings* settings, PageSize page) {
  WindowServices services;
  // Called on the run's thread; the run ends before the test reads what
  // it recorded.
  services.OpenDestination = [this, page](const Target& target, const StopAsked&) -> std::unique_ptr<Destination> {
    // Noted before anything can fail, so a refused opening still leaves its target.
    targets.push_back(target);
    // Takes precedence over openInstead when both are set.
    if (openFailure) throw PrintFailure(*openFailure);
    // Such a destination is not recorded: neither runs nor sheets gains an entry from it.
    if (openInstead) return openInstead();
    auto destination = std::make_unique<SharedDestination>(page, runs);
    const auto look = OnWindowThread([this](const std::string& op) {
      // The state is taken before the test's hook, which may change the window or throw. A sheet
      // whose begin fails therefore counts as begun: a throw at the second begin leaves two
      // entries.
      if (op == "begin") sheets.push_back(StateOf(*window_, *controls_));
      if (before) before(op);
    });
    // The window is looked at only where the test or the record needs it.
    destination->beforeEach = [this, look](const std::string& op) {
      if (op == "begin" || before) look(op);
    };
    return destination;
  };
  // The test's answer is looked up at every call, so it can be set after the window has been
  // built.
  services.Printers.PrinterNames = [this] { return printers.PrinterNames ? printers.PrinterNames() : PrinterNames(); };
  // No printer of the tests' own offers a paper the tests do not name.
  services.Printers.PrinterPapers = [this](const QString& queue) {
    return printers.PrinterPapers ? printers.PrinterPapers(queue) : QList<QPageSize>{};
  };
  window_ = std::make_unique<MainWindow>(settings, std::move(services));
  // Holds a reference to the window, so it is made after it and, being declared later, destroyed
  // before it.
  controls_ = std::make_unique<Controls>(*window_);
  window_->show();
  window_->activateWindow();
  // The application has no focus widget in this window until it is active, and tests of keys and
  // focus depend on that.
  if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the window did not become active";
}

// A run left by a test that failed on the way is stopped, and its hooks
// answered, before the window goes.
RecordedWindow::~RecordedWindow() {
  if (auto* runner = window_->findChild<PrintRunner*>(QStringLiteral("printRunner"))) runner->Stop();
  // The run's thread may still be using this object's members through its hooks, so it must end
  // before they are destroyed.
  Settle();
}

void RecordedWindow::Click(TSheetType type) { ClickPicture(*controls_, type); }

void RecordedWindow::Trigger(QAction* action) {
  action->trigger();
  // The qualified name is needed because the member Settle hides the free function.
  if (!testing::Settle(*window_)) ADD_FAILURE() << "the run of " << action->objectName().toStdString() << " did not end";
}

Target RecordedWindow::LastTarget() const {
  if (!targets.empty()) return targets.back();
  ADD_FAILURE() << "no run was sent anywhere";
  // The reported failure does not leave the function, so a value must still be returned.
  return TraceTarget{};
}

// Sets the inner line edit in one step without key events, so any text can be tried, numeric or
// not.
void RecordedWindow::SetCount(const QString& text) { controls_->SheetCount->findChild<QLineEdit*>()->setText(text); }

// The problems come from a page already recorded, because every sheet gets problems of its own and
// only the same ones give a comparable drawing.
std::vector<DrawOp> ReferenceDrawing(TSheetType type, const SheetOptions& options, const PageInfo& page,
                                     PageSize area) {
  Sheet sheet;
  sheet.Type = type;
  for (std::size_t i = 0; i < page.Problems.size() && i < static_cast<std::size_t>(kFilledSlots); ++i) {
    // Slots count from 1 while the page's problems count from 0: problem 0 goes to slot 1. Slots
    // beyond the page's problems keep their initial values.
    const int slot = static_cast<int>(i) + 1;
    sheet.Problems[slot].First = page.Problems[i].First;
    sheet.Problems[slot].Second = page.Problems[i].Second;
  }
  RecordingDestination reference(area);
  PrintSheet(reference, sheet, options, {page.Sheet});
  return reference.ops;
}

std::vector<std::string> Describe(const std::vector<DrawOp>& ops) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) {
    std::ostringstream line;
    line << op.op;
    if (op.op == "begin") {
      line << " sheet " << op.page.Sheet << ':';
      for (const Problem& p : op.page.Problems) line << ' ' << p.First << 'x' << p.Second;
    } else if (op.op == "image") {
      line << ' ' << static_cast<int>(op.glyph) << " at " << op.rect.X << ',' << op.rect.Y << ' ' << op.rect.Width
           << 'x' << op.rect.Height;
    } else if (op.op == "line") {
      line << ' ' << op.from.X << ',' << op.from.Y << " to " << op.to.X << ',' << op.to.Y;
    } else if (op.op == "pen" || op.op == "font") {
      line << ' ' << op.value;
    } else if (op.op == "text") {
      line << ' ' << op.from.X << ',' << op.from.Y << ' ' << op.text;
    }
    lines.push_back(line.str());
  }
  return lines;
}

// Compares the first times sign with the first one at another height, so the drawing must reach
// the next row before any further one. With signs 100 high at 500 and 1100, the result is 600 /
// 100 = 6; fractions are dropped. Without a second row, or with signs of no height, it is 0.
int LinesPerRow(const std::vector<DrawOp>& sheet) {
  std::vector<Rect> signs;
  for (const DrawOp& op : sheet)
    if (op.op == "image" && op.glyph == GlyphId::Times) signs.push_back(op.rect);
  for (const Rect& sign : signs)
    if (sign.Y != signs.front().Y && signs.front().Height > 0) return (sign.Y - signs.front().Y) / signs.front().Height;
  return 0;
}

std::vector<PageInfo> BegunPages(const std::vector<DrawOp>& run) {
  std::vector<PageInfo> pages;
  for (const DrawOp& op : run)
    if (op.op == "begin") pages.push_back(op.page);
  return pages;
}

// Kept in drawing order, repeated texts included.
std::vector<std::string> TextsOf(const std::vector<DrawOp>& page) {
  std::vector<std::string> texts;
  for (const DrawOp& op : page)
    if (op.op == "text") texts.push_back(op.text);
  return texts;
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer, Qt::Key key) : answer_(std::move(answer)), key_(key) {
  // A modal box holds up the test's own code in a nested loop, but timers still fire there. The
  // connection ends with timer_, a member, so it cannot outlive this object.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(5);
}

void ModalWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // last_ keeps a box from being answered again at each tick while it is still closing.
  if (modal == nullptr || !modal->isVisible() || modal == last_) return;
  // A box answered stays the active modal window until its loop ends.
  last_ = modal;
  // A later box may be created at the same address, and would be taken for the answered one if
  // last_ were not cleared. The check leaves last_ alone when another box has replaced it. With
  // timer_ as context, the connection goes when the watcher does.
  QObject::connect(modal, &QObject::destroyed, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  // A dialog object that is kept and shown again counts as a new box.
  QObject::connect(qobject_cast<QDialog*>(modal), &QDialog::finished, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  // Read before the answer, which may close the box. Windows other than message boxes keep an
  // empty text and no icon.
  Seen s;
  s.className = QString::fromLatin1(modal->metaObject()->className());
  s.title = modal->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    s.text = box->text();
    s.icon = box->icon();
  }
  seen.push_back(s);
  if (answer_)
    answer_(modal);
  else
    QTest::keyClick(modal, key_);
}

void ClickButton(QWidget* modal, const QString& text) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    // The comparison is exact, so an ampersand marking a shortcut letter has to be part of the
    // text given.
    if (button->text() == text && button->isVisible()) {
      button->click();
      // Leaves at once, as the click may have closed the window and its buttons with it.
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString() << " on " << modal->windowTitle().toStdString();
  // Closing ends the box's loop; otherwise the test would hang after the reported failure.
  modal->close();
}

void ClickButton(QWidget* modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr || box->button(button) == nullptr) {
    ADD_FAILURE() << "expected a message box with that button, got " << modal->metaObject()->className() << " "
                  << modal->windowTitle().toStdString();
    modal->close();
    return;
  }
  box->button(button)->click();
}

std::function<void(QWidget*)> ChooseFile(const QString& fileName, QDialogButtonBox::StandardButton button) {
  // Captured by value, because the function runs later, when a watcher meets the dialog.
  return [fileName, button](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "expected the printer setup dialog, got " << modal->metaObject()->className();
      modal->close();
      return;
    }
    // These object names belong to Qt's own print dialog, not to this program.
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printers == nullptr || file == nullptr) {
      ADD_FAILURE() << "the dialog has no printer list or file field";
      dialog->reject();
      return;
    }
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    file->setText(fileName);
    // The fields are filled whichever button is given, so Cancel is pressed on a dialog whose
    // choices have changed.
    dialog->findChild<QDialogButtonBox*>()->button(button)->click();
  };
}

// The loop sleeps only while it has nothing to do: what a run's thread asks
// of the window's (OnWindowThread) is done at once.
bool WaitFor(const std::function<bool()>& done) {
  // Returns without turning the event loop, so events already queued stay pending.
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(2);
  // The limit is 20000 ms. The loop is the receiver, so a shot still pending on an early return is
  // dropped with it.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  // Asked once more, so that running into the limit gives false unless the condition holds by
  // then.
  return done();
}

PrivateSettings::PrivateSettings() {
  if (!dir_.isValid()) ADD_FAILURE() << "no temporary folder for the settings";
}

std::unique_ptr<QSettings> PrivateSettings::Open() const {
  // The explicit path and format keep the file inside dir_. That folder is removed with this
  // object, which should therefore outlive the settings opened from it.
  return std::make_unique<QSettings>(dir_.filePath(QStringLiteral("Morvela.conf")), QSettings::IniFormat);
}

} // namespace morvela::testing
