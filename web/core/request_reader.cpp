/*
 * Builds the lists of accepted values that ReadRequest puts into its refusals: names or numbers
 * are collected from the sheet type rows, in row order, and joined by Listed.
 */
#include "web/core/request_reader.h"

namespace morvela {

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With two items, i = 1 is already the last, giving "a or b" without a comma; a single item
    // stands bare, and an empty list gives empty text.
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

std::string KindNames() {
  std::vector<std::string> names;
  for (const SheetTypeRow& row : SheetTypes) names.emplace_back(row.Name);
  return Listed(names);
}

std::string LevelNames(TSheetType type) {
  std::vector<std::string> names;
  // RowOf serves twice: by type for the levels offered, then by level for its name.
  for (const SheetLevel level : RowOf(type).Levels) names.emplace_back(RowOf(level).Name);
  return Listed(names);
}

std::string CountNumbers(TSheetType type) {
  std::vector<std::string> numbers;
  for (const ProblemCount count : RowOf(type).Counts) numbers.push_back(std::to_string(NumberOf(count)));
  return Listed(numbers);
}

} // namespace morvela
