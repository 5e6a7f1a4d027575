// Names files as teachers have them: exported by a Japanese spreadsheet
// (Shift_JIS, CSV, tab-separated) or typed in any editor.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "names/character_classes.h"
#include "names/names_file.h"

namespace morvela {
namespace {

class NamesFile : public ::testing::Test {
protected:
  std::string Write(const std::string& bytes) {
    const std::string path = dir_.filePath(QStringLiteral("names%1.txt").arg(files_++)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  QTemporaryDir dir_;
  int files_ = 0;
};

using Names = std::vector<std::string>;

// A reason as the table of cases and the page's core name it.
std::string ReasonName(NamesError::Reason reason) {
  switch (reason) {
  case NamesError::Reason::Unreadable: return "unreadable";
  case NamesError::Reason::NotAFile: return "not-a-file";
  case NamesError::Reason::TooLarge: return "too-large";
  case NamesError::Reason::NotText: return "not-text";
  case NamesError::Reason::NoNames: return "no-names";
  case NamesError::Reason::TooManyNames: return "too-many-names";
  case NamesError::Reason::NameTooLong: return "name-too-long";
  }
  return "unknown";
}

// The table of cases the browser page reads too (web/tests): each list's
// bytes written to a file, and the names read from it or why there are none.
TEST_F(NamesFile, ReadsTheTableOfCasesAsThePageDoes) {
  QFile file(QStringLiteral(MORVELA_SOURCE_DIR "/tests/data/names_cases.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
  ASSERT_FALSE(cases.isEmpty());
  for (const QJsonValue& value : cases) {
    const QJsonObject c = value.toObject();
    SCOPED_TRACE(c.value("what").toString().toStdString());
    const int repeat = c.contains("repeat") ? c.value("repeat").toInt() : 1;
    const QByteArray once = c.contains("hex") ? QByteArray::fromHex(c.value("hex").toString().toLatin1())
                                              : c.value("text").toString().toUtf8();
    const std::string path = Write(once.repeated(repeat).toStdString());
    if (c.contains("refused")) {
      try {
        ReadNamesFile(path);
        ADD_FAILURE() << "read";
      } catch (const NamesError& error) {
        EXPECT_EQ(ReasonName(error.reason()), c.value("refused").toString().toStdString()) << error.what();
        EXPECT_EQ(error.line(), c.value("line").toInteger()) << error.what();
      }
      continue;
    }
    Names names;
    for (int i = 0; i < repeat; ++i)
      for (const QJsonValue& name : c.value("names").toArray()) names.push_back(name.toString().toStdString());
    EXPECT_EQ(ReadNamesFile(path), names);
  }
}

TEST_F(NamesFile, RefusesWhatIsNoPlainFile) {
  const struct {
    const char* what;
    std::string file;
    NamesError::Reason reason;
    std::int64_t line;
  } cases[] = {
      {"a device", "/dev/zero", NamesError::Reason::NotAFile, 0},
      {"a folder", dir_.path().toStdString(), NamesError::Reason::NotAFile, 0},
      {"missing", dir_.filePath(QStringLiteral("missing")).toStdString(), NamesError::Reason::Unreadable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadNamesFile(c.file);
      ADD_FAILURE() << "read";
    } catch (const NamesError& error) {
      EXPECT_EQ(error.reason(), c.reason) << error.what();
      EXPECT_EQ(error.line(), c.line) << error.what();
    }
  }
}

// The reader's classes of characters are those of Qt's own tables, which
// the desktop program read names with before: the same names are printable,
// invisible, spaces and digits for every code point.
TEST(CharacterClasses, AgreeWithQtForEveryCodePoint) {
  std::vector<char32_t> differ;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const CharacterClass cls = ClassOf(c);
    const QChar::Category category = QChar::category(c);
    const bool invisible = category == QChar::Other_Control || category == QChar::Other_Format;
    const bool printable = QChar::isPrint(c) && !QChar::isSpace(c) && !invisible;
    const bool agree = (cls == CharacterClass::Invisible) == invisible &&
                       (cls == CharacterClass::Graphic || cls == CharacterClass::Digit) == printable &&
                       (cls == CharacterClass::Digit) == (category == QChar::Number_DecimalDigit) &&
                       IsTrimmedSpace(c, cls) == QChar::isSpace(c);
    if (!agree) differ.push_back(c);
  }
  EXPECT_TRUE(differ.empty()) << differ.size() << " code points differ, the first U+" << std::hex
                              << static_cast<std::uint32_t>(differ.front()) << " (table of Unicode "
                              << CharacterClassesVersion() << ")";
}

} // namespace
} // namespace morvela
