#include "window_flow_support.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace morvela::testing::flow {
namespace {

// Keeps the calls of one run's destination after the window has dropped it.
class SharedDestination final : public RecordingDestination {
public:
  explicit SharedDestination(std::vector<std::vector<DrawOp>>& runs) : runs_(runs) {}
  ~SharedDestination() override { runs_.push_back(ops); }
  SharedDestination(const SharedDestination&) = delete;
  SharedDestination& operator=(const SharedDestination&) = delete;

private:
  std::vector<std::vector<DrawOp>>& runs_;
};

} // namespace

std::vector<PageInfo> BegunPages(const std::vector<DrawOp>& run) {
  std::vector<PageInfo> pages;
  for (const DrawOp& op : run)
    if (op.op == "begin") pages.push_back(op.page);
  return pages;
}

std::vector<std::string> TextsOf(const std::vector<DrawOp>& page) {
  std::vector<std::string> texts;
  for (const DrawOp& op : page)
    if (op.op == "text") texts.push_back(op.text);
  return texts;
}

RecordedWindow::RecordedWindow(QSettings* settings) : window_(std::make_unique<MainWindow>(settings)) {
  window_->SetDestinationFactory([this]() -> std::unique_ptr<Destination> {
    auto destination = std::make_unique<SharedDestination>(runs);
    destination->beforeEach = [this](const std::string& op) {
      if (op == "begin") ++begun;
      if (before) before(op);
    };
    return destination;
  });
  window_->show();
  window_->activateWindow();
  if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the window did not become active";
}

RecordedWindow::~RecordedWindow() = default;

void RecordedWindow::Click(TSheetType type) {
  const PictureButton* picture = window_->ButtonOf(type).Picture;
  QTest::mouseClick(window_->ClientArea, Qt::LeftButton, {}, picture->geometry().center());
}

void RecordedWindow::SetCount(const QString& text) { window_->SheetCount->findChild<QLineEdit*>()->setText(text); }

BoxAnswerer::BoxAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(5);
}

void BoxAnswerer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || modal == last_) return;
  // A box answered stays the active modal window until its loop ends.
  last_ = modal;
  QObject::connect(modal, &QObject::destroyed, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
  QObject::connect(qobject_cast<QDialog*>(modal), &QDialog::finished, &timer_, [this, modal] {
    if (last_ == modal) last_ = nullptr;
  });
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
    QTest::keyClick(modal, Qt::Key_Escape);
}

void ClickButton(QWidget* modal, const QString& text) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (button->text() == text && button->isVisible()) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString() << " on " << modal->windowTitle().toStdString();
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

bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

PrivateSettings::PrivateSettings() {
  if (!dir_.isValid()) ADD_FAILURE() << "no temporary folder for the settings";
}

std::unique_ptr<QSettings> PrivateSettings::Open() const {
  return std::make_unique<QSettings>(dir_.filePath(QStringLiteral("Morvela.conf")), QSettings::IniFormat);
}

} // namespace morvela::testing::flow
