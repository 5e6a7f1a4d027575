// The printer setup dialog of the main window: cancelled it changes nothing;
// confirmed with file output, every sheet of a click becomes a page of one PDF.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>
#include <variant>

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
  // Opens the setup with the window's own button and answers it.
  void Setup(const std::function<void(QWidget*)>& answer) {
    ModalWatcher watcher(answer);
    QTest::mouseClick(window.PrinterSetup, Qt::LeftButton);
    ASSERT_EQ(watcher.seen.size(), 1u);
  }
  void Setup(const QString& fileName, QDialogButtonBox::StandardButton button) {
    Setup(ChooseFile(fileName, button));
  }
  // replacing: the file is there, and the user agrees to replace it.
  void Click(TSheetType type, const QString& count, bool replacing = false) {
    window.SheetCount->findChild<QLineEdit*>()->setText(count);
    ModalWatcher boxes([](QWidget* box) {
      auto* question = qobject_cast<QMessageBox*>(box);
      if (question != nullptr && question->button(QMessageBox::Yes) != nullptr)
        question->button(QMessageBox::Yes)->click();
      else
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(window.ClientArea, Qt::LeftButton, {}, window.ButtonOf(type).Picture->geometry().center());
    if (replacing) {
      EXPECT_EQ(boxes.seen.size(), 1u) << "no question before replacing the file";
    } else {
      EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().text.toStdString();
    }
  }
  // The file the sheets go to now, or nothing when they go to a printer.
  std::optional<std::string> TargetFile() const {
    const Target target = window.PrintTarget();
    if (const auto* pdf = std::get_if<PdfTarget>(&target)) return pdf->File;
    return std::nullopt;
  }

  QTemporaryDir dir;
  MainWindow window;  // prints on the real printer: nothing here may click a picture before choosing a file
};

// Until a setup is confirmed the sheets go to the system's default printer
// with its own paper.
TEST_F(PrintSetupTest, CancellingLeavesTheDefaultPrinter) {
  EXPECT_EQ(window.ChosenPrinter(), nullptr);
  Setup(dir.filePath(QStringLiteral("never.pdf")), QDialogButtonBox::Cancel);
  EXPECT_EQ(window.ChosenPrinter(), nullptr);
  const Target target = window.PrintTarget();
  const auto* printer = std::get_if<PrinterChoice>(&target);
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->Queue.isEmpty());
  EXPECT_FALSE(printer->PaperSize.has_value());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
}

// The sheets of one click are pages of one file on the paper chosen in the
// setup; a later cancelled setup, opened on the chosen one, leaves the
// sheets going there.
TEST_F(PrintSetupTest, FileOutputGetsEverySheetOfAClickAsAPage) {
  const QString chosen = dir.filePath(QStringLiteral("sheets.pdf"));
  Setup([&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) dialog->printer()->setPageSize(QPageSize(QPageSize::A5));
    ChooseFile(chosen, QDialogButtonBox::Ok)(modal);
  });
  ASSERT_NE(window.ChosenPrinter(), nullptr);
  EXPECT_EQ(window.ChosenPrinter()->outputFileName(), chosen);
  EXPECT_EQ(TargetFile(), QFile::encodeName(chosen).toStdString());
  Click(TSheetType::stMixedByTwo, QStringLiteral("2"));
  const QString first = PdfInfo(chosen);
  EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("(A5)"))) << first.toStdString();

  const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
  QString shownFile;
  Setup([&](QWidget* modal) {
    if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"))) shownFile = file->text();
    ChooseFile(cancelled, QDialogButtonBox::Cancel)(modal);
  });
  EXPECT_EQ(shownFile, chosen);
  EXPECT_EQ(TargetFile(), QFile::encodeName(chosen).toStdString());
  Click(TSheetType::stOneByTwo, QStringLiteral("3"), true);
  EXPECT_FALSE(QFile::exists(cancelled));
  const QString second = PdfInfo(chosen);
  EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << second.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("(A5)"))) << second.toStdString();
}

} // namespace
} // namespace morvela::testing
