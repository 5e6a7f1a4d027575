#include "problems/problem_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace morvela {
namespace {

// Hands out the given pairs in order and counts what it handed out.
struct Sequence {
  explicit Sequence(std::vector<Problem> given) : pairs(std::move(given)) {}
  CandidateSource Source() {
    return [this] { return pairs.at(taken++); };
  }
  std::vector<Problem> pairs;
  std::size_t taken = 0;
};

std::vector<Problem> Distinct(int count, int offset = 0) {
  std::vector<Problem> pairs;
  for (int i = 1; i <= count; ++i) pairs.push_back({i + offset, 10 + i});
  return pairs;
}

std::vector<Problem> Then(std::vector<Problem> first, const std::vector<Problem>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

TEST(FillProblemsTest, DropsDuplicatesAndKeepsSlotOrder) {
  // Equal pairs are dropped wherever they come; a pair that differs in one
  // number, or has its numbers swapped, is a new problem.
  Sequence sequence(Then({{3, 30}, {3, 30}, {4, 30}, {3, 30}, {3, 31}, {4, 30}, {30, 3}}, Distinct(38, 100)));
  const ProblemTable table = FillProblems(2, sequence.Source());

  const std::vector<ProblemRecord> expectedStart = {{3, 30, 2}, {4, 30, 2}, {3, 31, 2}, {30, 3, 2}, {101, 11, 2}};
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(table[slot], expectedStart[static_cast<std::size_t>(slot - 1)]) << slot;
  EXPECT_EQ(table[41], (ProblemRecord{137, 47, 2}));
  EXPECT_EQ(sequence.taken, 44u);
}

TEST(FillProblemsTest, StopsRightAfterTheFortyFirstRecord) {
  // One candidate more than needed: the fill must not take it.
  Sequence sequence(Distinct(42));
  const ProblemTable table = FillProblems(1, sequence.Source());
  EXPECT_EQ(sequence.taken, 41u);
  EXPECT_EQ(table[41], (ProblemRecord{41, 51, 1}));
  EXPECT_THROW(table[42], std::out_of_range);
  EXPECT_THROW(table[0], std::out_of_range);
}

class FillKindTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(FillKindTest, TagsEveryRecordWithTheKind) {
  Sequence sequence(Distinct(41));
  const ProblemTable table = FillProblems(GetParam(), sequence.Source());
  for (int slot = 1; slot <= kFilledSlots; ++slot) EXPECT_EQ(table[slot].Kind, GetParam()) << slot;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillKindTest, ::testing::Values(1, 2));

TEST(FillProblemsTest, CarriesNothingFromOneFillToTheNext) {
  // The same candidates give the same table, whatever was filled before:
  // two sheets in a row may share problems, even in the same slots.
  Sequence first(Distinct(41)), other(Distinct(41, 500)), again(Distinct(41));
  const ProblemTable a = FillProblems(2, first.Source());
  FillProblems(1, other.Source());
  EXPECT_EQ(FillProblems(2, again.Source()), a);
}

} // namespace
} // namespace morvela
