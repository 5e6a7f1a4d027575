#include "problems/sheet_types.h"

#include "problems/sheet_families.h"

#include <stdexcept>

namespace morvela {

std::optional<TSheetType> SheetTypeNamed(std::string_view name) {
  for (const SheetTypeRow& row : SheetTypes) {
    if (row.Name == name) return row.Type;
  }
  return std::nullopt;
}

std::optional<SheetLevel> SheetLevelNamed(std::string_view name) {
  for (const SheetLevelRow& row : SheetLevels) {
    if (row.Name == name) return row.Level;
  }
  return std::nullopt;
}

const OperationRow& RowOf(Operation op) {
  for (const OperationRow& row : Operations)
    if (row.Op == op) return row;
  throw std::invalid_argument("no such operation");
}

std::string KindGroupWords(const SheetTypeRow& row) {
  const std::string words(RowOf(row.Op).Words);
  return IsDecimalFamily(row.Family) ? "小数の" + words : words;
}

bool HasLevel(TSheetType type, SheetLevel level) {
  for (const SheetLevel offered : RowOf(type).Levels)
    if (offered == level) return true;
  return false;
}

bool OffersCount(TSheetType type, ProblemCount count) {
  for (const ProblemCount offered : RowOf(type).Counts)
    if (offered == count) return true;
  return false;
}

std::optional<Problem> TryCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  return RulesOf(RowOf(type).Family).TryCandidate(type, level, random);
}

Problem DrawCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  for (;;) {
    if (const auto candidate = TryCandidate(type, level, random)) return *candidate;
  }
}

Sheet FillSheet(TSheetType type, SheetLevel level, RandomSource& random) {
  if (!HasLevel(type, level)) throw std::invalid_argument("the sheet type has no such level");
  Sheet sheet;
  sheet.Type = type;
  sheet.Level = level;
  sheet.Problems = FillProblems(RowOf(type).ProblemKind, [&] { return DrawCandidate(type, level, random); });
  return sheet;
}

Sheet FillSheet(TSheetType type, SheetLevel level, std::uint32_t seed) {
  PcgSource random(seed);
  Sheet sheet = FillSheet(type, level, random);
  sheet.Seed = seed;
  return sheet;
}

} // namespace morvela
