/*
 * Keeps the window's choices in QSettings and reads them back against their defaults. LoadChoices
 * starts from a default WindowChoices and lets a stored value in only where it reads; SaveChoices
 * writes under the same key constants, so a change of format has to be made on both sides. A
 * stored paper that cannot be used is carried as text in UnreadPaper, until DropUnusablePaper
 * turns it into a message before a run.
 */
#include "window/window_settings.h"

#include <QSettings>
#include <QSizeF>

#include <cmath>
#include <string_view>
#include <utility>

#include "problems/kind_choices.h"
#include "sheet/answer_qr.h"
#include "sheet/page_bounds.h"

namespace morvela {
namespace {

// These keys are the stored format: after a rename the value under the old key is no longer found,
// and the choice goes back to its default.
const QString kSheets = QStringLiteral("window/sheets");
const QString kNameHeader = QStringLiteral("window/nameHeader");
const QString kAnswers = QStringLiteral("window/answers");
const QString kProblemCount = QStringLiteral("window/problemCountChoice");
const QString kPreview = QStringLiteral("menu/previewFirst");
const QString kKeys = QStringLiteral("menu/answerKeys");
const QString kCode = QStringLiteral("menu/sheetCode");
const QString kHeading = QStringLiteral("menu/heading");
const QString kGrid = QStringLiteral("menu/grid");
const QString kNumbers = QStringLiteral("menu/numbers");
const QString kQr = QStringLiteral("menu/qrCode");
const QString kPageAddress = QStringLiteral("menu/pageAddress");
const QString kMonoKeys = QStringLiteral("menu/monoKeys");
const QString kQueue = QStringLiteral("printer/queue");
const QString kFile = QStringLiteral("printer/file");
const QString kPaper = QStringLiteral("printer/paper");
const QString kPaperSize = QStringLiteral("printer/paperSizeMillimetres");
const QString kOrientation = QStringLiteral("printer/orientation");
// By the names of the command line, which stay as they are whatever rows the
// table of kinds gains.
const QString kKindType = QStringLiteral("kinds/type");
const QString kKindLevel = QStringLiteral("kinds/level");
const QString kKindProblems = QStringLiteral("kinds/problems");
// A ready-made review by its command-line name, empty for one's own; one's
// own as its review file's text.
const QString kReviewReady = QStringLiteral("reviews/ready");
const QString kReviewLargePrint = QStringLiteral("reviews/largePrint");
const QString kReviewOwn = QStringLiteral("reviews/own");

// canConvert looks at the types and not at the content, so a text that is no number would still
// pass for an int. Read therefore serves for texts here, while numbers and booleans have readers
// that check what the text says.
template <typename T>
T Read(const QSettings& settings, const QString& key, T fallback) {
  const QVariant value = settings.value(key);
  if (!value.isValid() || !value.canConvert<T>()) return fallback;
  return value.value<T>();
}

// Compared as text, because an INI file hands back strings while a stored bool turns into the same
// two words. A missing key gives an empty text and so the fallback, as does "1".
bool ReadBool(const QSettings& settings, const QString& key, bool fallback) {
  const QString text = settings.value(key).toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

// A missing key gives an empty text, which toInt refuses, so missing and malformed values both
// come out as nullopt: "12" gives 12, "12a" nothing.
std::optional<std::int32_t> ReadInt(const QSettings& settings, const QString& key) {
  bool ok = false;
  const int value = settings.value(key).toString().toInt(&ok);
  return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

std::optional<QSizeF> ReadMillimetres(const QString& text) {
  // "210x297" gives 210 by 297; a text with one part or three gives nothing. The range is not
  // looked at here but in ReadPaper.
  const QStringList size = text.split(QLatin1Char('x'));
  if (size.size() != 2) return std::nullopt;
  bool widthOk = false, heightOk = false;
  const double width = size[0].toDouble(&widthOk), height = size[1].toDouble(&heightOk);
  if (!widthOk || !heightOk) return std::nullopt;
  return QSizeF(width, height);
}

bool Fits(const QPageSize& paper) {
  const QSizeF size = paper.size(QPageSize::Millimeter);
  return PaperFits(size.width(), size.height());
}

// A standard paper by its key as Qt names it ("A4", "B5" for JIS B5,
// "ISOB5"), or as a printer's list names it ("JISB5", Qt's name without its
// spaces); any other by its size in millimetres, which is kept with every
// paper.
std::optional<QPageSize> PaperOf(const QString& key, const QString& millimetres) {
  // Qt's own key comes first, so that a standard paper keeps its identity whatever size is stored
  // beside it. Custom lies within the range of ids but stands for no one size, so it is passed
  // over.
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
    if (sizeId != QPageSize::Custom && QPageSize::key(sizeId) == key) return QPageSize(sizeId);
  }
  // Reached only with a key Qt does not know. The fuzzy match takes a size slightly off a standard
  // paper as that paper; any other size becomes a custom one.
  if (const std::optional<QSizeF> size = ReadMillimetres(millimetres))
    return QPageSize(*size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  // The last resort, when no size can be read either: Qt's "JIS B5" without its space matches a
  // stored "JISB5", in capitals or not.
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
    if (sizeId != QPageSize::Custom &&
        QPageSize::name(sizeId).remove(QLatin1Char(' ')).compare(key, Qt::CaseInsensitive) == 0)
      return QPageSize(sizeId);
  }
  return std::nullopt;
}

void ReadPaper(const QSettings& settings, KeptPrinterSetup& printer) {
  // No key means that no paper was chosen: Paper and UnreadPaper both stay empty, and nothing is
  // said before the run.
  const QString key = Read<QString>(settings, kPaper, {});
  if (key.isEmpty()) return;
  const QString millimetres = Read<QString>(settings, kPaperSize, {});
  const std::optional<QPageSize> paper = PaperOf(key, millimetres);
  // Exactly one of the two fields is set from here on. A paper that reads but that PaperFits
  // refuses is treated like an unreadable one: key "X9" with "10x10" would be reported as "X9
  // (10x10 mm)".
  if (paper && paper->isValid() && Fits(*paper))
    printer.Paper = paper;
  else
    printer.UnreadPaper = millimetres.isEmpty() ? key : QStringLiteral("%1 (%2 mm)").arg(key, millimetres);
}

// A match by id is enough; otherwise both sides must differ by less than 1 mm, so 210 by 297
// matches an offered 209.9 by 297. Custom is kept out of the id test because two custom papers
// share that id with different sizes.
bool Offers(const QList<QPageSize>& offered, const QPageSize& paper) {
  const QSizeF size = paper.size(QPageSize::Millimeter);
  for (const QPageSize& candidate : offered) {
    if (paper.id() != QPageSize::Custom && candidate.id() == paper.id()) return true;
    const QSizeF other = candidate.size(QPageSize::Millimeter);
    if (std::abs(other.width() - size.width()) < 1 && std::abs(other.height() - size.height()) < 1) return true;
  }
  return false;
}

// A string_view need not end in a zero, so its length is passed along.
QString NameOf(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A kind that is not known keeps the default; a level or count the kind does
// not offer falls back to one it does.
KindChoice ReadKind(const QSettings& settings) {
  KindChoice kind;
  const std::optional<TSheetType> type =
      SheetTypeNamed(Read<QString>(settings, kKindType, {}).toStdString());
  // Leaves before the level and the count are read, as those were stored for a kind that is not
  // known here.
  if (!type) return kind;
  kind.Type = *type;
  const std::optional<SheetLevel> level = SheetLevelNamed(Read<QString>(settings, kKindLevel, {}).toStdString());
  // The type has to be set by now: which levels and counts are offered depends on it.
  if (level) kind.Level = LevelOffered(kind.Type, *level);
  if (const std::optional<std::int32_t> number = ReadInt(settings, kKindProblems))
    kind.Problems = ProblemCountFromNumber(*number).value_or(kind.Problems);
  // Runs even when no count was stored, so that the default of twenty is fitted to the kind as
  // well.
  kind.Problems = CountOffered(kind.Type, kind.Problems);
  return kind;
}

// One's own review as it was kept, where it still reads; a ready-made one
// that is not known any more keeps the default, as does one's own that no
// longer reads.
ReviewChoice ReadReview(const QSettings& settings) {
  ReviewChoice review;
  // Read before the ready-made name, because an empty name below counts only if there are parts of
  // one's own. The bytes stay in a local variable since the string_view only points into them.
  const QByteArray own = Read<QString>(settings, kReviewOwn, {}).toUtf8();
  const auto read = ReadReviewFile(std::string_view(own.constData(), static_cast<std::size_t>(own.size())));
  if (const auto* named = std::get_if<NamedReview>(&read)) review.Own = *named;
  // Tells a name never saved from one saved empty: the first keeps the default row 0, the second
  // stands for one's own review.
  if (!settings.contains(kReviewReady)) return review;
  const QString ready = Read<QString>(settings, kReviewReady, {});
  if (ready.isEmpty()) {
    // Without parts the default row stays, since with Ready empty Chosen would build a review from
    // no parts.
    if (!review.Own.Parts.empty()) review.Ready.reset();
  } else if (const std::optional<std::size_t> row = ReadyReviewNamed(ready.toStdString())) {
    review.Ready = row;
  }
  // Large print belongs to ready-made reviews, so it is false for one's own whatever was stored.
  review.LargePrint = review.Ready && ReadBool(settings, kReviewLargePrint, false);
  return review;
}

} // namespace

WindowChoices LoadChoices(const QSettings& settings) {
  WindowChoices choices;
  choices.Sheets = ReadInt(settings, kSheets).value_or(choices.Sheets);
  choices.NameHeader = ReadBool(settings, kNameHeader, choices.NameHeader);
  choices.Answers = ReadBool(settings, kAnswers, choices.Answers);
  // Kept as the count's choice, the radio item it was saved from.
  if (const std::optional<std::int32_t> choice = ReadInt(settings, kProblemCount))
    choices.Problems = ProblemCountAtChoice(*choice).value_or(choices.Problems);
  choices.Preview = ReadBool(settings, kPreview, choices.Preview);
  choices.Keys = ReadBool(settings, kKeys, choices.Keys);
  choices.Code = ReadBool(settings, kCode, choices.Code);
  choices.Heading = ReadBool(settings, kHeading, choices.Heading);
  choices.Grid = ReadBool(settings, kGrid, choices.Grid);
  choices.Numbers = ReadBool(settings, kNumbers, choices.Numbers);
  choices.Qr = ReadBool(settings, kQr, choices.Qr);
  choices.MonoKeys = ReadBool(settings, kMonoKeys, choices.MonoKeys);
  // An address edited into something no link can start with is dropped.
  const QString address = Read<QString>(settings, kPageAddress, {});
  // The check returns a fault when there is one, so an empty result means the address is taken.
  if (!CheckPageAddress(address.toStdString())) choices.PageAddress = address;
  if (settings.contains(kQueue) || settings.contains(kFile) || settings.contains(kPaper)) {
    KeptPrinterSetup printer;
    printer.Queue = Read<QString>(settings, kQueue, {});
    printer.File = Read<QString>(settings, kFile, {});
    ReadPaper(settings, printer);
    const QString orientation = Read<QString>(settings, kOrientation, {});
    // Any other text leaves the orientation unset, which differs from choosing portrait.
    if (orientation == QLatin1String("portrait")) printer.Orientation = QPageLayout::Portrait;
    if (orientation == QLatin1String("landscape")) printer.Orientation = QPageLayout::Landscape;
    choices.Printer = printer;
  }
  choices.Kind = ReadKind(settings);
  choices.Review = ReadReview(settings);
  return choices;
}

void SaveChoices(QSettings& settings, const WindowChoices& choices) {
  settings.setValue(kSheets, choices.Sheets);
  settings.setValue(kNameHeader, choices.NameHeader);
  settings.setValue(kAnswers, choices.Answers);
  // This count is stored as its choice but the kind's count below as its number. LoadChoices reads
  // them with ProblemCountAtChoice and ProblemCountFromNumber, so the two forms must not be mixed.
  settings.setValue(kProblemCount, ChoiceOf(choices.Problems));
  settings.setValue(kPreview, choices.Preview);
  settings.setValue(kKeys, choices.Keys);
  settings.setValue(kCode, choices.Code);
  settings.setValue(kHeading, choices.Heading);
  settings.setValue(kGrid, choices.Grid);
  settings.setValue(kNumbers, choices.Numbers);
  settings.setValue(kQr, choices.Qr);
  settings.setValue(kMonoKeys, choices.MonoKeys);
  settings.setValue(kPageAddress, choices.PageAddress);
  settings.setValue(kKindType, NameOf(RowOf(choices.Kind.Type).Name));
  settings.setValue(kKindLevel, NameOf(RowOf(choices.Kind.Level).Name));
  settings.setValue(kKindProblems, NumberOf(choices.Kind.Problems));
  const ReviewChoice& review = choices.Review;
  // An empty name marks one's own review, which ReadReview tells apart from a missing key. at()
  // throws if the row is outside the list.
  settings.setValue(kReviewReady, review.Ready ? NameOf(ReadyReviews.at(*review.Ready).Name) : QString());
  settings.setValue(kReviewLargePrint, review.LargePrint);
  // Removed rather than left alone, so that an earlier review of one's own does not come back.
  if (review.Own.Parts.empty())
    settings.remove(kReviewOwn);
  else
    settings.setValue(kReviewOwn, QString::fromStdString(WriteReviewFile(review.Own)));
  // All five go first because those below are written only when they hold something. Otherwise a
  // change from a PDF file to a queue would leave the old file in place, and a setup given up
  // would return at the next start.
  for (const QString& key : {kQueue, kFile, kPaper, kPaperSize, kOrientation}) settings.remove(key);
  if (const auto& printer = choices.Printer) {
    // Written even when empty: the key's presence tells LoadChoices that a setup was kept, here
    // one for the default printer.
    settings.setValue(kQueue, printer->Queue);
    if (!printer->File.isEmpty()) settings.setValue(kFile, printer->File);
    if (printer->Paper) {
      // Qt's own key for a standard paper: a printer's list may name it
      // otherwise ("JISB5" for Qt's "B5"). The size goes with it, so that
      // any paper comes back.
      const QPageSize::PageSizeId id = printer->Paper->id();
      settings.setValue(kPaper, id == QPageSize::Custom ? printer->Paper->key() : QPageSize::key(id));
      const QSizeF size = printer->Paper->size(QPageSize::Millimeter);
      // A4 becomes "210x297". arg writes a number with a decimal point whatever the system's
      // language, the form that ReadMillimetres splits and reads.
      settings.setValue(kPaperSize, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    }
    if (printer->Orientation)
      settings.setValue(kOrientation, *printer->Orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                     : QStringLiteral("portrait"));
  }
}

// Gives one message at most and changes kept along with it. An unread paper is dealt with first;
// ReadPaper leaves Paper empty in that case, so there is nothing more to drop.
QString DropUnusablePaper(KeptPrinterSetup& kept, const QList<QPageSize>& offered) {
  const QString instead = kept.File.isEmpty() ? QStringLiteral("プリンターの通常の用紙に印刷します。")
                                              : QStringLiteral("A4 の用紙で書き出します。");
  if (!kept.UnreadPaper.isEmpty()) {
    // Taken out and cleared in one step, so that the message comes once and not before each run.
    const QString paper = std::exchange(kept.UnreadPaper, QString());
    // Both texts go into one arg call, so a "%2" within the stored paper's text is not taken for a
    // placeholder.
    return QStringLiteral("前に選んだ用紙「%1」は読み取れないか、使えない大きさです。\n%2\n\n"
                          "用紙は「印刷設定」で選び直せます。")
        .arg(paper, instead);
  }
  // An empty list means the printer's papers are not known, which is no ground for dropping the
  // choice.
  if (!kept.Paper || offered.isEmpty() || Offers(offered, *kept.Paper)) return {};
  // The name has to be taken before the reset, which destroys the paper it comes from.
  const QString paper = kept.Paper->name();
  kept.Paper.reset();
  return QStringLiteral("前に選んだ用紙「%1」は、プリンター「%2」では使えなくなりました。\n%3\n\n"
                        "用紙は「印刷設定」で選び直せます。")
      .arg(paper, kept.Queue.isEmpty() ? QStringLiteral("通常使うプリンター") : kept.Queue, instead);
}

} // namespace morvela
