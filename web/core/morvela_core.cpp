// The core's calls for the browser page, JSON text in and out so that the
// page's script deals in nothing but strings: the kinds of sheet with their
// levels, counts and words, in the order they are offered, a sample problem
// of a kind, the papers, a run's pages and trace (docs/trace.md), a sheet
// code read as a person types it, a sheet printed again from its code, and a
// class's names read from a list. The page's script holds none of these
// rules. The calls and their JSON are described in docs/web.md.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "names/names_list.h"
#include "problems/kind_choices.h"
#include "problems/review.h"
#include "problems/review_code.h"
#include "problems/review_file.h"
#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "sheet/byte_sink.h"
#include "sheet/json_text.h"
#include "sheet/page_bounds.h"
#include "sheet/papers.h"
#include "sheet/print_run.h"
#include "sheet/review_layout.h"
#include "sheet/sheet_layout.h"
#include "sheet/trace_destination.h"
#include "web/core/key_view.h"
#include "web/core/request_reader.h"

// JSON.parse without its exception, which C++ built without exception
// handling could not catch: null for text that is no JSON.
EM_JS(emscripten::EM_VAL, ParseJsonOrNull, (const char* text), {
  try {
    return Emval.toHandle(JSON.parse(UTF8ToString(text)));
  } catch (error) {
    return Emval.toHandle(null);
  }
});

namespace morvela {
namespace {

using emscripten::val;

val ParseJson(const std::string& text) { return val::take_ownership(ParseJsonOrNull(text.c_str())); }

std::string Stringify(const val& value) { return val::global("JSON").call<std::string>("stringify", value); }

// A value of JSON.parse's, as the request reader asks for it.
class PageJson {
public:
  explicit PageJson(val value) : value_(std::move(value)) {}
  bool IsUndefined() const { return value_.isUndefined(); }
  bool IsNull() const { return value_.isNull(); }
  bool IsArray() const { return value_.isArray(); }
  bool IsObject() const { return !IsNull() && !IsArray() && value_.typeOf().as<std::string>() == "object"; }
  bool IsNumber() const { return value_.isNumber(); }
  bool IsString() const { return value_.isString(); }
  bool IsTrue() const { return value_.isTrue(); }
  bool IsFalse() const { return value_.isFalse(); }
  double Number() const { return value_.as<double>(); }
  std::string String() const { return value_.as<std::string>(); }
  unsigned Length() const { return value_["length"].as<unsigned>(); }
  std::vector<std::string> Keys() const {
    const val keys = val::global("Object").call<val>("keys", value_);
    std::vector<std::string> names;
    for (unsigned i = 0; i < keys["length"].as<unsigned>(); ++i) names.push_back(keys[i].as<std::string>());
    return names;
  }
  PageJson operator[](const char* field) const { return PageJson(value_[field]); }
  PageJson operator[](unsigned index) const { return PageJson(value_[index]); }

private:
  val value_;
};

std::string ErrorLine(const std::string& text) {
  val line = val::object();
  line.set("error", text);
  return Stringify(line) + "\n";
}

// The run's trace, exactly as `morvela print --trace -` writes it.
std::string TraceOf(const RunRequest& run, PageSize page) {
  auto sink = std::make_unique<StringSink>();
  StringSink& bytes = *sink;
  TraceDestination trace(std::move(sink), page);
  const RunReport report = PrintSheets(run, trace);
  if (report.Failure) return ErrorLine(*report.Failure);
  return bytes.Take();
}

val LevelsOf(const SheetTypeRow& row) {
  val levels = val::array();
  for (const SheetLevel level : row.Levels) {
    val entry = val::object();
    entry.set("name", std::string(RowOf(level).Name));
    entry.set("words", std::string(RowOf(level).Words));
    levels.call<void>("push", entry);
  }
  return levels;
}

val CountsOf(const SheetTypeRow& row) {
  val counts = val::array();
  for (const ProblemCount count : row.Counts) counts.call<void>("push", NumberOf(count));
  return counts;
}

val CountLabelsOf(const SheetTypeRow& row) {
  val labels = val::array();
  for (const ProblemCount count : row.Counts) labels.call<void>("push", LabelOf(count));
  return labels;
}

val LargePrintCountsOf(const SheetTypeRow& row) {
  val counts = val::array();
  for (const ProblemCount count : row.Counts)
    if (IsLargePrint(count)) counts.call<void>("push", NumberOf(count));
  return counts;
}

// Every kind in the table's order, the picture buttons' five first.
std::string SheetTypesJson() {
  val types = val::array();
  for (const SheetTypeRow& row : SheetTypes) {
    val type = val::object();
    type.set("name", std::string(row.Name));
    type.set("notation", std::string(row.Notation));
    type.set("heading", std::string(row.Heading));
    type.set("label", std::string(LabelOf(row.Type)));
    type.set("operation", std::string(RowOf(row.Op).Name));
    type.set("button", IsButtonType(row.Type));
    type.set("levels", LevelsOf(row));
    type.set("counts", CountsOf(row));
    type.set("countLabels", CountLabelsOf(row));
    type.set("largePrint", LargePrintCountsOf(row));
    types.call<void>("push", type);
  }
  return Stringify(types);
}

// The operations in the order they are offered, each with its words, its
// sign and its kinds in the order a school year meets them.
std::string OperationsJson() {
  val operations = val::array();
  for (const KindGroup& group : KindGroups()) {
    const OperationRow& row = RowOf(group.Op);
    val operation = val::object();
    operation.set("name", std::string(row.Name));
    operation.set("words", group.Words);
    operation.set("sign", std::string(row.Sign));
    operation.set("decimals", group.Decimals);
    val kinds = val::array();
    for (const TSheetType type : group.Kinds) kinds.call<void>("push", std::string(RowOf(type).Name));
    operation.set("kinds", kinds);
    operations.call<void>("push", operation);
  }
  return Stringify(operations);
}

// The level and count a kind is made with when the ones kept from before
// are not its own.
std::string Offered(const std::string& typeName, const std::string& levelName, double problems) {
  const std::optional<TSheetType> type = SheetTypeNamed(typeName);
  if (!type) return ErrorLine("type takes one of " + KindNames());
  const SheetLevel level = LevelOffered(*type, SheetLevelNamed(levelName).value_or(SheetLevel::Mixed));
  // A count kept as anything but a whole number is none the kind offers.
  const std::int64_t wanted = std::isfinite(problems) ? static_cast<std::int64_t>(std::clamp(problems, -1.0, 1e6)) : -1;
  val offered = val::object();
  offered.set("level", std::string(RowOf(level).Name));
  offered.set("problems", NumberOf(CountOffered(*type, wanted)));
  return Stringify(offered);
}

// The papers, with their page areas at the dots per inch the areas are in,
// upright and on their side (横向き). Asked for before the first sheet is
// drawn, so written as text straight away: built as values, every field
// would be a call into JavaScript.
void WritePair(JsonText& json, double first, double second) {
  json.Open('[').Double(first).Double(second).Close(']');
}

std::string PapersJson() {
  JsonText json;
  json.Open('{').Key("dotsPerInch").Number(kPaperDotsPerInch).Key("papers").Open('[');
  for (const PaperRow& row : Papers) {
    json.Open('{').Key("name").String(row.Name).Key("words").String(row.Words).Key("millimetres");
    WritePair(json, row.WidthMillimetres, row.HeightMillimetres);
    json.Key("area");
    WritePair(json, AreaOf(row).Width, AreaOf(row).Height);
    json.Key("landscape").Open('{').Key("millimetres");
    WritePair(json, row.HeightMillimetres, row.WidthMillimetres);
    json.Key("area");
    WritePair(json, LandscapeAreaOf(row).Width, LandscapeAreaOf(row).Height);
    json.Close('}').Close('}');
  }
  json.Close(']').Close('}');
  return json.Take();
}

// What one run may ask for: the most sheets (a class set as large as a
// names file may hold).
std::string LimitsJson() {
  val limits = val::object();
  limits.set("sheets", static_cast<double>(kMostSheets));
  return Stringify(limits);
}

// A whole number as a number, as the page has always had it; a number with
// a point in figures.
val NumberValue(const Number& number) {
  if (number.IsWhole()) return val(static_cast<double>(number.Digits));
  return val(ToText(number));
}

// The first problem of a sheet of the kind at the level, to show what the
// level drills before a sheet is made.
std::string Sample(const std::string& typeName, const std::string& levelName) {
  const std::optional<TSheetType> type = SheetTypeNamed(typeName);
  if (!type) return ErrorLine("type takes one of " + KindNames());
  const std::optional<SheetLevel> level = SheetLevelNamed(levelName);
  if (!level || !HasLevel(*type, *level))
    return ErrorLine("level of " + typeName + " takes one of " + LevelNames(*type));
  const Sheet sheet = FillSheet(*type, *level, kSampleSeed);
  const ProblemRecord& first = sheet.Problems[1];
  val sample = val::object();
  sample.set("first", NumberValue(first.First));
  sample.set("second", NumberValue(first.Second));
  sample.set("text", ProblemText(*type, first.Asked()));
  return Stringify(sample);
}

// The page asks how many pages a request makes and then for its run, with
// the same text: it is read once, each of its fields a call into JavaScript.
const std::variant<WebRun, BadRequest>& RequestOf(const std::string& requestJson) {
  static std::string lastText;
  static std::optional<std::variant<WebRun, BadRequest>> last;
  if (!last || requestJson != lastText) {
    last = ReadRequest(PageJson(ParseJson(requestJson)));
    lastText = requestJson;
  }
  return *last;
}

std::string Run(const std::string& requestJson) {
  const auto& request = RequestOf(requestJson);
  if (const auto* bad = std::get_if<BadRequest>(&request)) return ErrorLine(bad->text);
  const WebRun& web = std::get<WebRun>(request);
  return TraceOf(web.Run, web.Page);
}

// How many pages the request prints, and whether the page asks before it
// makes them.
std::string Pages(const std::string& requestJson) {
  const auto& request = RequestOf(requestJson);
  if (const auto* bad = std::get_if<BadRequest>(&request)) return ErrorLine(bad->text);
  const RunRequest& run = std::get<WebRun>(request).Run;
  // Asked before every run, the first sheet's too: written straight away.
  JsonText json;
  json.Open('{').Key("pages").Number(PageCount(run)).Key("ask").Bool(AsksBeforeRun(run)).Close('}');
  return json.Take();
}

std::string_view FaultName(SheetCodeFault fault) {
  switch (fault) {
  case SheetCodeFault::WrongLength: return "wrong-length";
  case SheetCodeFault::BadCharacter: return "bad-character";
  case SheetCodeFault::BadCheck: return "bad-check";
  case SheetCodeFault::UnknownVersion: return "unknown-version";
  case SheetCodeFault::OutOfRange: return "out-of-range";
  }
  return "unknown";
}

// A review's parts as the page says them: [KIND, LEVEL, COUNT] each.
val PartsValue(const std::vector<ReviewPart>& parts) {
  val list = val::array();
  for (const ReviewPart& part : parts) {
    val entry = val::array();
    entry.call<void>("push", std::string(RowOf(part.Type).Name));
    entry.call<void>("push", std::string(RowOf(part.Level).Name));
    entry.call<void>("push", part.Count);
    list.call<void>("push", entry);
  }
  return list;
}

// A review as a request says it.
val ReviewValue(const Review& review) {
  val value = val::object();
  if (review.Ready) {
    value.set("ready", std::string(ReadyReviews.at(*review.Ready).Name));
    value.set("largePrint", review.LargePrint);
  } else {
    value.set("parts", PartsValue(review.Parts));
  }
  return value;
}

std::string DecodeCode(const std::string& text) {
  const auto decoded = DecodeAnyCode(text);
  val result = val::object();
  if (const auto* error = std::get_if<SheetCodeError>(&decoded)) {
    result.set("ok", false);
    result.set("reason", std::string(FaultName(error->Fault)));
    result.set("text", error->Text);
    return Stringify(result);
  }
  if (const auto* review = std::get_if<ReviewCode>(&decoded)) {
    result.set("ok", true);
    result.set("review", ReviewValue(review->Of));
    result.set("name", review->NameHeader);
    result.set("answers", review->Answers);
    result.set("grid", review->Grid);
    result.set("heading", review->Heading);
    result.set("seed", static_cast<double>(review->Seed));
    result.set("code", EncodeReviewCode(*review));
    return Stringify(result);
  }
  const SheetCode& code = std::get<SheetCode>(decoded);
  result.set("ok", true);
  result.set("type", std::string(RowOf(code.Type).Name));
  result.set("level", std::string(RowOf(code.Level).Name));
  result.set("problems", NumberOf(code.Problems));
  result.set("name", code.NameHeader);
  result.set("answers", code.Answers);
  result.set("grid", code.Grid);
  result.set("heading", code.Heading);
  result.set("seed", static_cast<double>(code.Seed));
  result.set("code", EncodeSheetCode(code));
  return Stringify(result);
}

// The sheet the code names, a sheet's or a review sheet's, or with keyOnly
// its key, exactly as `morvela print --reprint CODE [--key] --trace - --page
// WxH` writes it.
std::string Reprint(const std::string& text, bool keyOnly, const val& pageValue) {
  const auto decoded = DecodeAnyCode(text);
  if (const auto* error = std::get_if<SheetCodeError>(&decoded))
    return ErrorLine("'" + text + "' is no sheet code: " + error->Text);
  auto page = PageOf(PageJson(pageValue));
  if (const auto* bad = std::get_if<BadRequest>(&page)) return ErrorLine(bad->text);
  const KeyPages keys = keyOnly ? KeyPages::Only : KeyPages::None;
  const RunRequest request = std::holds_alternative<ReviewCode>(decoded) ? ReprintRequest(std::get<ReviewCode>(decoded), keys)
                                                                         : ReprintRequest(std::get<SheetCode>(decoded), keys);
  return TraceOf(request, std::get<PageSize>(page));
}

// ---- Review sheets (まとめ): the ready-made reviews, what keeps one from
// printing, and the review files.

std::string ReviewsJson() {
  val ready = val::array();
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) {
    val review = val::object();
    review.set("name", std::string(ReadyReviews[row].Name));
    review.set("words", std::string(ReadyReviews[row].Words));
    review.set("title", ReviewTitle(ReadyReview(row)));
    review.set("parts", PartsValue(ReadyReview(row).Parts));
    review.set("largeParts", PartsValue(ReadyReview(row, true).Parts));
    ready.call<void>("push", review);
  }
  val answer = val::object();
  answer.set("ready", ready);
  answer.set("mostParts", static_cast<double>(kMostReviewParts));
  answer.set("mostPartProblems", kMostPartProblems);
  answer.set("mostProblems", kMostReviewProblems);
  answer.set("longestName", static_cast<double>(kLongestReviewName));
  return Stringify(answer);
}

std::string_view FaultName(ReviewFaultKind fault) {
  switch (fault) {
  case ReviewFaultKind::NoParts: return "no-parts";
  case ReviewFaultKind::TooManyParts: return "too-many-parts";
  case ReviewFaultKind::NoSuchKind: return "no-such-kind";
  case ReviewFaultKind::NoSuchLevel: return "no-such-level";
  case ReviewFaultKind::PartCount: return "part-count";
  case ReviewFaultKind::TooManyProblems: return "too-many-problems";
  case ReviewFaultKind::NotReadyReview: return "not-ready-review";
  case ReviewFaultKind::OwnLargePrint: return "own-large-print";
  }
  return "unknown";
}

// Parts the page builds, read loosely: a kind or level it does not know is
// a fault to say, not a request to refuse.
std::optional<ReviewPart> PartIn(const val& part) {
  if (!part.isArray() || part["length"].as<unsigned>() != 3 || !part[0].isString() || !part[1].isString() ||
      !part[2].isNumber())
    return std::nullopt;
  const std::optional<TSheetType> type = SheetTypeNamed(part[0].as<std::string>());
  const std::optional<SheetLevel> level = SheetLevelNamed(part[1].as<std::string>());
  const double count = part[2].as<double>();
  if (!type || !level || !std::isfinite(count)) return std::nullopt;
  return ReviewPart{*type, *level, static_cast<std::int32_t>(std::clamp(count, -1.0, 1000.0))};
}

// Whether the review can be printed: {"ok":true}, or why not, for the page
// to say in its words: the fault's name, the part it is of (from 0), the
// limit passed and the kind it is of; for too little room the cells' size
// on B5 in tenths of a millimetre.
std::string ReviewProblemJson(const std::string& json) {
  const val value = ParseJson(json);
  val answer = val::object();
  Review review;
  if (!value.isNull() && value["ready"].isString()) {
    const std::optional<std::size_t> row = ReadyReviewNamed(value["ready"].as<std::string>());
    if (!row) return ErrorLine("no ready-made review " + value["ready"].as<std::string>());
    review = ReadyReview(*row, value["largePrint"].isTrue());
  } else if (!value.isNull() && value["parts"].isArray()) {
    const val parts = value["parts"];
    for (unsigned i = 0; i < parts["length"].as<unsigned>(); ++i) {
      const std::optional<ReviewPart> part = PartIn(parts[i]);
      if (!part) return ErrorLine("parts takes [[KIND, LEVEL, COUNT], …]");
      review.Parts.push_back(*part);
    }
  } else {
    return ErrorLine("a review is {\"ready\": NAME} or {\"parts\": [[KIND, LEVEL, COUNT], …]}");
  }
  if (const std::optional<ReviewFaultInfo> fault = FaultOfReview(review)) {
    answer.set("ok", false);
    answer.set("reason", std::string(FaultName(fault->Kind)));
    answer.set("part", static_cast<double>(fault->Part));
    answer.set("most", fault->Most);
    if (fault->Part < review.Parts.size() && static_cast<std::size_t>(review.Parts[fault->Part].Type) < SheetTypes.size())
      answer.set("kind", std::string(RowOf(review.Parts[fault->Part].Type).Name));
    answer.set("text", fault->Text);
    return Stringify(answer);
  }
  const std::int32_t cell = ReviewRoomCell(review);
  if (cell < kLeastReviewCell) {
    answer.set("ok", false);
    answer.set("reason", std::string("no-room"));
    answer.set("cell", (cell * 254) / 600);
    answer.set("text", *ReviewRoomFault(review));
    return Stringify(answer);
  }
  answer.set("ok", true);
  return Stringify(answer);
}

// A review file's text read: {"name","parts"}, or {"error","line"}.
std::string ReadReviewFileJson(const std::string& text) {
  const auto read = ReadReviewFile(text);
  val answer = val::object();
  if (const auto* fault = std::get_if<ReviewFileFault>(&read)) {
    answer.set("error", fault->Text);
    answer.set("line", static_cast<double>(fault->Line));
    return Stringify(answer);
  }
  const NamedReview& review = std::get<NamedReview>(read);
  answer.set("name", review.Name);
  answer.set("parts", PartsValue(review.Parts));
  return Stringify(answer);
}

// The file of a review {"name","parts"}: {"text"}, or {"error"} for a name
// or parts no file holds.
std::string WriteReviewFileJson(const std::string& json) {
  const val value = ParseJson(json);
  if (value.isNull() || !value["parts"].isArray() || (!value["name"].isUndefined() && !value["name"].isString()))
    return ErrorLine("a review is {\"name\": NAME, \"parts\": [[KIND, LEVEL, COUNT], …]}");
  NamedReview review;
  if (value["name"].isString()) review.Name = value["name"].as<std::string>();
  if (const auto fault = ReviewNameFault(review.Name)) return ErrorLine(*fault);
  const val parts = value["parts"];
  for (unsigned i = 0; i < parts["length"].as<unsigned>(); ++i) {
    const std::optional<ReviewPart> part = PartIn(parts[i]);
    if (!part) return ErrorLine("parts takes [[KIND, LEVEL, COUNT], …]");
    review.Parts.push_back(*part);
  }
  if (const auto fault = ReviewFault(OwnReview(review.Parts))) return ErrorLine(*fault);
  val answer = val::object();
  answer.set("text", WriteReviewFile(review));
  return Stringify(answer);
}

// The key of the sheet the code names, problem by problem and step by step.
std::string KeySteps(const std::string& text, const val& pageValue) {
  auto page = PageOf(PageJson(pageValue));
  if (const auto* bad = std::get_if<BadRequest>(&page)) return ErrorLine(bad->text);
  return KeyStepsJson(text, std::get<PageSize>(page));
}

// ---- A class's names, read by the names reader with the browser's own
// decoder and composer.

// TextDecoder without its exception: null for bytes that are not text in
// the encoding.
EM_JS(emscripten::EM_VAL, DecodedOrNull, (const char* bytes, std::size_t length, bool shiftJis), {
  try {
    const decoder = new TextDecoder(shiftJis ? 'shift_jis' : 'utf-8', {fatal: true});
    return Emval.toHandle(decoder.decode(HEAPU8.subarray(bytes, bytes + length)));
  } catch (error) {
    return Emval.toHandle(null);
  }
});

class BrowserCodecs final : public TextCodecs {
public:
  std::optional<std::string> Decoded(std::string_view bytes, TextEncoding encoding) const override {
    const val text = val::take_ownership(DecodedOrNull(bytes.data(), bytes.size(), encoding == TextEncoding::ShiftJis));
    if (text.isNull()) return std::nullopt;
    return text.as<std::string>();
  }
  std::string Composed(std::string_view text) const override {
    return val(std::string(text)).call<std::string>("normalize", std::string("NFC"));
  }
};

std::string_view FaultName(NamesFault fault) {
  switch (fault) {
  case NamesFault::TooLarge: return "too-large";
  case NamesFault::NotText: return "not-text";
  case NamesFault::NoNames: return "no-names";
  case NamesFault::TooManyNames: return "too-many-names";
  case NamesFault::NameTooLong: return "name-too-long";
  }
  return "unknown";
}

// The limit a fault passes: megabytes, names or characters.
std::optional<double> MostOf(NamesFault fault) {
  switch (fault) {
  case NamesFault::TooLarge: return static_cast<double>(kMostNamesFileBytes / (1024 * 1024));
  case NamesFault::TooManyNames: return static_cast<double>(kMostNames);
  case NamesFault::NameTooLong: return static_cast<double>(kMostNameCharacters);
  case NamesFault::NotText:
  case NamesFault::NoNames: break;
  }
  return std::nullopt;
}

std::string NamesJson(const NamesRead& read) {
  val answer = val::object();
  if (const auto* refused = std::get_if<NamesRefused>(&read)) {
    answer.set("error", NamesFaultText(*refused, "the list"));
    answer.set("reason", std::string(FaultName(refused->Fault)));
    answer.set("line", static_cast<double>(refused->Line));
    if (const std::optional<double> most = MostOf(refused->Fault)) answer.set("most", *most);
    return Stringify(answer);
  }
  val names = val::array();
  for (const std::string& name : std::get<std::vector<std::string>>(read)) names.call<void>("push", name);
  answer.set("names", names);
  return Stringify(answer);
}

// A names file's bytes (a Uint8Array), UTF-8 or Shift_JIS.
std::string NamesFromBytes(const std::string& bytes) { return NamesJson(ReadNames(bytes, BrowserCodecs())); }

// A list typed or pasted.
std::string NamesFromText(const std::string& text) { return NamesJson(ReadNamesText(text, BrowserCodecs())); }

} // namespace
} // namespace morvela

EMSCRIPTEN_BINDINGS(morvela_core) {
  emscripten::function("sheetTypes", &morvela::SheetTypesJson);
  emscripten::function("operations", &morvela::OperationsJson);
  emscripten::function("offered", &morvela::Offered);
  emscripten::function("papers", &morvela::PapersJson);
  emscripten::function("limits", &morvela::LimitsJson);
  emscripten::function("sample", &morvela::Sample);
  emscripten::function("pages", &morvela::Pages);
  emscripten::function("namesFromBytes", &morvela::NamesFromBytes);
  emscripten::function("namesFromText", &morvela::NamesFromText);
  emscripten::function("run", &morvela::Run);
  emscripten::function("decodeCode", &morvela::DecodeCode);
  emscripten::function("reprint", &morvela::Reprint);
  emscripten::function("keySteps", &morvela::KeySteps);
  emscripten::function("reviews", &morvela::ReviewsJson);
  emscripten::function("reviewProblem", &morvela::ReviewProblemJson);
  emscripten::function("readReviewFile", &morvela::ReadReviewFileJson);
  emscripten::function("writeReviewFile", &morvela::WriteReviewFileJson);
}
