// Division pages read back from what is drawn: the problem in the Japanese
// layout, the key followed step by step and checked against a long division
// done here, the cells inside each problem's own column and row, and the
// grid of cells only when asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/sheet_renderer.h"
#include "support/recording_destination.h"
#include "support/review_pages.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::IsStripText;
using testing::ReadStrip;
using testing::RecordingDestination;
using testing::StripEntry;

struct Paper {
  const char* name;
  PageSize area;  // at 600 dpi
};

constexpr Paper kPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};

// No digit under 2.5 mm at 600 dpi.
constexpr double kSmallestDigit = 2.5 * 600 / 25.4;

bool IsBlackDigit(GlyphId id) { return id >= GlyphId::Digit0 && id <= GlyphId::Digit9; }
bool IsRedDigit(GlyphId id) { return id >= GlyphId::RedDigit0 && id <= GlyphId::RedDigit9; }

struct Digit {
  Rect rect;
  int value = 0;
};

struct Stroke {
  Point from, to;
  int pen = 0;
};

// One division as drawn, in drawing order: the black digits before the
// bracket (the divisor) and after it (the dividend), its black rule, the
// answer strip's text, and what is drawn in red and in the light ink.
struct DrawnDivision {
  std::vector<Digit> divisor, dividend, red;
  std::vector<Rect> brackets;
  std::vector<Stroke> rules, redRules, grid;
  std::vector<std::string> texts;
  std::vector<Rect> other;
};

Ink InkOf(const DrawOp& op) { return static_cast<Ink>(op.value); }

// Splits a page into its divisions. A division begins with its grid or its
// first black digit once the one before has drawn its rule; whatever comes
// before the first (the header, こたえ) is not a division's.
std::vector<DrawnDivision> DivisionsDrawn(const std::vector<DrawOp>& ops) {
  std::vector<DrawnDivision> drawn;
  Ink ink = Ink::Black;
  int pen = 0;
  const auto begin = [&] {
    if (drawn.empty() || !drawn.back().rules.empty()) drawn.emplace_back();
  };
  for (const DrawOp& op : ops) {
    if (op.op == "ink") {
      ink = InkOf(op);
      if (ink == Ink::Light) begin();
    } else if (op.op == "pen") {
      pen = op.value;
    } else if (op.op == "image" && IsBlackDigit(op.glyph)) {
      begin();
      DrawnDivision& d = drawn.back();
      (d.brackets.empty() ? d.divisor : d.dividend)
          .push_back({op.rect, static_cast<int>(op.glyph) - static_cast<int>(GlyphId::Digit0)});
    } else if (drawn.empty()) {
      continue;
    } else if (op.op == "image" && IsRedDigit(op.glyph)) {
      drawn.back().red.push_back({op.rect, static_cast<int>(op.glyph) - static_cast<int>(GlyphId::RedDigit0)});
    } else if (op.op == "image") {
      (op.glyph == GlyphId::Bracket ? drawn.back().brackets : drawn.back().other).push_back(op.rect);
    } else if (op.op == "line") {
      const Stroke stroke{op.from, op.to, pen};
      (ink == Ink::Light ? drawn.back().grid : ink == Ink::Red ? drawn.back().redRules : drawn.back().rules)
          .push_back(stroke);
    } else if (op.op == "text" && !IsStripText(op.text)) {
      drawn.back().texts.push_back(op.text);
    }
  }
  return drawn;
}

int Centre2(const Rect& r) { return 2 * r.X + r.Width; }
int Bottom(const Rect& r) { return r.Y + r.Height; }

// The digits left to right as a number.
int NumberOf(std::vector<Digit> digits) {
  std::sort(digits.begin(), digits.end(), [](const Digit& a, const Digit& b) { return a.rect.X < b.rect.X; });
  int number = 0;
  for (const Digit& d : digits) number = number * 10 + d.value;
  return number;
}

// A number of the working: its value, the dividend place it stands under
// (its last digit's) and its digits' bounds.
struct WorkingNumber {
  int value = 0;
  int end = 0;
  int top = 0, bottom = 0, left = 0, right = 0;
};

// The places of the dividend, read from its digits' centres.
class Places {
public:
  explicit Places(std::vector<Digit> dividend) {
    std::sort(dividend.begin(), dividend.end(), [](const Digit& a, const Digit& b) { return a.rect.X < b.rect.X; });
    for (const Digit& d : dividend) centres_.push_back(Centre2(d.rect));
  }
  int Count() const { return static_cast<int>(centres_.size()); }
  // The place a digit stands in: centred over or under a digit of the dividend.
  std::optional<int> Of(const Rect& rect) const {
    for (int p = 0; p < Count(); ++p)
      if (std::abs(Centre2(rect) - centres_[static_cast<std::size_t>(p)]) <= 2) return p;
    return std::nullopt;
  }

private:
  std::vector<int> centres_;
};

std::string Describe(int dividend, int divisor) { return std::to_string(dividend) + " ÷ " + std::to_string(divisor); }

// The red working under the dividend grouped into lines by their top, each
// left to right.
std::vector<std::vector<Digit>> WorkingDigitRows(const std::vector<Digit>& working) {
  std::map<int, std::vector<Digit>> byTop;
  for (const Digit& d : working) byTop[d.rect.Y].push_back(d);
  std::vector<std::vector<Digit>> rows;
  for (auto& [top, digits] : byTop) {
    std::sort(digits.begin(), digits.end(), [](const Digit& a, const Digit& b) { return a.rect.X < b.rect.X; });
    rows.push_back(digits);
  }
  return rows;
}

// The working's pitch: the smallest step between neighbouring digits of a
// line; 0 when no line has two digits.
int PitchOf(const std::vector<std::vector<Digit>>& rows) {
  int pitch = 0;
  for (const std::vector<Digit>& row : rows)
    for (std::size_t k = 1; k < row.size(); ++k) {
      const int step = row[k].rect.X - row[k - 1].rect.X;
      if (pitch == 0 || step < pitch) pitch = step;
    }
  return pitch;
}

// A line of the working read as numbers: runs of neighbouring digits at the
// working's pitch, each standing under the place of its last digit.
std::vector<WorkingNumber> NumbersOf(const std::vector<Digit>& row, int pitch, const Places& places) {
  std::vector<WorkingNumber> numbers;
  for (std::size_t k = 0; k < row.size(); ++k) {
    const Rect& rect = row[k].rect;
    if (k == 0 || rect.X - row[k - 1].rect.X != pitch) numbers.push_back({.top = rect.Y, .left = rect.X});
    WorkingNumber& number = numbers.back();
    number.value = number.value * 10 + row[k].value;
    number.bottom = std::max(number.bottom, Bottom(rect));
    number.right = rect.X + rect.Width;
    if (k + 1 < row.size() && row[k + 1].rect.X - rect.X == pitch) continue;
    const std::optional<int> place = places.Of(rect);
    EXPECT_TRUE(place) << "a number of the working under no place of the dividend";
    if (place) number.end = *place;
  }
  return numbers;
}

// The working line by line, each line one number.
std::vector<WorkingNumber> WorkingLines(const std::vector<Digit>& working, const Places& places) {
  const std::vector<std::vector<Digit>> rows = WorkingDigitRows(working);
  const int pitch = PitchOf(rows);
  std::vector<WorkingNumber> lines;
  for (const std::vector<Digit>& row : rows) {
    const std::vector<WorkingNumber> numbers = NumbersOf(row, pitch, places);
    EXPECT_EQ(numbers.size(), 1u) << "a gap in a line of the working";
    lines.push_back(numbers.back());
  }
  return lines;
}

// Every digit of the working under its own place of the dividend, on the
// dividend's pitch, a number's digits under neighbouring places.
void CheckWorkingUnderPlaces(const std::vector<Digit>& working, const Places& places) {
  for (const std::vector<Digit>& row : WorkingDigitRows(working)) {
    const std::optional<int> end = places.Of(row.back().rect);
    for (std::size_t k = 0; k < row.size(); ++k) {
      const std::optional<int> place = places.Of(row[k].rect);
      EXPECT_TRUE(place) << "a digit of the working under no place of the dividend";
      if (place && end) {
        EXPECT_EQ(*place, *end - static_cast<int>(row.size() - 1 - k)) << "a digit off its place";
      }
    }
  }
}

// The dividend's digits from place `from` to place `to` as a number.
int PartOf(const std::string& dividend, int from, int to) {
  return std::stoi(dividend.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1)));
}

// Reads the problem, the quotient by its cells and the working line by
// line, and follows the key as a pupil checks it: each product is the
// divisor times the quotient digit over its last place and leaves less than
// the divisor of the part it is taken from; under each rule, the difference
// with the next digits brought down beside it, a 0 in the quotient over each
// one brought down that does not yet hold the divisor; at the end the
// remainder, under the ones place.
void FollowKey(const DrawnDivision& d, int dividend, int divisor, bool key) {
  SCOPED_TRACE(Describe(dividend, divisor));
  ASSERT_EQ(d.brackets.size(), 1u);
  ASSERT_EQ(d.rules.size(), 1u);
  EXPECT_TRUE(d.other.empty()) << "a picture that is no digit or bracket";
  EXPECT_EQ(NumberOf(d.divisor), divisor);
  EXPECT_EQ(NumberOf(d.dividend), dividend);
  const std::string digits = std::to_string(dividend);
  const Places places(d.dividend);
  ASSERT_EQ(places.Count(), static_cast<int>(digits.size()));

  // Divisor | bracket | dividend, the rule from the bracket's top right over
  // the whole dividend.
  const Rect bracket = d.brackets.front();
  const Stroke rule = d.rules.front();
  EXPECT_EQ(rule.from.Y, rule.to.Y);
  for (const Digit& digit : d.divisor) EXPECT_LE(digit.rect.X + digit.rect.Width, bracket.X);
  for (const Digit& digit : d.dividend) {
    EXPECT_GE(digit.rect.X, bracket.X + bracket.Width);
    EXPECT_LE(digit.rect.X + digit.rect.Width, rule.to.X);
    EXPECT_GT(digit.rect.Y, rule.from.Y + rule.pen / 2) << "the dividend not under the rule";
    EXPECT_LE(Bottom(digit.rect), Bottom(bracket));
  }
  EXPECT_LE(std::abs(rule.from.X - (bracket.X + bracket.Width - 1)), 1) << "the rule does not meet the bracket";
  EXPECT_EQ(rule.from.Y - rule.pen / 2, bracket.Y) << "the bracket's top is not at the rule";

  std::vector<Digit> quotient, working;
  for (const Digit& digit : d.red) {
    if (Bottom(digit.rect) < rule.from.Y - rule.pen / 2)
      quotient.push_back(digit);
    else if (digit.rect.Y >= Bottom(d.dividend.front().rect))
      working.push_back(digit);
    else
      ADD_FAILURE() << "a red digit beside the dividend";
  }
  if (!key) {
    EXPECT_TRUE(d.red.empty());
    EXPECT_TRUE(d.redRules.empty());
    return;
  }

  // The quotient's digits over the last places, as many as it has.
  const std::string q = std::to_string(dividend / divisor);
  const int firstQuotientPlace = places.Count() - static_cast<int>(q.size());
  std::map<int, int> quotientAt;
  for (const Digit& digit : quotient) {
    const std::optional<int> place = places.Of(digit.rect);
    ASSERT_TRUE(place) << "a quotient digit over no place of the dividend";
    EXPECT_EQ(quotientAt.count(*place), 0u);
    quotientAt[*place] = digit.value;
  }
  ASSERT_EQ(quotientAt.size(), q.size());
  for (std::size_t k = 0; k < q.size(); ++k) {
    const int place = firstQuotientPlace + static_cast<int>(k);
    ASSERT_EQ(quotientAt.count(place), 1u) << "nothing over place " << place;
    EXPECT_EQ(quotientAt[place], q[k] - '0') << "quotient digit over place " << place;
  }

  const std::vector<WorkingNumber> lines = WorkingLines(working, places);
  ASSERT_FALSE(lines.empty());
  CheckWorkingUnderPlaces(working, places);
  std::vector<Stroke> redRules = d.redRules;
  std::sort(redRules.begin(), redRules.end(), [](const Stroke& a, const Stroke& b) { return a.from.Y < b.from.Y; });
  EXPECT_GE(lines.front().top, Bottom(d.dividend.front().rect));

  // The first part of the dividend is the shortest that holds the divisor.
  int at = lines.front().end;
  int part = PartOf(digits, 0, at);
  if (at > 0 && at + 1 < places.Count()) {
    EXPECT_LT(PartOf(digits, 0, at - 1), divisor) << "the first step could start further left";
  }
  std::size_t line = 0, ruleIndex = 0;
  for (;;) {
    ASSERT_LT(line + 1, lines.size()) << "a product without the line under its rule";
    const WorkingNumber& product = lines[line];
    const WorkingNumber& rest = lines[line + 1];
    SCOPED_TRACE("step with product " + std::to_string(product.value));
    EXPECT_EQ(product.end, at) << "the product not right-aligned under its part of the dividend";
    ASSERT_EQ(quotientAt.count(at), 1u);
    EXPECT_EQ(product.value, quotientAt[at] * divisor);
    EXPECT_GT(product.value, 0) << "a line of zeros";
    EXPECT_GE(part - product.value, 0) << "the quotient digit is too large";
    EXPECT_LT(part - product.value, divisor) << "the quotient digit is too small";

    ASSERT_LT(ruleIndex, redRules.size()) << "a product without its rule";
    const Stroke& under = redRules[ruleIndex];
    EXPECT_EQ(under.from.Y, under.to.Y);
    EXPECT_GE(under.from.Y - under.pen / 2, product.bottom) << "the rule on the product";
    EXPECT_LE(under.from.Y + (under.pen + 1) / 2, rest.top) << "the rule on the difference";
    EXPECT_LE(std::min(under.from.X, under.to.X), product.left);
    EXPECT_GE(std::max(under.from.X, under.to.X), product.right);
    // The rule spans the product's cells, not the dividend places it would
    // cover if spread: a cell's free room beside its digit is no wider than
    // the digit is high.
    const int room = working.front().rect.Height;
    EXPECT_GE(std::min(under.from.X, under.to.X), product.left - room) << "the rule reaches past the product";
    EXPECT_LE(std::max(under.from.X, under.to.X), product.right + room) << "the rule reaches past the product";

    // Bring digits down until the part holds the divisor again.
    int next = part - product.value;
    int place = at;
    while (place + 1 < places.Count()) {
      ++place;
      next = next * 10 + (digits[static_cast<std::size_t>(place)] - '0');
      if (next >= divisor) break;
      EXPECT_EQ(quotientAt[place], 0) << "place " << place << " holds no divisor but its quotient is not 0";
    }
    EXPECT_EQ(rest.value, next) << "the difference and the digits brought down";
    EXPECT_EQ(rest.end, place) << "the digit brought down is not beside the difference";
    ++ruleIndex;
    ++line;
    if (next < divisor) {
      EXPECT_EQ(rest.value, dividend % divisor) << "the remainder";
      EXPECT_EQ(rest.end, places.Count() - 1) << "the remainder not under the ones place";
      EXPECT_EQ(line + 1, lines.size()) << "working after the remainder";
      EXPECT_EQ(ruleIndex, redRules.size()) << "a rule too many";
      break;
    }
    part = next;
    at = place;
    ++line;
  }
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_GE(lines[k].top, lines[k - 1].bottom) << "lines overlap";
}

// The bounding box of everything a division draws but its answer text.
Rect BoxOf(const DrawnDivision& d) {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  const auto add = [&](const Rect& r) {
    left = std::min(left, r.X);
    top = std::min(top, r.Y);
    right = std::max(right, r.X + r.Width);
    bottom = std::max(bottom, r.Y + r.Height);
  };
  for (const auto* digits : {&d.divisor, &d.dividend, &d.red})
    for (const Digit& digit : *digits) add(digit.rect);
  for (const Rect& r : d.brackets) add(r);
  for (const auto* strokes : {&d.rules, &d.redRules, &d.grid})
    for (const Stroke& s : *strokes)
      add({std::min(s.from.X, s.to.X), std::min(s.from.Y, s.to.Y) - s.pen / 2, std::abs(s.to.X - s.from.X) + 1,
           std::abs(s.to.Y - s.from.Y) + s.pen});
  return {left, top, right - left, bottom - top};
}

// Every digit 5:7 and no smaller than 2.5 mm. The problem's own digits
// (divisor, dividend, quotient) one size on the whole page, the working's
// under the rule another, never larger: its lines are lower, on the same
// pitch.
void CheckDigitSizes(const std::vector<DrawnDivision>& divisions, ProblemCount count) {
  ASSERT_FALSE(divisions.empty());
  std::optional<int> problem, working;
  const auto check = [](const Digit& digit, std::optional<int>& height) {
    if (!height) height = digit.rect.Height;
    EXPECT_EQ(digit.rect.Height, *height);
    EXPECT_GE(digit.rect.Height, kSmallestDigit);
    EXPECT_LE(std::abs(digit.rect.Width * 7 - digit.rect.Height * 5), 7) << "not 5:7";
  };
  for (const DrawnDivision& d : divisions) {
    for (const auto* digits : {&d.divisor, &d.dividend})
      for (const Digit& digit : *digits) check(digit, problem);
    for (const Digit& digit : d.red) check(digit, d.rules.empty() || digit.rect.Y < d.rules.front().from.Y ? problem
                                                                                                         : working);
  }
  if (working) {
    EXPECT_LE(*working, *problem) << "the working larger than the problem at " << NumberOf(count);
  }
}

// Each division inside its own column and row, clear of every other.
void CheckRoom(const std::vector<DrawnDivision>& divisions, const SheetLayout& layout) {
  std::vector<Rect> boxes;
  for (std::size_t i = 0; i < divisions.size(); ++i) {
    const auto r = static_cast<std::int32_t>(i) / layout.Columns() + 1;
    const auto c = static_cast<std::int32_t>(i) % layout.Columns() + 1;
    SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
    const Rect box = BoxOf(divisions[i]);
    const Rect own = layout.Boxes.Box(r, c);
    EXPECT_GE(box.X, own.X);
    EXPECT_LE(box.X + box.Width, own.X + own.Width);
    EXPECT_GE(box.Y, own.Y);
    EXPECT_LE(box.Y + box.Height, own.Y + own.Height);
    for (const Rect& other : boxes)
      EXPECT_FALSE(box.X < other.X + other.Width && other.X < box.X + box.Width && box.Y < other.Y + other.Height &&
                   other.Y < box.Y + box.Height)
          << "overlaps another division";
    boxes.push_back(box);
  }
}

// How wide a text is at most, in font heights: kana and kanji a full
// square, the rest (digits, spaces) seven tenths.
double EmsOf(const std::string& text) {
  double ems = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) ems += 0.7;
    else if ((byte & 0xC0) != 0x80) ems += 1.0;
  }
  return ems;
}

// "q あまり r" is longer than a product: each still ends before the next
// answer of its line begins, and inside the page.
void CheckAnswerStrip(const std::vector<DrawOp>& ops, const SheetLayout& layout) {
  int font = 0;
  std::map<int, std::vector<std::pair<int, double>>> lines;  // y: the answers' x and width
  for (const DrawOp& op : ops) {
    if (op.op == "font") font = op.value;
    if (op.op == "text" && !IsStripText(op.text)) continue;
    if (op.op == "text") lines[op.from.Y].push_back({op.from.X, EmsOf(op.text) * font});
  }
  for (auto& [y, answers] : lines) {
    std::sort(answers.begin(), answers.end());
    for (std::size_t k = 0; k < answers.size(); ++k) {
      const double right = answers[k].first + answers[k].second;
      EXPECT_LE(right, k + 1 < answers.size() ? answers[k + 1].first : layout.In.PageWidth)
          << "an answer runs into the next at y " << y;
    }
  }
}

std::string AnswerOf(int dividend, int divisor) {
  const std::string q = std::to_string(dividend / divisor);
  return dividend % divisor == 0 ? q : q + " あまり " + std::to_string(dividend % divisor);
}

struct Drawn {
  std::vector<DrawOp> ops;
  SheetLayout layout;
};

Drawn Draw(const Sheet& sheet, const SheetOptions& options, PageSize area, bool key) {
  const SheetLayout layout = LayOut(sheet, options, area);
  RecordingDestination drawing(area);
  DrawSheet(drawing, layout, sheet, options, {.Key = key, .Name = {}});
  return {drawing.ops, layout};
}

// The whole page: every problem and, on a key, its working followed step by
// step; the answers in the strip; sizes and room.
void CheckPage(const Sheet& sheet, const SheetOptions& options, const Paper& paper, bool key) {
  SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(NumberOf(options.Problems)) + " problems" +
               (key ? ", key" : "") + (options.Answers ? ", answers" : ""));
  const Drawn drawn = Draw(sheet, options, paper.area, key);
  const std::vector<DrawnDivision> divisions = DivisionsDrawn(drawn.ops);
  ASSERT_EQ(static_cast<int>(divisions.size()), NumberOf(options.Problems));
  for (std::size_t i = 0; i < divisions.size(); ++i) {
    const ProblemRecord& problem = sheet.Problems[static_cast<int>(i) + 1];
    FollowKey(divisions[i], static_cast<std::int32_t>(problem.First.Digits),
              static_cast<std::int32_t>(problem.Second.Digits), key);
    EXPECT_TRUE(divisions[i].grid.empty()) << "a grid not asked for";
    EXPECT_TRUE(divisions[i].texts.empty()) << "a text among the problems";
  }
  if (options.Answers) {
    const std::vector<StripEntry> strip = ReadStrip(drawn.ops);
    ASSERT_EQ(static_cast<int>(strip.size()), NumberOf(options.Problems));
    for (std::size_t i = 0; i < strip.size(); ++i) {
      const ProblemRecord& problem = sheet.Problems[static_cast<int>(i) + 1];
      EXPECT_EQ(strip[i].slot, static_cast<int>(i) + 1);
      EXPECT_EQ(strip[i].answer, AnswerOf(static_cast<std::int32_t>(problem.First.Digits),
                                          static_cast<std::int32_t>(problem.Second.Digits)));
    }
  }
  CheckDigitSizes(divisions, options.Problems);
  CheckRoom(divisions, drawn.layout);
  if (options.Answers) CheckAnswerStrip(drawn.ops, drawn.layout);
}

std::string NameOf(std::string_view text) {
  std::string name(text);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// --- Every kind and level, filled as the program fills them ---

struct KindLevel {
  TSheetType type;
  SheetLevel level;
  friend void PrintTo(const KindLevel& k, std::ostream* out) {
    *out << RowOf(k.type).Name << " " << RowOf(k.level).Name;
  }
};

class DivisionKeyTest : public ::testing::TestWithParam<KindLevel> {};

TEST_P(DivisionKeyTest, ReadsBackStepByStepOnEveryPaperAndCount) {
  const KindLevel& k = GetParam();
  for (const std::uint32_t seed : {7u, 2026u}) {
    const Sheet sheet = FillSheet(k.type, k.level, seed);
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : RowOf(k.type).Counts)
        for (const bool answers : {false, true})
          CheckPage(sheet, {count, true, answers, false}, paper, true);
  }
}

std::vector<KindLevel> EveryKindAndLevel() {
  std::vector<KindLevel> cases;
  for (const SheetTypeRow& row : SheetTypes)
    if (row.Family == SheetFamily::Division)
      for (const SheetLevel level : row.Levels) cases.push_back({row.Type, level});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fills, DivisionKeyTest, ::testing::ValuesIn(EveryKindAndLevel()),
                         [](const ::testing::TestParamInfo<KindLevel>& p) {
                           return NameOf(RowOf(p.param.type).Name) + "_" + NameOf(RowOf(p.param.level).Name);
                         });

// --- Hand-picked problems of each kind, whatever the fills draw ---

struct Picked {
  TSheetType type;
  std::vector<Problem> problems;
  friend void PrintTo(const Picked& p, std::ostream* out) { *out << RowOf(p.type).Name; }
};

// Every problem's slot cycles through the picked ones.
Sheet SheetOf(const Picked& picked) {
  Sheet sheet = FillSheet(picked.type, SheetLevel::Mixed, 1u);
  for (int slot = 1; slot <= kFilledSlots; ++slot) {
    const Problem& p = picked.problems[static_cast<std::size_t>(slot - 1) % picked.problems.size()];
    sheet.Problems[slot] = {p.First, p.Second, RowOf(picked.type).ProblemKind};
  }
  return sheet;
}

const Picked kPicked[] = {
    // Two steps, an exact one, a remainder, a 0 at the end, the largest and smallest.
    {TSheetType::stDivTwoOne, {{98, 7}, {96, 3}, {99, 2}, {81, 4}, {80, 4}, {10, 9}, {12, 2}, {90, 3}}},
    // A 0 inside or at the end of the quotient, the tens start, the most steps.
    {TSheetType::stDivThreeOne,
     {{618, 3}, {840, 4}, {156, 3}, {306, 3}, {901, 3}, {999, 2}, {100, 2}, {105, 5}, {800, 9}, {910, 7}}},
    {TSheetType::stDivTwoTwo, {{84, 28}, {99, 10}, {10, 10}, {98, 49}, {95, 19}, {60, 15}}},
    // A quotient of one digit over the ones or of two, 0 in its ones.
    {TSheetType::stDivThreeTwo, {{475, 95}, {999, 99}, {100, 10}, {987, 12}, {999, 10}, {120, 12}, {550, 11}}},
};

class PickedDivisionTest : public ::testing::TestWithParam<Picked> {};

TEST_P(PickedDivisionTest, ReadsBackStepByStepOnEveryPaperAndCount) {
  const Sheet sheet = SheetOf(GetParam());
  for (const Paper& paper : kPapers)
    for (const ProblemCount count : sheet.Row().Counts) {
      CheckPage(sheet, {count, true, true, false}, paper, true);
      CheckPage(sheet, {count, true, false, false}, paper, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, PickedDivisionTest, ::testing::ValuesIn(kPicked),
                         [](const ::testing::TestParamInfo<Picked>& p) { return NameOf(RowOf(p.param.type).Name); });

// --- The page a pupil gets and its key ---

// A key is its sheet with the red added: nothing of the sheet moves.
TEST(DivisionPage, KeyIsTheSheetWithTheWorkingAdded) {
  for (const Picked& picked : kPicked) {
    const Sheet sheet = SheetOf(picked);
    for (const ProblemCount count : sheet.Row().Counts) {
      const SheetOptions options{count, true, true, false};
      const std::vector<DrawOp> plain = Draw(sheet, options, kPapers[0].area, false).ops;
      const std::vector<DrawOp> key = Draw(sheet, options, kPapers[0].area, true).ops;
      std::vector<DrawOp> unred;
      Ink ink = Ink::Black;
      for (std::size_t i = 0; i < key.size(); ++i) {
        const DrawOp& op = key[i];
        if (op.op == "ink") ink = InkOf(op);
        // The red, and the word こたえ with its font.
        const bool mark = op.text == "こたえ" || (i + 1 < key.size() && key[i + 1].text == "こたえ");
        const bool red = IsRedDigit(op.glyph) || op.op == "ink" || ink == Ink::Red;
        if (!red && !mark) unred.push_back(op);
      }
      ASSERT_EQ(unred.size(), plain.size()) << RowOf(picked.type).Name << ", " << NumberOf(count) << " problems";
      for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(unred[i].op, plain[i].op) << i;
        EXPECT_EQ(unred[i].rect, plain[i].rect) << i;
        EXPECT_EQ(unred[i].from, plain[i].from) << i;
        EXPECT_EQ(unred[i].to, plain[i].to) << i;
        EXPECT_EQ(unred[i].text, plain[i].text) << i;
      }
    }
  }
}

// The problem's cell, read as the distance between the dividend's digits.
int ProblemCellOf(const DrawnDivision& d) {
  std::vector<int> lefts;
  for (const Digit& digit : d.dividend) lefts.push_back(digit.rect.X);
  std::sort(lefts.begin(), lefts.end());
  return lefts.size() < 2 ? 0 : lefts[1] - lefts[0];
}

// Large print: on A4 every kind's own cells (divisor, dividend, quotient)
// are at least 12 mm, however long its working, which shrinks beneath them
// (the reader above checks it still fits its row). On every paper the cells
// grow as a page has fewer rows.
TEST(DivisionPage, LargePrintGetsLargerCells) {
  // At 600 dpi.
  constexpr int kTwelveMillimetres = 283, kElevenMillimetres = 260, kSevenMillimetres = 166, kSixMillimetres = 142;
  for (const SheetTypeRow& row : SheetTypes) {
    if (row.Family != SheetFamily::Division) continue;
    SCOPED_TRACE(row.Name);
    const Sheet sheet = FillSheet(row.Type, SheetLevel::Mixed, 3u);
    for (const Paper& paper : kPapers)
      for (const bool answers : {false, true}) {
        SCOPED_TRACE(std::string(paper.name) + (answers ? ", answers" : ""));
        std::map<ProblemCount, int> cells;
        for (const ProblemCount count : row.Counts) {
          const std::vector<DrawnDivision> divisions =
              DivisionsDrawn(Draw(sheet, {count, true, answers, false}, paper.area, true).ops);
          ASSERT_EQ(static_cast<int>(divisions.size()), NumberOf(count));
          int smallest = 1 << 30;
          for (const DrawnDivision& d : divisions) smallest = std::min(smallest, ProblemCellOf(d));
          cells[count] = smallest;
        }
        // Fewer problems, larger cells: a grade-4 hand writes in 7 mm at
        // the kind's usual count on A4 and B5, and never in less than 6 mm.
        ASSERT_EQ(cells.size(), row.Counts.size());
        for (std::size_t k = 0; k + 1 < row.Counts.size(); ++k)
          EXPECT_GE(cells[row.Counts[k]], cells[row.Counts[k + 1]]);
        for (const auto& [count, cell] : cells) EXPECT_GE(cell, kSixMillimetres) << NumberOf(count) << " problems";
        // With the answer strip the page keeps room at its foot: 11 mm.
        const int large = answers ? kElevenMillimetres : kTwelveMillimetres;
        if (paper.area == kPapers[0].area) {
          EXPECT_GE(cells[ProblemCount::Six], large);
          EXPECT_GE(cells[ProblemCount::Eight], large);
        }
        if (!answers && paper.area != kPapers[2].area) {
          EXPECT_GE(cells[ProblemCount::Fifteen], kSevenMillimetres);
        }
      }
  }
}

// The cell round a digit: the nearest light line on each side, reaching
// along the whole of that side; nothing where a side has none.
std::optional<Rect> CellRound(const std::vector<Stroke>& grid, const Rect& r) {
  std::optional<int> left, right, top, bottom;
  for (const Stroke& s : grid) {
    const int x0 = std::min(s.from.X, s.to.X), x1 = std::max(s.from.X, s.to.X);
    const int y0 = std::min(s.from.Y, s.to.Y), y1 = std::max(s.from.Y, s.to.Y);
    if (x0 == x1 && y0 <= r.Y && y1 >= Bottom(r)) {
      if (x0 < r.X && (!left || x0 > *left)) left = x0;
      if (x0 >= r.X + r.Width && (!right || x0 < *right)) right = x0;
    }
    if (y0 == y1 && x0 <= r.X && x1 >= r.X + r.Width) {
      if (y0 < r.Y && (!top || y0 > *top)) top = y0;
      if (y0 >= Bottom(r) && (!bottom || y0 < *bottom)) bottom = y0;
    }
  }
  if (!left || !right || !top || !bottom) return std::nullopt;
  return Rect{*left, *top, *right - *left, *bottom - *top};
}

// マス目: light, thin cells round every digit of the divisor and the
// dividend and over every place of the dividend for the quotient; set back
// to black after; nothing else of the page changes.
TEST(DivisionPage, GridOnlyWhenAskedEveryDigitInACell) {
  for (const Picked& picked : kPicked) {
    SCOPED_TRACE(RowOf(picked.type).Name);
    const Sheet sheet = SheetOf(picked);
    for (const Paper& paper : kPapers)
      for (const ProblemCount count : sheet.Row().Counts) {
        SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(NumberOf(count)) + " problems");
        SheetOptions options{count, true, true, false};
        const Drawn plain = Draw(sheet, options, paper.area, true);
        options.Grid = true;
        const Drawn grid = Draw(sheet, options, paper.area, true);
        for (const DrawOp& op : plain.ops) EXPECT_FALSE(op.op == "ink" && InkOf(op) == Ink::Light);

        // The grid page without its light blocks is the plain page.
        std::vector<DrawOp> unlit;
        Ink ink = Ink::Black;
        for (std::size_t i = 0; i < grid.ops.size(); ++i) {
          const DrawOp& op = grid.ops[i];
          const bool lightStart = op.op == "ink" && InkOf(op) == Ink::Light;
          const bool lightEnd = op.op == "ink" && InkOf(op) == Ink::Black && ink == Ink::Light;
          if (op.op == "ink") ink = InkOf(op);
          if (lightStart || lightEnd || ink == Ink::Light) continue;
          unlit.push_back(op);
        }
        EXPECT_EQ(ink, Ink::Black) << "the page ends in a colour";
        ASSERT_EQ(unlit.size(), plain.ops.size());
        for (std::size_t i = 0; i < unlit.size(); ++i) {
          EXPECT_EQ(unlit[i].op, plain.ops[i].op) << i;
          EXPECT_EQ(unlit[i].rect, plain.ops[i].rect) << i;
          EXPECT_EQ(unlit[i].value, plain.ops[i].value) << i;
        }

        for (const DrawnDivision& d : DivisionsDrawn(grid.ops)) {
          ASSERT_FALSE(d.grid.empty());
          for (const Stroke& s : d.grid) EXPECT_EQ(s.pen, 1) << "a grid line not thin";
          // One digit's cell, square.
          const auto inCell = [&](const Rect& r) {
            const std::optional<Rect> cell = CellRound(d.grid, r);
            return cell && cell->Width <= r.Height + r.Height / 4 && cell->Height <= r.Height + r.Height / 4 &&
                   std::abs(cell->Width - cell->Height) <= 1;
          };
          for (const auto* digits : {&d.divisor, &d.dividend})
            for (const Digit& digit : *digits) EXPECT_TRUE(inCell(digit.rect)) << "a digit outside the grid";
          const Stroke& rule = d.rules.front();
          // A working line's cell: as wide as the dividend's, lower.
          const int pitch = ProblemCellOf(d);
          const auto inWorkingCell = [&](const Rect& r) {
            const std::optional<Rect> cell = CellRound(d.grid, r);
            return cell && std::abs(cell->Width - pitch) <= 1 && cell->Height <= pitch;
          };
          for (const Digit& digit : d.red)
            if (digit.rect.Y < rule.from.Y) {
              EXPECT_TRUE(inCell(digit.rect)) << "a quotient digit outside the grid";
            } else {
              EXPECT_TRUE(inWorkingCell(digit.rect)) << "a digit of the working outside the grid";
            }
          // A cell over every place of the dividend, the quotient's or not:
          // its top and bottom above the rule across the whole dividend, a
          // side line on either side of each place.
          const Rect first = d.dividend.front().rect, last = d.dividend.back().rect;
          int across = 0;
          for (const Stroke& s : d.grid)
            if (s.from.Y == s.to.Y && s.from.Y < rule.from.Y && std::min(s.from.X, s.to.X) < first.X &&
                std::max(s.from.X, s.to.X) > last.X + last.Width)
              ++across;
          EXPECT_EQ(across, 2) << "the quotient's cells not over the whole dividend";
          for (const Digit& digit : d.dividend) {
            int sides = 0;
            for (const Stroke& s : d.grid)
              if (s.from.X == s.to.X && std::max(s.from.Y, s.to.Y) < rule.from.Y &&
                  ((s.from.X < digit.rect.X && digit.rect.X - s.from.X < digit.rect.Height) ||
                   (s.from.X >= digit.rect.X + digit.rect.Width &&
                    s.from.X - (digit.rect.X + digit.rect.Width) < digit.rect.Height)))
                ++sides;
            EXPECT_EQ(sides, 2) << "no quotient cell over a place of the dividend";
          }
        }
      }
  }
}

// The smallest paper the program prints on, at the lowest resolution of a
// PDF: ISO B5 and JIS B5 turned, at 72 dpi. Every division is drawn there
// and its key reads back step by step, as on the same paper at 600 dpi.
TEST(DivisionPage, EveryProblemOnTurnedB5AtSeventyTwoDpi) {
  for (const PageSize area : {PageSize{709, 499}, PageSize{729, 516}})
    for (const SheetTypeRow& row : SheetTypes) {
      if (row.Family != SheetFamily::Division) continue;
      const Sheet sheet = FillSheet(row.Type, SheetLevel::Mixed, 72);
      for (const ProblemCount count : row.Counts)
        for (const bool answers : {false, true}) {
          SCOPED_TRACE(std::string(row.Name) + " on " + std::to_string(area.Width) + "x" +
                       std::to_string(area.Height) + ", " + std::to_string(NumberOf(count)) + " problems" +
                       (answers ? ", answers" : ""));
          const Drawn drawn = Draw(sheet, {count, true, answers, false}, area, true);
          const std::vector<DrawnDivision> divisions = DivisionsDrawn(drawn.ops);
          ASSERT_EQ(static_cast<int>(divisions.size()), NumberOf(count));
          for (std::size_t i = 0; i < divisions.size(); ++i)
            FollowKey(divisions[i], static_cast<std::int32_t>(sheet.Problems[static_cast<int>(i) + 1].First.Digits),
                      static_cast<std::int32_t>(sheet.Problems[static_cast<int>(i) + 1].Second.Digits), true);
          CheckRoom(divisions, drawn.layout);
        }
    }
}

// A page too small for a cell a digit fits in draws no division, but the
// answers are still written.
TEST(DivisionPage, NoCellsOnAPageTooSmallForThem) {
  const Sheet sheet = SheetOf(kPicked[1]);
  const Drawn drawn = Draw(sheet, {ProblemCount::Fifteen, true, true, false}, {100, 141}, true);
  for (const DrawOp& op : drawn.ops) {
    EXPECT_FALSE(op.op == "image" && (IsBlackDigit(op.glyph) || IsRedDigit(op.glyph) || op.glyph == GlyphId::Bracket));
    EXPECT_NE(op.op, "line");
  }
  // Numbered, so each answer is a slot's: 618 ÷ 3 is in two slots.
  EXPECT_EQ(std::count_if(drawn.ops.begin(), drawn.ops.end(),
                          [](const DrawOp& op) { return op.text.ends_with(" 206") && IsStripText(op.text); }),
            2);
}

// --- Review sheets ---

// Every division part on review pages, among parts of other kinds, read
// from the pictures and lines under its heading as a page of its own: each
// problem, and on the key its working followed step by step; the strip
// through the page gives each division's quotient and remainder in its
// place.
TEST(DivisionReviewKey, EveryDivisionPartReadsBackStepByStep) {
  using enum TSheetType;
  std::vector<Review> reviews{ReadyReview(*ReadyReviewNamed("g4-divide-1")),
                              ReadyReview(*ReadyReviewNamed("g4-divide-2")),
                              ReadyReview(*ReadyReviewNamed("g4-divide-1"), true)};
  for (const TSheetType type : {stDivTwoOne, stDivThreeOne, stDivTwoTwo, stDivThreeTwo})
    reviews.push_back(OwnReview({{type, RowOf(type).Levels.back(), 3},
                                 {stSubFourFour, SheetLevel::AcrossZero, 3},
                                 {stMixedByTwo, SheetLevel::Mixed, 2},
                                 {type, SheetLevel::Mixed, 4}}));
  SheetOptions options;
  options.Answers = true;
  for (const Review& review : reviews)
    for (const Paper& paper : kPapers)
      for (const bool key : {false, true}) {
        const ReviewSheet sheet = FillReview(review, 29);
        const std::vector<DrawOp> ops = testing::DrawReviewPage(paper.area, sheet, options, key);
        const std::vector<testing::DrawnPart> parts = testing::PartsOfPage(ops);
        ASSERT_EQ(parts.size(), review.Parts.size());
        const std::vector<StripEntry> strip = ReadStrip(ops);
        ASSERT_EQ(static_cast<std::int32_t>(strip.size()), ProblemsOf(review));
        std::size_t number = 0;
        for (std::size_t i = 0; i < review.Parts.size(); ++i) {
          const ReviewPart& part = review.Parts[i];
          if (RowOf(part.Type).Family != SheetFamily::Division) {
            number += static_cast<std::size_t>(part.Count);
            continue;
          }
          SCOPED_TRACE(std::string(paper.name) + (key ? " key: " : ": ") + PartHeading(i, part));
          const std::vector<DrawnDivision> divisions = DivisionsDrawn(parts[i].ops);
          ASSERT_EQ(static_cast<std::int32_t>(divisions.size()), part.Count);
          for (std::size_t k = 0; k < divisions.size(); ++k, ++number) {
            const ProblemRecord& p = sheet.Parts[i].Problems[static_cast<int>(k) + 1];
            const auto dividend = static_cast<std::int32_t>(p.First.Digits);
            const auto divisor = static_cast<std::int32_t>(p.Second.Digits);
            FollowKey(divisions[k], dividend, divisor, key);
            EXPECT_EQ(strip[number].slot, static_cast<int>(number) + 1);
            EXPECT_EQ(strip[number].answer, AnswerOf(dividend, divisor));
          }
        }
        if (HasFatalFailure()) return;
      }
}

} // namespace
} // namespace morvela
