#include "sheet/print_run.h"

#include <algorithm>
#include <map>

#include "sheet/page_fit.h"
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
  const std::int64_t all = PageCount(request);
  const std::int64_t first = std::clamp<std::int64_t>(request.Pages.First, 0, all);
  const std::int64_t last = std::clamp<std::int64_t>(first + request.Pages.Count.value_or(all), first, all);
  report.Pages = last - first;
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
    for (std::int64_t i = first; i < last; ++i) {
      if (callbacks.Interrupted && callbacks.Interrupted()) break;
      if (callbacks.Cancelled && callbacks.Cancelled()) {
        report.Cancelled = true;
        break;
      }
      if (callbacks.BeforeSheet) callbacks.BeforeSheet(i - first + 1, report.Pages);
      const SheetPage page = PageAt(request, i);
      // A page's sheet is filled just before it is drawn; a key's sheet is
      // filled again from the same seed.
      // A page that cannot hold the sheet whole is never begun. Said without
      // a throw: the browser's core is built without catching.
      const PageSize area = destination.PageArea();
      if (request.Review) {
        const ReviewSheet review = FillReview(*request.Review, seedOf(page.Sheet));
        if (const std::optional<PageMisfitReport> misfit = MisfitOf(review, request.Options, page, area)) {
          NoteFailure(report, PageTooSmallFailure(*misfit, area));
          break;
        }
        PrintReview(destination, area, review, request.Options, page);
      } else {
        const Sheet sheet = FillSheet(request.Type, request.Level, seedOf(page.Sheet), request.Edition);
        if (const std::optional<PageMisfitReport> misfit = MisfitOf(sheet, request.Options, page, area)) {
          NoteFailure(report, PageTooSmallFailure(*misfit, area));
          break;
        }
        PrintSheet(destination, area, sheet, request.Options, page);
      }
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
  // A page too small for the first sheet: the run never began, and an
  // output file of the same name is left as it was.
  if (report.Printed == 0 && report.FailureCause.Problem == PrintProblem::PageTooSmall) return report;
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
