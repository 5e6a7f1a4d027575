#include "names/names_file.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>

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
    return NamesError(Reason::TooLarge, NamesFaultText({NamesFault::TooLarge, 0}, fileName));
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

// Qt's codecs: its own UTF-8 decoder, and Shift_JIS as Windows writes it
// (windows-31j, through ICU).
class QtCodecs final : public TextCodecs {
public:
  std::optional<std::string> Decoded(std::string_view bytes, TextEncoding encoding) const override {
    // Stateless: a sequence cut short at the end is an error, not a wait for more.
    QStringDecoder decoder(encoding == TextEncoding::Utf8 ? "UTF-8" : "windows-31j",
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder.isValid() || decoder.hasError()) return std::nullopt;
    return text.toStdString();
  }
  std::string Composed(std::string_view text) const override {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
  }
};

Reason ReasonOf(NamesFault fault) {
  switch (fault) {
  case NamesFault::TooLarge: return Reason::TooLarge;
  case NamesFault::NotText: return Reason::NotText;
  case NamesFault::NoNames: return Reason::NoNames;
  case NamesFault::TooManyNames: return Reason::TooManyNames;
  case NamesFault::NameTooLong: return Reason::NameTooLong;
  }
  return Reason::NoNames;
}

} // namespace

std::vector<std::string> ReadNamesFile(const std::string& fileName) {
  const QByteArray bytes = ReadBytes(fileName);
  NamesRead read = ReadNames(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), QtCodecs());
  if (const auto* refused = std::get_if<NamesRefused>(&read))
    throw NamesError(ReasonOf(refused->Fault), NamesFaultText(*refused, fileName), refused->Line);
  return std::get<std::vector<std::string>>(std::move(read));
}

} // namespace morvela
