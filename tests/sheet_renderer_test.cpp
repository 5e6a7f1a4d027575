#include "sheet/sheet_renderer.h"

#include <gtest/gtest.h>

#include <set>

#include "problems/problem_table.h"
#include "problems/sheet_types.h"
#include "support/recording_canvas.h"

namespace morvela {
namespace {

using testing::CanvasOp;
using testing::RecordingCanvas;

// A4 at 600 dpi, 20 problems, DigitSlots 6, answers on: the second worked
// example of the layout (CellWidth 140, WideCellWidth 168, CellHeight 140,
// GlyphWidth 100).
class SheetRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int slot = 1; slot <= ProblemTable::kSlots; ++slot) Problems[slot] = {};
    for (int slot = 1; slot <= 41; ++slot) Problems[slot] = {12, 34, 1};
    DigitSlots = 6;
    options_.ProblemCountChoice = 2;
    options_.NameHeader = false;
    options_.Answers = true;
  }

  // The operations drawn for the problem of row r, column c.
  std::vector<CanvasOp> ProblemOps(const RecordingCanvas& canvas, int index) const {
    // Every problem ends with its times sign, or with its product when answers are on.
    std::vector<std::vector<CanvasOp>> problems(1);
    for (const CanvasOp& op : canvas.ops) {
      if (op.op == "begin" || op.op == "end") continue;
      if (options_.NameHeader && (op.glyph == GlyphId::Name || op.glyph == GlyphId::Open ||
                                  op.glyph == GlyphId::Close))
        continue;
      problems.back().push_back(op);
      if ((options_.Answers && op.op == "text") || (!options_.Answers && op.glyph == GlyphId::Times))
        problems.emplace_back();
    }
    return problems.at(static_cast<std::size_t>(index));
  }

  RecordingCanvas Print() {
    RecordingCanvas canvas;
    renderer_.PrintSheet(canvas, options_);
    return canvas;
  }

  GlyphSelector selector_{Form2()};
  SheetRenderer renderer_{Form2(), selector_};
  SheetOptions options_;
};

struct DigitAt {
  GlyphId glyph;
  int x, y;
};

struct ProblemCase {
  const char* name;
  int multiplicand, multiplier;
  std::vector<DigitAt> images;  // in drawing order, times sign last
  Point ruleFrom, ruleTo;
  const char* product;
};

// Row 4, column 5 of the second worked example: ProblemLeft 3620,
// ProblemTop 5052; multiplier line at 5192; cell k at 3620 + k * pitch.
const std::vector<ProblemCase> kProblemCases = {
    {"seven_by_forty_five", 7, 45,
     {{GlyphId::Digit7, 3620 + 3 * 168, 5052}, {GlyphId::Digit5, 3620 + 3 * 168, 5192},
      {GlyphId::Digit4, 3620 + 2 * 168, 5192}, {GlyphId::Times, 3620 + 168, 5192}},
     {3620 + 168, 5052 + 280 + 23}, {3620 + 4 * 168, 5355}, "315"},
    {"hundred_five_by_thirty", 105, 30,
     {{GlyphId::Digit5, 4180, 5052}, {GlyphId::Digit0, 4040, 5052}, {GlyphId::Digit1, 3900, 5052},
      {GlyphId::Digit0, 4180, 5192}, {GlyphId::Digit3, 4040, 5192}, {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "3150"},
    {"hundred_by_twenty_three", 100, 23,
     {{GlyphId::Digit0, 4180, 5052}, {GlyphId::Digit0, 4040, 5052}, {GlyphId::Digit1, 3900, 5052},
      {GlyphId::Digit3, 4180, 5192}, {GlyphId::Digit2, 4040, 5192}, {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "2300"},
    {"ninety_nine_by_ninety_nine", 99, 99,
     {{GlyphId::Digit9, 3620 + 3 * 168, 5052}, {GlyphId::Digit9, 3620 + 2 * 168, 5052},
      {GlyphId::Digit9, 3620 + 3 * 168, 5192}, {GlyphId::Digit9, 3620 + 2 * 168, 5192},
      {GlyphId::Times, 3620 + 168, 5192}},
     {3620 + 168, 5355}, {3620 + 4 * 168, 5355}, "9801"},
    {"nine_nine_nine_squared", 999, 999,
     {{GlyphId::Digit9, 4180, 5052}, {GlyphId::Digit9, 4040, 5052}, {GlyphId::Digit9, 3900, 5052},
      {GlyphId::Digit9, 4180, 5192}, {GlyphId::Digit9, 4040, 5192}, {GlyphId::Digit9, 3900, 5192},
      {GlyphId::Times, 3760, 5192}},
     {3760, 5355}, {4320, 5355}, "998001"},
};

class ProblemDrawingTest : public SheetRendererTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(ProblemDrawingTest, DrawsDigitsRuleSignAndProductInOrder) {
  const ProblemCase& c = GetParam();
  Problems[20] = {c.multiplicand, c.multiplier, 1};
  const RecordingCanvas canvas = Print();
  const std::vector<CanvasOp> ops = ProblemOps(canvas, 19);

  std::vector<std::string> order;
  for (const CanvasOp& op : ops) order.push_back(op.op);
  std::vector<std::string> expected(c.images.size() - 1, "image");
  for (const char* op : {"pen", "line", "image", "font", "text"}) expected.emplace_back(op);
  ASSERT_EQ(order, expected);

  std::size_t image = 0;
  for (const CanvasOp& op : ops) {
    if (op.op != "image") continue;
    const DigitAt& want = c.images.at(image++);
    EXPECT_EQ(op.glyph, want.glyph) << "image " << image;
    EXPECT_EQ(op.rect, (Rect{want.x, want.y, 100, 140})) << "image " << image;
  }
  EXPECT_EQ(ops[c.images.size() - 1].value, 2);  // pen width
  EXPECT_EQ(ops[c.images.size()].from, c.ruleFrom);
  EXPECT_EQ(ops[c.images.size()].to, c.ruleTo);
  EXPECT_EQ(ops[c.images.size() + 2].value, 70);  // font height
  EXPECT_EQ(ops.back().text, c.product);
  EXPECT_EQ(ops.back().from, (Point{1932, 6841}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProblemDrawingTest, ::testing::ValuesIn(kProblemCases),
                         [](const ::testing::TestParamInfo<ProblemCase>& p) { return p.param.name; });

TEST_F(SheetRendererTest, OneJobOfOnePageWithTheHeaderFirst) {
  options_.NameHeader = true;
  const RecordingCanvas canvas = Print();
  ASSERT_GE(canvas.ops.size(), 4u);
  EXPECT_EQ(canvas.ops.front().op, "begin");
  EXPECT_EQ(canvas.ops.back().op, "end");
  EXPECT_EQ(canvas.OpsNamed("begin").size(), 1u);
  EXPECT_EQ(canvas.OpsNamed("end").size(), 1u);
  EXPECT_EQ(canvas.ops[1].glyph, GlyphId::Name);
  EXPECT_EQ(canvas.ops[1].rect, (Rect{1240, 350, 582, 194}));
  EXPECT_EQ(canvas.ops[2].glyph, GlyphId::Open);
  EXPECT_EQ(canvas.ops[2].rect, (Rect{1822, 350, 43, 194}));
  EXPECT_EQ(canvas.ops[3].glyph, GlyphId::Close);
  EXPECT_EQ(canvas.ops[3].rect, (Rect{4464, 350, 43, 194}));
}

TEST_F(SheetRendererTest, HeaderOffLeavesTheTopBandEmptyAndMovesNothing) {
  options_.NameHeader = true;
  const RecordingCanvas with = Print();
  options_.NameHeader = false;
  const RecordingCanvas without = Print();
  for (const CanvasOp& op : without.ops) {
    if (op.op != "image") continue;
    EXPECT_GE(op.rect.y, 1263) << "nothing above the first row";
  }
  EXPECT_EQ(with.ops.size(), without.ops.size() + 3);
  for (std::size_t i = 1; i < without.ops.size(); ++i) EXPECT_EQ(with.ops[i + 3].rect, without.ops[i].rect);
}

TEST_F(SheetRendererTest, AnswersOffWritesNoText) {
  options_.Answers = false;
  const RecordingCanvas canvas = Print();
  EXPECT_TRUE(canvas.OpsNamed("text").empty());
  EXPECT_TRUE(canvas.OpsNamed("font").empty());
}

TEST_F(SheetRendererTest, DrawsExactlyTheSlotsOfTheGridRowByRow) {
  for (int slot = 1; slot <= 41; ++slot) Problems[slot] = {slot, 11, 1};
  const RecordingCanvas canvas = Print();
  std::vector<std::string> products;
  for (const CanvasOp& op : canvas.OpsNamed("text")) products.push_back(op.text);
  std::vector<std::string> expected;
  for (int slot = 1; slot <= 20; ++slot) expected.push_back(std::to_string(slot * 11));
  EXPECT_EQ(products, expected);
  EXPECT_EQ(canvas.OpsNamed("line").size(), 20u);
  EXPECT_EQ(canvas.OpsNamed("text")[4].from.x, 248 + 4 * 421);  // slot 5 ends row 1
  EXPECT_EQ(canvas.OpsNamed("text")[5].from.x, 248);            // slot 6 starts row 2
}

TEST_F(SheetRendererTest, TwoPlaceAndThreePlaceProblemsSideBySideHaveTheirOwnPitch) {
  Problems[1] = {45, 67, 1};
  Problems[2] = {145, 67, 1};
  const RecordingCanvas canvas = Print();
  const auto signs = [&] {
    std::vector<Rect> rects;
    for (const CanvasOp& op : canvas.OpsNamed("image"))
      if (op.glyph == GlyphId::Times) rects.push_back(op.rect);
    return rects;
  }();
  EXPECT_EQ(signs[0].x, 248 + 168);
  EXPECT_EQ(signs[1].x, 248 + 843 + 140);
  const auto lines = canvas.OpsNamed("line");
  EXPECT_EQ(lines[0].to.x - lines[0].from.x, 3 * 168);
  EXPECT_EQ(lines[1].to.x - lines[1].from.x, 4 * 140);
}

TEST_F(SheetRendererTest, DigitsShareTheHolderPicturesSoEachIsEmbeddedOnce) {
  const RecordingCanvas canvas = Print();
  std::set<qint64> keys;
  for (const CanvasOp& op : canvas.OpsNamed("image")) {
    keys.insert(op.imageKey);
    const Picture* holder = op.glyph <= GlyphId::Digit9 ? Form2().DigitPicture(static_cast<int>(op.glyph))
                                                        : &Form2().Image34;
    EXPECT_EQ(op.imageKey, holder->Image.cacheKey());
  }
  EXPECT_EQ(keys.size(), 5u);  // 1, 2, 3, 4 and the times sign
}

TEST_F(SheetRendererTest, SetsGlyphCodeForEveryDigit) {
  Problems[20] = {5, 67, 1};
  Print();
  EXPECT_EQ(GlyphCode, 6);  // the last digit drawn: the multiplier's tens
}

struct FailureCase {
  const char* at;
  bool begun;
};

class RendererFailureTest : public SheetRendererTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RendererFailureTest, FailurePassesOutAndNoJobStaysOpen) {
  RecordingCanvas canvas;
  canvas.beforeEach = [&](const std::string& op) {
    if (op == GetParam().at) throw PrintFailure("printer on fire");
  };
  EXPECT_THROW(renderer_.PrintSheet(canvas, options_), PrintFailure);
  EXPECT_EQ(canvas.OpsNamed("begin").size(), GetParam().begun ? 1u : 0u);
  EXPECT_EQ(canvas.OpsNamed("abort").size(), GetParam().begun ? 1u : 0u);
  EXPECT_TRUE(canvas.OpsNamed("end").empty());
  // The next sheet on the same canvas works.
  canvas.beforeEach = nullptr;
  canvas.ops.clear();
  renderer_.PrintSheet(canvas, options_);
  EXPECT_EQ(canvas.OpsNamed("end").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Points, RendererFailureTest,
                         ::testing::Values(FailureCase{"page", false}, FailureCase{"begin", false},
                                           FailureCase{"image", true}, FailureCase{"text", true},
                                           FailureCase{"end", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.at); });

} // namespace
} // namespace morvela
