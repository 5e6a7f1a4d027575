#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "problems/problem_count.h"
#include "problems/problem_table.h"
#include "problems/sheet_types.h"

namespace morvela {

// How the kinds are offered to a teacher, the same in the window and the
// browser page: their order under their operations, their words, and what a
// kind falls back to when a choice kept from before is not its own.

// The kinds of an operation, of whole numbers or of decimals, in the order a
// school year meets them: by the digits of the second number, then of the
// first (2けた×1けた before 1けた×2けた), the table's order otherwise.
std::vector<TSheetType> KindsOf(Operation op, bool decimals = false);

// A heading the kinds are offered under: an operation's words (たし算) and
// its whole-number kinds, or the decimal ones' (小数のたし算) and theirs.
struct KindGroup {
  Operation Op = Operation::Add;
  bool Decimals = false;
  std::string Words;
  std::vector<TSheetType> Kinds;
};

// Every group with kinds: the operations in the order of Operations, then
// the decimals of each in the same order; every kind in exactly one.
std::vector<KindGroup> KindGroups();

// A kind within its operation by its digits: the heading's words after the
// operation (かけ算の筆算 3けた×2けた gives 3けた×2けた).
std::string_view LabelOf(TSheetType type);

// A count of problems in words: 10題, and 6題（大きな字） for large print.
std::string LabelOf(ProblemCount count);

// A problem of the kind written out with its operation's sign: 358＋247, and
// what a decimal division asks after it: 13.6÷3（商は一の位まで、あまりも出す）.
std::string ProblemText(TSheetType type, const Problem& problem);

// The level a kind is printed at when `wanted` is not one of its own: いろいろ
// (Mixed), the first of every kind's.
SheetLevel LevelOffered(TSheetType type, SheetLevel wanted);

// The count of problems a kind is printed with when `wanted` is not one of
// its own: the largest of its counts below it, or else its smallest.
ProblemCount CountOffered(TSheetType type, std::int64_t wanted);
inline ProblemCount CountOffered(TSheetType type, ProblemCount wanted) {
  return CountOffered(type, static_cast<std::int64_t>(NumberOf(wanted)));
}

} // namespace morvela
