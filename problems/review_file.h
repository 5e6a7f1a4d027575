#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "problems/review.h"

namespace morvela {

// A teacher's own review kept under a name: the window saves it as a file,
// the browser page in its local storage and as a file to download, and the
// command line prints one (--review-file). All three read and write it here.
struct NamedReview {
  std::string Name;
  std::vector<ReviewPart> Parts;
  friend bool operator==(const NamedReview&, const NamedReview&) = default;
};

// A review's name: at most this many characters, and no control characters.
inline constexpr std::size_t kLongestReviewName = 40;
// A review file is never larger.
inline constexpr std::size_t kLargestReviewFile = std::size_t{64} * 1024;

// The file, UTF-8 text of lines:
//
//   morvela-review 1
//   name 2学期のまとめ
//   part add-3-3:one-carry:4
//   part sub-4-4:mixed:4
//
// the first line says what the file is, then the name, then each part in
// order as KIND:LEVEL:COUNT (ReadPartText). A name may be left out (no name
// line) and is then empty.
inline constexpr std::string_view kReviewFileMark = "morvela-review 1";
std::string WriteReviewFile(const NamedReview& review);

// Why a text is no review, in English: where and what.
struct ReviewFileFault {
  std::string Text;
  std::size_t Line = 0;  // the line of the fault, from 1; 0 for the file as a whole
};

// Reads a review file as WriteReviewFile writes it, and as a teacher may
// edit it: a byte-order mark, CR LF line ends, blank lines and lines
// beginning with # are taken; anything else, a review ReviewFault refuses
// or a name too long is a fault.
std::variant<NamedReview, ReviewFileFault> ReadReviewFile(std::string_view text);

// One part as the command line and the file write it: KIND:LEVEL:COUNT, the
// kind's and the level's names on the command line (add-3-3:one-carry:4).
std::variant<ReviewPart, ReviewFileFault> ReadPartText(std::string_view text);
std::string PartText(const ReviewPart& part);

// What is wrong with a name, in English; nothing for a good one.
std::optional<std::string> ReviewNameFault(std::string_view name);

} // namespace morvela
