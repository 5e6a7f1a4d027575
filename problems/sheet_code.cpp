/*
 * Turns the settings of one sheet into a short code of five-bit symbols and reads such a code
 * back. Encoding picks the first of three formats that can hold the sheet, packs the fields into
 * one 64-bit payload and has FrameSheetCode cut that into symbols. Decoding takes the format from
 * the number of characters, tests the check, joins the symbols into the payload again and compares
 * the version inside with the format before it reads the fields. The two wider formats share one
 * writer and one reader, each given a table of field positions.
 */
#include "problems/sheet_code.h"

#include "problems/code_characters.h"
#include "problems/first_fills.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace morvela {
namespace {

constexpr std::size_t kCheckSymbols = kCodeCheckSymbols;
constexpr std::size_t kSymbolBits = kCodeSymbolBits;

// A field of a payload: its lowest bit, counted from the least significant,
// and its width.
struct Field {
  int Shift;
  int Bits;
  // Drops the lower fields, then masks the higher ones. With Bits 0 the mask is 0 and the field
  // reads as 0 whatever the payload holds, which version 2's Unused relies on.
  std::uint64_t Read(std::uint64_t payload) const { return payload >> Shift & ((std::uint64_t{1} << Bits) - 1); }
  // The field as a row of a table. A template, since std::size_t is the
  // payload's own type on a 64-bit machine and narrower in WebAssembly.
  template <class Row = std::size_t>
  Row RowIn(std::uint64_t payload) const {
    return static_cast<Row>(Read(payload));
  }
  // Does not mask, so a value too wide would spill into the field above: 8 in version 2's
  // Count{36, 3} would set bit 39, the edition. The payload builders have to make sure of the
  // range first.
  std::uint64_t Write(std::uint64_t value) const { return value << Shift; }
};

// The seed is the low 32 bits of either payload.
namespace version1 {
// The fields touch without gaps, from bit 44 down to the seed: 45 bits, nine symbols.
constexpr Field Version{40, 5}, Type{37, 3}, Count{34, 3}, Name{33, 1}, Answers{32, 1};
}
namespace version2 {
constexpr Field Version{50, 5}, Type{45, 5}, Level{40, 5}, Edition{39, 1}, Count{36, 3}, Name{35, 1}, Answers{34, 1},
    Grid{33, 1}, Heading{32, 1};
}
// Version 2's fields, the kind and the level a bit wider, a count of four
// bits, and two bits left for what sheets gain.
namespace version3 {
constexpr Field Version{55, 5}, Type{49, 6}, Level{43, 6}, Edition{42, 1}, Count{38, 4}, Name{37, 1}, Answers{36, 1},
    Grid{35, 1}, Heading{34, 1}, Unused{32, 2};
}

// The formats a code can have, told apart by their length.
constexpr std::array<const SheetCodeFormat*, 3> kFormats{&kSheetCodeVersion1, &kSheetCodeVersion2,
                                                         &kSheetCodeVersion3};

// Version 2 keeps a count as its place in the window's six and then the two
// of large print, so that the window's counts keep the places of version 1.
constexpr std::array<ProblemCount, kProblemCounts.size() + kLargePrintCounts.size()> kCodedCounts = [] {
  std::array<ProblemCount, kProblemCounts.size() + kLargePrintCounts.size()> counts{};
  std::size_t i = 0;
  // The order is part of the printed codes: a count put in between would shift the places of those
  // after it and change what old codes say.
  for (const ProblemCount count : kProblemCounts) counts[i++] = count;
  for (const ProblemCount count : kLargePrintCounts) counts[i++] = count;
  return counts;
}();

static_assert(kCodedCounts.size() <= 8, "version 2 keeps a count in three bits");
static_assert(kCodedCounts.size() <= 16, "version 3 keeps a count in four bits");

std::optional<std::uint64_t> PlaceOfCount(ProblemCount count) {
  const auto at = std::find(kCodedCounts.begin(), kCodedCounts.end(), count);
  if (at == kCodedCounts.end()) return std::nullopt;
  return static_cast<std::uint64_t>(at - kCodedCounts.begin());
}

using Symbols = CodeSymbols;

// A code's characters as read, and the format their number says.
struct ReadCode {
  Symbols Read;
  // Points to one of the constants in kFormats, so it needs no freeing, and ReadSymbols fills it
  // only after ruling out null.
  const SheetCodeFormat* Format;
};

SheetCodeError Error(SheetCodeFault fault, std::string text) { return {fault, std::move(text)}; }

// The format of a code that has this many characters.
const SheetCodeFormat* FormatOfLength(std::size_t length) {
  for (const SheetCodeFormat* format : kFormats)
    if (format->Length == length) return format;
  return nullptr;
}

const SheetCodeFormat* FormatOfVersion(int version) {
  for (const SheetCodeFormat* format : kFormats)
    if (format->Version == version) return format;
  return nullptr;
}

// "12, 14 or 15"
std::string Lengths() {
  std::string text;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0) text += i + 1 == kFormats.size() ? " or " : ", ";
    text += std::to_string(kFormats[i]->Length);
  }
  return text;
}

std::variant<ReadCode, SheetCodeError> ReadSymbols(std::string_view text) {
  auto read = ReadCodeSymbols(text);
  if (const auto* error = std::get_if<SheetCodeError>(&read)) return *error;
  Symbols symbols = std::move(std::get<CodeSymbols>(read));
  const SheetCodeFormat* format = FormatOfLength(symbols.size());
  if (format == nullptr)
    return Error(SheetCodeFault::WrongLength,
                 "a sheet code has " + Lengths() + " characters, this one has " + std::to_string(symbols.size()));
  return ReadCode{std::move(symbols), format};
}

// Version 1 wherever the sheet fits it, so that a sheet of the picture
// buttons keeps the code it has always printed.
bool FitsVersion1(const SheetCode& code) {
  // Version 1 has no field for level, grid or heading, so a sheet that differs from this in one of
  // them needs a wider format, or the setting would be lost.
  return IsButtonType(code.Type) && code.Level == SheetLevel::Mixed && ChoiceOf(code.Problems) >= 0 && !code.Grid &&
         !code.Heading;
}

std::uint64_t Version1Payload(const SheetCode& code) {
  using namespace version1;
  // The kind's value is written as it is, and ReadVersion1 uses it as a row of kButtonTypes.
  // FitsVersion1 must have passed: a negative choice would set all the bits above the count.
  return Version.Write(kSheetCodeVersion1.Version) | Type.Write(static_cast<std::uint64_t>(code.Type)) |
         Count.Write(static_cast<std::uint64_t>(ChoiceOf(code.Problems))) | Name.Write(code.NameHeader) |
         Answers.Write(code.Answers) | code.Seed;
}

// The fields of the formats that hold any sheet; Unused is 0 bits wide where
// a format leaves none.
struct WideFields {
  Field Version, Type, Level, Edition, Count, Name, Answers, Grid, Heading, Unused;
};
constexpr WideFields kVersion2Fields{version2::Version, version2::Type, version2::Level,   version2::Edition,
                                     version2::Count,   version2::Name, version2::Answers, version2::Grid,
                                     version2::Heading, Field{32, 0}};
constexpr WideFields kVersion3Fields{version3::Version, version3::Type, version3::Level,   version3::Edition,
                                     version3::Count,   version3::Name, version3::Answers, version3::Grid,
                                     version3::Heading, version3::Unused};

// Version 2 wherever its five bits hold the kind and the level, so that
// every sheet keeps the code it has printed.
bool FitsVersion2(const SheetCode& code) {
  // Five bits hold up to 31, so a kind or level of 32 is the first to need version 3. The level is
  // measured by the width of Type, which works because both fields are five bits wide.
  const std::uint64_t most = (std::uint64_t{1} << version2::Type.Bits) - 1;
  return static_cast<std::uint64_t>(code.Type) <= most && static_cast<std::uint64_t>(code.Level) <= most;
}

// The tests stand before the writing because Field::Write does not keep a value within its width.
// The kind comes first, as SheetTypes is indexed with it.
std::uint64_t WidePayload(const SheetCode& code, const SheetCodeFormat& format, const WideFields& f) {
  const auto type = static_cast<std::size_t>(code.Type);
  if (type >= SheetTypes.size()) throw std::out_of_range("no sheet type " + std::to_string(type));
  const SheetTypeRow& row = SheetTypes[type];
  if (!HasLevel(code.Type, code.Level, code.Edition))
    throw std::out_of_range("sheet type " + std::string(row.Name) + " has no level " +
                            std::to_string(static_cast<int>(code.Level)));
  // A picture-button sheet writes 0 here whatever its Edition says, and ReadWide gives it back as
  // Spread.
  const bool spread = code.Edition == FillEdition::Spread && !IsButtonType(code.Type);
  const std::optional<std::uint64_t> count = PlaceOfCount(code.Problems);
  if (!count || !OffersCount(code.Type, code.Problems))
    throw std::out_of_range("sheet type " + std::string(row.Name) + " offers no sheet of " +
                            std::to_string(NumberOf(code.Problems)) + " problems");
  return f.Version.Write(static_cast<std::uint64_t>(format.Version)) | f.Type.Write(type) |
         f.Level.Write(static_cast<std::uint64_t>(code.Level)) | f.Edition.Write(spread) | f.Count.Write(*count) |
         f.Name.Write(code.NameHeader) | f.Answers.Write(code.Answers) | f.Grid.Write(code.Grid) |
         f.Heading.Write(code.Heading) | code.Seed;
}

std::variant<SheetCode, SheetCodeError> ReadVersion1(std::uint64_t payload) {
  using namespace version1;
  const auto type = Type.RowIn(payload);
  if (type >= kButtonTypes.size())
    return Error(SheetCodeFault::OutOfRange, "the code names sheet type " + std::to_string(type) +
                                                 ", there are only " + std::to_string(kButtonTypes.size()));
  // Three bits also allow 6 and 7, beyond the six choices, so the lookup may come back empty.
  const auto choice = static_cast<int>(Count.Read(payload));
  const std::optional<ProblemCount> problems = ProblemCountAtChoice(choice);
  if (!problems)
    return Error(SheetCodeFault::OutOfRange,
                 "the code names problem-count choice " + std::to_string(choice) + ", the choices are 0 to 5");
  // Level, grid, heading and edition have no field in version 1 and keep the defaults of
  // SheetCode.
  SheetCode code;
  code.Type = kButtonTypes[type].Type;
  code.Problems = *problems;
  code.NameHeader = Name.Read(payload) != 0;
  code.Answers = Answers.Read(payload) != 0;
  code.Seed = static_cast<std::uint32_t>(payload);
  return code;
}

// The tests build on each other: the edition is judged by the kind, the level by both, and the
// tables are indexed only after their bounds have been tested.
std::variant<SheetCode, SheetCodeError> ReadWide(std::uint64_t payload, const SheetCodeFormat& format,
                                                 const WideFields& f) {
  const auto type = f.Type.RowIn(payload);
  if (type >= SheetTypes.size())
    return Error(SheetCodeFault::OutOfRange, "the code names sheet type " + std::to_string(type) +
                                                 ", there are only " + std::to_string(SheetTypes.size()));
  const SheetTypeRow& row = SheetTypes[type];
  // The picture-button sheets have one fill, named by 0.
  if (IsButtonType(row.Type) && f.Edition.Read(payload) != 0)
    return Error(SheetCodeFault::OutOfRange,
                 "the code names a second fill of sheet type " + std::string(row.Name) + ", which has one");
  // Bit 1 means Spread and 0 means First, except for picture-button sheets, whose 0 stands for
  // Spread.
  const FillEdition edition =
      f.Edition.Read(payload) != 0 || IsButtonType(row.Type) ? FillEdition::Spread : FillEdition::First;
  if (edition == FillEdition::First && FirstLevelsOf(row.Type).empty())
    return Error(SheetCodeFault::OutOfRange, "the code names the first fills of sheet type " +
                                                 std::string(row.Name) + ", which came after them");
  const auto level = f.Level.RowIn(payload);
  if (level >= SheetLevels.size())
    return Error(SheetCodeFault::OutOfRange, "the code names level " + std::to_string(level) + ", there are only " +
                                                 std::to_string(SheetLevels.size()));
  if (!HasLevel(row.Type, SheetLevels[level].Level, edition))
    return Error(SheetCodeFault::OutOfRange, "the code names level " + std::string(SheetLevels[level].Name) +
                                                 ", which sheet type " + std::string(row.Name) +
                                                 (edition == FillEdition::First ? " did not offer then"
                                                                                 : " does not offer"));
  // In version 2 three bits cannot pass the eight places; in version 3 four bits can say 8 to 15,
  // which are refused.
  const auto place = f.Count.RowIn(payload);
  if (place >= kCodedCounts.size())
    return Error(SheetCodeFault::OutOfRange, "the code names problem-count choice " + std::to_string(place) +
                                                 ", the choices are 0 to " + std::to_string(kCodedCounts.size() - 1));
  if (!OffersCount(row.Type, kCodedCounts[place]))
    return Error(SheetCodeFault::OutOfRange, "the code names " + std::to_string(NumberOf(kCodedCounts[place])) +
                                                 " problems, which sheet type " + std::string(row.Name) +
                                                 " does not offer");
  // Can fail for version 3 alone, as version 2's Unused is 0 bits wide.
  if (f.Unused.Read(payload) != 0)
    return Error(SheetCodeFault::OutOfRange,
                 "the code sets a bit that version " + std::to_string(format.Version) + " leaves unused");
  SheetCode code;
  code.Type = row.Type;
  code.Level = SheetLevels[level].Level;
  code.Problems = kCodedCounts[place];
  code.NameHeader = f.Name.Read(payload) != 0;
  code.Answers = f.Answers.Read(payload) != 0;
  code.Grid = f.Grid.Read(payload) != 0;
  code.Heading = f.Heading.Read(payload) != 0;
  code.Edition = edition;
  code.Seed = static_cast<std::uint32_t>(payload);
  return code;
}

// Anything but versions 1 and 2 is read with version 3's fields, so a new format needs its own
// branch here besides its entry in kFormats.
std::variant<SheetCode, SheetCodeError> ReadPayload(std::uint64_t payload, const SheetCodeFormat& format) {
  if (format.Version == kSheetCodeVersion1.Version) return ReadVersion1(payload);
  if (format.Version == kSheetCodeVersion2.Version) return ReadWide(payload, format, kVersion2Fields);
  return ReadWide(payload, format, kVersion3Fields);
}

} // namespace

// Takes the payload five bits at a time from the top. Version 1 has nine data symbols, so the
// first comes from a shift of 5 * 8 = 40, just where its version field lies, and the version leads
// the code.
std::string FrameSheetCode(std::uint64_t payload, const SheetCodeFormat& format) {
  const std::size_t data = format.Length - kCheckSymbols;
  Symbols symbols(data);
  for (std::size_t i = 0; i < data; ++i)
    symbols[i] = static_cast<std::uint8_t>((payload >> (kSymbolBits * (data - 1 - i))) & 31u);
  return FrameSymbols(std::move(symbols));
}

// Tried from the narrowest on, since a sheet that fits version 1 can fit the wider ones too and
// would then get another code. WidePayload may throw std::out_of_range.
std::string EncodeSheetCode(const SheetCode& code) {
  if (FitsVersion1(code)) return FrameSheetCode(Version1Payload(code), kSheetCodeVersion1);
  if (FitsVersion2(code)) return FrameSheetCode(WidePayload(code, kSheetCodeVersion2, kVersion2Fields), kSheetCodeVersion2);
  return FrameSheetCode(WidePayload(code, kSheetCodeVersion3, kVersion3Fields), kSheetCodeVersion3);
}

std::variant<SheetCode, SheetCodeError> DecodeSheetCode(std::string_view text) {
  const auto read = ReadSymbols(text);
  if (const auto* error = std::get_if<SheetCodeError>(&read)) return *error;
  // These refer into read, which therefore has to stay alive to the end.
  const Symbols& symbols = std::get<ReadCode>(read).Read;
  const SheetCodeFormat& format = *std::get<ReadCode>(read).Format;
  if (!CheckHolds(symbols))
    return Error(SheetCodeFault::BadCheck, "the check does not match: a character is mistyped");

  std::uint64_t payload = 0;
  // Joins the data symbols, first one highest, and leaves out the check at the end. The sum on the
  // left avoids an unsigned subtraction that could wrap.
  for (std::size_t i = 0; i + kCheckSymbols < symbols.size(); ++i) payload = payload << kSymbolBits | symbols[i];
  // The version is the first character in either format.
  const auto version = static_cast<int>(payload >> (format.PayloadBits - kSymbolBits));
  // Length and version must agree, because the length chose the fields that will be read.
  if (version == format.Version) return ReadPayload(payload, format);
  // A known version at the wrong length gets a message with both lengths: for version 1 in a code
  // of 14 characters it says that such codes have 12.
  if (const SheetCodeFormat* other = FormatOfVersion(version))
    return Error(SheetCodeFault::UnknownVersion, "the code says format version " + std::to_string(version) +
                                                     ", whose codes have " + std::to_string(other->Length) +
                                                     " characters, not " + std::to_string(format.Length));
  return Error(SheetCodeFault::UnknownVersion, "the code is of format version " + std::to_string(version) +
                                                   ", this program reads versions 1, 2 and 3");
}

} // namespace morvela
