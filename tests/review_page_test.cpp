// Review pages (まとめ) read back from what is drawn: the parts in order,
// each under its heading and starting a new row; one cell size for every
// problem of the page; the ×2- and ×3-digit problems and their keys in
// their square cells, every digit on its column, checked against the
// multiplication worked out here; the problems' numbers and the strip
// through the page; the room every part has; and a review's code, read from
// its foot, drawing the very same page again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "problems/review_code.h"
#include "sheet/byte_sink.h"
#include "sheet/print_run.h"
#include "sheet/review_layout.h"
#include "sheet/review_renderer.h"
#include "sheet/trace_destination.h"
#include "support/recording_destination.h"
#include "support/review_pages.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawnPart;
using testing::DrawOp;
using testing::DrawReviewPage;
using testing::IsNumberLabel;
using testing::PartsOfPage;
using testing::ReadStrip;
using testing::SlotOfLabel;
using testing::StripEntry;
using testing::WrittenTextsOf;

struct Paper {
  const char* name;
  PageSize size;
};

constexpr Paper kPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};
// 2.5 mm at 600 dpi.
constexpr double kKeyDigitLeast = 2.5 * 600 / 25.4;

std::optional<int> BlackDigit(GlyphId g) {
  if (g >= GlyphId::Digit0 && g <= GlyphId::Digit9) return static_cast<int>(g) - static_cast<int>(GlyphId::Digit0);
  return std::nullopt;
}

std::optional<int> RedDigit(GlyphId g) {
  if (g >= GlyphId::RedDigit0 && g <= GlyphId::RedDigit9)
    return static_cast<int>(g) - static_cast<int>(GlyphId::RedDigit0);
  return std::nullopt;
}

int CentreX(const Rect& r) { return r.X + r.Width / 2; }

std::string Describe(const Review& review) {
  std::string text;
  for (const ReviewPart& part : review.Parts)
    text += std::string(RowOf(part.Type).Name) + ":" + std::string(RowOf(part.Level).Name) + ":" +
            std::to_string(part.Count) + " ";
  return text;
}

// --- What a pupil writes for a multiplication of two or three digits ---

// The lines under the rule, each as a number and the place its last digit
// stands in: for each digit of the multiplier that is not 0, from the ones,
// the multiplicand times it, ending under that digit; the first of them
// written with the multiplier's own zeros after it, so ending in the ones;
// under several lines the product. A single line is the product.
struct Line {
  long long value = 0;
  int end = 0;
  friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> WrittenLines(long long m, long long b) {
  std::vector<Line> lines;
  long long zeros = 1;
  int place = 0;
  for (; b % 10 == 0 && b > 0; b /= 10, ++place) zeros *= 10;
  for (; b > 0; b /= 10, ++place) {
    const long long digit = b % 10;
    if (digit == 0) continue;
    lines.push_back(lines.empty() ? Line{m * digit * zeros, 0} : Line{m * digit, place});
  }
  return lines;
}

// --- Reading a part of multiplications in square cells ---

struct Placed {
  Rect rect;
  int digit = 0;
};

struct ReadProduct {
  long long first = -1, second = -1;
  std::vector<Line> lines;  // the red lines under the rule, from the top
  bool productRule = false;  // a red rule over the last line
  int pitch = 0;
  int signPlace = 0;  // the sign's column, from the ones
};

// Digits by place from the ones column: each exactly on a column, the places
// from the last one to the first filled once each.
std::optional<Line> ByPlaces(const std::vector<Placed>& digits, int onesX, int pitch, const std::string& what) {
  std::map<int, int> byPlace;
  for (const Placed& d : digits) {
    const int offset = onesX - CentreX(d.rect);
    const int place = static_cast<int>(std::lround(double(offset) / pitch));
    EXPECT_LE(std::abs(offset - place * pitch), 1) << what << ": a digit off its column";
    EXPECT_TRUE(byPlace.emplace(place, d.digit).second) << what << ": two digits in place " << place;
  }
  if (byPlace.empty()) return std::nullopt;
  EXPECT_EQ(byPlace.rbegin()->first - byPlace.begin()->first + 1, static_cast<int>(byPlace.size()))
      << what << ": a gap between digits";
  long long value = 0;
  for (auto it = byPlace.rbegin(); it != byPlace.rend(); ++it) value = value * 10 + it->second;
  return Line{value, byPlace.begin()->first};
}

// Every times sign and the rule under it make a problem: the black digits on
// the sign's line right of it are the multiplier, those a cell above the
// multiplicand; each red digit belongs to the problem whose rule is the
// nearest above it and ends nearest right of it; its lines read by their
// rows. Nothing red is left over.
std::vector<ReadProduct> ReadProducts(const std::vector<DrawOp>& ops) {
  struct Problem {
    Rect sign;
    int ruleY = 0, ruleLeft = 0, ruleRight = 0;
    std::vector<Placed> reds;
    std::vector<std::pair<Point, Point>> redRules;
  };
  std::vector<Problem> problems;
  for (const DrawOp& op : ops)
    if (op.op == "image" && op.glyph == GlyphId::Times) problems.push_back({op.rect, 0, 0, 0, {}, {}});
  Ink ink = Ink::Black;
  std::vector<DrawOp> blackLines, redLines;
  for (const DrawOp& op : ops) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "line" && op.from.Y == op.to.Y) (ink == Ink::Red ? redLines : blackLines).push_back(op);
  }
  for (Problem& p : problems) {
    std::optional<DrawOp> rule;
    for (const DrawOp& line : blackLines)
      if (line.from.Y >= p.sign.Y + p.sign.Height && line.from.X <= p.sign.X && line.to.X > p.sign.X + p.sign.Width &&
          (!rule || line.from.Y < rule->from.Y))
        rule = line;
    if (!rule) {
      ADD_FAILURE() << "no rule under the sign at " << p.sign.X << "," << p.sign.Y;
      continue;
    }
    p.ruleY = rule->from.Y;
    p.ruleLeft = rule->from.X;
    p.ruleRight = rule->to.X;
  }
  const auto owner = [&](int right, int y) -> Problem* {
    Problem* best = nullptr;
    for (Problem& p : problems) {
      if (p.ruleY >= y || p.ruleRight < right) continue;
      if (!best || p.ruleY > best->ruleY || (p.ruleY == best->ruleY && p.ruleRight < best->ruleRight)) best = &p;
    }
    return best;
  };
  for (const DrawOp& op : ops)
    if (op.op == "image")
      if (const auto red = RedDigit(op.glyph)) {
        Problem* p = owner(op.rect.X + op.rect.Width, op.rect.Y);
        if (p) p->reds.push_back({op.rect, *red});
        else ADD_FAILURE() << "a red digit of no problem";
      }
  for (const DrawOp& line : redLines) {
    Problem* p = owner(line.to.X, line.from.Y);
    if (p) p->redRules.emplace_back(line.from, line.to);
    else ADD_FAILURE() << "a red rule of no problem";
  }

  std::vector<ReadProduct> read;
  for (const Problem& p : problems) {
    std::vector<Placed> top, second;
    for (const DrawOp& op : ops) {
      if (op.op != "image") continue;
      const auto d = BlackDigit(op.glyph);
      if (!d || op.rect.X < p.ruleLeft || op.rect.X + op.rect.Width > p.ruleRight) continue;
      if (op.rect.Y == p.sign.Y && op.rect.X > p.sign.X) second.push_back({op.rect, *d});
      if (op.rect.Y < p.sign.Y && op.rect.Y >= p.sign.Y - p.sign.Height - p.sign.Height / 2)
        top.push_back({op.rect, *d});
    }
    ReadProduct product;
    std::vector<Placed> all = top;
    all.insert(all.end(), second.begin(), second.end());
    if (all.size() < 2) {
      ADD_FAILURE() << "a problem without its numbers";
      continue;
    }
    std::sort(all.begin(), all.end(), [](const Placed& a, const Placed& b) { return a.rect.X > b.rect.X; });
    const int onesX = CentreX(all.front().rect);
    std::set<int> centres;
    for (const Placed& d : all) centres.insert(CentreX(d.rect));
    // The step between the ones column and the next.
    product.pitch = onesX - *std::next(centres.rbegin());
    const auto first = ByPlaces(top, onesX, product.pitch, "multiplicand");
    const auto multiplier = ByPlaces(second, onesX, product.pitch, "multiplier");
    if (first) {
      EXPECT_EQ(first->end, 0);
      product.first = first->value;
    }
    if (multiplier) {
      EXPECT_EQ(multiplier->end, 0);
      product.second = multiplier->value;
    }
    product.signPlace = static_cast<int>(std::lround(double(onesX - CentreX(p.sign)) / product.pitch));
    EXPECT_LE(std::abs(onesX - CentreX(p.sign) - product.signPlace * product.pitch), 1) << "the sign off its column";
    std::map<int, std::vector<Placed>> rows;
    for (const Placed& d : p.reds) rows[d.rect.Y].push_back(d);
    for (const auto& [y, digits] : rows) {
      const auto line = ByPlaces(digits, onesX, product.pitch, "a line of the working");
      if (line) product.lines.push_back(*line);
    }
    if (!p.redRules.empty()) {
      EXPECT_EQ(p.redRules.size(), 1u);
      const int lastY = rows.empty() ? 0 : rows.rbegin()->first;
      const int aboveLast = rows.size() < 2 ? 0 : std::prev(rows.end(), 2)->first;
      const auto [from, to] = p.redRules.front();
      product.productRule = from.Y > aboveLast && from.Y < lastY;
      // Under every digit of the product.
      for (const Placed& d : rows.rbegin()->second) {
        EXPECT_LE(from.X, d.rect.X);
        EXPECT_GE(to.X, d.rect.X + d.rect.Width);
      }
    }
    read.push_back(product);
  }
  return read;
}

// --- The pages ---

std::vector<Review> ReviewsToRead() {
  std::vector<Review> reviews;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) {
    reviews.push_back(ReadyReview(row));
    reviews.push_back(ReadyReview(row, true));
  }
  // Every multiplication of the five with other kinds, the ones of three
  // digits by three among them.
  reviews.push_back(OwnReview({{TSheetType::stMixedByThree, SheetLevel::Mixed, 4},
                               {TSheetType::stAddFourFour, SheetLevel::CarryChain, 3},
                               {TSheetType::stMixedByTwo, SheetLevel::Mixed, 4},
                               {TSheetType::stDivThreeTwo, SheetLevel::Mixed, 2}}));
  reviews.push_back(OwnReview({{TSheetType::stSubFourFour, SheetLevel::AcrossZero, 5},
                               {TSheetType::stOneByTwo, SheetLevel::Mixed, 5},
                               {TSheetType::stDivTwoOne, SheetLevel::ZeroInQuotient, 5}}));
  return reviews;
}

struct Drawn {
  Review review;
  ReviewSheet sheet;
  std::vector<DrawOp> ops;
};

Drawn DrawOf(const Review& review, std::uint32_t seed, PageSize paper, const SheetOptions& options, bool key) {
  const ReviewSheet sheet = FillReview(review, seed);
  return {review, sheet, DrawReviewPage(paper, sheet, options, key)};
}

// The problems the page lists on its begin, and the parts.
TEST(ReviewPage, BeginsWithItsProblemsAndParts) {
  const Review review = ReadyReview(*ReadyReviewNamed("g3-times-2"));
  const Drawn drawn = DrawOf(review, 5, kPapers[0].size, {}, false);
  ASSERT_EQ(drawn.ops.front().op, "begin");
  EXPECT_EQ(drawn.ops.front().page.Problems, ProblemsShown(drawn.sheet));
  EXPECT_EQ(drawn.ops.front().page.Parts, review.Parts);
  EXPECT_TRUE(drawn.ops.front().page.WritesText);
  EXPECT_EQ(drawn.ops.back().op, "end");
}

// The step between neighbouring digits of a number: the cell's width.
std::optional<int> PitchOf(const std::vector<DrawOp>& ops) {
  std::map<int, std::vector<int>> byLine;
  for (const DrawOp& op : ops)
    if (op.op == "image" && BlackDigit(op.glyph)) byLine[op.rect.Y].push_back(CentreX(op.rect));
  std::optional<int> pitch;
  for (auto& [y, centres] : byLine) {
    std::sort(centres.begin(), centres.end());
    for (std::size_t k = 1; k < centres.size(); ++k)
      if (!pitch || centres[k] - centres[k - 1] < *pitch) pitch = centres[k] - centres[k - 1];
  }
  return pitch;
}

// Each part under its heading, in order, starting a new row below the one
// before; every problem of the page in cells of one size, and a family's
// digits of one size.
TEST(ReviewPage, PartsInOrderUnderTheirHeadingsEachOnNewRowsInOneCellSize) {
  for (const Review& review : ReviewsToRead())
    for (const Paper& paper : kPapers) {
      SCOPED_TRACE(Describe(review) + paper.name);
      const Drawn drawn = DrawOf(review, 11, paper.size, {}, false);
      const std::vector<DrawnPart> parts = PartsOfPage(drawn.ops);
      ASSERT_EQ(parts.size(), review.Parts.size());
      std::optional<int> pitch;
      std::map<SheetFamily, int> heights;
      int bottomOfLast = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].heading, PartHeading(i, review.Parts[i]));
        EXPECT_GE(parts[i].at.Y, bottomOfLast) << "part " << i + 1 << " begins beside the one before";
        const SheetFamily family = RowOf(review.Parts[i].Type).Family;
        int top = 1 << 30;
        for (const DrawOp& op : parts[i].ops) {
          if (op.op != "image") continue;
          top = std::min(top, op.rect.Y);
          bottomOfLast = std::max(bottomOfLast, op.rect.Y + op.rect.Height);
          if (!BlackDigit(op.glyph)) continue;
          const int height = heights.emplace(family, op.rect.Height).first->second;
          EXPECT_EQ(op.rect.Height, height) << "a digit of another size in part " << i + 1;
        }
        EXPECT_GT(top, parts[i].at.Y) << "a problem over its part's heading";
        const std::optional<int> own = PitchOf(parts[i].ops);
        ASSERT_TRUE(own);
        if (!pitch) pitch = own;
        EXPECT_EQ(*own, *pitch) << "part " << i + 1 << " in cells of another size";
      }
    }
}

// Every multiplication of the five kinds read back from its square cells,
// on the sheet and its key, and checked against the working done here.
TEST(ReviewPage, MultiplicationsAndTheirKeysReadBackColumnByColumn) {
  for (const Review& review : ReviewsToRead())
    for (const Paper& paper : kPapers)
      for (std::uint32_t seed : {3u, 4u})
        for (const bool key : {false, true}) {
          SCOPED_TRACE(Describe(review) + paper.name + (key ? " key" : ""));
          const Drawn drawn = DrawOf(review, seed, paper.size, {}, key);
          const std::vector<DrawnPart> parts = PartsOfPage(drawn.ops);
          ASSERT_EQ(parts.size(), review.Parts.size());
          for (std::size_t i = 0; i < parts.size(); ++i) {
            if (RowOf(review.Parts[i].Type).Family != SheetFamily::Multiplication) continue;
            const std::vector<ReadProduct> read = ReadProducts(parts[i].ops);
            ASSERT_EQ(static_cast<int>(read.size()), review.Parts[i].Count);
            for (std::size_t k = 0; k < read.size(); ++k) {
              const ProblemRecord& p = drawn.sheet.Parts[i].Problems[static_cast<int>(k) + 1];
              SCOPED_TRACE(std::to_string(p.First.Digits) + " x " + std::to_string(p.Second.Digits));
              EXPECT_EQ(read[k].first, p.First.Digits);
              EXPECT_EQ(read[k].second, p.Second.Digits);
              // Left of the kind's longest number, whatever this problem's
              // lengths: the cells do not tell the answer.
              const SheetTypeRow& row = RowOf(review.Parts[i].Type);
              EXPECT_EQ(read[k].signPlace, std::max(row.FirstDigits.Most, row.SecondDigits.Most));
              if (!key) {
                EXPECT_TRUE(read[k].lines.empty());
                continue;
              }
              std::vector<Line> expected = WrittenLines(p.First.Digits, p.Second.Digits);
              const bool several = expected.size() > 1;
              if (several) expected.push_back({p.First.Digits * p.Second.Digits, 0});
              EXPECT_EQ(read[k].lines, expected);
              EXPECT_EQ(read[k].productRule, several) << "the product's rule";
            }
            if (HasFatalFailure()) return;
          }
        }
}

// The strip through the page: numbered from ① in the order of the parts,
// each the answer worked out here; and with 問題番号 the problems numbered
// so too, each part's from where the one before ends.
TEST(ReviewPage, TheNumbersAndTheStripRunThroughThePage) {
  SheetOptions options;
  options.Answers = true;
  options.Numbers = true;
  for (const Review& review : ReviewsToRead()) {
    SCOPED_TRACE(Describe(review));
    const Drawn drawn = DrawOf(review, 8, kPapers[1].size, options, false);
    const std::vector<Problem> listed = ProblemsShown(drawn.sheet);
    std::vector<Operation> ops;
    std::vector<bool> whole;  // the answers worked here are whole numbers'
    for (const ReviewPart& part : review.Parts) {
      ops.insert(ops.end(), static_cast<std::size_t>(part.Count), RowOf(part.Type).Op);
      const SheetFamily family = RowOf(part.Type).Family;
      whole.insert(whole.end(), static_cast<std::size_t>(part.Count),
                   family == SheetFamily::Columns || family == SheetFamily::Division ||
                       family == SheetFamily::Multiplication);
    }
    const std::vector<StripEntry> strip = ReadStrip(drawn.ops);
    ASSERT_EQ(strip.size(), listed.size());
    std::vector<int> labels;
    for (const auto& text : WrittenTextsOf(drawn.ops))
      if (IsNumberLabel(text.text)) labels.push_back(*SlotOfLabel(text.text));
    ASSERT_EQ(labels.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(labels[i], static_cast<int>(i) + 1) << "numbers out of the parts' order";
      EXPECT_EQ(strip[i].slot, static_cast<int>(i) + 1);
      // The decimals' answers are read back by their own key test.
      if (!whole[i]) continue;
      const long long a = listed[i].First.Digits, b = listed[i].Second.Digits;
      std::string expected;
      switch (ops[i]) {
      case Operation::Add: expected = std::to_string(a + b); break;
      case Operation::Subtract: expected = std::to_string(a - b); break;
      case Operation::Multiply: expected = std::to_string(a * b); break;
      case Operation::Divide:
        expected = std::to_string(a / b) + (a % b == 0 ? "" : " あまり " + std::to_string(a % b));
        break;
      }
      EXPECT_EQ(strip[i].answer, expected) << "problem " << i + 1;
    }
  }
}

// --- Room ---

std::vector<Review> RandomReviews(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::vector<Review> reviews;
  while (reviews.size() < count) {
    const std::size_t parts = below(kMostReviewParts) + 1;
    std::vector<ReviewPart> chosen;
    for (std::size_t i = 0; i < parts; ++i) {
      const SheetTypeRow& row = SheetTypes[below(SheetTypes.size())];
      chosen.push_back({row.Type, row.Levels[below(row.Levels.size())], static_cast<std::int32_t>(below(6) + 1)});
    }
    const Review review = OwnReview(chosen);
    if (!ReviewFault(review) && !ReviewRoomFault(review)) reviews.push_back(review);
  }
  return reviews;
}

// Every ready-made review has room, on every paper; a review the room rule
// refuses would write in cells under 6 mm on B5.
TEST(ReviewRoom, ReadyMadeReviewsHaveRoomAndTheRuleSaysWhy) {
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row)
    for (const bool large : {false, true}) EXPECT_EQ(ReviewRoomFault(ReadyReview(row, large)), std::nullopt);
  const Review crowded = OwnReview({{TSheetType::stDivThreeTwo, SheetLevel::Mixed, 2},
                                    {TSheetType::stDivThreeOne, SheetLevel::Mixed, 2},
                                    {TSheetType::stMixedByThree, SheetLevel::Mixed, 1},
                                    {TSheetType::stDivTwoTwo, SheetLevel::Mixed, 2},
                                    {TSheetType::stDivTwoOne, SheetLevel::Mixed, 2},
                                    {TSheetType::stAddThreeThree, SheetLevel::Mixed, 2}});
  ASSERT_EQ(ReviewFault(crowded), std::nullopt);
  const auto fault = ReviewRoomFault(crowded);
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("less than 6 mm"), std::string::npos) << *fault;
}

// Where the rule lets a review print, its cells are at least 6 mm on B5
// and A4, every problem's digits and every key digit at least 2.5 mm high,
// and every problem of the page inside the page's margins.
TEST(ReviewRoom, PrintedReviewsGiveAPupilRoom) {
  SheetOptions options;
  options.Answers = true;
  for (const Review& review : RandomReviews(120, 17))
    for (const Paper& paper : kPapers) {
      SCOPED_TRACE(Describe(review) + paper.name);
      if (std::string(paper.name) != "Letter") {
        EXPECT_GE(LayOutReview(review, options, paper.size).Page.Boxes.Cell, kLeastReviewCell);
      }
      const Drawn drawn = DrawOf(review, 2, paper.size, options, true);
      for (const DrawOp& op : drawn.ops) {
        if (op.op != "image" || (!BlackDigit(op.glyph) && !RedDigit(op.glyph))) continue;
        EXPECT_GE(op.rect.Height, kKeyDigitLeast);
        EXPECT_GE(op.rect.X, 0);
        EXPECT_LE(op.rect.X + op.rect.Width, paper.size.Width);
        EXPECT_LE(op.rect.Y + op.rect.Height, paper.size.Height);
      }
      if (HasFailure()) return;
    }
}

// --- Codes ---

std::string TraceOf(const RunRequest& request, PageSize page) {
  auto sink = std::make_unique<StringSink>();
  StringSink& bytes = *sink;
  TraceDestination trace(std::move(sink), page);
  const RunReport report = PrintSheets(request, trace);
  EXPECT_FALSE(report.Failure) << *report.Failure;
  return bytes.Take();
}

// The code written at the page's foot.
std::string CodeOnPage(const std::string& trace) {
  const std::string marker = "{\"op\":\"text\"";
  std::string last;
  for (std::size_t at = trace.find(marker); at != std::string::npos; at = trace.find(marker, at + 1)) {
    const std::size_t start = trace.find("\"text\":\"", at + marker.size()) + 8;
    last = trace.substr(start, trace.find('"', start) - start);
  }
  return last;
}

// A review printed with its code, and the code read from its page printed
// again, sheet and key: the same trace byte for byte.
void ExpectCodeDrawsThePageAgain(const Review& review, std::uint32_t seed, const SheetOptions& options) {
  RunRequest first;
  first.Review = review;
  first.Seeds = SeedPlan::Exactly({seed});
  first.Options = options;
  first.Options.Code = true;
  first.Keys = KeyPages::AfterEachSheet;
  const std::string original = TraceOf(first, kPapers[0].size);
  const std::string code = CodeOnPage(original);
  const auto decoded = DecodeAnyCode(code);
  ASSERT_TRUE(std::holds_alternative<ReviewCode>(decoded)) << code;
  const std::string sheet = TraceOf(ReprintRequest(std::get<ReviewCode>(decoded), KeyPages::None), kPapers[0].size);
  const std::string key = TraceOf(ReprintRequest(std::get<ReviewCode>(decoded), KeyPages::Only), kPapers[0].size);
  // The run's two pages are the sheet's and the key's.
  const std::size_t keyBegins = original.find("{\"op\":\"begin\"", 1);
  ASSERT_NE(keyBegins, std::string::npos);
  EXPECT_EQ(sheet, original.substr(0, keyBegins)) << code;
  EXPECT_EQ(key, original.substr(keyBegins)) << code;
}

TEST(ReviewCodePage, EveryReadyMadeReviewsCodeDrawsItAgain) {
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row)
    for (int options = 0; options < 32; ++options) {
      SheetOptions chosen;
      chosen.NameHeader = (options & 1) != 0;
      chosen.Answers = (options & 2) != 0;
      chosen.Grid = (options & 4) != 0;
      chosen.Heading = (options & 8) != 0;
      ExpectCodeDrawsThePageAgain(ReadyReview(row, (options & 16) != 0), 1000 + static_cast<std::uint32_t>(options),
                                  chosen);
      if (HasFatalFailure()) return;
    }
}

TEST(ReviewCodePage, RandomReviewsOfOneToSixPartsDrawnAgainFromTheirCodes) {
  std::uint32_t seed = 0x9E3779B9u;
  for (const Review& review : RandomReviews(150, 23)) {
    SheetOptions options;
    options.Answers = (seed & 1) != 0;
    options.Grid = (seed & 2) != 0;
    options.Heading = (seed & 4) != 0;
    ExpectCodeDrawsThePageAgain(review, seed, options);
    if (HasFatalFailure()) return;
    seed = seed * 1664525u + 1013904223u;
  }
}

// The numbers are the page's own choice, as on every sheet: not in the
// code, asked again; the heading is kept.
TEST(ReviewCodePage, TheCodeKeepsTheHeadingAndNotTheNumbers) {
  const ReviewSheet sheet = FillReview(ReadyReview(2), 9);
  SheetOptions options;
  options.Heading = true;
  options.Numbers = true;
  const auto decoded = DecodeAnyCode(CodeOf(sheet, options));
  ASSERT_TRUE(std::holds_alternative<ReviewCode>(decoded));
  const RunRequest again = ReprintRequest(std::get<ReviewCode>(decoded), KeyPages::None);
  EXPECT_TRUE(again.Options.Heading);
  EXPECT_FALSE(again.Options.Numbers);
  EXPECT_TRUE(again.Options.Code);
  ASSERT_TRUE(again.Review);
  EXPECT_EQ(*again.Review, sheet.Of);
}

// A heading names the review: its title, 月 日 and the score box.
TEST(ReviewPage, TheHeadingNamesTheReview) {
  SheetOptions options;
  options.Heading = true;
  const Review review = ReadyReview(*ReadyReviewNamed("g4-divide-2"));
  const Drawn drawn = DrawOf(review, 1, kPapers[0].size, options, false);
  std::vector<std::string> texts;
  for (const auto& t : WrittenTextsOf(drawn.ops)) texts.push_back(t.text);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "4年 わり算(2けた)のまとめ");
  EXPECT_EQ(texts[1], "　　月　　日");
  EXPECT_EQ(texts[2], "点");
}

} // namespace
} // namespace morvela
