// The numbered answer strip and the problem numbers (問題番号), read back
// from what is drawn: every kind at every count it offers on three papers,
// its sheet and its key. The strip reads in slot order and gives the
// answers worked out here afresh, each text at least 2.5 mm high, inside the
// page, clear of every other text (the sheet's code among them) and below
// everything the problems draw; each number keeps off every picture and line
// of the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/answer_strip.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "support/pupil_decimals.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::IsNumberLabel;
using testing::IsStripText;
using testing::ReadStrip;
using testing::RecordingDestination;
using testing::SlotOfLabel;
using testing::StripEntry;
using testing::WrittenTextsOf;
using testing::WrittenText;

struct Paper {
  const char* name;
  PageSize size;
  double heightMm;
};

// At 600 dpi, and A4 at 150 dpi, where every size rounds coarsely.
constexpr Paper kPapers[] = {{"A4", {4960, 7016}, 297},
                             {"B5", {4299, 6071}, 257},
                             {"Letter", {5100, 6600}, 279.4},
                             {"A4_150dpi", {1240, 1754}, 297}};

// The answer a pupil writes, worked out here rather than by the program.
std::string WholeExpected(Operation op, int first, int second) {
  switch (op) {
  case Operation::Add: return std::to_string(first + second);
  case Operation::Subtract: return std::to_string(first - second);
  case Operation::Multiply: return std::to_string(first * second);
  case Operation::Divide: break;
  }
  if (first % second == 0) return std::to_string(first / second);
  return std::to_string(first / second) + " あまり " + std::to_string(first % second);
}

std::string Expected(TSheetType type, const Problem& p) {
  const SheetTypeRow& row = RowOf(type);
  if (IsDecimalFamily(row.Family)) return pupil::AnswerText(row.Op, p);
  return WholeExpected(row.Op, static_cast<int>(p.First.Digits), static_cast<int>(p.Second.Digits));
}

// A text's box, as wide as the generous estimate makes it.
Rect BoxOf(const WrittenText& t) {
  return {t.at.X, t.at.Y, static_cast<std::int32_t>(EmsOf(t.text) * t.height + 0.999), t.height};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.Width) + "," +
         std::to_string(r.Height) + "]";
}

// Every picture's rectangle and every line's, its pen's width about it.
std::vector<Rect> MarksOf(const std::vector<DrawOp>& ops) {
  std::vector<Rect> marks;
  int pen = 1;
  for (const DrawOp& op : ops) {
    if (op.op == "pen") pen = op.value;
    if (op.op == "image" && op.glyph != GlyphId::None) marks.push_back(op.rect);
    if (op.op == "line") {
      const int half = (pen + 1) / 2;
      const int left = std::min(op.from.X, op.to.X), top = std::min(op.from.Y, op.to.Y);
      marks.push_back({left - half, top - half, std::abs(op.to.X - op.from.X) + 2 * half,
                       std::abs(op.to.Y - op.from.Y) + 2 * half});
    }
  }
  return marks;
}

struct StripCase {
  TSheetType type;
  bool numbers;
};

struct Drawn {
  std::vector<DrawOp> ops;
  SheetLayout layout;
};

Drawn DrawPage(const Paper& paper, const Sheet& sheet, const SheetOptions& options, bool key) {
  RecordingDestination destination(paper.size);
  PrintSheet(destination, sheet, options, {1, key, ""});
  return {destination.ops, LayOut(sheet, options, paper.size)};
}

class AnswerStripTest : public ::testing::TestWithParam<StripCase> {};

// The room a problem owns: its box on a page of one grid of cells, else its
// grid column by its row.
Rect OwnBox(const SheetLayout& layout, std::int32_t r, std::int32_t c) {
  if (layout.Boxes.Rows > 0) return layout.Boxes.Box(r, c);
  const Span column = layout.ProblemColumn(c);
  const std::int32_t left = std::max(column.Left, 0);
  return {left, r * layout.RowHeight, column.Right - left, layout.RowHeight};
}

TEST_P(AnswerStripTest, ReadsInSlotOrderLargeEnoughAndClearOfEverything) {
  const auto [type, numbers] = GetParam();
  std::uint32_t seed = 7100;
  for (const Paper& paper : kPapers)
    for (const ProblemCount count : RowOf(type).Counts)
      for (const bool key : {false, true}) {
        SCOPED_TRACE(std::string(paper.name) + " at " + std::to_string(NumberOf(count)) + (key ? ", key" : ""));
        SheetOptions options;
        options.Problems = count;
        options.Answers = true;
        options.Code = true;
        options.Numbers = numbers;
        const Drawn drawn = DrawPage(paper, FillSheet(type, seed++), options, key);
        const std::vector<Problem>& listed = drawn.ops.front().page.Problems;
        ASSERT_EQ(static_cast<int>(listed.size()), NumberOf(count));

        const std::vector<StripEntry> strip = ReadStrip(drawn.ops);
        if (IsButtonType(type) && !numbers) {
          EXPECT_TRUE(strip.empty()) << "the five number their strip only when asked";
          continue;
        }
        ASSERT_EQ(strip.size(), listed.size());
        const std::int32_t pageWidth = paper.size.Width, pageHeight = paper.size.Height;
        std::int32_t top = pageHeight;
        for (std::size_t i = 0; i < strip.size(); ++i) {
          const StripEntry& entry = strip[i];
          SCOPED_TRACE("slot " + std::to_string(i + 1) + " reads '" + entry.written.text + "'");
          EXPECT_EQ(entry.slot, static_cast<int>(i) + 1);
          EXPECT_EQ(entry.answer, Expected(type, listed[i]));
          // 2.5 mm as a share of the page's height.
          EXPECT_GE(entry.written.height * paper.heightMm, 2.5 * pageHeight);
          const Rect box = BoxOf(entry.written);
          EXPECT_GE(box.X, 0);
          EXPECT_GE(box.Y, 0);
          EXPECT_LE(box.X + box.Width, pageWidth);
          EXPECT_LE(box.Y + box.Height, pageHeight);
          top = std::min(top, box.Y);
        }
        // No text runs into another: the strip's, the code, a number.
        const std::vector<WrittenText> texts = WrittenTextsOf(drawn.ops);
        for (std::size_t a = 0; a < texts.size(); ++a)
          for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(Overlap(BoxOf(texts[a]), BoxOf(texts[b])))
                << "'" << texts[a].text << "' " << Show(BoxOf(texts[a])) << " runs into '" << texts[b].text << "' "
                << Show(BoxOf(texts[b]));
        // Below the last problem row and all it draws.
        EXPECT_GE(top, drawn.layout.ProblemsBottom());
        for (const Rect& mark : MarksOf(drawn.ops)) EXPECT_LE(mark.Y + mark.Height, top) << Show(mark);
        if (HasFailure()) return;
      }
}

std::vector<StripCase> AllStripCases() {
  std::vector<StripCase> cases;
  for (const SheetTypeRow& row : SheetTypes)
    for (const bool numbers : {false, true}) cases.push_back({row.Type, numbers});
  return cases;
}

std::string CaseName(TSheetType type, bool numbers) {
  std::string name = std::string(RowOf(type).Name) + (numbers ? "_numbered" : "");
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnswerStripTest, ::testing::ValuesIn(AllStripCases()),
                         [](const ::testing::TestParamInfo<StripCase>& p) {
                           return CaseName(p.param.type, p.param.numbers);
                         });

// Each problem's number, on its sheet and its key, with マス目 and without:
// one for every slot, inside the problem's own box, clear of every picture
// and line of the page and of every other text.
class NumberLabelTest : public ::testing::TestWithParam<TSheetType> {};

TEST_P(NumberLabelTest, EveryProblemNumberedInItsBoxOverNothing) {
  const TSheetType type = GetParam();
  std::uint32_t seed = 8200;
  for (const Paper& paper : kPapers)
    for (const ProblemCount count : RowOf(type).Counts)
      for (const bool grid : {false, true})
        for (const bool key : {false, true}) {
          SCOPED_TRACE(std::string(paper.name) + " at " + std::to_string(NumberOf(count)) +
                       (grid ? ", grid" : "") + (key ? ", key" : ""));
          SheetOptions options;
          options.Problems = count;
          options.Grid = grid;
          options.Heading = true;
          options.Numbers = true;
          const Drawn drawn = DrawPage(paper, FillSheet(type, seed++), options, key);
          const SheetLayout& layout = drawn.layout;
          const std::vector<Rect> marks = MarksOf(drawn.ops);
          const std::vector<WrittenText> texts = WrittenTextsOf(drawn.ops);
          std::vector<int> slots;
          for (const WrittenText& t : texts) {
            if (!IsNumberLabel(t.text)) continue;
            const int slot = *SlotOfLabel(t.text);
            slots.push_back(slot);
            SCOPED_TRACE("number " + std::to_string(slot));
            const Rect box = BoxOf(t);
            const std::int32_t r = (slot - 1) / layout.Columns() + 1, c = (slot - 1) % layout.Columns() + 1;
            const Rect own = OwnBox(layout, r, c);
            EXPECT_GE(box.X, own.X);
            EXPECT_LE(box.X + box.Width, own.X + own.Width);
            EXPECT_GE(box.Y, own.Y);
            EXPECT_LE(box.Y + box.Height, own.Y + own.Height);
            EXPECT_GE(box.Height, 1);
            for (const Rect& mark : marks) EXPECT_FALSE(Overlap(box, mark)) << Show(box) << " over " << Show(mark);
            for (const WrittenText& other : texts)
              if (&other != &t) {
                EXPECT_FALSE(Overlap(box, BoxOf(other))) << "over '" << other.text << "'";
              }
          }
          std::vector<int> expected(static_cast<std::size_t>(NumberOf(count)));
          for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
          EXPECT_EQ(slots, expected) << "a number per problem, in slot order";
          if (HasFailure()) return;
        }
}

std::vector<TSheetType> AllKinds() {
  std::vector<TSheetType> kinds;
  for (const SheetTypeRow& row : SheetTypes) kinds.push_back(row.Type);
  return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NumberLabelTest, ::testing::ValuesIn(AllKinds()),
                         [](const ::testing::TestParamInfo<TSheetType>& p) { return CaseName(p.param, false); });

// The labels as printed, at each end of the three runs of circled numbers.
TEST(NumberLabel, CircledNumbersFromOneToFifty) {
  const struct {
    int slot;
    const char* label;
  } cases[] = {{1, "①"}, {2, "②"}, {20, "⑳"}, {21, "㉑"}, {35, "㉟"}, {36, "㊱"}, {40, "㊵"}, {50, "㊿"}};
  for (const auto& c : cases) EXPECT_EQ(NumberLabel(c.slot), c.label) << c.slot;
}

// Without the option nothing of it is drawn: no numbers on the problems.
TEST(NumberLabel, NoneWithoutTheOption) {
  for (const SheetTypeRow& row : SheetTypes) {
    SheetOptions options;
    options.Answers = true;
    options.Problems = row.Counts.front();
    const Drawn drawn = DrawPage(kPapers[0], FillSheet(row.Type, 42), options, true);
    for (const WrittenText& t : WrittenTextsOf(drawn.ops)) EXPECT_FALSE(IsNumberLabel(t.text)) << row.Name;
  }
}

} // namespace
} // namespace morvela
