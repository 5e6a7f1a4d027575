/*
 * Builds, checks, titles and fills review sheets made of several parts. A Review comes from the
 * ready-made table or from a caller's own parts, and FaultOfReview decides whether it can be
 * printed. FillReview runs that check first and then fills the parts in order, passing one
 * generator and one list of used problems through all of them. Each part ends up as a Sheet whose
 * leading slots hold its problems, which ProblemsShown reads back using the counts of the stored
 * review.
 */
#include "problems/review.h"

#include <algorithm>
#include <stdexcept>

#include "problems/random_source.h"
#include "problems/utf8_text.h"

namespace morvela {
namespace {

// Full-width figures, as a heading numbers its parts.
std::string FullWidth(std::size_t number) {
  std::string text;
  // The full-width digits follow one another in Unicode, so an offset from the zero is enough: 12
  // becomes １２.
  for (const char digit : std::to_string(number)) text += Utf8Of(U'０' + static_cast<char32_t>(digit - '0'));
  return text;
}

// The heading's words with full-width spaces between them, as headings of
// Japanese print are set.
std::string WithWideSpaces(std::string_view words) {
  std::string text;
  // Going byte by byte is enough for UTF-8 text, as the byte of an ASCII space never occurs inside
  // a longer character.
  for (const char c : words) {
    if (c == ' ')
      text += "　";
    else
      text += c;
  }
  return text;
}

// Stop is left out on purpose; Problem's own == would tell apart two divisions that differ only in
// how far they go.
bool SameProblem(Operation op, const Problem& problem, Operation otherOp, const Problem& other) {
  return op == otherOp && problem.First == other.First && problem.Second == other.Second;
}

// The same numbers under the same sign are one problem to a pupil, whatever
// a division asks of how far to go.
struct UsedProblem {
  Operation Op;
  Problem Numbers;
};

bool AlreadyOn(const std::vector<UsedProblem>& used, Operation op, const Problem& problem) {
  return std::any_of(used.begin(), used.end(), [&](const UsedProblem& u) {
    return SameProblem(u.Op, u.Numbers, op, problem);
  });
}

// The part's problems: its kind's fills in turn, until the part has its
// count of problems the sheet does not have yet. A fill holds 41 distinct
// problems and a sheet at most 40, so every fill but the rarest leaves
// enough.
Sheet FillPart(const ReviewPart& part, RandomSource& random, std::uint32_t seed, std::vector<UsedProblem>& used) {
  const Operation op = RowOf(part.Type).Op;
  Sheet sheet;
  sheet.Type = part.Type;
  sheet.Level = part.Level;
  sheet.Seed = seed;
  std::int32_t taken = 0;
  // A fill that runs out before the part is complete is followed by another. The generator has
  // moved on by then, so the new fill draws afresh.
  while (taken < part.Count) {
    const Sheet fill = FillSheet(part.Type, part.Level, random);
    for (int slot = 1; slot <= kFilledSlots && taken < part.Count; ++slot) {
      const Problem problem = fill.Problems[slot].Asked();
      if (AlreadyOn(used, op, problem)) continue;
      // Recorded at once, so that later parts with the same operation pass over it too.
      used.push_back({op, problem});
      // Accepted problems are packed from slot 1 without gaps, even where the fill's own slots
      // were skipped. If slots 1 and 3 of the fill are new and 2 is not, they go to slots 1 and 2
      // here.
      sheet.Problems[++taken] = fill.Problems[slot];
    }
  }
  return sheet;
}

} // namespace

Review ReadyReview(std::size_t row, bool largePrint) {
  const ReadyReviewRow& ready = ReadyReviews.at(row);
  Review review;
  // The parts are copied, so the large-print counts set below leave the shared table as it is.
  review.Parts.assign(ready.Parts.begin(), ready.Parts.end());
  if (largePrint)
    for (ReviewPart& part : review.Parts) part.Count = kLargePrintPartProblems;
  review.Ready = row;
  review.LargePrint = largePrint;
  return review;
}

std::optional<std::size_t> ReadyReviewNamed(std::string_view name) {
  for (std::size_t row = 0; row < ReadyReviews.size(); ++row)
    if (ReadyReviews[row].Name == name || ReadyReviews[row].Words == name) return row;
  return std::nullopt;
}

Review OwnReview(std::vector<ReviewPart> parts) {
  Review review;
  review.Parts = std::move(parts);
  return review;
}

std::int32_t ProblemsOf(const Review& review) {
  std::int32_t problems = 0;
  for (const ReviewPart& part : review.Parts) problems += part.Count;
  return problems;
}

bool IsLargePrint(const Review& review) { return ProblemsOf(review) <= kMostLargePrintProblems; }

namespace {

ReviewFaultInfo Fault(ReviewFaultKind kind, std::string text, std::size_t part = 0, std::int32_t most = 0) {
  return {kind, part, most, std::move(text)};
}

std::optional<ReviewFaultInfo> FaultOfPart(std::size_t i, const ReviewPart& part) {
  using K = ReviewFaultKind;
  const std::string which = "part " + std::to_string(i + 1);
  // The cast turns a negative value into a huge one, so one comparison covers both ends. It has to
  // come before RowOf, which looks up the kind's row.
  if (static_cast<std::size_t>(part.Type) >= SheetTypes.size()) return Fault(K::NoSuchKind, which + " names no kind of sheet", i);
  const SheetTypeRow& row = RowOf(part.Type);
  // The range test stands first so that HasLevel is asked only about a level within the table.
  if (static_cast<std::size_t>(part.Level) >= SheetLevels.size() || !HasLevel(part.Type, part.Level))
    return Fault(K::NoSuchLevel, which + ": " + std::string(row.Name) + " has no such level", i);
  if (part.Count < 1 || part.Count > kMostPartProblems)
    return Fault(K::PartCount,
                 which + " takes 1 to " + std::to_string(kMostPartProblems) + " problems, not " +
                     std::to_string(part.Count),
                 i, kMostPartProblems);
  return std::nullopt;
}

} // namespace

std::optional<ReviewFaultInfo> FaultOfReview(const Review& review) {
  using K = ReviewFaultKind;
  if (review.Parts.empty()) return Fault(K::NoParts, "a review has at least one part");
  if (review.Parts.size() > kMostReviewParts)
    return Fault(K::TooManyParts,
                 "a review has at most " + std::to_string(kMostReviewParts) + " parts, not " +
                     std::to_string(review.Parts.size()),
                 0, static_cast<std::int32_t>(kMostReviewParts));
  // Checking every part before adding up keeps the rest simple: the kinds can be looked up, and
  // the total is at most 6 parts of 16, or 96.
  for (std::size_t i = 0; i < review.Parts.size(); ++i)
    if (auto fault = FaultOfPart(i, review.Parts[i])) return fault;
  const std::int32_t problems = ProblemsOf(review);
  if (problems > kMostReviewProblems)
    return Fault(K::TooManyProblems,
                 "a review holds at most " + std::to_string(kMostReviewProblems) + " problems, not " +
                     std::to_string(problems),
                 0, kMostReviewProblems);
  // No more than a sheet of each of its kinds holds, so that the cells keep
  // the room a sheet of the kind gives.
  for (std::size_t i = 0; i < review.Parts.size(); ++i) {
    const SheetTypeRow& row = RowOf(review.Parts[i].Type);
    // The last count is taken as the kind's largest, so the Counts of a row must end with it. The
    // kind with the smallest limit decides for the whole review.
    const std::int32_t most = NumberOf(row.Counts.back());
    if (problems > most)
      return Fault(K::TooManyProblems,
                   "a review with " + std::string(row.Name) + " holds at most " + std::to_string(most) +
                       " problems, as its sheets do, not " + std::to_string(problems),
                   i, most);
  }
  if (review.Ready) {
    // Tested before the call below, because ReadyReview throws for a row past the table.
    if (*review.Ready >= ReadyReviews.size())
      return Fault(K::NotReadyReview, "no ready-made review " + std::to_string(*review.Ready));
    // Row and print size are passed in from the review itself, so a difference here can only lie
    // in the parts, including their order and counts.
    if (review != ReadyReview(*review.Ready, review.LargePrint))
      return Fault(K::NotReadyReview, "the parts are not the ready-made review's");
  } else if (review.LargePrint) {
    return Fault(K::OwnLargePrint, "large print is a ready-made review's");
  }
  return std::nullopt;
}

std::optional<std::string> ReviewFault(const Review& review) {
  if (auto fault = FaultOfReview(review)) return fault->Text;
  return std::nullopt;
}

std::string PartHeading(std::size_t index, const ReviewPart& part) {
  std::string text = FullWidth(index + 1) + "　" + WithWideSpaces(RowOf(part.Type).Heading);
  // A mixed level adds nothing, so such a heading ends with the kind's words.
  if (part.Level != SheetLevel::Mixed) text += "　" + std::string(RowOf(part.Level).Words);
  return text;
}

std::string ReviewTitle(const Review& review) {
  if (review.Ready) {
    const std::string words(ReadyReviews.at(*review.Ready).Words);
    // A title that already contains the word is kept, so it doesn't appear twice.
    return words.find("まとめ") != std::string::npos ? words : words + "のまとめ";
  }
  // Each operation once, in the order the parts bring them.
  std::vector<Operation> ops;
  for (const ReviewPart& part : review.Parts) {
    const Operation op = RowOf(part.Type).Op;
    // A linear search keeps first-seen order, which a sorted set would lose.
    if (std::find(ops.begin(), ops.end(), op) == ops.end()) ops.push_back(op);
  }
  std::string text = "まとめ（";
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (i > 0) text += "・";
    text += RowOf(ops[i]).Words;
  }
  return text + "）";
}

ReviewSheet FillReview(const Review& review, std::uint32_t seed) {
  // Nothing is drawn for a refused review; FillPart relies on this check for valid kinds, levels
  // and counts.
  if (const auto fault = ReviewFault(review)) throw std::invalid_argument(*fault);
  ReviewSheet sheet;
  sheet.Of = review;
  sheet.Seed = seed;
  // Since the parts share this generator, changing an early part can change the problems of those
  // after it, even with the same seed.
  PcgSource random(seed);
  std::vector<UsedProblem> used;
  for (const ReviewPart& part : review.Parts) sheet.Parts.push_back(FillPart(part, random, seed, used));
  return sheet;
}

std::vector<Problem> ProblemsShown(const ReviewSheet& sheet) {
  std::vector<Problem> problems;
  // Slots past a part's count were never filled, so the loop stops at the count in Of; Parts and
  // Of.Parts must keep the same order.
  for (std::size_t i = 0; i < sheet.Parts.size(); ++i)
    for (int slot = 1; slot <= sheet.Of.Parts.at(i).Count; ++slot)
      problems.push_back(sheet.Parts[i].Problems[slot].Asked());
  return problems;
}

} // namespace morvela
