// Decimal sheets and their keys read back from what is drawn, on every kind
// and level, every count it offers, A4, B5 and Letter, with マス目 and
// without: the digits by column, the points where they stand, what is
// struck, the small 0s, the moved points with their arrows and the
// remainder, each compared with the problem worked here digit by digit
// (support/pupil_decimals.h), not with the program's arithmetic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "problems/review.h"
#include "problems/sheet_families.h"
#include "sheet/review_renderer.h"
#include "sheet/sheet_renderer.h"
#include "support/pupil_decimals.h"
#include "support/recording_destination.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::RecordingDestination;

struct Paper {
  const char* name;
  PageSize area;  // at 600 dpi
};

constexpr Paper kPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};

// 2.5 mm at 600 dpi: no digit a key writes is smaller.
constexpr int kKeyDigitLeast = 59;

bool IsBlackDigit(GlyphId id) { return id >= GlyphId::Digit0 && id <= GlyphId::Digit9; }
bool IsRedDigit(GlyphId id) { return id >= GlyphId::RedDigit0 && id <= GlyphId::RedDigit9; }
int ValueOf(GlyphId id) {
  return IsRedDigit(id) ? static_cast<int>(id) - static_cast<int>(GlyphId::RedDigit0)
                        : static_cast<int>(id) - static_cast<int>(GlyphId::Digit0);
}

// Centres, doubled so that they stay whole.
int CentreX2(const Rect& r) { return 2 * r.X + r.Width; }
int CentreY2(const Rect& r) { return 2 * r.Y + r.Height; }
int Bottom(const Rect& r) { return r.Y + r.Height; }
bool Contains(const Rect& r, int x, int y) { return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height; }

struct Picture {
  Rect rect;
  GlyphId glyph = GlyphId::None;
};

struct Stroke {
  Point from, to;
  Ink ink = Ink::Black;
  int pen = 0;
};

// What one problem's box holds, in drawing order.
struct Drawn {
  std::vector<Picture> pictures;
  std::vector<Stroke> strokes;
  std::vector<std::string> texts;
};

// The page's pictures, lines and texts, each given to the box its centre
// (a text: its first character's corner) lies in.
std::vector<Drawn> SplitIntoBoxes(const std::vector<DrawOp>& page, const SheetLayout& layout, int count) {
  std::vector<Drawn> boxes(static_cast<std::size_t>(count));
  const auto boxAt = [&](int x, int y) -> Drawn* {
    for (int slot = 1; slot <= count; ++slot) {
      const int r = (slot - 1) / layout.Columns() + 1, c = (slot - 1) % layout.Columns() + 1;
      if (Contains(layout.Boxes.Box(r, c), x, y)) return &boxes[static_cast<std::size_t>(slot - 1)];
    }
    return nullptr;
  };
  Ink ink = Ink::Black;
  int pen = 0;
  for (const DrawOp& op : page) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "pen") pen = op.value;
    if (op.op == "image") {
      if (Drawn* box = boxAt(CentreX2(op.rect) / 2, CentreY2(op.rect) / 2)) box->pictures.push_back({op.rect, op.glyph});
    } else if (op.op == "line") {
      if (Drawn* box = boxAt((op.from.X + op.to.X) / 2, (op.from.Y + op.to.Y) / 2))
        box->strokes.push_back({op.from, op.to, ink, pen});
    } else if (op.op == "text" && !testing::IsStripText(op.text)) {
      if (Drawn* box = boxAt(op.from.X, op.from.Y)) box->texts.push_back(op.text);
    }
  }
  return boxes;
}

std::vector<Picture> Where(const std::vector<Picture>& all, bool (*keep)(const Picture&)) {
  std::vector<Picture> kept;
  std::copy_if(all.begin(), all.end(), std::back_inserter(kept), keep);
  return kept;
}

// Pictures on one line: the same foot, give or take a pixel or two.
std::vector<std::vector<Picture>> Lines(std::vector<Picture> pictures) {
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return Bottom(a.rect) < Bottom(b.rect); });
  std::vector<std::vector<Picture>> lines;
  for (const Picture& p : pictures) {
    if (lines.empty() || Bottom(p.rect) - Bottom(lines.back().back().rect) > p.rect.Height / 3) lines.emplace_back();
    lines.back().push_back(p);
  }
  return lines;
}

// The columns of a problem, read from where its point stands: the point's
// centre is the line between the ones and the tenths, and place p's centre
// is (p + 1/2) pitches left of it.
class Columns {
public:
  Columns(int pointX2, int pitch) : pointX2_(pointX2), pitch_(pitch) {}
  // The place of a picture centred in a column, if it is (a fifth of a pitch
  // either way).
  std::optional<int> PlaceOf(const Rect& r) const {
    const int offset2 = pointX2_ - CentreX2(r);  // (2p + 1) pitches for place p
    const auto place = static_cast<int>(std::lround((static_cast<double>(offset2) / pitch_ - 1) / 2));
    if (std::abs(offset2 - (2 * place + 1) * pitch_) * 5 > 2 * pitch_) return std::nullopt;
    return place;
  }
  bool OnPointLine(const Rect& r) const { return std::abs(CentreX2(r) - pointX2_) * 5 <= 2 * pitch_; }

private:
  int pointX2_;
  int pitch_;
};

// The digits of the pictures by place, each in its column once.
std::optional<pupil::Digits> ByPlace(const std::vector<Picture>& pictures, const Columns& columns) {
  pupil::Digits digits;
  for (const Picture& p : pictures) {
    const std::optional<int> place = columns.PlaceOf(p.rect);
    if (!place || digits.count(*place)) return std::nullopt;
    digits[*place] = ValueOf(p.glyph);
  }
  return digits;
}

// Whether a red slash runs corner to corner across the picture, rising.
bool Slashed(const Rect& r, const std::vector<Stroke>& strokes) {
  return std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) {
    return s.ink == Ink::Red && std::abs(s.from.X - r.X) <= 1 && std::abs(s.from.Y - Bottom(r)) <= 1 &&
           std::abs(s.to.X - (r.X + r.Width)) <= 1 && std::abs(s.to.Y - r.Y) <= 1;
  });
}

std::string Show(const pupil::Digits& d) { return pupil::Text(d); }

struct Case {
  TSheetType type;
  SheetLevel level;
};

std::vector<Case> CasesOf(SheetFamily family) {
  std::vector<Case> cases;
  for (const SheetTypeRow& row : SheetTypes)
    if (row.Family == family)
      for (const SheetLevel level : row.Levels) cases.push_back({row.Type, level});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(RowOf(info.param.type).Name) + "_" + std::string(RowOf(info.param.level).Name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

struct DrawnPage {
  std::vector<DrawOp> ops;
  SheetLayout layout;
  std::vector<Problem> problems;
};

DrawnPage DrawPage(const Paper& paper, const Sheet& sheet, const SheetOptions& options, bool key) {
  RecordingDestination destination(paper.area);
  PrintSheet(destination, sheet, options, {1, key, ""});
  return {destination.ops, LayOut(sheet, options, paper.area), destination.ops.front().page.Problems};
}

// The case as two parts of a review sheet (まとめ), among a part of another
// kind, on each paper, マス目 off and on, the sheet and its key: each of its
// problems read in its box of the part's rows.
template <typename Read>
void ForEveryReviewPage(const Case& c, Read read) {
  std::uint32_t seed = 7100 + static_cast<std::uint32_t>(c.level) * 13;
  const ReviewPart part{c.type, c.level, 2};
  const Review review = OwnReview({part, {TSheetType::stAddThreeThree, SheetLevel::Mixed, 2}, part});
  ASSERT_EQ(ReviewFault(review), std::nullopt);
  for (const Paper& paper : kPapers)
    for (const bool grid : {false, true})
      for (const bool key : {false, true}) {
        SCOPED_TRACE(std::string(paper.name) + ", a review" + (grid ? ", マス目" : "") + (key ? ", key" : ""));
        const ReviewSheet sheet = FillReview(review, seed++);
        SheetOptions options;
        options.Grid = grid;
        RecordingDestination destination(paper.area);
        PrintReview(destination, sheet, options, {1, key, ""});
        const ReviewLayout layout = LayOut(sheet, options, paper.area);
        for (const std::size_t at : {std::size_t{0}, std::size_t{2}}) {
          const SheetLayout& own = layout.Parts.at(at).Layout;
          const std::vector<Drawn> boxes = SplitIntoBoxes(destination.ops, own, part.Count);
          for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Problem problem = sheet.Parts[at].Problems[static_cast<int>(i) + 1].Asked();
            SCOPED_TRACE("part " + std::to_string(at + 1) + " problem " + std::to_string(i + 1) + ": " +
                         ToText(problem.First) + " " + std::string(RowOf(RowOf(c.type).Op).Sign) + " " +
                         ToText(problem.Second));
            read(problem, boxes[i], own, key, grid);
            if (::testing::Test::HasFatalFailure()) return;
          }
        }
        if (::testing::Test::HasFailure()) return;
      }
}

// Every page of the case: each paper, count, マス目 off and on, the sheet
// and its key; `read` gets each problem with what its box holds; then the
// case among other kinds on a review sheet.
template <typename Read>
void ForEveryPage(const Case& c, Read read) {
  std::uint32_t seed = 2900 + static_cast<std::uint32_t>(c.level) * 17;
  for (const Paper& paper : kPapers)
    for (const ProblemCount count : RowOf(c.type).Counts)
      for (const bool grid : {false, true})
        for (const bool key : {false, true}) {
          SCOPED_TRACE(std::string(paper.name) + " at " + std::to_string(NumberOf(count)) +
                       (grid ? ", マス目" : "") + (key ? ", key" : ""));
          const Sheet sheet = FillSheet(c.type, c.level, seed++);
          SheetOptions options;
          options.Problems = count;
          options.Grid = grid;
          const DrawnPage page = DrawPage(paper, sheet, options, key);
          ASSERT_EQ(page.problems.size(), static_cast<std::size_t>(NumberOf(count)));
          const std::vector<Drawn> boxes = SplitIntoBoxes(page.ops, page.layout, NumberOf(count));
          for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Problem& problem = page.problems[i];
            SCOPED_TRACE("slot " + std::to_string(i + 1) + ": " + ToText(problem.First) + " " +
                         std::string(RowOf(RowOf(c.type).Op).Sign) + " " + ToText(problem.Second));
            read(problem, boxes[i], page.layout, key, grid);
            if (::testing::Test::HasFatalFailure()) return;
          }
          // Every digit a key writes is at least 2.5 mm high.
          if (key)
            for (const DrawOp& op : page.ops)
              if (op.op == "image" && IsRedDigit(op.glyph)) {
                EXPECT_GE(op.rect.Height, kKeyDigitLeast) << "a key digit under 2.5 mm";
              }
          if (::testing::Test::HasFailure()) return;
        }
  ForEveryReviewPage(c, read);
}

bool BlackDigitPicture(const Picture& p) { return IsBlackDigit(p.glyph); }
bool RedDigitPicture(const Picture& p) { return IsRedDigit(p.glyph); }
bool BlackPoint(const Picture& p) { return p.glyph == GlyphId::Point; }
bool RedPoint(const Picture& p) { return p.glyph == GlyphId::RedPoint; }

// With マス目: every vertical light line's x, and every point standing on one.
std::vector<int> GridXs(const Drawn& drawn) {
  std::vector<int> xs;
  for (const Stroke& s : drawn.strokes)
    if (s.ink == Ink::Light && s.from.X == s.to.X) xs.push_back(s.from.X);
  return xs;
}

void ExpectPointsOnGridLines(const Drawn& drawn, const std::vector<Picture>& points) {
  const std::vector<int> xs = GridXs(drawn);
  ASSERT_FALSE(xs.empty());
  for (const Picture& p : points)
    EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [&](int x) { return std::abs(2 * x - CentreX2(p.rect)) <= 2; }))
        << "a point off the grid's lines";
}

// ---- Addition and subtraction ---------------------------------------------

class DecimalColumnsKeyTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecimalColumnsKeyTest, PointsInOneColumnAndTheAnswerAsTheTextbookWritesIt) {
  const Case c = GetParam();
  const Operation op = RowOf(c.type).Op;
  ForEveryPage(c, [&](const Problem& problem, const Drawn& drawn, const SheetLayout& layout, bool key, bool grid) {
    const int pitch = layout.Boxes.Cell;
    const std::vector<std::vector<Picture>> lines = Lines(Where(drawn.pictures, BlackDigitPicture));
    ASSERT_EQ(lines.size(), 2u) << "the two numbers, one line each";
    const std::vector<Picture> points = Where(drawn.pictures, BlackPoint);
    const int decimals = (problem.First.IsWhole() ? 0 : 1) + (problem.Second.IsWhole() ? 0 : 1);
    ASSERT_EQ(static_cast<int>(points.size()), decimals) << "a point for each decimal";
    // Both points in one column.
    for (const Picture& p : points) EXPECT_LE(std::abs(CentreX2(p.rect) - CentreX2(points.front().rect)), 2);
    const Columns columns(CentreX2(points.front().rect), pitch);
    const std::optional<pupil::Digits> top = ByPlace(lines[0], columns), second = ByPlace(lines[1], columns);
    ASSERT_TRUE(top && second) << "a digit off its column";
    EXPECT_EQ(Show(*top), Show(pupil::DigitsOf(problem.First)));
    EXPECT_EQ(Show(*second), Show(pupil::DigitsOf(problem.Second)));
    // Each point at the foot of its number's digits.
    for (const Picture& p : points) {
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::vector<Picture>& l) {
        return std::abs(Bottom(l.front().rect) - Bottom(p.rect)) < l.front().rect.Height / 4;
      });
      EXPECT_NE(line, lines.end()) << "a point not at the foot of a number";
    }
    if (grid) ExpectPointsOnGridLines(drawn, points);

    const std::vector<Picture> red = Where(drawn.pictures, RedDigitPicture);
    if (!key) {
      EXPECT_TRUE(red.empty());
      EXPECT_TRUE(Where(drawn.pictures, RedPoint).empty());
      return;
    }
    const pupil::ColumnWork work = op == Operation::Add ? pupil::Add(pupil::DigitsOf(problem.First), pupil::DigitsOf(problem.Second))
                                                        : pupil::Subtract(pupil::DigitsOf(problem.First), pupil::DigitsOf(problem.Second));
    const int digitHeight = lines[0].front().rect.Height;
    const int topY = std::min_element(lines[0].begin(), lines[0].end(), [](const Picture& a, const Picture& b) {
                       return a.rect.Y < b.rect.Y;
                     })->rect.Y;
    const int secondBottom = Bottom(lines[1].front().rect);
    std::vector<Picture> answer, above, small;
    for (const Picture& p : red) {
      if (p.rect.Y > secondBottom) answer.push_back(p);
      else if (Bottom(p.rect) <= topY) above.push_back(p);
      else small.push_back(p);
    }
    // The answer: every column worked, its point under the points.
    const std::optional<pupil::Digits> written = ByPlace(answer, columns);
    ASSERT_TRUE(written) << "an answer digit off its column";
    for (const Picture& p : answer) EXPECT_GE(p.rect.Height * 4, digitHeight * 3) << "the answer in full-sized digits";
    EXPECT_EQ(Show(*written), Show(work.Answer));
    const std::vector<Picture> redPoints = Where(drawn.pictures, RedPoint);
    const bool answerHasPlaces = pupil::Lowest(work.Answer) < 0;
    ASSERT_EQ(redPoints.size(), answerHasPlaces ? 1u : 0u);
    if (answerHasPlaces) {
      EXPECT_TRUE(columns.OnPointLine(redPoints.front().rect)) << "the answer's point not under the points";
      EXPECT_GT(redPoints.front().rect.Y, secondBottom);
    }
    // Struck off: the 0s at the end after the point, and the point where
    // nothing is left after it; nothing else.
    pupil::Digits kept;
    for (const Picture& p : answer) {
      const int place = *columns.PlaceOf(p.rect);
      const bool trailingZero = place < 0 && std::all_of(work.Answer.begin(), work.Answer.find(place + 1),
                                                         [](const auto& e) { return e.second == 0; });
      EXPECT_EQ(Slashed(p.rect, drawn.strokes), trailingZero) << "place " << place;
      if (!Slashed(p.rect, drawn.strokes)) kept[place] = ValueOf(p.glyph);
    }
    if (answerHasPlaces) {
      const bool nothingAfter = std::none_of(kept.begin(), kept.end(), [](const auto& e) { return e.first < 0; });
      EXPECT_EQ(Slashed(redPoints.front().rect, drawn.strokes), nothingAfter) << "the point struck";
    }
    EXPECT_EQ(Show(kept), pupil::AnswerText(op, problem)) << "the answer as it is left";
    // The small digits over the top number.
    std::map<int, int> marks;
    for (const Picture& p : above) {
      const std::optional<int> place = columns.PlaceOf(p.rect);
      ASSERT_TRUE(place) << "a small digit off its column";
      marks[*place] = ValueOf(p.glyph);
    }
    if (op == Operation::Add) {
      std::map<int, int> carries;
      for (const int place : work.Carries)
        if (place <= std::max(pupil::Highest(*top), pupil::Highest(*second))) carries[place] = 1;
      EXPECT_EQ(marks, carries) << "the carries";
      EXPECT_TRUE(small.empty());
      return;
    }
    EXPECT_EQ(marks, work.Reduced) << "the reduced values";
    // The 0s a top number with fewer places is given, small, in its cells,
    // and a strike through each lending digit, those small 0s too.
    std::set<int> zeros;
    for (const Picture& p : small) {
      const std::optional<int> place = columns.PlaceOf(p.rect);
      ASSERT_TRUE(place);
      EXPECT_EQ(ValueOf(p.glyph), 0);
      EXPECT_LT(*place, pupil::Lowest(*top));
      EXPECT_LT(p.rect.Height, digitHeight);
      zeros.insert(*place);
    }
    std::set<int> missing;
    for (int place = pupil::Lowest(*second); place < pupil::Lowest(*top); ++place) missing.insert(place);
    EXPECT_EQ(zeros, missing) << "the small 0s";
    std::set<int> struck;
    for (const Picture& p : lines[0])
      if (Slashed(p.rect, drawn.strokes)) struck.insert(*columns.PlaceOf(p.rect));
    for (const Picture& p : small)
      if (Slashed(p.rect, drawn.strokes)) struck.insert(*columns.PlaceOf(p.rect));
    EXPECT_EQ(struck, work.Lending) << "the lending digits struck";
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecimalColumnsKeyTest, ::testing::ValuesIn(CasesOf(SheetFamily::DecimalColumns)),
                         CaseName);

// ---- Multiplication --------------------------------------------------------

class DecimalProductsKeyTest : public ::testing::TestWithParam<Case> {};

// A row of digits by column from the right, 0 its last digit's.
std::optional<std::map<int, int>> ByColumn(const std::vector<Picture>& row, int lastX2, int pitch) {
  std::map<int, int> digits;
  for (const Picture& p : row) {
    const int offset2 = lastX2 - CentreX2(p.rect);
    const int column = (offset2 + pitch) / (2 * pitch);
    if (std::abs(offset2 - 2 * column * pitch) * 5 > 2 * pitch || digits.count(column)) return std::nullopt;
    digits[column] = ValueOf(p.glyph);
  }
  return digits;
}

std::int64_t WholeValue(const std::map<int, int>& byColumn, int shift) {
  std::int64_t value = 0;
  for (auto it = byColumn.rbegin(); it != byColumn.rend(); ++it) {
    if (it->first < shift) return -1;
    value = value * 10 + it->second;
  }
  return value;
}

TEST_P(DecimalProductsKeyTest, RightAlignedWorkedAsWholeNumbersThePointCountedFromTheRight) {
  const Case c = GetParam();
  ForEveryPage(c, [&](const Problem& problem, const Drawn& drawn, const SheetLayout& layout, bool key, bool grid) {
    const int pitch = layout.Boxes.Cell;
    const std::vector<std::vector<Picture>> lines = Lines(Where(drawn.pictures, BlackDigitPicture));
    ASSERT_EQ(lines.size(), 2u);
    // Right-aligned whatever their points: both last digits in one column.
    const auto last = [](const std::vector<Picture>& line) {
      return *std::max_element(line.begin(), line.end(), [](const Picture& a, const Picture& b) { return a.rect.X < b.rect.X; });
    };
    const int lastX2 = CentreX2(last(lines[0]).rect);
    EXPECT_LE(std::abs(CentreX2(last(lines[1]).rect) - lastX2), 2) << "not right-aligned";
    const auto top = ByColumn(lines[0], lastX2, pitch), under = ByColumn(lines[1], lastX2, pitch);
    ASSERT_TRUE(top && under);
    // Each factor's point after its ones digit, places counted from the right.
    const std::vector<Picture> points = Where(drawn.pictures, BlackPoint);
    ASSERT_EQ(points.size(), problem.Second.IsWhole() ? 1u : 2u);
    for (const Picture& point : points) {
      const bool first = std::abs(Bottom(point.rect) - Bottom(lines[0].front().rect)) < pitch / 4;
      const int places = first ? problem.First.Places : problem.Second.Places;
      EXPECT_LE(std::abs(CentreX2(point.rect) - (lastX2 - (2 * places - 1) * pitch)), 2) << "a point off its place";
    }
    if (grid) ExpectPointsOnGridLines(drawn, points);
    const std::vector<Picture> red = Where(drawn.pictures, RedDigitPicture);
    if (!key) {
      EXPECT_TRUE(red.empty());
      return;
    }
    const pupil::ProductWork work = pupil::Multiply(problem.First, problem.Second);
    const std::vector<std::vector<Picture>> rows = Lines(red);
    // Several partial products, then the product; one alone is the product.
    const std::size_t partials = work.Partials.size() > 1 ? work.Partials.size() : 0;
    ASSERT_EQ(rows.size(), partials + 1);
    std::vector<int> shifts;
    {
      int shift = 0;
      for (const int digit : pupil::WholeDigits(problem.Second.Digits)) {
        if (digit != 0) shifts.push_back(shift);
        ++shift;
      }
    }
    for (std::size_t i = 0; i < partials; ++i) {
      const auto row = ByColumn(rows[i], lastX2, pitch);
      ASSERT_TRUE(row) << "a partial product off its columns";
      EXPECT_EQ(row->begin()->first, shifts[i]) << "partial " << i << " not ending under its digit";
      EXPECT_EQ(WholeValue(*row, shifts[i]), work.Partials[i]) << "partial " << i;
    }
    const auto product = ByColumn(rows.back(), lastX2, pitch);
    ASSERT_TRUE(product);
    pupil::Digits placed;
    for (const auto& [column, digit] : *product) placed[column - work.Places] = digit;
    EXPECT_EQ(Show(placed), Show(work.Answer)) << "the product, a 0 before its point where it is below 1";
    const std::vector<Picture> redPoints = Where(drawn.pictures, RedPoint);
    ASSERT_EQ(redPoints.size(), 1u);
    EXPECT_LE(std::abs(CentreX2(redPoints.front().rect) - (lastX2 - (2 * work.Places - 1) * pitch)), 2)
        << "the product's point not at the places of both";
    pupil::Digits kept;
    for (const Picture& p : rows.back()) {
      const int column = (lastX2 - CentreX2(p.rect) + pitch) / (2 * pitch);
      const int place = column - work.Places;
      const bool trailingZero = place < 0 && std::all_of(work.Answer.begin(), work.Answer.find(place + 1),
                                                         [](const auto& e) { return e.second == 0; });
      EXPECT_EQ(Slashed(p.rect, drawn.strokes), trailingZero) << "place " << place;
      if (!trailingZero) kept[place] = ValueOf(p.glyph);
    }
    const bool nothingAfter = std::none_of(kept.begin(), kept.end(), [](const auto& e) { return e.first < 0; });
    EXPECT_EQ(Slashed(redPoints.front().rect, drawn.strokes), nothingAfter);
    EXPECT_EQ(Show(kept), pupil::AnswerText(Operation::Multiply, problem));
    // Under several rows a red rule under every digit of the product.
    if (partials > 0) {
      const int leftmost = std::min_element(rows.back().begin(), rows.back().end(), [](const Picture& a, const Picture& b) {
                             return a.rect.X < b.rect.X;
                           })->rect.X;
      const bool ruled = std::any_of(drawn.strokes.begin(), drawn.strokes.end(), [&](const Stroke& s) {
        return s.ink == Ink::Red && s.from.Y == s.to.Y && s.from.X <= leftmost && s.to.Y < rows.back().front().rect.Y;
      });
      EXPECT_TRUE(ruled) << "no rule over the whole product";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecimalProductsKeyTest, ::testing::ValuesIn(CasesOf(SheetFamily::DecimalProducts)),
                         CaseName);

// ---- Division ----------------------------------------------------------------

class DecimalDivisionKeyTest : public ::testing::TestWithParam<Case> {};

// The digits as written, the point left out: 0.24 is 024.
std::string Unpointed(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return text;
}

// A red polyline: strokes that follow one another end to start.
std::vector<std::vector<Point>> RedPaths(const std::vector<Stroke>& strokes) {
  std::vector<std::vector<Point>> paths;
  for (const Stroke& s : strokes) {
    if (s.ink != Ink::Red) continue;
    if (!paths.empty() && paths.back().back() == s.from) paths.back().push_back(s.to);
    else paths.push_back({s.from, s.to});
  }
  return paths;
}

TEST_P(DecimalDivisionKeyTest, QuotientPointOverTheDividendsAndEveryStepWorkedAfresh) {
  const Case c = GetParam();
  ForEveryPage(c, [&](const Problem& problem, const Drawn& drawn, const SheetLayout& layout, bool key, bool grid) {
    const int pitch = layout.Boxes.Cell;
    const auto bracket = std::find_if(drawn.pictures.begin(), drawn.pictures.end(),
                                      [](const Picture& p) { return p.glyph == GlyphId::Bracket; });
    ASSERT_NE(bracket, drawn.pictures.end());
    std::vector<Picture> divisor, dividend;
    for (const Picture& p : Where(drawn.pictures, BlackDigitPicture))
      (p.rect.X < bracket->rect.X ? divisor : dividend).push_back(p);
    const auto byX = [](const Picture& a, const Picture& b) { return a.rect.X < b.rect.X; };
    std::sort(divisor.begin(), divisor.end(), byX);
    std::sort(dividend.begin(), dividend.end(), byX);
    // The numbers as written, digit by digit.
    std::string divisorText, dividendText;
    for (const Picture& p : divisor) divisorText += static_cast<char>('0' + ValueOf(p.glyph));
    for (const Picture& p : dividend) dividendText += static_cast<char>('0' + ValueOf(p.glyph));
    EXPECT_EQ(divisorText, Unpointed(pupil::Text(pupil::DigitsOf(problem.Second))));
    EXPECT_EQ(dividendText, Unpointed(pupil::Text(pupil::DigitsOf(problem.First))));
    // The dividend's places, from its first digit's column: moved by the
    // divisor's places.
    const int shift = problem.Second.Places;
    const int firstPlace = pupil::Highest(pupil::DigitsOf(problem.First)) + shift;
    const int firstX2 = CentreX2(dividend.front().rect);
    const auto placeOf = [&](const Rect& r) -> std::optional<int> {
      const int offset2 = CentreX2(r) - firstX2;
      const int k = (offset2 + pitch) / (2 * pitch);
      if (std::abs(offset2 - 2 * k * pitch) * 5 > 2 * pitch) return std::nullopt;
      return firstPlace - k;
    };
    // The line after a place, in doubled pixels.
    const auto lineAfter2 = [&](int place) { return firstX2 + (2 * (firstPlace - place) + 1) * pitch; };
    for (std::size_t k = 0; k < dividend.size(); ++k) EXPECT_EQ(placeOf(dividend[k].rect), firstPlace - static_cast<int>(k));
    // The points as written: after the divisor's ones, after the dividend's.
    const std::vector<Picture> points = Where(drawn.pictures, BlackPoint);
    ASSERT_EQ(points.size(), static_cast<std::size_t>((problem.First.IsWhole() ? 0 : 1) + (problem.Second.IsWhole() ? 0 : 1)));
    for (const Picture& p : points)
      if (p.rect.X > bracket->rect.X) {
        EXPECT_LE(std::abs(CentreX2(p.rect) - lineAfter2(shift)), 2) << "the dividend's point";
      }
    if (grid) ExpectPointsOnGridLines(drawn, points);
    // What the problem asks, beside it.
    const std::string asked(AskedWords(problem.Stop));
    EXPECT_EQ(drawn.texts, asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{asked});

    const std::vector<Picture> red = Where(drawn.pictures, RedDigitPicture);
    const std::vector<Picture> redPoints = Where(drawn.pictures, RedPoint);
    if (!key) {
      EXPECT_TRUE(red.empty() && redPoints.empty());
      return;
    }
    const pupil::StopPlaces stop = pupil::PlacesFor(problem);
    const pupil::DivisionWork work = pupil::DivideTo(problem.First, problem.Second, stop.Last);
    const int dividendTop = dividend.front().rect.Y, dividendBottom = Bottom(dividend.front().rect);
    std::vector<Picture> quotient, zeros, working;
    for (const Picture& p : red) {
      if (Bottom(p.rect) <= dividendTop) quotient.push_back(p);
      else if (p.rect.Y < dividendBottom) zeros.push_back(p);
      else working.push_back(p);
    }
    // The 0s the dividend is given, small, at its end.
    std::set<int> zeroPlaces, expectZeros;
    for (const Picture& p : zeros) {
      EXPECT_EQ(ValueOf(p.glyph), 0);
      const std::optional<int> place = placeOf(p.rect);
      ASSERT_TRUE(place) << "a small 0 off its column";
      zeroPlaces.insert(*place);
    }
    const int ownLast = pupil::Lowest(pupil::DigitsOf(problem.First)) + shift;
    for (int k = 1; k <= work.AddedZeros; ++k) expectZeros.insert(ownLast - k);
    EXPECT_EQ(zeroPlaces, expectZeros) << "the 0s added";
    // The quotient, every place from its first to the place worked, its point
    // straight over the dividend's moved point.
    pupil::Digits q;
    for (const Picture& p : quotient) {
      const std::optional<int> place = placeOf(p.rect);
      ASSERT_TRUE(place) << "a quotient digit off its column";
      q[*place] = ValueOf(p.glyph);
    }
    EXPECT_EQ(Show(q), Show(work.Quotient));
    std::vector<Picture> quotientPoints, movedPoints, remainderPoints;
    for (const Picture& p : redPoints) {
      if (Bottom(p.rect) <= dividendTop) quotientPoints.push_back(p);
      else if (p.rect.Y < dividendBottom) movedPoints.push_back(p);
      else remainderPoints.push_back(p);
    }
    EXPECT_EQ(quotientPoints.size(), stop.Last < 0 ? 1u : 0u);
    for (const Picture& p : quotientPoints) EXPECT_LE(std::abs(CentreX2(p.rect) - lineAfter2(0)), 2) << "the quotient's point";
    // A rounded quotient's last digit struck; nothing else.
    for (const Picture& p : quotient)
      EXPECT_EQ(Slashed(p.rect, drawn.strokes), stop.RoundAt.has_value() && *placeOf(p.rect) == stop.Last);
    // Dividing by a decimal: the new points, and an arrow from each old one.
    if (shift > 0) {
      ASSERT_EQ(movedPoints.size(), 2u) << "the divisor's new point and the dividend's";
      const std::vector<std::vector<Point>> arrows = RedPaths(drawn.strokes);
      for (const Picture& moved : movedPoints) {
        const bool ofDivisor = moved.rect.X < bracket->rect.X;
        // The old point where it was written; a whole dividend's stands
        // unwritten after its ones.
        const auto old = std::find_if(points.begin(), points.end(), [&](const Picture& p) {
          return (p.rect.X < bracket->rect.X) == ofDivisor;
        });
        ASSERT_TRUE(old != points.end() || (!ofDivisor && problem.First.IsWhole()));
        if (old != points.end()) {
          EXPECT_LT(old->rect.Height, moved.rect.Height) << "the old point not left small";
        }
        const int oldX2 = old != points.end() ? CentreX2(old->rect) : lineAfter2(shift);
        const int foot = old != points.end() ? Bottom(old->rect) : Bottom(moved.rect);
        if (!ofDivisor) {
          EXPECT_LE(std::abs(CentreX2(moved.rect) - lineAfter2(0)), 2) << "the dividend's new point";
        }
        // From the old point, under the digits, to the new one.
        const bool arrowed = std::any_of(arrows.begin(), arrows.end(), [&](const std::vector<Point>& path) {
          const bool reaches = std::any_of(path.begin(), path.end(), [&](const Point& p) {
            return std::abs(2 * p.X - CentreX2(moved.rect)) <= 2;
          });
          const bool under = std::all_of(path.begin(), path.end(), [&](const Point& p) { return p.Y >= foot - 2; });
          return path.size() >= 3 && std::abs(2 * path.front().X - oldX2) <= 2 && reaches && under;
        });
        EXPECT_TRUE(arrowed) << "no arrow from the old point to the new";
      }
      if (!problem.Second.IsWhole()) {
        const Picture& last = divisor.back();
        const auto divisorPoint = std::find_if(movedPoints.begin(), movedPoints.end(),
                                               [&](const Picture& p) { return p.rect.X < bracket->rect.X; });
        ASSERT_NE(divisorPoint, movedPoints.end());
        EXPECT_GT(CentreX2(divisorPoint->rect), CentreX2(last.rect)) << "the divisor's new point after its last digit";
      }
    } else {
      EXPECT_TRUE(movedPoints.empty());
    }
    // The steps: each product the divisor times a quotient digit, ending
    // under it; the last line the remainder, its point at the old point.
    const std::vector<std::vector<Picture>> rows = Lines(working);
    ASSERT_EQ(static_cast<int>(rows.size()), 2 * work.Steps);
    std::vector<std::pair<int, int>> steps;  // quotient digit, its place
    for (const auto& [place, digit] : work.Quotient)
      if (digit != 0) steps.emplace_back(digit, place);
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int s = 0; s < work.Steps; ++s) {
      pupil::Digits line;
      for (const Picture& p : rows[static_cast<std::size_t>(2 * s)]) {
        const std::optional<int> place = placeOf(p.rect);
        ASSERT_TRUE(place) << "a product digit off its column";
        line[*place] = ValueOf(p.glyph);
      }
      EXPECT_EQ(pupil::Lowest(line), steps[static_cast<std::size_t>(s)].second) << "step " << s << " not under its digit";
      std::int64_t value = 0;
      for (auto it = line.rbegin(); it != line.rend(); ++it) value = value * 10 + it->second;
      EXPECT_EQ(value, steps[static_cast<std::size_t>(s)].first * problem.Second.Digits) << "step " << s;
    }
    if (work.Steps == 0) return;
    pupil::Digits rest;
    for (const Picture& p : rows.back()) {
      const std::optional<int> place = placeOf(p.rect);
      ASSERT_TRUE(place) << "a digit of what is left off its column";
      rest[*place - shift] = ValueOf(p.glyph);
    }
    const bool remainderAsked = problem.Stop == QuotientStop::OnesRemainder || problem.Stop == QuotientStop::TenthsRemainder;
    if (remainderAsked) {
      EXPECT_EQ(Show(pupil::Trimmed(rest)), Show(pupil::Trimmed(work.Remainder))) << "the remainder";
      ASSERT_EQ(remainderPoints.size(), 1u);
      EXPECT_LE(std::abs(CentreX2(remainderPoints.front().rect) - lineAfter2(shift)), 2)
          << "the remainder's point not under the dividend's as written";
    } else {
      EXPECT_TRUE(remainderPoints.empty());
    }
    if (problem.Stop == QuotientStop::AsKind) {
      EXPECT_TRUE(pupil::IsZero(rest)) << "what asks nothing comes out";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecimalDivisionKeyTest, ::testing::ValuesIn(CasesOf(SheetFamily::DecimalDivision)),
                         CaseName);

// Room to write in: digit cells at least 7 mm at the count a kind comes
// with on A4 and B5, and at least 6 mm at every count it offers.
TEST(DecimalCells, RoomForAPupilsHandAtEveryCountOffered) {
  constexpr int kSixMillimetres = 142, kSevenMillimetres = 166;  // at 600 dpi
  for (const SheetTypeRow& row : SheetTypes) {
    if (!IsDecimalFamily(row.Family)) continue;
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : row.Counts)
        for (const bool answers : {false, true}) {
          SCOPED_TRACE(std::string(row.Name) + " on " + paper.name + " at " + std::to_string(NumberOf(count)) +
                       (answers ? " with answers" : ""));
          SheetOptions options;
          options.Problems = count;
          options.Answers = answers;
          const SheetLayout layout = LayOut(FillSheet(row.Type, SheetLevel::Mixed, 5u), options, paper.area);
          EXPECT_GE(layout.Boxes.Cell, kSixMillimetres);
          if (count == DefaultCount(row.Type) && !answers && std::string(paper.name) != "Letter") {
            EXPECT_GE(layout.Boxes.Cell, kSevenMillimetres);
          }
        }
  }
}

} // namespace
} // namespace morvela
