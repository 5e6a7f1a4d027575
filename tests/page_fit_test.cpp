// Pages too small or too thin for what they hold: a run refuses them before
// it begins a page, whatever the output; and every paper the outputs offer
// holds every kind whole, read back from what is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/answer_strip.h"
#include "sheet/page_fit.h"
#include "sheet/print_run.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::PagesOf;
using testing::RecordingDestination;

std::string AreaText(PageSize area) { return std::to_string(area.Width) + "x" + std::to_string(area.Height); }

struct TooSmallCase {
  const char* name;
  TSheetType type;
  ProblemCount count;
  SheetOptions options;
  KeyPages keys;
  PageSize area;
  const char* named;  // in the failure's words: what would not fit
};

SheetOptions With(ProblemCount count, bool nameHeader, bool heading, bool code) {
  SheetOptions options;
  options.Problems = count;
  options.NameHeader = nameHeader;
  options.Heading = heading;
  options.Code = code;
  return options;
}

const TooSmallCase kTooSmall[] = {
    {"DivisionsWhoseCellsHaveNoRoom", TSheetType::stDivThreeOne, ProblemCount::Ten,
     With(ProblemCount::Ten, false, false, false), KeyPages::None, {100, 100}, "digits"},
    {"ThinPagesHeaderWiderThanThePage", TSheetType::stOneByTwo, ProblemCount::Twenty,
     With(ProblemCount::Twenty, true, true, true), KeyPages::None, {100, 60000}, "name label"},
    {"NarrowPagesDateLeftOfThePage", TSheetType::stOneByTwo, ProblemCount::Twenty,
     With(ProblemCount::Twenty, true, true, false), KeyPages::None, {1000, 4000}, "月"},
    {"BracketsOfNoWidthBesideACode", TSheetType::stOneByTwo, ProblemCount::Twenty,
     With(ProblemCount::Twenty, true, false, true), KeyPages::None, {100, 100}, "bracket"},
    {"BracketsOfNoWidthOnAKey", TSheetType::stOneByTwo, ProblemCount::Twenty,
     With(ProblemCount::Twenty, true, false, false), KeyPages::Only, {100, 141}, "bracket"},
    {"ThinPageOfSubtractions", TSheetType::stSubTwoTwo, ProblemCount::Twenty,
     With(ProblemCount::Twenty, true, false, false), KeyPages::None, {100, 60000}, "name label"},
};

void PrintTo(const TooSmallCase& c, std::ostream* out) { *out << c.name; }

class TooSmallPage : public ::testing::TestWithParam<TooSmallCase> {};

// Refused before a page is begun, with a failure that says so and names
// what would not fit: no output gets a page drawn off its edges.
TEST_P(TooSmallPage, IsRefusedBeforeAnyPageIsBegun) {
  const TooSmallCase& c = GetParam();
  RunRequest request;
  request.Type = c.type;
  request.Sheets = 2;
  request.Options = c.options;
  request.Keys = c.keys;
  request.Seeds = SeedPlan::FromBase(41);
  RecordingDestination destination(c.area);
  const RunReport report = PrintSheets(request, destination);
  ASSERT_TRUE(report.Failure) << "the page was drawn";
  EXPECT_EQ(report.FailureCause.Problem, PrintProblem::PageTooSmall);
  EXPECT_NE(report.FailureCause.Detail.find(c.named), std::string::npos) << report.FailureCause.Detail;
  EXPECT_NE(report.Failure->find(AreaText(c.area)), std::string::npos) << *report.Failure;
  EXPECT_EQ(report.Printed, 0);
  // Not even finished: an output file of the same name stays as it was.
  EXPECT_TRUE(destination.ops.empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, TooSmallPage, ::testing::ValuesIn(kTooSmall),
                         [](const auto& p) { return std::string(p.param.name); });

// The five picture sheets with the options they always had are drawn as
// they always were, on any page that has room for their places: the
// recorded outputs keep them so.
TEST(TooSmallPage, FirstProgramsSheetIsDrawnAsBefore) {
  RunRequest request;
  request.Type = TSheetType::stMixedByThree;
  request.Options = With(ProblemCount::Forty, true, false, false);
  request.Options.Answers = true;
  request.Seeds = SeedPlan::FromBase(7);
  RecordingDestination destination({100, 141});
  const RunReport report = PrintSheets(request, destination);
  EXPECT_FALSE(report.Failure) << *report.Failure;
  EXPECT_EQ(report.Printed, 1);
}

// ---- Every paper holds every kind.

struct Paper {
  const char* name;
  PageSize area;
};

// The command line's PDF papers at its lowest resolution, 72 dpi (the paper
// in whole points), where everything is smallest; and the page's papers at
// 600 dpi.
constexpr Paper kPapers[] = {
    {"A4_72dpi", {595, 842}},     {"A3_72dpi", {842, 1191}},    {"B5_72dpi", {516, 729}},
    {"B4_72dpi", {729, 1032}},    {"ISO_B5_72dpi", {499, 709}}, {"ISO_B4_72dpi", {709, 1001}},
    {"Letter_72dpi", {612, 792}}, {"Legal_72dpi", {612, 1008}}, {"page_A4", {4958, 7017}},
    {"page_B5", {4300, 6075}},    {"page_B4", {6075, 8600}},    {"page_A3", {7017, 9925}},
    {"page_Letter", {5100, 6600}}};

bool Inside(Point p, PageSize area) { return p.X >= 0 && p.Y >= 0 && p.X <= area.Width && p.Y <= area.Height; }

std::int32_t DigitsOf(const Number& number) {
  std::int32_t digits = 0;
  for (const char c : ToText(number)) digits += c >= '0' && c <= '9' ? 1 : 0;
  return digits;
}

bool IsBlackDigit(GlyphId glyph) {
  return static_cast<std::int32_t>(glyph) >= static_cast<std::int32_t>(GlyphId::Digit0) &&
         static_cast<std::int32_t>(glyph) <= static_cast<std::int32_t>(GlyphId::Digit9);
}

// What is wrong with a drawn page: an item outside the page or of no size,
// or a problem's digit missing; empty when it is whole.
std::string FaultOf(const std::vector<DrawOp>& page, PageSize area) {
  std::int32_t font = 0, digits = 0, shown = 0;
  for (const Problem& p : page.front().page.Problems) shown += DigitsOf(p.First) + DigitsOf(p.Second);
  for (const DrawOp& op : page) {
    if (op.op == "image" || op.op == "fill") {
      const Rect& r = op.rect;
      if (r.Width < 1 || r.Height < 1) return "a picture or square of no size";
      if (!Inside({r.X, r.Y}, area) || !Inside({r.X + r.Width, r.Y + r.Height}, area))
        return "a picture or square off the page";
      if (op.op == "image" && IsBlackDigit(op.glyph)) ++digits;
    } else if (op.op == "line") {
      if (op.from == op.to) return "a line of no length";
      if (!Inside(op.from, area) || !Inside(op.to, area)) return "a line off the page";
    } else if (op.op == "pen" && op.value < 1) {
      return "a pen of no width";
    } else if (op.op == "font") {
      font = op.value;
      if (font < 1) return "a font of no height";
    } else if (op.op == "text") {
      const auto width = static_cast<std::int32_t>(std::ceil(EmsOf(op.text) * font));
      if (!Inside(op.from, area) || !Inside({op.from.X + width, op.from.Y + font}, area))
        return "the text " + op.text + " off the page";
    }
  }
  if (digits != shown) return std::to_string(digits) + " of the problems' " + std::to_string(shown) + " digits drawn";
  return {};
}

// Everything off, and everything a teacher can turn on with and without
// the name header.
std::vector<SheetOptions> OptionSets(ProblemCount count) {
  SheetOptions plain = With(count, false, false, false);
  SheetOptions all = With(count, true, true, true);
  all.Answers = all.Grid = all.Numbers = all.Qr = true;
  SheetOptions allButName = all;
  allButName.NameHeader = false;
  return {plain, all, allButName};
}

class EveryPaper : public ::testing::TestWithParam<Paper> {};

TEST_P(EveryPaper, HoldsEveryKindWholeWithItsKeyAndAName) {
  const Paper& paper = GetParam();
  for (const SheetTypeRow& row : SheetTypes)
    for (const ProblemCount count : row.Counts)
      for (const SheetOptions& options : OptionSets(count)) {
        SCOPED_TRACE(std::string(row.Name) + " " + std::to_string(NumberOf(count)) + (options.Code ? " all" : "") +
                     (options.NameHeader ? "" : " no name"));
        RunRequest request;
        request.Type = row.Type;
        request.Options = options;
        request.Keys = KeyPages::AfterEachSheet;
        request.Names = {"やまだ はなこ"};
        request.Sheets = 1;
        request.Seeds = SeedPlan::FromBase(900 + static_cast<std::uint32_t>(NumberOf(count)));
        RecordingDestination destination(paper.area);
        const RunReport report = PrintSheets(request, destination);
        ASSERT_FALSE(report.Failure) << *report.Failure;
        for (const auto& page : PagesOf(destination.ops)) EXPECT_EQ(FaultOf(page, paper.area), "");
      }
}

INSTANTIATE_TEST_SUITE_P(Papers, EveryPaper, ::testing::ValuesIn(kPapers),
                         [](const auto& p) { return std::string(p.param.name); });

// Turned, as --landscape gives them.
constexpr Paper kLandscapePapers[] = {{"A4_72dpi", {842, 595}},     {"B5_72dpi", {729, 516}},
                                      {"ISO_B5_72dpi", {709, 499}}, {"Letter_72dpi", {792, 612}},
                                      {"Legal_72dpi", {1008, 612}}, {"A3_72dpi", {1191, 842}}};
INSTANTIATE_TEST_SUITE_P(Landscape, EveryPaper, ::testing::ValuesIn(kLandscapePapers),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace morvela
