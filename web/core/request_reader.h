#pragma once
// A run request as the page sends it, read into the core's own request. The
// reading is written once over any JSON value that answers the few questions
// of JsonValue: in the page the browser's JSON.parse gives the values
// (web/core/morvela_core.cpp), and the fuzzer its own native reader, so that
// the same rules are attacked outside the browser.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "problems/problem_count.h"
#include "problems/review.h"
#include "problems/review_file.h"
#include "problems/sheet_types.h"
#include "sheet/answer_qr.h"
#include "sheet/page_bounds.h"
#include "sheet/print_run.h"
#include "sheet/review_layout.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// A value of parsed JSON; a field that is not there is undefined.
template <class T>
concept JsonValue = requires(const T& value, const char* field, unsigned index) {
  { value.IsUndefined() } -> std::same_as<bool>;
  { value.IsNull() } -> std::same_as<bool>;
  { value.IsArray() } -> std::same_as<bool>;
  { value.IsObject() } -> std::same_as<bool>;  // neither null nor an array
  { value.IsNumber() } -> std::same_as<bool>;
  { value.IsString() } -> std::same_as<bool>;
  { value.IsTrue() } -> std::same_as<bool>;
  { value.IsFalse() } -> std::same_as<bool>;
  { value.Number() } -> std::same_as<double>;
  { value.String() } -> std::same_as<std::string>;
  { value.Length() } -> std::same_as<unsigned>;  // of an array
  { value.Keys() } -> std::same_as<std::vector<std::string>>;  // of an object, in its order
  { value[field] } -> std::same_as<T>;
  { value[index] } -> std::same_as<T>;
};

// The page area of A4 at 600 dpi, the command line's default.
inline constexpr PageSize kDefaultPage{4960, 7016};

// The longest run a page asks for at once: a class set as large as a names
// file may hold. With keys, answers and codes its trace is some 200 MB, held
// twice over while it passes to the page: about what a browser tab can take.
inline constexpr std::int64_t kMostSheets = 5000;

// What is wrong with a request, said as the command line says it.
struct BadRequest {
  std::string text;
};

struct WebRun {
  RunRequest Run;
  PageSize Page;
};

// A list as the messages say it: "a, b or c".
std::string Listed(const std::vector<std::string>& items);
std::string KindNames();
std::string LevelNames(TSheetType type);
std::string CountNumbers(TSheetType type);

// Numbers come as JavaScript's doubles, which hold every whole number asked for.
template <JsonValue Json>
bool IsWhole(const Json& value, double low, double high) {
  if (!value.IsNumber()) return false;
  const double number = value.Number();
  return std::floor(number) == number && number >= low && number <= high;
}

template <JsonValue Json>
bool Flag(const Json& request, const char* field, bool otherwise, std::optional<BadRequest>& bad) {
  const Json value = request[field];
  if (value.IsUndefined()) return otherwise;
  if (value.IsTrue() || value.IsFalse()) return value.IsTrue();
  bad = BadRequest{std::string(field) + " takes true or false"};
  return otherwise;
}

// [w, h] in device pixels, within what a trace takes; the default when absent
// (undefined, or null from a script that passes "no page").
template <JsonValue Json>
std::variant<PageSize, BadRequest> PageOf(const Json& value) {
  if (value.IsUndefined() || value.IsNull()) return kDefaultPage;
  const bool pair = value.IsArray() && value.Length() == 2 &&
                    IsWhole(value[0u], kSmallestPagePixels, kLargestPagePixels) &&
                    IsWhole(value[1u], kSmallestPagePixels, kLargestPagePixels);
  if (!pair)
    return BadRequest{"page takes [width, height] in pixels, " + std::to_string(kSmallestPagePixels) + " to " +
                      std::to_string(kLargestPagePixels) + " a side, such as [4960, 7016]"};
  return PageSize{static_cast<std::int32_t>(value[0u].Number()), static_cast<std::int32_t>(value[1u].Number())};
}

template <JsonValue Json>
std::optional<ProblemCount> ProblemCountIn(const Json& value) {
  if (!IsWhole(value, 0, 100)) return std::nullopt;
  return ProblemCountFromNumber(static_cast<std::int32_t>(value.Number()));
}

// The fields a request may hold; anything else is a mistake of the caller's.
inline constexpr std::string_view kRequestFields[] = {"type",    "level", "sheets",  "problems", "name",
                                                      "answers", "keys",  "code",    "heading",  "grid",
                                                      "numbers", "seed",  "names",   "page",     "qr",
                                                      "pageUrl", "mono",  "from",    "pages",
                                                      "review"};

template <JsonValue Json>
std::optional<BadRequest> UnknownField(const Json& request) {
  for (const std::string& key : request.Keys())
    if (std::find(std::begin(kRequestFields), std::end(kRequestFields), key) == std::end(kRequestFields))
      return BadRequest{"unknown field '" + key + "'"};
  return std::nullopt;
}

template <JsonValue Json>
std::optional<BadRequest> ReadRequestNames(const Json& value, RunRequest& run) {
  if (value.IsUndefined()) return std::nullopt;
  if (!value.IsArray()) return BadRequest{"names takes an array of names"};
  const unsigned count = value.Length();
  if (count > kMostSheets) return BadRequest{"names takes at most " + std::to_string(kMostSheets) + " names"};
  for (unsigned i = 0; i < count; ++i) {
    if (!value[i].IsString()) return BadRequest{"names takes an array of names"};
    run.Names.push_back(value[i].String());
  }
  // A class set prints a sheet a name.
  if (count > 0) run.Sheets = count;
  return std::nullopt;
}

// The browser page's address for the links of the QR codes.
template <JsonValue Json>
std::optional<BadRequest> ReadPageAddress(const Json& value, RunRequest& run) {
  if (value.IsUndefined()) return std::nullopt;
  if (!value.IsString()) return BadRequest{"pageUrl takes the page's address, such as \"https://example.org/morvela/\""};
  if (!run.Options.Qr) return BadRequest{"pageUrl goes with qr"};
  std::string address = value.String();
  if (const auto fault = CheckPageAddress(address)) {
    switch (*fault) {
    case PageAddressFault::NotWeb: return BadRequest{"pageUrl must begin with http:// or https:// and a host"};
    case PageAddressFault::Fragment: return BadRequest{"pageUrl must hold no '#': the link adds its own"};
    case PageAddressFault::Space: return BadRequest{"pageUrl must hold no spaces or control characters"};
    case PageAddressFault::TooLong:
      return BadRequest{"pageUrl may be " + std::to_string(kLongestPageAddress) + " bytes at most"};
    }
  }
  run.Options.PageAddress = std::move(address);
  return std::nullopt;
}

// Some of the run's pages, so that a long run is drawn a part at a time:
// from page `from` (from 0, in print order), `pages` of them. Each part is
// filled afresh, so the run needs a seed of its own to stay one run.
template <JsonValue Json>
std::optional<BadRequest> ReadPageSpan(const Json& request, RunRequest& run) {
  const Json from = request["from"], pages = request["pages"];
  if (from.IsUndefined() && pages.IsUndefined()) return std::nullopt;
  if (request["seed"].IsUndefined()) return BadRequest{"from and pages need a seed: each part is filled afresh"};
  const std::int64_t count = PageCount(run);
  if (!from.IsUndefined() && !IsWhole(from, 0, static_cast<double>(count - 1)))
    return BadRequest{"from takes a page of the run, from 0 to " + std::to_string(count - 1)};
  if (!pages.IsUndefined() && !IsWhole(pages, 1, static_cast<double>(count)))
    return BadRequest{"pages takes a whole number from 1 to " + std::to_string(count)};
  if (!from.IsUndefined()) run.Pages.First = static_cast<std::int64_t>(from.Number());
  if (!pages.IsUndefined()) run.Pages.Count = static_cast<std::int64_t>(pages.Number());
  return std::nullopt;
}

// A review as the page says it: {"ready": NAME, "largePrint": BOOL} for a
// ready-made one, {"parts": [[KIND, LEVEL, COUNT], …]} for one's own; the
// kinds and levels by their command-line names. What keeps it from
// printing is said as the command line says it.
template <JsonValue Json>
std::variant<Review, BadRequest> ReviewOf(const Json& value) {
  const BadRequest shape{"review takes {\"ready\": NAME} or {\"parts\": [[KIND, LEVEL, COUNT], …]}"};
  if (!value.IsObject()) return shape;
  for (const std::string& key : value.Keys())
    if (key != "ready" && key != "largePrint" && key != "parts") return BadRequest{"unknown field 'review." + key + "'"};
  const Json ready = value["ready"], parts = value["parts"], large = value["largePrint"];
  if (ready.IsUndefined() == parts.IsUndefined()) return shape;
  if (!large.IsUndefined() && !large.IsTrue() && !large.IsFalse())
    return BadRequest{"review.largePrint takes true or false"};
  Review review;
  if (!ready.IsUndefined()) {
    const std::optional<std::size_t> row = ready.IsString() ? ReadyReviewNamed(ready.String()) : std::nullopt;
    if (!row) return BadRequest{"review.ready takes the name of a ready-made review"};
    review = ReadyReview(*row, large.IsTrue());
  } else {
    if (!large.IsUndefined()) return BadRequest{"review.largePrint goes with review.ready"};
    if (!parts.IsArray() || parts.Length() > kMostReviewParts + 1) return shape;
    for (unsigned i = 0; i < parts.Length(); ++i) {
      const Json part = parts[i];
      if (!part.IsArray() || part.Length() != 3 || !part[0u].IsString() || !part[1u].IsString() ||
          !IsWhole(part[2u], 0, 99))
        return shape;
      auto read = ReadPartText(part[0u].String() + ":" + part[1u].String() + ":" +
                               std::to_string(static_cast<std::int32_t>(part[2u].Number())));
      if (const auto* fault = std::get_if<ReviewFileFault>(&read)) return BadRequest{"review: " + fault->Text};
      review.Parts.push_back(std::get<ReviewPart>(read));
    }
  }
  if (const auto fault = ReviewFault(review)) return BadRequest{"review: " + *fault};
  if (const auto fault = ReviewRoomFault(review)) return BadRequest{"review: " + *fault};
  return review;
}

// The request's fields read into a run; the first thing wrong, said, otherwise.
template <JsonValue Json>
std::variant<WebRun, BadRequest> ReadRequest(const Json& request) {
  if (!request.IsObject()) return BadRequest{"the request is no JSON object"};
  if (auto bad = UnknownField(request)) return *bad;

  WebRun web;
  RunRequest& run = web.Run;
  // A review sheet's parts say its kinds, levels and counts.
  if (const Json review = request["review"]; !review.IsUndefined()) {
    for (const char* field : {"type", "level", "problems"})
      if (!request[field].IsUndefined()) return BadRequest{std::string(field) + " does not go with review"};
    auto read = ReviewOf(review);
    if (const auto* bad = std::get_if<BadRequest>(&read)) return *bad;
    run.Review = std::get<Review>(read);
  } else {
    const Json type = request["type"];
    const std::optional<TSheetType> named = type.IsString() ? SheetTypeNamed(type.String()) : std::nullopt;
    if (!named) return BadRequest{"type takes one of " + KindNames()};
    run.Type = *named;

    const Json level = request["level"];
    if (!level.IsUndefined()) {
      const std::optional<SheetLevel> chosen = level.IsString() ? SheetLevelNamed(level.String()) : std::nullopt;
      if (!chosen || !HasLevel(run.Type, *chosen))
        return BadRequest{"level of " + std::string(RowOf(run.Type).Name) + " takes one of " + LevelNames(run.Type)};
      run.Level = *chosen;
    }
  }

  const Json sheets = request["sheets"];
  if (!sheets.IsUndefined() && !IsWhole(sheets, 1, kMostSheets))
    return BadRequest{"sheets takes a whole number from 1 to " + std::to_string(kMostSheets)};
  if (!sheets.IsUndefined()) run.Sheets = static_cast<std::int64_t>(sheets.Number());

  // Without a count, the command line's: a kind that offers no 20 has its largest.
  if (!run.Review) run.Options.Problems = DefaultCount(run.Type);
  const Json problems = request["problems"];
  if (!problems.IsUndefined()) {
    const auto count = ProblemCountIn(problems);
    if (!count || !OffersCount(run.Type, *count))
      return BadRequest{"problems of " + std::string(RowOf(run.Type).Name) + " takes " + CountNumbers(run.Type)};
    run.Options.Problems = *count;
  }

  std::optional<BadRequest> bad;
  run.Options.NameHeader = Flag(request, "name", true, bad);
  run.Options.Answers = Flag(request, "answers", false, bad);
  run.Options.Code = Flag(request, "code", false, bad);
  run.Options.Heading = Flag(request, "heading", false, bad);
  run.Options.Grid = Flag(request, "grid", false, bad);
  run.Options.Numbers = Flag(request, "numbers", false, bad);
  run.Options.Qr = Flag(request, "qr", false, bad);
  run.Options.KeyMarks = Flag(request, "mono", false, bad) ? KeyInk::Black : KeyInk::Red;
  if (bad) return *bad;
  if (auto badAddress = ReadPageAddress(request["pageUrl"], run)) return *badAddress;

  const Json keys = request["keys"];
  const std::string keysValue = keys.IsString() ? keys.String() : keys.IsUndefined() ? "none" : "";
  if (keysValue != "none" && keysValue != "after" && keysValue != "only")
    return BadRequest{"keys takes \"none\", \"after\" or \"only\""};
  run.Keys = keysValue == "after" ? KeyPages::AfterEachSheet : keysValue == "only" ? KeyPages::Only : KeyPages::None;

  const Json seed = request["seed"];
  if (!seed.IsUndefined() && !IsWhole(seed, 0, std::numeric_limits<std::uint32_t>::max()))
    return BadRequest{"seed takes a whole number from 0 to 4294967295"};
  // Without a seed, from the clock, as the desktop program does.
  run.Seeds = seed.IsUndefined() ? SeedPlan::FromClock() : SeedPlan::FromBase(static_cast<std::uint32_t>(seed.Number()));

  if (auto badNames = ReadRequestNames(request["names"], run)) return *badNames;

  auto page = PageOf(request["page"]);
  if (const auto* badPage = std::get_if<BadRequest>(&page)) return *badPage;
  web.Page = std::get<PageSize>(page);
  if (auto badSpan = ReadPageSpan(request, run)) return *badSpan;
  return web;
}

} // namespace morvela
