// The morvela program run as a user or a script runs it: what only a whole
// process shows (exit status, standard streams, files, PDF pages). What the
// arguments mean is checked in-process by command_line_test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QThread>
#include <functional>

#include "problems/sheet_families.h"
#include "support/numbers_in_text.h"
#include "support/pupil_decimals.h"
#include "support/run_program.h"

namespace morvela {
namespace {

namespace fs = std::filesystem;
using testing::EnvChanges;
using testing::Lines;
using testing::NumbersIn;
using testing::ProcessResult;
using testing::RunProcess;
using testing::WaitFor;

struct TracePage;

class Cli : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Qt wants a private runtime folder; without one it warns on standard error.
    fs::create_directories(Path("run"));
    fs::permissions(Path("run"), fs::perms::owner_all, fs::perm_options::replace);
    env_["XDG_RUNTIME_DIR"] = Path("run");
  }
  // Qt removes a folder by the names it can decode; some tests leave names
  // that are no valid text.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_.path().toStdString(), ignored);
  }

  ProcessResult Morvela(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{MORVELA_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, env_);
  }
  // Through the shell, for redirections and arguments that are no valid text.
  ProcessResult Shell(const std::string& script) const {
    return RunProcess({"sh", "-c", script, MORVELA_EXE}, env_);
  }
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
  // `print --reprint code` draws the sheet's page again, and with --key its key.
  void ExpectReprintsOf(const std::string& code, const TracePage& sheet, const TracePage& key) const;

  QTemporaryDir dir_;
  EnvChanges env_;
};

std::string ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

ProcessResult Tool(const std::vector<std::string>& argv) {
  const ProcessResult run = RunProcess(argv);
  EXPECT_EQ(run.status, 0) << argv[0] << ": " << run.err;
  return run;
}

std::string PdfInfo(const std::string& file) { return Tool({"pdfinfo", file}).out; }

int PdfPages(const std::string& file) {
  std::smatch match;
  const std::string info = PdfInfo(file);
  return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : -1;
}

// Width and height in points, as the page is seen (its rotation applied).
std::pair<long, long> PdfPageSize(const std::string& file) {
  const std::string info = PdfInfo(file);
  std::smatch size, rotation;
  if (!std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) return {-1, -1};
  const long w = std::lround(std::stod(size[1])), h = std::lround(std::stod(size[2]));
  const bool turned =
      std::regex_search(info, rotation, std::regex(R"(Page rot:\s+(\d+))")) && (std::stoi(rotation[1]) % 180) != 0;
  return turned ? std::pair{h, w} : std::pair{w, h};
}

// The text of each page.
std::vector<std::string> PdfText(const std::string& file) {
  const std::string text = Tool({"pdftotext", file, "-"}).out;
  std::vector<std::string> pages;
  std::string::size_type start = 0, end;
  while ((end = text.find('\f', start)) != std::string::npos) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

// The products of the problems each sheet shows, from the CSV of the same seed.
std::vector<std::multiset<std::string>> Products(const std::string& type, int sheets, int seed, int shown) {
  const ProcessResult csv = RunProcess(
      {MORVELA_EXE, "problems", "--type", type, "--sheets", std::to_string(sheets), "--seed", std::to_string(seed)});
  EXPECT_EQ(csv.status, 0) << csv.err;
  std::vector<std::multiset<std::string>> products(static_cast<std::size_t>(sheets));
  const std::vector<std::string> lines = Lines(csv.out);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int sheet = 0, slot = 0, m = 0, b = 0;
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d", &sheet, &slot, &m, &b) == 4 && slot <= shown)
      products.at(static_cast<std::size_t>(sheet - 1)).insert(std::to_string(m * b));
  }
  return products;
}

TEST_F(Cli, ProblemsWritesAHeaderAndFortyOneRecordsASheet) {
  const ProcessResult run = Morvela({"problems", "--type", "mixed-by-two", "--sheets", "3", "--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 41);
  EXPECT_EQ(lines[0], "sheet,slot,multiplicand,multiplier,kind");
  EXPECT_EQ(lines[1].rfind("1,1,", 0), 0u);
  EXPECT_EQ(lines.back().rfind("3,41,", 0), 0u);
}

TEST_F(Cli, HelpAndVersionNeedNoDisplayAndExitZero) {
  env_["DISPLAY"] = std::nullopt;
  env_["WAYLAND_DISPLAY"] = std::nullopt;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"--version"}, {"print", "--help"}, {"problems", "--help"}, {"print", "--help-all"}}) {
    SCOPED_TRACE(args.front());
    const ProcessResult run = Morvela(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("morvela"), std::string::npos) << run.out;
  }
}

TEST_F(Cli, BadArgumentsExitWithTwoOnOneLineAndWriteNothing) {
  const std::string pdf = Path("out.pdf");
  fs::copy_file(MORVELA_SOURCE_DIR "/README.md", pdf);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"print", "--type", "two-by-two", "--sheets", "0", "--pdf", pdf},
           {"print", "--type", "two-by-two", "--problems", "12", "--pdf", pdf},
           {"--type", "one-by-two", "--pdf", pdf},
           {"print", "--type", "two-by-two", "--type", "one-by-two", "--pdf", pdf}}) {
    const ProcessResult run = Morvela(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("morvela: ", 0), 0u) << run.err;
  }
  // The older file of the same name is left as it was.
  EXPECT_EQ(ReadAll(pdf).substr(0, 9), "# Morvela");
}

// A page too small or too thin for what it holds is refused as a bad
// argument is, before anything is drawn: not a page with its header or
// date off its edges, its problems missing or its brackets of no width.
TEST_F(Cli, PagesTooSmallForTheSheetExitWithTwoAndWriteNothing) {
  const std::string trace = Path("out.trace");
  fs::copy_file(MORVELA_SOURCE_DIR "/README.md", trace);
  const struct {
    std::vector<std::string> args;
    const char* page;
  } cases[] = {
      {{"--type", "div-3-1", "--problems", "10", "--no-name", "--page", "100x100"}, "100x100"},
      {{"--type", "one-by-two", "--heading", "--code", "--page", "100x60000"}, "100x60000"},
      {{"--type", "one-by-two", "--heading", "--page", "1000x4000"}, "1000x4000"},
      {{"--type", "add-2-2", "--page", "100x100"}, "100x100"},
  };
  for (const auto& c : cases)
    for (const std::string& to : {std::string("-"), trace}) {
      std::vector<std::string> args{"print"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      args.insert(args.end(), {"--trace", to});
      SCOPED_TRACE(c.args.back() + " to " + to);
      const ProcessResult run = Morvela(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
      EXPECT_NE(run.err.find(std::string("the page of ") + c.page + " pixels is too small"), std::string::npos)
          << run.err;
    }
  EXPECT_EQ(ReadAll(trace).substr(0, 9), "# Morvela");
}

TEST_F(Cli, TraceFileHoldsWhatStandardOutputShows) {
  const std::string file = Path("sheets.jsonl");
  const std::vector<std::string> args = {"print", "--type", "three-by-two", "--sheets", "2", "--answers", "--seed", "9"};
  std::vector<std::string> toFile = args, toOut = args;
  toFile.insert(toFile.end(), {"--trace", file});
  toOut.insert(toOut.end(), {"--trace", "-"});
  const ProcessResult written = Morvela(toFile);
  const ProcessResult shown = Morvela(toOut);
  ASSERT_EQ(written.status, 0) << written.err;
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(shown.err, "");
  const std::string content = ReadAll(file);
  EXPECT_EQ(content, shown.out);
  for (const std::string& line : Lines(content))
    ASSERT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(line)).isObject()) << line;
}

TEST_F(Cli, PdfPaperFollowsTheChoiceWithAPageASheet) {
  struct Case {
    std::vector<std::string> args;
    int sheets;
    long width, height;
  };
  const Case cases[] = {
      {{}, 1, 595, 842},
      {{"--paper", "Letter"}, 3, 612, 792},
      {{"--paper", "Legal"}, 1, 612, 1008},
      {{"--paper", "A3"}, 1, 842, 1191},
      // B5 and B4 as Japan uses them: JIS, 182 x 257 and 257 x 364 mm.
      {{"--paper", "B5"}, 2, 516, 729},
      {{"--paper", "b4"}, 1, 729, 1032},
      {{"--paper", "ISO-B5"}, 1, 499, 709},
      {{"--paper", "ISO-B4"}, 1, 709, 1001},
      {{"--landscape"}, 1, 842, 595},
      {{"--paper", "Letter", "--landscape", "--resolution", "300"}, 2, 792, 612},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string file = Path("paper" + std::to_string(n++) + ".pdf");
    std::vector<std::string> args = {"print", "--type", "mixed-by-two", "--sheets", std::to_string(c.sheets), "--pdf", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(file);
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PdfPageSize(file), std::pair(c.width, c.height));
    EXPECT_EQ(PdfPages(file), c.sheets);
  }
}

TEST_F(Cli, PdfEmbedsEachPictureOnce) {
  const std::string file = Path("twenty.pdf");
  const ProcessResult run =
      Morvela({"print", "--type", "mixed-by-three", "--sheets", "20", "--problems", "40", "--answers", "--pdf", file});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(PdfPages(file), 20);
  // page num type width height color comp bpc enc interp object ID ...
  std::set<std::string> objects;
  std::set<int> pagesWithImages;
  const std::regex row(R"(^\s*(\d+)\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+(\d+\s+\d+|\[inline\]))");
  for (const std::string& line : Lines(Tool({"pdfimages", "-list", file}).out)) {
    std::smatch match;
    if (!std::regex_search(line, match, row)) continue;
    pagesWithImages.insert(std::stoi(match[1]));
    objects.insert(match[2]);
  }
  EXPECT_EQ(pagesWithImages.size(), 20u);
  EXPECT_FALSE(objects.empty());
  EXPECT_LE(objects.size(), 14u);
  EXPECT_EQ(objects.count("[inline]"), 0u) << "inline images are copied onto every page";
}

TEST_F(Cli, PdfCarriesTheProductsAsTextOnlyWithAnswers) {
  const int seed = 4711;
  const std::vector<std::multiset<std::string>> products = Products("mixed-by-three", 3, seed, 20);
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "answers" : "no answers");
    const std::string file = Path(answers ? "answers.pdf" : "plain.pdf");
    std::vector<std::string> args = {"print", "--type", "mixed-by-three", "--sheets", "3", "--seed", std::to_string(seed),
                                     "--pdf", file};
    if (answers) args.push_back("--answers");
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> pages = PdfText(file);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t k = 0; k < pages.size(); ++k)
      EXPECT_EQ(NumbersIn(pages[k]), answers ? products[k] : std::multiset<std::string>{}) << "page " << k + 1;
  }
}

TEST_F(Cli, UnwritablePdfPathFailsWithoutAFile) {
  const std::string missing = "/nonexistent-dir-of-morvela/x.pdf";
  const std::string folder = Path("folder");
  fs::create_directory(folder);
  for (const std::string& target : {missing, folder}) {
    SCOPED_TRACE(target);
    const ProcessResult run = Morvela({"print", "--type", "one-by-two", "--sheets", "2", "--pdf", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("morvela: ", 0), 0u) << run.err;
    EXPECT_NE(lines[0].find(target), std::string::npos) << run.err;
    EXPECT_EQ(lines[1], "morvela: 0 of 2 sheets printed");
  }
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(fs::is_empty(folder));
}

// Output that cannot be written is a failure, never a silent success: Qt's
// PDF writer and buffered streams would otherwise swallow the error.
TEST_F(Cli, OutputLostOnAFullDeviceIsAFailure) {
  const char* scripts[] = {
      "exec \"$0\" print --type one-by-two --pdf /dev/full",
      "exec \"$0\" print --type one-by-two --trace /dev/full",
      "exec \"$0\" print --type one-by-two --problems 10 --no-name --trace - >/dev/full",
      "exec \"$0\" problems --type one-by-two >/dev/full",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const ProcessResult run = Shell(script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("morvela: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  }
  // Still the device it was: a failed write must not replace it with a file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A trace to standard output that fails part way (here the file it goes to
// reaches its size limit, as on a full disk) says how many sheets went out
// whole: those whose end is in the output, and with --key whose key's end is.
TEST_F(Cli, TraceThatFailsPartWaySaysHowManySheetsWentOutWhole) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "with keys" : "without keys");
    const std::string out = Path("partial.jsonl");
    const ProcessResult run = Shell("ulimit -f 400; trap '' XFSZ; exec \"$0\" print --type two-by-two --sheets 1000 "
                                    "--seed 3 " + std::string(keys ? "--key " : "") + "--trace - > \"" + out + "\"");
    EXPECT_EQ(run.status, 1);
    std::smatch said;
    ASSERT_TRUE(std::regex_search(run.err, said, std::regex(R"(morvela: (\d+) of 1000 sheets printed)"))) << run.err;
    std::int64_t ended = 0;
    for (const std::string& line : Lines(ReadAll(out))) ended += line.rfind("{\"op\":\"end\"", 0) == 0 ? 1 : 0;
    EXPECT_GT(ended, 1);
    // With keys the pages alternate, a sheet then its key.
    EXPECT_EQ(std::stoll(said[1]), keys ? ended / 2 : ended) << run.err;
  }
}

TEST_F(Cli, PdfGoesToStandardOutputForADash) {
  const ProcessResult run = Shell("exec \"$0\" print --type two-by-two --sheets 2 --pdf - > \"" + Path("out.pdf") + "\"");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(Path("-")));
  EXPECT_EQ(PdfPages(Path("out.pdf")), 2);
}

// A name that is no valid UTF-8 is used as the bytes given, for the PDF and the trace.
TEST_F(Cli, FileNamesThatAreNoValidTextKeepTheirBytes) {
  const std::string folder = Path("");
  const ProcessResult pdf = Shell("cd '" + folder + "' && exec \"$0\" print --type one-by-two --pdf \"$(printf 'caf\\351.pdf')\"");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const ProcessResult trace = Shell("cd '" + folder + "' && exec \"$0\" print --type one-by-two --trace \"$(printf '\\377\\376.jsonl')\"");
  ASSERT_EQ(trace.status, 0) << trace.err;
  EXPECT_TRUE(fs::exists(fs::path(folder) / std::string("caf\xe9.pdf")));
  EXPECT_TRUE(fs::exists(fs::path(folder) / std::string("\xff\xfe.jsonl")));
  EXPECT_GT(fs::file_size(fs::path(folder) / std::string("caf\xe9.pdf")), 0u);
}

// A code's bytes reach the reader as given (through the shell: the process
// helper would mend them); malformed UTF-8 spells no characters.
TEST_F(Cli, ReprintOfMalformedUtf8IsRefusedWithTwo) {
  ASSERT_EQ(Morvela({"print", "--reprint", "2JJ3R000C1SNWK", "--trace", Path("good.jsonl")}).status, 0);
  // An overlong '0' three times, which read loosely is 2JJ3R000C1SNWK.
  const ProcessResult run = Shell("exec \"$0\" print --reprint \"$(printf '2JJ3R\\300\\260\\300\\260\\300\\260C1SNWK')\" "
                                  "--trace '" + Path("bad.jsonl") + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "morvela: --reprint: the code is no valid UTF-8 text (byte 6 of 17 is 0xC0)\n");
  EXPECT_FALSE(fs::exists(Path("bad.jsonl")));
}

// Names of everything in a folder but the runtime folder.
std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != "run") names.insert(entry.path().filename().string());
  return names;
}

// Whether the process has a file open in the folder with something written
// to it: its unfinished output, named or not.
bool WritesInto(const QProcess& process, const std::string& folder) {
  std::error_code error;
  const fs::path open = "/proc/" + std::to_string(process.processId()) + "/fd";
  const fs::path place = fs::canonical(folder, error);
  for (const auto& entry : fs::directory_iterator(open, error)) {
    const fs::path file = fs::read_symlink(entry.path(), error);
    if (error || file.parent_path() != place) continue;
    const auto size = fs::file_size(entry.path(), error);
    if (!error && size > 0) return true;
  }
  return false;
}

// Stopped by a signal halfway, a run removes its unfinished file and leaves
// the older file of the name as it was.
TEST_F(Cli, InterruptedPdfRunLeavesTheOldFile) {
  const std::string target = Path("sheets.pdf");
  const std::string temporary = Path("tmp");
  fs::create_directory(temporary);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", QString::fromStdString(temporary));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Path("run")));
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    { std::ofstream(target) << "the old file"; }
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(MORVELA_EXE), {"print", "--type", "mixed-by-three", "--sheets", "1000000", "--pdf",
                                            QString::fromStdString(target)});
    ASSERT_TRUE(run.waitForStarted(-1));
    // The run is under way once it writes its unfinished file.
    ASSERT_TRUE(WaitFor([&] { return WritesInto(run, Path("")) || !fs::is_empty(temporary); }));
    ::kill(static_cast<pid_t>(run.processId()), signal);
    ASSERT_TRUE(run.waitForFinished(-1));
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit) << "ends as the signal would end it";
    EXPECT_NE(run.readAllStandardError().indexOf("interrupted; 0 of 1000000 sheets printed"), -1);
    EXPECT_EQ(FolderEntries(Path("")), (std::set<std::string>{"sheets.pdf", "tmp"}));
    EXPECT_TRUE(fs::is_empty(temporary));
    EXPECT_EQ(ReadAll(target), "the old file");
  }
}

// Killed, a run has no say: what it was writing leaves nothing in the
// folder, and the older file of the name is as it was.
TEST_F(Cli, KilledPdfRunLeavesNothingBehind) {
  const std::string target = Path("sheets.pdf");
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "over an older file" : "a new file");
    if (older) std::ofstream(target) << "the old file";
    QProcess run;
    run.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    run.start(QStringLiteral(MORVELA_EXE), {"print", "--type", "mixed-by-three", "--sheets", "1000000", "--pdf",
                                            QString::fromStdString(target)});
    ASSERT_TRUE(run.waitForStarted(-1));
    ASSERT_TRUE(WaitFor([&] { return WritesInto(run, Path("")); }));
    ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
    ASSERT_TRUE(run.waitForFinished(-1));
    EXPECT_EQ(FolderEntries(Path("")), older ? std::set<std::string>{"sheets.pdf"} : std::set<std::string>{});
    if (older) {
      EXPECT_EQ(ReadAll(target), "the old file");
    }
  }
}

// A name as long as the system allows is the file written; the unfinished
// file's name takes nothing from it.
TEST_F(Cli, PdfAndTraceNamesAsLongAsTheSystemAllowsAreWritten) {
  for (const std::size_t length : {244u, 251u, 255u}) {
    for (const char* option : {"--pdf", "--trace"}) {
      SCOPED_TRACE(std::string(option) + " of " + std::to_string(length));
      const std::string name(length, 'a');
      const ProcessResult run = Morvela({"print", "--type", "one-by-two", option, Path(name)});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(FolderEntries(Path("")), std::set<std::string>{name});
      EXPECT_GT(fs::file_size(Path(name)), 0u);
      fs::remove(Path(name));
    }
  }
}

// A symbolic link is followed: the file it names is written, the link stays.
TEST_F(Cli, PdfThroughASymbolicLinkWritesTheFileItNames) {
  fs::create_directory(Path("sheets"));
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    const char* written;
    bool older;
  } cases[] = {
      {"to a file beside it", {{"link.pdf", "target.pdf"}}, "target.pdf", true},
      {"to a file elsewhere", {{"link.pdf", Path("sheets/target.pdf")}}, "sheets/target.pdf", true},
      {"relative to its own folder", {{"sheets/link.pdf", "target.pdf"}}, "sheets/target.pdf", true},
      {"to no file yet", {{"link.pdf", "sheets/new.pdf"}}, "sheets/new.pdf", false},
      {"through another link", {{"link.pdf", "middle.pdf"}, {"middle.pdf", "target.pdf"}}, "target.pdf", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.older) std::ofstream(Path(c.written)) << "the old file";
    for (const auto& [name, to] : c.links) fs::create_symlink(to, Path(name));
    const std::string given = Path(c.links.front().first);
    const ProcessResult run = Morvela({"print", "--type", "one-by-two", "--sheets", "2", "--pdf", given});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& [name, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(Path(name))) << name;
      EXPECT_EQ(fs::read_symlink(Path(name)), to) << name;
    }
    EXPECT_EQ(PdfPages(Path(c.written)), 2);
    for (const auto& [name, to] : c.links) fs::remove(Path(name));
    fs::remove(Path(c.written));
    EXPECT_EQ(FolderEntries(Path("")), std::set<std::string>{"sheets"}) << "nothing else is left";
    EXPECT_TRUE(fs::is_empty(Path("sheets")));
  }
}

// Two runs writing one trace file: it ends up holding one of them whole.
TEST_F(Cli, TraceFileIsWrittenWholeOrNotAtAll) {
  const std::string target = Path("shared.jsonl");
  const auto args = [&](const char* seed, const QString& to) {
    return QStringList{"print", "--type", "mixed-by-three", "--sheets", "300", "--seed", seed, "--trace", to};
  };
  QProcess first, second;
  first.start(QStringLiteral(MORVELA_EXE), args("1", QString::fromStdString(target)));
  second.start(QStringLiteral(MORVELA_EXE), args("2", QString::fromStdString(target)));
  ASSERT_TRUE(first.waitForFinished(-1) && second.waitForFinished(-1));
  ASSERT_EQ(first.exitCode(), 0);
  ASSERT_EQ(second.exitCode(), 0);
  const ProcessResult one = Morvela({"print", "--type", "mixed-by-three", "--sheets", "300", "--seed", "1", "--trace", "-"});
  const ProcessResult two = Morvela({"print", "--type", "mixed-by-three", "--sheets", "300", "--seed", "2", "--trace", "-"});
  const std::string content = ReadAll(target);
  EXPECT_TRUE(content == one.out || content == two.out) << "the two runs' lines are mixed";
  EXPECT_EQ(FolderEntries(Path("")), std::set<std::string>{"shared.jsonl"});
}

// Without a font for the digits the answers would print as boxes: the run
// fails before anything is printed. Without answers no font is needed.
TEST_F(Cli, NoFontForTheAnswersFailsBeforePrinting) {
  const std::string config = Path("fonts.conf");
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "<cachedir>" << Path("fontcache") << "</cachedir>\n</fontconfig>\n";
  env_["FONTCONFIG_FILE"] = config;
  const std::string pdf = Path("answers.pdf");
  const ProcessResult answers = Morvela({"print", "--type", "one-by-two", "--answers", "--pdf", pdf});
  EXPECT_EQ(answers.status, 1);
  EXPECT_NE(answers.err.find("font"), std::string::npos) << answers.err;
  EXPECT_NE(answers.err.find("0 of 1 sheets printed"), std::string::npos) << answers.err;
  EXPECT_FALSE(fs::exists(pdf));
  const ProcessResult plain = Morvela({"print", "--type", "one-by-two", "--pdf", pdf});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(PdfPages(pdf), 1);
}

// No temporary files, and nothing of Qt's on standard error, when TMPDIR
// cannot be written.
TEST_F(Cli, UnwritableTemporaryFolderBringsNoWarnings) {
  env_["TMPDIR"] = "/proc/no-such-folder";
  env_["XDG_RUNTIME_DIR"] = std::nullopt;
  const ProcessResult run = Morvela({"print", "--type", "one-by-two", "--answers", "--pdf", Path("out.pdf")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(PdfPages(Path("out.pdf")), 1);
}

// The lines of each page of a trace, its begin line apart.
struct TracePage {
  std::string begin;
  std::vector<std::string> lines;
};

std::vector<TracePage> TracePages(const std::string& trace) {
  std::vector<TracePage> pages;
  for (const std::string& line : Lines(trace)) {
    if (line.find("\"op\":\"begin\"") != std::string::npos) pages.push_back({line, {}});
    else if (line.find("\"op\":\"end\"") == std::string::npos && !pages.empty()) pages.back().lines.push_back(line);
  }
  return pages;
}

// The text of the last text op of a page: the code at its foot.
std::string CodeOnPage(const TracePage& page) {
  for (auto line = page.lines.rbegin(); line != page.lines.rend(); ++line) {
    const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
    if (op.value("op").toString() == "text") return op.value("text").toString().toStdString();
  }
  return {};
}

// What a printed page shows: its problems as "m,b" and the texts it writes
// ("m,b" lines in slot order, then every text in drawing order).
struct PageShown {
  std::vector<std::string> problems;
  std::vector<std::string> texts;
};

PageShown ShownOn(const TracePage& page) {
  PageShown shown;
  const QJsonObject begin = QJsonDocument::fromJson(QByteArray::fromStdString(page.begin)).object();
  for (const QJsonValue& pair : begin.value("problems").toArray())
    shown.problems.push_back(std::to_string(pair[0].toInt()) + "," + std::to_string(pair[1].toInt()));
  for (const std::string& line : page.lines) {
    const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (op.value("op").toString() == "text") shown.texts.push_back(op.value("text").toString().toStdString());
  }
  return shown;
}

// The CSV rows of one sheet read as the page would show them: "m,b" and the
// last column (the product with --answers).
PageShown ListedFor(const std::string& csv, int sheet) {
  PageShown listed;
  const std::vector<std::string> lines = Lines(csv);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int k = 0, slot = 0, m = 0, b = 0, kind = 0;
    char product[16] = "";
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d,%d,%15s", &k, &slot, &m, &b, &kind, product) < 5) {
      ADD_FAILURE() << lines[i];
      continue;
    }
    if (k != sheet) continue;
    listed.problems.push_back(std::to_string(m) + "," + std::to_string(b));
    if (product[0] != '\0') listed.texts.push_back(product);
  }
  return listed;
}

// `problems` with --problems lists exactly the problems a printed sheet
// shows, with --answers the products of its answer strip, and with --reprint
// those of the sheet whose code is printed at its foot.
TEST_F(Cli, ProblemsListWhatTheSheetPrintsWithItsAnswers) {
  const ProcessResult printed = Morvela({"print", "--type", "three-by-two", "--sheets", "2", "--problems", "15",
                                         "--answers", "--code", "--seed", "77", "--trace", "-"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::vector<TracePage> pages = TracePages(printed.out);
  ASSERT_EQ(pages.size(), 2u);

  const ProcessResult listed = Morvela(
      {"problems", "--type", "three-by-two", "--sheets", "2", "--problems", "15", "--answers", "--seed", "77"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(Lines(listed.out).at(0), "sheet,slot,multiplicand,multiplier,kind,product");
  for (int sheet = 1; sheet <= 2; ++sheet) {
    PageShown shown = ShownOn(pages[static_cast<std::size_t>(sheet - 1)]);
    const std::string code = shown.texts.back();  // the code comes after the answer strip
    shown.texts.pop_back();
    const PageShown rows = ListedFor(listed.out, sheet);
    ASSERT_EQ(rows.problems.size(), 15u);
    EXPECT_EQ(rows.problems, shown.problems) << "sheet " << sheet;
    EXPECT_EQ(rows.texts, shown.texts) << "sheet " << sheet;

    const ProcessResult ofCode = Morvela({"problems", "--reprint", code, "--answers"});
    ASSERT_EQ(ofCode.status, 0) << ofCode.err;
    const PageShown again = ListedFor(ofCode.out, 1);
    EXPECT_EQ(again.problems, shown.problems) << code;
    EXPECT_EQ(again.texts, shown.texts) << code;
  }
}

// The heading adds its own ops and moves nothing: the page without it is
// the page with it, less the heading's text, its pen and its box.
TEST_F(Cli, HeadingAddsTheKindDateAndScoreBoxAndMovesNothing) {
  const std::vector<std::string> args = {"print", "--type", "three-by-two", "--problems", "30", "--answers",
                                         "--seed", "12", "--trace", "-"};
  const ProcessResult plain = Morvela(args);
  std::vector<std::string> headed = args;
  headed.push_back("--heading");
  const ProcessResult withHeading = Morvela(headed);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(withHeading.status, 0) << withHeading.err;
  const std::vector<std::string> before = TracePages(plain.out).at(0).lines;
  const std::vector<std::string> after = TracePages(withHeading.out).at(0).lines;

  // Every op of the plain page, in its order; the rest is the heading's.
  std::vector<std::string> added;
  std::size_t next = 0;
  for (const std::string& op : after) {
    if (next < before.size() && op == before[next]) ++next;
    else added.push_back(op);
  }
  ASSERT_EQ(next, before.size()) << "an op of the plain page is missing or moved";

  std::vector<std::string> texts;
  std::vector<std::pair<QJsonArray, QJsonArray>> lines;
  for (const std::string& line : added) {
    const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    const QString name = op.value("op").toString();
    if (name == "text") texts.push_back(op.value("text").toString().toStdString());
    else if (name == "line") lines.emplace_back(op.value("from").toArray(), op.value("to").toArray());
    else EXPECT_TRUE(name == "font" || name == "pen") << line;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"かけ算の筆算 3けた×2けた", "　　月　　日", "点"}));
  // The score box: four lines, each starting where the last ended, closed.
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].second, lines[(i + 1) % 4].first) << i;
}

// --numbers adds a font and the number of each problem after it, on its sheet
// and its key, and moves nothing: without the strip, the page without it is
// the page with it, less those.
TEST_F(Cli, NumbersAddEachProblemsNumberAndMoveNothing) {
  const struct {
    const char* type;
    const char* problems;
  } cases[] = {{"three-by-two", "30"}, {"sub-4-4", "25"}, {"div-3-2", "15"}};
  for (const auto& c : cases)
    for (const bool key : {false, true}) {
      std::vector<std::string> args = {"print", "--type", c.type, "--problems", c.problems, "--seed", "5",
                                       "--trace", "-"};
      if (key) args.push_back("--key");
      const ProcessResult plain = Morvela(args);
      args.push_back("--numbers");
      const ProcessResult numbered = Morvela(args);
      ASSERT_EQ(plain.status, 0) << plain.err;
      ASSERT_EQ(numbered.status, 0) << numbered.err;
      const std::size_t page = key ? 1 : 0;
      const std::vector<std::string> before = TracePages(plain.out).at(page).lines;
      const std::vector<std::string> after = TracePages(numbered.out).at(page).lines;
      std::vector<std::string> texts;
      std::size_t next = 0;
      for (const std::string& line : after) {
        if (next < before.size() && line == before[next]) {
          ++next;
          continue;
        }
        const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (op.value("op").toString() == "text") texts.push_back(op.value("text").toString().toStdString());
        else EXPECT_EQ(op.value("op").toString(), "font") << line;
      }
      EXPECT_EQ(next, before.size()) << c.type << ": an op of the plain page is missing or moved";
      ASSERT_EQ(texts.size(), std::stoul(c.problems)) << c.type;
      EXPECT_EQ(texts.front(), "①");
      if (texts.size() >= 20) {
        EXPECT_EQ(texts[19], "⑳");
      }
      EXPECT_EQ(texts.back(), std::stoul(c.problems) == 30 ? "㉚" : std::stoul(c.problems) == 25 ? "㉕" : "⑮");
    }
}

// A sheet printed from the code on its foot is the same page, op for op;
// with --key, so is its key.
void Cli::ExpectReprintsOf(const std::string& code, const TracePage& sheet, const TracePage& key) const {
  for (const bool keyPage : {false, true}) {
    std::vector<std::string> args = {"print", "--reprint", code, "--trace", "-"};
    if (keyPage) args.push_back("--key");
    const ProcessResult again = Morvela(args);
    ASSERT_EQ(again.status, 0) << again.err;
    const std::vector<TracePage> reprinted = TracePages(again.out);
    ASSERT_EQ(reprinted.size(), 1u);
    EXPECT_EQ(reprinted[0].lines, (keyPage ? key : sheet).lines) << code << (keyPage ? " key" : "");
    EXPECT_EQ(reprinted[0].begin.find("\"key\":true") != std::string::npos, keyPage);
  }
}

TEST_F(Cli, ReprintFromAPrintedCodeDrawsTheSamePage) {
  const ProcessResult run = Morvela({"print", "--type", "mixed-by-two", "--sheets", "3", "--problems", "25", "--answers",
                                     "--code", "--key", "--trace", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TracePage> original = TracePages(run.out);
  ASSERT_EQ(original.size(), 6u);
  for (const std::size_t sheet : {0u, 2u}) {
    const std::string code = CodeOnPage(original[sheet]);
    ASSERT_EQ(code.size(), 12u) << code;
    EXPECT_EQ(CodeOnPage(original[sheet + 1]), code) << "the key carries its sheet's code";
    ExpectReprintsOf(code, original[sheet], original[sheet + 1]);
  }
}

TEST_F(Cli, ClassSetGivesASheetForEachNameWithTheName) {
  const std::string names = Path("class.txt");
  std::ofstream(names) << "あおい\n\n  Ben Smith \r\n　ちひろ　\n\n";
  const ProcessResult run = Morvela({"print", "--type", "two-by-two", "--names", names, "--trace", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TracePage> pages = TracePages(run.out);
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::string> expected = {"あおい", "Ben Smith", "ちひろ"};
  for (std::size_t k = 0; k < pages.size(); ++k) {
    bool named = false;
    for (const std::string& line : pages[k].lines)
      named |= line.find("\"text\":\"" + expected[k] + "\"") != std::string::npos;
    EXPECT_TRUE(named) << expected[k];
  }
  EXPECT_NE(pages[0].begin.substr(pages[0].begin.find("problems")), pages[1].begin.substr(pages[1].begin.find("problems")));
}

TEST_F(Cli, ClassSetFilesThatGiveNoNamesAreClearErrors) {
  const std::string empty = Path("empty.txt");
  std::ofstream(empty) << "\n  \n";
  const std::string binary = Path("binary.txt");
  std::ofstream(binary) << "\xff\xfe\x00a\n";
  const struct {
    std::string file;
    const char* says;
  } cases[] = {{empty, "holds no names"}, {binary, "not UTF-8"}, {Path("missing.txt"), "cannot read the names"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ProcessResult run = Morvela({"print", "--type", "two-by-two", "--names", c.file, "--pdf", Path("class.pdf")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("class.pdf")));
  }
}

// What is no names file ends the run before it starts, with one line that
// says why: nothing blocks, grows without end or prints too small to read.
TEST_F(Cli, NamesFilesBeyondTheLimitsAreRefusedWithTwo) {
  const std::string longName = Path("long.txt");
  std::string name;
  for (int i = 0; i < 5000; ++i) name += "あ";
  std::ofstream(longName) << "Ann\n" << name << "\n";
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string file;
    std::string says;
  } cases[] = {{"/dev/zero", "not a plain file"},
               {fifo, "not a plain file"},
               {longName, "line 2 of " + longName + " is longer than 40 characters"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ProcessResult run = Morvela({"print", "--type", "two-by-two", "--names", c.file, "--trace", "-"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// A Shift_JIS CSV from a spreadsheet prints each pupil's name, heading and
// numbers left out.
TEST_F(Cli, ShiftJisCsvNamesFileGivesTheNames) {
  const std::string names = Path("class.csv");
  // 番号,氏名 / 1,山田 太郎 / 2,佐藤 花子 in CP932.
  std::ofstream(names, std::ios::binary)
      << "\x94\xd4\x8d\x86,\x8e\x81\x96\xbc\r\n1,\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\n"
         "2,\x8d\xb2\x93\xa1 \x89\xd4\x8e\x71\r\n";
  const ProcessResult run = Morvela({"print", "--type", "two-by-two", "--names", names, "--trace", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> printed;
  for (const std::string& line : Lines(run.out)) {
    const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (op.value("op").toString() == "text") printed.push_back(op.value("text").toString().toStdString());
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"山田 太郎", "佐藤 花子"}));
}

// --- The kinds past the five picture-button sheets. ---

// The names scripts use, as the command line promises them.
const char* const kTypeNames[] = {"one-by-two", "two-by-two", "three-by-two", "mixed-by-two", "mixed-by-three",
                                  "add-2-2",    "add-3-3",    "add-4-4",      "add-3-2",      "sub-2-2",
                                  "sub-3-3",    "sub-4-4",    "sub-3-2",      "mul-2-1",      "mul-3-1",
                                  "div-2-1",    "div-3-1",    "div-2-2",      "div-3-2",      "sub-4-3",
                                  "add-4-3",    "dadd-1",     "dsub-1",       "dadd-2",       "dsub-2",
                                  "dmul-1",     "dmul-2",     "ddiv-1",       "ddiv-2",       "dmul-d",
                                  "ddiv-d"};
const char* const kLevelNames[] = {"mixed",       "no-carry",   "one-carry",        "carries",   "carry-chain",
                                   "no-borrow",   "one-borrow", "borrows",          "across-zero", "from-round",
                                   "zero-inside", "exact",      "remainder",        "tens-start", "zero-in-quotient",
                                   "estimate-right", "down-once", "down-twice",     "up",        "two-digit-quotient",
                                   "carry-ones",  "into-hundreds", "two-carries",
                                   "carry-to-ones", "borrow-from-ones", "zero-tenths", "whole-and-decimal",
                                   "same-places", "ragged-places", "strike-zeros", "below-one",
                                   "plain",       "zero-in-ones", "divide-on",      "rounded"};

// The words of a text, split at spaces, commas and line ends.
std::set<std::string> WordsOf(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  for (const char c : text + "\n") {
    if (c == ' ' || c == ',' || c == '\n') {
      if (!word.empty()) words.insert(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

TEST_F(Cli, HelpNamesEveryTypeAndLevel) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"print", "--help"}, {"problems", "--list"}}) {
    SCOPED_TRACE(args.back());
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<std::string> words = WordsOf(run.out);
    for (const char* name : kTypeNames) EXPECT_TRUE(words.count(name)) << name;
    for (const char* name : kLevelNames) EXPECT_TRUE(words.count(name)) << name;
  }
}

// Each type's levels as `problems --list` gives them, by type.
std::map<std::string, std::set<std::string>> LevelsListed(const std::string& list) {
  std::map<std::string, std::set<std::string>> levels;
  for (const std::string& line : Lines(list)) {
    std::istringstream in(line);
    std::string type, example, rest;
    in >> type >> example;
    std::getline(in, rest);
    levels[type] = WordsOf(rest);
  }
  return levels;
}

// README's table and the manual's --type list name the levels each type
// offers: the same ones the program takes, no more.
TEST_F(Cli, ReadmeAndManualGiveEachTypeTheLevelsItOffers) {
  const ProcessResult run = Morvela({"problems", "--list"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, std::set<std::string>> offered = LevelsListed(run.out);
  ASSERT_EQ(offered.size(), std::size(kTypeNames));

  // README: a table row whose first cell names the type; its last cell, the
  // levels besides mixed, the default.
  const std::vector<std::string> readme = Lines(ReadAll(MORVELA_SOURCE_DIR "/README.md"));
  // The manual: the entry whose tag names the type; after the last ';' of
  // its text, the levels.
  std::string manual = ReadAll(MORVELA_SOURCE_DIR "/packaging/morvela.1");
  manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
  const std::vector<std::string> manualLines = Lines(manual);
  for (const auto& [type, levels] : offered) {
    SCOPED_TRACE(type);
    const std::string quoted = "`" + type + "`";
    std::vector<std::set<std::string>> rows;
    for (const std::string& line : readme) {
      if (line.rfind("| ", 0) != 0) continue;
      const auto firstCell = line.find(" | ");
      if (line.substr(0, firstCell).find(quoted) == std::string::npos) continue;
      std::set<std::string> named{"mixed"};
      const std::string last = line.substr(line.rfind(" | ", line.size() - 3));
      const std::regex code("`([a-z-]+)`");
      for (std::sregex_iterator i(last.begin(), last.end(), code), end; i != end; ++i) named.insert((*i)[1]);
      rows.push_back(named);
    }
    ASSERT_EQ(rows.size(), 1u) << "README rows naming the type";
    EXPECT_EQ(rows.front(), levels) << "README";

    std::vector<std::set<std::string>> entries;
    const std::regex tag(R"(^\.BR? (.*))");
    for (std::size_t i = 0; i + 1 < manualLines.size(); ++i) {
      std::smatch m;
      if (manualLines[i] != ".TP" && manualLines[i].rfind(".TP ", 0) != 0) continue;
      const std::string& head = manualLines[i + 1];
      if (!std::regex_match(head, m, tag)) continue;
      const std::set<std::string> named = WordsOf(std::regex_replace(std::string(m[1]), std::regex("\""), " "));
      if (!named.count(type)) continue;
      std::string text;
      for (std::size_t j = i + 2; j < manualLines.size() && manualLines[j][0] != '.'; ++j) text += manualLines[j] + " ";
      entries.push_back(WordsOf(text.substr(text.rfind(';') + 1)));
    }
    ASSERT_EQ(entries.size(), 1u) << "manual entries naming the type";
    EXPECT_EQ(entries.front(), levels) << "manual";
  }
}

// A CSV line's fields as numbers.
std::vector<long> Fields(const std::string& line) {
  std::vector<long> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(std::stol(field));
  return fields;
}

// Each kind's rows, and with --answers an answer that undoes the problem:
// the sum less the second number is the first, and so on.
TEST_F(Cli, NewKindsListFirstSecondAndAnswersThatCheckOut) {
  const struct {
    const char* type;
    const char* level;
    const char* header;
    std::function<bool(const std::vector<long>&)> checks;  // sheet, slot, first, second, answer...
  } kinds[] = {
      {"add-3-3", "carry-chain", "sheet,slot,first,second,answer",
       [](const std::vector<long>& f) { return f.size() == 5 && f[4] - f[3] == f[2]; }},
      {"sub-3-3", "across-zero", "sheet,slot,first,second,answer",
       [](const std::vector<long>& f) { return f.size() == 5 && f[4] + f[3] == f[2] && f[4] > 0; }},
      {"mul-3-1", "zero-inside", "sheet,slot,first,second,answer",
       [](const std::vector<long>& f) { return f.size() == 5 && f[4] % f[3] == 0 && f[4] / f[3] == f[2]; }},
      {"div-3-2", "two-digit-quotient", "sheet,slot,first,second,answer,remainder",
       [](const std::vector<long>& f) {
         return f.size() == 6 && f[4] >= 1 && f[5] >= 0 && f[5] < f[3] && f[4] * f[3] + f[5] == f[2];
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    const std::vector<std::string> args = {"problems", "--type", kind.type, "--level", kind.level, "--problems", "8",
                                           "--sheets", "2", "--seed", "40"};
    const ProcessResult plain = Morvela(args);
    std::vector<std::string> answered = args;
    answered.push_back("--answers");
    const ProcessResult withAnswers = Morvela(answered);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(withAnswers.status, 0) << withAnswers.err;
    EXPECT_EQ(plain.err, "");
    const std::vector<std::string> rows = Lines(plain.out), answers = Lines(withAnswers.out);
    ASSERT_EQ(rows.size(), 1u + 2 * 8);
    ASSERT_EQ(answers.size(), rows.size());
    EXPECT_EQ(rows[0], "sheet,slot,first,second");
    EXPECT_EQ(answers[0], kind.header);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const std::vector<long> row = Fields(rows[i]), answer = Fields(answers[i]);
      ASSERT_EQ(row.size(), 4u) << rows[i];
      EXPECT_EQ(row[0], i <= 8 ? 1 : 2) << rows[i];
      EXPECT_EQ(row[1], static_cast<long>((i - 1) % 8 + 1)) << rows[i];
      EXPECT_TRUE(std::equal(row.begin(), row.end(), answer.begin())) << answers[i] << " is not " << rows[i];
      EXPECT_TRUE(kind.checks(answer)) << answers[i];
    }
  }
}

// A number as the CSV writes it: 2.38 is 238 with two places.
Number NumberIn(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return Number{std::stoll(text)};
  return {std::stoll(text.substr(0, point) + text.substr(point + 1)),
          static_cast<std::int32_t>(text.size() - point - 1)};
}

std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The decimal kinds list their numbers with their points, a division how far
// it is asked; with --answers each answer as the textbook writes it, worked
// here afresh: 6.4, 0.06, 約 2.4, and a division's remainder beside it.
TEST_F(Cli, DecimalKindsListTheirNumbersWithPointsAndTheTextbooksAnswers) {
  const std::map<std::string, QuotientStop> stops{
      {"", QuotientStop::AsKind},
      {std::string(AskedWords(QuotientStop::OnesRemainder)), QuotientStop::OnesRemainder},
      {std::string(AskedWords(QuotientStop::TenthsRemainder)), QuotientStop::TenthsRemainder},
      {std::string(AskedWords(QuotientStop::RoundTenths)), QuotientStop::RoundTenths},
      {std::string(AskedWords(QuotientStop::RoundTwoFigures)), QuotientStop::RoundTwoFigures}};
  for (const SheetTypeRow& row : SheetTypes) {
    if (!IsDecimalFamily(row.Family)) continue;
    SCOPED_TRACE(row.Name);
    const bool division = row.Op == Operation::Divide;
    const ProcessResult run = Morvela({"problems", "--type", std::string(row.Name), "--sheets", "3", "--seed", "77",
                                       "--answers"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + 3 * 41);
    EXPECT_EQ(lines[0], division ? "sheet,slot,first,second,asked,answer,remainder" : "sheet,slot,first,second,answer");
    bool pointed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      const std::vector<std::string> f = CsvFields(lines[i]);
      ASSERT_EQ(f.size(), division ? 7u : 5u);
      Problem problem{NumberIn(f[2]), NumberIn(f[3])};
      pointed = pointed || f[2].find('.') != std::string::npos || f[3].find('.') != std::string::npos;
      if (!division) {
        EXPECT_EQ(f[4], pupil::AnswerText(row.Op, problem));
        continue;
      }
      ASSERT_TRUE(stops.count(f[4])) << "asks '" << f[4] << "'";
      problem.Stop = stops.at(f[4]);
      const std::string answer = pupil::AnswerText(row.Op, problem);
      const auto split = answer.find(" あまり ");
      if (split != std::string::npos) {
        EXPECT_EQ(f[5], answer.substr(0, split));
        EXPECT_EQ(f[6], answer.substr(split + std::string(" あまり ").size()));
      } else {
        EXPECT_EQ(f[5], answer);
        // Nothing is left of a quotient that comes out; a rounded one has no remainder.
        EXPECT_EQ(f[6], answer.rfind("約 ", 0) == 0 ? "" : "0");
      }
    }
    EXPECT_TRUE(pointed) << "no number with a point";
  }
}

// The problems a printed sheet of a new kind begins with are those that
// `problems` lists for the same type, level and seed.
TEST_F(Cli, PrintOfANewKindAtALevelShowsTheProblemsListed) {
  const ProcessResult printed =
      Morvela({"print", "--type", "sub-3-3", "--level", "across-zero", "--seed", "31", "--trace", "-"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.err, "");
  const std::vector<TracePage> pages = TracePages(printed.out);
  ASSERT_EQ(pages.size(), 1u);
  const PageShown shown = ShownOn(pages[0]);
  ASSERT_EQ(shown.problems.size(), 20u) << "twenty problems unless asked";

  const ProcessResult listed =
      Morvela({"problems", "--type", "sub-3-3", "--level", "across-zero", "--answers", "--seed", "31"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::vector<std::string> rows = Lines(listed.out);
  ASSERT_EQ(rows.size(), 1u + 41) << "every filled slot without --problems";
  for (std::size_t i = 0; i < shown.problems.size(); ++i) {
    const std::vector<long> row = Fields(rows[i + 1]);
    EXPECT_EQ(std::to_string(row[2]) + "," + std::to_string(row[3]), shown.problems[i]) << "slot " << i + 1;
  }
}

// What a type does not offer ends the run before it starts, with one line
// that says what it does offer.
TEST_F(Cli, RefusedLevelsAndCountsExitTwoWithWhatIsOffered) {
  const std::string pdf = Path("refused.pdf");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"print", "--type", "sub-2-2", "--level", "from-round", "--pdf", pdf}, "mixed, no-borrow, one-borrow"},
      {{"print", "--type", "div-2-1", "--problems", "20", "--pdf", pdf}, "10 or 15 (or 6 or 8 in large print)"},
      {{"print", "--type", "one-by-two", "--level", "no-carry", "--pdf", pdf}, "its only level is mixed"},
      {{"problems", "--type", "mul-2-1", "--level", "zero-inside"}, "mixed, no-carry, carry-ones, into-hundreds, two-carries"},
      // One level for all of ×1-digit's carries is offered no more: its steps are.
      {{"problems", "--type", "mul-3-1", "--level", "carries"}, "into-hundreds, two-carries, zero-inside"},
      {{"problems", "--type", "add-2-2", "--problems", "30"}, "10, 15 or 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2] + " " + c.args[4]);
    const ProcessResult run = Morvela(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(pdf));
  }
}

// A new kind's code is of fourteen characters, on the sheet and its key, and
// prints the same pages again; `problems` of it lists the sheet's problems.
TEST_F(Cli, CodeOfANewKindPrintsTheSamePagesAgain) {
  const ProcessResult run = Morvela({"print", "--type", "div-3-2", "--level", "up", "--problems", "8", "--grid",
                                     "--answers", "--sheets", "2", "--code", "--key", "--trace", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TracePage> original = TracePages(run.out);
  ASSERT_EQ(original.size(), 4u);
  for (const std::size_t sheet : {0u, 2u}) {
    const std::string code = CodeOnPage(original[sheet]);
    ASSERT_EQ(code.size(), 14u) << code;
    EXPECT_EQ(CodeOnPage(original[sheet + 1]), code) << "the key carries its sheet's code";
    ExpectReprintsOf(code, original[sheet], original[sheet + 1]);
    const ProcessResult listed = Morvela({"problems", "--reprint", code});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::vector<std::string> rows = Lines(listed.out);
    ASSERT_EQ(rows.size(), 1u + 8);
    const PageShown shown = ShownOn(original[sheet]);
    for (std::size_t i = 0; i < shown.problems.size(); ++i) {
      const std::vector<long> row = Fields(rows[i + 1]);
      EXPECT_EQ(std::to_string(row[2]) + "," + std::to_string(row[3]), shown.problems[i]) << code;
    }
  }
}

// --- Review sheets ---

// A ready-made review, one's own of --part options and one from a review
// file: a page of their parts, its begin listing them; the code at its foot
// (thirteen characters for a ready-made review, more for one's own) prints
// the same page and key again; `problems` of the code lists the same
// problems part by part.
TEST_F(Cli, ReviewSheetsAndTheirCodesPrintTheSamePagesAgain) {
  const std::string file = Path("review.txt");
  std::ofstream(file) << "morvela-review 1\nname 2学期のまとめ\npart add-3-3:one-carry:4\npart div-2-1:remainder:3\n"
                         "part three-by-two:mixed:2\n";
  const struct {
    std::vector<std::string> args;
    std::size_t codeLength;
    const char* parts;
  } cases[] = {
      {{"--review", "g3-times-2"}, 13,
       R"("parts":[["one-by-two","mixed",3],["two-by-two","mixed",4],["three-by-two","mixed",4]])"},
      {{"--review", "4年 わり算(1けた)", "--large-print"}, 13,
       R"("parts":[["div-2-1","mixed",2],["div-3-1","remainder",2],["div-3-1","tens-start",2],)"
       R"(["div-3-1","zero-in-quotient",2]])"},
      {{"--part", "sub-4-4:across-zero:5", "--part", "mul-3-1:zero-inside:4"}, 19,
       R"("parts":[["sub-4-4","across-zero",5],["mul-3-1","zero-inside",4]])"},
      {{"--review-file", file}, 22,
       R"("parts":[["add-3-3","one-carry",4],["div-2-1","remainder",3],["three-by-two","mixed",2]])"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"print", "--sheets", "2", "--answers", "--code", "--key", "--trace", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << c.args[1] << ": " << run.err;
    const std::vector<TracePage> original = TracePages(run.out);
    ASSERT_EQ(original.size(), 4u);
    for (const std::size_t sheet : {0u, 2u}) {
      EXPECT_NE(original[sheet].begin.find(c.parts), std::string::npos) << original[sheet].begin;
      const std::string code = CodeOnPage(original[sheet]);
      ASSERT_EQ(code.size(), c.codeLength) << code;
      EXPECT_EQ(CodeOnPage(original[sheet + 1]), code) << "the key carries its sheet's code";
      ExpectReprintsOf(code, original[sheet], original[sheet + 1]);
      const ProcessResult listed = Morvela({"problems", "--reprint", code, "--answers"});
      ASSERT_EQ(listed.status, 0) << listed.err;
      const std::vector<std::string> rows = Lines(listed.out);
      ASSERT_GE(rows.size(), 2u);
      EXPECT_EQ(rows[0], "sheet,slot,part,type,level,first,second,asked,answer,remainder");
      const PageShown shown = ShownOn(original[sheet]);
      ASSERT_EQ(rows.size(), 1 + shown.problems.size());
      for (std::size_t i = 0; i < shown.problems.size(); ++i) {
        std::vector<std::string> fields;
        std::stringstream row(rows[i + 1]);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        ASSERT_GE(fields.size(), 9u) << rows[i + 1];
        EXPECT_EQ(fields[1], std::to_string(i + 1));
        EXPECT_EQ(fields[5] + "," + fields[6], shown.problems[i]) << code;
      }
    }
  }
}

// What a review sheet cannot be is refused with 2, saying why, before
// anything is written.
TEST_F(Cli, ReviewsThatCannotBePrintedExitTwoSayingWhy) {
  const std::string bad = Path("bad.txt");
  std::ofstream(bad) << "morvela-review 1\npart add-3-3:across-zero:4\n";
  const std::string crowded = Path("crowded.txt");
  std::ofstream(crowded) << "morvela-review 1\npart div-3-2:mixed:2\npart div-3-1:mixed:2\npart mixed-by-three:mixed:1\n"
                            "part div-2-2:mixed:2\npart div-2-1:mixed:2\npart add-3-3:mixed:2\n";
  const std::string trace = Path("out.trace");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--review", "g9-nothing"}, "unknown review 'g9-nothing'"},
      {{"--review", "g3-times-2", "--type", "add-3-3"}, "--type does not go with a review sheet"},
      {{"--review", "g3-times-2", "--problems", "20"}, "--problems does not go with a review sheet"},
      {{"--review", "g3-times-2", "--part", "add-3-3:mixed:4"}, "exclude each other"},
      {{"--large-print", "--part", "add-3-3:mixed:4"}, "--large-print goes with --review"},
      {{"--part", "add-3-3:mixed"}, "KIND:LEVEL:COUNT"},
      {{"--part", "add-3-3:mixed:17"}, "1 to 16"},
      {{"--part", "add-9-9:mixed:4"}, "no kind of sheet 'add-9-9'"},
      {{"--part", "div-2-1:mixed:8", "--part", "add-3-3:mixed:8"}, "at most 15 problems"},
      {{"--part", "div-3-2:mixed:2", "--part", "div-3-1:mixed:2", "--part", "mixed-by-three:mixed:1", "--part",
        "div-2-2:mixed:2", "--part", "div-2-1:mixed:2", "--part", "add-3-3:mixed:2"},
       "less than 6 mm"},
      {{"--review-file", bad}, "line 2: add-3-3 has no level 'across-zero'"},
      {{"--review-file", crowded}, "less than 6 mm"},
      {{"--review-file", Path("missing.txt")}, "cannot read the review"},
      {{"--review-file", dir_.path().toStdString()}, "not a plain file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"print", "--trace", trace};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = Morvela(args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(trace)) << c.says;
  }
}

// The help names every ready-made review with its parts.
TEST_F(Cli, HelpNamesEveryReadyMadeReview) {
  const ProcessResult help = Morvela({"print", "--help"});
  ASSERT_EQ(help.status, 0);
  const ProcessResult usage = Morvela({"--help"});
  EXPECT_NE(usage.out.find("morvela print (--review NAME | --part KIND:LEVEL:COUNT... | --review-file FILE)"), std::string::npos);
  for (const char* review : {"g2-add-sub", "2年 たし算とひき算のまとめ", "g4-divide-2", "4年 わり算(2けた)",
                             "one-by-two:mixed:3", "--review <NAME>", "--part <KIND:LEVEL:COUNT>", "--review-file <FILE>"})
    EXPECT_NE(help.out.find(review), std::string::npos) << review;
}

} // namespace
} // namespace morvela
