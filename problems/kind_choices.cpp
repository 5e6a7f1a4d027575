/*
 * Turns the table of sheet kinds into what a teacher chooses from: kinds sorted within an
 * operation, then grouped under headings, with labels and with fallbacks for levels and counts.
 * KindGroups builds on KindsOf, and no state is kept between calls.
 */
#include "problems/kind_choices.h"

#include <algorithm>

#include "problems/number.h"
#include "problems/sheet_families.h"

namespace morvela {

std::vector<TSheetType> KindsOf(Operation op, bool decimals) {
  std::vector<const SheetTypeRow*> rows;
  for (const SheetTypeRow& row : SheetTypes)
    if (row.Op == op && IsDecimalFamily(row.Family) == decimals) rows.push_back(&row);
  // The sort must be stable: kinds with equal digit counts compare as equal and would otherwise
  // come in an unspecified order.
  std::stable_sort(rows.begin(), rows.end(), [](const SheetTypeRow* a, const SheetTypeRow* b) {
    if (a->SecondDigits.Most != b->SecondDigits.Most) return a->SecondDigits.Most < b->SecondDigits.Most;
    return a->FirstDigits.Most < b->FirstDigits.Most;
  });
  std::vector<TSheetType> kinds;
  kinds.reserve(rows.size());
  for (const SheetTypeRow* row : rows) kinds.push_back(row->Type);
  return kinds;
}

std::vector<KindGroup> KindGroups() {
  std::vector<KindGroup> groups;
  for (const bool decimals : {false, true})
    for (const OperationRow& operation : Operations) {
      KindGroup group{operation.Op, decimals, std::string(operation.Words), KindsOf(operation.Op, decimals)};
      // Skipping empty groups lets a caller take the first kind of any group.
      if (group.Kinds.empty()) continue;
      if (decimals) group.Words = "小数の" + group.Words;
      groups.push_back(std::move(group));
    }
  return groups;
}

std::string_view LabelOf(TSheetType type) {
  const std::string_view heading = RowOf(type).Heading;
  // Cuts at the first space; a heading without one is returned whole.
  const std::size_t space = heading.find(' ');
  return space == std::string_view::npos ? heading : heading.substr(space + 1);
}

std::string LabelOf(ProblemCount count) {
  return std::to_string(NumberOf(count)) + (IsLargePrint(count) ? "題（大きな字）" : "題");
}

std::string ProblemText(TSheetType type, const Problem& problem) {
  const std::string text = ToText(problem.First) + std::string(RowOf(RowOf(type).Op).Sign) + ToText(problem.Second);
  const std::string_view asked = AskedWords(problem.Stop);
  return asked.empty() ? text : text + "（" + std::string(asked) + "）";
}

SheetLevel LevelOffered(TSheetType type, SheetLevel wanted) {
  return HasLevel(type, wanted) ? wanted : RowOf(type).Levels.front();
}

ProblemCount CountOffered(TSheetType type, std::int64_t wanted) {
  const std::span<const ProblemCount> counts = RowOf(type).Counts;
  // Keeps the last count not above `wanted`, the largest only while Counts runs upwards. With
  // counts 6 and 10, 8 gives 6; so does 3, as the front one stands.
  ProblemCount offered = counts.front();
  for (const ProblemCount count : counts)
    if (NumberOf(count) <= wanted) offered = count;
  return offered;
}

} // namespace morvela
