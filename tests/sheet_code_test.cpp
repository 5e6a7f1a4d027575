#include "problems/sheet_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace morvela {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::uint32_t kEdgeSeeds[] = {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x2545F491u};

// Every sheet the program can print, with the edge seeds.
std::vector<SheetCode> AllSheets() {
  std::vector<SheetCode> sheets;
  for (const SheetTypeRow& row : kButtonTypes)
    for (const ProblemCount problems : kProblemCounts)
      for (int options = 0; options < 4; ++options)
        for (const std::uint32_t seed : kEdgeSeeds)
          sheets.push_back({row.Type, problems, (options & 1) != 0, (options & 2) != 0, seed});
  return sheets;
}

std::string Describe(const SheetCode& c) {
  return std::string(RowOf(c.Type).Name) + " problems " + std::to_string(NumberOf(c.Problems)) + " name " +
         std::to_string(c.NameHeader) + " answers " + std::to_string(c.Answers) + " seed " + std::to_string(c.Seed);
}

std::string Describe2(const SheetCode& c) {
  return Describe(c) + " level " + std::string(RowOf(c.Level).Name) + " grid " + std::to_string(c.Grid);
}

// The code is written in the alphabet, reads back as its sheet, and is no
// other sheet's code among those seen.
void ExpectReadsBack(const std::string& code, const SheetCode& sheet, std::set<std::string>& seen) {
  EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos) << code;
  const auto decoded = DecodeSheetCode(code);
  ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << code << ": " << std::get<SheetCodeError>(decoded).Text;
  EXPECT_EQ(std::get<SheetCode>(decoded), sheet) << Describe2(sheet) << " -> " << code;
  EXPECT_TRUE(seen.insert(code).second) << "two sheets share " << code;
}

// The payload as the version-1 format lays it out, for codes the encoder
// refuses to make.
std::uint64_t Payload(std::uint64_t version, std::uint64_t type, std::uint64_t choice, std::uint32_t seed) {
  return version << 40 | type << 37 | choice << 34 | seed;
}

TEST(SheetCodeTest, EverySheetRoundTripsThroughTwelveAlphabetCharacters) {
  std::set<std::string> seen;
  for (const SheetCode& sheet : AllSheets()) {
    const std::string code = EncodeSheetCode(sheet);
    ASSERT_EQ(code.size(), 12u) << Describe(sheet);
    ExpectReadsBack(code, sheet, seen);
    if (HasFatalFailure()) return;
  }
}

// Codes printed on paper must still read after the program changes: these
// are pinned, checked against an independent implementation of the format.
TEST(SheetCodeTest, FormatIsStable) {
  struct Golden {
    SheetCode sheet;
    const char* code;
  };
  const Golden golden[] = {
      {{TSheetType::stOneByTwo, ProblemCount::Ten, false, false, 0u}, "100000000TH7"},
      {{TSheetType::stMixedByThree, ProblemCount::Forty, true, true, 0xFFFFFFFFu}, "1JZZZZZZZX3N"},
      {{TSheetType::stTwoByTwo, ProblemCount::Twenty, true, false, 0x2545F491u}, "158JMBX4HQKY"},
  };
  for (const Golden& g : golden) {
    EXPECT_EQ(EncodeSheetCode(g.sheet), g.code) << Describe(g.sheet);
    const auto decoded = DecodeSheetCode(g.code);
    ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << g.code;
    EXPECT_EQ(std::get<SheetCode>(decoded), g.sheet) << g.code;
  }
}

TEST(SheetCodeTest, ReadsTheWaysPeopleTypeIt) {
  const SheetCode sheet{TSheetType::stThreeByTwo, ProblemCount::Thirty, true, true, 0x0001F00Du};
  const std::string code = EncodeSheetCode(sheet);
  ASSERT_EQ(code, "1AC003W0DRG5");  // has 0s and a 1 to mistake for letters
  const char* typed[] = {
      "1ac003w0drg5",                                   // lower case
      "1AC0-03W0-DRG5",                                 // grouped with hyphens
      " 1AC0 03W0 DRG5 ",                               // grouped with spaces
      "1ACOo3WODRG5",                                   // O and o for 0
      "IAC003W0DRG5", "lAC003W0DRG5",                   // I and l for 1
      "\xEF\xBC\x91\xEF\xBC\xA1" "C003W0DRG5",            // full-width 1 and A
      "1AC0\xE3\x83\xBC" "03W0\xE3\x80\x80" "DRG5",        // long vowel mark, ideographic space
  };
  for (const char* t : typed) {
    const auto decoded = DecodeSheetCode(t);
    ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << t << ": " << std::get<SheetCodeError>(decoded).Text;
    EXPECT_EQ(std::get<SheetCode>(decoded), sheet) << t;
  }
}

struct RejectCase {
  const char* name;
  std::string text;
  SheetCodeFault fault;
  std::string mentions;  // words the message must contain
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class SheetCodeRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(SheetCodeRejectTest, SaysWhatIsWrong) {
  const RejectCase& c = GetParam();
  const auto decoded = DecodeSheetCode(c.text);
  ASSERT_TRUE(std::holds_alternative<SheetCodeError>(decoded)) << c.text;
  const SheetCodeError& error = std::get<SheetCodeError>(decoded);
  EXPECT_EQ(error.Fault, c.fault) << error.Text;
  EXPECT_NE(error.Text.find(c.mentions), std::string::npos) << error.Text;
}

using R = SheetCodeFault;
const std::string kValid = "158JMBX4HQKY";

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCodeRejectTest,
    ::testing::Values(
        RejectCase{"empty", "", R::WrongLength, "has 0"},
        RejectCase{"only_separators", " - -", R::WrongLength, "has 0"},
        RejectCase{"one_short", kValid.substr(0, 11), R::WrongLength, "has 11"},
        RejectCase{"one_long", kValid + "0", R::WrongLength, "has 13"},
        RejectCase{"twice", kValid + kValid, R::WrongLength, "has 24"},
        RejectCase{"letter_u", "158JMBU4HQKY", R::BadCharacter, "'U' at position 7"},
        RejectCase{"asterisk", "158J*BX4HQKY", R::BadCharacter, "'*' at position 5"},
        RejectCase{"tab", "158J\tMBX4HQKY", R::BadCharacter, "position 5"},
        RejectCase{"underscore", "158J_MBX4HQKY", R::BadCharacter, "'_'"},
        RejectCase{"kana", "158JMBX4HQK\xE3\x81\x82", R::BadCharacter, "'\xE3\x81\x82' (U+3042) at position 12"},
        RejectCase{"full_width_asterisk", "158J\xEF\xBC\x8A" "BX4HQKY", R::BadCharacter, "'\xEF\xBC\x8A' (U+FF0A) at position 5"},
        RejectCase{"broken_utf8", "158JMBX4HQK\xE3\x81", R::BadCharacter, "position 12"},
        // An overlong form spells no character, not the '0' its bits would make.
        RejectCase{"overlong_zero", "2JJ3R\xC0\xB0\xC0\xB0\xC0\xB0" "C1SNWK", R::BadCharacter, "U+FFFD at position 6"},
        RejectCase{"last_check_char", "158JMBX4HQKZ", R::BadCheck, "mistyped"},
        RejectCase{"first_char", "058JMBX4HQKY", R::BadCheck, "mistyped"},
        RejectCase{"version_0", FrameSheetCode(Payload(0, 1, 2, 7)), R::UnknownVersion, "version 0"},
        RejectCase{"version_2", FrameSheetCode(Payload(2, 1, 2, 7)), R::UnknownVersion, "version 2"},
        RejectCase{"version_31", FrameSheetCode(Payload(31, 1, 2, 7)), R::UnknownVersion, "version 31"},
        RejectCase{"type_5", FrameSheetCode(Payload(1, 5, 2, 7)), R::OutOfRange, "sheet type 5"},
        RejectCase{"type_7", FrameSheetCode(Payload(1, 7, 2, 7)), R::OutOfRange, "sheet type 7"},
        RejectCase{"choice_6", FrameSheetCode(Payload(1, 4, 6, 7)), R::OutOfRange, "choice 6"},
        RejectCase{"choice_7", FrameSheetCode(Payload(1, 0, 7, 7)), R::OutOfRange, "choice 7"}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

TEST(SheetCodeTest, EncoderRefusesFieldsItCannotWrite) {
  // No count at all, though 5 is a place in the list of six.
  for (const int problems : {-1, 5, 0, 7})
    EXPECT_THROW(EncodeSheetCode({TSheetType::stOneByTwo, static_cast<ProblemCount>(problems), false, false, 0}),
                 std::out_of_range);
  EXPECT_THROW(EncodeSheetCode({static_cast<TSheetType>(SheetTypes.size()), ProblemCount::Ten, false, false, 0}),
               std::out_of_range);
}

bool Rejected(const std::string& text) { return std::holds_alternative<SheetCodeError>(DecodeSheetCode(text)); }

// Every single slip and every swap of neighbours, on a code of every type,
// problem count and option with each edge seed.
// Every code with one character changed, or two neighbours swapped, is refused.
void ExpectEverySlipAndSwapCaught(const std::string& code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (const char c : kAlphabet) {
      if (c == code[i]) continue;
      std::string typo = code;
      typo[i] = c;
      ASSERT_TRUE(Rejected(typo)) << code << " with " << c << " at " << i;
    }
    if (i + 1 < code.size() && code[i] != code[i + 1]) {
      std::string swapped = code;
      std::swap(swapped[i], swapped[i + 1]);
      ASSERT_TRUE(Rejected(swapped)) << code << " swapped at " << i;
    }
  }
}

TEST(SheetCodeTest, EverySlipAndSwapIsCaught) {
  for (const SheetCode& sheet : AllSheets()) {
    ExpectEverySlipAndSwapCaught(EncodeSheetCode(sheet));
    if (HasFatalFailure()) return;
  }
}

// Two slips anywhere in the code are caught as well, on a few codes.
TEST(SheetCodeTest, EveryPairOfSlipsIsCaught) {
  const SheetCode sample[] = {
      {TSheetType::stOneByTwo, ProblemCount::Ten, false, false, 0u},
      {TSheetType::stMixedByThree, ProblemCount::Forty, true, true, 0xFFFFFFFFu},
      {TSheetType::stMixedByTwo, ProblemCount::TwentyFive, false, true, 0x80000000u},
  };
  for (const SheetCode& sheet : sample) {
    const std::string code = EncodeSheetCode(sheet);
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
}

// --- Version 2: every kind, level, count and the grid. ---

// A sheet of every kind at every level it offers and every count it offers,
// the options and the seed varying from one to the next.
// The counts as codes place them: the window's six, then large print's two.
constexpr std::array<ProblemCount, 8> kCountPlaces{ProblemCount::Ten,        ProblemCount::Fifteen,
                                                   ProblemCount::Twenty,     ProblemCount::TwentyFive,
                                                   ProblemCount::Thirty,     ProblemCount::Forty,
                                                   ProblemCount::Six,        ProblemCount::Eight};

std::vector<SheetCode> EveryKindLevelAndCount() {
  std::vector<SheetCode> sheets;
  std::size_t n = 0;
  for (const SheetTypeRow& row : SheetTypes)
    for (const SheetLevel level : row.Levels)
      for (const ProblemCount problems : row.Counts) {
        SheetCode code{row.Type, problems, (n & 1) != 0, (n & 2) != 0, kEdgeSeeds[n % std::size(kEdgeSeeds)]};
        code.Level = level;
        code.Grid = (n & 4) != 0;
        sheets.push_back(code);
        ++n;
      }
  return sheets;
}

// The sheets version 1 has always held, as they print today.
bool FitsVersion1(const SheetCode& c) {
  return IsButtonType(c.Type) && c.Level == SheetLevel::Mixed && !c.Grid && !c.Heading &&
         std::find(kProblemCounts.begin(), kProblemCounts.end(), c.Problems) != kProblemCounts.end();
}

// The sheet as its codes may name it: by the fills of now, and for a kind
// with levels also by the first fills, where the kind had the level then.
std::vector<SheetCode> Editions(SheetCode sheet) {
  std::vector<SheetCode> editions{sheet};
  sheet.Edition = FillEdition::First;
  if (!IsButtonType(sheet.Type) && HasLevel(sheet.Type, sheet.Level, FillEdition::First)) editions.push_back(sheet);
  return editions;
}

// Every kind, level, count, option and edition with the edge seeds: version
// 1's twelve characters where the sheet fits it, fourteen where the kind and
// the level are among the first 32, fifteen otherwise, and back.
TEST(SheetCodeTest, EveryKindLevelCountAndOptionRoundTrips) {
  std::set<std::string> seen;
  for (const SheetCode& kind : EveryKindLevelAndCount())
    for (SheetCode sheet : Editions(kind))
      for (int options = 0; options < 16; ++options)
        for (const std::uint32_t seed : kEdgeSeeds) {
          sheet.NameHeader = (options & 1) != 0;
          sheet.Answers = (options & 2) != 0;
          sheet.Grid = (options & 4) != 0;
          sheet.Heading = (options & 8) != 0;
          sheet.Seed = seed;
          const std::string code = EncodeSheetCode(sheet);
          const bool fitsTwo = static_cast<int>(sheet.Type) < 32 && static_cast<int>(sheet.Level) < 32;
          ASSERT_EQ(code.size(), FitsVersion1(sheet) ? 12u : fitsTwo ? 14u : 15u) << Describe2(sheet);
          EXPECT_EQ(code[0], FitsVersion1(sheet) ? '1' : fitsTwo ? '2' : '3') << code;
          ExpectReadsBack(code, sheet, seen);
          if (HasFatalFailure()) return;
        }
}

// ×1-digit's one level of carries, offered no more, is read from its codes
// as the first fills drew it; a code of the fills of now cannot name it.
TEST(SheetCodeTest, CodesOfALevelOfferedNoMoreStillRead) {
  SheetCode old{TSheetType::stMulTwoOne, ProblemCount::Twenty, true, false, 2026u};
  old.Level = SheetLevel::Carries;
  old.Edition = FillEdition::First;
  const std::string code = EncodeSheetCode(old);
  const auto decoded = DecodeSheetCode(code);
  ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << code;
  EXPECT_EQ(std::get<SheetCode>(decoded), old);
  old.Edition = FillEdition::Spread;
  EXPECT_THROW(EncodeSheetCode(old), std::out_of_range);
}

// Pinned as for version 1, checked against an independent implementation.
TEST(SheetCodeTest, VersionTwoFormatIsStable) {
  struct Golden {
    TSheetType type;
    SheetLevel level;
    ProblemCount problems;
    bool name, answers, grid;
    std::uint32_t seed;
    const char* code;
  };
  const Golden golden[] = {
      {TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Twenty, true, false, false, 0x2545F491u,
       "2A850JMBX4HBYH"},
      {TSheetType::stDivThreeTwo, SheetLevel::TwoDigitQuotient, ProblemCount::Eight, true, true, true, 0xFFFFFFFFu,
       "2JKFVZZZZZZ282"},
      // The picture-button sheets: large print, or the grid, take version 2.
      {TSheetType::stOneByTwo, SheetLevel::Mixed, ProblemCount::Six, false, false, false, 0u, "200C0000000E4T"},
      {TSheetType::stTwoByTwo, SheetLevel::Mixed, ProblemCount::Twenty, true, true, true, 12345u, "2105R000C1SSSX"},
  };
  for (const Golden& g : golden) {
    SheetCode sheet{g.type, g.problems, g.name, g.answers, g.seed};
    sheet.Level = g.level;
    sheet.Grid = g.grid;
    // Codes printed before the fills of now name the first fills; the
    // picture-button sheets have one fill, named as the fills of now.
    if (!IsButtonType(g.type)) sheet.Edition = FillEdition::First;
    EXPECT_EQ(EncodeSheetCode(sheet), g.code) << Describe2(sheet);
    const auto decoded = DecodeSheetCode(g.code);
    ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << g.code;
    EXPECT_EQ(std::get<SheetCode>(decoded), sheet) << g.code;
  }
  // Typed as people type it: lower case, grouped, full width.
  const auto typed = DecodeSheetCode("2a85-0jmb-x4hb-yh");
  ASSERT_TRUE(std::holds_alternative<SheetCode>(typed));
  EXPECT_EQ(std::get<SheetCode>(typed).Level, SheetLevel::AcrossZero);
}

struct Payload2 {
  std::uint64_t version = 2, type = 0, level = 0, edition = 0, count = 0, heading = 0;
  std::uint32_t seed = 7;
  std::string Framed() const {
    return FrameSheetCode(version << 50 | type << 45 | level << 40 | edition << 39 | count << 36 | heading << 32 | seed,
                          kSheetCodeVersion2);
  }
};

// The edition's and the heading's bits where version 2 lays them out: the
// edition the top bit of the old four-bit count, the heading the bit that was
// left 0. The picture-button sheets keep the edition's bit 0.
TEST(SheetCodeTest, VersionTwoKeepsTheEditionAndTheHeadingInTheirBits) {
  SheetCode sheet{TSheetType::stSubFourThree, ProblemCount::TwentyFive, false, false, 1000u};
  sheet.Level = SheetLevel::FromRound;
  sheet.Heading = true;
  EXPECT_EQ(EncodeSheetCode(sheet), (Payload2{.type = 19, .level = 9, .edition = 1, .count = 3, .heading = 1,
                                              .seed = 1000u}.Framed()));
  sheet.Heading = false;
  sheet.Type = TSheetType::stSubThreeThree;
  sheet.Edition = FillEdition::First;
  EXPECT_EQ(EncodeSheetCode(sheet), (Payload2{.type = 10, .level = 9, .count = 3, .seed = 1000u}.Framed()));
  SheetCode button{TSheetType::stTwoByTwo, ProblemCount::Ten, false, false, 5u};
  button.Heading = true;
  EXPECT_EQ(EncodeSheetCode(button), (Payload2{.type = 1, .heading = 1, .seed = 5u}.Framed()));
}

TEST(SheetCodeTest, EncoderRefusesALevelOrCountTheKindDoesNotOffer) {
  const struct {
    TSheetType type;
    SheetLevel level;
    ProblemCount problems;
  } refused[] = {
      {TSheetType::stSubTwoTwo, SheetLevel::FromRound, ProblemCount::Ten},     // not for sub-2-2
      {TSheetType::stAddTwoTwo, SheetLevel::NoBorrow, ProblemCount::Ten},      // a subtraction level
      {TSheetType::stOneByTwo, SheetLevel::NoCarry, ProblemCount::Ten},        // the five have only mixed
      {TSheetType::stDivTwoOne, SheetLevel::Exact, ProblemCount::Twenty},      // division stops at 15
      {TSheetType::stAddTwoTwo, SheetLevel::Mixed, ProblemCount::Forty},       // grade 2 stops at 20
      {TSheetType::stMulTwoOne, static_cast<SheetLevel>(SheetLevels.size()), ProblemCount::Ten},
  };
  for (const auto& r : refused) {
    SheetCode code{r.type, r.problems, false, false, 0};
    code.Level = r.level;
    EXPECT_THROW(EncodeSheetCode(code), std::out_of_range) << Describe(code);
  }
}

// The version-2 payload, for codes the encoder refuses to make.

// Kinds by their place in the table, levels by their value, counts by their
// place among 10 15 20 25 30 40 6 8.
INSTANTIATE_TEST_SUITE_P(
    VersionTwo, SheetCodeRejectTest,
    ::testing::Values(
        RejectCase{"v2_one_short", Payload2{}.Framed().substr(0, 13), R::WrongLength, "12, 14 or 15 characters"},
        RejectCase{"v2_version_1", Payload2{.version = 1}.Framed(), R::UnknownVersion, "version 1"},
        RejectCase{"v2_version_3", Payload2{.version = 3}.Framed(), R::UnknownVersion, "version 3"},
        // Type 31 is the first past the table; every level 5 bits hold is in it.
        RejectCase{"v2_type_31", Payload2{.type = 31}.Framed(), R::OutOfRange, "sheet type 31"},
        RejectCase{"v2_level_of_another_kind", Payload2{.type = 5, .level = 23, .edition = 1}.Framed(), R::OutOfRange,
                   "level carry-to-ones, which sheet type add-2-2 does not offer"},
        RejectCase{"v2_level_not_offered", Payload2{.type = 9, .level = 9, .edition = 1}.Framed(), R::OutOfRange,
                   "level from-round, which sheet type sub-2-2 does not offer"},
        RejectCase{"v2_level_not_offered_then", Payload2{.type = 9, .level = 9}.Framed(), R::OutOfRange,
                   "level from-round, which sheet type sub-2-2 did not offer then"},
        // ×1-digit's one level of carries is offered no more; its old codes still read.
        RejectCase{"v2_retired_level", Payload2{.type = 13, .level = 3, .edition = 1}.Framed(), R::OutOfRange,
                   "level carries, which sheet type mul-2-1 does not offer"},
        RejectCase{"v2_first_fills_of_a_new_kind", Payload2{.type = 19}.Framed(), R::OutOfRange,
                   "first fills of sheet type sub-4-3, which came after them"},
        RejectCase{"v2_level_new_since", Payload2{.type = 13, .level = 20}.Framed(), R::OutOfRange,
                   "level carry-ones, which sheet type mul-2-1 did not offer then"},
        RejectCase{"v2_button_second_fill", Payload2{.edition = 1}.Framed(), R::OutOfRange,
                   "second fill of sheet type one-by-two"},
        RejectCase{"v2_button_with_a_level", Payload2{.type = 0, .level = 1}.Framed(), R::OutOfRange,
                   "level no-carry, which sheet type one-by-two does not offer"},
        RejectCase{"v2_count_not_offered", Payload2{.type = 15, .count = 2}.Framed(), R::OutOfRange,
                   "20 problems, which sheet type div-2-1 does not offer"},
        RejectCase{"v2_count_not_offered_now", Payload2{.type = 9, .edition = 1, .count = 3}.Framed(), R::OutOfRange,
                   "25 problems, which sheet type sub-2-2 does not offer"}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

// The version-3 payload: version 2's fields with six bits for the kind and
// the level and four for the count, and two bits left 0. The flags are the
// name header, the answers, the grid and the heading, in that order.
struct Payload3 {
  std::uint64_t version = 3, type = 0, level = 0, edition = 1, count = 0, flags = 0, unused = 0;
  std::uint32_t seed = 7;
  std::uint64_t Bits() const {
    return version << 55 | type << 49 | level << 43 | edition << 42 | count << 38 | flags << 34 | unused << 32 | seed;
  }
  std::string Framed() const { return FrameSheetCode(Bits(), kSheetCodeVersion3); }
};

INSTANTIATE_TEST_SUITE_P(
    VersionThree, SheetCodeRejectTest,
    ::testing::Values(
        RejectCase{"v3_one_short", Payload3{}.Framed().substr(0, 14) + "-", R::BadCheck, "check"},
        RejectCase{"v3_version_2", Payload3{.version = 2}.Framed(), R::UnknownVersion, "14 characters, not 15"},
        RejectCase{"v3_version_4", Payload3{.version = 4}.Framed(), R::UnknownVersion, "versions 1, 2 and 3"},
        RejectCase{"v3_type_past_the_table", Payload3{.type = SheetTypes.size()}.Framed(), R::OutOfRange,
                   "sheet type " + std::to_string(SheetTypes.size())},
        RejectCase{"v3_type_63", Payload3{.type = 63}.Framed(), R::OutOfRange, "sheet type 63"},
        RejectCase{"v3_level_past_the_table", Payload3{.type = 5, .level = SheetLevels.size()}.Framed(),
                   R::OutOfRange, "level " + std::to_string(SheetLevels.size())},
        RejectCase{"v3_level_not_offered", Payload3{.type = 21, .level = 5}.Framed(), R::OutOfRange,
                   "level no-borrow, which sheet type dadd-1 does not offer"},
        RejectCase{"v3_first_fills_of_a_decimal_kind", Payload3{.type = 21, .edition = 0}.Framed(), R::OutOfRange,
                   "first fills of sheet type dadd-1, which came after them"},
        RejectCase{"v3_count_not_offered", Payload3{.type = 27, .count = 0}.Framed(), R::OutOfRange,
                   "10 problems, which sheet type ddiv-1 does not offer"},
        RejectCase{"v3_count_15", Payload3{.type = 27, .count = 15}.Framed(), R::OutOfRange, "choice 15"},
        RejectCase{"v3_unused_bit", Payload3{.type = 5, .unused = 2}.Framed(), R::OutOfRange,
                   "version 3 leaves unused"}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

// Version 3 reads every field where it stands: each kind and level the
// table has, any count the kind offers, the four options and the seed.
TEST(SheetCodeTest, VersionThreeReadsEveryKindLevelAndOption) {
  std::size_t n = 0;
  for (SheetCode sheet : EveryKindLevelAndCount()) {
    sheet.Heading = (n++ & 8) != 0;
    const std::uint64_t count = static_cast<std::uint64_t>(
        std::find(kCountPlaces.begin(), kCountPlaces.end(), sheet.Problems) - kCountPlaces.begin());
    const Payload3 payload{.type = static_cast<std::uint64_t>(sheet.Type),
                           .level = static_cast<std::uint64_t>(sheet.Level),
                           .edition = IsButtonType(sheet.Type) ? 0u : 1u,
                           .count = count,
                           .flags = std::uint64_t{sheet.NameHeader} << 3 | std::uint64_t{sheet.Answers} << 2 |
                                    std::uint64_t{sheet.Grid} << 1 | std::uint64_t{sheet.Heading},
                           .seed = sheet.Seed};
    const std::string code = payload.Framed();
    ASSERT_EQ(code.size(), 15u);
    const auto decoded = DecodeSheetCode(code);
    ASSERT_TRUE(std::holds_alternative<SheetCode>(decoded)) << code << ": " << std::get<SheetCodeError>(decoded).Text;
    EXPECT_EQ(std::get<SheetCode>(decoded), sheet) << Describe2(sheet) << " <- " << code;
  }
}

// Every code the encoder writes is the shortest format that holds its
// sheet: a kind or a level past the first 32 takes version 3.
TEST(SheetCodeTest, EveryKindAndLevelPrintsTheShortestCodeThatHoldsIt) {
  for (const SheetCode& sheet : EveryKindLevelAndCount()) {
    const std::string code = EncodeSheetCode(sheet);
    const bool fitsTwo = static_cast<int>(sheet.Type) < 32 && static_cast<int>(sheet.Level) < 32;
    EXPECT_EQ(code.size(), FitsVersion1(sheet) ? 12u : fitsTwo ? 14u : 15u) << Describe2(sheet);
  }
}

// Every single slip and every swap of neighbours on version-3 codes.
TEST(SheetCodeTest, EverySlipAndSwapIsCaughtInVersionThree) {
  for (const std::uint32_t seed : kEdgeSeeds) {
    ExpectEverySlipAndSwapCaught(Payload3{.type = 30, .level = 34, .count = 6, .flags = 5, .seed = seed}.Framed());
    if (HasFatalFailure()) return;
  }
}

// Every single slip and every swap of neighbours on a code of every kind,
// level and count.
TEST(SheetCodeTest, EverySlipAndSwapIsCaughtInVersionTwo) {
  for (const SheetCode& sheet : EveryKindLevelAndCount()) {
    const std::string code = EncodeSheetCode(sheet);
    if (code.size() != 14) continue;
    ExpectEverySlipAndSwapCaught(code);
    if (HasFatalFailure()) return;
  }
}

// Two slips anywhere in a version-2 code, on a few codes; and with two
// characters left out, such a code does not pass for one of twelve.
TEST(SheetCodeTest, EveryPairOfSlipsIsCaughtInVersionTwo) {
  std::vector<std::string> codes;
  for (const SheetCode& sheet : EveryKindLevelAndCount())
    if (sheet.Type == TSheetType::stSubFourFour || sheet.Type == TSheetType::stDivThreeTwo ||
        (sheet.Type == TSheetType::stOneByTwo && sheet.Problems == ProblemCount::Eight))
      if (sheet.Level == RowOf(sheet.Type).Levels.back() && sheet.Problems == RowOf(sheet.Type).Counts[1])
        codes.push_back(EncodeSheetCode(sheet));
  ASSERT_EQ(codes.size(), 3u);
  for (const std::string& code : codes) {
    ASSERT_EQ(code.size(), 14u);
    for (std::size_t i = 0; i < code.size(); ++i)
      for (std::size_t j = i + 1; j < code.size(); ++j) {
        std::string shortened = code;
        shortened.erase(j, 1).erase(i, 1);
        EXPECT_TRUE(Rejected(shortened)) << code << " -> " << shortened;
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
  }
}

} // namespace
} // namespace morvela
