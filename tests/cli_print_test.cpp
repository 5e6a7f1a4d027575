// `morvela print` to a trace and to PDF files, run as a user runs it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/numbers_in_text.h"
#include "support/process.h"

namespace morvela {
namespace {

namespace fs = std::filesystem;
using testing::EnvChanges;
using testing::Lines;
using testing::NumbersIn;
using testing::ProcessResult;
using testing::RunProcess;

// --- the trace ---

struct Problem {
  // The order matters: both readers below fill this by position, multiplicand first, from the
  // trace's pairs and from the CSV columns.
  int multiplicand, multiplier;
};

// Built by ParseTrace, one for each begin line. The begin line supplies the number, page and
// problems; the lines up to the matching end supply ops, in drawing order.
struct SheetTrace {
  int sheet = 0;
  QJsonArray page;
  // Listed row by row across the sheet, which lets the placement tests turn a row and column into
  // an index.
  std::vector<Problem> problems;
  std::vector<QJsonObject> ops;  // between begin and end
};

// Every line must be a JSON object, and every sheet a begin ... end pair.
std::vector<SheetTrace> ParseTrace(const std::string& text) {
  std::vector<SheetTrace> sheets;
  // True between a begin and its end. It decides whether a drawing line belongs to the last sheet
  // or is stray.
  bool open = false;
  for (const std::string& line : Lines(text)) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
      ADD_FAILURE() << "not a JSON object: " << line;
      // One malformed line discards the whole trace, so callers that assert the number of sheets
      // fail as well. ADD_FAILURE is used because the ASSERT macros need a function returning
      // void.
      return {};
    }
    const QJsonObject op = doc.object();
    const QString name = op.value("op").toString();
    if (name == "begin") {
      // A nested begin is reported, but it still starts a new sheet, so the rest of the trace is
      // parsed and checked.
      EXPECT_FALSE(open) << "begin inside a sheet: " << line;
      open = true;
      SheetTrace sheet;
      sheet.sheet = op.value("sheet").toInt();
      sheet.page = op.value("page").toArray();
      for (const QJsonValue pair : op.value("problems").toArray())
        sheet.problems.push_back({pair.toArray()[0].toInt(), pair.toArray()[1].toInt()});
      sheets.push_back(sheet);
    } else if (name == "end") {
      EXPECT_TRUE(open) << "end outside a sheet: " << line;
      // The -1 avoids calling back() on an empty list when an end line comes before the first
      // begin.
      EXPECT_EQ(op.value("sheet").toInt(), sheets.empty() ? -1 : sheets.back().sheet);
      open = false;
    } else if (open) {
      // open is set only where a sheet is pushed, so there is a last sheet to add to.
      sheets.back().ops.push_back(op);
    } else {
      ADD_FAILURE() << "drawing outside a sheet: " << line;
    }
  }
  // Catches a trace that was cut off in the middle of a sheet.
  EXPECT_FALSE(open) << "the last sheet has no end";
  return sheets;
}

// One canvas call written the way the trace writes it, keys sorted, for comparing.
std::string Key(const QJsonObject& op) {
  // QJsonObject keeps its keys sorted, so the order in which fields were written does not matter:
  // Line(1, 2, 3, 4) gives {"from":[1,2],"op":"line","to":[3,4]}. The whole text is compared, so
  // an extra or missing field also makes two calls differ.
  return QJsonDocument(op).toJson(QJsonDocument::Compact).toStdString();
}

// The rectangle is left, top, width and height, not two corners as in Line.
QJsonObject Image(const QString& glyph, int x, int y, int w, int h) {
  return {{"op", "image"}, {"glyph", glyph}, {"rect", QJsonArray{x, y, w, h}}};
}

// Carries no pen width, since the trace records the pen as a call of its own.
QJsonObject Line(int x1, int y1, int x2, int y2) {
  return {{"op", "line"}, {"from", QJsonArray{x1, y1}}, {"to", QJsonArray{x2, y2}}};
}

// A multiset keeps duplicates, so a test that expects a count of 1 notices a call drawn twice as
// well as one left out.
std::multiset<std::string> Keys(const std::vector<QJsonObject>& ops) {
  std::multiset<std::string> keys;
  for (const QJsonObject& op : ops) keys.insert(Key(op));
  return keys;
}

// Keeps the drawing order, which the check of products against slot order depends on.
std::vector<QJsonObject> OpsNamed(const SheetTrace& sheet, const QString& name) {
  std::vector<QJsonObject> ops;
  for (const QJsonObject& op : sheet.ops)
    if (op.value("op").toString() == name) ops.push_back(op);
  return ops;
}

// These three pictures make up the name header; digits and times signs belong to the problems.
bool IsHeaderGlyph(const QJsonObject& op) {
  const QString glyph = op.value("glyph").toString();
  return op.value("op").toString() == "image" && (glyph == "name" || glyph == "open" || glyph == "close");
}

// --- running the program ---

class PrintCommand : public ::testing::Test {
protected:
  // Gives each test a fresh folder of its own, so files left by one test cannot satisfy or upset
  // another.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvela-print-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Qt wants a private runtime folder; without one it warns on standard error,
    // which StandardErrorHoldsOnlyTheProgramsOwnLines covers on its own.
    fs::create_directories(dir_ / "run");
    // replace drops the rights of group and others instead of adding to them; Qt complains about a
    // runtime folder that others can enter.
    fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    env_["XDG_RUNTIME_DIR"] = (dir_ / "run").string();
  }
  void TearDown() override {
    // With an error code remove_all does not throw on a file system error, so a failed cleanup
    // does not fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Takes the arguments by value because the program's path is put in front of them. The changes
  // in env_ go along with the run.
  ProcessResult Morvela(std::vector<std::string> args) const {
    args.insert(args.begin(), MORVELA_EXE);
    return RunProcess(args, env_);
  }

  // Callers pass just the options: this adds the print command in front and the trace to standard
  // output at the end. The run must succeed without a word on standard error. These are EXPECT
  // checks, as the function returns a value, so the output of a failed run is still parsed.
  std::vector<SheetTrace> Trace(std::vector<std::string> args) const {
    args.insert(args.begin(), "print");
    args.insert(args.end(), {"--trace", "-"});
    const ProcessResult run = Morvela(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return ParseTrace(run.out);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  // Applied to runs through Morvela() and to the shell runs of the full-device test; Tool and
  // ShownProblems start their processes without it.
  EnvChanges env_;
};

// Runs an outside program, here the PDF tools pdfinfo, pdftotext and pdfimages, which must be
// installed for these tests. A failure is reported, but the result is still returned.
ProcessResult Tool(const std::vector<std::string>& argv) {
  const ProcessResult run = RunProcess(argv);
  EXPECT_EQ(run.status, 0) << argv[0] << ": " << run.err;
  return run;
}

// Plain int is wide enough: even 999 x 999 is 998001.
int Product(const Problem& p) { return p.multiplicand * p.multiplier; }

// --- the worked examples, to the pixel ---

// One problem's place on the sheet: its digit columns, its two lines, its
// glyph size, times sign and rule. hundredsX is 0 in the two-place layout.
struct ProblemPlace {
  const char* example;
  std::vector<std::string> args;
  // Both count from 1, so the tests subtract 1 when they work out the index.
  int row, column;
  int hundredsX, tensX, onesX;
  // The y of the multiplicand, the y of the multiplier, and the size of a digit. In the table the
  // multiplier sits one cell height lower: 2666 + 168 = 2834.
  int top, multiplierTop, glyphWidth, cellHeight;
  // Left, top, width and height. The sign stands one column pitch left of the leftmost digit
  // column, on the multiplier's line.
  std::array<int, 4> times;
  std::array<int, 3> rule;  // from x, to x, y
};

// The numbers in a row hang together. In the first, the columns are 2528 - 2330 = 198 apart, so
// the times sign is at 2330 - 198 = 2132 and the rule ends at 2528 + 198 = 2726. The rule's y is
// 2834 + 168 + 168 / 6 = 3030, and the glyph width is 168 * 5 / 7 = 120. Divisions round down: a
// cell height of 75 gives a width of 53. Change one number and the others must follow.
const ProblemPlace kPlaces[] = {
    {"20 problems, 5 slots, answers off",
     {"--type", "two-by-two"}, 2, 3, 0, 2330, 2528, 2666, 2834, 120, 168,
     {2132, 2834, 120, 168}, {2132, 2726, 3030}},
    {"20 problems, 6 slots, answers on",
     {"--type", "three-by-two", "--answers"}, 4, 5, 3900, 4040, 4180, 5052, 5192, 100, 140,
     {3760, 5192, 100, 140}, {3760, 4320, 5355}},
    {"40 problems, 7 slots, answers on, seven lines a row",
     {"--type", "mixed-by-three", "--problems", "40", "--answers"}, 1, 1, 398, 473, 548, 1052, 1127, 53, 75,
     {323, 1127, 53, 75}, {323, 623, 1214}},
    {"10 problems, 5 slots, answers on, one-digit multiplicands",
     {"--type", "one-by-two", "--problems", "10", "--answers"}, 5, 2, 0, 2980, 3292, 5260, 5435, 125, 175,
     {2668, 5435, 125, 175}, {2668, 3604, 5639}},
    {"10 problems, 5 slots, answers on, two-digit multiplicands",
     {"--type", "two-by-two", "--problems", "10", "--answers", "--no-name"}, 5, 2, 0, 2980, 3292, 5260, 5435, 125, 175,
     {2668, 5435, 125, 175}, {2668, 3604, 5639}},
    // Answers off: taller rows, so bigger cells (RowHeight 1111, CellWidth 277, CellHeight 185).
    {"10 problems, 5 slots, answers off",
     {"--type", "two-by-two", "--problems", "10"}, 5, 2, 0, 3016, 3346, 5555, 5740, 132, 185,
     {2686, 5740, 132, 185}, {2686, 3676, 5955}},
    // Landscape A4 at 600 dpi: MarginX 350, MarginY 248, RowHeight 942,
    // ColumnWidth 1193; L 157 caps CellWidth at 235, so WideCellWidth 282.
    {"landscape, 20 problems, 5 slots, answers off",
     {"--type", "two-by-two", "--page", "7016x4960"}, 2, 3, 0, 3300, 3582, 1884, 2041, 112, 157,
     {3018, 2041, 112, 157}, {3018, 3864, 2224}},
};

// The image and line calls that draw problem p in this place.
std::vector<QJsonObject> ExpectedOps(const ProblemPlace& place, const Problem& p) {
  std::vector<QJsonObject> ops;
  // Draws a number from its ones digit leftwards, so numbers of different lengths line up on the
  // right.
  const auto number = [&](int n, int y) {
    ops.push_back(Image(QString::number(n % 10), place.onesX, y, place.glyphWidth, place.cellHeight));
    // Tests what is left of the number, not the digit itself, so an inner zero is drawn and a
    // leading one is not: 305 gives 5, 0 and 3, while 7 gives a single picture. hundredsX is read
    // only from 100 up.
    if (n / 10 > 0)
      ops.push_back(Image(QString::number(n / 10 % 10), place.tensX, y, place.glyphWidth, place.cellHeight));
    if (n / 100 > 0)
      ops.push_back(Image(QString::number(n / 100), place.hundredsX, y, place.glyphWidth, place.cellHeight));
  };
  number(p.multiplicand, place.top);
  number(p.multiplier, place.multiplierTop);
  ops.push_back(Image("times", place.times[0], place.times[1], place.times[2], place.times[3]));
  ops.push_back(Line(place.rule[0], place.rule[2], place.rule[1], place.rule[2]));
  return ops;
}

TEST_F(PrintCommand, ProblemsSitWhereTheWorkedExamplesPutThem) {
  for (const ProblemPlace& place : kPlaces) {
    SCOPED_TRACE(place.example);
    // The fixed seed keeps the problems the same from run to run. The table fixes the places, and
    // the digits expected there come from the trace's own list of problems.
    std::vector<std::string> args = {"--sheets", "3", "--seed", "77"};
    args.insert(args.end(), place.args.begin(), place.args.end());
    const std::vector<SheetTrace> sheets = Trace(args);
    ASSERT_EQ(sheets.size(), 3u);
    for (const SheetTrace& sheet : sheets) {
      // A sheet of 20 has 4 rows of 5; the other sizes in the table, 10 and 40, have 5 rows of 2
      // or 8.
      const int columns = static_cast<int>(sheet.problems.size()) / (sheet.problems.size() == 20 ? 4 : 5);
      // Row 2, column 3 on a sheet of 20 is index (2 - 1) * 5 + 3 - 1 = 7. at() throws if the
      // sheet lists too few problems, where [] would read past the end.
      const Problem& p = sheet.problems.at(static_cast<size_t>((place.row - 1) * columns + place.column - 1));
      const std::multiset<std::string> drawn = Keys(sheet.ops);
      for (const QJsonObject& op : ExpectedOps(place, p))
        EXPECT_EQ(drawn.count(Key(op)), 1u)
            << "sheet " << sheet.sheet << ", " << p.multiplicand << " x " << p.multiplier << ": " << Key(op);
    }
  }
}

struct ProductPlace {
  const char* example;
  std::vector<std::string> args;
  // The row and column name the problem whose product is looked up; x and y are where its text
  // must be drawn at the foot of the page.
  int row, column, x, y, fontHeight;
};

// The font height is half the cell height, rounded down: 148 gives 74. In landscape the lines are
// 124 / 2 = 62 apart and the second would sit on the bottom margin, 4960 - 248 = 4712. So row 1 is
// at 4712 - 62 = 4650 and row 4 at 4712 + 124 = 4836.
const ProductPlace kProducts[] = {
    // (-175) div 2 is -87: the first line sits at 7016 - 350 - 87.
    {"20 problems, 6 slots", {"--type", "three-by-two"}, 1, 1, 248, 6579, 70},
    {"20 problems, 6 slots", {"--type", "mixed-by-two"}, 4, 5, 1932, 6841, 70},
    {"40 problems, 7 slots", {"--type", "mixed-by-three", "--problems", "40"}, 1, 1, 248, 6596, 37},
    {"40 problems, 7 slots", {"--type", "mixed-by-three", "--problems", "40"}, 5, 8, 2089, 6876, 37},
    {"10 problems, 5 slots", {"--type", "two-by-two", "--problems", "10"}, 5, 2, 1302, 6876, 87},
    {"10 problems, 5 slots", {"--type", "one-by-two", "--problems", "10"}, 1, 1, 248, 6596, 87},
    // Landscape: AnswerLineStep 124, ColumnWidth 1193, CellHeight 148.
    {"landscape, 20 problems, 5 slots", {"--type", "two-by-two", "--page", "7016x4960"}, 1, 1, 350, 4650, 74},
    {"landscape, 20 problems, 5 slots", {"--type", "two-by-two", "--page", "7016x4960"}, 4, 5, 2734, 4836, 74},
};

TEST_F(PrintCommand, ProductsSitWhereTheWorkedExamplesPutThem) {
  for (const ProductPlace& place : kProducts) {
    SCOPED_TRACE(std::string(place.example) + ", row " + std::to_string(place.row) + ", column " +
                 std::to_string(place.column));
    std::vector<std::string> args = {"--answers", "--sheets", "2", "--seed", "5"};
    args.insert(args.end(), place.args.begin(), place.args.end());
    for (const SheetTrace& sheet : Trace(args)) {
      const int columns = static_cast<int>(sheet.problems.size()) / (sheet.problems.size() == 20 ? 4 : 5);
      const Problem& p = sheet.problems.at(static_cast<size_t>((place.row - 1) * columns + place.column - 1));
      // Keys compares whole calls, so this also requires that the trace writes a text call with
      // exactly these three fields.
      const QJsonObject text{{"op", "text"},
                             {"at", QJsonArray{place.x, place.y}},
                             {"text", QString::number(Product(p))}};
      EXPECT_EQ(Keys(sheet.ops).count(Key(text)), 1u) << Key(text);
      // Looks at the font calls of the whole sheet, not just the one for this product: one height
      // serves them all.
      for (const QJsonObject& font : OpsNamed(sheet, "font"))
        EXPECT_EQ(font.value("height").toInt(), place.fontHeight);
    }
  }
}

TEST_F(PrintCommand, NameHeaderIsDrawnUnlessLeftOut) {
  struct Case {
    std::vector<std::string> args;
    std::vector<QJsonObject> header;
  };
  // The name picture starts a quarter of the way across and the open picture touches its right
  // edge: 4960 / 4 = 1240 and 1240 + 582 = 1822 in portrait, 7016 / 4 = 1754 and 1754 + 411 = 2165
  // in landscape. An empty list means that no header picture may appear.
  const std::vector<Case> cases = {
      {{}, {Image("name", 1240, 350, 582, 194), Image("open", 1822, 350, 43, 194),
            Image("close", 4464, 350, 43, 194)}},
      {{"--page", "7016x4960"}, {Image("name", 1754, 248, 411, 137), Image("open", 2165, 248, 30, 137),
                                 Image("close", 6309, 248, 30, 137)}},
      {{"--no-name"}, {}},
      {{"--no-name", "--page", "7016x4960"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--type", "mixed-by-two", "--sheets", "2", "--answers"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.empty() ? "defaults" : c.args[0]);
    for (const SheetTrace& sheet : Trace(args)) {
      std::vector<std::string> header;
      for (const QJsonObject& op : sheet.ops)
        if (IsHeaderGlyph(op)) header.push_back(Key(op));
      std::vector<std::string> expected;
      for (const QJsonObject& op : c.header) expected.push_back(Key(op));
      // Compares lists, not sets, so the order name, open, close is part of what is checked.
      EXPECT_EQ(header, expected) << "sheet " << sheet.sheet;
    }
  }
}

// Whatever the type and options: one begin/end a sheet, the slots of the grid,
// every digit of every problem once (no leading zeros), a times sign, a pen and
// a rule for each, and the products in slot order exactly when answers are on.
TEST_F(PrintCommand, EverySheetDrawsExactlyItsProblems) {
  struct Case {
    const char* type;
    const char* problems;
    // The same number as problems, kept as a size to compare with the counts below.
    size_t shown;
    bool answers;
  };
  const Case cases[] = {
      {"one-by-two", "10", 10, true},     {"two-by-two", "15", 15, false},
      {"three-by-two", "20", 20, true},   {"mixed-by-two", "25", 25, false},
      {"mixed-by-three", "30", 30, true}, {"mixed-by-two", "40", 40, true},
      {"mixed-by-three", "40", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", " + c.problems + " problems" + (c.answers ? ", answers" : ""));
    // Without the name header the remaining pictures are digits and times signs, which the
    // counting below relies on.
    std::vector<std::string> args = {"--type", c.type, "--problems", c.problems, "--sheets", "3", "--no-name"};
    if (c.answers) args.push_back("--answers");
    const std::vector<SheetTrace> sheets = Trace(args);
    ASSERT_EQ(sheets.size(), 3u);
    for (size_t k = 0; k < sheets.size(); ++k) {
      const SheetTrace& sheet = sheets[k];
      // Sheets are numbered from 1 in the trace.
      EXPECT_EQ(sheet.sheet, static_cast<int>(k) + 1);
      // No page or paper is given, so this pins the default page, in pixels.
      EXPECT_EQ(sheet.page, (QJsonArray{4960, 7016}));
      ASSERT_EQ(sheet.problems.size(), c.shown);

      // Digits are pooled over the sheet: 12 x 34 adds 1, 2, 3 and 4. to_string writes no leading
      // zeros, so a drawn one would be a digit too many.
      std::multiset<std::string> digits;
      std::vector<std::string> products;
      for (const Problem& p : sheet.problems) {
        for (const int n : {p.multiplicand, p.multiplier})
          for (const char digit : std::to_string(n)) digits.insert(std::string(1, digit));
        products.push_back(std::to_string(Product(p)));
      }
      std::multiset<std::string> drawnDigits;
      size_t times = 0;
      // A picture that is not a times sign lands among the digits, so one with an unexpected name
      // breaks the comparison instead of being skipped.
      for (const QJsonObject& op : OpsNamed(sheet, "image")) {
        const std::string glyph = op.value("glyph").toString().toStdString();
        if (glyph == "times")
          ++times;
        else
          drawnDigits.insert(glyph);
      }
      EXPECT_EQ(drawnDigits, digits) << "sheet " << sheet.sheet;
      EXPECT_EQ(times, c.shown);
      EXPECT_EQ(OpsNamed(sheet, "line").size(), c.shown);
      const std::vector<QJsonObject> pens = OpsNamed(sheet, "pen");
      EXPECT_EQ(pens.size(), c.shown);
      for (const QJsonObject& pen : pens) EXPECT_EQ(pen.value("width").toInt(), 2);

      std::vector<std::string> texts;
      for (const QJsonObject& op : OpsNamed(sheet, "text")) texts.push_back(op.value("text").toString().toStdString());
      // As lists these must match in order too, so the products have to be drawn in slot order.
      // Without answers, no text may be drawn.
      EXPECT_EQ(texts, c.answers ? products : std::vector<std::string>{}) << "sheet " << sheet.sheet;
      // Each product comes with a font call of its own; without answers there are none.
      EXPECT_EQ(OpsNamed(sheet, "font").size(), c.answers ? c.shown : 0u);
    }
  }
}

TEST_F(PrintCommand, TraceFileHoldsWhatStandardOutputShows) {
  // The seed is shared by both runs, so that their problems, and with them the two outputs, can be
  // equal byte for byte.
  const std::vector<std::string> args = {"print", "--type", "three-by-two", "--sheets", "2", "--answers", "--seed", "9"};
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--trace", Path("sheets.jsonl")});
  std::vector<std::string> toOut = args;
  toOut.insert(toOut.end(), {"--trace", "-"});
  const ProcessResult file = Morvela(toFile);
  const ProcessResult out = Morvela(toOut);
  ASSERT_EQ(file.status, 0) << file.err;
  ASSERT_EQ(out.status, 0) << out.err;
  // With a file as the target, nothing may go to standard output as well.
  EXPECT_EQ(file.out, "");
  std::ostringstream written;
  written << std::ifstream(Path("sheets.jsonl")).rdbuf();
  EXPECT_EQ(written.str(), out.out);
  // Keeps the comparison above from passing on two empty outputs.
  EXPECT_EQ(ParseTrace(written.str()).size(), 2u);
}

TEST_F(PrintCommand, StandardErrorHoldsOnlyTheProgramsOwnLines) {
  // As under cron, ssh or a container, where no session sets up a runtime folder.
  env_["XDG_RUNTIME_DIR"] = std::nullopt;
  // A refused argument ends with status 2 and one exact line. The whole of standard error is
  // compared, so a warning from Qt before or after it would fail.
  const ProcessResult bad = Morvela({"print", "--type", "two-by-two", "--problems", "12"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "morvela: --problems takes 10, 15, 20, 25, 30 or 40, not '12'\n");
  const ProcessResult trace = Morvela({"print", "--type", "two-by-two", "--trace", "-"});
  EXPECT_EQ(trace.status, 0);
  EXPECT_EQ(trace.err, "");
  // Repeats the check for a PDF, with the runtime folder still unset, since this takes another
  // output path than the trace.
  const ProcessResult pdf = Morvela({"print", "--type", "two-by-two", "--pdf", Path("a.pdf")});
  EXPECT_EQ(pdf.status, 0);
  EXPECT_EQ(pdf.err, "");
}

// --- PDF files ---

int PdfPages(const std::string& file) {
  std::smatch match;
  // Kept in a variable because the match points into this string and is read after the search.
  const std::string info = Tool({"pdfinfo", file}).out;
  // Yields -1 when pdfinfo shows no page count, which cannot equal an expected number of sheets.
  return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : -1;
}

// Width and height in points, as the page is seen (its rotation applied).
std::pair<long, long> PdfPageSize(const std::string& file) {
  const std::string info = Tool({"pdfinfo", file}).out;
  std::smatch size, rotation;
  // An unreadable size gives a pair that matches no paper.
  if (!std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) return {-1, -1};
  // Paper sizes are seldom whole points: A4 is about 595.28 x 841.89, which rounds to 595 x 842.
  const long w = std::lround(std::stod(size[1])), h = std::lround(std::stod(size[2]));
  // A rotation of 90 or 270 leaves a remainder of 90 and swaps the sides; 0 and 180 do not. A
  // missing rotation line counts as upright.
  const bool turned = std::regex_search(info, rotation, std::regex(R"(Page rot:\s+(\d+))")) &&
                      (std::stoi(rotation[1]) % 180) != 0;
  return turned ? std::pair{h, w} : std::pair{w, h};
}

// The text of each page.
std::vector<std::string> PdfText(const std::string& file) {
  std::string text = Tool({"pdftotext", file, "-"}).out;
  std::vector<std::string> pages;
  std::string::size_type start = 0, end;
  // pdftotext ends each page with a form feed, so "7\f12\f" gives two pages, and a blank page
  // still gets its entry. Text after the last form feed is left out.
  while ((end = text.find('\f', start)) != std::string::npos) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

// The problems each sheet shows, from the CSV of the same seed.
std::vector<std::vector<Problem>> ShownProblems(const std::string& type, int sheets, int seed, size_t shown) {
  // Relies on the problems command and print making the same problems from the same type, sheet
  // count and seed.
  const ProcessResult csv = RunProcess({MORVELA_EXE, "problems", "--type", type, "--sheets",
                                        std::to_string(sheets), "--seed", std::to_string(seed)});
  EXPECT_EQ(csv.status, 0) << csv.err;
  // One list for each sheet from the start, so callers can index by sheet even if the CSV lacks
  // its lines.
  std::vector<std::vector<Problem>> problems(static_cast<size_t>(sheets));
  const std::vector<std::string> lines = Lines(csv.out);
  for (size_t i = 1; i < lines.size(); ++i) {
    int sheet = 0, slot = 0, m = 0, b = 0;
    // All four leading numbers must be read; further columns on the line are ignored. The sheet is
    // checked before it is used as an index, and slots beyond shown are dropped, because the CSV
    // may hold more problems than a page prints.
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d", &sheet, &slot, &m, &b) == 4 && sheet >= 1 &&
        sheet <= sheets && static_cast<size_t>(slot) <= shown)
      problems[static_cast<size_t>(sheet - 1)].push_back({m, b});
  }
  return problems;
}

TEST_F(PrintCommand, PdfHasOnePageASheet) {
  for (const int sheets : {1, 3}) {
    const std::string file = Path("sheets" + std::to_string(sheets) + ".pdf");
    const ProcessResult run = Morvela({"print", "--type", "three-by-two", "--sheets", std::to_string(sheets), "--pdf", file});
    ASSERT_EQ(run.status, 0) << run.err;
    // With a PDF as the target, standard output stays empty.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PdfPages(file), sheets);
  }
}

TEST_F(PrintCommand, PdfPaperFollowsTheChoice) {
  struct Case {
    std::vector<std::string> args;
    long width, height;
  };
  // Sizes are in points, 72 to the inch: Letter's 8.5 x 11 inches are 612 x 792. Landscape swaps
  // the two, and a lower resolution must leave the paper's size as it is.
  const Case cases[] = {
      {{}, 595, 842},
      {{"--paper", "A4"}, 595, 842},
      {{"--paper", "Letter"}, 612, 792},
      {{"--paper", "Legal"}, 612, 1008},
      {{"--paper", "A3"}, 842, 1191},
      {{"--paper", "B5"}, 499, 709},
      {{"--landscape"}, 842, 595},
      {{"--paper", "Letter", "--landscape"}, 792, 612},
      {{"--paper", "A4", "--resolution", "300"}, 595, 842},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += ' ' + arg;
    SCOPED_TRACE(shown.empty() ? "defaults" : shown);
    // A new file name for each case, so the size read back cannot come from an earlier case's PDF.
    const std::string file = Path("paper" + std::to_string(n++) + ".pdf");
    std::vector<std::string> args = {"print", "--type", "mixed-by-two", "--sheets", "2", "--pdf", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PdfPageSize(file), std::pair(c.width, c.height));
    EXPECT_EQ(PdfPages(file), 2);
  }
}

TEST_F(PrintCommand, PdfEmbedsEachPictureOnce) {
  const std::string file = Path("twenty.pdf");
  const ProcessResult run = Morvela(
      {"print", "--type", "mixed-by-three", "--sheets", "20", "--problems", "40", "--answers", "--pdf", file});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(PdfPages(file), 20);
  // page num type width height color comp bpc enc interp object ID ...
  std::set<std::string> objects;
  std::set<int> pagesWithImages;
  // Captures the page number and the object ID, or [inline] in its place. The heading and the
  // dashes under it do not start with a number, so they do not match.
  const std::regex row(R"(^\s*(\d+)\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+(\d+\s+\d+|\[inline\]))");
  for (const std::string& line : Lines(Tool({"pdfimages", "-list", file}).out)) {
    std::smatch match;
    if (!std::regex_search(line, match, row)) continue;
    pagesWithImages.insert(std::stoi(match[1]));
    // A picture shared between pages is listed on each of them with the same ID, so the set counts
    // it once.
    objects.insert(match[2]);
  }
  // Checks that the listing was understood and no page is without pictures; otherwise the upper
  // limit below could pass on too few rows.
  EXPECT_EQ(pagesWithImages.size(), 20u);
  EXPECT_FALSE(objects.empty());
  // Ten digits, the times sign and the header's name, open and close make 14. A picture stored
  // anew for a later page would go over this.
  EXPECT_LE(objects.size(), 14u);
  EXPECT_EQ(objects.count("[inline]"), 0u) << "inline images are copied onto every page";
}

TEST_F(PrintCommand, PdfCarriesTheProductsAsTextOnlyWithAnswers) {
  const int seed = 4711;
  // 20 is the number of problems on a sheet when --problems is left out, as in the runs below.
  const std::vector<std::vector<Problem>> problems = ShownProblems("mixed-by-three", 3, seed, 20);
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "answers" : "no answers");
    const std::string file = Path(answers ? "answers.pdf" : "plain.pdf");
    std::vector<std::string> args = {"print", "--type", "mixed-by-three", "--sheets", "3",
                                     "--seed", std::to_string(seed), "--pdf", file};
    if (answers) args.push_back("--answers");
    const ProcessResult run = Morvela(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> pages = PdfText(file);
    ASSERT_EQ(pages.size(), 3u);
    for (size_t k = 0; k < pages.size(); ++k) {
      // Stays empty without answers, so the page may then hold no number as text. The problems'
      // own digits are pictures, which pdftotext does not read.
      std::multiset<std::string> products;
      if (answers)
        for (const Problem& p : problems[k]) products.insert(std::to_string(Product(p)));
      EXPECT_EQ(NumbersIn(pages[k]), products) << "page " << k + 1 << ":\n" << pages[k];
    }
  }
}

TEST_F(PrintCommand, UnwritablePdfPathFailsWithoutAFile) {
  const std::string missing = "/nonexistent-dir-of-morvela/x.pdf";
  const std::string folder = Path("folder");
  fs::create_directory(folder);
  // Two ways to fail: a file in a folder that does not exist, and a path that is itself a folder.
  for (const std::string& target : {missing, folder}) {
    SCOPED_TRACE(target);
    const ProcessResult run = Morvela({"print", "--type", "one-by-two", "--sheets", "2", "--pdf", target});
    // Status 1 marks output that failed; refused arguments give 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 tests the start of the line without searching the rest.
    EXPECT_EQ(lines[0].rfind("morvela: ", 0), 0u) << run.err;
    EXPECT_NE(lines[0].find(target), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("0 of 2 sheets printed"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(fs::is_directory(folder));
  // The folder must still be empty, so not even a temporary file may be left in it.
  EXPECT_TRUE(fs::is_empty(folder));
}

// Output that cannot be written is a failure, never a silent success: Qt's
// PDF writer and buffered streams would otherwise swallow the error.
TEST_F(PrintCommand, OutputLostOnAFullDeviceIsAFailure) {
  struct Case {
    std::vector<std::string> args;
    // True where the program writes to standard output, which the shell then sends to the full
    // device; the other cases name the device as their file.
    bool standardOutputFull;
  };
  const Case cases[] = {
      {{"print", "--type", "one-by-two", "--pdf", "/dev/full"}, false},
      {{"print", "--type", "one-by-two", "--trace", "/dev/full"}, false},
      {{"print", "--type", "one-by-two", "--problems", "10", "--no-name", "--trace", "-"}, true},
      {{"problems", "--type", "one-by-two"}, true},
  };
  for (const Case& c : cases) {
    // The shell takes the first argument after the script as $0, here the program, and the rest as
    // "$@", quoted so that each stays whole. exec replaces the shell, so the status and standard
    // error are the program's own.
    std::vector<std::string> argv = {"sh", "-c", c.standardOutputFull ? "exec \"$0\" \"$@\" >/dev/full" : "exec \"$0\" \"$@\"",
                                     MORVELA_EXE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.back());
    const ProcessResult run = RunProcess(argv, env_);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("morvela: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    // The problems command prints no sheets, so its message has no such count.
    if (c.args.front() == "print") {
      EXPECT_NE(run.err.find("0 of 1 sheets printed"), std::string::npos) << run.err;
    }
  }
  // Still the device it was: a failed write must not replace it with a file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(PrintCommand, BadArgumentsWriteNothing) {
  // Shared by all the cases: neither file may exist after a refused run, so nothing has to be
  // cleared between them.
  const std::string pdf = Path("out.pdf");
  const std::string trace = Path("out.jsonl");
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must show
  };
  // Each case has one thing wrong and names the text the message must contain. An empty value has
  // nothing to show, so there the option itself is expected.
  const Case cases[] = {
      {{"--type", "two-by-two", "--problems", "12", "--pdf", pdf}, "12"},
      {{"--type", "two-by-two", "--problems", "", "--pdf", pdf}, "--problems"},
      {{"--type", "two-by-two", "--paper", "A5", "--pdf", pdf}, "A5"},
      {{"--type", "two-by-two", "--page", "0x5", "--trace", trace}, "0x5"},
      {{"--type", "two-by-two", "--page", "4960", "--trace", trace}, "4960"},
      {{"--type", "two-by-two", "--pdf", pdf, "--trace", trace}, "--trace"},
      {{"--type", "two-by-two", "--resolution", "0", "--pdf", pdf}, "0"},
      {{"--type", "two-by-two", "--resolution", "fine", "--pdf", pdf}, "fine"},
      {{"--type", "two-by-three", "--pdf", pdf}, "two-by-three"},
      {{"--type", "two-by-two", "--sheets", "-3", "--pdf", pdf}, "-3"},
      {{"--type", "two-by-two", "--seed", "x", "--trace", trace}, "x"},
      {{"--type", "two-by-two", "--pdf", pdf, "extra"}, "extra"},
      {{"--type", "two-by-two", "--staple", "--pdf", pdf}, "staple"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The quotes make an empty argument visible in the trace of a failure.
    for (const std::string& arg : c.args) shown += " '" + arg + "'";
    SCOPED_TRACE("morvela print" + shown);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "print");
    const ProcessResult run = Morvela(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    // Asserts, since lines[0] is read next. Exactly one line also rules out a usage text after the
    // message.
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(trace));
  }
}

} // namespace
} // namespace morvela
