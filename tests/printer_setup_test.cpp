// The printer setup without a window: what the setup dialog confirms or a
// kept choice gives, where the sheets then go, and the checks before a run
// on a kept printer.

#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

#include "window/printer_setup.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

// A setup whose service knows the printers given, each offering A4 and
// JIS B5, and which counts its changes and the boxes it opens.
struct CountedSetup {
  explicit CountedSetup(std::function<QStringList()> names)
      : setup(PrinterSetup::Service{std::move(names), [](const QString&) {
          return QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::JisB5)};
        }}) {
    setup.Changed = [this] { ++changes; };
    setup.BeforeBox = [this] { ++boxes; };
  }
  PrinterSetup setup;
  int changes = 0;
  int boxes = 0;
};

KeptPrinterSetup KeptQueue(const QString& queue, std::optional<QPageSize> paper = std::nullopt) {
  KeptPrinterSetup kept;
  kept.Queue = queue;
  kept.Paper = std::move(paper);
  kept.Orientation = QPageLayout::Landscape;
  return kept;
}

// Until a setup is confirmed the sheets go to the system's default printer
// with its own paper; a cancelled dialog changes nothing.
TEST(PrinterSetupDialog, CancellingLeavesTheDefaultPrinter) {
  QTemporaryDir dir;
  CountedSetup counted([] { return QStringList{}; });
  ModalWatcher watcher(ChooseFile(dir.filePath(QStringLiteral("never.pdf")), QDialogButtonBox::Cancel));
  EXPECT_FALSE(counted.setup.Choose(nullptr));
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].className, QStringLiteral("QPrintDialog"));
  EXPECT_EQ(counted.changes, 0);
  EXPECT_EQ(counted.setup.Choice(), std::nullopt);
  const Target target = counted.setup.PrintTarget();
  const auto* printer = std::get_if<PrinterTarget>(&target);
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->Queue.isEmpty());
  EXPECT_FALSE(printer->PaperSize.has_value());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
}

// A file confirmed in the dialog replaces the kept printer: the sheets and
// the preview go on its paper without margins, it is what would be kept,
// and the dialog opens on it again.
TEST(PrinterSetupDialog, AConfirmedFileIsWhereTheSheetsGo) {
  QTemporaryDir dir;
  const QString chosen = dir.filePath(QStringLiteral("シート.pdf"));
  CountedSetup counted([] { return QStringList{}; });
  counted.setup.Restore(KeptQueue(QStringLiteral("Room-2"), QPageSize(QPageSize::A4)));
  {
    ModalWatcher watcher([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) dialog->printer()->setPageSize(QPageSize(QPageSize::A5));
      ChooseFile(chosen, QDialogButtonBox::Ok)(modal);
    });
    EXPECT_TRUE(counted.setup.Choose(nullptr));
  }
  EXPECT_EQ(counted.changes, 1);
  const Target target = counted.setup.PrintTarget();
  const auto* pdf = std::get_if<PdfTarget>(&target);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->File, QFile::encodeName(chosen).toStdString());
  EXPECT_EQ(pdf->Paper.pageSize().id(), QPageSize::A5);
  EXPECT_EQ(pdf->Paper.margins(), QMarginsF());
  const std::optional<KeptPrinterSetup> kept = counted.setup.Choice();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->File, chosen);
  EXPECT_TRUE(kept->Queue.isEmpty());
  ASSERT_TRUE(kept->Paper.has_value());
  EXPECT_EQ(kept->Paper->id(), QPageSize::A5);
  const std::unique_ptr<QPrinter> preview = counted.setup.PreviewPrinter();
  EXPECT_EQ(preview->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(preview->pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(preview->pageLayout().margins(), QMarginsF());

  QString shownFile;
  ModalWatcher again([&](QWidget* modal) {
    if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"))) shownFile = file->text();
    ChooseFile(dir.filePath(QStringLiteral("other.pdf")), QDialogButtonBox::Cancel)(modal);
  });
  EXPECT_FALSE(counted.setup.Choose(nullptr));
  EXPECT_EQ(shownFile, chosen);
  EXPECT_EQ(counted.setup.Choice(), kept);
}

// A kept setup turned into where the sheets go: a queue with its paper and
// orientation as kept, a file on its paper (A4 portrait when none was kept)
// without margins.
TEST(KeptPrinterSetup, GivesTheTargetItNames) {
  CountedSetup counted([] { return QStringList{}; });
  counted.setup.Restore(KeptQueue(QStringLiteral("Room-2"), QPageSize(QPageSize::JisB5)));
  Target target = counted.setup.PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_EQ(std::get<PrinterTarget>(target).Queue, QStringLiteral("Room-2"));
  ASSERT_TRUE(std::get<PrinterTarget>(target).PaperSize.has_value());
  EXPECT_EQ(std::get<PrinterTarget>(target).PaperSize->id(), QPageSize::JisB5);
  EXPECT_EQ(std::get<PrinterTarget>(target).Orientation, QPageLayout::Landscape);

  KeptPrinterSetup file;
  file.File = QStringLiteral("/tmp/クラス.pdf");
  counted.setup.Restore(file);
  target = counted.setup.PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PdfTarget>(target));
  EXPECT_EQ(std::get<PdfTarget>(target).File, QFile::encodeName(file.File).toStdString());
  EXPECT_EQ(std::get<PdfTarget>(target).Paper.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(std::get<PdfTarget>(target).Paper.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(std::get<PdfTarget>(target).Paper.margins(), QMarginsF());
  EXPECT_EQ(counted.setup.Choice(), file);
}

struct ReadyCase {
  const char* name;
  QStringList printers;  // empty: the service cannot say
  std::optional<QPageSize::PageSizeId> keptPaper;
  bool ready;
  int boxes;  // said before the run, once
  QString queueAfter;
  bool paperAfter;
};

class ReadyToPrint : public ::testing::TestWithParam<ReadyCase> {};

// Before a run: a kept printer that is there prints as kept; one gone gives
// way to the default printer and a paper it does not offer to its own, each
// said once and kept so; a service that cannot say stops the run and keeps
// the choice.
TEST_P(ReadyToPrint, ChecksTheKeptPrinterOnce) {
  const ReadyCase& c = GetParam();
  CountedSetup counted([&] {
    if (c.printers.isEmpty()) throw PrintFailure(PrintFailureCause(PrintProblem::ServiceUnreachable), "no service");
    return c.printers;
  });
  counted.setup.Restore(KeptQueue(QStringLiteral("Room-2"),
                                  c.keptPaper ? std::optional<QPageSize>(QPageSize(*c.keptPaper)) : std::nullopt));
  QWidget parent;
  ModalWatcher watcher;
  EXPECT_EQ(counted.setup.ReadyToPrint(&parent, 3), c.ready);
  EXPECT_EQ(watcher.seen.size(), static_cast<std::size_t>(c.boxes));
  EXPECT_EQ(counted.boxes, c.boxes) << "a box without its hook";
  EXPECT_EQ(counted.changes, c.ready ? c.boxes : 0);
  const Target target = counted.setup.PrintTarget();
  ASSERT_TRUE(std::holds_alternative<PrinterTarget>(target));
  EXPECT_EQ(std::get<PrinterTarget>(target).Queue, c.queueAfter);
  EXPECT_EQ(std::get<PrinterTarget>(target).PaperSize.has_value(), c.paperAfter);

  if (!c.ready) return;
  EXPECT_TRUE(counted.setup.ReadyToPrint(&parent, 3));
  EXPECT_EQ(watcher.seen.size(), static_cast<std::size_t>(c.boxes)) << "said twice";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadyToPrint,
    ::testing::ValuesIn(std::vector<ReadyCase>{
        {"There", {QStringLiteral("Room-2")}, QPageSize::JisB5, true, 0, QStringLiteral("Room-2"), true},
        {"Gone", {QStringLiteral("PDF")}, std::nullopt, true, 1, QString(), false},
        {"PaperNotOffered", {QStringLiteral("Room-2")}, QPageSize::A5, true, 1, QStringLiteral("Room-2"), false},
        {"ServiceCannotSay", {}, QPageSize::A5, false, 1, QStringLiteral("Room-2"), true}}),
    [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace morvela::testing
