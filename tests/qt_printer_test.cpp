// Printing through Qt's own printer support, as a build without libcups
// does: the sheets reach the system's cups-pdf queue "PDF" (started by the
// test setup, writing into $MORVELA_CUPS_PDF_DIR), a job a sheet.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <set>
#include <string>

#include "support/run_program.h"

namespace morvela {
namespace {

using testing::ProcessResult;
using testing::RunProcess;
using testing::WaitFor;

QString OutDir() {
  const QString dir = qEnvironmentVariable("MORVELA_CUPS_PDF_DIR");
  return dir.isEmpty() ? QStringLiteral("/var/spool/morvela-cups-pdf") : dir;
}

std::set<QString> Pdfs() {
  const QStringList files = QDir(OutDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  return {files.begin(), files.end()};
}

TEST(QtPrinter, EverySheetIsAJobOnTheChosenQueue) {
  const std::set<QString> before = Pdfs();
  const ProcessResult run = RunProcess({MORVELA_EXE, "print", "--type", "two-by-two", "--sheets", "2", "--printer", "PDF"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(WaitFor([&] {
    std::size_t added = 0;
    for (const QString& file : Pdfs())
      if (!before.contains(file)) ++added;
    return added >= 2;
  })) << "the two sheets did not reach the queue";
}

TEST(QtPrinter, AnUnknownQueueIsNamed) {
  const ProcessResult run = RunProcess({MORVELA_EXE, "print", "--type", "two-by-two", "--printer", "NoSuchQueue"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("NoSuchQueue"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("0 of 1 sheets printed"), std::string::npos) << run.err;
}

} // namespace
} // namespace morvela
