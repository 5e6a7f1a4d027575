// The printer setup dialog of the main window: confirmed with file output,
// every sheet of a click becomes a page of one PDF; cancelled later it
// changes nothing.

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

#include "support/test_glyphs.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

QString PdfInfo(const QString& fileName) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {fileName});
  if (!info.waitForFinished(30000)) return {};
  return QString::fromUtf8(info.readAllStandardOutput());
}

class PrintSetupTest : public ::testing::Test {
protected:
  PrintSetupTest() : window(nullptr, RecordingTargets()), ui(window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Opens the setup with the window's own button and answers it.
  void Setup(const std::function<void(QWidget*)>& answer) {
    ModalWatcher watcher(answer);
    QTest::mouseClick(ui.PrinterSetup, Qt::LeftButton);
    ASSERT_EQ(watcher.seen.size(), 1u);
  }
  void Setup(const QString& fileName, QDialogButtonBox::StandardButton button) {
    Setup(ChooseFile(fileName, button));
  }
  // replacing: the file is there, and the user agrees to replace it.
  void Click(TSheetType type, const QString& count, bool replacing = false) {
    ui.SheetCount->findChild<QLineEdit*>()->setText(count);
    ModalWatcher boxes([](QWidget* box) {
      auto* question = qobject_cast<QMessageBox*>(box);
      if (question != nullptr && question->button(QMessageBox::Yes) != nullptr)
        question->button(QMessageBox::Yes)->click();
      else
        QTest::keyClick(box, Qt::Key_Return);
    });
    ClickPicture(ui, type);
    if (replacing) {
      EXPECT_EQ(boxes.seen.size(), 1u) << "no question before replacing the file";
    } else {
      EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().text.toStdString();
    }
  }
  // The file the last click's sheets went to, or nothing when they went to
  // a printer.
  std::optional<std::string> TargetFile() const {
    if (targets.empty()) return std::nullopt;
    if (const auto* pdf = std::get_if<PdfTarget>(&targets.back())) return pdf->File;
    return std::nullopt;
  }

  // The real destinations, with where each run went.
  WindowServices RecordingTargets() {
    WindowServices services;
    // On the run's thread: the test reads the targets once the run has ended.
    services.OpenDestination = [this](const Target& target, const StopAsked& stopAsked) {
      targets.push_back(target);
      return OpenDestination(target, Glyphs(), stopAsked);
    };
    return services;
  }

  QTemporaryDir dir;
  std::vector<Target> targets;
  MainWindow window;  // prints on the real printer: nothing here may click a picture before choosing a file
  Controls ui;
};

// The set-up box says what it is for: it sets the printer up, it prints nothing.
TEST_F(PrintSetupTest, TheSetUpBoxIsTitledForWhatItDoes) {
  QString title;
  Setup([&](QWidget* modal) {
    if (qobject_cast<QPrintDialog*>(modal)) title = modal->windowTitle();
    ChooseFile(dir.filePath(QStringLiteral("unused.pdf")), QDialogButtonBox::Cancel)(modal);
  });
  EXPECT_EQ(title, QStringLiteral("印刷設定"));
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
  Click(TSheetType::stMixedByTwo, QStringLiteral("2"));
  EXPECT_EQ(TargetFile(), QFile::encodeName(chosen).toStdString());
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
  Click(TSheetType::stOneByTwo, QStringLiteral("3"), true);
  EXPECT_EQ(TargetFile(), QFile::encodeName(chosen).toStdString());
  EXPECT_FALSE(QFile::exists(cancelled));
  const QString second = PdfInfo(chosen);
  EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << second.toStdString();
  EXPECT_TRUE(second.contains(QStringLiteral("(A5)"))) << second.toStdString();
}

} // namespace
} // namespace morvela::testing
