#include "cli/batch_commands.h"

#include <QDir>
#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/review_files.h"
#include "outputs/glyph_set.h"
#include "sheet/review_layout.h"
#include "problems/problem_count.h"
#include "problems/sheet_families.h"

namespace morvela {
namespace {

int WriteFailed() {
  const int error = errno;
  std::cerr << "morvela: cannot write standard output: " << std::strerror(error) << '\n';
  return 1;
}

// Writes and empties the buffer; false (with the reason on standard error) if it could not.
bool Write(std::string& buffer) {
  const bool written = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size();
  buffer.clear();
  if (!written) WriteFailed();
  return written;
}

class Progress {
public:
  explicit Progress(std::int64_t sheets) : shown_(sheets > 1 && isatty(STDERR_FILENO) != 0) {}
  void Sheet(std::int64_t k, std::int64_t n) const {
    if (shown_) std::fprintf(stderr, "\rsheet %lld of %lld", static_cast<long long>(k), static_cast<long long>(n));
  }
  void Done() const {
    if (shown_) std::fputc('\n', stderr);
  }

private:
  bool shown_;
};

// Qt wants a private runtime folder and, where the session has none (cron,
// ssh, root shells), falls back to TMPDIR/runtime-USER with a warning on
// standard error. Make such a folder quietly, in TMPDIR or else in /tmp, so
// that standard error holds only what the program has to say.
void ProvideRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
    const QByteArray dir = QStringLiteral("%1/runtime-%2").arg(base).arg(getuid()).toLocal8Bit();
    struct stat info {};
    if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) continue;
    if (stat(dir.constData(), &info) != 0 || info.st_uid != getuid() || (info.st_mode & 0777) != 0700) continue;
    qputenv("XDG_RUNTIME_DIR", dir);
    return;
  }
}

// The signal that asked the run to stop, or 0. A signal handler can do no
// more than note it; the run looks between sheets.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStopSignal(int signal) { stopSignal = signal; }

// Interrupting the run (Ctrl+C, a terminal closed, kill) ends it after the
// sheet being drawn, or at once while the printing service keeps it waiting,
// so that its unfinished file is removed and an older file of the name kept.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Ends the process as the signal would have, now that nothing is left behind.
[[noreturn]] void DieOf(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

} // namespace

std::string ProblemsCsvHeader(const ProblemsCommand& command) {
  // A review's parts are of several kinds: each line says its part and kind.
  if (command.Review)
    return command.Answers ? "sheet,slot,part,type,level,first,second,asked,answer,remainder\n"
                           : "sheet,slot,part,type,level,first,second,asked\n";
  // The picture-button sheets keep the columns they have always had.
  if (IsButtonType(command.Type))
    return command.Answers ? "sheet,slot,multiplicand,multiplier,kind,product\n"
                           : "sheet,slot,multiplicand,multiplier,kind\n";
  const FamilyRules& rules = RulesOf(RowOf(command.Type).Family);
  std::string header = rules.AsksHowFar ? "sheet,slot,first,second,asked" : "sheet,slot,first,second";
  if (command.Answers) header += rules.HasRemainder ? ",answer,remainder" : ",answer";
  return header + '\n';
}

namespace {

// The answer a pupil writes, as the strip writes it (6.4, 約 2.4); where the
// family's answers can leave something over, the remainder too (0 where
// nothing is; nothing beside a rounded quotient).
std::string AnswerColumns(const ProblemRecord& p, const SheetTypeRow& row) {
  const Answer answer = AnswerOf(row, p.Asked());
  std::string columns = ResultText(answer);
  if (!RulesOf(row.Family).HasRemainder) return columns;
  columns += ',';
  if (!answer.Approximate) columns += ToText(answer.Remainder.value_or(Number{}));
  return columns;
}

} // namespace

void AppendProblemsCsv(std::string& out, std::int64_t k, const Sheet& sheet, const ProblemsCommand& command) {
  const int listed = command.Problems ? NumberOf(*command.Problems) : kFilledSlots;
  const bool button = IsButtonType(sheet.Type);
  for (int slot = 1; slot <= listed; ++slot) {
    const ProblemRecord& p = sheet.Problems[slot];
    out += std::to_string(k) + ',' + std::to_string(slot) + ',' + ToText(p.First) + ',' + ToText(p.Second);
    if (button) out += ',' + std::to_string(p.Kind);
    if (RulesOf(sheet.Row().Family).AsksHowFar) out += ',' + std::string(AskedWords(p.Stop));
    if (command.Answers) out += ',' + AnswerColumns(p, sheet.Row());
    out += '\n';
  }
}

void AppendReviewCsv(std::string& out, std::int64_t k, const ReviewSheet& sheet, bool answers) {
  int number = 0;
  for (std::size_t i = 0; i < sheet.Parts.size(); ++i) {
    const SheetTypeRow& row = sheet.Parts[i].Row();
    for (int slot = 1; slot <= sheet.Of.Parts[i].Count; ++slot) {
      const ProblemRecord& p = sheet.Parts[i].Problems[slot];
      out += std::to_string(k) + ',' + std::to_string(++number) + ',' + std::to_string(i + 1) + ',' +
             std::string(row.Name) + ',' + std::string(RowOf(sheet.Parts[i].Level).Name) + ',' + ToText(p.First) +
             ',' + ToText(p.Second) + ',';
      // Empty where the kind asks nothing of how far to go.
      if (RulesOf(row.Family).AsksHowFar) out += AskedWords(p.Stop);
      if (answers) {
        out += ',' + AnswerColumns(p, row);
        // Empty where the kind's answers leave nothing over.
        if (!RulesOf(row.Family).HasRemainder) out += ',';
      }
      out += '\n';
    }
  }
}

int RunProblems(ProblemsCommand command) {
  if (!command.ReviewFile.empty()) {
    try {
      command.Review = OwnReview(LoadReviewFile(command.ReviewFile).Parts);
    } catch (const std::runtime_error& error) {
      std::cerr << "morvela: " << error.what() << '\n';
      return 2;
    }
  }
  std::string out = ProblemsCsvHeader(command);
  out.reserve(1 << 20);
  for (std::int64_t k = 1; k <= command.Sheets; ++k) {
    if (command.Review)
      AppendReviewCsv(out, k, FillReview(*command.Review, command.Seeds.SeedOf(k)), command.Answers);
    else
      AppendProblemsCsv(out, k, FillSheet(command.Type, command.Level, command.Seeds.SeedOf(k), command.Edition),
                        command);
    if (out.size() > (1u << 20) && !Write(out)) return 1;
  }
  if (!Write(out)) return 1;
  return std::fflush(stdout) == 0 ? 0 : WriteFailed();
}

int RunPrint(PrintCommand command, int& argc, char** argv) {
  if (!command.ReviewFile.empty()) {
    try {
      command.Run.Review = OwnReview(LoadReviewFile(command.ReviewFile).Parts);
    } catch (const std::runtime_error& error) {
      std::cerr << "morvela: " << error.what() << '\n';
      return 2;
    }
    if (const auto fault = ReviewRoomFault(*command.Run.Review)) {
      std::cerr << "morvela: the review in " << command.ReviewFile << ": " << *fault << '\n';
      return 2;
    }
  }
  if (!command.NamesFile.empty()) {
    try {
      command.Run.Names = ReadNamesFile(command.NamesFile);
    } catch (const std::runtime_error& error) {
      std::cerr << "morvela: " << error.what() << '\n';
      return 2;
    }
    command.Run.Sheets = static_cast<std::int64_t>(command.Run.Names.size());
  }
  CatchStopSignals();
  // Drawing needs the GUI application (fonts) but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ProvideRuntimeDir();
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Morvela"));

  RunReport report;
  try {
    const GlyphSet glyphs = GlyphSet::Load();
    // A request the printing service keeps waiting is given up on a stop too.
    const std::unique_ptr<Destination> destination = OpenDestination(command.To, glyphs, [] { return stopSignal != 0; });
    const Progress progress(command.Run.Sheets);
    report = PrintSheets(command.Run, *destination,
                         {[&](std::int64_t k, std::int64_t n) { progress.Sheet(k, n); }, {},
                          [] { return stopSignal != 0; }});
    progress.Done();
  } catch (const std::exception& failure) {
    report.Failure = failure.what();
  }
  if (report.Interrupted) {
    // A printer has every sheet handed over so far; a file is left unwritten.
    const bool toPrinter = std::holds_alternative<PrinterTarget>(command.To);
    std::cerr << "morvela: interrupted; " << (toPrinter ? report.SheetsPrinted : 0) << " of " << command.Run.Sheets
              << " sheets printed\n";
    DieOf(stopSignal);
  }
  if (!report.Failure) return 0;
  std::cerr << "morvela: " << *report.Failure << '\n';
  // A page that cannot hold the sheet is the options' fault, as a bad
  // argument is: one line, when nothing was printed before it.
  const bool tooSmall = report.FailureCause.Problem == PrintProblem::PageTooSmall;
  if (!tooSmall || report.Printed > 0)
    std::cerr << "morvela: " << report.SheetsPrinted << " of " << command.Run.Sheets << " sheets printed\n";
  return tooSmall ? 2 : 1;
}

} // namespace morvela
