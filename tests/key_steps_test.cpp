// A key shown step by step: each problem's working in the order a pupil
// writes it, read back from the pictures and lines of each step (every digit
// by the column it stands in, a strike by the digit it crosses), on the
// textbook cases of each family; and every step together the key page's own
// drawing of the problem, mark for mark, on every kind at every count.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sheet/key_steps.h"
#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;

constexpr PageSize kA4{4960, 7016};

std::optional<int> DigitOf(GlyphId glyph, GlyphId zero) {
  const int k = static_cast<int>(glyph) - static_cast<int>(zero);
  if (k < 0 || k > 9) return std::nullopt;
  return k;
}

int CentreX(const Rect& r) { return r.X + r.Width / 2; }

// The problem's black digits of its top line (a division's dividend: the
// digits right of its bracket), ones last: where its columns are.
struct Columns {
  std::vector<KeyPicture> Top;
  int Pitch = 1;  // between two digits side by side

  int PlaceAt(int x) const {
    const int ones = CentreX(Top.back().Where);
    return static_cast<int>(std::lround(static_cast<double>(ones - x) / Pitch));
  }
  // Small, over the top line: a carry or a reduced value.
  bool Above(const Rect& r) const {
    const Rect& top = Top.back().Where;
    return r.Height * 10 < top.Height * 8 && r.Y + r.Height <= top.Y + top.Height / 4;
  }
};

Columns ColumnsOf(const KeyProblem& problem) {
  std::vector<KeyPicture> digits;
  int bracketRight = -1;
  for (const KeyMark& mark : problem.Problem)
    if (const auto* picture = std::get_if<KeyPicture>(&mark)) {
      if (DigitOf(picture->Glyph, GlyphId::Digit0)) digits.push_back(*picture);
      if (picture->Glyph == GlyphId::Bracket) bracketRight = picture->Where.X + picture->Where.Width;
    }
  Columns columns;
  if (digits.empty()) return columns;
  int top = digits.front().Where.Y;
  for (const KeyPicture& d : digits) top = std::min(top, d.Where.Y);
  for (const KeyPicture& d : digits)
    if (std::abs(d.Where.Y - top) < d.Where.Height / 2 && d.Where.X > bracketRight) columns.Top.push_back(d);
  std::sort(columns.Top.begin(), columns.Top.end(),
            [](const KeyPicture& a, const KeyPicture& b) { return a.Where.X < b.Where.X; });
  columns.Pitch = std::numeric_limits<int>::max();
  for (const KeyPicture& a : digits)
    for (const KeyPicture& b : digits)
      if (a.Where.Y == b.Where.Y && b.Where.X > a.Where.X)
        columns.Pitch = std::min(columns.Pitch, CentreX(b.Where) - CentreX(a.Where));
  return columns;
}

// The black digit a strike crosses, by the middle of the line.
std::optional<int> StruckDigit(const KeyProblem& problem, const KeyLine& line) {
  const Point middle{(line.From.X + line.To.X) / 2, (line.From.Y + line.To.Y) / 2};
  for (const KeyMark& mark : problem.Problem)
    if (const auto* picture = std::get_if<KeyPicture>(&mark)) {
      const Rect& r = picture->Where;
      if (middle.X >= r.X && middle.X < r.X + r.Width && middle.Y >= r.Y && middle.Y < r.Y + r.Height)
        if (const auto digit = DigitOf(picture->Glyph, GlyphId::Digit0)) return digit;
    }
  return std::nullopt;
}

// A step as a teacher reads it: "×3" for a digit struck through, its red
// digits from the left ("^" before a small one over the top line), "@" the
// column of its last digit (0 the ones), and "—" for a rule drawn with it.
std::string StepText(const KeyProblem& problem, const KeyStep& step) {
  const Columns columns = ColumnsOf(problem);
  std::vector<KeyPicture> red;
  std::string text;
  bool rule = false;
  for (const KeyMark& mark : step.Marks) {
    if (const auto* picture = std::get_if<KeyPicture>(&mark)) {
      red.push_back(*picture);
      continue;
    }
    const KeyLine& line = std::get<KeyLine>(mark);
    if (line.From.Y == line.To.Y) {
      rule = true;
    } else {
      const auto struck = StruckDigit(problem, line);
      text += "×" + (struck ? std::to_string(*struck) : std::string("?")) + " ";
    }
  }
  std::sort(red.begin(), red.end(), [](const KeyPicture& a, const KeyPicture& b) { return a.Where.X < b.Where.X; });
  const KeyPicture* last = nullptr;
  for (const KeyPicture& d : red) {
    // A decimal point, between the digits it stands between.
    if (d.Glyph == GlyphId::RedPoint) {
      text += ".";
      continue;
    }
    const auto digit = DigitOf(d.Glyph, GlyphId::RedDigit0);
    if (!digit) return "not a red digit";
    if (columns.Above(d.Where)) text += "^";
    text += std::to_string(*digit);
    last = &d;
  }
  if (last) text += "@" + std::to_string(columns.PlaceAt(CentreX(last->Where)));
  if (rule) text += " —";
  return text;
}

struct StepCase {
  const char* kind;
  Number first, second;
  std::vector<std::string> steps;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.kind << " " << ToText(c.first) << "," << ToText(c.second); }

KeyProblem FirstProblem(const char* kind, Number first, Number second, bool grid = false) {
  const TSheetType type = *SheetTypeNamed(kind);
  Sheet sheet = FillSheet(type, 1);
  sheet.Problems[1] = {first, second, 0};
  SheetOptions options;
  options.Problems = ProblemCount::Ten;
  options.Grid = grid;
  return KeyStepsOf(sheet, options, kA4).front();
}

class KeyStepsOrder : public ::testing::TestWithParam<StepCase> {};

TEST_P(KeyStepsOrder, AreThePupilsOrder) {
  const StepCase& c = GetParam();
  for (const bool grid : {false, true}) {
    const KeyProblem problem = FirstProblem(c.kind, c.first, c.second, grid);
    std::vector<std::string> read;
    for (const KeyStep& step : problem.Steps) read.push_back(StepText(problem, step));
    EXPECT_EQ(read, c.steps) << (grid ? "with マス目" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Textbook, KeyStepsOrder,
    ::testing::Values(
        // Column by column from the ones: the digit, then the carry over the next column.
        StepCase{"add-2-2", 58, 67, {"5@0", "^1@1", "2@1", "1@2"}},
        StepCase{"add-3-3", 358, 247, {"5@0", "^1@1", "0@1", "^1@2", "6@2"}},
        StepCase{"add-4-4", 4321, 1234, {"5@0", "5@1", "5@2", "5@3"}},
        // A digit lends as its column needs it; a 0 lends only after its left has lent to it.
        StepCase{"sub-3-3", 413, 291, {"2@0", "×4 ^3@2", "2@1", "1@2"}},
        StepCase{"sub-3-3", 402, 175, {"×4 ^3@2", "×0 ^9@1", "7@0", "2@1", "2@2"}},
        StepCase{"sub-4-4", 1000, 265, {"×1 ^0@3", "×0 ^9@2", "×0 ^9@1", "5@0", "3@1", "7@2"}},
        StepCase{"sub-2-2", 52, 27, {"×5 ^4@1", "5@0", "2@1"}},
        // ×1 digit: the product's digit, then the carry.
        StepCase{"mul-3-1", 307, 4, {"8@0", "^2@1", "2@1", "2@2", "1@3"}},
        StepCase{"mul-2-1", 99, 9, {"1@0", "^8@1", "9@1", "8@2"}},
        // By two digits: each partial product, then the product under its rule.
        StepCase{"two-by-two", 23, 45, {"115@0", "92@1", "1035@0 —"}},
        StepCase{"mixed-by-three", 123, 456, {"738@0", "615@1", "492@2", "56088@0 —"}},
        // One partial product is the product itself.
        StepCase{"one-by-two", 7, 30, {"210@0"}},
        // Division: the quotient's digit, its product under a rule, what is left.
        StepCase{"div-3-1", 612, 3, {"2@2", "6@2 —", "12@0", "0@1", "4@0", "12@0 —", "0@0"}},
        StepCase{"div-2-1", 87, 4, {"2@1", "8@1 —", "7@0", "1@0", "4@0 —", "3@0"}},
        StepCase{"div-3-2", 925, 37, {"2@1", "74@1 —", "185@0", "5@0", "185@0 —", "0@0"}},
        // Decimals: from the last decimal place; the point with the ones digit it follows.
        StepCase{"dadd-1", Number(27, 1), Number(15, 1), {"2@0", "^1@1", "4.@1"}}),
    [](const ::testing::TestParamInfo<StepCase>& p) {
      std::string name = std::string(p.param.kind) + "_" + ToText(p.param.first) + "_" + ToText(p.param.second);
      std::replace(name.begin(), name.end(), '-', '_');
      std::replace(name.begin(), name.end(), '.', 'p');
      return name;
    });

// --- Every step together is the key page ---

// What a mark is, comparable: pictures and non-grid lines, as the key page draws them.
using Drawn = std::tuple<int, int, int, int, int, int>;

Drawn Of(const KeyMark& mark) {
  if (const auto* p = std::get_if<KeyPicture>(&mark))
    return {0, static_cast<int>(p->Glyph), p->Where.X, p->Where.Y, p->Where.Width, p->Where.Height};
  const KeyLine& l = std::get<KeyLine>(mark);
  return {1 + static_cast<int>(l.Colour) * 100 + l.Width, l.From.X, l.From.Y, l.To.X, l.To.Y, 0};
}

std::vector<Drawn> KeyPageMarks(const Sheet& sheet, const SheetOptions& options) {
  RecordingDestination destination(kA4);
  PrintSheet(destination, sheet, options, {1, true, {}});
  std::vector<Drawn> marks;
  Ink ink = Ink::Black;
  std::int32_t pen = 1;
  for (const DrawOp& op : destination.ops) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "pen") pen = op.value;
    if (op.op == "image" && op.glyph != GlyphId::Name && op.glyph != GlyphId::Open && op.glyph != GlyphId::Close)
      marks.push_back({0, static_cast<int>(op.glyph), op.rect.X, op.rect.Y, op.rect.Width, op.rect.Height});
    if (op.op == "line" && ink != Ink::Light)
      marks.push_back({1 + static_cast<int>(ink) * 100 + pen, op.from.X, op.from.Y, op.to.X, op.to.Y, 0});
  }
  std::sort(marks.begin(), marks.end());
  return marks;
}

std::string Described(const std::vector<Drawn>& marks) {
  std::string text;
  for (std::size_t i = 0; i < marks.size() && i < 3; ++i) {
    const auto [a, b, c, d, e, f] = marks[i];
    text += "(" + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) +
            " " + std::to_string(e) + " " + std::to_string(f) + ") ";
  }
  return text;
}

bool Inside(const Rect& box, const Drawn& mark) {
  if (std::get<0>(mark) == 0) {
    const auto [kind, glyph, x, y, w, h] = mark;
    return x >= box.X && y >= box.Y && x + w <= box.X + box.Width && y + h <= box.Y + box.Height;
  }
  const auto [kind, x0, y0, x1, y1, unused] = mark;
  const auto in = [&](int x, int y) {
    return x >= box.X && x <= box.X + box.Width && y >= box.Y && y <= box.Y + box.Height;
  };
  return in(x0, y0) && in(x1, y1);
}

TEST(KeySteps, TogetherAreTheKeyPageOnEveryKindAndCount) {
  for (const SheetTypeRow& row : SheetTypes)
    for (const ProblemCount count : row.Counts)
      for (const bool grid : {false, true}) {
        const Sheet sheet = FillSheet(row.Type, 20260 + static_cast<std::uint32_t>(count));
        SheetOptions options;
        options.Problems = count;
        options.Grid = grid;
        options.Answers = true;
        const std::string what = std::string(row.Name) + " " + std::to_string(NumberOf(count)) + (grid ? " grid" : "");
        const std::vector<KeyProblem> problems = KeyStepsOf(sheet, options, kA4);
        ASSERT_EQ(problems.size(), static_cast<std::size_t>(NumberOf(count))) << what;
        std::vector<Drawn> shown;
        for (std::size_t i = 0; i < problems.size(); ++i) {
          const KeyProblem& problem = problems[i];
          EXPECT_EQ(problem.Slot, static_cast<std::int32_t>(i + 1)) << what;
          EXPECT_FALSE(problem.Steps.empty()) << what << " slot " << problem.Slot;
          for (const KeyMark& mark : problem.Problem) shown.push_back(Of(mark));
          for (const KeyStep& step : problem.Steps) {
            EXPECT_FALSE(step.Marks.empty()) << what;
            for (const KeyMark& mark : step.Marks) {
              shown.push_back(Of(mark));
              EXPECT_TRUE(Inside(problem.Box, Of(mark))) << what << " slot " << problem.Slot;
            }
          }
          for (const KeyMark& mark : problem.Problem)
            EXPECT_TRUE(Inside(problem.Box, Of(mark))) << what << " slot " << problem.Slot;
        }
        std::sort(shown.begin(), shown.end());
        const std::vector<Drawn> page = KeyPageMarks(sheet, options);
        std::vector<Drawn> onlyShown, onlyOnPage;
        std::set_difference(shown.begin(), shown.end(), page.begin(), page.end(), std::back_inserter(onlyShown));
        std::set_difference(page.begin(), page.end(), shown.begin(), shown.end(), std::back_inserter(onlyOnPage));
        EXPECT_TRUE(onlyShown.empty() && onlyOnPage.empty())
            << what << ": " << onlyShown.size() << " marks shown but not on the key page, " << onlyOnPage.size()
            << " on the key page but not shown, such as " << Described(onlyShown) << " / " << Described(onlyOnPage);
      }
}

// The answer each problem is shown with is the strip's.
TEST(KeySteps, GiveEachProblemTheStripsAnswer) {
  EXPECT_EQ(FirstProblem("div-2-1", 87, 4).Answer, "21 あまり 3");
  EXPECT_EQ(FirstProblem("two-by-two", 23, 45).Answer, "1035");
  EXPECT_EQ(FirstProblem("sub-4-4", 1000, 265).Answer, "735");
}

} // namespace
} // namespace morvela
