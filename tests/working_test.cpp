// The one working of a problem, for a kind of each family: every row a pupil
// writes, each digit at its place counted from the ones, and the answer.

#include <gtest/gtest.h>

#include <string>

#include "problems/sheet_families.h"

namespace morvela {
namespace {

std::string RoleName(RowRole role) {
  switch (role) {
  case RowRole::Carry: return "carry";
  case RowRole::Reduced: return "reduced";
  case RowRole::Lending: return "lending";
  case RowRole::Partial: return "partial";
  case RowRole::Answer: return "answer";
  case RowRole::Quotient: return "quotient";
  case RowRole::StepProduct: return "product";
  case RowRole::StepRest: return "rest";
  case RowRole::Added: return "added";
  }
  return "?";
}

// 402 - 175 reads "reduced 3@2 9@1 | lending 4/@2 0/@1 | answer 2@2 2@1 7@0":
// each digit at its place, a struck one with a slash.
std::string Read(const Working& working) {
  std::string text;
  for (const WrittenRow& row : working.Rows) {
    if (!text.empty()) text += " | ";
    text += RoleName(row.Role);
    if (row.Role == RowRole::Partial || row.Role == RowRole::StepProduct || row.Role == RowRole::StepRest)
      text += std::to_string(row.Step);
    for (const WrittenDigit& digit : row.Digits) {
      text += ' ' + std::to_string(digit.Digit);
      if (digit.Mark == DigitMark::Struck) text += '/';
      text += '@' + std::to_string(digit.Place);
    }
  }
  return text;
}

struct WorkingCase {
  TSheetType type;
  std::int64_t first, second;
  std::string rows;
  std::string answer;
};

class WorkingTest : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(WorkingTest, EveryRowAPupilWritesEachDigitAtItsPlace) {
  const WorkingCase& c = GetParam();
  const Working working = WorkOf(RowOf(c.type), {c.first, c.second});
  EXPECT_EQ(Read(working), c.rows);
  EXPECT_EQ(AnswerText(working.Result), c.answer);
  EXPECT_EQ(AnswerOf(RowOf(c.type), {c.first, c.second}), working.Result);
}

INSTANTIATE_TEST_SUITE_P(
    Families, WorkingTest,
    ::testing::Values(
        // Two carries, over the tens and the hundreds.
        WorkingCase{TSheetType::stAddThreeThree, 358, 247, "carry 1@2 1@1 | answer 6@2 0@1 5@0", "605"},
        // The carry out of the highest column is the answer's first digit, not a small one.
        WorkingCase{TSheetType::stAddTwoTwo, 85, 31, "answer 1@2 1@1 6@0", "116"},
        // A borrow across a 0: both lending digits struck, the 0 left with 9.
        WorkingCase{TSheetType::stSubThreeThree, 402, 175,
                    "reduced 3@2 9@1 | lending 4/@2 0/@1 | answer 2@2 2@1 7@0", "227"},
        WorkingCase{TSheetType::stMulThreeOne, 307, 4, "carry 2@1 | answer 1@3 2@2 2@1 8@0", "1228"},
        // Partial products at their shifts, then the product.
        WorkingCase{TSheetType::stTwoByTwo, 88, 44,
                    "partial0 3@2 5@1 2@0 | partial1 3@3 5@2 2@1 | answer 3@3 8@2 7@1 2@0", "3872"},
        // One non-zero digit: its line, zeros and all, is the product.
        WorkingCase{TSheetType::stMixedByTwo, 983, 30, "answer 2@4 9@3 4@2 9@1 0@0", "29490"},
        WorkingCase{TSheetType::stMixedByThree, 41, 101,
                    "partial0 4@1 1@0 | partial1 4@3 1@2 | answer 4@3 1@2 4@1 1@0", "4141"},
        // A 0 in the quotient: the 8 comes down beside the 1, no line of zeros.
        WorkingCase{TSheetType::stDivThreeOne, 618, 3,
                    "quotient 2@2 0@1 6@0 | product0 6@2 | rest0 1@1 8@0 | product1 1@1 8@0 | rest1 0@0", "206"},
        // The quotient starts over the tens; the remainder ends under the ones.
        WorkingCase{TSheetType::stDivThreeTwo, 617, 37,
                    "quotient 1@1 6@0 | product0 3@2 7@1 | rest0 2@2 4@1 7@0 | product1 2@2 2@1 2@0 | rest1 2@1 5@0",
                    "16 あまり 25"},
        // A dividend smaller than the divisor: a quotient of 0 and no step.
        WorkingCase{TSheetType::stDivTwoTwo, 12, 37, "quotient 0@0", "0 あまり 12"}));

TEST(WorkingTest, FindsARowByItsRoleAndStep) {
  const Working working = WorkOf(RowOf(TSheetType::stDivThreeTwo), {617, 37});
  ASSERT_NE(working.Find(RowRole::StepRest, 1), nullptr);
  EXPECT_EQ(working.Find(RowRole::StepRest, 1)->Value(), 25);
  EXPECT_EQ(working.Find(RowRole::StepRest, 1)->EndPlace(), 0);
  EXPECT_EQ(working.Find(RowRole::StepProduct, 2), nullptr);
  EXPECT_EQ(working.Find(RowRole::Carry), nullptr);
}

} // namespace
} // namespace morvela
