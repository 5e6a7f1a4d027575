// The decimal kinds' fills, level by level: every problem of thousands of
// sheets worked afresh digit by digit (support/pupil_decimals.h) and sorted
// into the levels of docs/kinds.md by rules written here, each rule on its
// own, so that a problem meeting two would show. Its answer is checked
// against the one worked here too.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "problems/sheet_families.h"
#include "problems/sheet_types.h"
#include "support/pupil_decimals.h"

namespace morvela {
namespace {

using pupil::Digits;

// Seeds run from 1 to this number for each kind and level, and every filled slot of each sheet is
// sorted, so raising it lengthens the run of all the cases.
constexpr int kSheets = 2000;

// As a pupil writes a number: no 0 at a decimal's end, none before its
// digits but the one before a point.
bool Written(const Number& n) { return n.Digits > 0 && n.Places >= 0 && (n.Places == 0 || n.Digits % 10 != 0); }
bool Below(const Digits& d, int value) { return pupil::Compare(d, pupil::DigitsOf(Number{value})) < 0; }
// Counts the digits as they are laid out, the 0 before a point included: 0.45 is three digits, as
// 4.05 is, while 12.34 is four.
int WrittenDigits(const Number& n) { return static_cast<int>(pupil::DigitsOf(n).size()); }
// The digit at the number's last place, as worked.
int LastDigit(const Digits& d) { return d.begin()->second; }

// Every level of the kind whose rule the problem meets, by the rules of
// docs/kinds.md; the problem's numbers outside the kind's give none.
using Rules = std::map<SheetLevel, bool>;

// An empty result means that the numbers lie outside the kind, and a result with all its rules
// false that they are inside it but fit no level. LevelsMet gives an empty set for both, which the
// test refuses.
Rules TenthsRules(Operation op, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  const Digits da = pupil::DigitsOf(a), db = pupil::DigitsOf(b);
  // The bounds are on the values, not on the digits stored: 99.9 is 999 with one place and passes,
  // 100 does not.
  const bool term = Written(a) && Written(b) && a.Places <= 1 && b.Places <= 1 && Below(da, 100) && Below(db, 100);
  const bool bothDecimal = a.Places == 1 && b.Places == 1;
  Rules rules;
  if (!term || (a.IsWhole() && b.IsWhole())) return rules;
  if (op == Operation::Add) {
    const pupil::ColumnWork w = pupil::Add(da, db);
    if (!Below(w.Answer, 100)) return rules;
    // No carry at all is allowed here, so 8.2 + 5.3, where the ones carry into the tens, meets
    // none of these rules. Both tenths digits are 1 to 9, so a 0 in the answer's tenths means they
    // made 10 and carried; this rule and ZeroTenths cannot both hold.
    rules[SheetLevel::NoCarry] = bothDecimal && w.Carries.empty();
    // Carries holds the places carried into, 0 being the ones. 4.6 + 2.7 makes 13 tenths: 3 stays
    // and 1 goes to the ones. 3.6 + 2.4 carries there too, but leaves 0 tenths, and the second
    // test keeps it for ZeroTenths.
    rules[SheetLevel::CarryToOnes] = bothDecimal && w.Carries.count(0) && pupil::At(w.Answer, -1) != 0;
    rules[SheetLevel::ZeroTenths] = bothDecimal && pupil::At(w.Answer, -1) == 0;
    rules[SheetLevel::WholeAndDecimal] = a.IsWhole() != b.IsWhole();
    return rules;
  }
  // The first number must be the larger, so a difference of 0 is refused as well. A whole second
  // number is refused too, which is why WholeAndDecimal below need look at the first number alone.
  if (pupil::Compare(da, db) <= 0 || b.IsWhole()) return rules;
  const pupil::ColumnWork w = pupil::Subtract(da, db);
  rules[SheetLevel::NoBorrow] = bothDecimal && w.Lending.empty() && pupil::At(w.Answer, -1) != 0;
  // Needs no test for 0 tenths: the ones lend when the upper tenths digit is the smaller, and with
  // both digits 1 to 9 that leaves 2 to 9. In 6.2 - 3.5 the tenths become 12 - 5 = 7.
  rules[SheetLevel::BorrowFromOnes] = bothDecimal && w.Lending.count(0);
  // Equal tenths digits give this, whether or not the ones borrow from the tens: 12.3 - 5.3
  // belongs here just as 7.3 - 5.3 does.
  rules[SheetLevel::ZeroTenths] = bothDecimal && pupil::At(w.Answer, -1) == 0;
  rules[SheetLevel::WholeAndDecimal] = a.IsWhole();
  return rules;
}

Rules HundredthsRules(Operation op, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  const Digits da = pupil::DigitsOf(a), db = pupil::DigitsOf(b);
  Rules rules;
  if (!Written(a) || !Written(b) || a.Places > 3 || b.Places > 3 || !Below(da, 100) || !Below(db, 100)) return rules;
  if (a.IsWhole() && b.IsWhole()) return rules;
  // Stands before the subtraction so that Subtract is given a larger first number.
  if (op == Operation::Subtract && pupil::Compare(da, db) <= 0) return rules;
  const Digits answer = op == Operation::Add ? pupil::Add(da, db).Answer : pupil::Subtract(da, db).Answer;
  if (op == Operation::Add && !Below(answer, 100)) return rules;
  const bool both2 = a.Places == 2 && b.Places == 2;
  // The answer is looked at as worked, before its end 0s go: 2.35 + 1.65 is 4.00 and counts. The
  // test of the lowest place keeps out a whole answer such as 10, whose 0 has to stay.
  const bool zeroAtEnd = pupil::Lowest(answer) < 0 && LastDigit(answer) == 0;
  const bool belowOne = Below(answer, 1);
  const auto oneOrTwo = [](const Number& n) { return n.Places == 1 || n.Places == 2; };
  rules[SheetLevel::SamePlaces] = both2 && !belowOne && !zeroAtEnd;
  // The longer number's last digit is not 0 and meets an empty place, so the answer cannot end in
  // 0 and that is not tested. Asking for two places or more leaves out pairs such as 5 and 2.7,
  // which belong to the tenths kinds.
  rules[SheetLevel::RaggedPlaces] = a.Places != b.Places && std::max(a.Places, b.Places) >= 2 && !belowOne;
  // Takes answers below 1 as well: 1.25 - 0.75 is 0.50 and belongs here, which is why BelowOne
  // refuses a 0 at the end.
  rules[SheetLevel::StrikeZeros] = both2 && zeroAtEnd;
  // Unlike SamePlaces, this lets the places differ: both 4.3 - 3.9 = 0.4 and 1.2 - 0.75 = 0.45
  // meet it. A number with three places or none does not.
  rules[SheetLevel::BelowOne] = oneOrTwo(a) && oneOrTwo(b) && belowOne && !zeroAtEnd;
  return rules;
}

Rules ProductRules(TSheetType type, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  Rules rules;
  // The first factor has to be a decimal, so the product has at least one place and a 0 at its end
  // stands after the point. The zeroAtEnd test below relies on this.
  const bool factor = Written(a) && (a.Places == 1 || a.Places == 2) && WrittenDigits(a) <= 3;
  bool multiplier = false;
  if (type == TSheetType::stDecMulOne) multiplier = b.IsWhole() && b.Digits >= 2 && b.Digits <= 9;
  if (type == TSheetType::stDecMulTwo) multiplier = b.IsWhole() && b.Digits >= 11 && b.Digits <= 99 && b.Digits % 10 != 0;
  // Runs from 0.2 to 9.9. Written turns away 10 with one place, so 1.0 does not come up as a
  // multiplier.
  if (type == TSheetType::stDecMulDecimal) multiplier = Written(b) && b.Places == 1 && b.Digits >= 2 && b.Digits <= 99;
  if (!factor || !multiplier) return rules;
  const Digits product = pupil::Multiply(a, b).Answer;
  const bool zeroAtEnd = LastDigit(product) == 0;
  // Only a decimal multiplier sets products below 1 apart: 0.45 × 1.3 = 0.585 is BelowOne, while
  // 0.12 × 3 = 0.36 stays a PlainProduct.
  if (type == TSheetType::stDecMulDecimal) {
    rules[SheetLevel::PlainProduct] = !zeroAtEnd && !Below(product, 1);
    rules[SheetLevel::BelowOne] = !zeroAtEnd && Below(product, 1);
  } else {
    rules[SheetLevel::PlainProduct] = !zeroAtEnd;
  }
  rules[SheetLevel::StrikeZeros] = zeroAtEnd;
  return rules;
}

// One 1 and nothing but 0s: 1, 10, 100, 0.1.
bool IsPowerOfTen(const Digits& d) {
  const auto ones = std::count_if(d.begin(), d.end(), [](const auto& e) { return e.second == 1; });
  const auto zeros = std::count_if(d.begin(), d.end(), [](const auto& e) { return e.second == 0; });
  // The two counts must cover all the digits, so any other figure fails: 0.12 has one 1 and one 0
  // among three digits.
  return ones == 1 && ones + zeros == static_cast<std::ptrdiff_t>(d.size());
}

Rules DivisionRules(TSheetType type, const Problem& p) {
  const Number &a = p.First, &b = p.Second;
  Rules rules;
  const bool dividend = a.IsWhole() ? a.Digits >= 1 && a.Digits <= 99
                                    : Written(a) && (a.Places == 1 || a.Places == 2) && WrittenDigits(a) <= 3;
  bool divisor = false;
  const bool byDecimal = type == TSheetType::stDecDivDecimal;
  if (type == TSheetType::stDecDivOne) divisor = b.IsWhole() && b.Digits >= 2 && b.Digits <= 9;
  if (type == TSheetType::stDecDivTwo) divisor = b.IsWhole() && b.Digits >= 11 && b.Digits <= 99 && b.Digits % 10 != 0;
  if (byDecimal) divisor = Written(b) && (b.Places == 1 || b.Places == 2) && b.Digits >= 2 && b.Digits <= 99;
  if (!dividend || !divisor) return rules;
  const pupil::StopPlaces stop = pupil::PlacesFor(p);
  // The quotient is worked only as far as the place the problem's stop asks for, so the limits
  // below judge the digits a pupil writes, not the full value.
  const pupil::DivisionWork w = pupil::DivideTo(a, b, stop.Last);
  // The quotient as worked: at most four digits, three places, three steps;
  // the dividend at most five cells with its 0s; a first figure of a
  // hundredth or more; no 1, 10, 100 or 0.1.
  const Digits q = w.Quotient;
  if (static_cast<int>(q.size()) > 4 || pupil::Lowest(q) < -3 || w.Steps > 3) return rules;
  if (WrittenDigits(a) + w.AddedZeros > 5) return rules;
  const Digits trimmed = pupil::Trimmed(q);
  int firstFigure = 0;
  // Goes from the highest place down, past the 0s in front: 0.05 gives -2 and is allowed, 0.005
  // gives -3 and is not. A quotient of nothing but 0s leaves firstFigure at 0, so IsZero has to
  // catch it below.
  for (auto it = trimmed.rbegin(); it != trimmed.rend(); ++it)
    if (it->second != 0) {
      firstFigure = it->first;
      break;
    }
  if (pupil::IsZero(q) || firstFigure < -2 || IsPowerOfTen(trimmed)) return rules;
  // The 0s written past the moved dividend's own last digit to divide on.
  Digits moved;
  // Moves the point by the divisor's places, as the pupil does: 7.2 ÷ 0.24 becomes 720 ÷ 24, with
  // the dividend's own digits at places 2 and 1.
  for (const auto& [place, digit] : pupil::DigitsOf(a)) moved[place + b.Places] = digit;
  // Never above the ones, so that 0s filled in only to move the point do not count as dividing on:
  // the 0 that makes 7.2 into 720 is not one.
  const int ownLast = std::min(pupil::Lowest(moved), 0);
  // For 3.4 ÷ 4 = 0.85 the dividend ends at -1 and the work at -2, which makes 1; for 6 ÷ 8 = 0.75
  // it is 0 and -2, which makes 2. Work that stops before the dividend's last digit, as 13.6 ÷ 3
  // to the ones does, would give -1 and is held at 0.
  const int dividedOn = std::max(0, ownLast - stop.Last);
  const bool belowOne = Below(q, 1);
  switch (p.Stop) {
  case QuotientStop::AsKind:
    if (!w.ComesOut) return rules;
    // With a whole divisor the dividend must be a decimal and the quotient 1 or more, so 8 ÷ 4 has
    // no level and 3.6 ÷ 9 = 0.4 goes to ZeroInOnes. A decimal divisor asks neither: 3 ÷ 0.25 = 12
    // is Exact.
    rules[SheetLevel::Exact] = dividedOn == 0 && (byDecimal || (!a.IsWhole() && !belowOne));
    if (!byDecimal) rules[SheetLevel::ZeroInOnes] = dividedOn == 0 && !a.IsWhole() && belowOne;
    rules[SheetLevel::DivideOn] = dividedOn >= 1 && dividedOn <= 2;
    return rules;
  case QuotientStop::OnesRemainder:
  case QuotientStop::TenthsRemainder: {
    // A whole quotient may end in 0, as 20 does, but one taken to the tenths may not, so 4.0 with
    // a remainder is refused.
    const bool quotientEnds = pupil::Lowest(q) == 0 || LastDigit(q) != 0;
    // The remainder, too, must not end in 0 as worked. 13.6 ÷ 3 passes both ways, leaving 1.6
    // after 4 and 0.1 after 4.5.
    rules[SheetLevel::Remainder] = !a.IsWhole() && dividedOn == 0 && !belowOne && quotientEnds && !w.ComesOut &&
                                   LastDigit(pupil::Trimmed(w.Remainder)) != 0 &&
                                   pupil::Lowest(pupil::Trimmed(w.Remainder)) == pupil::Lowest(w.Remainder);
    return rules;
  }
  case QuotientStop::RoundTenths:
  case QuotientStop::RoundTwoFigures: {
    const Digits rounded = pupil::RoundedAt(q, *stop.RoundAt);
    // A division that comes out leaves nothing to round, and a rounded answer ending in 0, such as
    // 2.0, is refused as well.
    bool rule = !w.ComesOut && LastDigit(rounded) != 0;
    if (p.Stop == QuotientStop::RoundTwoFigures) {
      const int leading = pupil::LeadingPlace(a, b);
      // Two figures are asked for where the quotient starts in the tenths or the tens: 5 ÷ 6 gives
      // 0.83 and 8 ÷ 0.57 gives 14. One starting in the ones would be rounded at its tenths, the
      // same place as RoundTenths.
      rule = rule && (leading == -1 || leading == 1);
    }
    rules[SheetLevel::Rounded] = rule;
    return rules;
  }
  }
  return rules;
}

Rules RulesOf(TSheetType type, const Problem& p) {
  const SheetTypeRow& row = RowOf(type);
  switch (row.Family) {
  case SheetFamily::DecimalColumns:
    // Both column kinds share a family, and the row's greatest digit count tells them apart. A row
    // whose count changes would be judged by the other set of rules.
    return row.FirstDigits.Most == 3 ? TenthsRules(row.Op, p) : HundredthsRules(row.Op, p);
  case SheetFamily::DecimalProducts: return ProductRules(type, p);
  case SheetFamily::DecimalDivision: return DivisionRules(type, p);
  default: break;
  }
  return {};
}

// Returns a set rather than one level so that the callers can see none or several; they ask for
// exactly one.
std::set<SheetLevel> LevelsMet(TSheetType type, const Problem& p) {
  std::set<SheetLevel> met;
  for (const auto& [level, holds] : RulesOf(type, p))
    if (holds) met.insert(level);
  return met;
}

struct Case {
  TSheetType type;
  SheetLevel level;
};

std::vector<Case> EveryDecimalKindAndLevel() {
  std::vector<Case> cases;
  // Read from the table, so a new decimal row is tested without a change here, but it fails until
  // the rules above know its type. Mixed is among the levels listed.
  for (const SheetTypeRow& row : SheetTypes)
    if (IsDecimalFamily(row.Family))
      for (const SheetLevel level : row.Levels) cases.push_back({row.Type, level});
  return cases;
}

// What makes a level's problems various enough: the shapes seen across its
// sheets, each named.
std::set<std::string> ShapesOf(TSheetType type, const Problem& p) {
  std::set<std::string> shapes;
  shapes.insert("places " + std::to_string(p.First.Places) + "," + std::to_string(p.Second.Places));
  // The stop goes in as its enumerator's number, and the checks at the end of the test look for 1
  // to 4. Reordering QuotientStop would break them.
  if (p.Stop != QuotientStop::AsKind) shapes.insert("stop " + std::to_string(static_cast<int>(p.Stop)));
  if (RowOf(type).Family == SheetFamily::DecimalDivision && p.Stop == QuotientStop::AsKind) {
    const pupil::DivisionWork w = pupil::DivideTo(p.First, p.Second, pupil::PlacesFor(p).Last);
    shapes.insert("zeros " + std::to_string(w.AddedZeros));
  }
  return shapes;
}

class DecimalFillsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecimalFillsTest, EveryProblemOfThousandsOfSheetsMeetsItsLevelAndNoOther) {
  const auto [type, level] = GetParam();
  const SheetTypeRow& row = RowOf(type);
  std::set<std::pair<std::string, std::string>> distinct;
  std::set<std::string> shapes;
  std::map<SheetLevel, int> mixedLevels;
  for (std::uint32_t seed = 1; seed <= kSheets; ++seed) {
    const Sheet sheet = FillSheet(type, level, seed);
    std::set<std::pair<std::string, std::string>> onSheet;
    for (int slot = 1; slot <= kFilledSlots; ++slot) {
      const Problem problem = sheet.Problems[slot].Asked();
      SCOPED_TRACE("seed " + std::to_string(seed) + " slot " + std::to_string(slot) + ": " + ToText(problem.First) +
                   " " + std::string(RowOf(row.Op).Sign) + " " + ToText(problem.Second) + " stop " +
                   std::to_string(static_cast<int>(problem.Stop)));
      const std::set<SheetLevel> met = LevelsMet(type, problem);
      // Has to end the test on failure, since the lines below read *met.begin(), which an empty
      // set does not have.
      ASSERT_EQ(met.size(), 1u) << "a problem in " << met.size() << " levels";
      if (level == SheetLevel::Mixed) {
        EXPECT_TRUE(HasLevel(type, *met.begin()));
        ++mixedLevels[*met.begin()];
      } else {
        ASSERT_EQ(*met.begin(), level) << "in level " << RowOf(*met.begin()).Name;
      }
      // The answer, as the strip, the key and the CSV give it.
      ASSERT_EQ(AnswerText(AnswerOf(row, problem)), pupil::AnswerText(row.Op, problem));
      // Only division asks how far.
      if (row.Family != SheetFamily::DecimalDivision) {
        EXPECT_EQ(problem.Stop, QuotientStop::AsKind);
      }
      // The stop is left out, so the same two numbers asked once to the ones and once to the
      // tenths count as a repeat on a sheet.
      const std::pair<std::string, std::string> numbers{ToText(problem.First), ToText(problem.Second)};
      EXPECT_TRUE(onSheet.insert(numbers).second) << "twice on one sheet";
      distinct.insert(numbers);
      for (const std::string& shape : ShapesOf(type, problem)) shapes.insert(shape);
    }
    // The EXPECT checks above do not end the test by themselves. This stops after the first sheet
    // with a failure instead of reporting the same fault for thousands more.
    if (HasFailure()) return;
  }
  // Variety: far more problems than a sheet, and every shape the level's
  // rule allows (docs/kinds.md) turns up.
  EXPECT_GE(distinct.size(), 200u);
  const auto has = [&](const std::string& shape) { return shapes.count(shape) > 0; };
  if (level == SheetLevel::Mixed) {
    // One less because the row's own list holds Mixed, which no rule returns.
    EXPECT_EQ(mixedLevels.size(), row.Levels.size() - 1) << "mixed draws every other level";
  }
  if (level == SheetLevel::RaggedPlaces) {
    EXPECT_TRUE(has("places 0,2") && has("places 2,0") && has("places 1,3") && has("places 3,2"));
  }
  // Addition only: in subtraction this level takes just a whole first number, so places 1,0 could
  // not turn up.
  if (level == SheetLevel::WholeAndDecimal && row.Op == Operation::Add) {
    EXPECT_TRUE(has("places 0,1") && has("places 1,0"));
  }
  if (level == SheetLevel::Remainder) {
    EXPECT_TRUE(has("stop 1") && has("stop 2")) << "to the ones and to the tenths";
  }
  if (level == SheetLevel::Rounded) {
    EXPECT_TRUE(has("stop 3") && has("stop 4")) << "to the tenths and to two figures";
  }
  if (level == SheetLevel::DivideOn) {
    EXPECT_TRUE(has("places 0,0") || has("places 0,1") || has("places 0,2")) << "a whole number divided on";
  }
}

INSTANTIATE_TEST_SUITE_P(KindsAndLevels, DecimalFillsTest, ::testing::ValuesIn(EveryDecimalKindAndLevel()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           std::string name = std::string(RowOf(p.param.type).Name) + "_" +
                                              std::string(RowOf(p.param.level).Name);
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameter's name, so the hyphens have to go.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The examples docs/kinds.md gives, each in its level by the rules here;
// and each of the textbook answers as the program writes it.
TEST(DecimalLevels, TheDocumentsExamplesSitInTheirLevels) {
  // Numbers are given as digits and places, so 36 with 1 is 3.6. An example without a stop is
  // worked as QuotientStop::AsKind.
  const struct {
    TSheetType type;
    Problem problem;
    SheetLevel level;
    const char* answer;
  } examples[] = {
      {TSheetType::stDecAddTenths, {Number{36, 1}, Number{24, 1}}, SheetLevel::ZeroTenths, "6"},
      {TSheetType::stDecAddTenths, {Number{46, 1}, Number{27, 1}}, SheetLevel::CarryToOnes, "7.3"},
      {TSheetType::stDecAddTenths, {Number{3}, Number{24, 1}}, SheetLevel::WholeAndDecimal, "5.4"},
      {TSheetType::stDecSubTenths, {Number{5}, Number{27, 1}}, SheetLevel::WholeAndDecimal, "2.3"},
      {TSheetType::stDecSubTenths, {Number{62, 1}, Number{35, 1}}, SheetLevel::BorrowFromOnes, "2.7"},
      {TSheetType::stDecAddHundredths, {Number{34, 1}, Number{256, 2}}, SheetLevel::RaggedPlaces, "5.96"},
      {TSheetType::stDecAddHundredths, {Number{7}, Number{351, 2}}, SheetLevel::RaggedPlaces, "10.51"},
      {TSheetType::stDecSubHundredths, {Number{5}, Number{273, 2}}, SheetLevel::RaggedPlaces, "2.27"},
      {TSheetType::stDecAddHundredths, {Number{517, 2}, Number{123, 2}}, SheetLevel::StrikeZeros, "6.4"},
      {TSheetType::stDecAddHundredths, {Number{235, 2}, Number{165, 2}}, SheetLevel::StrikeZeros, "4"},
      {TSheetType::stDecSubHundredths, {Number{43, 1}, Number{39, 1}}, SheetLevel::BelowOne, "0.4"},
      {TSheetType::stDecMulOne, {Number{23, 1}, Number{7}}, SheetLevel::PlainProduct, "16.1"},
      {TSheetType::stDecMulOne, {Number{25, 2}, Number{4}}, SheetLevel::StrikeZeros, "1"},
      {TSheetType::stDecMulTwo, {Number{405, 2}, Number{36}}, SheetLevel::StrikeZeros, "145.8"},
      {TSheetType::stDecMulDecimal, {Number{45, 2}, Number{13, 1}}, SheetLevel::BelowOne, "0.585"},
      {TSheetType::stDecMulDecimal, {Number{25, 1}, Number{4, 1}}, SheetLevel::StrikeZeros, "1"},
      {TSheetType::stDecMulDecimal, {Number{2, 1}, Number{3, 1}}, SheetLevel::BelowOne, "0.06"},
      {TSheetType::stDecDivOne, {Number{92, 1}, Number{4}}, SheetLevel::Exact, "2.3"},
      {TSheetType::stDecDivOne, {Number{36, 1}, Number{9}}, SheetLevel::ZeroInOnes, "0.4"},
      {TSheetType::stDecDivOne, {Number{34, 1}, Number{4}}, SheetLevel::DivideOn, "0.85"},
      {TSheetType::stDecDivOne, {Number{6}, Number{8}}, SheetLevel::DivideOn, "0.75"},
      {TSheetType::stDecDivOne, {Number{136, 1}, Number{3}, QuotientStop::OnesRemainder}, SheetLevel::Remainder,
       "4 あまり 1.6"},
      {TSheetType::stDecDivOne, {Number{136, 1}, Number{3}, QuotientStop::TenthsRemainder}, SheetLevel::Remainder,
       "4.5 あまり 0.1"},
      {TSheetType::stDecDivOne, {Number{7}, Number{3}, QuotientStop::RoundTenths}, SheetLevel::Rounded, "約 2.3"},
      {TSheetType::stDecDivOne, {Number{5}, Number{6}, QuotientStop::RoundTwoFigures}, SheetLevel::Rounded, "約 0.83"},
      {TSheetType::stDecDivTwo, {Number{96, 1}, Number{12}}, SheetLevel::ZeroInOnes, "0.8"},
      {TSheetType::stDecDivDecimal, {Number{72, 1}, Number{24, 2}}, SheetLevel::Exact, "30"},
      {TSheetType::stDecDivDecimal, {Number{3}, Number{25, 2}}, SheetLevel::Exact, "12"},
      {TSheetType::stDecDivDecimal, {Number{74, 1}, Number{3, 1}, QuotientStop::OnesRemainder}, SheetLevel::Remainder,
       "24 あまり 0.2"},
      {TSheetType::stDecDivDecimal, {Number{27, 1}, Number{6, 1}}, SheetLevel::DivideOn, "4.5"},
      {TSheetType::stDecDivDecimal, {Number{8}, Number{57, 2}, QuotientStop::RoundTwoFigures}, SheetLevel::Rounded,
       "約 14"},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(std::string(RowOf(e.type).Name) + " " + ToText(e.problem.First) + " and " + ToText(e.problem.Second));
    EXPECT_EQ(LevelsMet(e.type, e.problem), std::set<SheetLevel>{e.level});
    // Both workings are held to the answer written in the table, so a mistake the two had in
    // common would still show.
    EXPECT_EQ(pupil::AnswerText(RowOf(e.type).Op, e.problem), e.answer);
    EXPECT_EQ(AnswerText(AnswerOf(RowOf(e.type), e.problem)), e.answer);
  }
}

} // namespace
} // namespace morvela
