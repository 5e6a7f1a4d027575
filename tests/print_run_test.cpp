#include "sheet/print_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <utility>
#include <vector>

#include "sheet/byte_sink.h"
#include "sheet/trace_destination.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;

RunRequest Request(std::int64_t sheets, SeedPlan seeds = SeedPlan::FromBase(500)) {
  RunRequest request;
  request.Type = TSheetType::stThreeByTwo;
  request.Sheets = sheets;
  request.Options.Problems = ProblemCount::Ten;
  request.Seeds = std::move(seeds);
  return request;
}

// The names of the destination calls that open, close, withdraw and finish pages.
std::vector<std::string> PageCalls(const RecordingDestination& destination) {
  // Drawing calls such as image and line are left out, so the expected sequences do not depend on
  // what a sheet draws.
  std::vector<std::string> calls;
  for (const DrawOp& op : destination.ops)
    if (op.op == "begin" || op.op == "end" || op.op == "abort" || op.op == "withdraw" || op.op == "finish")
      calls.push_back(op.op);
  return calls;
}

using Calls = std::vector<std::string>;

TEST(PrintSheetsTest, EverySheetIsOnePageWithItsNumberAndItsOwnProblems) {
  const RunRequest request = Request(3);
  RecordingDestination destination;
  // Pairs of sheet number and run length, as the callback gets them before each sheet; numbering
  // starts at 1.
  std::vector<std::pair<std::int64_t, std::int64_t>> before;
  const RunReport report = PrintSheets(request, destination,
                                       {[&](std::int64_t k, std::int64_t n) { before.emplace_back(k, n); }, {}, {}});
  EXPECT_EQ(report.Printed, 3);
  EXPECT_FALSE(report.Failure.has_value());
  EXPECT_FALSE(report.Cancelled);
  EXPECT_EQ(PageCalls(destination), (Calls{"begin", "end", "begin", "end", "begin", "end", "finish"}));
  EXPECT_EQ(before, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 3}, {2, 3}, {3, 3}}));

  const std::vector<DrawOp> begins = destination.OpsNamed("begin");
  ASSERT_EQ(begins.size(), 3u);
  for (std::int64_t k = 1; k <= 3; ++k) {
    const PageInfo& page = begins[static_cast<std::size_t>(k - 1)].page;
    EXPECT_EQ(page.Sheet, k);
    // Sheet k is filled from the seed 500 + k - 1.
    EXPECT_EQ(page.Problems, ProblemsShown(FillSheet(request.Type, static_cast<std::uint32_t>(499 + k)), request.Options));
    EXPECT_EQ(page.Problems.size(), 10u);
  }
  EXPECT_NE(begins[0].page.Problems, begins[1].page.Problems);
  EXPECT_NE(begins[1].page.Problems, begins[2].page.Problems);
}

TEST(PrintSheetsTest, FillSheetsGivesTheSheetsTheRunDraws) {
  // The first plan starts at the largest 32-bit value, so sheets 2 and 3 take seeds from beyond
  // it; the second is out of order and uses 8 twice. Both check that FillSheets and PrintSheets
  // agree on the seed of each position.
  for (const SeedPlan& seeds : {SeedPlan::FromBase(4294967295u), SeedPlan::Exactly({8, 3, 8})}) {
    const RunRequest request = Request(3, seeds);
    RecordingDestination destination;
    PrintSheets(request, destination);
    const std::vector<Sheet> sheets = FillSheets(request);
    const std::vector<DrawOp> begins = destination.OpsNamed("begin");
    ASSERT_EQ(sheets.size(), 3u);
    ASSERT_EQ(begins.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(sheets[i].Seed, seeds.SeedOf(static_cast<std::int64_t>(i + 1)));
      EXPECT_EQ(ProblemsShown(sheets[i], request.Options), begins[i].page.Problems) << "sheet " << i + 1;
    }
  }
}

// Each page of the run as the trace writes it, its begin line to its end line.
std::vector<std::string> TracedPages(const RunRequest& request, RunReport* report = nullptr) {
  auto sink = std::make_unique<StringSink>();
  StringSink& bytes = *sink;
  TraceDestination trace(std::move(sink), {2480, 3508});
  const RunReport done = PrintSheets(request, trace);
  if (report != nullptr) *report = done;
  std::vector<std::string> pages;
  const std::string text = bytes.Take();
  for (std::size_t at = text.find("{\"op\":\"begin\""); at != std::string::npos;
       at = text.find("{\"op\":\"begin\"", at + 1)) {
    const std::size_t end = text.find("{\"op\":\"end\"", at);
    pages.push_back(text.substr(at, text.find('\n', end) - at));
  }
  return pages;
}

// A run printed a span of pages at a time gives the whole run's pages: each
// page's sheet is filled from the plan's seed, whichever pages come with it;
// a span past the end is cut short.
TEST(PrintSheetsTest, ASpanOfPagesIsThosePagesOfTheWholeRun) {
  RunRequest request = Request(5);
  request.Keys = KeyPages::AfterEachSheet;
  request.Names = {"あおい", "いつき", "うた", "えま", "おと"};
  const std::vector<std::string> whole = TracedPages(request);
  ASSERT_EQ(whole.size(), 10u);
  const struct {
    std::int64_t first;
    std::optional<std::int64_t> count;
    std::size_t from, to;
  } spans[] = {{0, 3, 0, 3}, {3, 4, 3, 7}, {7, std::nullopt, 7, 10}, {8, 5, 8, 10}, {5, 1, 5, 6}, {10, 1, 10, 10}};
  for (const auto& span : spans) {
    SCOPED_TRACE("from " + std::to_string(span.first));
    request.Pages = {span.first, span.count};
    RunReport report;
    const std::vector<std::string> part = TracedPages(request, &report);
    EXPECT_EQ(part, std::vector<std::string>(whole.begin() + static_cast<std::ptrdiff_t>(span.from),
                                             whole.begin() + static_cast<std::ptrdiff_t>(span.to)));
    EXPECT_EQ(report.Pages, static_cast<std::int64_t>(span.to - span.from));
    EXPECT_EQ(report.Printed, report.Pages);
  }
}

TEST(PrintSheetsTest, NoSheetsFinishAllTheSame) {
  RecordingDestination destination;
  const RunReport report = PrintSheets(Request(0), destination);
  EXPECT_EQ(report.Printed, 0);
  EXPECT_FALSE(report.Failure.has_value());
  EXPECT_EQ(PageCalls(destination), Calls{"finish"});
}

// A run of three sheets that fails as the given page ends counts the pages
// handed over and, apart, the sheets whole: a sheet with its key is whole
// once its key is.
struct SheetCountCase {
  const char* name;
  KeyPages keys;
  bool names;
  std::size_t failingPage;
  std::int64_t pages, sheets;
};

class SheetCountTest : public ::testing::TestWithParam<SheetCountCase> {};

TEST_P(SheetCountTest, CountsTheSheetsWholeApartFromThePages) {
  const SheetCountCase& c = GetParam();
  RunRequest request = Request(3);
  request.Keys = c.keys;
  if (c.names) request.Names = {"あ", "い", "う"};
  RecordingDestination destination;
  destination.beforeEach = [&](const std::string& op) {
    if (op == "end" && destination.OpsNamed("end").size() + 1 == c.failingPage) throw PrintFailure("paper jam");
  };
  const RunReport report = PrintSheets(request, destination);
  EXPECT_EQ(report.Failure, "paper jam");
  EXPECT_EQ(report.Printed, c.pages);
  EXPECT_EQ(report.SheetsPrinted, c.sheets);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SheetCountTest,
    ::testing::Values(SheetCountCase{"no_keys", KeyPages::None, false, 3, 2, 2},
                      SheetCountCase{"key_of_sheet_two", KeyPages::AfterEachSheet, false, 4, 3, 1},
                      SheetCountCase{"sheet_three", KeyPages::AfterEachSheet, false, 5, 4, 2},
                      SheetCountCase{"class_set_key_of_sheet_two", KeyPages::AfterEachSheet, true, 5, 4, 1},
                      SheetCountCase{"class_set_sheet_three", KeyPages::AfterEachSheet, true, 3, 2, 0},
                      SheetCountCase{"keys_only", KeyPages::Only, false, 3, 2, 2}),
    [](const ::testing::TestParamInfo<SheetCountCase>& p) { return std::string(p.param.name); });

// A failure in sheet 2 of 3, at each call a sheet makes.
struct FailureCase {
  const char* at;
  Calls calls;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.at; }

class RunFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunFailureTest, StopsTheRunAtThatSheetAndFinishes) {
  RecordingDestination destination;
  std::int64_t sheet = 0;
  // The hook runs before the call is recorded, so a call that throws leaves no entry. The counter
  // stays at 2 after the failure, but abort and finish match no case's call and go through.
  destination.beforeEach = [&](const std::string& op) {
    if (op == "page") ++sheet;  // the first call of every sheet
    if (sheet == 2 && op == GetParam().at) throw PrintFailure("paper jam");
  };
  std::vector<std::int64_t> filled;
  const RunReport report =
      PrintSheets(Request(3), destination, {[&](std::int64_t k, std::int64_t) { filled.push_back(k); }, {}, {}});
  EXPECT_EQ(report.Printed, 1);
  EXPECT_EQ(report.Failure, "paper jam");
  EXPECT_FALSE(report.Cancelled);
  EXPECT_EQ(PageCalls(destination), GetParam().calls);
  // Sheet 2 is listed although it was not printed, because the callback comes before the sheet's
  // first call on the destination.
  EXPECT_EQ(filled, (std::vector<std::int64_t>{1, 2})) << "sheet 3 is never filled";
}

// A failure at page or begin comes before sheet 2 has an open page, so nothing is aborted. From
// image onwards the page is open and has to be closed with abort, even when end itself is what
// failed.
INSTANTIATE_TEST_SUITE_P(
    Calls, RunFailureTest,
    ::testing::Values(FailureCase{"page", {"begin", "end", "finish"}}, FailureCase{"begin", {"begin", "end", "finish"}},
                      FailureCase{"image", {"begin", "end", "begin", "abort", "finish"}},
                      FailureCase{"line", {"begin", "end", "begin", "abort", "finish"}},
                      FailureCase{"end", {"begin", "end", "begin", "abort", "finish"}}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.at); });

TEST(PrintSheetsTest, CancellingBetweenSheetsStopsBeforeTheNext) {
  RecordingDestination destination;
  std::vector<std::int64_t> filled;
  RunCallbacks callbacks;
  callbacks.BeforeSheet = [&](std::int64_t k, std::int64_t) { filled.push_back(k); };
  // Turns true once two pages have ended, so the run has to ask again between sheets 2 and 3 to
  // stop at two of five.
  callbacks.Cancelled = [&] { return destination.OpsNamed("end").size() >= 2; };
  const RunReport report = PrintSheets(Request(5), destination, callbacks);
  EXPECT_TRUE(report.Cancelled);
  EXPECT_EQ(report.Printed, 2);
  EXPECT_FALSE(report.Failure.has_value());
  EXPECT_EQ(filled, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(PageCalls(destination), (Calls{"begin", "end", "begin", "end", "finish"}));
}

// A printer that has begun only the first of the sheets handed over.
class QueueBehind : public RecordingDestination {
public:
  std::int64_t WithdrawWaiting() override {
    if (beforeEach) beforeEach("withdraw");
    DrawOp withdraw;
    withdraw.op = "withdraw";
    ops.push_back(withdraw);
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(OpsNamed("end").size()) - 1);
  }
};

// Only a run that is cancelled withdraws, before the destination is
// finished; the pages withdrawn are still counted as handed over.
TEST(PrintSheetsTest, CancellingWithdrawsWhatHasNotBegunToPrint) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "whole run");
    QueueBehind destination;
    RunCallbacks callbacks;
    callbacks.Cancelled = [&] { return cancel && destination.OpsNamed("end").size() >= 3; };
    const RunReport report = PrintSheets(Request(5), destination, callbacks);
    EXPECT_EQ(report.Printed, cancel ? 3 : 5);
    EXPECT_EQ(report.Withdrawn, cancel ? 2 : 0);
    // Only the last two calls matter here: withdraw must come before finish, and a whole run must
    // go from its last end straight to finish.
    const Calls calls = PageCalls(destination);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              cancel ? (Calls{"withdraw", "finish"}) : (Calls{"end", "finish"}));
  }
}

// A request given up for the stop asked for ends the run as a stopped one,
// wherever it waited: the sheet it was in is not counted, what was handed
// over is withdrawn, and a withdrawal the service cannot answer any more
// withdraws nothing. No failure is reported.
struct StoppedCase {
  const char* name;
  const char* at;             // the call that waited when the stop came
  std::size_t onEnd;          // on the page after this many were handed over
  bool withdrawalWaits;       // the withdrawal is given up too
  std::int64_t printed, withdrawn;
  Calls calls;
};

void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.name; }

class StoppedWhileWaitingTest : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(StoppedWhileWaitingTest, EndsTheRunAsStopped) {
  const StoppedCase& c = GetParam();
  QueueBehind destination;
  destination.beforeEach = [&](const std::string& op) {
    if (op == "withdraw" && c.withdrawalWaits) throw PrintStopped("stopped while waiting");
    if (op == c.at && destination.OpsNamed("end").size() == c.onEnd) throw PrintStopped("stopped while waiting");
  };
  const RunReport report = PrintSheets(Request(5), destination);
  EXPECT_TRUE(report.Cancelled);
  EXPECT_FALSE(report.Interrupted);
  EXPECT_FALSE(report.Failure.has_value()) << *report.Failure;
  EXPECT_EQ(report.Printed, c.printed);
  EXPECT_EQ(report.SheetsPrinted, c.printed);
  EXPECT_EQ(report.Withdrawn, c.withdrawn);
  EXPECT_EQ(PageCalls(destination), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, StoppedWhileWaitingTest,
    ::testing::Values(
        StoppedCase{"looking_up_the_page", "page", 0, false, 0, 0, {"withdraw", "finish"}},
        StoppedCase{"handing_over_sheet_3", "end", 2, false, 2, 1,
                    {"begin", "end", "begin", "end", "begin", "abort", "withdraw", "finish"}},
        StoppedCase{"and_withdrawing", "end", 2, true, 2, 0,
                    {"begin", "end", "begin", "end", "begin", "abort", "finish"}}),
    [](const ::testing::TestParamInfo<StoppedCase>& p) { return std::string(p.param.name); });

// A failure carries its cause to the report, for the window's words.
TEST(PrintSheetsTest, AFailureKeepsItsCause) {
  RecordingDestination destination;
  PrintFailureCause cause(PrintProblem::ServiceSilent);
  cause.Server = "print-server:631";
  cause.Seconds = 30;
  // Throws at the first sheet's end, with a cause as well as a message; the report has to keep the
  // two apart, in FailureCause and Failure.
  destination.beforeEach = [&](const std::string& op) {
    if (op == "end") throw PrintFailure(cause, "did not answer");
  };
  const RunReport report = PrintSheets(Request(2), destination);
  EXPECT_EQ(report.Failure, "did not answer");
  EXPECT_EQ(report.FailureCause.Problem, PrintProblem::ServiceSilent);
  EXPECT_EQ(report.FailureCause.Server, "print-server:631");
  EXPECT_EQ(report.FailureCause.Seconds, 30);
}

struct FinishFailureCase {
  const char* name;
  bool sheetFails;
  std::string failure;
};

void PrintTo(const FinishFailureCase& c, std::ostream* os) { *os << c.name; }

class FinishFailureTest : public ::testing::TestWithParam<FinishFailureCase> {};

TEST_P(FinishFailureTest, CountsNoSheetAsPrintedAndReportsTheFirstFailure) {
  RecordingDestination destination;
  destination.beforeEach = [&](const std::string& op) {
    if (op == "finish") throw PrintFailure("disk full");
    if (GetParam().sheetFails && op == "end" && destination.OpsNamed("end").size() == 1)
      throw PrintFailure("paper jam");
  };
  const RunReport report = PrintSheets(Request(3), destination);
  EXPECT_EQ(report.Printed, 0);
  EXPECT_EQ(report.SheetsPrinted, 0);
  EXPECT_EQ(report.Failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Runs, FinishFailureTest,
                         ::testing::Values(FinishFailureCase{"after_every_sheet", false, "disk full"},
                                           FinishFailureCase{"after_a_failed_sheet", true, "paper jam"}),
                         [](const ::testing::TestParamInfo<FinishFailureCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace morvela

namespace morvela {
namespace {

using testing::DrawOp;
using testing::PagesOf;
using testing::RecordingDestination;

std::vector<std::string> TextsOf(const std::vector<DrawOp>& page) {
  std::vector<std::string> texts;
  for (const DrawOp& op : page)
    if (op.op == "text") texts.push_back(op.text);
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The heading names the kind and, on a sheet of one level, the level; the
// key page has the date but no score box; the code keeps the heading, and
// its reprint draws the same two pages again.
TEST(HeadingTest, NamesTheLevelKeepsNoScoreOnTheKeyAndComesBackFromTheCode) {
  RunRequest request;
  request.Type = TSheetType::stAddThreeThree;
  request.Level = SheetLevel::OneCarry;
  request.Seeds = SeedPlan::FromBase(28);
  request.Keys = KeyPages::AfterEachSheet;
  request.Options.Problems = ProblemCount::Ten;
  request.Options.Heading = true;
  request.Options.Code = true;
  RecordingDestination first;
  ASSERT_FALSE(PrintSheets(request, first).Failure);
  const auto pages = PagesOf(first.ops);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> sheet = TextsOf(pages[0]), key = TextsOf(pages[1]);
  EXPECT_TRUE(Holds(sheet, "たし算の筆算 3けた＋3けた　くり上がり1回"));
  EXPECT_TRUE(Holds(sheet, "点"));
  EXPECT_TRUE(Holds(key, "たし算の筆算 3けた＋3けた　くり上がり1回"));
  EXPECT_TRUE(Holds(key, "　　月　　日"));
  EXPECT_FALSE(Holds(key, "点"));
  // The box is four lines of the heading's pen; the key draws none of them.
  const auto penLines = [](const std::vector<DrawOp>& page) {
    int lines = 0;
    std::int32_t pen = 0;
    for (const DrawOp& op : page) {
      if (op.op == "pen") pen = op.value;
      if (op.op == "line" && pen == kHeadingPen) ++lines;
    }
    return lines;
  };
  EXPECT_GE(penLines(pages[0]), penLines(pages[1]) + 4);

  const std::string code = CodeOf(FillSheets(request).front(), request.Options);
  const auto decoded = DecodeSheetCode(code);
  ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << code;
  EXPECT_TRUE(std::get<SheetCode>(decoded).Heading);
  RecordingDestination again;
  ASSERT_FALSE(PrintSheets(ReprintRequest(std::get<SheetCode>(decoded), KeyPages::AfterEachSheet), again).Failure);
  const auto reprinted = PagesOf(again.ops);
  ASSERT_EQ(reprinted.size(), 2u);
  EXPECT_EQ(TextsOf(reprinted[0]), sheet);
  EXPECT_EQ(TextsOf(reprinted[1]), key);
}

// A mixed sheet's heading names the kind alone, as the picture-button
// sheets' always have.
TEST(HeadingTest, AMixedSheetNamesTheKindAlone) {
  for (const TSheetType type : {TSheetType::stOneByTwo, TSheetType::stSubFourThree}) {
    RunRequest request;
    request.Type = type;
    request.Seeds = SeedPlan::FromBase(5);
    request.Options.Heading = true;
    RecordingDestination drawn;
    ASSERT_FALSE(PrintSheets(request, drawn).Failure);
    EXPECT_TRUE(Holds(TextsOf(drawn.ops), std::string(RowOf(type).Heading))) << RowOf(type).Name;
  }
}

} // namespace
} // namespace morvela
