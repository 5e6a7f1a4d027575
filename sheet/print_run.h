#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "problems/random_source.h"
#include "problems/review.h"
#include "problems/review_code.h"
#include "problems/sheet_code.h"
#include "problems/sheet_types.h"
#include "sheet/destination.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// Which pages of worked answer keys a run prints.
enum class KeyPages {
  None,            // the sheets alone
  AfterEachSheet,  // each sheet followed by its key; a class set's keys all come after its sheets
  Only,            // the keys without their sheets (a key printed again)
};

// Some pages of a run, in the order they are printed: Count of them from
// page First (from 0); all of them from First when Count is not given. A
// page is the same whichever pages are printed with it: its sheet's seed is
// the plan's.
struct PageSpan {
  std::int64_t First = 0;
  std::optional<std::int64_t> Count;
  friend bool operator==(const PageSpan&, const PageSpan&) = default;
};

// What a run is asked for: N sheets of a type, each filled afresh just
// before it is drawn, with the seeds of the plan.
struct RunRequest {
  TSheetType Type = TSheetType::stOneByTwo;
  SheetLevel Level = SheetLevel::Mixed;
  FillEdition Edition = FillEdition::Spread;  // First only for a sheet printed again from an old code
  std::int64_t Sheets = 1;
  SheetOptions Options;
  SeedPlan Seeds = SeedPlan::FromClock();
  KeyPages Keys = KeyPages::None;
  std::vector<std::string> Names;   // a class set: sheet k carries name k; then the keys, in the same order
  PageSpan Pages;                   // the pages printed: every page by default
  // A review sheet (まとめ) of these parts in place of a sheet of Type and
  // Level; Options.Problems then plays no part.
  std::optional<::morvela::Review> Review;
};

// How many pages the request prints, and page i of them (from 0) in the
// order they are printed: each sheet followed by its key, or for a class set
// all the sheets and then all the keys, so that the pupils' sheets come out
// together, each page with its pupil's name.
std::int64_t PageCount(const RunRequest& request);
SheetPage PageAt(const RunRequest& request, std::int64_t i);

// A run of more pages than this is asked about before it starts, in the
// window and in the browser page: 300 typed for 30 would cost a ream of
// paper.
inline constexpr std::int64_t kMostPagesUnasked = 50;
inline bool AsksBeforeRun(const RunRequest& request) { return PageCount(request) > kMostPagesUnasked; }

struct RunCallbacks {
  // Before page k of n is filled: progress, and a chance to process events.
  std::function<void(std::int64_t k, std::int64_t n)> BeforeSheet;
  // Asked between sheets; true ends the run before the next sheet, keeping
  // what was handed over.
  std::function<bool()> Cancelled;
  // Asked between sheets too; true abandons the run: what the destination
  // has not handed over yet (an unfinished file) is dropped.
  std::function<bool()> Interrupted;
};

struct RunReport {
  std::int64_t Printed = 0;            // pages handed over whole
  std::int64_t Withdrawn = 0;          // of those, pages withdrawn by the stop before they began to print
  std::int64_t Pages = 0;              // pages the run was asked for (of its span)
  std::int64_t SheetsPrinted = 0;      // sheets whose every page was handed over whole
  std::optional<std::string> Failure;  // the first failure, in its own words
  PrintFailureCause FailureCause;      // and why it happened, when there is a failure
  bool Cancelled = false;
  bool Interrupted = false;
};

// The request that prints the sheet a code names again, with its key pages:
// the code says everything the options would, and is printed again at the
// sheet's foot.
RunRequest ReprintRequest(const SheetCode& code, KeyPages keys);
RunRequest ReprintRequest(const ReviewCode& code, KeyPages keys);
RunRequest ReprintRequest(const AnyCode& code, KeyPages keys);

// The sheets of the request, filled as the run would fill them.
std::vector<Sheet> FillSheets(const RunRequest& request);
// The seeds of the request's sheets, one a sheet, read as the run reads them.
std::vector<std::uint32_t> SeedsOf(const RunRequest& request);

// Fills and draws every sheet of the request on the destination, then
// finishes it. A failure ends the run at its sheet; the destination is
// finished all the same, so that what was handed over is kept. A run
// cancelled withdraws what has not begun to print; so does a run whose
// destination gave up a request for the stop asked for (PrintStopped). A
// page that cannot hold its sheet whole (MisfitOf) is never begun and fails
// the run with PrintProblem::PageTooSmall; at the first page the destination
// is left unfinished, as an interrupted run leaves it: nothing was begun.
RunReport PrintSheets(const RunRequest& request, Destination& destination, const RunCallbacks& callbacks = {});

} // namespace morvela
