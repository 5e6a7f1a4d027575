#include "sheet/print_run.h"

#include <map>

#include "sheet/review_renderer.h"

namespace morvela {

namespace {

void NoteFailure(RunReport& report, const PrintFailure& failure) {
  report.Failure = failure.what();
  report.FailureCause = failure.Cause();
}

} // namespace

RunRequest ReprintRequest(const SheetCode& code, KeyPages keys) {
  RunRequest request;
  request.Type = code.Type;
  request.Level = code.Level;
  request.Sheets = 1;
  request.Seeds = SeedPlan::Exactly({code.Seed});
  request.Options = {code.Problems, code.NameHeader, code.Answers, true};
  request.Options.Grid = code.Grid;
  request.Options.Heading = code.Heading;
  request.Edition = code.Edition;
  request.Keys = keys;
  return request;
}

RunRequest ReprintRequest(const ReviewCode& code, KeyPages keys) {
  RunRequest request;
  request.Review = code.Of;
  request.Sheets = 1;
  request.Seeds = SeedPlan::Exactly({code.Seed});
  request.Options.NameHeader = code.NameHeader;
  request.Options.Answers = code.Answers;
  request.Options.Code = true;
  request.Options.Grid = code.Grid;
  request.Options.Heading = code.Heading;
  request.Keys = keys;
  return request;
}

RunRequest ReprintRequest(const AnyCode& code, KeyPages keys) {
  return std::visit([&](const auto& of) { return ReprintRequest(of, keys); }, code);
}

std::vector<std::uint32_t> SeedsOf(const RunRequest& request) {
  std::vector<std::uint32_t> seeds;
  for (std::int64_t k = 1; k <= request.Sheets; ++k) seeds.push_back(request.Seeds.SeedOf(k));
  return seeds;
}

std::vector<Sheet> FillSheets(const RunRequest& request) {
  std::vector<Sheet> sheets;
  for (std::int64_t k = 1; k <= request.Sheets; ++k) sheets.push_back(FillSheet(request.Type, request.Level, request.Seeds.SeedOf(k), request.Edition));
  return sheets;
}

std::int64_t PageCount(const RunRequest& request) {
  return request.Keys == KeyPages::AfterEachSheet ? 2 * request.Sheets : request.Sheets;
}

namespace {

SheetPage PageInOrder(const RunRequest& request, std::int64_t i) {
  if (request.Keys == KeyPages::Only) return {i + 1, true, {}};
  if (request.Keys == KeyPages::None) return {i + 1, false, {}};
  if (!request.Names.empty())
    return i < request.Sheets ? SheetPage{i + 1, false, {}} : SheetPage{i - request.Sheets + 1, true, {}};
  return {i / 2 + 1, i % 2 == 1, {}};
}

} // namespace

SheetPage PageAt(const RunRequest& request, std::int64_t i) {
  SheetPage page = PageInOrder(request, i);
  if (!request.Names.empty()) page.Name = request.Names.at(static_cast<std::size_t>(page.Sheet - 1));
  return page;
}

RunReport PrintSheets(const RunRequest& request, Destination& destination, const RunCallbacks& callbacks) {
  RunReport report;
  report.Pages = PageCount(request);
  // A seed from the clock is read when its sheet is first filled, and kept
  // for its key.
  const bool keys = request.Keys != KeyPages::None;
  std::map<std::int64_t, std::uint32_t> seeds;
  const auto seedOf = [&](std::int64_t k) {
    if (!keys) return request.Seeds.SeedOf(k);
    // Only a class set keeps more than the last seed: its keys come after all its sheets.
    if (request.Names.empty() && !seeds.empty() && seeds.begin()->first != k) seeds.clear();
    const auto known = seeds.find(k);
    return known != seeds.end() ? known->second : seeds.emplace(k, request.Seeds.SeedOf(k)).first->second;
  };
  try {
    for (std::int64_t i = 0; i < report.Pages; ++i) {
      if (callbacks.Interrupted && callbacks.Interrupted()) break;
      if (callbacks.Cancelled && callbacks.Cancelled()) {
        report.Cancelled = true;
        break;
      }
      if (callbacks.BeforeSheet) callbacks.BeforeSheet(i + 1, report.Pages);
      const SheetPage page = PageAt(request, i);
      // A page's sheet is filled just before it is drawn; a key's sheet is
      // filled again from the same seed.
      if (request.Review)
        PrintReview(destination, FillReview(*request.Review, seedOf(page.Sheet)), request.Options, page);
      else
        PrintSheet(destination, FillSheet(request.Type, request.Level, seedOf(page.Sheet), request.Edition),
                   request.Options, page);
      ++report.Printed;
      // A sheet printed with its key is whole once the key is.
      if (request.Keys != KeyPages::AfterEachSheet || page.Key) ++report.SheetsPrinted;
    }
  } catch (const PrintStopped&) {
    report.Cancelled = true;
  } catch (const PrintFailure& failure) {
    NoteFailure(report, failure);
  }
  if (callbacks.Interrupted && callbacks.Interrupted()) {
    report.Interrupted = true;
    return report;
  }
  if (report.Cancelled) {
    try {
      report.Withdrawn = destination.WithdrawWaiting();
    } catch (const PrintStopped&) {
      // The service did not answer before the stop: nothing could be withdrawn.
    } catch (const PrintFailure& failure) {
      NoteFailure(report, failure);
    }
  }
  try {
    destination.Finish();
  } catch (const PrintFailure& failure) {
    // Nothing reached the file: the sheets drawn before count for nothing.
    if (!report.Failure) NoteFailure(report, failure);
    report.Printed = 0;
    report.SheetsPrinted = 0;
  }
  return report;
}

} // namespace morvela
