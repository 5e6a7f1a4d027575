/*
 * Looks up kinds, levels and operations in the tables of the header and fills whole sheets from
 * them. FillSheet checks the level, finds the family's rules through the kind's row, and hands
 * FillProblems a callback that draws until a candidate passes. The seeded overload wraps the other
 * one, so both fill alike.
 */
#include "problems/sheet_types.h"

#include "problems/first_fills.h"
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

// Searched, not indexed: the table starts with Add while the enum starts with Multiply.
const OperationRow& RowOf(Operation op) {
  for (const OperationRow& row : Operations)
    if (row.Op == op) return row;
  throw std::invalid_argument("no such operation");
}

bool HasLevel(TSheetType type, SheetLevel level) {
  // RowOf indexes its table unchecked, so type must be a real enumerator.
  for (const SheetLevel offered : RowOf(type).Levels)
    if (offered == level) return true;
  return false;
}

bool HasLevel(TSheetType type, SheetLevel level, FillEdition edition) {
  return edition == FillEdition::First ? HasFirstLevel(type, level) : HasLevel(type, level);
}

bool OffersCount(TSheetType type, ProblemCount count) {
  for (const ProblemCount offered : RowOf(type).Counts)
    if (offered == count) return true;
  return false;
}

ProblemCount DefaultCount(TSheetType type) {
  if (OffersCount(type, ProblemCount::Twenty)) return ProblemCount::Twenty;
  // Counts run smallest first, so the last is the largest: 15 for div-2-1, 8 for ddiv-1.
  return RowOf(type).Counts.back();
}

std::optional<Problem> TryCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  return RulesOf(RowOf(type).Family).TryCandidate(type, level, random);
}

Problem DrawCandidate(TSheetType type, SheetLevel level, RandomSource& random) {
  // There is no limit on tries: a level whose tests no pair can pass would loop for ever.
  for (;;) {
    if (const auto candidate = TryCandidate(type, level, random)) return *candidate;
  }
}

Sheet FillSheet(TSheetType type, SheetLevel level, RandomSource& random, FillEdition edition) {
  // Must come before any draw, because the drawing loops end only when a candidate passes.
  if (!HasLevel(type, level, edition)) throw std::invalid_argument("the sheet type has no such level");
  Sheet sheet;
  sheet.Type = type;
  sheet.Level = level;
  const FamilyRules& rules = RulesOf(RowOf(type).Family);
  const std::int32_t kind = RowOf(type).ProblemKind;
  if (edition == FillEdition::First) {
    // The first fills pass no caps, even for a family that has them.
    sheet.Problems = FillProblems(kind, [&] {
      for (;;)
        if (const auto candidate = TryFirstCandidate(type, level, random)) return *candidate;
    });
    // The picture-button sheets have one fill: their sheets are the same in both editions.
    if (!IsButtonType(type)) sheet.Edition = FillEdition::First;
  } else if (rules.CapsOf == nullptr) {
    sheet.Problems = FillProblems(kind, [&] { return DrawCandidate(type, level, random); });
  } else {
    sheet.Problems = FillProblems(kind, [&] { return DrawCandidate(type, level, random); }, rules.CapsOf(type, level));
  }
  return sheet;
}

Sheet FillSheet(TSheetType type, SheetLevel level, std::uint32_t seed, FillEdition edition) {
  PcgSource random(seed);
  Sheet sheet = FillSheet(type, level, random, edition);
  // The overload above sees only a random source and leaves Seed 0, so it is recorded here.
  sheet.Seed = seed;
  return sheet;
}

} // namespace morvela
