#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "problems/sheet_types.h"

namespace morvela {

// まとめプリント: a review sheet mixing what a unit or a term taught. It is a
// list of parts in order, each so many problems of one kind at one of its
// levels; each part starts a new row of the page under a small heading of
// its own.
struct ReviewPart {
  TSheetType Type = TSheetType::stAddThreeThree;
  SheetLevel Level = SheetLevel::Mixed;
  std::int32_t Count = 4;
  friend bool operator==(const ReviewPart&, const ReviewPart&) = default;
};

// What one page can hold: the longest review code holds six parts, a part
// fills at most a few rows, and a page holds as many problems as the
// largest single-kind sheet.
inline constexpr std::size_t kMostReviewParts = 6;
inline constexpr std::int32_t kMostPartProblems = 16;
inline constexpr std::int32_t kMostReviewProblems = 40;
// Large print (大きな字): a ready-made review with this many problems a
// part; a review of eight problems or fewer has large cells of itself.
inline constexpr std::int32_t kLargePrintPartProblems = 2;
inline constexpr std::int32_t kMostLargePrintProblems = 8;

// A ready-made review for a unit of the year: its name on the command line
// and its title in Japanese. The order is part of the review codes: new
// reviews go at the end.
struct ReadyReviewRow {
  std::string_view Name;
  std::string_view Words;
  std::span<const ReviewPart> Parts;
};

namespace ready_reviews {
using T = TSheetType;
using L = SheetLevel;
inline constexpr std::array<ReviewPart, 4> kGrade2AddSub{{
    {T::stAddTwoTwo, L::OneCarry, 4},
    {T::stAddTwoTwo, L::Carries, 4},
    {T::stSubTwoTwo, L::OneBorrow, 4},
    {T::stSubThreeTwo, L::Borrows, 4},
}};
inline constexpr std::array<ReviewPart, 4> kGrade3LargeNumbers{{
    {T::stAddThreeThree, L::Carries, 4},
    {T::stAddFourFour, L::Mixed, 4},
    {T::stSubThreeThree, L::AcrossZero, 4},
    {T::stSubFourFour, L::Mixed, 4},
}};
inline constexpr std::array<ReviewPart, 4> kGrade3TimesOne{{
    {T::stMulTwoOne, L::NoCarry, 4},
    {T::stMulTwoOne, L::Mixed, 4},
    {T::stMulThreeOne, L::Mixed, 4},
    {T::stMulThreeOne, L::ZeroInside, 4},
}};
inline constexpr std::array<ReviewPart, 3> kGrade3TimesTwo{{
    {T::stOneByTwo, L::Mixed, 3},
    {T::stTwoByTwo, L::Mixed, 4},
    {T::stThreeByTwo, L::Mixed, 4},
}};
inline constexpr std::array<ReviewPart, 4> kGrade4DivideOne{{
    {T::stDivTwoOne, L::Mixed, 3},
    {T::stDivThreeOne, L::Remainder, 3},
    {T::stDivThreeOne, L::TensStart, 3},
    {T::stDivThreeOne, L::ZeroInQuotient, 3},
}};
inline constexpr std::array<ReviewPart, 4> kGrade4DivideTwo{{
    {T::stDivTwoTwo, L::EstimateRight, 3},
    {T::stDivTwoTwo, L::DownOnce, 3},
    {T::stDivThreeTwo, L::Mixed, 3},
    {T::stDivThreeTwo, L::TwoDigitQuotient, 3},
}};
// A decimal division takes a page's room as eight problems do: the reviews
// with one hold eight, two a part.
inline constexpr std::array<ReviewPart, 4> kGrade4Decimals{{
    {T::stDecAddHundredths, L::Mixed, 2},
    {T::stDecSubHundredths, L::Mixed, 2},
    {T::stDecMulOne, L::Mixed, 2},
    {T::stDecDivOne, L::Mixed, 2},
}};
inline constexpr std::array<ReviewPart, 4> kGrade5DecimalProducts{{
    {T::stDecMulDecimal, L::PlainProduct, 2},
    {T::stDecMulDecimal, L::BelowOne, 2},
    {T::stDecDivDecimal, L::Exact, 2},
    {T::stDecDivDecimal, L::DivideOn, 2},
}};
} // namespace ready_reviews

inline constexpr std::array<ReadyReviewRow, 8> ReadyReviews{{
    {"g2-add-sub", "2年 たし算とひき算のまとめ", ready_reviews::kGrade2AddSub},
    {"g3-add-sub", "3年 大きい数のたし算とひき算", ready_reviews::kGrade3LargeNumbers},
    {"g3-times-1", "3年 かけ算(1けた)", ready_reviews::kGrade3TimesOne},
    {"g3-times-2", "3年 かけ算(2けた)", ready_reviews::kGrade3TimesTwo},
    {"g4-divide-1", "4年 わり算(1けた)", ready_reviews::kGrade4DivideOne},
    {"g4-divide-2", "4年 わり算(2けた)", ready_reviews::kGrade4DivideTwo},
    {"g4-decimals", "4年 小数", ready_reviews::kGrade4Decimals},
    {"g5-decimal-products", "5年 小数のかけ算とわり算", ready_reviews::kGrade5DecimalProducts},
}};

// A review as it is printed: its parts, and where it is a ready-made one,
// its row and whether it is in large print (every part then has
// kLargePrintPartProblems problems).
struct Review {
  std::vector<ReviewPart> Parts;
  std::optional<std::size_t> Ready;
  bool LargePrint = false;
  friend bool operator==(const Review&, const Review&) = default;
};

// The ready-made review of the row; throws std::out_of_range past the table.
Review ReadyReview(std::size_t row, bool largePrint = false);
// The row of the ready-made review of that name (its command-line name or
// its Japanese title); nothing for another.
std::optional<std::size_t> ReadyReviewNamed(std::string_view name);
// A review of one's own.
Review OwnReview(std::vector<ReviewPart> parts);

// What keeps a review from being printed, for each front end to say in
// its own words.
enum class ReviewFaultKind {
  NoParts,
  TooManyParts,     // more than kMostReviewParts
  NoSuchKind,       // Part names no row of SheetTypes
  NoSuchLevel,      // Part's kind does not offer its level
  PartCount,        // Part has no problems, or more than kMostPartProblems
  TooManyProblems,  // more than Most in all: kMostReviewProblems, or what a sheet of Part's kind shows
  NotReadyReview,   // a ready-made review's row or parts are not the table's
  OwnLargePrint,    // large print is a ready-made review's
};

struct ReviewFaultInfo {
  ReviewFaultKind Kind = ReviewFaultKind::NoParts;
  std::size_t Part = 0;   // from 0, for the faults of a part
  std::int32_t Most = 0;  // the limit a count went past
  std::string Text;       // in English
};

// The first fault of the review: no parts or more than kMostReviewParts, a
// level the kind does not offer, a part of no problems or more than
// kMostPartProblems, more than kMostReviewProblems in all or more than a
// sheet of one of its kinds shows at most (fifteen with a division), or a
// ready-made review whose parts are not its row's; nothing when it can be
// printed. ReviewFault gives its text.
std::optional<ReviewFaultInfo> FaultOfReview(const Review& review);
std::optional<std::string> ReviewFault(const Review& review);

std::int32_t ProblemsOf(const Review& review);
// Eight problems or fewer: the cells are those of large print.
bool IsLargePrint(const Review& review);

// The part's heading: its number in full-width figures, the kind in words
// and the level where it is not いろいろ, as a sheet's heading names them,
// full-width spaces between (１　たし算の筆算　3けた＋3けた　くり上がり1回).
std::string PartHeading(std::size_t index, const ReviewPart& part);
// The page's heading: a ready-made review's title as a まとめ
// (3年 かけ算(2けた)のまとめ), one's own まとめ with its operations
// (まとめ（たし算・ひき算）).
std::string ReviewTitle(const Review& review);

// One review sheet: the review, the seed it was filled from, and each
// part's problems as a sheet of the part's kind and level whose slots 1 to
// the part's count hold them. A value, as Sheet is.
struct ReviewSheet {
  Review Of;
  std::uint32_t Seed = 0;
  std::vector<Sheet> Parts;
  friend bool operator==(const ReviewSheet&, const ReviewSheet&) = default;
};

// Fills every part in order from one generator seeded with seed, each by
// its kind's own fill at its level, taking the fill's problems in slot order
// and passing over any the sheet already has (the same operation on the
// same numbers, whatever a division asks of how far to go), so that no
// problem repeats on the sheet. Throws
// std::invalid_argument for a review ReviewFault refuses.
ReviewSheet FillReview(const Review& review, std::uint32_t seed);

// The problems of the sheet in the order they are numbered: part by part.
std::vector<Problem> ProblemsShown(const ReviewSheet& sheet);

} // namespace morvela
