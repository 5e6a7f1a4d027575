/*
 * Turns recorded draw operations into the pages and texts tests compare, and drives modal boxes,
 * the event loop and temporary settings. Problems are reported with ADD_FAILURE, which marks the
 * test failed but lets it run on.
 */
#include "window_flow_support.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace morvela::testing::flow {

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

void ClickButton(QWidget* modal, const QString& text) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (button->text() == text && button->isVisible()) {
      // Only the first visible exact match is clicked, since the click may close the modal.
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString() << " on " << modal->windowTitle().toStdString();
  // Without closing it here, a modal nobody answered would keep its caller waiting.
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
    // processEvents returns early when nothing is pending, so the short sleep keeps the loop from
    // spinning.
    QThread::msleep(2);
  }
  // Asked once more, so `done` must bear repeated calls.
  return done();
}

PrivateSettings::PrivateSettings() {
  if (!dir_.isValid()) ADD_FAILURE() << "no temporary folder for the settings";
}

std::unique_ptr<QSettings> PrivateSettings::Open() const {
  // The folder is removed with this object, which must therefore outlive the settings.
  return std::make_unique<QSettings>(dir_.filePath(QStringLiteral("Morvela.conf")), QSettings::IniFormat);
}

} // namespace morvela::testing::flow
