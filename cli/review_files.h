#pragma once

#include <stdexcept>
#include <string>

#include "problems/review_file.h"

namespace morvela {

// A review file (problems/review_file.h) read from disk: a plain file of at
// most kLargestReviewFile bytes. Throws std::runtime_error saying why it
// gives no review, the file's name and, for a fault of its text, the line.
NamedReview LoadReviewFile(const std::string& fileName);

} // namespace morvela
