// The trace as the command line writes it to a file: the output side of the
// trace writer.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "outputs/destinations.h"
#include "sheet/print_run.h"
#include "support/test_glyphs.h"

namespace morvela {
namespace {

using testing::Glyphs;

RunRequest Request(std::int64_t sheets) {
  RunRequest request;
  request.Type = TSheetType::stThreeByTwo;
  request.Sheets = sheets;
  request.Options.Problems = ProblemCount::Ten;
  request.Seeds = SeedPlan::FromBase(500);
  return request;
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here; existence has to be checked separately.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QList<QJsonObject> JsonLines(const QByteArray& text) {
  QList<QJsonObject> lines;
  for (const QByteArray& line : text.split('\n')) {
    // Text ending in a newline splits into one piece too many: "a\nb\n" gives "a", "b" and an
    // empty piece, which is no line of the trace.
    if (line.isEmpty()) continue;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // line that does not parse fails the test but still adds an empty object, so later lines keep
    // their positions.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    lines.push_back(document.object());
  }
  return lines;
}

class TraceFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Declared before path_, whose initializer calls it: members are initialized in the order they
  // are declared.
  QTemporaryDir dir_;
  QString path_ = dir_.filePath(QStringLiteral("run.trace"));
};

TEST_F(TraceFileTest, AppearsOnlyWhenTheRunIsFinishedWithEveryLine) {
  const auto trace = OpenDestination(TraceTarget{path_.toStdString(), {4960, 7016}}, Glyphs());
  const std::vector<Sheet> sheets = FillSheets(Request(2));
  SheetOptions options;
  options.Problems = ProblemCount::Ten;
  // Sheet numbers start at 1 and the vector at 0, so sheet 1 is sheets[0].
  for (std::int64_t k = 1; k <= 2; ++k) PrintSheet(*trace, sheets[static_cast<std::size_t>(k - 1)], options, {k});
  EXPECT_FALSE(QFile::exists(path_)) << "nothing before the run is finished";
  trace->Finish();
  ASSERT_TRUE(QFile::exists(path_));

  const QList<QJsonObject> lines = JsonLines(ReadAll(path_));
  ASSERT_FALSE(lines.isEmpty());
  QList<QJsonObject> begins, ends;
  for (const QJsonObject& line : lines) {
    if (line.value("op") == "begin") begins.push_back(line);
    if (line.value("op") == "end") ends.push_back(line);
  }
  // These stop the test on a wrong count, because the loop below indexes both lists without
  // checking.
  ASSERT_EQ(begins.size(), 2);
  ASSERT_EQ(ends.size(), 2);
  EXPECT_EQ(lines.front(), begins[0]);
  EXPECT_EQ(lines.back(), ends[1]);
  for (int k = 1; k <= 2; ++k) {
    const QJsonObject& begin = begins[k - 1];
    EXPECT_EQ(begin.value("sheet").toInt(), k);
    EXPECT_EQ(begin.value("page").toArray(), (QJsonArray{4960, 7016}));
    const QJsonArray problems = begin.value("problems").toArray();
    const Sheet& sheet = sheets[static_cast<std::size_t>(k - 1)];
    ASSERT_EQ(problems.size(), 10);
    // Problems is read from index 1 while the JSON array starts at 0: entry 0 is compared with
    // Problems[1], entry 9 with Problems[10].
    EXPECT_EQ(problems[0].toArray(), (QJsonArray{qint64(sheet.Problems[1].First.Digits), qint64(sheet.Problems[1].Second.Digits)}));
    EXPECT_EQ(problems[9].toArray(), (QJsonArray{qint64(sheet.Problems[10].First.Digits), qint64(sheet.Problems[10].Second.Digits)}));
    EXPECT_EQ(ends[k - 1].value("sheet").toInt(), k);
  }
  // The first picture after the first page begins is the name label.
  EXPECT_EQ(lines[1].value("op"), "image");
  EXPECT_EQ(lines[1].value("glyph"), "name");
  EXPECT_EQ(lines[1].value("rect").toArray(), (QJsonArray{1240, 350, 582, 194}));
}

TEST_F(TraceFileTest, AnUnfinishedRunLeavesTheOlderFileAsItWas) {
  {
    // The inner block closes the file, flushing its bytes to disk before the trace is opened on
    // the same path.
    QFile old(path_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older trace\n");
  }
  {
    // The trace is destroyed at the end of this block without Finish, so the check after it sees
    // what an abandoned run leaves behind.
    const auto trace = OpenDestination(TraceTarget{path_.toStdString(), {4960, 7016}}, Glyphs());
    PrintSheet(*trace, FillSheet(TSheetType::stOneByTwo, 1), SheetOptions{}, {1});
  }
  EXPECT_EQ(ReadAll(path_), QByteArray("older trace\n"));
}

TEST_F(TraceFileTest, AFileThatCannotBeWrittenFailsAtOnce) {
  const QString blocked = dir_.filePath(QStringLiteral("no-such-folder/run.trace"));
  // The throw is expected from opening itself, before any sheet is begun.
  EXPECT_THROW(OpenDestination(TraceTarget{blocked.toStdString(), {4960, 7016}}, Glyphs()), PrintFailure);
}

TEST_F(TraceFileTest, TextIsEscapedAsJson) {
  // The space after \x1f matters: a hex escape takes every hex digit that follows, so an "e"
  // directly behind it would become part of the number.
  const std::string text = "q\"b\\s\n\t\x01\x1f end \xe3\x81\xaa";  // ends in the hiragana な
  {
    const auto trace = OpenDestination(TraceTarget{path_.toStdString(), {100, 100}}, Glyphs());
    Drawing& drawing = trace->BeginSheet({1, {}});
    drawing.TextOut({3, 4}, text);
    trace->EndSheet();
    trace->Finish();
  }
  const QByteArray written = ReadAll(path_);
  // One newline each for begin, text and end. The newline inside the text must be written as an
  // escape, or the count would be 4.
  EXPECT_EQ(written.count('\n'), 3) << "every call on one line";
  // JSON allows no raw control character inside a string.
  for (const char raw : {'\x01', '\x1f', '\t'}) EXPECT_FALSE(written.contains(raw)) << int{raw};
  // A raw string literal, so these backslashes are the very characters expected in the file.
  EXPECT_TRUE(written.contains(R"(q\"b\\s\n\t\u0001\u001f)")) << written.toStdString();
  const QList<QJsonObject> lines = JsonLines(written);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1].value("op"), "text");
  EXPECT_EQ(lines[1].value("at").toArray(), (QJsonArray{3, 4}));
  // Parsing must give back the original bytes, which also covers the UTF-8 character that the
  // escape check above leaves out.
  EXPECT_EQ(lines[1].value("text").toString().toStdString(), text);
}

} // namespace
} // namespace morvela
