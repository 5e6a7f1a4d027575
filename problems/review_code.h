#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "problems/review.h"
#include "problems/sheet_code.h"

namespace morvela {

// Everything that decides one printed review sheet: the review, the options
// that change the page (name header, answers, grid, heading) and the seed of
// its fill.
struct ReviewCode {
  Review Of;
  bool NameHeader = true;
  bool Answers = false;
  bool Grid = false;
  bool Heading = false;
  std::uint32_t Seed = 0;
  friend bool operator==(const ReviewCode&, const ReviewCode&) = default;
};

// The review sheets' two formats, in the characters and with the check of
// every sheet code (problems/code_characters.h), told apart from the
// sheets' by their length. Version 4, thirteen characters, names a
// ready-made review by its row; version 5 holds a review of one's own, part
// by part, in sixteen characters for one part and three more for each
// further one (31 for six). A code of any other length is no review's.
inline constexpr int kReviewCodeVersion4 = 4;
inline constexpr int kReviewCodeVersion5 = 5;
inline constexpr std::size_t kReadyReviewCodeLength = 13;
inline constexpr std::size_t kShortestOwnReviewCode = 16;
std::size_t OwnReviewCodeLength(std::size_t parts);

// Version 4's 50 bits, from the top: version (5), the ready-made review's
// row (6), large print, name header, answers, grid, heading (1 each), two
// bits left 0, seed (32). Version 5's: version (5), parts less one (3), name
// header, answers, grid, heading (1 each), seed (32), then for each part its
// kind (6, its place in SheetTypes), level (6, its SheetLevel value) and
// problems less one (4); 0 bits to the end of the last character. Throws
// std::out_of_range for a review ReviewFault refuses.
std::string EncodeReviewCode(const ReviewCode& code);

// Any code a sheet prints: a sheet's or a review sheet's, read as
// DecodeSheetCode reads a sheet's, with its faults.
using AnyCode = std::variant<SheetCode, ReviewCode>;
std::variant<SheetCode, ReviewCode, SheetCodeError> DecodeAnyCode(std::string_view text);

// The canonical characters of a code read.
std::string EncodeAnyCode(const AnyCode& code);

} // namespace morvela
