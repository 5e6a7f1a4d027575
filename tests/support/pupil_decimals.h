#pragma once

// Decimal column arithmetic as a pupil works it, digit by digit, written
// here for the tests alone: nothing of the program's arithmetic is used, only
// its Number as the problem's data. Places count as on paper: 0 the ones, 1
// the tens, -1 the tenths.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "problems/number.h"
#include "problems/problem_table.h"
#include "problems/sheet_types.h"

namespace morvela::pupil {

// A number's digits by place, as it is written: 0.25 is 0 at 0, 2 at -1, 5 at -2.
using Digits = std::map<int, int>;

inline Digits DigitsOf(const Number& n) {
  std::string text = std::to_string(n.Digits);
  if (static_cast<int>(text.size()) <= n.Places) text.insert(0, static_cast<std::size_t>(n.Places + 1) - text.size(), '0');
  Digits digits;
  const int count = static_cast<int>(text.size());
  for (int i = 0; i < count; ++i) digits[count - 1 - i - n.Places] = text[static_cast<std::size_t>(i)] - '0';
  return digits;
}

inline int At(const Digits& d, int place) {
  const auto it = d.find(place);
  return it == d.end() ? 0 : it->second;
}
inline int Highest(const Digits& d) { return d.empty() ? 0 : d.rbegin()->first; }
inline int Lowest(const Digits& d) { return d.empty() ? 0 : d.begin()->first; }

// Without 0s before the ones' first digit nor after the point's last.
inline Digits Trimmed(Digits d) {
  while (!d.empty() && d.rbegin()->first > 0 && d.rbegin()->second == 0) d.erase(std::prev(d.end()));
  while (!d.empty() && d.begin()->first < 0 && d.begin()->second == 0) d.erase(d.begin());
  if (d.empty() || Lowest(d) > 0) d[0] = At(d, 0);
  for (int p = Lowest(d); p <= 0; ++p) d[p] = At(d, p);
  return d;
}

// The digits as written, with a point before the tenths: 6.4, 0.06, 24.
inline std::string Text(const Digits& d) {
  std::string text;
  for (int p = Highest(d); p >= Lowest(d); --p) {
    if (p == -1) text += '.';
    text += static_cast<char>('0' + At(d, p));
  }
  return text;
}

inline bool IsZero(const Digits& d) {
  return std::all_of(d.begin(), d.end(), [](const auto& e) { return e.second == 0; });
}

// -1, 0 or 1 as a is smaller than, equal to or larger than b.
inline int Compare(const Digits& a, const Digits& b) {
  for (int p = std::max(Highest(a), Highest(b)); p >= std::min(Lowest(a), Lowest(b)); --p)
    if (At(a, p) != At(b, p)) return At(a, p) < At(b, p) ? -1 : 1;
  return 0;
}

struct ColumnWork {
  Digits Answer;               // every column worked, its 0s after the point kept (6.40)
  std::set<int> Carries;       // the places a carry went into
  std::set<int> Lending;       // the top number's places that lent
  std::map<int, int> Reduced;  // what each lending place is left with
};

// Column by column from the last place either number has.
inline ColumnWork Add(const Digits& a, const Digits& b) {
  ColumnWork w;
  const int low = std::min(Lowest(a), Lowest(b)), high = std::max(Highest(a), Highest(b));
  int carry = 0;
  for (int p = low; p <= high; ++p) {
    const int sum = At(a, p) + At(b, p) + carry;
    w.Answer[p] = sum % 10;
    carry = sum / 10;
    if (carry > 0) w.Carries.insert(p + 1);
  }
  if (carry > 0) w.Answer[high + 1] = carry;
  return w;
}

inline ColumnWork Subtract(const Digits& a, const Digits& b) {
  ColumnWork w;
  const int low = std::min(Lowest(a), Lowest(b)), high = Highest(a);
  bool lent = false;  // whether the column on the right took a ten from this one
  for (int p = low; p <= high; ++p) {
    int top = At(a, p);
    if (lent) {
      w.Lending.insert(p);
      w.Reduced[p] = top == 0 ? 9 : top - 1;
      top -= 1;
    }
    lent = top < At(b, p);
    w.Answer[p] = (top + (lent ? 10 : 0)) - At(b, p);
  }
  // A difference has no 0s before its first digit above the ones.
  while (Highest(w.Answer) > 0 && At(w.Answer, Highest(w.Answer)) == 0) w.Answer.erase(Highest(w.Answer));
  return w;
}

// Worked as whole numbers, right-aligned: each partial product digit by
// digit with its carries, then added; the point counted from the right.
struct ProductWork {
  std::vector<std::int64_t> Partials;  // one for each digit of the multiplier that is not 0, ones first
  Digits Answer;                       // every place worked, its 0s after the point kept
  int Places = 0;
};

inline std::vector<int> WholeDigits(std::int64_t value) {
  std::vector<int> digits;  // ones first
  do {
    digits.push_back(static_cast<int>(value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

inline ProductWork Multiply(const Number& a, const Number& b) {
  ProductWork w;
  w.Places = a.Places + b.Places;
  const std::vector<int> top = WholeDigits(a.Digits), under = WholeDigits(b.Digits);
  std::map<int, int> columns;  // column from the right -> the digits added there
  for (std::size_t j = 0; j < under.size(); ++j) {
    if (under[j] == 0) continue;
    std::int64_t partial = 0, scale = 1;
    int carry = 0;
    for (std::size_t i = 0; i <= top.size(); ++i) {
      const int value = (i < top.size() ? top[i] * under[j] : 0) + carry;
      if (i == top.size() && value == 0) break;
      partial += (value % 10) * scale;
      columns[static_cast<int>(i + j)] += value % 10;
      carry = value / 10;
      scale *= 10;
    }
    w.Partials.push_back(partial);
  }
  int carry = 0, column = 0;
  Digits whole;
  for (; column <= (columns.empty() ? 0 : columns.rbegin()->first) || carry > 0; ++column) {
    const int sum = (columns.count(column) ? columns[column] : 0) + carry;
    whole[column] = sum % 10;
    carry = sum / 10;
  }
  while (whole.size() > 1 && whole.rbegin()->second == 0) whole.erase(std::prev(whole.end()));
  for (const auto& [c, digit] : whole) w.Answer[c - w.Places] = digit;
  for (int p = Lowest(w.Answer); p <= 0; ++p) w.Answer[p] = At(w.Answer, p);
  return w;
}

// A long division worked place by place down to a place, with both points
// first moved by the divisor's places.
struct DivisionWork {
  int Shift = 0;
  Digits Quotient;   // every written digit, at its place: 0s from the ones on, none before the first above it
  Digits Remainder;  // in the dividend's own units, 0s to its ones
  int Steps = 0;     // quotient digits that are not 0
  int AddedZeros = 0;  // 0s written at the moved dividend's end, to move its point or to divide on
  bool ComesOut = false;
};

inline DivisionWork DivideTo(const Number& dividend, const Number& divisor, int last) {
  DivisionWork w;
  w.Shift = divisor.Places;
  std::int64_t by = divisor.Digits;
  Digits moved;
  for (const auto& [p, digit] : DigitsOf(dividend)) moved[p + w.Shift] = digit;
  // A whole dividend moved past its ones, and one divided on past its last
  // digit, is written with 0s down to the place worked to.
  w.AddedZeros = std::max(0, Lowest(moved) - last);
  std::int64_t left = 0;
  bool started = false;
  for (int p = Highest(moved); p >= last; --p) {
    left = left * 10 + At(moved, p);
    const std::int64_t digit = left / by;
    left -= digit * by;
    if (digit > 0) ++w.Steps;
    if (digit > 0 || started || p <= 0) {
      w.Quotient[p] = static_cast<int>(digit);
      started = true;
    }
  }
  // What is left, with the dividend's digits after the stop brought down,
  // its point where the dividend's stood.
  std::int64_t rest = left;
  int restLast = last;
  for (int p = last - 1; p >= Lowest(moved); --p) {
    rest = rest * 10 + At(moved, p);
    restLast = p;
  }
  w.ComesOut = rest == 0;
  // rest counts units of restLast in the moved dividend, restLast - Shift
  // in the dividend's own.
  Number asNumber{rest, 0};
  for (int k = restLast - w.Shift; k > 0; --k) asNumber.Digits *= 10;
  asNumber.Places = std::max(0, w.Shift - restLast);
  w.Remainder = DigitsOf(asNumber);
  return w;
}

// The first place at which the divisor goes into the dividend.
inline int LeadingPlace(const Number& dividend, const Number& divisor) {
  for (int p = 6; p > -10; --p) {
    // divisor x 10^p <= dividend, compared digit by digit.
    Digits scaled;
    for (const auto& [q, digit] : DigitsOf(divisor)) scaled[q + p] = digit;
    if (Compare(scaled, DigitsOf(dividend)) <= 0) return p;
  }
  return -10;
}

// The place a division that asks nothing is worked to: on until nothing is
// left, at most eight places.
inline std::optional<int> PlaceItComesOut(const Number& dividend, const Number& divisor) {
  for (int last = std::min(0, -(dividend.Places - divisor.Places)); last >= -8; --last)
    if (DivideTo(dividend, divisor, last).ComesOut) return last;
  return std::nullopt;
}

// The place a stop works the quotient to, and for a rounding one the place
// it rounds at.
struct StopPlaces {
  int Last = 0;
  std::optional<int> RoundAt;
};

inline StopPlaces PlacesFor(const Problem& p) {
  switch (p.Stop) {
  case QuotientStop::OnesRemainder: return {0, {}};
  case QuotientStop::TenthsRemainder: return {-1, {}};
  case QuotientStop::RoundTenths: return {-2, -1};
  case QuotientStop::RoundTwoFigures: {
    const int at = std::min(LeadingPlace(p.First, p.Second) - 1, 0);
    return {at - 1, at};
  }
  case QuotientStop::AsKind: break;
  }
  return {PlaceItComesOut(p.First, p.Second).value_or(-8), {}};
}

// Half up at the place, from the digits worked one place further.
inline Digits RoundedAt(const Digits& worked, int place) {
  Digits rounded;
  for (const auto& [p, digit] : worked)
    if (p >= place) rounded[p] = digit;
  if (At(worked, place - 1) >= 5) {
    int p = place;
    while (true) {
      const int digit = At(rounded, p) + 1;
      rounded[p] = digit % 10;
      if (digit < 10) break;
      ++p;
    }
  }
  for (int p = place; p <= 0; ++p) rounded[p] = At(rounded, p);
  return rounded;
}

// The answer as the textbook writes it: 6.4, 4, 0.06, 24 あまり 0.2, 約 2.4.
inline std::string AnswerText(Operation op, const Problem& p) {
  const Digits a = DigitsOf(p.First), b = DigitsOf(p.Second);
  switch (op) {
  case Operation::Add: return Text(Trimmed(Add(a, b).Answer));
  case Operation::Subtract: return Text(Trimmed(Subtract(a, b).Answer));
  case Operation::Multiply: return Text(Trimmed(Multiply(p.First, p.Second).Answer));
  case Operation::Divide: break;
  }
  const StopPlaces places = PlacesFor(p);
  const DivisionWork w = DivideTo(p.First, p.Second, places.Last);
  if (places.RoundAt) return "約 " + Text(RoundedAt(w.Quotient, *places.RoundAt));
  if (p.Stop == QuotientStop::AsKind) {
    const std::string q = Text(Trimmed(w.Quotient));
    return w.ComesOut ? q : q + " あまり " + Text(Trimmed(w.Remainder));
  }
  return Text(w.Quotient) + " あまり " + Text(Trimmed(w.Remainder));
}

} // namespace morvela::pupil
