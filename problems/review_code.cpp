/*
 * Packs a review sheet's settings into a short printed code and reads such a code back. Encoding
 * refuses a faulty review, writes the fields bit by bit, cuts them into five-bit symbols and hands
 * these to FrameSymbols. Decoding goes by the length first: one that belongs to no review goes to
 * the plain sheet decoder, otherwise the check, the version and then the fields must hold. Writers
 * and readers have to visit the fields in the same order, since a code carries no marks between
 * them.
 */
#include "problems/review_code.h"

#include <stdexcept>

#include "problems/code_characters.h"

namespace morvela {
namespace {

// Field widths of the two formats.
constexpr int kVersionBits = 5;
constexpr int kReadyRowBits = 6;
constexpr int kReadySpareBits = 2;
constexpr int kPartsBits = 3;
constexpr int kTypeBits = 6;
constexpr int kLevelBits = 6;
constexpr int kCountBits = 4;
constexpr int kSeedBits = 32;
constexpr int kFlagBits = 4;  // name header, answers, grid, heading

constexpr std::size_t kOwnHeaderBits = kVersionBits + kPartsBits + kFlagBits + kSeedBits;
constexpr std::size_t kPartBits = kTypeBits + kLevelBits + kCountBits;

static_assert(kMostReviewParts <= (1u << kPartsBits), "the parts field holds every count of parts");
static_assert(kMostPartProblems <= (1 << kCountBits), "the count field holds every part's count");
static_assert(ReadyReviews.size() <= (1u << kReadyRowBits), "the row field holds every ready-made review");

std::size_t SymbolsFor(std::size_t bits) { return (bits + kCodeSymbolBits - 1) / kCodeSymbolBits; }

// Fields written from the top bit of the first symbol on.
class BitWriter {
public:
  // Highest bit first, so 4 in five bits goes out as 00100. Bits of the value above the given
  // width are dropped without notice, so callers keep values within their fields.
  void Write(std::uint64_t value, int bits) {
    for (int b = bits - 1; b >= 0; --b) bits_.push_back(((value >> b) & 1u) != 0);
  }
  CodeSymbols Symbols(std::size_t count) const {
    // The symbols start at 0 and only set bits are stored, so what the fields do not reach is zero
    // padding, as RestIsZero expects. Bit 7 lands in symbol 1 with the weight 1 << 2.
    CodeSymbols symbols(count, 0);
    for (std::size_t i = 0; i < bits_.size(); ++i)
      if (bits_[i]) symbols.at(i / kCodeSymbolBits) |= static_cast<std::uint8_t>(1u << (4 - i % kCodeSymbolBits));
    return symbols;
  }

private:
  std::vector<bool> bits_;
};

class BitReader {
public:
  explicit BitReader(const CodeSymbols& data) : data_(data) {}
  std::uint64_t Read(int bits) {
    // Rebuilds the value highest bit first and moves at_ on, so the calls must follow the writer's
    // order.
    std::uint64_t value = 0;
    for (int b = 0; b < bits; ++b, ++at_)
      value = value << 1 | (static_cast<std::uint64_t>(data_.at(at_ / kCodeSymbolBits) >> (4 - at_ % kCodeSymbolBits)) & 1u);
    return value;
  }
  // The field as a row of a table. A template, since std::size_t is the
  // field's own type on a 64-bit machine and narrower in WebAssembly.
  template <class Row = std::size_t>
  Row ReadRow(int bits) {
    return static_cast<Row>(Read(bits));
  }
  // Whether every bit from here to the end is 0.
  bool RestIsZero() {
    const std::size_t total = data_.size() * kCodeSymbolBits;
    while (at_ < total)
      if (Read(1) != 0) return false;
    return true;
  }

private:
  // Only a reference: the symbols must outlive the reader.
  const CodeSymbols& data_;
  std::size_t at_ = 0;
};

SheetCodeError Error(SheetCodeFault fault, std::string text) { return {fault, std::move(text)}; }

void WriteFlags(BitWriter& out, const ReviewCode& code) {
  out.Write(code.NameHeader, 1);
  out.Write(code.Answers, 1);
  out.Write(code.Grid, 1);
  out.Write(code.Heading, 1);
}

void ReadFlags(BitReader& in, ReviewCode& code) {
  code.NameHeader = in.Read(1) != 0;
  code.Answers = in.Read(1) != 0;
  code.Grid = in.Read(1) != 0;
  code.Heading = in.Read(1) != 0;
}

// The fields add up to 5 + 6 + 1 + 4 + 2 + 32 = 50 bits, exactly ten symbols, so nothing is
// padded. Of.Ready must hold a row, which EncodeReviewCode tests before it calls.
std::string EncodeReady(const ReviewCode& code) {
  BitWriter out;
  out.Write(kReviewCodeVersion4, kVersionBits);
  out.Write(*code.Of.Ready, kReadyRowBits);
  out.Write(code.Of.LargePrint, 1);
  WriteFlags(out, code);
  out.Write(0, kReadySpareBits);
  out.Write(code.Seed, kSeedBits);
  return FrameSymbols(out.Symbols(kReadyReviewCodeLength - kCodeCheckSymbols));
}

// Needs at least one part, since the parts field holds the number less one and an empty list would
// wrap around.
std::string EncodeOwn(const ReviewCode& code) {
  BitWriter out;
  out.Write(kReviewCodeVersion5, kVersionBits);
  out.Write(code.Of.Parts.size() - 1, kPartsBits);
  WriteFlags(out, code);
  out.Write(code.Seed, kSeedBits);
  for (const ReviewPart& part : code.Of.Parts) {
    // The enum values go out as they are and ReadOwn takes them as rows of SheetTypes and
    // SheetLevels, so reordering those tables would change what printed codes say.
    out.Write(static_cast<std::uint64_t>(part.Type), kTypeBits);
    out.Write(static_cast<std::uint64_t>(part.Level), kLevelBits);
    out.Write(static_cast<std::uint64_t>(part.Count - 1), kCountBits);
  }
  return FrameSymbols(out.Symbols(OwnReviewCodeLength(code.Of.Parts.size()) - kCodeCheckSymbols));
}

std::variant<ReviewCode, SheetCodeError> ReadReady(const CodeSymbols& data) {
  BitReader in(data);
  in.Read(kVersionBits);
  const auto row = in.ReadRow(kReadyRowBits);
  // Six bits can name rows 0 to 63, so a row past the table has to be caught before ReadyReview
  // gets it.
  if (row >= ReadyReviews.size())
    return Error(SheetCodeFault::OutOfRange, "the code names ready-made review " + std::to_string(row) +
                                                 ", there are only " + std::to_string(ReadyReviews.size()));
  const bool large = in.Read(1) != 0;
  ReviewCode code;
  code.Of = ReadyReview(row, large);
  ReadFlags(in, code);
  // If set bits passed here, several codes would stand for the same review.
  if (in.Read(kReadySpareBits) != 0)
    return Error(SheetCodeFault::OutOfRange, "the code sets a bit that version 4 leaves unused");
  code.Seed = static_cast<std::uint32_t>(in.Read(kSeedBits));
  return code;
}

std::variant<ReviewCode, SheetCodeError> ReadOwn(const CodeSymbols& data) {
  BitReader in(data);
  in.Read(kVersionBits);
  const auto parts = in.ReadRow(kPartsBits) + 1;
  if (parts > kMostReviewParts)
    return Error(SheetCodeFault::OutOfRange, "the code names " + std::to_string(parts) + " parts, a review has at most " +
                                                 std::to_string(kMostReviewParts));
  // Has to come before the other fields: it makes sure the symbols hold every part, so the reads
  // below stay within them. Two parts in a code of 16 characters fail here, as theirs has 19.
  if (OwnReviewCodeLength(parts) != data.size() + kCodeCheckSymbols)
    return Error(SheetCodeFault::OutOfRange, "the code names " + std::to_string(parts) + " parts, whose code has " +
                                                 std::to_string(OwnReviewCodeLength(parts)) + " characters, not " +
                                                 std::to_string(data.size() + kCodeCheckSymbols));
  ReviewCode code;
  ReadFlags(in, code);
  code.Seed = static_cast<std::uint32_t>(in.Read(kSeedBits));
  for (std::size_t i = 0; i < parts; ++i) {
    const auto type = in.ReadRow(kTypeBits);
    const auto level = in.ReadRow(kLevelBits);
    const auto count = static_cast<std::int32_t>(in.Read(kCountBits)) + 1;
    const std::string which = "part " + std::to_string(i + 1);
    if (type >= SheetTypes.size())
      return Error(SheetCodeFault::OutOfRange, which + " names sheet type " + std::to_string(type) +
                                                   ", there are only " + std::to_string(SheetTypes.size()));
    // The bound comes first, as the right side indexes SheetLevels with level.
    if (level >= SheetLevels.size() || !HasLevel(SheetTypes[type].Type, SheetLevels[level].Level))
      return Error(SheetCodeFault::OutOfRange, which + " names level " + std::to_string(level) +
                                                   ", which sheet type " + std::string(SheetTypes[type].Name) +
                                                   " does not offer");
    code.Of.Parts.push_back({SheetTypes[type].Type, SheetLevels[level].Level, count});
  }
  // One part fills 60 of the 65 bits in its 13 symbols; the five left over must be 0.
  if (!in.RestIsZero()) return Error(SheetCodeFault::OutOfRange, "the code sets a bit after its last part");
  if (const auto fault = ReviewFault(code.Of)) return Error(SheetCodeFault::OutOfRange, "the code's review: " + *fault);
  return code;
}

bool IsReviewLength(std::size_t length) {
  if (length == kReadyReviewCodeLength) return true;
  for (std::size_t parts = 1; parts <= kMostReviewParts; ++parts)
    if (length == OwnReviewCodeLength(parts)) return true;
  return false;
}

// "13, 16, 19, 22, 25, 28 or 31"
std::string ReviewLengths() {
  std::string text = std::to_string(kReadyReviewCodeLength);
  for (std::size_t parts = 1; parts <= kMostReviewParts; ++parts)
    text += (parts == kMostReviewParts ? " or " : ", ") + std::to_string(OwnReviewCodeLength(parts));
  return text;
}

// Widens the sheet decoder's result to the three-way one. That decoder names only the sheet
// lengths, so the review lengths are added when the length is wrong.
std::variant<SheetCode, ReviewCode, SheetCodeError> FromSheet(std::variant<SheetCode, SheetCodeError> decoded) {
  if (auto* code = std::get_if<SheetCode>(&decoded)) return *code;
  SheetCodeError error = std::get<SheetCodeError>(decoded);
  if (error.Fault == SheetCodeFault::WrongLength)
    error.Text += "; a review sheet's has " + ReviewLengths();
  return error;
}

} // namespace

// One part needs 60 bits, 12 symbols, and with the check's three would have 15 characters, the
// length of a version 3 sheet code; the floor lifts it to 16 so that length alone tells them
// apart. Two parts need 76 bits, 16 symbols and so 19 characters, above the floor.
std::size_t OwnReviewCodeLength(std::size_t parts) {
  const std::size_t data = SymbolsFor(kOwnHeaderBits + parts * kPartBits);
  return std::max(data + kCodeCheckSymbols, kShortestOwnReviewCode);
}

// The review is tested before either encoder runs, because both write their fields without checks
// of their own.
std::string EncodeReviewCode(const ReviewCode& code) {
  if (const auto fault = ReviewFault(code.Of)) throw std::out_of_range(*fault);
  return code.Of.Ready ? EncodeReady(code) : EncodeOwn(code);
}

std::variant<SheetCode, ReviewCode, SheetCodeError> DecodeAnyCode(std::string_view text) {
  auto read = ReadCodeSymbols(text);
  if (const auto* error = std::get_if<SheetCodeError>(&read)) return *error;
  CodeSymbols symbols = std::move(std::get<CodeSymbols>(read));
  if (!IsReviewLength(symbols.size())) return FromSheet(DecodeSheetCode(text));
  // Tested before the fields, so that a typing slip is reported as one and not as a strange
  // version or part.
  if (!CheckHolds(symbols)) return Error(SheetCodeFault::BadCheck, "the check does not match: a character is mistyped");
  const int version = symbols.front() & 31;
  const bool ready = symbols.size() == kReadyReviewCodeLength;
  const int expected = ready ? kReviewCodeVersion4 : kReviewCodeVersion5;
  if (version != expected)
    return Error(SheetCodeFault::UnknownVersion,
                 "the code says format version " + std::to_string(version) + ", but has " +
                     std::to_string(symbols.size()) + " characters, as a review sheet's of version " +
                     std::to_string(expected));
  // Without this the readers would take the check for data, and RestIsZero would run into its bits
  // after the last part.
  symbols.resize(symbols.size() - kCodeCheckSymbols);
  auto decoded = ready ? ReadReady(symbols) : ReadOwn(symbols);
  if (const auto* error = std::get_if<SheetCodeError>(&decoded)) return *error;
  return std::get<ReviewCode>(decoded);
}

// Each kind goes to its own encoder, whose std::out_of_range passes through to the caller.
std::string EncodeAnyCode(const AnyCode& code) {
  if (const auto* sheet = std::get_if<SheetCode>(&code)) return EncodeSheetCode(*sheet);
  return EncodeReviewCode(std::get<ReviewCode>(code));
}

} // namespace morvela
