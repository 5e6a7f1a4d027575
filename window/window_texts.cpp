/*
 * Puts the window's messages, labels and help into Japanese, from error values, counts and the
 * tables of kinds. The functions show nothing and change nothing; each returns a QString for its
 * caller to display. Text in UTF-8 mostly comes in through FromUtf8. The labels build on one
 * another: PartKindLabel and the table in AboutText take their words from KindLabel, and
 * ReviewProblem names a part through PartKindLabel.
 */
#include "window/window_texts.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "problems/kind_choices.h"
#include "sheet/review_layout.h"
#include "sheet/print_run.h"

namespace morvela {

namespace {

// Reads up to the closing zero of c_str(), so callers holding a string_view copy it into a
// std::string first.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// The service's or the system's own words, as a line of their own.
QString DetailLine(const std::string& detail) {
  // An empty detail gives an empty text, so callers append it without a test of their own.
  return detail.empty() ? QString() : QStringLiteral("\n（%1）").arg(FromUtf8(detail));
}

// Without a name the bare word for a printer is returned, so the sentences around it read properly
// either way.
QString PrinterName(const PrintFailureCause& cause) {
  return cause.Printer.empty() ? QStringLiteral("プリンター") : QStringLiteral("プリンター「%1」").arg(FromUtf8(cause.Printer));
}

} // namespace

QString PrintProblemText(const PrintFailureCause& cause) {
  const QString server = FromUtf8(cause.Server);
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when a PrintProblem is added. A value outside the cases reaches the last return and shows only
  // its detail.
  switch (cause.Problem) {
    case PrintProblem::Output:
      return QStringLiteral("ページを作成または出力できませんでした。") + DetailLine(cause.Detail);
    case PrintProblem::PrintingLibrary:
      return QStringLiteral("印刷に使うライブラリ（libcups）を読み込めません。") + DetailLine(cause.Detail);
    case PrintProblem::ServiceUnreachable:
      return QStringLiteral("印刷サービス（CUPS、%1）に接続できません。\nCUPS が動いているかお確かめください。").arg(server);
    case PrintProblem::ServiceSilent:
      return QStringLiteral("印刷サービス（CUPS、%1）が %2 秒たっても応答しませんでした。").arg(server).arg(cause.Seconds);
    case PrintProblem::ServiceBroken:
      return QStringLiteral("印刷サービス（CUPS、%1）から正しい応答がありませんでした。").arg(server) +
             DetailLine(cause.Detail);
    case PrintProblem::NoDefaultPrinter:
      return QStringLiteral("プリンターが設定されていません（通常使うプリンターがありません）。");
    case PrintProblem::NoSuchPrinter:
      // When an environment variable named the printer, the message gives the variable too, as
      // that is where the wrong name has to be changed.
      if (!cause.Variable.empty())
        return QStringLiteral("環境変数 %1 の指すプリンター「%2」がありません。")
            .arg(FromUtf8(cause.Variable), FromUtf8(cause.Printer));
      return QStringLiteral("%1がありません。").arg(PrinterName(cause));
    case PrintProblem::PrinterStopped:
      return QStringLiteral("%1は停止しています。このまま印刷しても、プリントは待ち行列に残ったままになります。")
                 .arg(PrinterName(cause)) +
             DetailLine(cause.Detail);
    case PrintProblem::PrinterRefused:
      return QStringLiteral("%1が印刷を受け付けませんでした。").arg(PrinterName(cause)) + DetailLine(cause.Detail);
    case PrintProblem::PageTooSmall:
      return QStringLiteral("用紙が小さすぎて、プリントが用紙からはみ出すか、つぶれてしまいます。\n"
                            "「印刷設定」で大きな用紙を選んでください。");
  }
  return DetailLine(cause.Detail);
}

QString FailureText(const PrintFailureCause& cause, std::int64_t printed, std::int64_t pages) {
  // The total fills its place before the printed count, against the order of the parameters:
  // printed 3 and pages 10 read as 10 枚中 3 枚.
  return QStringLiteral("印刷できませんでした。\n\n%1\n\n%2 枚中 %3 枚を印刷しました。")
      .arg(PrintProblemText(cause))
      .arg(pages)
      .arg(printed);
}

QString CancelledText(std::int64_t printed, std::int64_t withdrawn, std::int64_t pages) {
  const QString text = QStringLiteral("印刷を中止しました。\n\n%1 枚中 %2 枚を印刷しました。").arg(pages).arg(printed);
  // The line about withdrawn pages is left out when there are none. With 10 pages, 4 printed and 5
  // withdrawn, the text states 4 of 10 and then the 5; the numbers are not made to add up.
  if (withdrawn == 0) return text;
  return text + QStringLiteral("\nまだ印刷の始まっていなかった %1 枚は取り消しました。").arg(withdrawn);
}

QString ManyPagesQuestion(std::int64_t pages) {
  return QStringLiteral("%1 枚印刷します。よろしいですか？").arg(pages);
}

QString ProgressText(std::int64_t sheet, std::int64_t pages) {
  return QStringLiteral("印刷中 %1 / %2 枚").arg(sheet).arg(pages);
}

QString SheetCodeProblem(const QString& typed, const SheetCodeError& error) {
  QString reason;
  switch (error.Fault) {
    case SheetCodeFault::WrongLength:
      // The lengths, and the letters named in the next case, are written out in the words and not
      // taken from constants, so a change to the code's format has to be made here as well.
      reason = QStringLiteral("シート番号は英数字 12 文字か 14 文字です（- や空白は数えません）。"
                              "まとめプリントのシート番号は 13 文字か、16・19・22・25・28・31 文字です。");
      break;
    case SheetCodeFault::BadCharacter:
      reason = QStringLiteral("シート番号に使われない文字が入っています。使う文字は 0〜9 と、I・L・O・U を除く A〜Z です。");
      break;
    case SheetCodeFault::BadCheck:
      reason = QStringLiteral("どこかに打ち間違いがあるようです。シートの下の番号と 1 文字ずつ見比べてください。");
      break;
    case SheetCodeFault::UnknownVersion:
      reason = QStringLiteral("別の版の Morvela が作ったシート番号で、この版では印刷できません。");
      break;
    case SheetCodeFault::OutOfRange:
      reason = QStringLiteral("この番号の示すシートはありません。");
      break;
  }
  // The typed text can hold anything. Filling both places in one arg call leaves a typed "%2" as
  // it is; two calls in a row would put the reason into it.
  return QStringLiteral("「%1」はシート番号として読めません。\n\n%2").arg(typed, reason);
}

QString NamesProblem(const QString& fileName, const NamesError& error) {
  // Only the last part of the path is shown, without its folders.
  const QString name = QFileInfo(fileName).fileName();
  switch (error.reason()) {
    case NamesError::Reason::Unreadable:
      return QStringLiteral("名簿ファイル「%1」を読めませんでした。\n\nファイルがあるか、読む権限があるかをお確かめください。")
          .arg(name);
    case NamesError::Reason::NotAFile:
      return QStringLiteral("「%1」は名簿ファイルとして読めません。\n\n名前を 1 行に 1 人ずつ書いたテキストファイルを選んでください。")
          .arg(name);
    case NamesError::Reason::TooLarge:
      // The limit is kept in bytes and shown in megabytes of 1024 × 1024: 2097152 bytes would read
      // as 2 MB.
      return QStringLiteral("名簿ファイル「%1」は大きすぎます（%2 MB まで）。\n\n名前を 1 行に 1 人ずつ書いたテキストファイルを選んでください。")
          .arg(name)
          .arg(kMostNamesFileBytes / (1024 * 1024));
    case NamesError::Reason::NotText:
      return QStringLiteral("名簿ファイル「%1」の %2 行目は UTF-8 のテキストでもシフト JIS のテキストでもありません。\n\n"
                            "UTF-8 かシフト JIS で保存し直してください。")
          .arg(name)
          .arg(error.line());
    case NamesError::Reason::TooManyNames:
      return QStringLiteral("名簿ファイル「%1」の名前が多すぎます（%2 人まで）。\n\nファイルを分けて印刷してください。")
          .arg(name)
          .arg(kMostNames);
    case NamesError::Reason::NameTooLong:
      return QStringLiteral("名簿ファイル「%1」の %2 行目の名前が長すぎます（%3 文字まで）。\n\n"
                            "長い名前は小さくなりすぎて読めません。短くしてください。")
          .arg(name)
          .arg(error.line())
          .arg(kMostNameCharacters);
    // Leaves the switch for the return below, which also serves any value without a case, so that
    // a text comes back on every path.
    case NamesError::Reason::NoNames:
      break;
  }
  return QStringLiteral("名簿ファイル「%1」に名前がありません。\n\n1 行に 1 人ずつ名前を書いてください。").arg(name);
}

QString SheetTypeLabel(TSheetType type) {
  // Indexed by the enumerator's value, so the button types have to be 0 to 4 in this order.
  // IsButtonType keeps other types away from the array; they take their words from KindLabel.
  static const char16_t* const kWords[] = {u"1けた × 2けた", u"2けた × 2けた", u"3けた × 2けた",
                                           u"1〜3けた × 2けた（まぜて）", u"1〜3けた × 3けた（まぜて）"};
  // A view into the table's row, turned into a QString with its length because it need not end in
  // a zero.
  const std::string_view notation = RowOf(type).Notation;
  return QStringLiteral("%1　%2")
      .arg(QString::fromUtf8(notation.data(), static_cast<qsizetype>(notation.size())),
           IsButtonType(type) ? QString::fromUtf16(kWords[static_cast<std::size_t>(type)]) : KindLabel(type));
}

QString KindLabel(TSheetType type) { return FromUtf8(std::string(LabelOf(type))); }

QString LevelLabel(SheetLevel level) { return FromUtf8(std::string(RowOf(level).Words)); }

QString ProblemCountLabel(ProblemCount count) {
  // The window writes its counts in full-width figures: １０題.
  QString label = FromUtf8(LabelOf(count));
  // Moves each ASCII digit by its distance from 0: for 3 that distance is 3, which added to the
  // full-width ０ gives ３. Other characters stay as they are.
  for (QChar& c : label)
    if (c >= u'0' && c <= u'9') c = QChar(c.unicode() - u'0' + u'０');
  return label;
}

QString SampleText(TSheetType type, const Problem& problem) {
  return QStringLiteral("れい　") + FromUtf8(ProblemText(type, problem));
}

// at() throws for a row outside the list, so the row has to be one of ReadyReviews.
QString ReviewTitleLabel(std::size_t ready) { return FromUtf8(std::string(ReadyReviews.at(ready).Words)); }

QString PartKindLabel(TSheetType type) {
  // The first group holding the kind gives its heading; a kind that stands in no group gets its
  // label alone.
  for (const KindGroup& group : KindGroups())
    if (std::find(group.Kinds.begin(), group.Kinds.end(), type) != group.Kinds.end())
      return QString::fromStdString(group.Words) + QStringLiteral("　") + KindLabel(type);
  return KindLabel(type);
}

// An empty text means that neither check found anything. The faults come first, and the room on
// the page is worked out only for a review without one.
QString ReviewProblem(const Review& review) {
  if (const std::optional<ReviewFaultInfo> fault = FaultOfReview(review)) {
    switch (fault->Kind) {
      case ReviewFaultKind::NoParts: return QStringLiteral("大問を 1 つ以上加えてください。");
      case ReviewFaultKind::TooManyParts: return QStringLiteral("大問は %1 つまでです。").arg(fault->Most);
      case ReviewFaultKind::NoSuchKind:
      case ReviewFaultKind::NoSuchLevel:
        // Parts are counted from 0 in the code and from 1 on the screen, so Part 2 is shown as 大問
        // 3.
        return QStringLiteral("大問 %1 の問題の選び方は、その筆算にはありません。").arg(fault->Part + 1);
      case ReviewFaultKind::PartCount:
        return QStringLiteral("大問 %1 の題数は 1〜%2 題です。").arg(fault->Part + 1).arg(fault->Most);
      case ReviewFaultKind::TooManyProblems:
        // One fault covers two limits, told apart by Most: the limit for a whole review, or a
        // lower one that a certain kind brings with it. In the second case the part at fault names
        // that kind.
        if (fault->Most == kMostReviewProblems)
          return QStringLiteral("問題は合わせて %1 題までです。").arg(fault->Most);
        return QStringLiteral("%1 の入るまとめは、1 枚のプリントと同じく合わせて %2 題までです。")
            .arg(PartKindLabel(review.Parts.at(fault->Part).Type))
            .arg(fault->Most);
      case ReviewFaultKind::NotReadyReview:
      case ReviewFaultKind::OwnLargePrint: return QStringLiteral("このまとめは印刷できません。");
    }
  }
  // Zero faults do not mean that the sheet can be read: many parts can still press the cells below
  // the least size.
  const std::int32_t cell = ReviewRoomCell(review);
  if (cell >= kLeastReviewCell) return {};
  // The cell is turned into millimetres with one decimal: 120 × 25.4 / 600 = 5.08 is shown as 5.1.
  // The 6 mm is part of the words, so it has to be changed together with kLeastReviewCell.
  return QStringLiteral("大問が多く、B5 の用紙ではマス目が %1 mm と小さくなりすぎます（6 mm 以上がいります）。"
                        "大問か題数を減らしてください。")
      .arg(QString::number(cell * 25.4 / 600, 'f', 1));
}

QString ReviewFileProblem(const QString& fileName, const ReviewFileFault& fault) {
  const QString name = QFileInfo(fileName).fileName();
  if (fault.Line == 0)
    return QStringLiteral("まとめファイル「%1」を読めませんでした。\n\nまとめプリントで保存したファイルを選んでください。")
        .arg(name);
  return QStringLiteral("まとめファイル「%1」を読めませんでした。\n\n%2 行目が読めません。").arg(name).arg(fault.Line);
}

// The page has one placeholder, the number of pages above which the window asks first. Other
// limits, such as 6 parts and 40 problems in a review, stand in the words themselves and have to
// be changed by hand with the code, and a new menu entry needs a row of its own.
QString HelpPage() {
  return QStringLiteral(
      "<h3>Morvela の使い方</h3>"
      "<p>かけ算の筆算の練習プリントを印刷します。左の絵をクリックすると、その形の問題のプリントを"
      "「枚数」の数だけ印刷します。1 枚ごとに問題が変わります。</p>"
      "<table cellspacing='6'>"
      "<tr><td><b>左の 5 つの絵</b></td><td>上から順に 1けた×2けた、2けた×2けた、3けた×2けた、"
      "1〜3けた×2けた（まぜて）、1〜3けた×3けた（まぜて）のプリントを印刷します。</td></tr>"
      "<tr><td><b>枚数</b></td><td>1 回のクリックで印刷する枚数です。0 以下なら何も印刷しません。</td></tr>"
      "<tr><td><b>名前</b></td><td>チェックすると、プリントの上に「なまえ（　　）」の欄を付けます。</td></tr>"
      "<tr><td><b>答え</b></td><td>チェックすると、プリントの下に答えを小さく印刷します。</td></tr>"
      "<tr><td><b>１０題〜４０題</b></td><td>1 枚のプリントの問題の数です。</td></tr>"
      "<tr><td><b>印刷設定</b></td><td>プリンターと用紙を選びます。選ぶまでは通常使うプリンターに印刷します。</td></tr>"
      "</table>"
      "<h4>メニュー</h4>"
      "<table cellspacing='6'>"
      "<tr><td><b>ファイル ▸ ほかの筆算プリント</b></td><td>たし算・ひき算・かけ算・わり算の筆算から種類を選び、"
      "くり上がり・くり下がりなどの問題の選び方と題数（６題・８題は大きな字）を決めて印刷します。"
      "選んだ種類の問題の例が出ます。枚数・名前・答えと設定のメニューは絵のボタンと同じです。"
      "「クラス分を印刷」で、名簿の 1 人 1 枚ずつ印刷することもできます。</td></tr>"
      "<tr><td><b>ファイル ▸ まとめプリント</b></td><td>いくつかの種類の筆算を 1 枚にまぜた、単元や学期のまとめの"
      "プリントを印刷します。学年の単元ごとに用意したまとめ（大きな字にもできます）から選ぶか、「自分で作る」で"
      "大問ごとに筆算の種類・問題の選び方・題数を決めます（大問は 6 つ、問題は合わせて 40 題まで）。"
      "大問は加える・けす・上へ・下へで並べかえられ、名前をつけてファイルに保存し、あとで開けます。"
      "大問ごとに新しい行から、番号と種類の見出しを付けて印刷します。</td></tr>"
      "<tr><td><b>ファイル ▸ シート番号から印刷</b></td><td>プリントの下に印刷したシート番号を入力すると、"
      "同じプリントか、その解答ページをもう一度印刷します。</td></tr>"
      "<tr><td><b>ファイル ▸ クラス分を印刷</b></td><td>1 行に 1 人ずつ名前を書いたテキストファイル（UTF-8 かシフト JIS。"
      "表計算ソフトから書き出した CSV でもかまいません）を選ぶと、"
      "名前入りのプリントを 1 人 1 枚ずつ、みな違う問題で印刷します。</td></tr>"
      "<tr><td><b>設定 ▸ 印刷前にプレビュー</b></td><td>印刷する前に、プリントを画面で確かめます。"
      "プレビューの「印刷」で、見たとおりのプリントを印刷します。</td></tr>"
      "<tr><td><b>設定 ▸ 解答ページを付ける</b></td><td>プリントごとに、筆算の途中の式を赤で書いた解答ページを付けます。</td></tr>"
      "<tr><td><b>設定 ▸ シート番号を印刷</b></td><td>プリントの下にシート番号を小さく印刷します。</td></tr>"
      "<tr><td><b>設定 ▸ 見出しを付ける</b></td><td>名前の下に、プリントの種類（かけ算の筆算 3けた×2けた など）、"
      "月・日を書く欄と点数の欄を印刷します。</td></tr>"
      "<tr><td><b>設定 ▸ マス目を付ける</b></td><td>問題の数字と答えを書くところにうすいマス目を、"
      "上の数の上にくり上がりやくり下がりを書く小さなますを印刷します。"
      "わり算では、わる数・わられる数と商を書くところがマス目になります。</td></tr>"
      "<tr><td><b>設定 ▸ 問題番号を付ける</b></td><td>問題ごとに、左上に①②…と小さく番号を印刷します（解答ページにも）。"
      "答えを付けるときは、答えも番号を付けて問題の順に並べます。</td></tr>"
      "<tr><td><b>設定 ▸ 答え合わせQRコード</b></td><td>プリントの右下、シート番号の横にQRコードを印刷します"
      "（シート番号もいっしょに印刷します）。タブレットのカメラで読むと、ブラウザ版のアドレスがあれば"
      "そのプリントの解答ページが開き、なければ答え（こたえ ① 2345 ② 1872 …）が出ます。"
      "問題はQRコードの上までに並べます。</td></tr>"
      "<tr><td><b>設定 ▸ ブラウザ版のアドレス</b></td><td>ブラウザ版のページのアドレス（https:// …）を入れると、"
      "答え合わせQRコードがそのページの解答ページへのリンクになります。空にすると、答えが文字で入ります。</td></tr>"
      "<tr><td><b>設定 ▸ 解答を黒で印刷</b></td><td>解答ページの赤いところを黒で印刷します。"
      "赤の出ないプリンターや輪転機で刷るときに使います。くり上がりは小さな数字、くり下がりは斜めの線で、"
      "答えは線の下のますで見分けられます。</td></tr>"
      "</table>"
      "<p>何枚も印刷しているときは「中止」で止められます。プリンターがまだ印刷を始めていない分は取り消します。"
      "1 回のクリックで %1 枚より多く印刷するときは、先に確かめます。選んだ設定は次に起動したときも残ります。</p>")
      .arg(kMostPagesUnasked);
}

// Every kind of the table under its heading, so that a kind added is
// described with the others.
QString KindsByOperation() {
  QString rows;
  for (const KindGroup& group : KindGroups()) {
    QStringList kinds;
    // The labels go into the HTML as they are, so the words of a kind or a group must not contain
    // < or &, which would be read as markup.
    for (const TSheetType type : group.Kinds) kinds << KindLabel(type);
    rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                .arg(FromUtf8(group.Words), kinds.join(u'、'));
  }
  return QStringLiteral("<table cellspacing='4'>%1</table>").arg(rows);
}

QString AboutText(const QString& version) {
  // The second placeholder stands between two paragraphs and not inside one, because a whole table
  // goes there. KindsByOperation has filled the table's own placeholders by then, so only the two
  // of this text are left.
  return QStringLiteral(
             "<h3>Morvela %1</h3>"
             "<p>たし算・ひき算・かけ算・わり算の筆算の練習プリントを印刷するプログラムです。"
             "左の 5 つの絵はかけ算の筆算のプリントで、ほかの筆算は「ほかの筆算プリント」から選びます。"
             "どの筆算にも、くり上がりや仮商などのレベルがあります。</p>"
             "%2"
             "<p>Ver1.02β 2012.12.28</p>")
      .arg(version, KindsByOperation());
}

} // namespace morvela
