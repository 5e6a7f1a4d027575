#include "cli/names_file.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace morvela {
namespace {

using Reason = NamesError::Reason;

// The file's bytes. Opened without waiting, so that a pipe with no writer is
// refused instead of waiting for one; only a regular file is read, and no
// more of it than a names file may hold.
QByteArray ReadBytes(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw NamesError(Reason::Unreadable, "cannot read the names in " + fileName + ": " + std::strerror(errno));
  struct Closer {
    int Fd;
    ~Closer() { ::close(Fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0)
    throw NamesError(Reason::Unreadable, "cannot read the names in " + fileName + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    throw NamesError(Reason::NotAFile, "cannot read the names in " + fileName + ": it is not a plain file");
  const auto tooLarge = [&] {
    return NamesError(Reason::TooLarge, "the names in " + fileName + " are more than " +
                                            std::to_string(kMostNamesFileBytes / (1024 * 1024)) +
                                            " MB: a names file holds one name a line");
  };
  if (info.st_size > kMostNamesFileBytes) throw tooLarge();
  QByteArray bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw NamesError(Reason::Unreadable, "cannot read the names in " + fileName + ": " + std::strerror(errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + n > kMostNamesFileBytes) throw tooLarge();
    bytes.append(chunk, n);
  }
  return bytes;
}

// CR LF, LF and a CR alone each end a line.
QList<QByteArray> SplitLines(QByteArray bytes) {
  bytes.replace("\r\n", "\n");
  bytes.replace('\r', '\n');
  return bytes.split('\n');
}

std::optional<QString> Decoded(const QByteArray& bytes, const char* encoding) {
  // Stateless: a sequence cut short at the end is an error, not a wait for more.
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (!decoder.isValid() || decoder.hasError()) return std::nullopt;
  return text;
}

// UTF-8 when it is valid UTF-8; else Shift_JIS as Windows writes it (CP932,
// read through ICU), the usual export of a Japanese spreadsheet.
QStringList DecodedLines(const QByteArray& bytes, const std::string& fileName) {
  const QList<QByteArray> lines = SplitLines(bytes);
  for (const char* encoding : {"UTF-8", "windows-31j"}) {
    if (const std::optional<QString> text = Decoded(bytes, encoding)) {
      QStringList decoded;
      for (const QByteArray& line : lines) decoded << *Decoded(line, encoding);
      // Each line alone: a byte order mark is read once, at the start.
      return decoded;
    }
  }
  // Every line may be text in one encoding or the other, the file in
  // neither: it stops being text at the later of the first lines each
  // encoding cannot read.
  std::int64_t number = 0;
  for (const char* encoding : {"UTF-8", "windows-31j"}) {
    std::int64_t first = 1;
    while (first <= lines.size() && Decoded(lines[first - 1], encoding)) ++first;
    number = std::max(number, std::min<std::int64_t>(first, lines.size()));
  }
  throw NamesError(Reason::NotText,
                   "the names in " + fileName + " are not UTF-8 or Shift_JIS text (line " + std::to_string(number) + ")",
                   number);
}

// A line as a name is written: composed (か and a combining ゛ are one
// character, as a pupil writes it), without control characters but the tab
// that separates a table's fields, and without the invisible format
// characters (a byte-order mark, zero-width spaces, direction overrides that
// would print a name reversed).
QString Cleaned(const QString& line) {
  QString kept;
  for (const char32_t c : line.toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (c == U'\t' || (category != QChar::Other_Control && category != QChar::Other_Format))
      kept += QString::fromUcs4(&c, 1);
  }
  return kept.normalized(QString::NormalizationForm_C).trimmed();
}

bool HasPrintable(const QString& text) {
  for (const char32_t c : text.toUcs4())
    if (QChar::isPrint(c) && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format) return true;
  return false;
}

bool IsNumber(const QString& field) {
  if (field.isEmpty()) return false;
  for (const QChar c : field)
    if (!c.isDigit()) return false;
  return true;
}

// The fields of a line of a CSV or tab-separated export; a field in double
// quotes may hold the separator, and "" for a quote.
QStringList Fields(const QString& line, QChar separator) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
        field += c;
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"' && field.trimmed().isEmpty()) {
      quoted = true;
      field.clear();
    } else if (c == separator) {
      fields << field.trimmed();
      field.clear();
    } else {
      field += c;
    }
  }
  fields << field.trimmed();
  return fields;
}

// A table's separator: a tab wherever a line has one; a comma when every
// line with a name has one; none for a plain list, whose names may hold commas.
std::optional<QChar> SeparatorOf(const QStringList& lines) {
  bool anyLine = false, everyComma = true;
  for (const QString& line : lines) {
    if (line.contains(u'\t')) return u'\t';
    if (!HasPrintable(line)) continue;
    anyLine = true;
    everyComma &= line.contains(u',');
  }
  if (anyLine && everyComma) return u',';
  return std::nullopt;
}

bool HasNumber(const QStringList& fields) {
  for (const QString& field : fields)
    if (IsNumber(field)) return true;
  return false;
}

bool IsHeadingWord(const QString& field) {
  for (const char16_t* word : {u"氏名", u"名前", u"なまえ", u"生徒名", u"児童名"})
    if (field.contains(QString::fromUtf16(word))) return true;
  return field.compare(u"name", Qt::CaseInsensitive) == 0 || field.compare(u"names", Qt::CaseInsensitive) == 0;
}

// The first line of a table whose heading has no word for its names column
// ("No,Name" is found by its word) is its heading when it holds no number
// where the lines under it are numbered.
bool IsUnnamedHeading(const QStringList& fields, const std::optional<QStringList>& next) {
  return !HasNumber(fields) && next && HasNumber(*next);
}

// A line's fields; a plain list's line is one field, unquoted when it is
// quoted as a whole.
QStringList FieldsOf(const QString& line, std::optional<QChar> separator) {
  return Fields(line, separator.value_or(QChar(u'\0')));
}

// How many of a file's first lines may stand above a table's heading: a
// class's title ("1年2組"), a blank row of a spreadsheet.
constexpr int kLinesBeforeHeading = 3;

// Where the names begin: after a heading line that names the column (氏名,
// 名前, …) among the first lines, with whatever stands above it; else at the
// top.
qsizetype NamesStart(const QStringList& lines, std::optional<QChar> separator) {
  int seen = 0;
  for (qsizetype i = 0; i < lines.size() && seen < kLinesBeforeHeading; ++i) {
    if (!HasPrintable(lines[i])) continue;
    ++seen;
    const QStringList fields = FieldsOf(lines[i], separator);
    if (std::any_of(fields.begin(), fields.end(), IsHeadingWord)) return i + 1;
  }
  return 0;
}

QString NameOf(const QStringList& fields) {
  for (const QString& field : fields)
    if (!field.isEmpty() && !IsNumber(field)) return field;
  return {};
}

} // namespace

std::vector<std::string> ReadNames(const std::string& fileName) {
  QStringList lines = DecodedLines(ReadBytes(fileName), fileName);
  for (QString& line : lines) line = Cleaned(line);
  const std::optional<QChar> separator = SeparatorOf(lines);
  std::vector<std::string> names;
  const qsizetype start = NamesStart(lines, separator);
  // A heading found by its words has been skipped; else the first line may
  // still be a heading without one.
  bool first = start == 0;
  for (qsizetype i = start; i < lines.size(); ++i) {
    if (!HasPrintable(lines[i])) continue;
    const QStringList fields = FieldsOf(lines[i], separator);
    if (std::exchange(first, false) && separator) {
      std::optional<QStringList> next;
      for (qsizetype j = i + 1; j < lines.size() && !next; ++j)
        if (HasPrintable(lines[j])) next = Fields(lines[j], *separator);
      if (IsUnnamedHeading(fields, next)) continue;
    }
    const QString name = NameOf(fields);
    if (!HasPrintable(name)) continue;
    const auto line = static_cast<std::int64_t>(i + 1);
    if (static_cast<std::size_t>(name.toUcs4().size()) > kMostNameCharacters)
      throw NamesError(Reason::NameTooLong,
                       "the name on line " + std::to_string(line) + " of " + fileName + " is longer than " +
                           std::to_string(kMostNameCharacters) + " characters and would print too small to read",
                       line);
    if (names.size() == kMostNames)
      throw NamesError(Reason::TooManyNames,
                       fileName + " holds more than " + std::to_string(kMostNames) + " names (line " +
                           std::to_string(line) + ")",
                       line);
    names.push_back(name.toStdString());
  }
  if (names.empty()) throw NamesError(Reason::NoNames, fileName + " holds no names: one name a line");
  return names;
}

} // namespace morvela
