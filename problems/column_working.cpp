/*
 * Works sums, differences and one-digit products by column, then lays the result out as rows.
 * WorkColumns checks the signs and hands over to one function per operation, each of which
 * computes the result directly and walks the digits from the ones only to find the small digits.
 * WorkColumnProblem turns these into rows: small digits, then strikes, then the answer, the first
 * two only where there are any.
 */
#include "problems/column_working.h"

#include <algorithm>
#include <stdexcept>

namespace morvela {
namespace {

// The conversion picks the overload for Number; passing the bare value on would call this function
// again.
std::int32_t DigitAt(std::int64_t value, std::int32_t place) { return DigitAt(Number(value), place); }

ColumnWorking Add(std::int64_t first, std::int64_t second) {
  ColumnWorking w{first + second, {}, {}};
  const std::int32_t places = std::max(DigitCount(first), DigitCount(second));
  std::int64_t carry = 0;
  for (std::int32_t place = 0; place < places; ++place) {
    // 58 + 67: 8 + 7 = 15 carries 1, marked over the tens; 5 + 6 + 1 = 12 carries 1 again, left
    // unmarked as no column follows.
    carry = (DigitAt(first, place) + DigitAt(second, place) + carry) / 10;
    if (carry > 0 && place + 1 < places) w.Marks.push_back({place + 1, static_cast<std::int32_t>(carry)});
  }
  return w;
}

ColumnWorking Subtract(std::int64_t first, std::int64_t second) {
  // Also ensures that the highest column never has to borrow.
  if (first < second) throw std::invalid_argument("a column subtraction needs a difference of at least 0");
  ColumnWorking w{first - second, {}, {}};
  // Whether the column to the right took a ten from this one.
  bool lent = false;
  for (std::int32_t place = 0; place < DigitCount(first); ++place) {
    const std::int32_t top = DigitAt(first, place);
    if (lent) {
      w.Struck.push_back(place);
      // A 0 first takes a ten from its left, then gives one away.
      w.Marks.push_back({place, top == 0 ? 9 : top - 1});
    }
    // A 0 that has lent counts as -1, below every digit, so the borrow runs on even over a 0. In
    // 302 - 158 the tens get 9 and the hundreds 2.
    const std::int32_t left = top - (lent ? 1 : 0);
    lent = left < DigitAt(second, place);
  }
  return w;
}

ColumnWorking MultiplyByDigit(std::int64_t first, std::int64_t second) {
  if (second > 9) throw std::invalid_argument("a column multiplication here is by one digit");
  ColumnWorking w{first * second, {}, {}};
  const std::int32_t places = DigitCount(first);
  std::int64_t carry = 0;
  for (std::int32_t place = 0; place < places; ++place) {
    // The carry stays one digit: at most 9 x 9 + 8 = 89 carries 8.
    carry = (DigitAt(first, place) * second + carry) / 10;
    if (carry > 0 && place + 1 < places) w.Marks.push_back({place + 1, static_cast<std::int32_t>(carry)});
  }
  return w;
}

} // namespace

ColumnWorking WorkColumns(Operation op, std::int64_t first, std::int64_t second) {
  if (first < 0 || second < 0) throw std::invalid_argument("column working needs non-negative numbers");
  switch (op) {
  case Operation::Add: return Add(first, second);
  case Operation::Subtract: return Subtract(first, second);
  case Operation::Multiply: return MultiplyByDigit(first, second);
  case Operation::Divide: break;
  }
  throw std::invalid_argument("division is worked in its own layout");
}

Working WorkColumnProblem(const SheetTypeRow& row, const Problem& problem) {
  const std::int64_t first = problem.First.Digits;
  const ColumnWorking columns = WorkColumns(row.Op, first, problem.Second.Digits);
  Working working;
  // Small digits and strikes are kept ones side first; a row is read from
  // its highest place.
  if (!columns.Marks.empty()) {
    // This reference is valid only until Rows grows again, so the row is filled before another is
    // added.
    WrittenRow& marks = working.Rows.emplace_back();
    marks.Role = row.Op == Operation::Subtract ? RowRole::Reduced : RowRole::Carry;
    for (auto mark = columns.Marks.rbegin(); mark != columns.Marks.rend(); ++mark)
      marks.Digits.push_back({mark->Place, mark->Digit});
  }
  if (!columns.Struck.empty()) {
    WrittenRow& struck = working.Rows.emplace_back();
    struck.Role = RowRole::Lending;
    for (auto place = columns.Struck.rbegin(); place != columns.Struck.rend(); ++place)
      struck.Digits.push_back({*place, DigitAt(first, *place), DigitMark::Struck});
  }
  working.Rows.push_back(WrittenNumber(RowRole::Answer, columns.Result, 0));
  working.Result = {columns.Result, {}};
  return working;
}

} // namespace morvela
