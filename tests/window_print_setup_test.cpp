// The printer setup dialog of the main window: cancelled it changes nothing;
// confirmed with file output, every sheet of a click becomes a page of one PDF.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "window_support.h"

namespace morvela::testing {
namespace {

// Answers the setup dialog as a user would: output to a file, then OK or Cancel.
std::function<void(QWidget*)> ChooseFile(const QString& fileName, QDialogButtonBox::StandardButton button) {
  return [fileName, button](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "expected the printer setup dialog, got " << modal->metaObject()->className();
      modal->close();
      return;
    }
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printers == nullptr || file == nullptr) {
      ADD_FAILURE() << "the dialog has no printer list or file field";
      dialog->reject();
      return;
    }
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    file->setText(fileName);
    dialog->findChild<QDialogButtonBox*>()->button(button)->click();
  };
}

QString PdfInfo(const QString& fileName) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {fileName});
  if (!info.waitForFinished(30000)) return {};
  return QString::fromUtf8(info.readAllStandardOutput());
}

class PrintSetupTest : public ::testing::Test {
protected:
  PrintSetupTest() {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Setup(const QString& fileName, QDialogButtonBox::StandardButton button) {
    ModalWatcher watcher(ChooseFile(fileName, button));
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(watcher.seen.size(), 1u);
  }

  QTemporaryDir dir;
  TForm1 window;  // prints on its printer: nothing here may click a picture before choosing a file
};

TEST_F(PrintSetupTest, CancellingLeavesThePrinterAsItWas) {
  const QString name = window.Printer().printerName();
  const QPrinter::OutputFormat format = window.Printer().outputFormat();
  Setup(dir.filePath(QStringLiteral("never.pdf")), QDialogButtonBox::Cancel);
  EXPECT_EQ(window.Printer().printerName(), name);
  EXPECT_EQ(window.Printer().outputFormat(), format);
  EXPECT_TRUE(window.Printer().outputFileName().isEmpty());
}

// The sheets of one click are pages of one file on the paper of the printer;
// a later cancelled setup leaves the sheets going there.
TEST_F(PrintSetupTest, FileOutputGetsEverySheetOfAClickAsAPage) {
  window.Printer().setPageSize(QPageSize(QPageSize::A5));
  const QString chosen = dir.filePath(QStringLiteral("sheets.pdf"));
  Setup(chosen, QDialogButtonBox::Ok);
  window.findChild<QLineEdit*>()->setText(QStringLiteral("2"));
  {
    ModalWatcher unexpected;
    QTest::mouseClick(&window, Qt::LeftButton, {}, window.Image4->geometry().center());
    EXPECT_TRUE(unexpected.seen.empty());
  }
  const QString first = PdfInfo(chosen);
  EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("(A5)"))) << first.toStdString();

  const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
  Setup(cancelled, QDialogButtonBox::Cancel);
  window.findChild<QLineEdit*>()->setText(QStringLiteral("3"));
  QTest::mouseClick(&window, Qt::LeftButton, {}, window.Image1->geometry().center());
  EXPECT_FALSE(QFile::exists(cancelled));
  const QString second = PdfInfo(chosen);
  EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << second.toStdString();
}

} // namespace
} // namespace morvela::testing
