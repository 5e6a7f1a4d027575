/*
 * Turns the program's arguments into one Command: text to show, a usage error, a problems or print
 * run, or the window. ParseCommandLine hands them to ParseTopLevel, which picks the command by the
 * first argument. ParseProblems and ParsePrint then let Parse run Qt's parser, and small readers
 * turn each option's text into a checked value. The first fault found is thrown as a BadArgument
 * and becomes the usage error at the outermost call. The option objects are shared by the parsers,
 * the readers and the checks on which options go together. Review and names files are only named
 * here; their contents are read when the command runs.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <optional>

#include "cli/kind_list.h"
#include "problems/review_code.h"
#include "problems/review_file.h"
#include "problems/sheet_code.h"
#include "problems/utf8_text.h"
#include "sheet/answer_qr.h"
#include "sheet/page_bounds.h"
#include "sheet/review_layout.h"
#include "outputs/pdf_destination.h"

namespace morvela {
namespace {

// Thrown while reading the arguments; becomes a UsageError.
struct BadArgument {
  // The message for the user. Quoted arguments stand in it one character a byte, and
  // ParseCommandLine turns it back with Bytes, so a quoted file name comes out as it was typed.
  QString Text;
};

// Arguments reach the parser one byte a character, so that a file name that
// is no valid text in any encoding comes out again byte for byte; every
// option name and keyword is ASCII and reads the same.
QString Bytes(const std::string& argument) {
  return QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
}
// The inverse of the function above, for characters up to U+00FF: each becomes the one byte it
// came from. A character beyond that range has no such byte, so decoded Japanese text cannot pass
// through here unharmed.
std::string Bytes(const QString& value) { return value.toLatin1().toStdString(); }

// Decodes real UTF-8 text, so a Japanese character becomes one character here, where Bytes would
// make three of it. Help text leaves through toStdString, which encodes it as UTF-8 again.
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Built from the SheetTypes table, so a type added there shows up in the error messages without a
// change here.
QString TypeNames() {
  QStringList names;
  for (const SheetTypeRow& row : SheetTypes) names << Text(row.Name);
  return names.join(QStringLiteral(", "));
}

// "a", "a or b", "a, b or c".
QString Alternatives(const QStringList& items) {
  // An empty list gives an empty string and a single item gives itself. Returning here also keeps
  // last() below from being called on an empty list.
  if (items.size() < 2) return items.join(QString());
  return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + items.last();
}

// The counts the type offers, as the help says them: the window's counts,
// then those of large print.
QString OfferedCounts(TSheetType type) {
  // Sorts the offered counts into two groups by the two constant lists. A type offering 20, 40 and
  // 6, the last in large print, reads "20 or 40 (or 6 in large print)"; one without large print
  // gets no bracket.
  QStringList regular, large;
  for (const ProblemCount count : kProblemCounts)
    if (OffersCount(type, count)) regular << QString::number(NumberOf(count));
  for (const ProblemCount count : kLargePrintCounts)
    if (OffersCount(type, count)) large << QString::number(NumberOf(count));
  QString text = Alternatives(regular);
  if (!large.isEmpty()) text += QStringLiteral(" (or %1 in large print)").arg(Alternatives(large));
  return text;
}

// Without a value name the option is a plain flag; with one it takes a value. A default is what
// value() returns when the option is not given, while isSet() stays false, so the checks on
// combinations see only what the user typed. Descriptions are read as UTF-8 because some hold
// Japanese.
QCommandLineOption Option(const char* name, const char* description, const char* value = nullptr,
                          const char* defaultValue = nullptr) {
  QCommandLineOption option(QString::fromLatin1(name), QString::fromUtf8(description));
  if (value != nullptr) option.setValueName(QString::fromLatin1(value));
  if (defaultValue != nullptr) option.setDefaultValue(QString::fromLatin1(defaultValue));
  return option;
}

// It has no default, so ParseType can tell a missing type and refuse it.
const QCommandLineOption kType = Option("type", "Sheet type: one of the types listed below.", "TYPE");
const QCommandLineOption kLevel =
    Option("level",
           "Which carries, borrows or quotient cases the problems drill: one of the type's levels listed below "
           "(default mixed, a spread of them all).",
           "LEVEL");
// The default is text like any typed value and goes through the same range check in SheetCount.
const QCommandLineOption kSheets = Option("sheets", "Number of sheets, 1 or more (default 1).", "N", "1");
// No default either: when it is absent, Seeds takes its plan from the clock instead of a fixed
// number.
const QCommandLineOption kSeed = Option("seed", "Seed S: sheet k is filled with seed S + k - 1.", "S");
const QCommandLineOption kProblems =
    Option("problems",
           "Problems a sheet, as the type offers: 10, 15, 20, 25, 30 or 40, or 6 or 8 in large print "
           "(default 20; 15 for division).",
           "N");
const QCommandLineOption kGrid =
    Option("grid", "Draw the digit cells as a light grid (マス目), with small boxes above for carries.");
const QCommandLineOption kNoName = Option("no-name", "Leave out the name header.");
const QCommandLineOption kAnswers = Option("answers", "Print the answers at the foot of the page.");
const QCommandLineOption kPrinter = Option("printer", "CUPS queue to print on (default: the default printer).", "NAME");
const QCommandLineOption kPdf =
    Option("pdf", "Write one PDF with a page a sheet instead of printing ('-': standard output).", "FILE");
const QCommandLineOption kTrace =
    Option("trace", "Write every drawing call as JSON lines ('-': standard output).", "FILE");
const QCommandLineOption kPaper =
    Option("paper",
           "Paper: A4, A3, B5, B4, ISO-B5, ISO-B4, Letter or Legal (default: the printer's own; A4 for a PDF). "
           "B5 and B4 are the JIS sizes used in Japan (182x257 and 257x364 mm); ISO-B5 and ISO-B4 are the "
           "ISO ones (176x250 and 250x353 mm).",
           "SIZE");
const QCommandLineOption kLandscape = Option("landscape", "Landscape paper.");
// CheckDestinations refuses this option without --pdf. It asks isSet, so the default of 600 does
// not set off that refusal.
const QCommandLineOption kResolution = Option("resolution", "Dots per inch of the PDF, 72 to 9600 (default 600).", "DPI", "600");
const QCommandLineOption kHeading =
    Option("heading", "Write a heading under the name header: the kind of sheet in words, the date and a score box.");
const QCommandLineOption kNumbers =
    Option("numbers",
           "Number the problems ①②… at the top left of each, on the sheet and its key, and the answers of "
           "--answers to match, in problem order.");
const QCommandLineOption kKey = Option("key", "Follow each sheet with its worked answer key page.");
const QCommandLineOption kQr =
    Option("qr",
           "Print a QR code at the foot of each sheet, beside its code (which it brings): with --page-url the "
           "link to the sheet's worked key on the browser page, without it the answers as text.");
const QCommandLineOption kPageUrl =
    Option("page-url", "The address of the browser page, an http or https address, for the links of --qr.", "URL");
const QCommandLineOption kMono =
    Option("mono", "Print the answer keys' red in black, for a printer or a duplicator without red.");
const QCommandLineOption kCode = Option("code", "Print each sheet's code small at the foot of the page.");
const QCommandLineOption kReprint =
    Option("reprint", "Print the sheet with this code again (with --key, its answer key).", "CODE");
const QCommandLineOption kNames =
    Option("names",
           "A class set: one sheet per name in FILE, each with its name. FILE holds one name a line, in UTF-8 or "
           "Shift_JIS; of a CSV or tab-separated line, the first field that is no number is the name.",
           "FILE");
// The same names on `morvela problems`, said of the list.
const QCommandLineOption kProblemsListed =
    Option("problems", "Only the problems a sheet of N problems prints: a count the type offers, as for print.",
           "N");
// It shares its name with the print command's option. Each command adds only its own of the two to
// its parser, since a parser holds one option of a name.
const QCommandLineOption kProblemAnswers =
    Option("answers", "Add each problem's answer as a last column (for division, the quotient and the remainder).");
const QCommandLineOption kList = Option("list", "List every sheet type with an example problem and its levels.");
const QCommandLineOption kProblemsOfCode =
    Option("reprint", "The problems the sheet with this code prints.", "CODE");
const QCommandLineOption kReview =
    Option("review",
           "A ready-made review sheet (まとめ) of a unit: one of the reviews listed below, by its name or its "
           "Japanese title.",
           "NAME");
const QCommandLineOption kLargePrint =
    Option("large-print", "The ready-made review of --review in large print: two problems a part.");
// The one option that may be repeated: Parse exempts it from the check for duplicates, and
// ReviewAsked reads all its values in the order given.
const QCommandLineOption kPart =
    Option("part",
           "A part of one's own review sheet, in order, given once for each part (1 to 6): KIND:LEVEL:COUNT, such "
           "as add-3-3:one-carry:4, the kind and level as for --type and --level, 1 to 16 problems, 40 in all.",
           "KIND:LEVEL:COUNT");
const QCommandLineOption kReviewFile =
    Option("review-file", "One's own review sheet from a review file, as the window saves it.", "FILE");
const QCommandLineOption kPage =
    Option("page", "Page area of the trace in device pixels, 100 to 60000 a side (default 4960x7016).", "WxH",
           "4960x7016");

constexpr const char* kProgram = "morvela";

// The end of every help: each type with an example and its levels.
QString TypesAndLevels() {
  return QStringLiteral("Sheet types, an example of each, and their levels (--level; mixed is the default):\n") +
         Text(KindList("  ")) + QStringLiteral("\nReady-made review sheets (--review):\n") +
         Text(ReviewList("  "));
}

// The listing is put in by a single arg call, which scans only the template, so a percent sign
// within the listing is not taken for a placeholder.
QString Usage() {
  return QStringLiteral(
      "Usage: morvela [Qt window options]\n"
      "       morvela problems --type TYPE [options]\n"
      "       morvela problems --list\n"
      "       morvela print --type TYPE [options]\n"
      "       morvela print (--review NAME | --part KIND:LEVEL:COUNT... | --review-file FILE) [options]\n"
      "\n"
      "Prints practice worksheets of written (column) arithmetic.\n"
      "Without a command, morvela opens its window.\n"
      "\n"
      "Commands:\n"
      "  problems  Write the problems of N sheets as CSV.\n"
      "  print     Print N sheets: one job of one page a sheet, or a PDF, or a trace;\n"
      "            with worked answer keys (--key), sheet codes to print a sheet\n"
      "            again (--code, --reprint CODE) and class sets (--names FILE);\n"
      "            review sheets (まとめ) of several kinds (--review, --part).\n"
      "\n"
      "Options:\n"
      "  -h, --help     Show this help.\n"
      "  -v, --version  Show the version.\n"
      "\n"
      "See 'morvela problems --help' and 'morvela print --help'.\n"
      "\n%1")
      .arg(TypesAndLevels());
}

// Qt's help names the running binary, or a placeholder before the
// application exists: name the command instead.
QString HelpOf(const QCommandLineParser& parser, const QString& command) {
  // Cuts the help at its first line break and puts this program's own usage line in front. The
  // break itself stays with the remaining text, so no extra one is added.
  QString text = parser.helpText();
  const qsizetype endOfFirstLine = text.indexOf(QLatin1Char('\n'));
  // The arg call applies to the short literal alone, before the help text is joined on, so percent
  // signs in the option descriptions are left as they are.
  return QStringLiteral("Usage: morvela %1 [options]").arg(command) + text.mid(endOfFirstLine) +
         QStringLiteral("\n") + TypesAndLevels();
}

TSheetType ParseType(const QCommandLineParser& parser) {
  if (!parser.isSet(kType)) throw BadArgument{QStringLiteral("--type is required (one of %1)").arg(TypeNames())};
  const QString value = parser.value(kType);
  if (const auto type = SheetTypeNamed(value.toStdString())) return *type;
  // Passing both strings to one arg call fills the places in a single pass. With two chained
  // calls, a typed value such as "%2" would itself be replaced by the list of names.
  throw BadArgument{QStringLiteral("unknown sheet type '%1' (one of %2)").arg(value, TypeNames())};
}

// A whole number from low to high, written in decimal digits only.
qint64 ParseWhole(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low, qint64 high,
                  const QString& what) {
  // An option that was not given yields its default here, or an empty string if it has none, which
  // the pattern refuses.
  const QString value = parser.value(option);
  static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
  // The pattern comes before the conversion because toLongLong alone would also take a minus sign.
  // "+5" and "007" pass; "-5", "5.0" and "0x10" do not.
  bool ok = digits.match(value).hasMatch();
  // The conversion sets ok to false when the digits do not fit 64 bits, so a number of twenty
  // nines is refused like any other bad value and is not wrapped or cut.
  const qint64 number = ok ? value.toLongLong(&ok) : 0;
  if (!ok || number < low || number > high)
    throw BadArgument{QStringLiteral("--%1 takes %2, not '%3'").arg(option.names().first(), what, value)};
  return number;
}

std::int64_t SheetCount(const QCommandLineParser& parser) {
  // A number above 2147483647 is refused too, with the same message.
  return ParseWhole(parser, kSheets, 1, std::numeric_limits<std::int32_t>::max(),
                    QStringLiteral("a whole number of 1 or more"));
}

SeedPlan Seeds(const QCommandLineParser& parser) {
  if (!parser.isSet(kSeed)) return SeedPlan::FromClock();
  // The range is checked on the 64-bit number before the cast, so the cast loses nothing:
  // 4294967295 is taken as it is, and 4294967296 is refused where a bare cast would have made it
  // 0.
  return SeedPlan::FromBase(static_cast<std::uint32_t>(ParseWhole(
      parser, kSeed, 0, std::numeric_limits<std::uint32_t>::max(), QStringLiteral("a whole number from 0 to 4294967295"))));
}

SheetLevel Level(const QCommandLineParser& parser, TSheetType type) {
  // The default is returned without asking HasLevel; only a level the user typed is checked
  // against the type.
  if (!parser.isSet(kLevel)) return SheetLevel::Mixed;
  const QString value = parser.value(kLevel);
  // A name can be a real level and still not one of this type's. Both cases end in the same error
  // below, which lists the levels the type does have.
  if (const auto level = SheetLevelNamed(value.toStdString()); level && HasLevel(type, *level)) return *level;
  const SheetTypeRow& row = RowOf(type);
  const QString offered = row.Levels.size() == 1
                              ? QStringLiteral("its only level is %1").arg(Text(LevelNames(type)))
                              : QStringLiteral("its levels are %1").arg(Text(LevelNames(type)));
  throw BadArgument{QStringLiteral("sheet type %1 has no level '%2'; %3").arg(Text(row.Name), value, offered)};
}

// The count exactly as written: "10", not "010" or "+10"; one the type offers.
ProblemCount Problems(const QCommandLineParser& parser, const QCommandLineOption& option, TSheetType type) {
  // The default depends on the type, so the type has to be read before this is called. The option
  // is a parameter because the two commands describe --problems differently.
  if (!parser.isSet(option)) return DefaultCount(type);
  const QString value = parser.value(option);
  // Looks only at this type's own counts and compares text, not numbers, so a count that only
  // other types offer is refused as well.
  for (const ProblemCount count : RowOf(type).Counts)
    if (value == QString::number(NumberOf(count))) return count;
  throw BadArgument{QStringLiteral("--problems takes %1 for %2, not '%3'")
                        .arg(OfferedCounts(type), Text(RowOf(type).Name), value)};
}

std::optional<QPageSize::PageSizeId> Paper(const QCommandLineParser& parser) {
  // Nothing is returned, not A4, so that PrintTarget can tell an unasked size from a chosen one: a
  // PDF then falls back to A4 and a printer keeps its own paper.
  if (!parser.isSet(kPaper)) return std::nullopt;
  const QString value = parser.value(kPaper);
  // In Japan B5 and B4 are the JIS sizes, and school printers are set up so.
  const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
      {"A4", QPageSize::A4},        {"A3", QPageSize::A3},         {"B5", QPageSize::JisB5},
      {"B4", QPageSize::JisB4},     {"ISO-B5", QPageSize::B5},     {"ISO-B4", QPageSize::B4},
      {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
  // Case does not matter, so "b5" gives JIS B5 and "iso-b5" gives Qt's plain B5, which is the ISO
  // size.
  for (const auto& [name, id] : papers)
    if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return id;
  throw BadArgument{
      QStringLiteral("--paper takes A4, A3, B5, B4, ISO-B5, ISO-B4, Letter or Legal, not '%1'").arg(value)};
}

PageSize TracePage(const QCommandLineParser& parser) {
  const QString value = parser.value(kPage);
  // At most seven digits a side keeps the number within an int, 9999999 at the largest, so toInt
  // below cannot overflow.
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,7})x([0-9]{1,7})$"));
  const auto match = pattern.match(value);
  // Text that does not match the pattern becomes 0 by 0, so malformed and out-of-range values
  // share the one message below.
  const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
  const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
  if (!PageAreaFits({width, height}))
    throw BadArgument{QStringLiteral("--page takes WIDTHxHEIGHT in pixels, %1 to %2 a side, such as 4960x7016, not '%3'")
                          .arg(kSmallestPagePixels)
                          .arg(kLargestPagePixels)
                          .arg(value)};
  return {width, height};
}

void CheckDestinations(const QCommandLineParser& parser) {
  // Counts how many destinations were given. None is allowed and means a printer; see the end of
  // PrintTarget.
  const int chosen = int(parser.isSet(kPrinter)) + int(parser.isSet(kPdf)) + int(parser.isSet(kTrace));
  if (chosen > 1) throw BadArgument{QStringLiteral("--printer, --pdf and --trace exclude each other")};
  // isSet is false for a value that is only a default, so the built-in page size does not trip
  // this in a run without --trace.
  if (parser.isSet(kPage) && !parser.isSet(kTrace)) throw BadArgument{QStringLiteral("--page goes with --trace")};
  if (parser.isSet(kResolution) && !parser.isSet(kPdf))
    throw BadArgument{QStringLiteral("--resolution goes with --pdf")};
  if ((parser.isSet(kPaper) || parser.isSet(kLandscape)) && parser.isSet(kTrace))
    throw BadArgument{QStringLiteral("--paper and --landscape do not go with --trace; use --page")};
  // The parser accepts an empty value, as in --pdf="", so it is caught here. A lone "-" passes and
  // stands for standard output.
  if (parser.isSet(kPdf) && parser.value(kPdf).isEmpty()) throw BadArgument{QStringLiteral("--pdf needs a file name or -")};
  if (parser.isSet(kTrace) && parser.value(kTrace).isEmpty())
    throw BadArgument{QStringLiteral("--trace needs a file name or -")};
  // An empty name must be refused here: PrintTarget gets the same empty string when --printer is
  // not given at all, and could not tell the two apart.
  if (parser.isSet(kPrinter) && parser.value(kPrinter).isEmpty())
    throw BadArgument{QStringLiteral("--printer needs a queue name")};
}

// Expects CheckDestinations to have run. It takes the first of trace, PDF and printer that fits,
// so with two of them given the other would be dropped without a word.
Target PrintTarget(const QCommandLineParser& parser) {
  const std::optional<QPageSize::PageSizeId> paper = Paper(parser);
  const auto orientation = parser.isSet(kLandscape) ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (parser.isSet(kTrace)) return TraceTarget{Bytes(parser.value(kTrace)), TracePage(parser)};
  if (parser.isSet(kPdf)) {
    // The cast is within range because ParseWhole lets nothing above 9600 through.
    const int resolution = static_cast<int>(
        ParseWhole(parser, kResolution, 72, 9600, QStringLiteral("dots per inch from 72 to 9600")));
    return PdfTarget{Bytes(parser.value(kPdf)), PdfPaper(paper.value_or(QPageSize::A4), orientation), resolution};
  }
  // Size and orientation are set only when asked for, so a field left alone means the printer's
  // own setting. The PDF above has no such fallback and always gets a full paper: A4 portrait if
  // nothing is said.
  PrinterTarget printer;
  // Queue names are text: the bytes given, read as UTF-8.
  printer.Queue = QString::fromUtf8(parser.value(kPrinter).toLatin1());
  if (paper) printer.PaperSize = QPageSize(*paper);
  if (parser.isSet(kLandscape)) printer.Orientation = QPageLayout::Landscape;
  return printer;
}

// Parses the command's options; nothing when help was asked for.
std::optional<ShowText> Parse(QCommandLineParser& parser, const QString& command, const QStringList& arguments) {
  // An option after a stray word is still read as an option, so "print foo --help" shows the help
  // and does not treat --help as a second stray word.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  const QCommandLineOption help = parser.addHelpOption();
  // parse() only reports, where Qt's process() would print the message and end the program itself.
  // It also works without an application object, and main has made none at this point.
  if (!parser.parse(arguments)) throw BadArgument{parser.errorText()};
  // Comes before the checks below and before any required option is looked for, so --help works on
  // an otherwise incomplete line. An unknown option has already failed above.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
    return ShowText{HelpOf(parser, command).toStdString()};
  if (!parser.positionalArguments().isEmpty())
    throw BadArgument{QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first())};
  // The parser keeps the last of a value given twice and says nothing; which
  // one was meant is not ours to guess. Every option has one name.
  // --part alone is given once for each part.
  QStringList seen;
  // optionNames() lists a name once for each time it was given: "--seed 1 --seed 2" gives seed
  // twice, and the second is found in seen. A flag given twice is refused the same way.
  for (const QString& name : parser.optionNames()) {
    if (seen.contains(name) && name != kPart.names().first())
      throw BadArgument{QStringLiteral("--%1 is given more than once").arg(name)};
    seen << name;
  }
  return std::nullopt;
}

// The code of --reprint, a sheet's or a review sheet's; the options it
// stands for must not be given too.
AnyCode ReprintCode(const QCommandLineParser& parser, std::initializer_list<const QCommandLineOption*> taken) {
  // The caller names the refused options because the two commands differ in what a code settles
  // for them.
  for (const QCommandLineOption* option : taken)
    if (parser.isSet(*option))
      throw BadArgument{QStringLiteral("--%1 does not go with --reprint: the code says which sheet it is")
                            .arg(option->names().first())};
  // The code is text, typed as the terminal writes it (UTF-8), full-width
  // characters of an input method included: its bytes as they were given.
  const std::string typed = Bytes(parser.value(kReprint));
  if (const auto at = MalformedUtf8At(typed)) {
    // Through unsigned char, since a plain char may be signed: byte 0xFF would then be -1 and
    // print as a long row of F's. The position is counted from 1, so a fault at index 2 of 5 bytes
    // is reported as byte 3 of 5.
    const auto b = static_cast<unsigned char>(typed[*at]);
    throw BadArgument{QStringLiteral("--reprint: the code is no valid UTF-8 text (byte %1 of %2 is 0x%3)")
                          .arg(*at + 1)
                          .arg(typed.size())
                          .arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')))};
  }
  const auto decoded = DecodeAnyCode(typed);
  // The reason is carried over with Bytes, one character a byte, because the whole message is
  // turned back to bytes that way at the end.
  if (const auto* error = std::get_if<SheetCodeError>(&decoded))
    throw BadArgument{QStringLiteral("--reprint: '%1' is no sheet code: %2")
                          .arg(parser.value(kReprint), Bytes(error->Text))};
  if (const auto* review = std::get_if<ReviewCode>(&decoded)) return *review;
  // The error and the review are dealt with above, so a SheetCode is what remains.
  return std::get<SheetCode>(decoded);
}

// --large-print is left out on purpose: callers test it beside this, so that --large-print alone
// still reaches ReviewAsked and gets its own message.
bool AsksForReview(const QCommandLineParser& parser) {
  return parser.isSet(kReview) || parser.isSet(kPart) || parser.isSet(kReviewFile);
}

// The review of --review or of the --part options; nothing for
// --review-file, whose file is read when the command runs. The kind's
// options do not go with a review, nor one review with another.
std::optional<Review> ReviewAsked(const QCommandLineParser& parser) {
  // Qt looks options up by name, so kProblems also finds the --problems of the problems command,
  // which was added as kProblemsListed.
  for (const QCommandLineOption* option : {&kType, &kLevel, &kProblems})
    if (parser.isSet(*option))
      throw BadArgument{QStringLiteral("--%1 does not go with a review sheet: its parts say the kinds and counts")
                            .arg(option->names().first())};
  // However often --part is given, it counts as one way here.
  const int ways = int(parser.isSet(kReview)) + int(parser.isSet(kPart)) + int(parser.isSet(kReviewFile));
  if (ways > 1) throw BadArgument{QStringLiteral("--review, --part and --review-file exclude each other")};
  if (parser.isSet(kLargePrint) && !parser.isSet(kReview))
    throw BadArgument{QStringLiteral("--large-print goes with --review")};
  if (parser.isSet(kReviewFile)) {
    if (parser.value(kReviewFile).isEmpty()) throw BadArgument{QStringLiteral("--review-file needs a file name")};
    return std::nullopt;
  }
  if (parser.isSet(kReview)) {
    // toLatin1 restores the bytes as typed. toStdString on its own would encode each byte above
    // 0x7F a second time, and a Japanese title would match nothing.
    const std::string name = parser.value(kReview).toLatin1().toStdString();
    // A Japanese title comes as the terminal's UTF-8 bytes.
    const std::optional<std::size_t> row = ReadyReviewNamed(name);
    if (!row) throw BadArgument{QStringLiteral("unknown review '%1' (one of %2)").arg(parser.value(kReview), Text(ReviewNames()))};
    return ReadyReview(*row, parser.isSet(kLargePrint));
  }
  // Only --part can be left at this point: the callers come here for a review option or
  // --large-print, and the other cases have returned or thrown. So there is at least one part.
  std::vector<ReviewPart> parts;
  for (const QString& text : parser.values(kPart)) {
    const auto part = ReadPartText(text.toLatin1().toStdString());
    if (const auto* fault = std::get_if<ReviewFileFault>(&part))
      throw BadArgument{QStringLiteral("--part: %1").arg(Text(fault->Text))};
    parts.push_back(std::get<ReviewPart>(part));
  }
  Review review = OwnReview(std::move(parts));
  // Judges the parts together, which reading them one by one cannot do: three parts of 16 problems
  // are each within the limit the help gives, but come to 48, over its 40 in all.
  if (const auto fault = ReviewFault(review)) throw BadArgument{QStringLiteral("--part: %1").arg(Text(*fault))};
  return review;
}

Command ParseProblems(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Writes the problems of N sheets as CSV: every filled slot, or with --problems\n"
      "only those a sheet of that many problems prints. With --list, the sheet types."));
  parser.addOptions({kType, kLevel, kSheets, kSeed, kProblemsListed, kProblemAnswers, kProblemsOfCode, kList, kReview,
                     kLargePrint, kPart, kReviewFile});
  if (auto help = Parse(parser, QStringLiteral("problems"), arguments)) return *help;
  // Handled before --type is asked for, since the list needs none.
  if (parser.isSet(kList)) {
    // The names given include list itself, so more than one means something else came with it.
    if (parser.optionNames().size() > 1) throw BadArgument{QStringLiteral("--list takes no other options")};
    return ShowText{KindList("")};
  }
  ProblemsCommand command;
  // Set before the branches below because it goes with all of them: a code says which problems,
  // not whether their answers are wanted.
  command.Answers = parser.isSet(kProblemAnswers);
  if (parser.isSet(kReprint)) {
    // kProblems stands for this command's own --problems here, as the lookup goes by name.
    const AnyCode any = ReprintCode(
        parser, {&kType, &kLevel, &kSheets, &kSeed, &kProblems, &kReview, &kLargePrint, &kPart, &kReviewFile});
    if (const auto* review = std::get_if<ReviewCode>(&any)) {
      command.Review = review->Of;
      // The plan holds just the code's seed, and --sheets was refused above, so the number of
      // sheets keeps its default.
      command.Seeds = SeedPlan::Exactly({review->Seed});
      return command;
    }
    const SheetCode& code = std::get<SheetCode>(any);
    command.Type = code.Type;
    command.Level = code.Level;
    // RunProblems passes the edition on to FillSheet together with type, level and seed; leaving
    // it out would drop a part of what the code says.
    command.Edition = code.Edition;
    command.Seeds = SeedPlan::Exactly({code.Seed});
    // Limits the CSV to the problems the coded sheet prints. Left empty, AppendProblemsCsv would
    // list all filled slots.
    command.Problems = code.Problems;
    return command;
  }
  if (AsksForReview(parser) || parser.isSet(kLargePrint)) {
    // Stays empty for --review-file. RunProblems loads the file named below and fills it in before
    // writing the header, whose columns depend on it.
    command.Review = ReviewAsked(parser);
    if (parser.isSet(kReviewFile)) command.ReviewFile = Bytes(parser.value(kReviewFile));
    command.Sheets = SheetCount(parser);
    command.Seeds = Seeds(parser);
    return command;
  }
  // The type comes first because the level and the count are both judged against it.
  command.Type = ParseType(parser);
  command.Level = Level(parser, command.Type);
  command.Sheets = SheetCount(parser);
  command.Seeds = Seeds(parser);
  // Without the option the count stays empty and every filled slot is listed. The print command
  // differs: it always takes a count, the type's default if none is given.
  if (parser.isSet(kProblemsListed)) command.Problems = Problems(parser, kProblemsListed, command.Type);
  return command;
}

// The browser page's address for the QR codes' links, as given (its bytes,
// UTF-8 where it is not ASCII).
std::string PageAddress(const QCommandLineParser& parser) {
  // An empty address is the sign that no page was given, in which case the QR code holds the
  // answers as text.
  if (!parser.isSet(kPageUrl)) return {};
  if (!parser.isSet(kQr)) throw BadArgument{QStringLiteral("--page-url goes with --qr")};
  const std::string address = Bytes(parser.value(kPageUrl));
  const auto fault = CheckPageAddress(address);
  if (!fault) return address;
  QString why;
  // Each case only words the reason; the message around it, with the address as typed, is the same
  // for all and is thrown below.
  switch (*fault) {
  case PageAddressFault::NotWeb: why = QStringLiteral("it must begin with http:// or https:// and a host"); break;
  case PageAddressFault::Fragment: why = QStringLiteral("it must hold no '#': the link adds its own"); break;
  case PageAddressFault::Space: why = QStringLiteral("it must hold no spaces or control characters"); break;
  case PageAddressFault::TooLong: why = QStringLiteral("it may be %1 bytes at most").arg(kLongestPageAddress); break;
  }
  throw BadArgument{QStringLiteral("--page-url: '%1' is no page address: %2").arg(parser.value(kPageUrl), why)};
}

// A sheet printed again from its code: the code says everything the sheet
// options would, and the code is printed again at its foot.
void ReadReprint(const QCommandLineParser& parser, RunRequest& run) {
  // The list is longer than for the problems command, as the code also settles the name header,
  // the answers and the grid. --key, --heading, --numbers and --qr are not in it and may be added
  // to a reprint.
  const AnyCode code = ReprintCode(parser, {&kType, &kLevel, &kSheets, &kSeed, &kProblems, &kNoName, &kAnswers, &kGrid,
                                            &kNames, &kReview, &kLargePrint, &kPart, &kReviewFile});
  // Replaces the whole request, so anything set in it earlier would be lost; ParsePrint sets the
  // options that may go with a code afterwards. With --key it asks for KeyPages::Only, where a
  // fresh run uses AfterEachSheet.
  run = ReprintRequest(code, parser.isSet(kKey) ? KeyPages::Only : KeyPages::None);
}

Command ParsePrint(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Prints N sheets: one job of one page a sheet.\n"
      "With --key each sheet is followed by its worked answer key; with --names\n"
      "all the sheets come first, then all the keys in the same order."));
  parser.addOptions({kType, kLevel, kSheets, kProblems, kNoName, kAnswers, kGrid, kSeed, kKey, kCode, kHeading, kNumbers,
                     kQr, kPageUrl, kMono, kNames, kReview, kLargePrint, kPart, kReviewFile,
                     kReprint, kPrinter, kPdf, kTrace, kPaper, kLandscape, kResolution, kPage});
  if (auto help = Parse(parser, QStringLiteral("print"), arguments)) return *help;
  PrintCommand command;
  if (parser.isSet(kReprint)) {
    ReadReprint(parser, command.Run);
  } else {
    if (AsksForReview(parser) || parser.isSet(kLargePrint)) {
      command.Run.Review = ReviewAsked(parser);
      // Checks that the parts fit the page while this is still a usage error. A review from a file
      // is not loaded yet and skips this; RunPrint makes the same check once it has read it.
      if (command.Run.Review)
        if (const auto fault = ReviewRoomFault(*command.Run.Review))
          throw BadArgument{QStringLiteral("--part: %1").arg(Text(*fault))};
      if (parser.isSet(kReviewFile)) command.ReviewFile = Bytes(parser.value(kReviewFile));
    } else {
      command.Run.Type = ParseType(parser);
      command.Run.Level = Level(parser, command.Run.Type);
      command.Run.Options.Problems = Problems(parser, kProblems, command.Run.Type);
    }
    command.Run.Sheets = SheetCount(parser);
    command.Run.Seeds = Seeds(parser);
    command.Run.Options.NameHeader = !parser.isSet(kNoName);
    command.Run.Options.Answers = parser.isSet(kAnswers);
    command.Run.Options.Grid = parser.isSet(kGrid);
    command.Run.Options.Code = parser.isSet(kCode);
    command.Run.Keys = parser.isSet(kKey) ? KeyPages::AfterEachSheet : KeyPages::None;
  }
  // A sheet printed again has the heading its code keeps, and one when asked.
  command.Run.Options.Heading = command.Run.Options.Heading || parser.isSet(kHeading);
  // The numbers are not part of the code: they are asked for each time.
  command.Run.Options.Numbers = parser.isSet(kNumbers);
  // Nor the QR code, nor the key's ink.
  command.Run.Options.Qr = parser.isSet(kQr);
  // Read even without --qr, so that a --page-url given alone is refused and not silently ignored.
  command.Run.Options.PageAddress = PageAddress(parser);
  // Only the key pages use this ink, so asking for it without them is taken as a mistake.
  if (parser.isSet(kMono) && !parser.isSet(kKey)) throw BadArgument{QStringLiteral("--mono goes with --key")};
  command.Run.Options.KeyMarks = parser.isSet(kMono) ? KeyInk::Black : KeyInk::Red;
  if (parser.isSet(kNames)) {
    // RunPrint sets the number of sheets to the number of names once it has read the file, so a
    // --sheets value would be overwritten.
    if (parser.isSet(kSheets)) throw BadArgument{QStringLiteral("--sheets does not go with --names: a sheet a name")};
    if (parser.isSet(kNoName))
      throw BadArgument{QStringLiteral("--no-name does not go with --names: each sheet carries its name")};
    if (parser.value(kNames).isEmpty()) throw BadArgument{QStringLiteral("--names needs a file name")};
    command.NamesFile = Bytes(parser.value(kNames));
  }
  // Has to come before PrintTarget, which relies on at most one destination being given.
  CheckDestinations(parser);
  command.To = PrintTarget(parser);
  return command;
}

// Qt's own options for the window (QGuiApplication and QApplication), which
// take a value where the set below says so.
bool IsWindowOption(const std::string& argument) {
  static const std::vector<std::string> withValue = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                                     "qwindowgeometry", "qwindowtitle", "qwindowicon", "display",
                                                     "geometry", "style", "stylesheet", "session", "name", "title",
                                                     "visual", "fontengine"};
  static const std::vector<std::string> flags = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};
  // Takes off one or two leading dashes, as Qt accepts both. The caller has made sure there is at
  // least one; a lone "-" leaves an empty name, which matches nothing.
  std::string name = argument.substr(argument.starts_with("--") ? 2 : 1);
  // Drops a value joined with "=": "-platform=offscreen" is looked up as "platform". Without an
  // equals sign the whole name stays.
  name = name.substr(0, name.find('='));
  // Only the name is compared. Whether a value follows is not checked here, since RunWindow gets
  // the full arguments.
  for (const auto& known : withValue)
    if (name == known) return true;
  for (const auto& known : flags)
    if (name == known || name.starts_with(known + "=")) return true;
  return false;
}

Command ParseTopLevel(const std::vector<std::string>& arguments) {
  // Covers a bare program name and also an entirely empty argument list, so reading the element at
  // 1 below is within bounds.
  if (arguments.size() < 2) return OpenWindow{};
  const std::string& first = arguments[1];
  if (first == "-h" || first == "--help" || first == "--help-all" || first == "-help")
    return ShowText{Usage().toStdString()};
  if (first == "-v" || first == "--version") return ShowText{std::string(kProgram) + " " + MORVELA_VERSION + "\n"};
  if (first.starts_with('-')) {
    // Only the first argument decides. "morvela -platform xcb print" therefore opens the window,
    // and a command has to stand first to be seen.
    if (IsWindowOption(first)) return OpenWindow{};
    throw BadArgument{QStringLiteral("unknown option '%1'; see 'morvela --help'").arg(Bytes(first))};
  }
  // The parser skips the first entry as the program's name, so one must be put there; otherwise
  // the first real option would be swallowed.
  QStringList rest{QStringLiteral("morvela ") + Bytes(first)};
  for (std::size_t i = 2; i < arguments.size(); ++i) rest << Bytes(arguments[i]);
  if (first == "problems") return ParseProblems(rest);
  if (first == "print") return ParsePrint(rest);
  throw BadArgument{
      QStringLiteral("unknown command '%1' (problems or print; no command opens the window)").arg(Bytes(first))};
}

} // namespace

// Only the first fault is reported, since the throw ends the reading. main prints it after the
// program's name on standard error and exits with status 2.
Command ParseCommandLine(const std::vector<std::string>& arguments) {
  try {
    return ParseTopLevel(arguments);
  } catch (const BadArgument& bad) {
    // Back to the bytes given: the text may quote an argument.
    return UsageError{Bytes(bad.Text)};
  }
}

} // namespace morvela
