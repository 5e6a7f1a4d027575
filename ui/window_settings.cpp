/*
 * Stores the window's choices in QSettings and reads them back. Loading starts from the defaults
 * of WindowChoices and replaces them with entries that can be read, so a missing or malformed
 * entry does not spoil the others. Saving writes the plain choices over the old ones and rebuilds
 * the printer entries from nothing. Both directions share the keys below and text forms such as
 * "landscape", so a change to either must be made on both sides, and a renamed key loses what was
 * stored under it.
 */
#include "ui/window_settings.h"

#include <QSettings>
#include <QSizeF>

namespace morvela {
namespace {

const QString kSheets = QStringLiteral("window/sheets");
const QString kNameHeader = QStringLiteral("window/nameHeader");
const QString kAnswers = QStringLiteral("window/answers");
const QString kProblemCount = QStringLiteral("window/problemCountChoice");
const QString kPreview = QStringLiteral("menu/previewFirst");
const QString kKeys = QStringLiteral("menu/answerKeys");
const QString kCode = QStringLiteral("menu/sheetCode");
const QString kHeading = QStringLiteral("menu/heading");
const QString kQueue = QStringLiteral("printer/queue");
const QString kFile = QStringLiteral("printer/file");
const QString kPaper = QStringLiteral("printer/paper");
const QString kPaperSize = QStringLiteral("printer/paperSizeMillimetres");
const QString kOrientation = QStringLiteral("printer/orientation");

template <typename T>
T Read(const QSettings& settings, const QString& key, T fallback) {
  // canConvert looks at the type, not the content: the text "abc" would pass for an int and give
  // 0. Numbers and flags therefore have readers of their own below.
  const QVariant value = settings.value(key);
  if (!value.isValid() || !value.canConvert<T>()) return fallback;
  return value.value<T>();
}

bool ReadBool(const QSettings& settings, const QString& key, bool fallback) {
  // Comparing as text accepts a real bool as well as the words an INI file gives back. Anything
  // else, such as "1", gives the fallback.
  const QString text = settings.value(key).toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

std::optional<std::int32_t> ReadInt(const QSettings& settings, const QString& key) {
  bool ok = false;
  // The ok flag tells a stored 0 from a missing entry or text such as "12abc", which give nullopt.
  const int value = settings.value(key).toString().toInt(&ok);
  return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

// A paper by the key Qt gives its standard sizes ("A4", "Letter"); any other
// by its size in millimetres.
std::optional<QPageSize> ReadPaper(const QSettings& settings) {
  const QString key = Read<QString>(settings, kPaper, {});
  if (key.isEmpty()) return std::nullopt;
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
    // Custom lies within the range of ids but has no fixed size, so it is passed over and read
    // from the stored measurements instead.
    if (sizeId != QPageSize::Custom && QPageSize::key(sizeId) == key) return QPageSize(sizeId);
  }
  // "100x148.5" gives two parts, 100 and 148.5. A missing entry splits into one empty part and so
  // gives no paper.
  const QStringList size = Read<QString>(settings, kPaperSize, {}).split(QLatin1Char('x'));
  if (size.size() != 2) return std::nullopt;
  bool widthOk = false, heightOk = false;
  const double width = size[0].toDouble(&widthOk), height = size[1].toDouble(&heightOk);
  if (!widthOk || !heightOk || width <= 0 || height <= 0) return std::nullopt;
  return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
}

} // namespace

WindowChoices LoadChoices(const QSettings& settings) {
  WindowChoices choices;
  choices.Sheets = ReadInt(settings, kSheets).value_or(choices.Sheets);
  choices.NameHeader = ReadBool(settings, kNameHeader, choices.NameHeader);
  choices.Answers = ReadBool(settings, kAnswers, choices.Answers);
  const std::int32_t problemCount = ReadInt(settings, kProblemCount).value_or(choices.ProblemCountChoice);
  // A number outside 0 to 5, say 7, leaves the default choice in place.
  if (problemCount >= 0 && problemCount <= 5) choices.ProblemCountChoice = problemCount;
  choices.Preview = ReadBool(settings, kPreview, choices.Preview);
  choices.Keys = ReadBool(settings, kKeys, choices.Keys);
  choices.Code = ReadBool(settings, kCode, choices.Code);
  choices.Heading = ReadBool(settings, kHeading, choices.Heading);
  // Saving a printer writes the queue even when it is empty, so a chosen default printer still
  // counts as a choice here.
  if (settings.contains(kQueue) || settings.contains(kFile) || settings.contains(kPaper)) {
    PrinterSetupChoice printer;
    printer.Queue = Read<QString>(settings, kQueue, {});
    printer.File = Read<QString>(settings, kFile, {});
    printer.Paper = ReadPaper(settings);
    const QString orientation = Read<QString>(settings, kOrientation, {});
    if (orientation == QLatin1String("portrait")) printer.Orientation = QPageLayout::Portrait;
    if (orientation == QLatin1String("landscape")) printer.Orientation = QPageLayout::Landscape;
    choices.Printer = printer;
  }
  return choices;
}

void SaveChoices(QSettings& settings, const WindowChoices& choices) {
  settings.setValue(kSheets, choices.Sheets);
  settings.setValue(kNameHeader, choices.NameHeader);
  settings.setValue(kAnswers, choices.Answers);
  settings.setValue(kProblemCount, choices.ProblemCountChoice);
  settings.setValue(kPreview, choices.Preview);
  settings.setValue(kKeys, choices.Keys);
  settings.setValue(kCode, choices.Code);
  settings.setValue(kHeading, choices.Heading);
  // The entries below are written only when they apply. Without this removal, a file name from an
  // earlier setup would survive a change to a real printer, and a cleared choice would come back
  // at the next start.
  for (const QString& key : {kQueue, kFile, kPaper, kPaperSize, kOrientation}) settings.remove(key);
  if (const auto& printer = choices.Printer) {
    settings.setValue(kQueue, printer->Queue);
    if (!printer->File.isEmpty()) settings.setValue(kFile, printer->File);
    if (printer->Paper) {
      settings.setValue(kPaper, printer->Paper->key());
      // A standard paper is found again by its key alone; only a custom one needs its
      // measurements.
      if (printer->Paper->id() == QPageSize::Custom) {
        const QSizeF size = printer->Paper->size(QPageSize::Millimeter);
        settings.setValue(kPaperSize, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
      }
    }
    if (printer->Orientation)
      settings.setValue(kOrientation, *printer->Orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                     : QStringLiteral("portrait"));
  }
}

} // namespace morvela
