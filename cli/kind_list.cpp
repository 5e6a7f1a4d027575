/*
 * Builds text lists of the sheet kinds and the ready reviews as strings, leaving any output to the
 * caller. The rows come from the shared tables SheetTypes and ReadyReviews, and only the sample
 * problems are kept here. Both lists go over their table twice, first to measure the widest cell
 * of each padded column and then to write the rows. Widths count characters, so × and ÷ do not
 * push columns out of line.
 */
#include "cli/kind_list.h"

#include <algorithm>
#include <array>

#include "problems/review_file.h"

namespace morvela {
namespace {

struct KindExample {
  TSheetType Type;
  std::string_view Problem;
};

// One problem of each kind, in the table's order. The five picture-button
// sheets' examples pass their fills' carry rules; the others show the case a
// teacher knows the kind by.
constexpr std::array<KindExample, SheetTypes.size()> kExamples{{
    {TSheetType::stOneByTwo, "4×37"},
    {TSheetType::stTwoByTwo, "46×28"},
    {TSheetType::stThreeByTwo, "386×47"},
    {TSheetType::stMixedByTwo, "213×32"},
    {TSheetType::stMixedByThree, "312×123"},
    {TSheetType::stAddTwoTwo, "47+38"},
    {TSheetType::stAddThreeThree, "358+247"},
    {TSheetType::stAddFourFour, "2685+4397"},
    {TSheetType::stAddThreeTwo, "476+58"},
    {TSheetType::stSubTwoTwo, "62-27"},
    {TSheetType::stSubThreeThree, "402-175"},
    {TSheetType::stSubFourFour, "5003-2748"},
    {TSheetType::stSubThreeTwo, "352-87"},
    {TSheetType::stMulTwoOne, "47×6"},
    {TSheetType::stMulThreeOne, "307×4"},
    {TSheetType::stDivTwoOne, "84÷3"},
    {TSheetType::stDivThreeOne, "156÷3"},
    {TSheetType::stDivTwoTwo, "91÷23"},
    {TSheetType::stDivThreeTwo, "672÷32"},
    {TSheetType::stSubFourThree, "1204-378"},
    {TSheetType::stAddFourThree, "4567+789"},
    {TSheetType::stDecAddTenths, "3.6+2.4"},
    {TSheetType::stDecSubTenths, "5-2.7"},
    {TSheetType::stDecAddHundredths, "3.4+2.56"},
    {TSheetType::stDecSubHundredths, "4.3-3.9"},
    {TSheetType::stDecMulOne, "2.38×4"},
    {TSheetType::stDecMulTwo, "4.05×36"},
    {TSheetType::stDecDivOne, "3.4÷4"},
    {TSheetType::stDecDivTwo, "9.6÷12"},
    {TSheetType::stDecMulDecimal, "0.45×1.3"},
    {TSheetType::stDecDivDecimal, "7.2÷0.24"},
}};

// Too few rows in kExamples would still compile, since the rest of the array is filled with zeroed
// entries. Comparing types row by row is what exposes a skipped or swapped row at build time.
constexpr bool InTableOrder() {
  for (std::size_t i = 0; i < kExamples.size(); ++i)
    if (kExamples[i].Type != SheetTypes[i].Type) return false;
  return true;
}
static_assert(InTableOrder(), "one example for each kind, in the order of SheetTypes");

// Characters, not bytes: × and ÷ take two bytes each.
std::size_t Width(std::string_view utf8) {
  std::size_t width = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "4×37" is five bytes but
  // counts as 4.
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++width;
  return width;
}

// Text already at or past the width is appended whole, with no spaces and no cut.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  for (std::size_t w = Width(text); w < width; ++w) out += ' ';
}

} // namespace

// The enumerator's value is the index, unchecked, so SheetTypes must also stand in enumerator
// order from 0. The view points at a literal and stays valid for the whole run.
std::string_view ExampleOf(TSheetType type) { return kExamples[static_cast<std::size_t>(type)].Problem; }

std::string LevelNames(TSheetType type) {
  std::string names;
  for (const SheetLevel level : RowOf(type).Levels) {
    if (!names.empty()) names += ", ";
    names += RowOf(level).Name;
  }
  return names;
}

std::string KindList(std::string_view indent) {
  std::size_t nameWidth = 0, exampleWidth = 0;
  for (const SheetTypeRow& row : SheetTypes) {
    nameWidth = std::max(nameWidth, Width(row.Name));
    exampleWidth = std::max(exampleWidth, Width(ExampleOf(row.Type)));
  }
  std::string out;
  for (const SheetTypeRow& row : SheetTypes) {
    out += indent;
    // The 2 added is the gap after the widest cell: with 2685+4397 the widest example at 9, that
    // column takes 11, and 4×37 gets 7 spaces.
    AppendPadded(out, row.Name, nameWidth + 2);
    AppendPadded(out, ExampleOf(row.Type), exampleWidth + 2);
    // The last column goes unpadded, so its varying length needs no measuring.
    out += LevelNames(row.Type);
    out += '\n';
  }
  return out;
}

std::string ReviewList(std::string_view indent) {
  std::size_t nameWidth = 0, titleWidth = 0;
  for (const ReadyReviewRow& row : ReadyReviews) {
    nameWidth = std::max(nameWidth, Width(row.Name));
    titleWidth = std::max(titleWidth, Width(row.Words));
  }
  std::string out;
  for (const ReadyReviewRow& row : ReadyReviews) {
    out += indent;
    AppendPadded(out, row.Name, nameWidth + 2);
    AppendPadded(out, row.Words, titleWidth + 2);
    for (std::size_t i = 0; i < row.Parts.size(); ++i) {
      if (i > 0) out += ' ';
      out += PartText(row.Parts[i]);
    }
    out += '\n';
  }
  return out;
}

std::string ReviewNames() {
  std::string names;
  for (const ReadyReviewRow& row : ReadyReviews) {
    if (!names.empty()) names += ", ";
    names += row.Name;
  }
  return names;
}

} // namespace morvela
