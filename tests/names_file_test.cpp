// Names files as teachers have them: exported by a Japanese spreadsheet
// (Shift_JIS, CSV, tab-separated) or typed in any editor.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "cli/names_file.h"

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

TEST_F(NamesFile, GivesTheNamesOfEveryUsualExport) {
  const struct {
    const char* what;
    std::string bytes;
    Names names;
  } cases[] = {
      // 山田 太郎 / 佐藤 花子 / ①組 in CP932, as Excel saves them.
      {"Shift_JIS", "\x8e\x52\x93\x63\x20\x91\xbe\x98\x59\r\n\x8d\xb2\x93\xa1\x81\x40\x89\xd4\x8e\x71\r\n\x87\x40\x91\x67\r\n",
       {"山田 太郎", "佐藤\u3000花子", "①組"}},
      {"CSV with a heading", "番号,氏名\n1,山田 太郎\n2,佐藤 花子\n", {"山田 太郎", "佐藤 花子"}},
      {"CSV numbered, no heading", "1,山田 太郎\n2,佐藤 花子\n", {"山田 太郎", "佐藤 花子"}},
      {"CSV in Shift_JIS", "\x94\xd4\x8d\x86,\x8e\x81\x96\xbc\r\n1,\x8e\x52\x93\x63\r\n", {"山田"}},
      {"CSV quoted", "No,名前,ふりがな\n1,\"Smith, Ben\",スミス\n\"2\",\"あお\"\"い\",あおい\n", {"Smith, Ben", "あお\"い"}},
      {"CSV heading without a word for it", "No,Name\n1,Ann\n", {"Ann"}},
      {"tab-separated", "出席番号\t氏名\n01\t山田 太郎\n02\t佐藤 花子\n", {"山田 太郎", "佐藤 花子"}},
      {"a plain list keeps its commas", "Smith, Ben\nあおい\n", {"Smith, Ben", "あおい"}},
      {"a byte order mark", "\xef\xbb\xbf" "あおい\nBen\n", {"あおい", "Ben"}},
      // か + combining ゛ is が; controls dropped; CR alone ends a line; a
      // line of a zero-width space and a line of controls are no names.
      {"normalised", "\xe3\x81\x8b\xe3\x82\x99ん\rB\x01" "en\n\xe2\x80\x8b\n\x07\x1b\n　\n", {"がん", "Ben"}},
      {"right to left", "שלום\n", {"שלום"}},
      // A direction override would print the rest of the name reversed; a
      // zero-width space inside a name is invisible.
      {"format characters dropped", "山田\u202eabc太郎\n佐\u200b藤\n", {"山田abc太郎", "佐藤"}},
      {"a plain list's heading", "氏名\n山田太郎\n佐藤花子\n", {"山田太郎", "佐藤花子"}},
      {"a class's title above the heading", "1年2組,,\n番号,氏名\n1,山田太郎\n2,佐藤花子\n", {"山田太郎", "佐藤花子"}},
      {"a plain list's quoted name", "\"山田 \"\"タロ\"\" 太郎\"\nあおい\n", {"山田 \"タロ\" 太郎", "あおい"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadNames(Write(c.bytes)), c.names);
  }
}

TEST_F(NamesFile, RefusesWhatIsNoNamesFileSayingWhereItStops) {
  const std::string longName(kMostNameCharacters + 1, 'x');
  std::string many;
  for (std::size_t i = 0; i <= kMostNames; ++i) {
    many += 'n';
    many += std::to_string(i);
    many += '\n';
  }
  const struct {
    const char* what;
    std::string file;
    NamesError::Reason reason;
    std::int64_t line;
  } cases[] = {
      {"neither encoding", Write("Ann\nBen\n\x81\x39\xff\n"), NamesError::Reason::NotText, 3},
      // Each line is text, in one encoding or the other: the first line the
      // file's encoding cannot read.
      {"UTF-8 then Shift_JIS", Write("\xe3\x81\x82\n\x82\xa0\n"), NamesError::Reason::NotText, 2},
      {"Shift_JIS then UTF-8", Write("Ann\r\n\x82\xa0\r\n\x82\xa2\r\n\xe3\x81\x82\r\n"), NamesError::Reason::NotText, 4},
      {"UTF-8, then neither", Write("\xe3\x81\x82\nBen\n\xff\n"), NamesError::Reason::NotText, 3},
      {"a name too long", Write("Ann\n\n" + longName + "\n"), NamesError::Reason::NameTooLong, 3},
      {"too many names", Write(many), NamesError::Reason::TooManyNames, static_cast<std::int64_t>(kMostNames) + 1},
      {"too large", Write(std::string(kMostNamesFileBytes + 1, 'a')), NamesError::Reason::TooLarge, 0},
      {"nothing printable", Write("\n \x01\n,\n"), NamesError::Reason::NoNames, 0},
      {"a device", "/dev/zero", NamesError::Reason::NotAFile, 0},
      {"a folder", dir_.path().toStdString(), NamesError::Reason::NotAFile, 0},
      {"missing", dir_.filePath(QStringLiteral("missing")).toStdString(), NamesError::Reason::Unreadable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadNames(c.file);
      ADD_FAILURE() << "read";
    } catch (const NamesError& error) {
      EXPECT_EQ(error.reason(), c.reason) << error.what();
      EXPECT_EQ(error.line(), c.line) << error.what();
    }
  }
}

// The longest name still reads; the limit is in characters, not bytes.
TEST_F(NamesFile, TheLongestNameIsStillAName) {
  std::string name;
  for (std::size_t i = 0; i < kMostNameCharacters; ++i) name += "あ";
  EXPECT_EQ(ReadNames(Write(name + "\n")), Names{name});
}

} // namespace
} // namespace morvela
