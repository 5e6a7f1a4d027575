/*
 * Turns a named review into a small text file and back, and does the same for a single part
 * written as KIND:LEVEL:COUNT. Reading goes line by line through Split: the mark must come first,
 * then at most one name, then the parts, each handed to ReadPartText. The first fault ends the
 * reading, and the review as a whole is tested only after the last line.
 */
#include "problems/review_file.h"

#include <charconv>

#include "problems/utf8_text.h"

namespace morvela {
namespace {

constexpr std::string_view kNameKey = "name ";
constexpr std::string_view kPartKey = "part ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

ReviewFileFault Fault(std::string text, std::size_t line = 0) { return {std::move(text), line}; }

// Keeps empty pieces, so "a::b" gives three and a text ending in a line break gives an empty last
// one. The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> pieces;
  for (std::size_t from = 0;;) {
    const std::size_t to = text.find(at, from);
    pieces.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    if (to == std::string_view::npos) return pieces;
    from = to + 1;
  }
}

// The count exactly as written: "4", not "04" or "+4".
std::optional<std::int32_t> CountOf(std::string_view text) {
  // Two characters at most, so the number cannot overflow. "0" and "-4" still pass as numbers; the
  // range test in ReadPartText refuses them.
  if (text.empty() || text.size() > 2 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::int32_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): two Japanese characters of
// three bytes each count 2. Right only for well-formed text, hence the first test in
// ReviewNameFault.
std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  return count;
}

} // namespace

std::optional<std::string> ReviewNameFault(std::string_view name) {
  if (MalformedUtf8At(name)) return "the name is no UTF-8 text";
  // The cast matters where char is signed: a byte of a multi-byte character would be negative
  // there and look like a control character.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name holds a control character";
  if (Characters(name) > kLongestReviewName)
    return "a name has at most " + std::to_string(kLongestReviewName) + " characters";
  return std::nullopt;
}

std::variant<ReviewPart, ReviewFileFault> ReadPartText(std::string_view text) {
  const std::vector<std::string_view> fields = Split(text, ':');
  if (fields.size() != 3) return Fault("a part is KIND:LEVEL:COUNT, such as add-3-3:one-carry:4, not '" +
                                       std::string(text) + "'");
  const std::optional<TSheetType> type = SheetTypeNamed(fields[0]);
  if (!type) return Fault("no kind of sheet '" + std::string(fields[0]) + "'");
  const std::optional<SheetLevel> level = SheetLevelNamed(fields[1]);
  if (!level || !HasLevel(*type, *level))
    return Fault(std::string(RowOf(*type).Name) + " has no level '" + std::string(fields[1]) + "'");
  const std::optional<std::int32_t> count = CountOf(fields[2]);
  if (!count || *count < 1 || *count > kMostPartProblems)
    return Fault("a part takes 1 to " + std::to_string(kMostPartProblems) + " problems, not '" +
                 std::string(fields[2]) + "'");
  return ReviewPart{*type, *level, *count};
}

std::string PartText(const ReviewPart& part) {
  return std::string(RowOf(part.Type).Name) + ':' + std::string(RowOf(part.Level).Name) + ':' +
         std::to_string(part.Count);
}

// Checks nothing itself: ReadReviewFile takes the text back only if the name and the parts pass
// its tests.
std::string WriteReviewFile(const NamedReview& review) {
  std::string text(kReviewFileMark);
  text += '\n';
  if (!review.Name.empty()) text += std::string(kNameKey) + review.Name + '\n';
  for (const ReviewPart& part : review.Parts) text += std::string(kPartKey) + PartText(part) + '\n';
  return text;
}

std::variant<NamedReview, ReviewFileFault> ReadReviewFile(std::string_view text) {
  if (text.size() > kLargestReviewFile) return Fault("a review file is at most 64 KB");
  // The mark is compared exactly, so this has to be gone before the first line is looked at.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (MalformedUtf8At(text)) return Fault("the file is no UTF-8 text");
  NamedReview review;
  bool marked = false, named = false;
  std::size_t lineNumber = 0;
  for (std::string_view line : Split(text, '\n')) {
    // Counted before lines are skipped, so blank lines and comments keep the numbers an editor
    // shows.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string at = "line " + std::to_string(lineNumber) + ": ";
    if (line.empty() || line.starts_with('#')) continue;
    const auto faultHere = [&](const std::string& what) { return Fault(at + what, lineNumber); };
    if (!marked) {
      if (line != kReviewFileMark) return faultHere("a review file begins with '" + std::string(kReviewFileMark) + "'");
      marked = true;
    } else if (line.starts_with(kNameKey)) {
      if (named) return faultHere("a second name");
      if (!review.Parts.empty()) return faultHere("the name comes before the parts");
      review.Name = std::string(line.substr(kNameKey.size()));
      if (const auto fault = ReviewNameFault(review.Name)) return faultHere(*fault);
      named = true;
    } else if (line.starts_with(kPartKey)) {
      auto part = ReadPartText(line.substr(kPartKey.size()));
      // ReadPartText knows no line, so its text is wrapped again with this one's number.
      if (const auto* fault = std::get_if<ReviewFileFault>(&part)) return faultHere(fault->Text);
      review.Parts.push_back(std::get<ReviewPart>(part));
    } else {
      return faultHere("a line is 'name NAME' or 'part KIND:LEVEL:COUNT'");
    }
  }
  // Reached by an empty file or one of only blank and # lines.
  if (!marked) return Fault("a review file begins with '" + std::string(kReviewFileMark) + "'");
  if (const auto fault = ReviewFault(OwnReview(review.Parts))) return Fault(*fault);
  return review;
}

} // namespace morvela
