// The problems CSV and the drawing trace of fixed seeds, against hashes of
// what the program wrote before its inside was rebuilt: every type, problem
// count, option and page size must still give the very same bytes.

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "sheet/print_run.h"
#include "sheet/trace_destination.h"
#include "cli/batch_commands.h"
#include "cli/command_line.h"

namespace morvela {
namespace {

struct GoldenCase {
  std::string arguments;
  std::string sha256;
};

std::vector<GoldenCase> ReadGoldenCases(const char* path = MORVELA_SOURCE_DIR "/tests/golden/outputs.tsv") {
  std::ifstream file(path);
  std::vector<GoldenCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) cases.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return cases;
}

// Puts a program name first, as in argv, then splits at whitespace. Quotes have no effect, so a
// recorded argument cannot contain a space.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words{"morvela"};
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// toHex writes lower-case digits, so the recorded hashes must be lower-case too.
std::string Sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

QByteArray ProblemsOutput(const ProblemsCommand& command) {
  std::string out = ProblemsCsvHeader(command);
  for (std::int64_t k = 1; k <= command.Sheets; ++k)
    AppendProblemsCsv(out, k, FillSheet(command.Type, command.Level, command.Seeds.SeedOf(k), command.Edition),
                      command);
  return QByteArray::fromStdString(out);
}

QByteArray TraceOutput(const PrintCommand& command) {
  auto sink = std::make_unique<StringSink>();
  // Ownership of the sink moves into destination, so this pointer is kept to read the bytes after
  // the run, while destination is still in scope.
  StringSink* written = sink.get();
  TraceDestination destination(std::move(sink), std::get<TraceTarget>(command.To).Page);
  const RunReport report = PrintSheets(command.Run, destination);
  // An ASSERT macro would not compile here, because it returns without a value. The message is
  // evaluated only when a failure is present.
  EXPECT_FALSE(report.Failure) << *report.Failure;
  return QByteArray::fromStdString(written->Bytes());
}

void ExpectTheSameBytes(const std::vector<GoldenCase>& cases) {
  ASSERT_FALSE(cases.empty());
  for (const GoldenCase& golden : cases) {
    const Command command = ParseCommandLine(Words(golden.arguments));
    QByteArray output;
    if (const auto* problems = std::get_if<ProblemsCommand>(&command))
      output = ProblemsOutput(*problems);
    else if (const auto* print = std::get_if<PrintCommand>(&command))
      output = TraceOutput(*print);
    else
      ADD_FAILURE() << "not a problems or trace run: " << golden.arguments;
    EXPECT_EQ(Sha256(output), golden.sha256) << golden.arguments;
  }
}

TEST(GoldenOutput, EveryRecordedRunGivesTheSameBytes) { ExpectTheSameBytes(ReadGoldenCases()); }

// Codes printed before the fills spread their problems, of every kind and
// level there was then, with their options: each reprints the very sheet
// and problems it printed then (recorded by tests/golden/record_first_codes.sh
// with the program of that time).
TEST(GoldenOutput, EveryCodePrintedBeforeReprintsItsSheet) {
  ExpectTheSameBytes(ReadGoldenCases(MORVELA_SOURCE_DIR "/tests/golden/first_codes.tsv"));
}

} // namespace
} // namespace morvela
