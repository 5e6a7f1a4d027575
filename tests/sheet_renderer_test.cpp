/*
 * Prints sheets into a destination that records its drawing calls, then compares the recorded
 * operations with expected glyphs, places and texts. The fixture holds one sheet and its options;
 * a test changes them first, calls Print, and reads the record as a whole, by operation name, or
 * for a single problem through ProblemOps. PrintSheet has to put begin and end around exactly what
 * DrawSheet draws, and to close the page with abort when the destination throws after begin. The
 * expected coordinates hold only for the page size, problem count, sheet type and answers chosen
 * in SetUp.
 */
#include "sheet/sheet_renderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "problems/problem_table.h"
#include "problems/sheet_types.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;

// A4 at 600 dpi, 20 problems, DigitSlots 6, answers on: the second worked
// example of the layout (CellWidth 140, WideCellWidth 168, CellHeight 140,
// GlyphWidth 100).
class SheetRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    sheet_.Type = TSheetType::stMixedByTwo;  // DigitSlots 6, TimesThree off
    // Slots count from 1, and those past the twenty drawn are filled too, so a test can raise the
    // problem count or notice a slot drawn by mistake. 12 x 34 takes the two-place layout.
    for (int slot = 1; slot <= kFilledSlots; ++slot) sheet_.Problems[slot] = {12, 34, 1};
    options_.Problems = ProblemCount::Twenty;
    // With the header off, the first image recorded belongs to the first problem; tests of the
    // header turn it on themselves.
    options_.NameHeader = false;
    options_.Answers = true;
  }

  // The operations drawn for the problem of the given index, 0 for slot 1.
  std::vector<DrawOp> ProblemOps(const RecordingDestination& destination, int index) const {
    // Every problem ends with its times sign, or with its product when answers are on.
    std::vector<std::vector<DrawOp>> problems(1);
    for (const DrawOp& op : destination.ops) {
      if (op.op == "begin" || op.op == "end") continue;
      // The header's pictures come before the first problem and would otherwise be counted as its
      // first images.
      if (options_.NameHeader && (op.glyph == GlyphId::Name || op.glyph == GlyphId::Open ||
                                  op.glyph == GlyphId::Close))
        continue;
      problems.back().push_back(op);
      // The closing operation depends on the options in force now, so they must still be those the
      // sheet was printed with. With answers on, the times sign is followed by the font and the
      // product, and cutting there would move both into the next problem.
      if ((options_.Answers && op.op == "text") || (!options_.Answers && op.glyph == GlyphId::Times))
        problems.emplace_back();
    }
    return problems.at(static_cast<std::size_t>(index));
  }

  // Each call starts with an empty record, so two prints with different options can be compared
  // side by side.
  RecordingDestination Print(std::int64_t number = 1) {
    RecordingDestination destination;
    PrintSheet(destination, sheet_, options_, {number});
    return destination;
  }

  Sheet sheet_;
  SheetOptions options_;
};

// The left top corner of a glyph. Its size is left out because all glyphs of a problem here are
// 100 x 140.
struct DigitAt {
  GlyphId glyph;
  int x, y;
};

// One problem in slot 20 with the drawing it must give. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct ProblemCase {
  const char* name;
  int multiplicand, multiplier;
  std::vector<DigitAt> images;  // in drawing order, times sign last
  Point ruleFrom, ruleTo;
  const char* product;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

// Row 4, column 5 of the second worked example: ProblemLeft 3620,
// ProblemTop 5052, multiplier line at 5192; the cells of the two-place
// layout 168 apart, those of the three-place layout 140.
const std::vector<ProblemCase> kProblemCases = {
    {"seven_by_forty_five", 7, 45,
     {{GlyphId::Digit7, 4124, 5052}, {GlyphId::Digit5, 4124, 5192}, {GlyphId::Digit4, 3956, 5192},
      {GlyphId::Times, 3788, 5192}},
     {3788, 5355}, {4292, 5355}, "315"},
    {"hundred_five_by_thirty", 105, 30,
     {{GlyphId::Digit5, 4180, 5052}, {GlyphId::Digit0, 4040, 5052}, {GlyphId::Digit1, 3900, 5052},
      {GlyphId::Digit0, 4180, 5192}, {GlyphId::Digit3, 4040, 5192}, {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "3150"},
    {"hundred_by_twenty_three", 100, 23,
     {{GlyphId::Digit0, 4180, 5052}, {GlyphId::Digit0, 4040, 5052}, {GlyphId::Digit1, 3900, 5052},
      {GlyphId::Digit3, 4180, 5192}, {GlyphId::Digit2, 4040, 5192}, {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "2300"},
    {"ninety_nine_by_ninety_nine", 99, 99,
     {{GlyphId::Digit9, 4124, 5052}, {GlyphId::Digit9, 3956, 5052}, {GlyphId::Digit9, 4124, 5192},
      {GlyphId::Digit9, 3956, 5192}, {GlyphId::Times, 3788, 5192}},
     {3788, 5355}, {4292, 5355}, "9801"},
    {"nine_nine_nine_squared", 999, 999,
     {{GlyphId::Digit9, 4180, 5052}, {GlyphId::Digit9, 4040, 5052}, {GlyphId::Digit9, 3900, 5052},
      {GlyphId::Digit9, 4180, 5192}, {GlyphId::Digit9, 4040, 5192}, {GlyphId::Digit9, 3900, 5192},
      {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "998001"},
};

class ProblemDrawingTest : public SheetRendererTest, public ::testing::WithParamInterface<ProblemCase> {};

// Slot 20 is row 4, column 5, and index 19 for ProblemOps. The digits run from the ones upwards,
// the multiplicand's before the multiplier's; a place without a digit gets no image, so 7 x 45 has
// three digit images, while the zeros of 105 x 30 are drawn.
TEST_P(ProblemDrawingTest, DrawsDigitsRuleSignAndProductInOrder) {
  const ProblemCase& c = GetParam();
  sheet_.Problems[20] = {c.multiplicand, c.multiplier, 1};
  const RecordingDestination destination = Print();
  const std::vector<DrawOp> ops = ProblemOps(destination, 19);

  std::vector<std::string> order;
  for (const DrawOp& op : ops) order.push_back(op.op);
  // The times sign is the last image of a case but is drawn after the rule, hence one "image" less
  // before the pen. For 7 x 45 that is three images, then pen, line, image, font, text: eight
  // operations.
  std::vector<std::string> expected(c.images.size() - 1, "image");
  for (const char* op : {"pen", "line", "image", "font", "text"}) expected.emplace_back(op);
  // Must stop the test on a mismatch, since the indexes below count on this exact order and
  // length.
  ASSERT_EQ(order, expected);

  std::size_t image = 0;
  for (const DrawOp& op : ops) {
    if (op.op != "image") continue;
    // The index moves on before the messages are built, so they number the images from 1.
    const DigitAt& want = c.images.at(image++);
    EXPECT_EQ(op.glyph, want.glyph) << "image " << image;
    EXPECT_EQ(op.rect, (Rect{want.x, want.y, 100, 140})) << "image " << image;
  }
  // With n images the pen is at n - 1, the line at n, the times sign at n + 1 and the font at n +
  // 2. For 7 x 45, n is 4 and the font is operation 6.
  EXPECT_EQ(ops[c.images.size() - 1].value, 2);  // pen width
  EXPECT_EQ(ops[c.images.size()].from, c.ruleFrom);
  EXPECT_EQ(ops[c.images.size()].to, c.ruleTo);
  EXPECT_EQ(ops[c.images.size() + 2].value, 70);  // font height
  EXPECT_EQ(ops.back().text, c.product);
  EXPECT_EQ(ops.back().from, (Point{1932, 6841}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProblemDrawingTest, ::testing::ValuesIn(kProblemCases),
                         [](const ::testing::TestParamInfo<ProblemCase>& p) { return p.param.name; });

TEST_F(SheetRendererTest, OnePageWithTheHeaderFirst) {
  options_.NameHeader = true;
  const RecordingDestination destination = Print(3);
  const std::vector<DrawOp>& ops = destination.ops;
  ASSERT_GE(ops.size(), 4u);
  EXPECT_EQ(ops.front().op, "begin");
  EXPECT_EQ(ops.back().op, "end");
  EXPECT_EQ(destination.OpsNamed("begin").size(), 1u);
  EXPECT_EQ(destination.OpsNamed("end").size(), 1u);
  EXPECT_TRUE(destination.OpsNamed("abort").empty());
  EXPECT_TRUE(destination.OpsNamed("finish").empty()) << "a run finishes the destination, not a sheet";
  EXPECT_EQ(ops[1].glyph, GlyphId::Name);
  EXPECT_EQ(ops[1].rect, (Rect{1240, 350, 582, 194}));
  EXPECT_EQ(ops[2].glyph, GlyphId::Open);
  EXPECT_EQ(ops[2].rect, (Rect{1822, 350, 43, 194}));
  EXPECT_EQ(ops[3].glyph, GlyphId::Close);
  EXPECT_EQ(ops[3].rect, (Rect{4464, 350, 43, 194}));
}

// Each slot gets a different problem, so a list of the wrong length or from the wrong slots shows
// at its ends: ten problems must run from 1 x 101 to 10 x 110.
TEST_F(SheetRendererTest, ThePageIsToldItsSheetNumberAndTheProblemsShown) {
  for (int slot = 1; slot <= kFilledSlots; ++slot) sheet_.Problems[slot] = {slot, 100 + slot, 1};
  struct Case {
    ProblemCount problems;
    std::size_t shown;
  };
  for (const Case c : {Case{ProblemCount::Ten, 10}, Case{ProblemCount::Twenty, 20}, Case{ProblemCount::Forty, 40}}) {
    options_.Problems = c.problems;
    const std::vector<DrawOp> begins = Print(7).OpsNamed("begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].page.Sheet, 7);
    const std::vector<Problem>& problems = begins[0].page.Problems;
    ASSERT_EQ(problems.size(), c.shown) << c.shown << " problems";
    EXPECT_EQ(problems.front(), (Problem{1, 101}));
    EXPECT_EQ(problems.back(), (Problem{static_cast<std::int32_t>(c.shown), 100 + static_cast<std::int32_t>(c.shown)}));
  }
}

TEST_F(SheetRendererTest, DrawingAloneDrawsWhatThePageGets) {
  options_.NameHeader = true;
  sheet_ = FillSheet(TSheetType::stMixedByThree, 9);
  const RecordingDestination page = Print();
  RecordingDestination drawing;
  DrawSheet(drawing, LayOut(sheet_, options_, drawing.PageArea()), sheet_, options_);
  // The printed page has begin and end besides, so operation i of the drawing is operation i + 1
  // of the page.
  ASSERT_EQ(drawing.ops.size() + 2, page.ops.size());
  for (std::size_t i = 0; i < drawing.ops.size(); ++i) {
    const DrawOp& a = drawing.ops[i];
    const DrawOp& b = page.ops[i + 1];
    EXPECT_EQ(a.op, b.op) << i;
    EXPECT_EQ(a.glyph, b.glyph) << i;
    EXPECT_EQ(a.rect, b.rect) << i;
    EXPECT_EQ(a.from, b.from) << i;
    EXPECT_EQ(a.to, b.to) << i;
    EXPECT_EQ(a.value, b.value) << i;
    EXPECT_EQ(a.text, b.text) << i;
  }
}

TEST_F(SheetRendererTest, HeaderOffLeavesTheTopBandEmptyAndMovesNothing) {
  options_.NameHeader = true;
  const RecordingDestination with = Print();
  options_.NameHeader = false;
  const RecordingDestination without = Print();
  for (const DrawOp& op : without.ops) {
    if (op.op != "image") continue;
    EXPECT_GE(op.rect.Y, 1263) << "nothing above the first row";
  }
  ASSERT_EQ(with.ops.size(), without.ops.size() + 3);
  // Both records open with begin, so the comparison starts at 1; from there the header's three
  // pictures shift the printed page by three.
  for (std::size_t i = 1; i < without.ops.size(); ++i) EXPECT_EQ(with.ops[i + 3].rect, without.ops[i].rect);
}

TEST_F(SheetRendererTest, AnswersOffWritesNoText) {
  options_.Answers = false;
  const RecordingDestination destination = Print();
  EXPECT_TRUE(destination.OpsNamed("text").empty());
  EXPECT_TRUE(destination.OpsNamed("font").empty());
  // The rules stay when the products go, one for each of the twenty problems.
  EXPECT_EQ(destination.OpsNamed("line").size(), 20u);
}

TEST_F(SheetRendererTest, DrawsExactlyTheSlotsOfTheGridRowByRow) {
  // The product names its slot: slot 7 gives 77. A slot skipped, repeated or out of order changes
  // the list, and slot 21 would add 231.
  for (int slot = 1; slot <= kFilledSlots; ++slot) sheet_.Problems[slot] = {slot, 11, 1};
  const RecordingDestination destination = Print();
  const std::vector<DrawOp> texts = destination.OpsNamed("text");
  std::vector<std::string> products;
  for (const DrawOp& op : texts) products.push_back(op.text);
  std::vector<std::string> expected;
  for (int slot = 1; slot <= 20; ++slot) expected.push_back(std::to_string(slot * 11));
  EXPECT_EQ(products, expected);
  EXPECT_EQ(destination.OpsNamed("line").size(), 20u);
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[4].from, (Point{1932, 6579}));  // slot 5 ends row 1
  EXPECT_EQ(texts[5].from, (Point{248, 6666}));   // slot 6 starts row 2
}

TEST_F(SheetRendererTest, TwoPlaceAndThreePlaceProblemsSideBySideHaveTheirOwnPitch) {
  sheet_.Problems[1] = {45, 67, 1};
  sheet_.Problems[2] = {145, 67, 1};
  const RecordingDestination destination = Print();
  std::vector<Rect> signs;
  for (const DrawOp& op : destination.OpsNamed("image"))
    if (op.glyph == GlyphId::Times) signs.push_back(op.rect);
  ASSERT_GE(signs.size(), 2u);
  EXPECT_EQ(signs[0].X, 416);   // 248 + 168
  EXPECT_EQ(signs[1].X, 1231);  // 248 + 843 + 140
  const std::vector<DrawOp> lines = destination.OpsNamed("line");
  ASSERT_GE(lines.size(), 2u);
  // The rule runs from the times sign's cell to the end of the ones cell: three cells of 168 are
  // 504, four cells of 140 are 560.
  EXPECT_EQ(lines[0].to.X - lines[0].from.X, 504);
  EXPECT_EQ(lines[1].to.X - lines[1].from.X, 560);
}

TEST(DigitGlyphTest, EachDigitHasItsGlyphAndNothingElseHasOne) {
  for (std::int32_t digit = 0; digit <= 9; ++digit) {
    // Holds only while the ten digit glyphs of each colour follow one another in GlyphId.
    EXPECT_EQ(DigitGlyph(digit), static_cast<GlyphId>(static_cast<std::int32_t>(GlyphId::Digit0) + digit)) << digit;
    EXPECT_EQ(RedDigitGlyph(digit), static_cast<GlyphId>(static_cast<std::int32_t>(GlyphId::RedDigit0) + digit))
        << digit;
  }
  // 10 and -1 lie just outside the digits, where plain addition would land on a neighbouring
  // glyph. At INT_MAX and INT_MIN that addition could overflow, so the range has to be checked
  // before it.
  for (std::int32_t value : {10, 15, -1, -10, INT_MAX, INT_MIN}) {
    EXPECT_EQ(DigitGlyph(value), std::nullopt) << value;
    EXPECT_EQ(RedDigitGlyph(value), std::nullopt) << value;
  }
}

TEST_F(SheetRendererTest, PicturesAreNamedByTheirGlyphs) {
  // 12 x 34 everywhere, and 105 x 67 once.
  sheet_.Problems[7] = {105, 67, 1};
  options_.NameHeader = true;
  const RecordingDestination destination = Print();
  std::set<GlyphId> drawn;
  for (const DrawOp& op : destination.OpsNamed("image")) drawn.insert(op.glyph);
  // The digits 0 to 7, the times sign and the three header pictures.
  const std::set<GlyphId> expected = {GlyphId::Digit0, GlyphId::Digit1, GlyphId::Digit2, GlyphId::Digit3,
                                      GlyphId::Digit4, GlyphId::Digit5, GlyphId::Digit6, GlyphId::Digit7,
                                      GlyphId::Times,  GlyphId::Name,   GlyphId::Open,   GlyphId::Close};
  // Comparing whole sets also shows pictures that should not be there. The products are written as
  // text: 12 x 34 is 408, yet no 8 is among the images.
  EXPECT_EQ(drawn, expected);
}

// The operation at which the destination throws, and whether the page had begun by then.
struct FailureCase {
  const char* at;
  bool begun;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.at; }

class RendererFailureTest : public SheetRendererTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RendererFailureTest, FailurePassesOutAndNoPageStaysOpen) {
  RecordingDestination destination;
  // Runs before an operation is recorded, so the failing one leaves no trace: failing at "begin"
  // records no begin and needs no abort, while failing at "end" leaves an open page that must be
  // aborted.
  destination.beforeEach = [&](const std::string& op) {
    if (op == GetParam().at) throw PrintFailure("printer on fire");
  };
  EXPECT_THROW(PrintSheet(destination, sheet_, options_, {1}), PrintFailure);
  EXPECT_EQ(destination.OpsNamed("begin").size(), GetParam().begun ? 1u : 0u);
  EXPECT_EQ(destination.OpsNamed("abort").size(), GetParam().begun ? 1u : 0u);
  EXPECT_TRUE(destination.OpsNamed("end").empty());
  if (GetParam().begun) {
    EXPECT_EQ(destination.ops.back().op, "abort");
  }
  // The next sheet on the same destination works.
  destination.beforeEach = nullptr;
  // Emptied so that the count below is of the second sheet alone.
  destination.ops.clear();
  PrintSheet(destination, sheet_, options_, {2});
  EXPECT_EQ(destination.OpsNamed("end").size(), 1u);
}

// "page" is asked for before begin and is not an operation in the record. With the header off,
// "image" fails at the first problem's first digit, "line" after its digits, and "text" at its
// product.
INSTANTIATE_TEST_SUITE_P(Points, RendererFailureTest,
                         ::testing::Values(FailureCase{"page", false}, FailureCase{"begin", false},
                                           FailureCase{"image", true}, FailureCase{"line", true},
                                           FailureCase{"text", true}, FailureCase{"end", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.at); });

} // namespace
} // namespace morvela
