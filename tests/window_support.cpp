#include "window_support.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QThread>

namespace morvela::testing {
namespace {

// Keeps the calls of one click's canvas after the command has dropped it.
class SharedCanvas final : public RecordingCanvas {
public:
  explicit SharedCanvas(std::vector<std::vector<CanvasOp>>& runs) : runs_(runs) {}
  ~SharedCanvas() override { runs_.push_back(ops); }
  SharedCanvas(const SharedCanvas&) = delete;
  SharedCanvas& operator=(const SharedCanvas&) = delete;

private:
  std::vector<std::vector<CanvasOp>>& runs_;
};

} // namespace

std::vector<Candidate> FilledSlots() {
  std::vector<Candidate> filled;
  for (int slot = 1; slot <= 41; ++slot) filled.push_back({Problems[slot].Multiplicand, Problems[slot].Multiplier});
  return filled;
}

RecordedWindow::RecordedWindow() : window_(std::make_unique<TForm1>()) {
  window_->SetCanvasFactory([this] {
    auto canvas = std::make_unique<SharedCanvas>(runs);
    canvas->beforeEach = [this](const std::string& op) {
      if (op == "page") ++pageReads;
      if (op == "begin") {
        SheetState state;
        TForm1& w = *window_;
        state.windowEnabled = w.isEnabled();
        for (PictureButton* p : {w.Image1, w.Image2, w.Image3, w.Image4, w.Image5})
          state.pictureShown.push_back(p->FaceShown());
        for (PictureButton* p : {w.Image6, w.Image7, w.Image8, w.Image9, w.Image10})
          state.twinShown.push_back(p->FaceShown());
        state.timesThree = w.TimesThree();
        state.digitSlots = DigitSlots;
        state.problems = FilledSlots();
        sheets.push_back(state);
      }
      if (before) before(op);
    };
    return canvas;
  });
  window_->show();
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the window did not become active";
}

RecordedWindow::~RecordedWindow() = default;

QPoint RecordedWindow::Middle(QWidget* child) const { return child->geometry().center(); }

void RecordedWindow::ClickPicture(int image) {
  PictureButton* const pictures[] = {window_->Image1, window_->Image2, window_->Image3, window_->Image4,
                                     window_->Image5};
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, Middle(pictures[image - 1]));
}

void RecordedWindow::SetCount(const QString& text) {
  auto* edit = window_->SpinEdit1->findChild<QLineEdit*>();
  edit->setText(text);
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(5);
}

void ModalWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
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
    QTest::keyClick(modal, Qt::Key_Return);
}

bool WaitUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

} // namespace morvela::testing
