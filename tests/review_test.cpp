// Review sheets (まとめ) as the core holds them: the ready-made reviews, a
// review's faults, its fill, its codes (versions 4 and 5) and its file.

#include "problems/code_characters.h"
#include "problems/review.h"
#include "problems/review_code.h"
#include "problems/review_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace morvela {
namespace {

// Thirty-two characters, so each one carries five bits of a code. The letters I, L, O and U are
// absent. The slip tests draw their wrong characters from here, and encoded text is checked to
// hold nothing else.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Both ends of the 32-bit range, the top bit alone and a mixed pattern, so that a seed cut short
// or sign-extended on its way through a code would not read back equal.
constexpr std::uint32_t kEdgeSeeds[] = {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x2545F491u};

// Text for failure messages: the value in Ready or the word own, then large print if set, then
// each part as PartText writes it.
std::string Describe(const Review& review) {
  std::string text = review.Ready ? "ready " : "own";
  if (review.Ready) text += std::to_string(*review.Ready);
  if (review.LargePrint) text += " large";
  for (const ReviewPart& part : review.Parts) {
    text += ' ';
    text += PartText(part);
  }
  return text;
}

// --- The ready-made reviews ---

TEST(ReadyReviewTest, EveryRowIsAReviewOfNamedPartsThatLargePrintHoldsOnAPage) {
  // Both sets outlive the loop over rows, so a name or title used by two different rows makes
  // insert report false.
  std::set<std::string_view> names, titles;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) {
    const ReadyReviewRow& ready = ReadyReviews[row];
    SCOPED_TRACE(std::string(ready.Name));
    EXPECT_TRUE(names.insert(ready.Name).second) << "two reviews of one name";
    EXPECT_TRUE(titles.insert(ready.Words).second) << "two reviews of one title";
    // Named in Japanese, beginning with the grade.
    EXPECT_NE(ready.Words.find("年"), std::string_view::npos);
    // Each row is tried in ordinary and in large print, since both forms must pass ReviewFault by
    // themselves.
    for (const bool large : {false, true}) {
      const Review review = ReadyReview(row, large);
      EXPECT_EQ(ReviewFault(review), std::nullopt) << Describe(review);
      // A review can be looked up by its short name or by its Japanese words; both must lead back
      // to the same row index.
      EXPECT_EQ(ReadyReviewNamed(ready.Name), row);
      EXPECT_EQ(ReadyReviewNamed(ready.Words), row);
      EXPECT_GE(review.Parts.size(), 2u) << "a review mixes what a unit taught";
    }
    const Review large = ReadyReview(row, true);
    EXPECT_TRUE(IsLargePrint(large));
    for (const ReviewPart& part : large.Parts) EXPECT_EQ(part.Count, kLargePrintPartProblems);
    // Large print sets one fixed count for all parts, and that count may not bring the review
    // above its ordinary number of problems.
    EXPECT_GE(ProblemsOf(ReadyReview(row, false)), ProblemsOf(large));
  }
  EXPECT_EQ(ReadyReviewNamed("g9-nothing"), std::nullopt);
  // The size of the table is the first index past its last row, the nearest one that must throw.
  EXPECT_THROW(ReadyReview(ReadyReviews.size()), std::out_of_range);
}

// The units of the year: each kind a grade's review drills, as the table
// names them.
TEST(ReadyReviewTest, TheUnitsOfTheYear) {
  // Collects the kinds as a set, so neither the order of the parts nor a kind drilled at two
  // levels matters to the comparisons below. The name must be one the table knows, because the
  // lookup's result is dereferenced directly.
  const auto kindsOf = [](std::string_view name) {
    std::set<std::string_view> kinds;
    for (const ReviewPart& part : ReadyReviews[*ReadyReviewNamed(name)].Parts) kinds.insert(RowOf(part.Type).Name);
    return kinds;
  };
  EXPECT_EQ(kindsOf("2年 たし算とひき算のまとめ"), (std::set<std::string_view>{"add-2-2", "sub-2-2", "sub-3-2"}));
  EXPECT_EQ(kindsOf("3年 大きい数のたし算とひき算"),
            (std::set<std::string_view>{"add-3-3", "add-4-4", "sub-3-3", "sub-4-4"}));
  EXPECT_EQ(kindsOf("3年 かけ算(1けた)"), (std::set<std::string_view>{"mul-2-1", "mul-3-1"}));
  EXPECT_EQ(kindsOf("3年 かけ算(2けた)"), (std::set<std::string_view>{"one-by-two", "two-by-two", "three-by-two"}));
  EXPECT_EQ(kindsOf("4年 わり算(1けた)"), (std::set<std::string_view>{"div-2-1", "div-3-1"}));
  EXPECT_EQ(kindsOf("4年 わり算(2けた)"), (std::set<std::string_view>{"div-2-2", "div-3-2"}));
  EXPECT_EQ(kindsOf("4年 小数"), (std::set<std::string_view>{"dadd-2", "dsub-2", "dmul-1", "ddiv-1"}));
  EXPECT_EQ(kindsOf("5年 小数のかけ算とわり算"), (std::set<std::string_view>{"dmul-d", "ddiv-d"}));
}

// --- What a review may be ---

struct FaultCase {
  // Becomes the last piece of the test's name through the lambda at the end of the suite, so it
  // may hold only letters, digits and underscores.
  const char* name;
  Review review;
  const char* says;  // a word of the fault's text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the parameter as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

Review Own(std::vector<ReviewPart> parts) { return OwnReview(std::move(parts)); }

// A part that is valid by itself, so a fault in a review built from it must come from something
// else in that review.
const ReviewPart kAdd{TSheetType::stAddThreeThree, SheetLevel::OneCarry, 4};

class ReviewFaultTest : public ::testing::TestWithParam<FaultCase> {};

// A faulty review is refused at three doors: ReviewFault returns the reason, FillReview throws
// invalid_argument and EncodeReviewCode throws out_of_range. The exception types differ, so
// callers of the last two can't share one narrow catch.
TEST_P(ReviewFaultTest, IsRefusedSayingWhy) {
  const FaultCase& c = GetParam();
  const std::optional<std::string> fault = ReviewFault(c.review);
  // Must be an ASSERT: the next line dereferences the optional.
  ASSERT_TRUE(fault) << Describe(c.review);
  EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
  EXPECT_THROW(FillReview(c.review, 1), std::invalid_argument);
  EXPECT_THROW(EncodeReviewCode({c.review}), std::out_of_range);
}

// Keeps the ready-made mark while one part differs from the table, which ReviewFault must notice
// by comparing the two. The case depends on the first part of row 0 having a count other than 5.
Review Mislabelled() {
  Review review = ReadyReview(0);
  review.Parts[0].Count = 5;
  return review;
}

// Large print belongs to the ready-made reviews; the part itself is valid, so the flag alone
// causes the refusal.
Review OwnInLargePrint() {
  Review review = Own({kAdd});
  review.LargePrint = true;
  return review;
}

// The cases keep inside the other limits so that the expected text names the right one. 16 + 16 +
// 9 is 41, one past the 40 a review may hold. 8 + 8 is 16, far below 40 but one past the 15 of a
// div-2-1 sheet, and 11 + 10 is 21 against the 20 of sub-2-2. The smallest sheet among a review's
// kinds therefore bounds the whole review, not just the part of that kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewFaultTest,
    ::testing::Values(
        FaultCase{"no_parts", Own({}), "at least one part"},
        FaultCase{"seven_parts", Own(std::vector<ReviewPart>(7, {TSheetType::stAddTwoTwo, SheetLevel::Mixed, 1})),
                  "at most 6 parts"},
        FaultCase{"no_problems", Own({{TSheetType::stAddTwoTwo, SheetLevel::Mixed, 0}}), "1 to 16"},
        FaultCase{"seventeen_problems", Own({{TSheetType::stAddTwoTwo, SheetLevel::Mixed, 17}}), "1 to 16"},
        FaultCase{"level_not_offered", Own({{TSheetType::stSubTwoTwo, SheetLevel::AcrossZero, 4}}), "no such level"},
        FaultCase{"level_of_another_operation", Own({{TSheetType::stDivTwoOne, SheetLevel::OneCarry, 4}}),
                  "no such level"},
        FaultCase{"forty_one_problems",
                  Own({{TSheetType::stAddTwoTwo, SheetLevel::Mixed, 16}, {TSheetType::stSubTwoTwo, SheetLevel::Mixed, 16},
                       {TSheetType::stMulTwoOne, SheetLevel::Mixed, 9}}),
                  "at most 40"},
        FaultCase{"more_than_a_division_sheet",
                  Own({{TSheetType::stDivTwoOne, SheetLevel::Mixed, 8}, {TSheetType::stOneByTwo, SheetLevel::Mixed, 8}}),
                  "div-2-1 holds at most 15"},
        FaultCase{"more_than_a_two_digit_sheet",
                  Own({{TSheetType::stAddThreeThree, SheetLevel::Mixed, 11},
                       {TSheetType::stSubTwoTwo, SheetLevel::Mixed, 10}}),
                  "sub-2-2 holds at most 20"},
        FaultCase{"ready_made_changed", Mislabelled(), "ready-made"},
        FaultCase{"own_in_large_print", OwnInLargePrint(), "large print"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReviewFaultTest, TheLargestReviewsArePrinted) {
  std::vector<ReviewPart> divisions(6, {TSheetType::stDivThreeTwo, SheetLevel::Up, 3});
  // Three parts of 3 and three of 2 make 15 problems in the most parts a review may have; leaving
  // all six at 3 would make 18.
  divisions[3].Count = divisions[4].Count = divisions[5].Count = 2;
  EXPECT_EQ(ReviewFault(Own(divisions)), std::nullopt);
  // 16 + 16 + 8 is exactly 40, with two parts at the most a single part may hold.
  EXPECT_EQ(ReviewFault(Own({{TSheetType::stOneByTwo, SheetLevel::Mixed, 16},
                             {TSheetType::stTwoByTwo, SheetLevel::Mixed, 16},
                             {TSheetType::stThreeByTwo, SheetLevel::Mixed, 8}})),
            std::nullopt);
  // The other end of the range: one part with one problem.
  EXPECT_EQ(ReviewFault(Own({{TSheetType::stOneByTwo, SheetLevel::Mixed, 1}})), std::nullopt);
}

// --- Headings ---

TEST(ReviewHeadingTest, PartsAreNumberedInFullWidthWithTheKindAndALevelOtherThanMixed) {
  // The index counts from zero and the printed number from one, so 0 gives １ and 5 gives ６. A
  // mixed level adds nothing after the kind, while another level follows it after a full-width
  // space.
  EXPECT_EQ(PartHeading(0, {TSheetType::stAddThreeThree, SheetLevel::Mixed, 4}), "１　たし算の筆算　3けた＋3けた");
  EXPECT_EQ(PartHeading(1, {TSheetType::stSubFourFour, SheetLevel::AcrossZero, 4}),
            "２　ひき算の筆算　4けた－4けた　0をこえるくり下がり");
  EXPECT_EQ(PartHeading(5, {TSheetType::stDivThreeTwo, SheetLevel::Up, 3}),
            "６　わり算の筆算　3けた÷2けた　仮商を大きく");
}

// A ready-made title ends in まとめ once: the words 3年 かけ算(2けた) gain のまとめ, while 2年 たし算とひき算のまとめ stays
// as it is. Large print leaves no trace in the title. For one's own review each operation is
// listed once, so the second addition part below adds nothing.
TEST(ReviewHeadingTest, TheTitleIsTheReadyMadeReviewsOrOnesOwnOperations) {
  EXPECT_EQ(ReviewTitle(ReadyReview(*ReadyReviewNamed("g2-add-sub"))), "2年 たし算とひき算のまとめ");
  EXPECT_EQ(ReviewTitle(ReadyReview(*ReadyReviewNamed("g3-times-2"), true)), "3年 かけ算(2けた)のまとめ");
  EXPECT_EQ(ReviewTitle(Own({kAdd, {TSheetType::stSubTwoTwo, SheetLevel::Mixed, 2}, kAdd,
                             {TSheetType::stOneByTwo, SheetLevel::Mixed, 2}})),
            "まとめ（たし算・ひき算・かけ算）");
}

// --- The fill ---

std::vector<Review> SampleReviews() {
  std::vector<Review> reviews;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row) {
    reviews.push_back(ReadyReview(row, false));
    reviews.push_back(ReadyReview(row, true));
  }
  // Parts that can meet the same problems: one kind at levels that overlap.
  reviews.push_back(Own({{TSheetType::stOneByTwo, SheetLevel::Mixed, 16},
                         {TSheetType::stOneByTwo, SheetLevel::Mixed, 16},
                         {TSheetType::stOneByTwo, SheetLevel::Mixed, 8}}));
  // The mixed parts can draw the same problems as the narrower parts of their operation, so the
  // fill has to avoid repeats across parts. Four parts of 5 make 20, the most sub-2-2 allows.
  reviews.push_back(Own({{TSheetType::stAddTwoTwo, SheetLevel::Mixed, 5},
                         {TSheetType::stAddTwoTwo, SheetLevel::NoCarry, 5},
                         {TSheetType::stSubTwoTwo, SheetLevel::Mixed, 5},
                         {TSheetType::stSubTwoTwo, SheetLevel::NoBorrow, 5}}));
  return reviews;
}

// What counts as the same problem: the operation and both numbers. The level is left out, so one
// problem met through two levels is still a repeat.
struct Seen {
  Operation Op;
  Problem Numbers;
  // std::set needs this strict ordering. It compares the operation first, then digits and places
  // of each number; both matter, as equal digits with different places are different numbers. A
  // field left out here would make distinct problems look like repeats.
  friend bool operator<(const Seen& a, const Seen& b) {
    return std::tie(a.Op, a.Numbers.First.Digits, a.Numbers.First.Places, a.Numbers.Second.Digits,
                    a.Numbers.Second.Places) < std::tie(b.Op, b.Numbers.First.Digits, b.Numbers.First.Places,
                                                        b.Numbers.Second.Digits, b.Numbers.Second.Places);
  }
};

// Checks the promises FillReview makes for each sheet, over 300 seeds for each sample: parts in
// the review's order, kinds and levels carried over, the review and seed kept with the sheet, and
// no problem shown twice.
TEST(ReviewFillTest, EachPartHasItsKindLevelAndCountAndNoProblemRepeats) {
  for (const Review& review : SampleReviews())
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      const ReviewSheet sheet = FillReview(review, seed);
      ASSERT_EQ(sheet.Parts.size(), review.Parts.size());
      EXPECT_EQ(sheet.Of, review);
      EXPECT_EQ(sheet.Seed, seed);
      // Made anew for each sheet but shared by its parts, so a repeat is caught between parts as
      // well as inside one, and the same problem under another seed is allowed.
      std::set<Seen> seen;
      for (std::size_t i = 0; i < review.Parts.size(); ++i) {
        const Sheet& part = sheet.Parts[i];
        EXPECT_EQ(part.Type, review.Parts[i].Type);
        EXPECT_EQ(part.Level, review.Parts[i].Level);
        // Slots count from 1, so the last one read is the part's count itself.
        for (int slot = 1; slot <= review.Parts[i].Count; ++slot) {
          const ProblemRecord& p = part.Problems[slot];
          ASSERT_TRUE(seen.insert({RowOf(part.Type).Op, {p.First, p.Second}}).second)
              << Describe(review) << " seed " << seed << ": " << p.First << ", " << p.Second << " twice";
        }
      }
      // The flattened list must hold as many problems as the review asks for, so no unused slot
      // may slip into it.
      EXPECT_EQ(static_cast<std::int32_t>(ProblemsShown(sheet).size()), ProblemsOf(review));
    }
}

TEST(ReviewFillTest, ASeedGivesTheSameSheetAndAnotherSeedAnother) {
  for (const Review& review : SampleReviews()) {
    EXPECT_EQ(FillReview(review, 77), FillReview(review, 77)) << Describe(review);
    // Compares the problems rather than the sheets: a sheet carries its seed, so two sheets of
    // different seeds would be unequal even if the fill ignored the seed.
    EXPECT_NE(ProblemsShown(FillReview(review, 77)), ProblemsShown(FillReview(review, 78))) << Describe(review);
  }
}

// The same problem in two parts of different operations is no repeat: 47 + 38
// and 47 - 38 ask different things.
TEST(ReviewFillTest, OneProblemOfTwoOperationsMayStandInBoth) {
  bool met = false;
  const Review review = Own({{TSheetType::stAddTwoTwo, SheetLevel::Mixed, 10},
                             {TSheetType::stSubTwoTwo, SheetLevel::Mixed, 10}});
  // A shared pair of numbers is a matter of chance on one sheet, so seeds are tried until the
  // first meeting, and the test fails only if 5000 sheets show none.
  for (std::uint32_t seed = 1; seed <= 5000 && !met; ++seed) {
    // The list runs part by part: entries 0 to 9 are the additions and those from 10 on the
    // subtractions. Its entries hold numbers without the operation, which is why the two halves
    // can be compared for equality.
    const std::vector<Problem> shown = ProblemsShown(FillReview(review, seed));
    for (std::size_t i = 0; i < 10 && !met; ++i)
      met = std::find(shown.begin() + 10, shown.end(), shown[i]) != shown.end();
  }
  EXPECT_TRUE(met);
}

// --- Codes ---

// Random reviews of one to six parts of any kind, level and count, with
// random options and seeds.
std::vector<ReviewCode> RandomReviewCodes(std::size_t count, std::uint32_t seed) {
  // A fixed seed repeats the same reviews on each run of one build. Another standard library may
  // draw others, because uniform_int_distribution is not specified exactly, so tests may rely on
  // the shape of these codes but not on their values.
  std::mt19937 random(seed);
  // Draws from 0 to n - 1, both included; n must be at least 1, or the subtraction would wrap
  // round.
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::vector<ReviewCode> codes;
  while (codes.size() < count) {
    // The number of parts goes 1, 2, up to 6 and round again. The longest-code test relies on
    // this: the sixth code has six parts.
    const std::size_t parts = codes.size() % kMostReviewParts + 1;
    std::vector<ReviewPart> chosen;
    // Starts at the limit for a whole review and shrinks to the smallest sheet among the kinds
    // drawn. With three parts and a smallest sheet of 15, each part gets 1 to 5 problems, so the
    // total can't pass 15.
    std::size_t most = kMostReviewProblems;
    for (std::size_t i = 0; i < parts; ++i) {
      const SheetTypeRow& row = SheetTypes[below(SheetTypes.size())];
      // The count of 1 holds the place until all kinds are known, since a later kind may lower the
      // limit for the earlier parts.
      chosen.push_back({row.Type, row.Levels[below(row.Levels.size())], 1});
      most = std::min(most, static_cast<std::size_t>(NumberOf(row.Counts.back())));
    }
    // As many problems as the kinds' sheets hold, shared out.
    for (ReviewPart& part : chosen)
      part.Count = static_cast<std::int32_t>(below(std::min<std::size_t>(kMostPartProblems, most / parts)) + 1);
    ReviewCode code;
    code.Of = OwnReview(chosen);
    // Each option takes a draw of its own, so adding or moving one of these lines changes all the
    // codes that follow.
    code.NameHeader = (random() & 1) != 0;
    code.Answers = (random() & 2) != 0;
    code.Grid = (random() & 4) != 0;
    code.Heading = (random() & 8) != 0;
    code.Seed = static_cast<std::uint32_t>(random());
    codes.push_back(code);
  }
  return codes;
}

// Crosses each ready-made review with all 32 settings of large print and the four options. The
// bits of options are this loop's own and not the format's: 21 is 16 + 4 + 1, meaning large print,
// grid and name header.
std::vector<ReviewCode> EveryReadyReviewCode() {
  std::vector<ReviewCode> codes;
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row)
    for (int options = 0; options < 32; ++options) {
      ReviewCode code;
      code.Of = ReadyReview(row, (options & 16) != 0);
      code.NameHeader = (options & 1) != 0;
      code.Answers = (options & 2) != 0;
      code.Grid = (options & 4) != 0;
      code.Heading = (options & 8) != 0;
      // Adding the row shifts the seeds, so the same options meet different seeds in neighbouring
      // rows: row 2 with options 31 gives 33 % 5 = 3, the seed with all bits set.
      code.Seed = kEdgeSeeds[(row + static_cast<std::size_t>(options)) % std::size(kEdgeSeeds)];
      codes.push_back(code);
    }
  return codes;
}

// The round trip shared by the tests below. The caller owns seen and passes it to each call, so
// two reviews that encode alike are caught; it must not pass the same review with the same options
// and seed twice. An ASSERT leaves only this function, which is why callers look at
// HasFatalFailure afterwards.
void ExpectReadsBack(const ReviewCode& code, std::set<std::string>& seen) {
  const std::string text = EncodeReviewCode(code);
  EXPECT_EQ(text.find_first_not_of(kAlphabet), std::string::npos) << text;
  const std::size_t length = code.Of.Ready ? kReadyReviewCodeLength : OwnReviewCodeLength(code.Of.Parts.size());
  EXPECT_EQ(text.size(), length) << Describe(code.Of);
  // The version fills the first five bits, exactly one character, so a version below ten shows as
  // its own digit.
  EXPECT_EQ(text.front(), code.Of.Ready ? '4' : '5') << "the version is the first character";
  const auto decoded = DecodeAnyCode(text);
  // The message reads the error from the variant, which works because GoogleTest evaluates the
  // streamed part only when the assertion fails.
  ASSERT_TRUE(std::holds_alternative<ReviewCode>(decoded))
      << text << ": " << std::get<SheetCodeError>(decoded).Text;
  EXPECT_EQ(std::get<ReviewCode>(decoded), code) << Describe(code.Of) << " -> " << text;
  EXPECT_EQ(EncodeAnyCode(std::get<ReviewCode>(decoded)), text);
  EXPECT_TRUE(seen.insert(text).second) << "two reviews share " << text;
  // A review's code is no sheet's.
  EXPECT_TRUE(std::holds_alternative<SheetCodeError>(DecodeSheetCode(text)));
}

TEST(ReviewCodeTest, EveryReadyMadeReviewRoundTripsInThirteenCharacters) {
  std::set<std::string> seen;
  for (const ReviewCode& code : EveryReadyReviewCode()) {
    ExpectReadsBack(code, seen);
    if (HasFatalFailure()) return;
  }
}

TEST(ReviewCodeTest, RandomReviewsOfOneToSixPartsRoundTrip) {
  std::set<std::string> seen;
  for (const ReviewCode& code : RandomReviewCodes(3000, 31)) {
    ExpectReadsBack(code, seen);
    if (HasFatalFailure()) return;
  }
}

TEST(ReviewCodeTest, EveryKindAndLevelInEveryPlaceOfASixPartReview) {
  std::set<std::string> seen;
  // Counts the pairs of kind and level; its remainders choose the place in the review, the number
  // of problems and the seed, so these vary together without further loops.
  std::size_t n = 0;
  for (const SheetTypeRow& row : SheetTypes)
    for (const SheetLevel level : row.Levels) {
      // Five fillers of one problem each leave room for a part of up to three: 5 + 3 is 8.
      std::vector<ReviewPart> parts(kMostReviewParts, {TSheetType::stAddTwoTwo, SheetLevel::NoCarry, 1});
      // Eight problems in all, as a decimal division allows.
      parts[n % parts.size()] = {row.Type, level, static_cast<std::int32_t>(n % 3) + 1};
      ReviewCode code{OwnReview(parts)};
      code.Seed = kEdgeSeeds[n % std::size(kEdgeSeeds)];
      ExpectReadsBack(code, seen);
      ++n;
    }
}

// The lengths: thirteen for a ready-made review, sixteen for one part, three
// more for each further one, 31 for six; none of the sheets' twelve,
// fourteen or fifteen.
TEST(ReviewCodeTest, LengthsTellTheFormats) {
  // The fields take 44 bits and 16 for each part, at five bits a character, plus three check
  // characters. Two parts need 76 bits, thus 16 + 3 = 19. One part needs 60 bits, which would fit
  // 12 + 3 = 15; the format gives it one character more, so it keeps clear of the sheets' fifteen.
  const std::size_t lengths[] = {16, 19, 22, 25, 28, 31};
  for (std::size_t parts = 1; parts <= kMostReviewParts; ++parts)
    EXPECT_EQ(OwnReviewCodeLength(parts), lengths[parts - 1]);
}

// Any fault counts here, whether of the check, the version or a field; the reject cases further
// down pin which one is reported.
bool Rejected(const std::string& text) { return std::holds_alternative<SheetCodeError>(DecodeAnyCode(text)); }

// Every single slip and every swap of neighbours is caught: the check of
// every code, on codes of every ready-made review and of random reviews.
void ExpectEverySlipAndSwapCaught(const std::string& code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (const char c : kAlphabet) {
      if (c == code[i]) continue;
      std::string typo = code;
      typo[i] = c;
      ASSERT_TRUE(Rejected(typo)) << code << " with " << c << " at " << i;
    }
    // Swapping two equal characters leaves the code as it was, and it would rightly be read, so
    // such pairs are passed over.
    if (i + 1 < code.size() && code[i] != code[i + 1]) {
      std::string swapped = code;
      std::swap(swapped[i], swapped[i + 1]);
      ASSERT_TRUE(Rejected(swapped)) << code << " swapped at " << i;
    }
  }
}

TEST(ReviewCodeTest, EverySlipAndSwapIsCaught) {
  for (const ReviewCode& code : EveryReadyReviewCode()) {
    ExpectEverySlipAndSwapCaught(EncodeReviewCode(code));
    if (HasFatalFailure()) return;
  }
  for (const ReviewCode& code : RandomReviewCodes(600, 5)) {
    ExpectEverySlipAndSwapCaught(EncodeReviewCode(code));
    if (HasFatalFailure()) return;
  }
}

// A 31-character code has 465 pairs of places and 31 x 31 wrong characters for each, nearly
// 447,000 readings. That is why only one code is tried.
TEST(ReviewCodeTest, EveryPairOfSlipsIsCaughtOnTheLongestCode) {
  // The sixth random code is the first with six parts; the length asserted next guards that
  // reliance.
  const std::string code = EncodeReviewCode(RandomReviewCodes(6, 9).back());
  ASSERT_EQ(code.size(), 31u);
  for (std::size_t i = 0; i < code.size(); ++i)
    for (std::size_t j = i + 1; j < code.size(); ++j)
      for (const char a : kAlphabet) {
        if (a == code[i]) continue;
        for (const char b : kAlphabet) {
          if (b == code[j]) continue;
          std::string typo = code;
          typo[i] = a;
          typo[j] = b;
          ASSERT_TRUE(Rejected(typo)) << code << " -> " << typo;
        }
      }
}

TEST(ReviewCodeTest, ReadsTheWaysPeopleTypeIt) {
  const ReviewCode code{ReadyReview(1), true, true, false, false, 12345u};
  const std::string text = EncodeReviewCode(code);
  std::string lower = text, spaced;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Puts a hyphen before places 4, 8 and 12, so the thirteen characters become groups of 4, 4, 4
    // and 1. The decoder has to drop the hyphens before it judges the length.
    if (i > 0 && i % 4 == 0) spaced += '-';
    spaced += text[i];
  }
  for (const std::string& typed : {lower, spaced}) {
    const auto decoded = DecodeAnyCode(typed);
    ASSERT_TRUE(std::holds_alternative<ReviewCode>(decoded)) << typed;
    EXPECT_EQ(std::get<ReviewCode>(decoded), code);
  }
}

// Every code printed so far still reads as the sheet it names.
TEST(ReviewCodeTest, SheetsCodesReadAsBefore) {
  std::size_t n = 0;
  for (const SheetTypeRow& row : SheetTypes)
    for (const SheetLevel level : row.Levels)
      for (const ProblemCount count : row.Counts) {
        // The three low bits of n set the two flags here and the grid below, while the seeds turn
        // in fives, so settings and seeds vary from sheet to sheet.
        SheetCode sheet{row.Type, count, (n & 1) != 0, (n & 2) != 0, kEdgeSeeds[n % std::size(kEdgeSeeds)]};
        sheet.Level = level;
        sheet.Grid = (n & 4) != 0;
        ++n;
        const std::string text = EncodeSheetCode(sheet);
        const auto any = DecodeAnyCode(text);
        ASSERT_TRUE(std::holds_alternative<SheetCode>(any)) << text;
        // The decoder for any code must agree with the sheets' own decoder, so a code reads the
        // same whichever of the two a caller uses.
        EXPECT_EQ(std::get<SheetCode>(any), std::get<SheetCode>(DecodeSheetCode(text)));
        EXPECT_EQ(EncodeAnyCode(std::get<SheetCode>(any)), text);
      }
  // These are literals because a change made to encoder and decoder alike would still pass the
  // round trip above. Only their being read as sheets is checked, not the fields.
  for (const char* printed : {"100000000TH7", "1JZZZZZZZX3N", "158JMBX4HQKY"})
    EXPECT_TRUE(std::holds_alternative<SheetCode>(DecodeAnyCode(printed))) << printed;
}

struct RejectCase {
  const char* name;
  std::string text;
  // Compared exactly, so a case fails if the code is refused for another reason than the one
  // intended.
  SheetCodeFault fault;
};

void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

// The formats' bits laid out here from their description, field by field,
// and framed with the check: codes the encoder would not make, and the
// encoder's own codes made another way.
class Bits {
public:
  // Appends the low width bits of value, highest first, and returns the object so that fields can
  // be chained in the order of the format. Put(5, 5) adds 00101. Bits of value above width are
  // dropped without notice.
  Bits& Put(std::uint64_t value, int width) {
    for (int b = width - 1; b >= 0; --b) bits_.push_back(((value >> b) & 1u) != 0);
    return *this;
  }
  // The length is that of the finished code, so three characters are set aside for the check and
  // length must be at least 3. Bit i lands in symbol i / 5 from the top down: bit 7 is worth 4 in
  // symbol 1. Bits past the last symbol are dropped, and symbols no bit reaches stay zero.
  std::string Framed(std::size_t length) const {
    CodeSymbols symbols(length - 3, 0);
    for (std::size_t i = 0; i < bits_.size() && i / 5 < symbols.size(); ++i)
      if (bits_[i]) symbols[i / 5] |= static_cast<std::uint8_t>(1u << (4 - i % 5));
    return FrameSymbols(symbols);
  }

private:
  std::vector<bool> bits_;
};

// Version 5: the parts field, the four options (name, answers, grid,
// heading from the top), the seed, then each part's sixteen bits.
std::string OwnFrame(std::uint64_t partsLessOne, const std::vector<std::uint64_t>& parts, std::size_t length,
                     std::uint64_t version = 5, std::uint64_t options = 0, std::uint32_t seed = 99) {
  Bits bits;
  // The number of parts stated here is passed apart from the parts themselves, and the length
  // apart from both, so a test can make them disagree.
  bits.Put(version, 5).Put(partsLessOne, 3).Put(options, 4).Put(seed, 32);
  for (const std::uint64_t part : parts) bits.Put(part, 16);
  return bits.Framed(length);
}

// Six bits of kind, six of level and four of the count less one, so 16 problems are stored as 15
// and fit. PartBits(5, 0, 15) is 5 x 1024 + 15 = 5135. Nothing is masked: a field too large would
// run into its neighbour.
std::uint64_t PartBits(std::uint64_t type, std::uint64_t level, std::uint64_t countLessOne) {
  return type << 10 | level << 4 | countLessOne;
}

// The enumerators' numeric values go straight into the code, so renumbering the kinds or levels
// would change what printed codes mean.
std::uint64_t PartBits(const ReviewPart& part) {
  return PartBits(static_cast<std::uint64_t>(part.Type), static_cast<std::uint64_t>(part.Level),
                  static_cast<std::uint64_t>(part.Count - 1));
}

// A part the decoder accepts, so each reject case built on it has its fault elsewhere.
const std::uint64_t kGoodPart = PartBits({TSheetType::stAddThreeThree, SheetLevel::OneCarry, 4});

// Version 4: the row, large print, the four options, two spare bits, the seed.
std::string ReadyFrame(std::uint64_t row, std::uint64_t spare, std::uint64_t version = 4, std::uint64_t large = 0,
                       std::uint64_t options = 0, std::uint32_t seed = 1234) {
  // The fields add up to 50 bits, exactly ten symbols, and the three of the check make thirteen.
  return Bits().Put(version, 5).Put(row, 6).Put(large, 1).Put(options, 4).Put(spare, 2).Put(seed, 32).Framed(13);
}

// Pinned, and laid out again here from the format's description: codes
// printed on paper must read for ever.
TEST(ReviewCodeTest, FormatIsStable) {
  // Options are written with the name header as the highest bit, so name and grid without answers
  // and heading are 0b1010 in the frame below.
  const ReviewCode ready{ReadyReview(3, true), true, false, true, false, 0x2545F491u};
  const ReviewCode own{OwnReview({{TSheetType::stAddThreeThree, SheetLevel::OneCarry, 4},
                                  {TSheetType::stDivThreeTwo, SheetLevel::Up, 3}}),
                       false, true, false, true, 7u};
  EXPECT_EQ(EncodeReviewCode(ready), ReadyFrame(3, 0, 4, 1, 0b1010, 0x2545F491u));
  EXPECT_EQ(EncodeReviewCode(own), OwnFrame(1, {PartBits(own.Of.Parts[0]), PartBits(own.Of.Parts[1])}, 19, 5, 0b0101, 7u));
  // In the first text, 1 and X stand for 00001 and 11101. The first six of these bits are row 3,
  // the next is large print, and the last three begin the options 1010, whose final 0 opens the
  // fourth character. Literals catch a change that the encoder and this file's own layout would
  // share.
  const std::pair<ReviewCode, const char*> pinned[] = {{ready, "41X0JMBX4HEDY"}, {own, "55800000E61394H01F8"}};
  for (const auto& [code, text] : pinned) {
    EXPECT_EQ(EncodeReviewCode(code), text) << Describe(code.Of);
    const auto decoded = DecodeAnyCode(text);
    ASSERT_TRUE(std::holds_alternative<ReviewCode>(decoded)) << text;
    EXPECT_EQ(std::get<ReviewCode>(decoded), code);
  }
}

class ReviewCodeRejectTest : public ::testing::TestWithParam<RejectCase> {};

// The kind of fault must match exactly, while of the text it is only asked that there is some.
TEST_P(ReviewCodeRejectTest, SaysWhatIsWrong) {
  const auto decoded = DecodeAnyCode(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<SheetCodeError>(decoded)) << GetParam().text;
  EXPECT_EQ(std::get<SheetCodeError>(decoded).Fault, GetParam().fault) << std::get<SheetCodeError>(decoded).Text;
  EXPECT_FALSE(std::get<SheetCodeError>(decoded).Text.empty());
}

// The frames built here carry a valid check, so their refusal must come from the version or the
// fields. Three parts of 16 make 48 problems. Two parts in 22 characters contradict the length for
// three. In the trailing-bit case one part ends at bit 60 and the next bit is set, though the rest
// of a code must be zero. The slip and the swap alter the pinned codes, and the extra 0 makes one
// twenty characters long, a length no format has.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewCodeRejectTest,
    ::testing::Values(
        RejectCase{"own_length_of_another_version", OwnFrame(0, {kGoodPart}, 16, 6), SheetCodeFault::UnknownVersion},
        RejectCase{"own_of_the_ready_version", OwnFrame(0, {kGoodPart}, 16, 4), SheetCodeFault::UnknownVersion},
        RejectCase{"ready_row_past_the_table", ReadyFrame(ReadyReviews.size(), 0), SheetCodeFault::OutOfRange},
        RejectCase{"ready_spare_bits_set", ReadyFrame(0, 1), SheetCodeFault::OutOfRange},
        RejectCase{"ready_of_another_version", ReadyFrame(0, 0, 5), SheetCodeFault::UnknownVersion},
        RejectCase{"seven_parts", OwnFrame(6, std::vector<std::uint64_t>(7, kGoodPart), 31),
                   SheetCodeFault::OutOfRange},
        RejectCase{"parts_and_length_disagree", OwnFrame(1, {kGoodPart, kGoodPart}, 22), SheetCodeFault::OutOfRange},
        RejectCase{"kind_past_the_table", OwnFrame(0, {PartBits(63, 0, 3)}, 16), SheetCodeFault::OutOfRange},
        RejectCase{"level_the_kind_lacks",
                   OwnFrame(0, {PartBits(static_cast<std::uint64_t>(TSheetType::stSubTwoTwo),
                                         static_cast<std::uint64_t>(SheetLevel::AcrossZero), 3)},
                            16),
                   SheetCodeFault::OutOfRange},
        RejectCase{"level_past_the_table", OwnFrame(0, {PartBits(5, 63, 3)}, 16), SheetCodeFault::OutOfRange},
        RejectCase{"more_than_forty_problems",
                   OwnFrame(2, std::vector<std::uint64_t>(3, PartBits(5, 0, 15)), 22), SheetCodeFault::OutOfRange},
        RejectCase{"a_bit_after_the_last_part", OwnFrame(0, {kGoodPart, 1u << 15}, 16), SheetCodeFault::OutOfRange},
        RejectCase{"a_slip", "41X0KMBX4HEDY", SheetCodeFault::BadCheck},
        RejectCase{"a_character_more", "558000000E61394H01F8", SheetCodeFault::WrongLength},
        RejectCase{"neighbours_swapped", "55800000E6139H401F8", SheetCodeFault::BadCheck},
        RejectCase{"thirty_two_characters", std::string(32, '5'), SheetCodeFault::WrongLength},
        RejectCase{"twenty_characters", std::string(20, '5'), SheetCodeFault::WrongLength},
        RejectCase{"eleven_characters", "100000000TH", SheetCodeFault::WrongLength},
        RejectCase{"a_bad_character", "41X0JMBX4HED!", SheetCodeFault::BadCharacter}),
    [](const auto& p) { return std::string(p.param.name); });

// The message spells out the lengths in words of its own, so a new format length has to be added
// there as well as in the decoder.
TEST(ReviewCodeTest, AWrongLengthNamesTheReviewsLengthsToo) {
  const auto decoded = DecodeAnyCode("ABC");
  ASSERT_TRUE(std::holds_alternative<SheetCodeError>(decoded));
  EXPECT_NE(std::get<SheetCodeError>(decoded).Text.find("13, 16, 19, 22, 25, 28 or 31"), std::string::npos)
      << std::get<SheetCodeError>(decoded).Text;
}

// --- Review files ---

TEST(ReviewFileTest, WritesAndReadsBackANamedReview) {
  for (const ReviewCode& code : RandomReviewCodes(60, 3)) {
    // A file keeps a name and the parts; the options and the seed of the random code have no place
    // in it.
    const NamedReview named{"2学期 期末テスト", code.Of.Parts};
    const std::string text = WriteReviewFile(named);
    EXPECT_TRUE(text.starts_with("morvela-review 1\nname 2学期 期末テスト\npart ")) << text;
    const auto read = ReadReviewFile(text);
    ASSERT_TRUE(std::holds_alternative<NamedReview>(read)) << std::get<ReviewFileFault>(read).Text;
    EXPECT_EQ(std::get<NamedReview>(read), named);
  }
}

TEST(ReviewFileTest, ReadsAFileAsATeacherMayEditIt) {
  // One text gathers what editors leave behind: a byte order mark, CRLF line ends, a comment, an
  // empty line and no newline at the end. The m after \xBF ends the hex escape; a letter from a to
  // f there would be taken as another digit of it.
  const auto read = ReadReviewFile(
      "\xEF\xBB\xBFmorvela-review 1\r\n# 3年 2学期\r\n\r\nname まとめ\r\npart add-3-3:one-carry:4\r\n"
      "part div-2-1:remainder:3");
  ASSERT_TRUE(std::holds_alternative<NamedReview>(read)) << std::get<ReviewFileFault>(read).Text;
  EXPECT_EQ(std::get<NamedReview>(read),
            (NamedReview{"まとめ",
                         {{TSheetType::stAddThreeThree, SheetLevel::OneCarry, 4},
                          {TSheetType::stDivTwoOne, SheetLevel::Remainder, 3}}}));
  // The name line may be missing, and the name is then empty rather than a fault.
  const auto unnamed = ReadReviewFile("morvela-review 1\npart mul-2-1:mixed:2\n");
  ASSERT_TRUE(std::holds_alternative<NamedReview>(unnamed));
  EXPECT_EQ(std::get<NamedReview>(unnamed).Name, "");
}

struct FileCase {
  const char* name;
  std::string text;
  const char* says;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ReviewFileFaultTest : public ::testing::TestWithParam<FileCase> {};

// The expected piece of text often includes the line number, counted from 1, so the reader must
// keep track of where it is as well as what went wrong.
TEST_P(ReviewFileFaultTest, IsRefusedSayingWhereAndWhy) {
  const auto read = ReadReviewFile(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<ReviewFileFault>(read));
  EXPECT_NE(std::get<ReviewFileFault>(read).Text.find(GetParam().says), std::string::npos)
      << std::get<ReviewFileFault>(read).Text;
}

// A count has to be written plainly: 04 and +4 are refused although both mean 4. Limits are tried
// one step past their end, with 17 problems, 7 parts, 41 characters of name and one byte over the
// largest file. The level across-zero exists, but not for sub-2-2, so the level is judged against
// its kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewFileFaultTest,
    ::testing::Values(
        FileCase{"empty", "", "begins with"},
        FileCase{"no_mark", "part add-3-3:mixed:4\n", "line 1: a review file begins with"},
        FileCase{"another_version", "morvela-review 2\n", "begins with"},
        FileCase{"no_parts", "morvela-review 1\nname x\n", "at least one part"},
        FileCase{"unknown_line", "morvela-review 1\nparts add-3-3:mixed:4\n", "line 2"},
        FileCase{"unknown_kind", "morvela-review 1\npart add-9-9:mixed:4\n", "no kind of sheet 'add-9-9'"},
        FileCase{"unknown_level", "morvela-review 1\npart sub-2-2:across-zero:4\n", "no level 'across-zero'"},
        FileCase{"two_fields", "morvela-review 1\npart add-3-3:4\n", "KIND:LEVEL:COUNT"},
        FileCase{"count_zero", "morvela-review 1\npart add-3-3:mixed:0\n", "1 to 16"},
        FileCase{"count_padded", "morvela-review 1\npart add-3-3:mixed:04\n", "1 to 16"},
        FileCase{"count_signed", "morvela-review 1\npart add-3-3:mixed:+4\n", "1 to 16"},
        FileCase{"count_too_many", "morvela-review 1\npart add-3-3:mixed:17\n", "1 to 16"},
        FileCase{"seven_parts", "morvela-review 1\n" + [] {
                   // The lambda is called on the spot to build seven valid lines; each has one
                   // problem, so only the number of parts is at fault.
                   std::string parts;
                   for (int i = 0; i < 7; ++i) parts += "part add-2-2:mixed:1\n";
                   return parts;
                 }(),
                 "at most 6 parts"},
        FileCase{"two_names", "morvela-review 1\nname a\nname b\npart add-2-2:mixed:1\n", "line 3: a second name"},
        FileCase{"name_after_parts", "morvela-review 1\npart add-2-2:mixed:1\nname a\n", "before the parts"},
        FileCase{"name_too_long", "morvela-review 1\nname " + std::string(41, 'a') + "\npart add-2-2:mixed:1\n",
                 "at most 40"},
        FileCase{"name_with_a_tab", "morvela-review 1\nname a\tb\npart add-2-2:mixed:1\n", "control"},
        FileCase{"no_utf8", "morvela-review 1\nname \xff\npart add-2-2:mixed:1\n", "UTF-8"},
        FileCase{"too_large", std::string(kLargestReviewFile + 1, '#'), "64 KB"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReviewFileTest, ANameOfFortyCharactersIsKept) {
  std::string name;
  // This character takes three bytes in UTF-8, so the name is 120 bytes long. It passes only if
  // the limit of 40 counts characters, and one more character is then refused.
  for (int i = 0; i < 40; ++i) name += "あ";
  EXPECT_EQ(ReviewNameFault(name), std::nullopt);
  EXPECT_TRUE(ReviewNameFault(name + "い"));
}

} // namespace
} // namespace morvela
