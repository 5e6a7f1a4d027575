// `morvela problems`: the CSV of the fills, run as a user runs it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <set>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace morvela {
namespace {

using testing::Lines;
using testing::ProcessResult;
using testing::RunProcess;

// The slot count of one fill, which sizes every expected output: ExpectFills multiplies it by the
// sheet count and derives each record's sheet and slot from it. It also bounds how many problems
// the comparison with `print` can look up on a sheet.
constexpr int kSlotsPerFill = 41;
const std::string kHeader = "sheet,slot,multiplicand,multiplier,kind";

// Runs the real executable and hands back its exit status and both output streams. The arguments
// are taken by value because the program path is inserted at the front, so a caller can pass the
// same vector twice, as the same-seed test does.
ProcessResult Morvela(std::vector<std::string> args) {
  args.insert(args.begin(), MORVELA_EXE);
  return RunProcess(args);
}

// One CSV line, with the fields in the column order of kHeader. Records fills them by position, so
// a change of column order must be made in both places.
struct Record {
  int sheet, slot, multiplicand, multiplier, kind;
};

// The records after the header; a malformed line fails the test.
std::vector<Record> Records(const std::string& csv) {
  std::vector<Record> records;
  const std::vector<std::string> lines = Lines(csv);
  EXPECT_FALSE(lines.empty());
  // EXPECT_FALSE does not stop the function, so this return keeps lines.front() off an empty
  // vector.
  if (lines.empty()) return records;
  EXPECT_EQ(lines.front(), kHeader);
  records.reserve(lines.size());
  for (size_t i = 1; i < lines.size(); ++i) {
    Record r{};
    char rest = 0;
    // The trailing %c is there to catch leftovers: a good line converts exactly five fields.
    // "1,2,34,12" converts four and "1,2,34,12,1x" converts six, so both are rejected.
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d,%d%c", &r.sheet, &r.slot, &r.multiplicand,
                    &r.multiplier, &r.kind, &rest) != 5) {
      ADD_FAILURE() << "malformed line " << i + 1 << ": '" << lines[i] << "'";
      // Drops the records already parsed, so a caller never compares a partly read fill.
      return {};
    }
    records.push_back(r);
  }
  return records;
}

// The rules of each sheet type, checked on the finished pair.
bool FirstPartialProductCarriesOnce(int m, int b) {
  // Works only on the units digit of the multiplier. a2 is not reduced modulo 10, so m must be at
  // most 999; the three-by-two entry checks that range first.
  const int a0 = m % 10, a1 = m / 10 % 10, a2 = m / 100, b0 = b % 10;
  // s1 is what the tens column adds up: the carry of the units product plus the units of the tens
  // product. s2 is the same for the hundreds column, without a carry out of s1.
  const int s1 = a0 * b0 / 10 + a1 * b0 % 10;
  const int s2 = a1 * b0 / 10 + a2 * b0 % 10;
  // Both low products must have two digits, and exactly one of the two sums must reach 10. For 122
  // x 19 the products are 18 and 18, s1 = 1 + 8 = 9 and s2 = 1 + 9 = 10, so it holds. For 486 x 37
  // the sums are 10 and 13, so it does not.
  return a0 * b0 >= 10 && a1 * b0 >= 10 && ((s1 < 10) != (s2 < 10));
}

// One digit from 2, two digits with a tens digit from 2, or any three digits.
bool MixedMultiplicand(int m) { return (m >= 2 && m <= 9) || (m >= 20 && m <= 999); }

// Looks at the units and tens digits of the multiplicand only; the hundreds digit may give a
// two-digit product, since nothing stands to its left. So 900 x 99 passes although 9 x 9 is 81,
// while 35 x 12 fails on 5 x 2 = 10.
bool FirstPartialProductCarriesNever(int m, int b) {
  const int b0 = b % 10;
  return m % 10 * b0 <= 9 && m / 10 % 10 * b0 <= 9;
}

// What the tests know of a sheet type: the value given to --type, the number expected in the kind
// column, and the predicate that a multiplicand and multiplier must satisfy, in that order.
struct SheetType {
  const char* name;
  int kind;
  std::function<bool(int, int)> produces;
};

// Drives both the lookup by name and the parameterized tests, so an entry added here is run
// through every EachType test. Each predicate tests the ranges before the carry rule, which relies
// on them.
const SheetType kTypes[] = {
    {"one-by-two", 2, [](int m, int b) { return m >= 2 && m <= 9 && b >= 10 && b <= 99; }},
    {"two-by-two", 2, [](int m, int b) { return m >= 10 && m <= 99 && b >= 10 && b <= 99; }},
    {"three-by-two", 2,
     [](int m, int b) {
       return m >= 100 && m <= 999 && b >= 10 && b <= 99 && FirstPartialProductCarriesOnce(m, b);
     }},
    {"mixed-by-two", 1,
     [](int m, int b) {
       return MixedMultiplicand(m) && b >= 10 && b <= 99 && FirstPartialProductCarriesNever(m, b);
     }},
    {"mixed-by-three", 1,
     [](int m, int b) {
       return MixedMultiplicand(m) && b >= 100 && b <= 999 && FirstPartialProductCarriesNever(m, b);
     }},
};

const SheetType& Type(const std::string& name) {
  for (const SheetType& type : kTypes)
    if (name == type.name) return type;
  // A misspelt type name in a test ends in an exception instead of a check against the wrong
  // rules.
  throw std::invalid_argument(name);
}

// The checks above are the oracle of every test here: hold them to the rules' own examples.
TEST(SheetTypeRules, AgreeWithTheKnownPairs) {
  struct Case {
    const char* type;
    int m, b;
    bool produced;
  };
  // The rejected pairs fail for different reasons: 222 x 15 has sums 1 and 1, so no carry, and 999
  // x 99 has 9 and 9; 12 x 11 and 1 x 50 fail on the multiplicand's range alone, 5 x 22 on the
  // product 10.
  const Case cases[] = {
      {"three-by-two", 122, 19, true},   {"three-by-two", 345, 67, true},
      {"three-by-two", 759, 28, true},   {"three-by-two", 222, 15, false},
      {"three-by-two", 123, 45, false},  {"three-by-two", 999, 99, false},
      {"three-by-two", 486, 37, false},  {"mixed-by-two", 5, 21, true},
      {"mixed-by-two", 34, 12, true},    {"mixed-by-two", 43, 32, true},
      {"mixed-by-two", 444, 22, true},   {"mixed-by-two", 900, 99, true},
      {"mixed-by-two", 987, 41, true},   {"mixed-by-two", 999, 11, true},
      {"mixed-by-two", 5, 22, false},    {"mixed-by-two", 35, 12, false},
      {"mixed-by-two", 445, 22, false},  {"mixed-by-two", 12, 11, false},
      {"mixed-by-two", 1, 50, false},    {"mixed-by-three", 5, 121, true},
      {"mixed-by-three", 34, 512, true}, {"mixed-by-three", 123, 333, true},
      {"mixed-by-three", 999, 101, true}, {"mixed-by-three", 5, 122, false},
      {"mixed-by-three", 34, 513, false}, {"mixed-by-three", 10, 100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Type(c.type).produces(c.m, c.b), c.produced) << c.type << ' ' << c.m << " x " << c.b;
}

// Sheets 1..sheets in order, slots 1..41 in order, pairs of the type, distinct
// within a sheet, Kind the type's.
void ExpectFills(const std::vector<Record>& records, const SheetType& type, int sheets) {
  // A fatal failure here leaves only this helper; the calling test carries on. The cast makes the
  // product a size_t multiplication.
  ASSERT_EQ(records.size(), static_cast<size_t>(sheets) * kSlotsPerFill);
  int failures = 0;
  std::set<std::pair<int, int>> seen;
  // Stops after ten bad records, so a systematic error in a run of thousands of sheets does not
  // flood the log.
  for (size_t i = 0; i < records.size() && failures < 10; ++i) {
    const Record& r = records[i];
    // The expected position follows from the index alone: record 40 is sheet 1, slot 41, and
    // record 41 is sheet 2, slot 1.
    const int sheet = static_cast<int>(i) / kSlotsPerFill + 1;
    const int slot = static_cast<int>(i) % kSlotsPerFill + 1;
    // Pairs need to be distinct only within a sheet, so the set starts afresh at each first slot.
    if (slot == 1) seen.clear();
    // The insert comes last, so a pair is remembered only if the record passed the other checks.
    // Pairs are ordered: 12 x 34 and 34 x 12 count as different.
    const bool ok = r.sheet == sheet && r.slot == slot && r.kind == type.kind &&
                    type.produces(r.multiplicand, r.multiplier) &&
                    seen.insert({r.multiplicand, r.multiplier}).second;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << type.name << ": record " << i + 1 << " is " << r.sheet << ',' << r.slot << ','
                    << r.multiplicand << ',' << r.multiplier << ',' << r.kind << "; expected sheet "
                    << sheet << ", slot " << slot << ", kind " << type.kind
                    << ", a pair of the type not yet on the sheet";
    }
  }
}

TEST(ProblemsCommand, StartsWithTheHeader) {
  // Without --sheets a single sheet is expected, which the last check of this test relies on.
  const ProcessResult run = Morvela({"problems", "--type", "two-by-two", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_FALSE(run.out.empty());
  // Comparing one character past the header pins the line ending to a bare newline.
  EXPECT_EQ(run.out.substr(0, kHeader.size() + 1), kHeader + "\n");
  EXPECT_EQ(run.out.back(), '\n');
  ExpectFills(Records(run.out), Type("two-by-two"), 1);
}

TEST(ProblemsCommand, ZeroSheetsGiveOnlyTheHeader) {
  const ProcessResult run = Morvela({"problems", "--type", "mixed-by-two", "--sheets", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kHeader + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(ProblemsCommand, FiveThousandSheetsOfMixedByThreeAllObeyTheRules) {
  const ProcessResult run =
      Morvela({"problems", "--type", "mixed-by-three", "--sheets", "5000", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Record> records = Records(run.out);
  // 5000 sheets of 41 slots make 205000; the literal keeps this check independent of
  // kSlotsPerFill.
  EXPECT_EQ(records.size(), 205000u);
  ExpectFills(records, Type("mixed-by-three"), 5000);
}

class EachType : public ::testing::TestWithParam<SheetType> {};

// GoogleTest finds this overload through the namespace of SheetType and uses it to show the
// parameter by name; the std::function member has no readable form.
void PrintTo(const SheetType& type, std::ostream* out) { *out << type.name; }

// GoogleTest allows only letters, digits and underscores in a parameter's test name, so
// "one-by-two" becomes "onebytwo". The results must stay unique across kTypes.
std::string TestName(const ::testing::TestParamInfo<SheetType>& type) {
  std::string name = type.param.name;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(ProblemsCommand, EachType, ::testing::ValuesIn(kTypes), TestName);

// Picks one sheet's records in their original order; a sheet number that does not occur gives an
// empty list.
std::vector<Record> Sheet(const std::vector<Record>& records, int sheet) {
  std::vector<Record> out;
  for (const Record& r : records)
    if (r.sheet == sheet) out.push_back(r);
  return out;
}

// Leaves out the sheet number on purpose, so that sheet 3 of one run can be compared with sheet 1
// of another. Order matters, and two empty lists count as the same.
bool SameProblems(const std::vector<Record>& a, const std::vector<Record>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].slot != b[i].slot || a[i].multiplicand != b[i].multiplicand ||
        a[i].multiplier != b[i].multiplier || a[i].kind != b[i].kind)
      return false;
  return true;
}

TEST_P(EachType, FillsObeyTheTypesRulesAndKind) {
  const ProcessResult run = Morvela({"problems", "--type", GetParam().name, "--sheets", "4", "--seed", "2024"});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectFills(Records(run.out), GetParam(), 4);
}

TEST_P(EachType, SameSeedGivesTheSameOutput) {
  const std::vector<std::string> args = {"problems", "--type", GetParam().name, "--sheets", "3", "--seed", "4242"};
  const ProcessResult first = Morvela(args);
  const ProcessResult second = Morvela(args);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
}

TEST_P(EachType, SheetKOfSeedSIsSheetOneOfSeedSPlusKMinusOne) {
  const ProcessResult run = Morvela({"problems", "--type", GetParam().name, "--sheets", "4", "--seed", "900"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Record> records = Records(run.out);
  for (int k = 1; k <= 4; ++k) {
    // Sheet k is drawn as if it were a single sheet with its own seed: with 900 as the base, sheet
    // 1 matches seed 900 and sheet 4 matches seed 903.
    const ProcessResult alone =
        Morvela({"problems", "--type", GetParam().name, "--seed", std::to_string(900 + k - 1)});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(SameProblems(Sheet(records, k), Sheet(Records(alone.out), 1))) << "sheet " << k;
  }
}

TEST_P(EachType, WithoutASeedEverySheetGetsFreshProblems) {
  const ProcessResult run = Morvela({"problems", "--type", GetParam().name, "--sheets", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Record> records = Records(run.out);
  ExpectFills(records, GetParam(), 2);
  std::vector<Record> second = Sheet(records, 2);
  for (Record& r : second) r.sheet = 1;
  // One differing slot is enough; the two sheets may still share pairs.
  EXPECT_FALSE(SameProblems(Sheet(records, 1), second));
}

// The printing command fills its sheets from the same seed in the same way:
// the problems a sheet shows are the first Columns x Rows slots of its fill.
TEST(ProblemsCommand, SameSeedGivesTheProblemsThatPrintDraws) {
  struct Case {
    const char* type;
    const char* problems;
    size_t shown;
  };
  const Case cases[] = {{"one-by-two", "10", 10},   {"two-by-two", "15", 15},
                        {"three-by-two", "20", 20}, {"mixed-by-two", "30", 30},
                        {"mixed-by-three", "40", 40}, {"mixed-by-two", "25", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " with " + c.problems + " problems");
    const ProcessResult csv = Morvela({"problems", "--type", c.type, "--sheets", "2", "--seed", "31337"});
    // The dash sends the trace to standard output, where it is read as one JSON object per line.
    const ProcessResult trace = Morvela({"print", "--type", c.type, "--sheets", "2", "--seed", "31337",
                                         "--problems", c.problems, "--trace", "-"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(trace.status, 0) << trace.err;
    const std::vector<Record> records = Records(csv.out);
    int begins = 0;
    for (const std::string& line : Lines(trace.out)) {
      const QJsonObject op = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
      // Only the "begin" operations carry the problem list. A line that is not a JSON object
      // parses to an empty one and is skipped here too.
      if (op.value("op").toString() != "begin") continue;
      ++begins;
      const int sheet = op.value("sheet").toInt();
      const std::vector<Record> fill = Sheet(records, sheet);
      const QJsonArray shown = op.value("problems").toArray();
      ASSERT_EQ(static_cast<size_t>(shown.size()), c.shown) << "sheet " << sheet;
      // Guards the indexing below. It also catches a missing sheet number, which reads as 0 and
      // selects no records.
      ASSERT_GE(fill.size(), c.shown);
      for (size_t i = 0; i < c.shown; ++i) {
        const QJsonArray pair = shown[static_cast<qsizetype>(i)].toArray();
        EXPECT_EQ(pair[0].toInt(), fill[i].multiplicand) << "sheet " << sheet << ", slot " << i + 1;
        EXPECT_EQ(pair[1].toInt(), fill[i].multiplier) << "sheet " << sheet << ", slot " << i + 1;
      }
    }
    // Without this count, a trace with no "begin" line would pass with nothing compared.
    EXPECT_EQ(begins, 2);
  }
}

TEST(ProblemsCommand, BadArgumentsAreNamedOnOneLineAndExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must show
  };
  // Each entry pairs a faulty call with text the error must contain. An empty value cannot be seen
  // in a message, so there the option's name is looked for. 4294967296 is 2^32, one more than a
  // 32-bit unsigned integer holds.
  const Case cases[] = {
      {{"problems", "--type", "four-by-four"}, "four-by-four"},
      {{"problems", "--sheets", "2"}, "--type"},
      {{"problems", "--type", "one-by-two", "--sheets", "-1"}, "-1"},
      {{"problems", "--type", "one-by-two", "--sheets", "1.5"}, "1.5"},
      {{"problems", "--type", "one-by-two", "--sheets", "abc"}, "abc"},
      {{"problems", "--type", "one-by-two", "--sheets", "99999999999"}, "99999999999"},
      {{"problems", "--type", "one-by-two", "--sheets", ""}, "--sheets"},
      {{"problems", "--type", "one-by-two", "--colour"}, "colour"},
      {{"problems", "--type", "one-by-two", "--seed", "-1"}, "-1"},
      {{"problems", "--type", "one-by-two", "--seed", "x"}, "x"},
      {{"problems", "--type", "one-by-two", "--seed", "4294967296"}, "4294967296"},
      {{"problems", "--type", "one-by-two", "stray"}, "stray"},
      {{"problems", "--type"}, "--type"},
      {{"problem", "--type", "one-by-two"}, "problem"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The quotes keep an empty argument visible in the failure trace.
    for (const std::string& arg : c.args) shown += " '" + arg + "'";
    SCOPED_TRACE("morvela" + shown);
    const ProcessResult run = Morvela(c.args);
    EXPECT_EQ(run.status, 2);
    // Errors go to standard error alone, so a redirected CSV never receives message text.
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    // Must be fatal, because lines[0] is read next; it also ends the test, leaving later cases
    // unrun.
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
  }
}

} // namespace
} // namespace morvela
