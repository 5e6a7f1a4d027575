// The command line read into what it asks for, in-process.

#include "cli/command_line.h"

#include "problems/sheet_code.h"

#include <gtest/gtest.h>

#include <QString>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace morvela {
namespace {

// Puts the program's name in front of the given words, since the parser takes a whole command line
// with the name at index 0. The tests list just what a user types after it, so the first word
// given lands at index 1, where a command such as "print" is looked for.
Command Parse(const std::vector<std::string>& words) {
  std::vector<std::string> line{"morvela"};
  line.insert(line.end(), words.begin(), words.end());
  return ParseCommandLine(line);
}

// Gives the error's text, or a fixed phrase when the command holds another alternative. That makes
// it usable in the failure message of an assertion whatever Parse returned: get_if yields null on
// a mismatch, where std::get would throw and hide the assertion's own report.
std::string ErrorOf(const Command& command) {
  const auto* error = std::get_if<UsageError>(&command);
  return error != nullptr ? error->Text : std::string("(no usage error)");
}

// One refused command line. The name becomes the last part of the test's name, so it must be
// unique in the table and hold letters, digits and underscores alone, or GoogleTest rejects it.
struct Refused {
  const char* name;
  std::vector<std::string> words;
  // Matched by substring, so a row can pin the whole message or just the option it starts with.
  // Rows that share an option, such as the several "--sheets takes", do not tell which of its
  // rules was broken.
  const char* says;  // a part of the message
};

class RefusedArguments : public ::testing::TestWithParam<Refused> {};

// Each is a usage error naming what is wrong; nothing is printed or opened.
TEST_P(RefusedArguments, AreAUsageErrorThatSaysWhy) {
  const Command command = Parse(GetParam().words);
  // Has to stop the test on failure: without a usage error, ErrorOf would give its fixed phrase
  // and the search below would report a misleading mismatch.
  ASSERT_TRUE(std::holds_alternative<UsageError>(command));
  EXPECT_NE(ErrorOf(command).find(GetParam().says), std::string::npos) << ErrorOf(command);
}

// Literals are split after some \x escapes because an escape takes in every hex digit that
// follows: "\xB0" "C1SNWK" unsplit would read B0C1 as one value. Malformed bytes are counted in
// bytes from 1: "2JJ3R" is 5 bytes, three C0 B0 pairs are 6 and "C1SNWK" is 6, hence "byte 6 of
// 17". Read by its bits alone, C0 B0 would be U+0030, the digit 0, and the code would look well
// formed. A stray but valid character is counted in characters instead: '＊' is at position 4,
// though it starts at byte 10.
const std::vector<Refused> kRefused = {
    {"unknown_command", {"prnt"}, "unknown command 'prnt'"},
    {"options_without_a_command", {"--type", "one-by-two", "--pdf", "a.pdf"}, "unknown option '--type'"},
    {"single_dash_unknown", {"-x"}, "unknown option '-x'"},
    {"type_missing", {"problems"}, "--type is required"},
    {"type_unknown", {"print", "--type", "four-by-four"}, "unknown sheet type 'four-by-four'"},
    {"zero_sheets_print", {"print", "--type", "one-by-two", "--sheets", "0"}, "--sheets takes a whole number of 1 or more"},
    {"zero_sheets_problems", {"problems", "--type", "one-by-two", "--sheets", "0"}, "--sheets takes"},
    {"negative_sheets", {"problems", "--type", "one-by-two", "--sheets", "-1"}, "--sheets takes"},
    {"sheets_past_32_bits", {"problems", "--type", "one-by-two", "--sheets", "2147483648"}, "--sheets takes"},
    {"sheets_not_a_number", {"problems", "--type", "one-by-two", "--sheets", "1.5"}, "--sheets takes"},
    {"seed_past_32_bits", {"problems", "--type", "one-by-two", "--seed", "4294967296"}, "--seed takes"},
    {"stray_word", {"problems", "--type", "one-by-two", "extra"}, "unexpected argument 'extra'"},
    {"unknown_option", {"print", "--type", "one-by-two", "--colour"}, "Unknown option 'colour'"},
    {"problems_not_offered", {"print", "--type", "one-by-two", "--problems", "12"}, "--problems takes 10, 15"},
    {"two_destinations", {"print", "--type", "one-by-two", "--pdf", "a.pdf", "--trace", "-"}, "exclude each other"},
    {"page_without_trace", {"print", "--type", "one-by-two", "--page", "10x10"}, "--page goes with --trace"},
    {"page_malformed", {"print", "--type", "one-by-two", "--trace", "-", "--page", "10x"}, "--page takes"},
    {"page_of_zero", {"print", "--type", "one-by-two", "--trace", "-", "--page", "0x10"}, "--page takes"},
    // Pages no reader takes, nor the layout's arithmetic holds.
    {"page_of_one", {"print", "--type", "one-by-two", "--trace", "-", "--page", "1x1"}, "100 to 60000 a side"},
    {"page_too_narrow", {"print", "--type", "one-by-two", "--trace", "-", "--page", "99x141"}, "--page takes"},
    {"page_too_large", {"print", "--type", "one-by-two", "--trace", "-", "--page", "60001x100"}, "--page takes"},
    {"page_overflowing", {"print", "--type", "one-by-two", "--key", "--trace", "-", "--page", "9999999x9999999"},
     "not '9999999x9999999'"},
    {"resolution_without_pdf", {"print", "--type", "one-by-two", "--resolution", "300"}, "--resolution goes with --pdf"},
    {"resolution_too_low", {"print", "--type", "one-by-two", "--pdf", "a.pdf", "--resolution", "71"}, "--resolution takes"},
    {"resolution_too_high", {"print", "--type", "one-by-two", "--pdf", "a.pdf", "--resolution", "9601"}, "--resolution takes"},
    {"paper_unknown", {"print", "--type", "one-by-two", "--paper", "A5"}, "--paper takes"},
    {"paper_with_trace", {"print", "--type", "one-by-two", "--trace", "-", "--paper", "A4"}, "do not go with --trace"},
    {"empty_printer", {"print", "--type", "one-by-two", "--printer", ""}, "--printer needs a queue name"},
    {"empty_pdf", {"print", "--type", "one-by-two", "--pdf", ""}, "--pdf needs a file name"},
    {"empty_trace", {"print", "--type", "one-by-two", "--trace", ""}, "--trace needs a file name"},
    {"reprint_malformed", {"print", "--reprint", "ABC"}, "'ABC' is no sheet code"},
    {"reprint_mistyped", {"print", "--reprint", "0000000000ZZ"}, "is no sheet code"},
    // Read as the UTF-8 it was typed in: the message names the character typed.
    {"reprint_full_width_stray", {"print", "--reprint", "１ＪＷ＊００００５ＸＺ５"},
     "'１ＪＷ＊００００５ＸＺ５' is no sheet code: '＊' (U+FF0A) at position 4"},
    // Malformed UTF-8 is refused, not read as the characters its bits would spell.
    {"reprint_overlong_two_bytes", {"print", "--reprint", "2JJ3R\xC0\xB0\xC0\xB0\xC0\xB0" "C1SNWK"},
     "no valid UTF-8 text (byte 6 of 17 is 0xC0)"},
    {"reprint_overlong_three_bytes", {"print", "--reprint", "2JJ3R\xE0\x80\xB0" "00C1SNWK"}, "byte 6 of 16 is 0xE0"},
    {"reprint_overlong_four_bytes", {"print", "--reprint", "2JJ3R\xF0\x80\x80\xB0" "00C1SNWK"}, "byte 6 of 17 is 0xF0"},
    {"reprint_surrogate", {"print", "--reprint", "2JJ3R000C1SNWK\xED\xA0\x80"}, "byte 15 of 17 is 0xED"},
    {"reprint_past_the_last_code_point", {"print", "--reprint", "\xF4\x90\x80\x80" "2JJ3R000C1SNWK"}, "byte 1 of 18 is 0xF4"},
    {"reprint_byte_past_f4", {"print", "--reprint", "2JJ3R000C1SNWK\xF5\x80\x80\x80"}, "byte 15 of 18 is 0xF5"},
    {"reprint_truncated", {"print", "--reprint", "2JJ3R000C1SNWK\xEF\xBC"}, "byte 15 of 16 is 0xEF"},
    {"reprint_stray_continuation", {"print", "--reprint", "2JJ3R\x80" "000C1SNWK"}, "byte 6 of 15 is 0x80"},
    {"problems_of_an_overlong_code", {"problems", "--reprint", "2JJ3R\xC0\xB0\xC0\xB0\xC0\xB0" "C1SNWK"},
     "--reprint: the code is no valid UTF-8 text"},
    // An option given twice, with a value or without, in either form.
    {"type_twice", {"print", "--type", "one-by-two", "--type", "two-by-two"}, "--type is given more than once"},
    {"type_twice_with_equals", {"print", "--type=one-by-two", "--type", "one-by-two"}, "--type is given more than once"},
    {"reprint_twice", {"print", "--reprint", "1JW000005XZ5", "--reprint", "1JW000005XZ5"}, "--reprint is given more than once"},
    {"key_twice", {"print", "--type", "one-by-two", "--key", "--key"}, "--key is given more than once"},
    {"pdf_twice", {"print", "--type", "one-by-two", "--pdf", "a.pdf", "--pdf", "b.pdf"}, "--pdf is given more than once"},
    {"sheets_twice_apart", {"problems", "--sheets", "2", "--type", "one-by-two", "--sheets", "3"}, "--sheets is given more than once"},
    {"answers_twice", {"problems", "--type", "one-by-two", "--answers", "--answers"}, "--answers is given more than once"},
    {"reprint_with_a_type", {"print", "--reprint", "1JW000005XZ5", "--type", "one-by-two"}, "--type does not go with --reprint"},
    {"reprint_with_names", {"print", "--reprint", "1JW000005XZ5", "--names", "class.txt"}, "--names does not go with --reprint"},
    {"names_with_sheets", {"print", "--type", "one-by-two", "--names", "class.txt", "--sheets", "3"}, "--sheets does not go with --names"},
    {"names_empty", {"print", "--type", "one-by-two", "--names", ""}, "--names needs a file name"},
    {"names_without_the_header", {"print", "--type", "one-by-two", "--names", "class.txt", "--no-name"}, "--no-name does not go with --names"},
    {"problems_listed_not_offered", {"problems", "--type", "one-by-two", "--problems", "41"}, "--problems takes 10, 15"},
    {"problems_of_a_code_with_a_seed", {"problems", "--reprint", "1JW000005XZ5", "--seed", "3"}, "--seed does not go with --reprint"},
    {"problems_of_a_code_with_a_count", {"problems", "--reprint", "1JW000005XZ5", "--problems", "10"}, "--problems does not go with --reprint"},
    {"problems_of_no_code", {"problems", "--reprint", "1JW000005XZ"}, "is no sheet code"},
    // Levels and counts are the type's own.
    {"level_unknown", {"print", "--type", "add-2-2", "--level", "easy"},
     "sheet type add-2-2 has no level 'easy'; its levels are mixed, no-carry, one-carry, carries, carry-chain"},
    {"level_of_another_operation", {"problems", "--type", "add-3-3", "--level", "no-borrow"},
     "add-3-3 has no level 'no-borrow'"},
    {"level_not_for_two_digits", {"print", "--type", "sub-2-2", "--level", "from-round"},
     "its levels are mixed, no-borrow, one-borrow"},
    {"level_not_for_three_by_one", {"print", "--type", "div-2-1", "--level", "tens-start"}, "no level 'tens-start'"},
    {"level_on_a_button_sheet", {"print", "--type", "three-by-two", "--level", "carries"},
     "sheet type three-by-two has no level 'carries'; its only level is mixed"},
    {"level_empty", {"problems", "--type", "mul-3-1", "--level", ""}, "no level ''"},
    {"count_past_division", {"print", "--type", "div-3-2", "--problems", "20"},
     "--problems takes 10 or 15 (or 6 or 8 in large print) for div-3-2, not '20'"},
    {"count_past_grade_two", {"problems", "--type", "add-2-2", "--problems", "25"},
     "--problems takes 10, 15 or 20 (or 6 or 8 in large print) for add-2-2"},
    {"count_past_column_kinds", {"print", "--type", "mul-2-1", "--problems", "40"}, "for mul-2-1, not '40'"},
    {"count_large_print_padded", {"print", "--type", "add-3-3", "--problems", "06"}, "not '06'"},
    {"reprint_with_a_level", {"print", "--reprint", "1JW000005XZ5", "--level", "mixed"},
     "--level does not go with --reprint"},
    {"reprint_with_the_grid", {"print", "--reprint", "1JW000005XZ5", "--grid"}, "--grid does not go with --reprint"},
    {"problems_of_a_code_with_a_level", {"problems", "--reprint", "1JW000005XZ5", "--level", "mixed"},
     "--level does not go with --reprint"},
    {"list_with_a_type", {"problems", "--list", "--type", "add-2-2"}, "--list takes no other options"},
    {"grid_on_problems", {"problems", "--type", "add-2-2", "--grid"}, "Unknown option 'grid'"},
    {"page_url_without_qr", {"print", "--type", "one-by-two", "--page-url", "https://example.org/"},
     "--page-url goes with --qr"},
    {"page_url_of_a_file", {"print", "--type", "one-by-two", "--qr", "--page-url", "file:///srv/kakezan/index.html"},
     "must begin with http:// or https:// and a host"},
    {"page_url_with_a_fragment", {"print", "--type", "one-by-two", "--qr", "--page-url", "https://example.org/#top"},
     "must hold no '#'"},
    {"page_url_with_a_space", {"print", "--type", "one-by-two", "--qr", "--page-url", "https://example.org/a b"},
     "no spaces"},
    {"page_url_too_long", {"print", "--type", "one-by-two", "--qr", "--page-url", "https://example.org/" + std::string(990, 'a')},
     "1000 bytes at most"},
    {"mono_without_keys", {"print", "--type", "one-by-two", "--mono"}, "--mono goes with --key"},
    {"qr_on_problems", {"problems", "--type", "add-2-2", "--qr"}, "Unknown option 'qr'"},
};

// The lambda names each test after its row, so a failure reads as the row's name and not as an
// index that shifts when a row is inserted.
INSTANTIATE_TEST_SUITE_P(CommandLine, RefusedArguments, ::testing::ValuesIn(kRefused),
                         [](const auto& test) { return std::string(test.param.name); });

// One request for help or the version. Its name follows the same rules as that of a refused row,
// and firstLine is compared as a whole, not searched for.
struct Helped {
  const char* name;
  std::vector<std::string> words;
  const char* firstLine;
};

class HelpRequests : public ::testing::TestWithParam<Helped> {};

// Help and version name the program and its commands, not a binary's path.
TEST_P(HelpRequests, GiveTheUsageOfTheCommandAsked) {
  const Command command = Parse(GetParam().words);
  const auto* text = std::get_if<ShowText>(&command);
  // On failure this prints the usage error, if there is one, which tells a request that was
  // refused from one that was taken as another command.
  ASSERT_NE(text, nullptr) << ErrorOf(command);
  // Takes the text up to its first line break. A text of one line without a break works too: find
  // gives npos, and substr then returns all of it.
  EXPECT_EQ(text->Text.substr(0, text->Text.find('\n')), GetParam().firstLine);
  EXPECT_EQ(text->Text.find("executable_name"), std::string::npos);
  // Searches the whole text, not just the usage line. A slash anywhere in the help, even in an
  // option's description such as an address or "and/or", fails this check.
  EXPECT_EQ(text->Text.find('/'), std::string::npos) << "names a path: " << text->Text;
}

// Help wins over errors elsewhere on the line: "--type nonsense" would be refused by itself, but
// with --help after it the usage is still shown. The version row joins two literals, so
// MORVELA_VERSION has to be a string literal.
const std::vector<Helped> kHelped = {
    {"help", {"--help"}, "Usage: morvela [Qt window options]"},
    {"short_help", {"-h"}, "Usage: morvela [Qt window options]"},
    {"version", {"--version"}, "morvela " MORVELA_VERSION},
    {"print_help", {"print", "--help"}, "Usage: morvela print [options]"},
    {"print_help_all", {"print", "--help-all"}, "Usage: morvela print [options]"},
    {"print_help_after_options", {"print", "--type", "nonsense", "--help"}, "Usage: morvela print [options]"},
    {"problems_help", {"problems", "-h"}, "Usage: morvela problems [options]"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, HelpRequests, ::testing::ValuesIn(kHelped),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CommandLine, NoArgumentsOrQtsOwnWindowOptionsOpenTheWindow) {
  // The values of Qt's options come both as a word of their own and after "=". In the first form
  // "offscreen" and "xcb" must not be taken for a command, as "prnt" is in the refused rows.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {}, {"-platform", "offscreen"}, {"--platform", "xcb"}, {"-style=fusion"}, {"-reverse"}})
    EXPECT_TRUE(std::holds_alternative<OpenWindow>(Parse(words))) << (words.empty() ? "" : words[0]);
}

TEST(CommandLine, PrintReadsEveryOptionIntoTheRun) {
  // The order of the options is mixed on purpose of coverage: switches without a value stand
  // between options that take one, so a switch that swallowed the next word would upset the values
  // checked below.
  const Command command = Parse({"print", "--type", "mixed-by-three", "--sheets", "3", "--problems", "40", "--answers",
                                 "--no-name", "--seed", "7", "--trace", "-", "--page", "100x141"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_EQ(print->Run.Type, TSheetType::stMixedByThree);
  EXPECT_EQ(print->Run.Sheets, 3);
  // The positional fields are the problem count, whether the name is printed, and whether the
  // answers are. So --no-name turns the second to false and --answers the third to true.
  EXPECT_EQ(print->Run.Options, (SheetOptions{ProblemCount::Forty, false, true}));
  // Sheet k takes the base seed plus k - 1. With --seed 7, sheet 1 has 7 and sheet 3 has 7 + 3 - 1
  // = 9.
  EXPECT_EQ(print->Run.Seeds.SeedOf(1), 7u);
  EXPECT_EQ(print->Run.Seeds.SeedOf(3), 9u);
  const auto* trace = std::get_if<TraceTarget>(&print->To);
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->File, "-");
  // 100 is the smallest side accepted, so this page is the counterpart of the refused 99x141,
  // which differs by one in width alone.
  EXPECT_EQ(trace->Page, (PageSize{100, 141}));
}

TEST(CommandLine, PrintDefaultsToTwentyProblemsWithTheNameOnTheDefaultPrinter) {
  const Command command = Parse({"print", "--type", "one-by-two"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_EQ(print->Run.Sheets, 1);
  EXPECT_EQ(print->Run.Options, (SheetOptions{ProblemCount::Twenty, true, false}));
  // Without --seed the run carries no base seed, so there is no particular SeedOf value to expect
  // here.
  EXPECT_FALSE(print->Run.Seeds.Base());
  const auto* printer = std::get_if<PrinterTarget>(&print->To);
  ASSERT_NE(printer, nullptr);
  // An empty queue name stands for the default printer. It can only come from leaving --printer
  // out, because "--printer" with an empty value is refused.
  EXPECT_TRUE(printer->Queue.isEmpty());
  // No paper asked for: the queue's own default paper is used.
  EXPECT_FALSE(printer->PaperSize);
  // Orientation is left unset as well, rather than set to portrait, so a run without options can
  // be told from one that asks for an orientation.
  EXPECT_FALSE(printer->Orientation);
}

TEST(CommandLine, PaperAndOrientationGoToThePrinterOrThePdf) {
  Command command = Parse({"print", "--type", "one-by-two", "--printer", "Office", "--paper", "letter", "--landscape"});
  // std::get throws if the line was refused, which fails the test without showing the usage error.
  // The pointer refers into command, so it must not be used after command is assigned again below.
  const auto* printer = std::get_if<PrinterTarget>(&std::get<PrintCommand>(command).To);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->Queue, QStringLiteral("Office"));
  // "letter" in lower case finds the same paper as Qt's Letter: paper names are matched without
  // regard to case.
  EXPECT_EQ(printer->PaperSize->id(), QPageSize::Letter);
  EXPECT_EQ(printer->Orientation, QPageLayout::Landscape);

  // 72 is the lowest resolution accepted; the refused rows have 71. The same variable is reused,
  // which ends the life of the printer target read above.
  command = Parse({"print", "--type", "one-by-two", "--pdf", "out.pdf", "--paper", "B5", "--resolution", "72"});
  const auto* pdf = std::get_if<PdfTarget>(&std::get<PrintCommand>(command).To);
  ASSERT_NE(pdf, nullptr) << ErrorOf(command);
  EXPECT_EQ(pdf->Paper.pageSize().id(), QPageSize::JisB5);
  // A PDF target holds a complete page layout, so it has an orientation even when none is asked
  // for, and that is portrait. The printer target keeps paper and orientation apart and can leave
  // either unset.
  EXPECT_EQ(pdf->Paper.orientation(), QPageLayout::Portrait);
  EXPECT_EQ(pdf->Resolution, 72);
}

// B5 and B4 are the JIS sizes, as in Japan; the ISO ones are asked for by name.
TEST(CommandLine, PapersAreJapansWithIsoOnesByName) {
  // The names vary in case deliberately, "b4" beside "B5" and "iso-b4" beside "ISO-B5". In Qt the
  // plain B4 and B5 ids are the ISO sizes, so mapping a typed "B5" straight to QPageSize::B5 would
  // pick the smaller ISO sheet.
  const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
      {"B5", QPageSize::JisB5}, {"b4", QPageSize::JisB4}, {"ISO-B5", QPageSize::B5},
      {"iso-b4", QPageSize::B4}, {"A3", QPageSize::A3},   {"Legal", QPageSize::Legal}};
  for (const auto& [name, id] : papers) {
    // Adds the paper's name to any failure in this pass, since the assertions below show ids
    // alone.
    SCOPED_TRACE(name);
    const Command command = Parse({"print", "--type", "one-by-two", "--printer", "Office", "--paper", name});
    const auto* printer = std::get_if<PrinterTarget>(&std::get<PrintCommand>(command).To);
    ASSERT_NE(printer, nullptr) << ErrorOf(command);
    EXPECT_EQ(printer->PaperSize->id(), id);
  }
}

// A file name is the bytes given, valid UTF-8 or not; "-" is standard output.
TEST(CommandLine, FileNamesKeepTheirBytes) {
  // The first two names are not valid UTF-8: 0xE9 opens a three-byte sequence that never follows,
  // and 0xFF occurs in no UTF-8 text. Passing them through a QString would replace such bytes with
  // U+FFFD, and the file opened would be another one. The third is valid but outside ASCII.
  for (const std::string& name : {std::string("caf\xe9.pdf"), std::string("\xff\xfe/x.pdf"), std::string("算数.pdf"),
                                 std::string("-")}) {
    const Command command = Parse({"print", "--type", "one-by-two", "--pdf", name});
    const auto* print = std::get_if<PrintCommand>(&command);
    ASSERT_NE(print, nullptr) << ErrorOf(command);
    // Compares bytes, so a name that merely looks the same after conversion does not pass.
    EXPECT_EQ(std::get<PdfTarget>(print->To).File, name);
  }
}

TEST(CommandLine, KeysCodesAndClassSetsAreAskedForOnThePrintCommand) {
  // --names stands without --sheets because the two are refused together. The test creates no
  // class.txt: what is checked is that the command carries the name given.
  Command command = Parse({"print", "--type", "two-by-two", "--key", "--code", "--names", "class.txt", "--pdf", "x.pdf"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  // For new sheets --key adds a key page after each one. On a reprint the same option asks for the
  // keys alone, as the reprint test expects.
  EXPECT_EQ(print->Run.Keys, KeyPages::AfterEachSheet);
  EXPECT_TRUE(print->Run.Options.Code);
  EXPECT_EQ(print->NamesFile, "class.txt");
}

// The code says everything about the sheet: its type, count, options and
// seed; the code is printed on it again.
TEST(CommandLine, ReprintTakesTheSheetFromItsCode) {
  for (const bool key : {false, true}) {
    // The values differ from the defaults wherever possible: thirty problems instead of twenty, no
    // name, answers shown. A field that was not taken from the code would therefore show up as its
    // default.
    const SheetCode code{TSheetType::stThreeByTwo, ProblemCount::Thirty, false, true, 123456789u};
    // As typed in ASCII, and as an input method types it in full width.
    const std::string ascii = EncodeSheetCode(code);
    QString fullWidth;
    // Full-width forms lie at a constant distance from ASCII: '!' (0x21) is U+FF01, so '1' (0x31)
    // becomes 0x31 - 0x21 + 0xFF01 = U+FF11. This holds for 0x21 to 0x7E, which excludes the
    // space.
    for (const char ch : ascii) fullWidth += QChar(ch - 0x21 + 0xFF01);
    // toStdString gives UTF-8, where a full-width character takes three bytes. The parser must
    // decode the argument before it can compare characters with those of a code.
    for (const std::string& typed : {ascii, fullWidth.toStdString()}) {
      SCOPED_TRACE(typed);
      std::vector<std::string> words = {"print", "--reprint", typed, "--trace", "-"};
      if (key) words.push_back("--key");
      const Command command = Parse(words);
      const auto* print = std::get_if<PrintCommand>(&command);
      ASSERT_NE(print, nullptr) << ErrorOf(command);
      EXPECT_EQ(print->Run.Type, TSheetType::stThreeByTwo);
      EXPECT_EQ(print->Run.Sheets, 1);
      EXPECT_EQ(print->Run.Seeds.SeedOf(1), 123456789u);
      // The fourth value, the printed code, is true although --code is not given: a reprint turns
      // it on by itself.
      EXPECT_EQ(print->Run.Options, (SheetOptions{ProblemCount::Thirty, false, true, true}));
      // With --key a reprint gives only the key pages, without the sheet itself; without it, only
      // the sheet.
      EXPECT_EQ(print->Run.Keys, key ? KeyPages::Only : KeyPages::None);
    }
  }
}

TEST(CommandLine, ProblemsReadsTypeCountAndSeed) {
  // A leading plus is accepted in a count, so "+12" is 12. The seed is the largest that fits in 32
  // bits; one more, 4294967296, is among the refused rows.
  const Command command = Parse({"problems", "--type", "three-by-two", "--sheets", "+12", "--seed", "4294967295"});
  const auto* problems = std::get_if<ProblemsCommand>(&command);
  ASSERT_NE(problems, nullptr) << ErrorOf(command);
  EXPECT_EQ(problems->Type, TSheetType::stThreeByTwo);
  EXPECT_EQ(problems->Sheets, 12);
  // Sheet k is filled from S + k - 1, wrapping past 32 bits.
  EXPECT_EQ(problems->Seeds.SeedOf(2), 0u);
  // The count stays unset here, whereas the print command fills in the type's default. Code that
  // handles the command has to cover the unset case.
  EXPECT_FALSE(problems->Problems) << "every filled slot unless asked";
  EXPECT_FALSE(problems->Answers);
}

TEST(CommandLine, ProblemsOfACodeAreThoseItsSheetPrints) {
  const SheetCode code{TSheetType::stMixedByThree, ProblemCount::Fifteen, true, false, 987654321u};
  // --answers may accompany --reprint, unlike --seed and --problems, which are refused with it
  // because the code already fixes them. The code itself says no answers, so the true below comes
  // from the option.
  const Command command = Parse({"problems", "--reprint", EncodeSheetCode(code), "--answers"});
  const auto* problems = std::get_if<ProblemsCommand>(&command);
  ASSERT_NE(problems, nullptr) << ErrorOf(command);
  EXPECT_EQ(problems->Type, TSheetType::stMixedByThree);
  EXPECT_EQ(problems->Sheets, 1);
  EXPECT_EQ(problems->Seeds.SeedOf(1), 987654321u);
  EXPECT_EQ(problems->Problems, ProblemCount::Fifteen);
  EXPECT_TRUE(problems->Answers);
}

// The options that are not in the code: asked for again on a reprint.
TEST(CommandLine, HeadingAndNumbersGoWithSheetsAndWithReprints) {
  const struct {
    const char* flag;
    // A pointer to member lets one loop check a different field for each flag, so another option
    // of this kind needs just a row.
    bool SheetOptions::*option;
  } cases[] = {{"--heading", &SheetOptions::Heading}, {"--numbers", &SheetOptions::Numbers}};
  for (const auto& c : cases) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"print", "--type", "one-by-two", c.flag, "--trace", "-"},
          std::vector<std::string>{"print", "--reprint", "1JW000005XZ5", c.flag, "--trace", "-"}}) {
      const Command command = Parse(words);
      const auto* print = std::get_if<PrintCommand>(&command);
      ASSERT_NE(print, nullptr) << ErrorOf(command);
      // words[1] is "--type" or "--reprint", which tells in the message whether the new sheet or
      // the reprint lost the option.
      EXPECT_TRUE(print->Run.Options.*c.option) << c.flag << " " << words[1];
    }
    // The same line without the flag: it shows that the option is off by default, so the checks
    // above cannot pass on a field that is always true.
    const Command plain = Parse({"print", "--type", "one-by-two", "--trace", "-"});
    EXPECT_FALSE(std::get<PrintCommand>(plain).Run.Options.*c.option) << c.flag;
  }
}

// The QR code, the page's address and the keys' ink are not in the code
// either: asked for again on a reprint.
TEST(CommandLine, QrCodeAndBlackKeysGoWithSheetsAndWithReprints) {
  // Both starts hold --key because --mono is refused without it.
  for (const std::vector<std::string>& start :
       {std::vector<std::string>{"print", "--type", "one-by-two", "--key"},
        std::vector<std::string>{"print", "--reprint", "1JW000005XZ5", "--key"}}) {
    std::vector<std::string> words = start;
    words.insert(words.end(), {"--qr", "--page-url", "https://school.example.jp/kakezan/", "--mono", "--trace", "-"});
    const Command command = Parse(words);
    const auto* print = std::get_if<PrintCommand>(&command);
    ASSERT_NE(print, nullptr) << ErrorOf(command);
    EXPECT_TRUE(print->Run.Options.Qr);
    EXPECT_EQ(print->Run.Options.PageAddress, "https://school.example.jp/kakezan/");
    EXPECT_EQ(print->Run.Options.KeyMarks, KeyInk::Black);
    // Starts again from the copy so that --page-url and --mono are gone. --qr alone is valid and
    // leaves the address empty; the reverse, an address without --qr, is refused.
    words = start;
    words.insert(words.end(), {"--qr", "--trace", "-"});
    const Command answers = Parse(words);
    ASSERT_TRUE(std::holds_alternative<PrintCommand>(answers)) << ErrorOf(answers);
    EXPECT_TRUE(std::get<PrintCommand>(answers).Run.Options.PageAddress.empty());
  }
  // The counterpart without the options: keys are then red and no QR code is printed, which proves
  // that --mono and --qr made the difference above.
  const Command plain = Parse({"print", "--type", "one-by-two", "--key", "--trace", "-"});
  EXPECT_FALSE(std::get<PrintCommand>(plain).Run.Options.Qr);
  EXPECT_EQ(std::get<PrintCommand>(plain).Run.Options.KeyMarks, KeyInk::Red);
}

// A code that keeps the heading reprints it without --heading.
TEST(CommandLine, AReprintHasTheHeadingItsCodeKeeps) {
  SheetCode code{TSheetType::stAddThreeThree, ProblemCount::Ten, true, false, 28u};
  // Level and Heading are set by name after the positional fields. The level has to be one that
  // the type offers, and one-carry is in the list for additions.
  code.Level = SheetLevel::OneCarry;
  code.Heading = true;
  const Command command = Parse({"print", "--reprint", EncodeSheetCode(code), "--trace", "-"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_TRUE(print->Run.Options.Heading);
  // Changes that one field and encodes again, so the two reprints differ in nothing but the
  // heading kept in the code.
  code.Heading = false;
  const Command plain = Parse({"print", "--reprint", EncodeSheetCode(code), "--trace", "-"});
  EXPECT_FALSE(std::get<PrintCommand>(plain).Run.Options.Heading);
}

// Every type takes every level it offers, in both commands.
TEST(CommandLine, EveryTypeTakesEachOfItsLevels) {
  // Walks the table of types itself, so a type or level added there is tested without a change
  // here. Names are taken from the table too, which checks that what it calls a level is what the
  // command line accepts.
  for (const SheetTypeRow& row : SheetTypes)
    for (const SheetLevel level : row.Levels) {
      const std::string type(row.Name), name(RowOf(level).Name);
      SCOPED_TRACE(type + " " + name);
      const Command print = Parse({"print", "--type", type, "--level", name, "--trace", "-"});
      // Ends the whole test at the first refusal, since the reads below would throw on a usage
      // error. The trace above then names the type and level concerned.
      ASSERT_TRUE(std::holds_alternative<PrintCommand>(print)) << ErrorOf(print);
      EXPECT_EQ(std::get<PrintCommand>(print).Run.Type, row.Type);
      EXPECT_EQ(std::get<PrintCommand>(print).Run.Level, level);
      const Command problems = Parse({"problems", "--type", type, "--level", name});
      ASSERT_TRUE(std::holds_alternative<ProblemsCommand>(problems)) << ErrorOf(problems);
      EXPECT_EQ(std::get<ProblemsCommand>(problems).Type, row.Type);
      EXPECT_EQ(std::get<ProblemsCommand>(problems).Level, level);
    }
}

TEST(CommandLine, LevelIsMixedAndTheGridOffUnlessAsked) {
  const Command command = Parse({"print", "--type", "sub-3-3", "--trace", "-"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_EQ(print->Run.Level, SheetLevel::Mixed);
  EXPECT_FALSE(print->Run.Options.Grid);
  const Command problems = Parse({"problems", "--type", "div-3-2"});
  // The problems command has its own Level field and its own default to check, apart from the one
  // in a print run.
  EXPECT_EQ(std::get<ProblemsCommand>(problems).Level, SheetLevel::Mixed);
}

TEST(CommandLine, PrintReadsTheLevelTheGridAndLargePrint) {
  // 8 is one of the two large-print counts, 6 and 8. There is no separate option for large print:
  // asking for such a count is what selects it.
  const Command command = Parse({"print", "--type", "sub-3-3", "--level", "across-zero", "--grid", "--problems", "8",
                                 "--answers", "--trace", "-"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_EQ(print->Run.Type, TSheetType::stSubThreeThree);
  EXPECT_EQ(print->Run.Level, SheetLevel::AcrossZero);
  SheetOptions expected{ProblemCount::Eight, true, true};
  // Set by name because the positional list above ends before it. Comparing the whole struct also
  // shows that no other option was switched on along the way.
  expected.Grid = true;
  EXPECT_EQ(print->Run.Options, expected);
  // The picture-button sheets take the grid and large print too.
  const Command button = Parse({"print", "--type", "one-by-two", "--grid", "--problems", "6", "--trace", "-"});
  ASSERT_TRUE(std::holds_alternative<PrintCommand>(button)) << ErrorOf(button);
  EXPECT_TRUE(std::get<PrintCommand>(button).Run.Options.Grid);
  EXPECT_EQ(std::get<PrintCommand>(button).Run.Options.Problems, ProblemCount::Six);
}

// Every count a type offers is taken; without one, twenty where the type
// offers it and the most it offers where it does not.
TEST(CommandLine, ProblemCountsAreThoseTheTypeOffers) {
  // Turns each offered count back into the number a user would type, and reads it with both
  // commands, which store it in different places: the run's options for print, the command itself
  // for problems.
  for (const SheetTypeRow& row : SheetTypes) {
    const std::string type(row.Name);
    for (const ProblemCount count : row.Counts) {
      const Command command = Parse({"print", "--type", type, "--problems", std::to_string(NumberOf(count))});
      ASSERT_TRUE(std::holds_alternative<PrintCommand>(command)) << type << ": " << ErrorOf(command);
      EXPECT_EQ(std::get<PrintCommand>(command).Run.Options.Problems, count) << type;
      const Command listed = Parse({"problems", "--type", type, "--problems", std::to_string(NumberOf(count))});
      ASSERT_TRUE(std::holds_alternative<ProblemsCommand>(listed)) << type << ": " << ErrorOf(listed);
      EXPECT_EQ(std::get<ProblemsCommand>(listed).Problems, count) << type;
    }
  }
  // Divisions offer 6, 8, 10 and 15, so without twenty their default is the most they have, 15.
  // Additions such as add-2-2 offer twenty, which is then chosen.
  const std::pair<const char*, ProblemCount> defaults[] = {{"one-by-two", ProblemCount::Twenty},
                                                           {"add-2-2", ProblemCount::Twenty},
                                                           {"mul-3-1", ProblemCount::Twenty},
                                                           {"div-2-1", ProblemCount::Fifteen},
                                                           {"div-3-2", ProblemCount::Fifteen}};
  for (const auto& [type, count] : defaults) {
    const Command command = Parse({"print", "--type", type});
    ASSERT_TRUE(std::holds_alternative<PrintCommand>(command)) << ErrorOf(command);
    EXPECT_EQ(std::get<PrintCommand>(command).Run.Options.Problems, count) << type;
  }
}

// The help of each command ends with every type, an example of it and its
// levels, which is also what --list writes.
TEST(CommandLine, HelpAndListNameEveryTypeWithAnExampleAndItsLevels) {
  // --list has to stand alone; with a type beside it the line is refused. It yields text to show,
  // the same kind of result as --help.
  const Command list = Parse({"problems", "--list"});
  const auto* listed = std::get_if<ShowText>(&list);
  ASSERT_NE(listed, nullptr) << ErrorOf(list);
  std::vector<std::string> lines;
  std::istringstream in(listed->Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Must hold before the lines are indexed below: one line for each row of the table, with no
  // heading or blank line.
  ASSERT_EQ(lines.size(), SheetTypes.size());
  const std::pair<TSheetType, const char*> examples[] = {{TSheetType::stAddThreeThree, "358+247"},
                                                         {TSheetType::stSubThreeThree, "402-175"},
                                                         {TSheetType::stMulThreeOne, "307×4"},
                                                         {TSheetType::stDivThreeOne, "156÷3"}};
  for (const auto& [type, example] : examples) {
    // Uses the type's numeric value as the line's index, so the listing must follow the order of
    // the enumerators, starting at 0. A row put elsewhere in the table would pair types with the
    // wrong lines.
    const std::string& line = lines[static_cast<std::size_t>(type)];
    // rfind with position 0 tests for a prefix. The space after the name makes it match the whole
    // name and not the start of a longer one.
    EXPECT_EQ(line.rfind(std::string(RowOf(type).Name) + " ", 0), 0u) << line;
    EXPECT_NE(line.find(example), std::string::npos) << line;
  }
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--help"}, {"print", "--help"}, {"problems", "--help"}}) {
    const Command command = Parse(words);
    const std::string& help = std::get<ShowText>(command).Text;
    // In the help each line is indented by two spaces and closed by a line break, the last one
    // included, so a line cut short or run together with other text is not found.
    for (const std::string& line : lines) EXPECT_NE(help.find("  " + line + "\n"), std::string::npos) << line;
    for (const SheetTypeRow& row : SheetTypes) {
      std::string levels;
      // Joins the names as the listing does, for example "mixed, no-carry, one-carry, carries,
      // carry-chain" for add-2-2.
      for (const SheetLevel level : row.Levels) levels += (levels.empty() ? "" : ", ") + std::string(RowOf(level).Name);
      const std::string& line = lines[static_cast<std::size_t>(row.Type)];
      // Compares the end of the line, so the levels must come last, in the table's order and with
      // nothing after them, not even a space.
      EXPECT_EQ(line.substr(line.size() - levels.size()), levels) << line;
      std::istringstream columns(line);
      std::string name, example;
      // Extraction stops at white space, so neither the name nor the example may contain any. The
      // width of the columns does not matter.
      columns >> name >> example;
      EXPECT_EQ(name, row.Name);
      // find_first_of looks for single bytes, and × and ÷ are two bytes each in UTF-8. Any byte of
      // either counts as a match, which is enough to tell that an operator is there.
      EXPECT_NE(example.find_first_of("+-×÷"), std::string::npos) << row.Name << " has no example: " << line;
    }
  }
}

// A version-2 code says the level, the grid and a large-print count.
TEST(CommandLine, ReprintOfANewKindTakesItsLevelAndGrid) {
  SheetCode code{TSheetType::stDivThreeTwo, ProblemCount::Eight, true, false, 4242u};
  code.Level = SheetLevel::DownTwice;
  code.Grid = true;
  const std::string typed = EncodeSheetCode(code);
  // Codes of this kind are 14 characters long, while "1JW000005XZ5", used in other tests, has 12.
  // A fixed length of 12 would refuse them.
  ASSERT_EQ(typed.size(), 14u);
  const Command command = Parse({"print", "--reprint", typed, "--trace", "-"});
  const auto* print = std::get_if<PrintCommand>(&command);
  ASSERT_NE(print, nullptr) << ErrorOf(command);
  EXPECT_EQ(print->Run.Type, TSheetType::stDivThreeTwo);
  EXPECT_EQ(print->Run.Level, SheetLevel::DownTwice);
  EXPECT_EQ(print->Run.Seeds.SeedOf(1), 4242u);
  // Positionally: eight problems, the name, no answers, and the code printed, which a reprint
  // adds. The grid comes from the code, since --grid is refused beside --reprint.
  SheetOptions expected{ProblemCount::Eight, true, false, true};
  expected.Grid = true;
  EXPECT_EQ(print->Run.Options, expected);

  // The same code read by the other command gives type, level and count. The grid has no part in
  // it, as a list of problems takes no such option.
  const Command problems = Parse({"problems", "--reprint", typed});
  const auto* listed = std::get_if<ProblemsCommand>(&problems);
  ASSERT_NE(listed, nullptr) << ErrorOf(problems);
  EXPECT_EQ(listed->Type, TSheetType::stDivThreeTwo);
  EXPECT_EQ(listed->Level, SheetLevel::DownTwice);
  EXPECT_EQ(listed->Problems, ProblemCount::Eight);
}

} // namespace
} // namespace morvela
