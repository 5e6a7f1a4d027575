/*
 * Runs the program without a window: one command writes the problems of N sheets as CSV, the other
 * sends the sheets to a printer, a PDF or a trace of drawing calls. RunCommandLine picks the
 * command, whose options are checked first; a bad one throws UsageError before any sheet is made.
 * Both commands call UseSeed once, then FillSheet per sheet. That refills the shared Problems
 * table, so a sheet must be written or drawn before the next is filled. Exit status is 0 for
 * success, 1 for a failed run and 2 for bad arguments.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "problems/problem_table.h"
#include "problems/random_source.h"
#include "problems/sheet_types.h"
#include "sheet/cups_canvas.h"
#include "sheet/glyph_set.h"
#include "sheet/pdf_canvas.h"
#include "sheet/sheet_renderer.h"
#include "sheet/trace_canvas.h"

namespace morvela {
namespace {

// A bad argument: reported on one line, exit status 2, nothing written.
struct UsageError {
  // Holds the message without the program name, which RunCommandLine puts in front. The struct is
  // not a std::exception, so it needs its own catch clause there.
  QString text;
};

QString TypeNames() {
  QStringList names;
  for (const SheetTypeRow& row : SheetTypes) names << QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size()));
  return names.join(QStringLiteral(", "));
}

// These options are built before main runs and the help text calls TypeNames, so SheetTypes must
// be usable by then.
const QCommandLineOption kType({QStringLiteral("type")}, QStringLiteral("Sheet type: %1.").arg(TypeNames()), QStringLiteral("TYPE"));
const QCommandLineOption kSheets({QStringLiteral("sheets")}, QStringLiteral("Number of sheets (default 1)."), QStringLiteral("N"), QStringLiteral("1"));
// Has no default value, so that Seed can tell a missing option from seed 0.
const QCommandLineOption kSeed({QStringLiteral("seed")}, QStringLiteral("Seed S: sheet k is filled with seed S + k - 1."), QStringLiteral("S"));

TSheetType ParseType(const QCommandLineParser& parser) {
  if (!parser.isSet(kType)) throw UsageError{QStringLiteral("--type is required (one of %1)").arg(TypeNames())};
  const QString value = parser.value(kType);
  if (const auto type = SheetTypeNamed(value.toStdString())) return *type;
  throw UsageError{QStringLiteral("unknown sheet type '%1' (one of %2)").arg(value, TypeNames())};
}

// A whole number from low to high, written in decimal digits only.
qint64 ParseWhole(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low,
                  qint64 high, const QString& what) {
  const QString value = parser.value(option);
  // Lets one leading plus sign through and refuses minus signs and inner or leading spaces;
  // toLongLong alone would accept a negative number or skip spaces around it.
  static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
  bool ok = digits.match(value).hasMatch();
  // A text of twenty nines passes the pattern but does not fit in 64 bits; toLongLong then sets ok
  // to false, and the message below is the same as for a value out of range.
  const qint64 number = ok ? value.toLongLong(&ok) : 0;
  if (!ok || number < low || number > high)
    throw UsageError{QStringLiteral("--%1 takes %2, not '%3'").arg(option.names().first(), what, value)};
  return number;
}

// 0 is allowed: the CSV is then just its header line, and a print run draws no sheet. The upper
// limit makes the cast to int lossless.
int SheetCount(const QCommandLineParser& parser) {
  return static_cast<int>(ParseWhole(parser, kSheets, 0, std::numeric_limits<std::int32_t>::max(),
                                     QStringLiteral("a whole number of 0 or more")));
}

// A missing option gives nullopt, which the callers hand to UseSeed unchanged. The limit is the
// largest 32-bit value, so the cast loses nothing.
std::optional<std::uint32_t> Seed(const QCommandLineParser& parser) {
  if (!parser.isSet(kSeed)) return std::nullopt;
  return static_cast<std::uint32_t>(ParseWhole(parser, kSeed, 0, std::numeric_limits<std::uint32_t>::max(),
                                               QStringLiteral("a whole number from 0 to 4294967295")));
}

// Reads the arguments into the parser; the caller must have added its options before. It uses
// parse() because process() would print errors and leave the program by itself, bypassing the exit
// statuses of RunCommandLine. Help is looked at before stray arguments, so a request for help wins
// over them.
void Parse(QCommandLineParser& parser, const QStringList& arguments) {
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  parser.addHelpOption();
  if (!parser.parse(arguments)) throw UsageError{parser.errorText()};
  if (parser.isSet(QStringLiteral("help"))) return;
  if (!parser.positionalArguments().isEmpty())
    throw UsageError{QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first())};
}

// Works only after Parse, which adds the help option. Callers ask this before reading other
// options, so help is shown even without the required --type.
bool WantsHelp(const QCommandLineParser& parser) {
  if (!parser.isSet(QStringLiteral("help"))) return false;
  std::cout << parser.helpText().toStdString();
  return true;
}

// --- morvela problems ---

int WriteFailed() {
  // Saved first, because writing to std::cerr may change errno.
  const int error = errno;
  std::cerr << "morvela: cannot write standard output: " << std::strerror(error) << '\n';
  return 1;
}

// Writes and empties the buffer; false (with the reason on standard error) if it could not.
bool Write(std::string& buffer) {
  // A short count is a failure; an empty buffer counts as written.
  const bool written = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size();
  buffer.clear();
  if (!written) WriteFailed();
  return written;
}

// Builds the CSV in memory and passes it on in pieces of about a megabyte. All options are read
// before the first byte is written, so a bad argument leaves standard output empty.
int RunProblems(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Writes the problems of N sheets as CSV."));
  parser.addOptions({kType, kSheets, kSeed});
  Parse(parser, arguments);
  if (WantsHelp(parser)) return 0;
  const TSheetType type = ParseType(parser);
  const int sheets = SheetCount(parser);
  UseSeed(Seed(parser));

  std::string out = "sheet,slot,multiplicand,multiplier,kind\n";
  out.reserve(1 << 20);
  // k is 64 bits wide, so ++k cannot overflow even when sheets is the largest int.
  for (std::int64_t k = 1; k <= sheets; ++k) {
    FillSheet(type);
    // Slots count from 1. Every slot of the table is listed, whatever number of problems a printed
    // page would show.
    for (int slot = 1; slot < ProblemLimit; ++slot) {
      const TProblem& p = Problems[slot];
      out += std::to_string(k) + ',' + std::to_string(slot) + ',' + std::to_string(p.Multiplicand) + ',' +
             std::to_string(p.Multiplier) + ',' + std::to_string(p.Kind) + '\n';
    }
    // Checked once per sheet, so the buffer may pass the limit by up to one sheet's lines.
    if (out.size() > (1u << 20) && !Write(out)) return 1;
  }
  if (!Write(out)) return 1;
  // fwrite may only have filled the C library's buffer, so a full disk or closed pipe can first
  // show up in this flush.
  return std::fflush(stdout) == 0 ? 0 : WriteFailed();
}

// --- morvela print ---

const QCommandLineOption kProblems({QStringLiteral("problems")}, QStringLiteral("Problems a sheet: 10, 15, 20, 25, 30 or 40 (default 20)."), QStringLiteral("N"), QStringLiteral("20"));
const QCommandLineOption kNoName({QStringLiteral("no-name")}, QStringLiteral("Leave out the name header."));
const QCommandLineOption kAnswers({QStringLiteral("answers")}, QStringLiteral("Print the products at the foot of the page."));
const QCommandLineOption kPrinter({QStringLiteral("printer")}, QStringLiteral("CUPS queue to print on (default: the default printer)."), QStringLiteral("NAME"));
const QCommandLineOption kPdf({QStringLiteral("pdf")}, QStringLiteral("Write one PDF with a page a sheet instead of printing."), QStringLiteral("FILE"));
const QCommandLineOption kTrace({QStringLiteral("trace")}, QStringLiteral("Write every drawing call as JSON lines ('-': standard output)."), QStringLiteral("FILE"));
const QCommandLineOption kPaper({QStringLiteral("paper")}, QStringLiteral("Paper: A4, B5, A3, Letter or Legal."), QStringLiteral("SIZE"));
const QCommandLineOption kLandscape({QStringLiteral("landscape")}, QStringLiteral("Landscape paper."));
const QCommandLineOption kResolution({QStringLiteral("resolution")}, QStringLiteral("Dots per inch of the PDF (default 600)."), QStringLiteral("DPI"), QStringLiteral("600"));
const QCommandLineOption kPage({QStringLiteral("page")}, QStringLiteral("Page area of the trace in device pixels (default 4960x7016)."), QStringLiteral("WxH"), QStringLiteral("4960x7016"));

// Returns the position in the list, not the count: 10 gives 0 and 30 gives 4. ProblemCountOf turns
// the position back into a count, so the order here must agree with it. The text is compared as
// written, so 020 is refused.
std::int32_t ProblemCountChoice(const QCommandLineParser& parser) {
  const QString value = parser.value(kProblems);
  const QStringList counts = {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                              QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40")};
  const auto index = counts.indexOf(value);
  if (index < 0) throw UsageError{QStringLiteral("--problems takes 10, 15, 20, 25, 30 or 40, not '%1'").arg(value)};
  return static_cast<std::int32_t>(index);
}

// Names are matched without regard to case, so letter and LETTER both work.
QPageSize::PageSizeId Paper(const QCommandLineParser& parser) {
  if (!parser.isSet(kPaper)) return QPageSize::A4;
  const QString value = parser.value(kPaper);
  const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
      {"A4", QPageSize::A4}, {"B5", QPageSize::B5}, {"A3", QPageSize::A3},
      {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
  for (const auto& [name, id] : papers)
    if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return id;
  throw UsageError{QStringLiteral("--paper takes A4, B5, A3, Letter or Legal, not '%1'").arg(value)};
}

PageSize TracePage(const QCommandLineParser& parser) {
  const QString value = parser.value(kPage);
  // At most seven digits a side keeps toInt within range. A text that does not match leaves both
  // sides at 0 and gets the same message as a real 0, such as 0x100.
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,7})x([0-9]{1,7})$"));
  const auto match = pattern.match(value);
  const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
  const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
  if (width <= 0 || height <= 0)
    throw UsageError{QStringLiteral("--page takes WIDTHxHEIGHT in pixels, such as 4960x7016, not '%1'").arg(value)};
  return {width, height};
}

// Refuses combinations that make no sense together. It asks isSet and not value(), because --page
// and --resolution have defaults and so have a value even when nobody gave them. With no
// destination chosen, the sheets go to the default printer.
void CheckDestinations(const QCommandLineParser& parser) {
  const int chosen = int(parser.isSet(kPrinter)) + int(parser.isSet(kPdf)) + int(parser.isSet(kTrace));
  if (chosen > 1) throw UsageError{QStringLiteral("--printer, --pdf and --trace exclude each other")};
  if (parser.isSet(kPage) && !parser.isSet(kTrace)) throw UsageError{QStringLiteral("--page goes with --trace")};
  if (parser.isSet(kResolution) && !parser.isSet(kPdf)) throw UsageError{QStringLiteral("--resolution goes with --pdf")};
  if ((parser.isSet(kPaper) || parser.isSet(kLandscape)) && parser.isSet(kTrace))
    throw UsageError{QStringLiteral("--paper and --landscape do not go with --trace; use --page")};
  if (parser.isSet(kPdf) && parser.value(kPdf).isEmpty()) throw UsageError{QStringLiteral("--pdf needs a file name")};
  if (parser.isSet(kTrace) && parser.value(kTrace).isEmpty()) throw UsageError{QStringLiteral("--trace needs a file name or -")};
}

class Progress {
public:
  // Shown only for more than one sheet and only when standard error is a terminal, so logs and
  // pipes get no progress text.
  explicit Progress(int sheets) : sheets_(sheets), shown_(sheets > 1 && isatty(STDERR_FILENO) != 0) {}
  void Sheet(std::int64_t k) const {
    // The carriage return rewrites the same line. The count only grows, so no digits of a longer
    // text are left behind.
    if (shown_) std::fprintf(stderr, "\rsheet %lld of %d", static_cast<long long>(k), sheets_);
  }
  void Done() const {
    if (shown_) std::fputc('\n', stderr);
  }

private:
  int sheets_;
  bool shown_;
};

// Lists the problems a page shows, the first ProblemCountOf(choice) slots. It reads the shared
// table, so it must be called after FillSheet for the same sheet.
std::vector<Candidate> SlotsOnSheet(std::int32_t choice) {
  std::vector<Candidate> problems;
  for (int slot = 1; slot <= ProblemCountOf(choice); ++slot)
    problems.push_back({Problems[slot].Multiplicand, Problems[slot].Multiplier});
  return problems;
}

// Qt wants a private runtime folder and, where the session has none (cron,
// ssh, root shells), falls back to /tmp/runtime-USER with a warning on
// standard error. Make that same folder quietly, so that standard error holds
// only what the program has to say.
void ProvideRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray dir = QStringLiteral("%1/runtime-%2").arg(QDir::tempPath()).arg(getuid()).toLocal8Bit();
  struct stat info {};
  // A folder left by an earlier run is fine; on any other error the variable stays unset and Qt
  // does its own fallback.
  if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return;
  // An existing folder is used only if it belongs to this user and has exactly mode 0700.
  if (stat(dir.constData(), &info) != 0 || info.st_uid != getuid() || (info.st_mode & 0777) != 0700) return;
  qputenv("XDG_RUNTIME_DIR", dir);
}

// Everything `morvela print` was asked for, checked.
struct PrintRequest {
  TSheetType type = TSheetType::stOneByTwo;
  int sheets = 1;
  std::optional<std::uint32_t> seed;
  SheetOptions options;
  QString printer, pdf, trace;  // at most one of them set; none: the default printer
  // Also true for --landscape alone, in which case paper stays A4.
  bool paperChosen = false;
  QPageSize::PageSizeId paper = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  int resolution = 600;
  PageSize tracePage;
};

// Turns the parsed options into a PrintRequest, throwing UsageError at the first bad one. Nothing
// is opened or printed here.
PrintRequest ReadPrintRequest(const QCommandLineParser& parser) {
  PrintRequest request;
  request.type = ParseType(parser);
  request.sheets = SheetCount(parser);
  request.seed = Seed(parser);
  request.options.ProblemCountChoice = ProblemCountChoice(parser);
  request.options.NameHeader = !parser.isSet(kNoName);
  request.options.Answers = parser.isSet(kAnswers);
  request.options.TimesThree = RowOf(request.type).TimesThree;
  CheckDestinations(parser);
  // An option that was not given yields an empty text. CheckDestinations has refused empty names
  // for --pdf and --trace, so OpenDestination can take empty to mean not asked for.
  request.printer = parser.value(kPrinter);
  request.pdf = parser.value(kPdf);
  request.trace = parser.value(kTrace);
  request.paperChosen = parser.isSet(kPaper) || parser.isSet(kLandscape);
  request.paper = Paper(parser);
  request.orientation = parser.isSet(kLandscape) ? QPageLayout::Landscape : QPageLayout::Portrait;
  request.resolution = static_cast<int>(
      ParseWhole(parser, kResolution, 1, 9600, QStringLiteral("dots per inch from 1 to 9600")));
  request.tracePage = TracePage(parser);
  return request;
}

// Where the sheets of a run go, and what has to be closed after the last one.
struct Destination {
  // The canvas is given a reference to this stream or a pointer to paperChoice. Members are
  // destroyed in reverse order, so canvas, declared after both, goes first; keep it below them.
  std::unique_ptr<std::ofstream> traceFile;
  std::unique_ptr<QPrinter> paperChoice;
  std::unique_ptr<Canvas> canvas;
  // Views into canvas, not owners; at most one is set. Moving the struct leaves the object in
  // place, so they stay valid.
  TraceCanvas* trace = nullptr;
  PdfCanvas* pdf = nullptr;
};

// Throws PrintFailure when the trace file cannot be opened.
Destination OpenDestination(const PrintRequest& request) {
  // A trace comes first, then a PDF, then a printer; the request holds at most one of the three
  // names.
  Destination to;
  if (!request.trace.isEmpty()) {
    // With a dash as the name, traceFile stays empty, so PrintSheets has no file to close and
    // standard output is left open.
    std::ostream* out = &std::cout;
    if (request.trace != QLatin1String("-")) {
      to.traceFile = std::make_unique<std::ofstream>(request.trace.toStdString());
      if (!*to.traceFile) {
        // Taken before the message is built, since the string work could change errno.
        const int error = errno;
        throw PrintFailure("cannot write " + request.trace.toStdString() + ": " + std::strerror(error));
      }
      out = to.traceFile.get();
    }
    auto trace = std::make_unique<TraceCanvas>(*out, request.tracePage);
    // The plain pointer has to be taken before the move empties the unique_ptr.
    to.trace = trace.get();
    to.canvas = std::move(trace);
  } else if (!request.pdf.isEmpty()) {
    auto pdf = std::make_unique<PdfCanvas>(request.pdf, PdfPaper(request.paper, request.orientation),
                                           request.resolution);
    to.pdf = pdf.get();
    to.canvas = std::move(pdf);
  } else {
    // A paper asked for on the command line, as the setup dialog would set it.
    if (request.paperChosen) {
      to.paperChoice =
          std::make_unique<QPrinter>(QPrinterInfo::printerInfo(request.printer), QPrinter::HighResolution);
      to.paperChoice->setPageSize(QPageSize(request.paper));
      to.paperChoice->setPageOrientation(request.orientation);
    }
    // Without a chosen paper, get() is null and the canvas gets no paper settings from here.
    to.canvas = std::make_unique<CupsCanvas>(request.printer, to.paperChoice.get());
  }
  return to;
}

// Fills and prints every sheet; returns the exit status, reporting a failure
// and how many sheets were printed before it.
int PrintSheets(const PrintRequest& request) {
  int printed = 0;
  std::optional<std::string> failure;
  // Declared outside the try block so that the PDF or trace file can still be finished after a
  // failure.
  Destination to;
  try {
    to = OpenDestination(request);
    GlyphSelector selector(Form2());
    SheetRenderer renderer(Form2(), selector);
    // Shared settings for the whole run, put in place before the first sheet is filled.
    DigitSlots = RowOf(request.type).DigitSlots;
    UseSeed(request.seed);
    const Progress progress(request.sheets);
    // The inner try lets progress.Done end the terminal line before the error message is printed.
    try {
      for (std::int64_t k = 1; k <= request.sheets; ++k) {
        progress.Sheet(k);
        // The order matters: the trace needs the new problems, and it must hear of the sheet
        // before the drawing calls for it arrive.
        FillSheet(request.type);
        if (to.trace != nullptr)
          to.trace->NextSheet(static_cast<std::int32_t>(k), SlotsOnSheet(request.options.ProblemCountChoice));
        renderer.PrintSheet(*to.canvas, request.options);
        // Counted only once PrintSheet has returned: if sheet 3 of 5 fails, the report says 2 of
        // 5.
        ++printed;
      }
    } catch (const PrintFailure& error) {
      failure = error.what();
    }
    progress.Done();
  } catch (const PrintFailure& error) {
    failure = error.what();
  }
  // A PDF file gets its pages only when it is closed, also after a failed
  // sheet; if it cannot be written, no sheet reached it.
  if (to.pdf != nullptr) {
    try {
      to.pdf->Finish();
    } catch (const PrintFailure& error) {
      // The first failure is the one reported; a later one while closing does not replace it.
      if (!failure) failure = error.what();
      printed = 0;
    }
  }
  if (to.traceFile != nullptr) {
    // Closing writes out what is still buffered, so a full disk may show only now.
    to.traceFile->close();
    if (to.traceFile->fail() && !failure) failure = "cannot write " + request.trace.toStdString();
  }
  if (!failure) return 0;
  std::cerr << "morvela: " << *failure << '\n'
            << "morvela: " << printed << " of " << request.sheets << " sheets printed\n";
  return 1;
}

// argc comes by reference because QGuiApplication keeps that reference for as long as it lives.
// The options are parsed before the application exists, so help and usage errors need no graphics
// setup.
int RunPrint(const QStringList& arguments, int& argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Prints N sheets: one job of one page a sheet."));
  parser.addOptions({kType, kSheets, kProblems, kNoName, kAnswers, kSeed, kPrinter, kPdf, kTrace, kPaper,
                     kLandscape, kResolution, kPage});
  Parse(parser, arguments);
  if (WantsHelp(parser)) return 0;
  const PrintRequest request = ReadPrintRequest(parser);

  // Everything is checked: from here on only printing can fail. Drawing
  // needs the GUI application (fonts) but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ProvideRuntimeDir();
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Morvela"));
  return PrintSheets(request);
}

} // namespace

// Must be true before RunCommandLine is called, which reads argv[1] without checking. An empty
// first argument counts as a command and is then refused as unknown.
bool IsCommandLine(int argc, char** argv) {
  // Arguments starting with a dash are the toolkit's own (-platform, -style…).
  return argc > 1 && argv[1][0] != '-';
}

int RunCommandLine(int argc, char** argv) {
  const QString command = QString::fromLocal8Bit(argv[1]);
  // The parser skips the first entry as the program name, so the command goes there and is not
  // taken for a stray argument.
  QStringList arguments{QStringLiteral("morvela ") + command};
  for (int i = 2; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  try {
    if (command == QLatin1String("problems")) {
      // Made inside this branch because a process may have only one application object, and print
      // builds its own.
      QCoreApplication app(argc, argv);
      return RunProblems(arguments);
    }
    if (command == QLatin1String("print")) {
      return RunPrint(arguments, argc, argv);
    }
    throw UsageError{QStringLiteral("unknown command '%1' (problems or print; no command opens the window)").arg(command)};
  } catch (const UsageError& error) {
    std::cerr << "morvela: " << error.text.toStdString() << '\n';
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "morvela: " << error.what() << '\n';
    return 1;
  }
}

} // namespace morvela
