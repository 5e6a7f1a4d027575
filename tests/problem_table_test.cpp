#include "problems/problem_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "problems/random_source.h"
#include "problems/sheet_types.h"
#include "support/scripted_source.h"

namespace morvela {
namespace {

using testing::ScriptedSource;

// Hands out the given pairs in order.
CandidateSource Sequence(std::vector<Candidate> pairs) {
  auto next = std::make_shared<std::size_t>(0);
  return [pairs = std::move(pairs), next] { return pairs.at((*next)++); };
}

std::vector<Candidate> Distinct(int count, int offset = 0) {
  std::vector<Candidate> pairs;
  for (int i = 1; i <= count; ++i) pairs.push_back({i + offset, 10 + i});
  return pairs;
}

class FillProblemsTest : public ::testing::Test {
protected:
  void SetUp() override { UseSeed(std::nullopt); }
  void TearDown() override { UseSeed(std::nullopt); }
  ScriptedSource script_;
  ScopedGenerator scoped_{script_};
};

TEST_F(FillProblemsTest, DropsDuplicatesAndKeepsSlotOrder) {
  std::vector<Candidate> pairs = {{3, 30}, {3, 30}, {4, 30}, {3, 30}, {3, 31}, {4, 30}};
  for (const Candidate& c : Distinct(38, 100)) pairs.push_back(c);
  FillProblems(2, Sequence(pairs));

  EXPECT_EQ(Problems[1].Multiplicand, 3);
  EXPECT_EQ(Problems[1].Multiplier, 30);
  EXPECT_EQ(Problems[2].Multiplicand, 4);
  EXPECT_EQ(Problems[2].Multiplier, 30);
  EXPECT_EQ(Problems[3].Multiplicand, 3);
  EXPECT_EQ(Problems[3].Multiplier, 31);
  EXPECT_EQ(Problems[4].Multiplicand, 101);
  EXPECT_EQ(Problems[41].Multiplicand, 138);
  for (int slot = 1; slot <= 41; ++slot) EXPECT_EQ(Problems[slot].Kind, 2) << slot;
  EXPECT_EQ(ProblemLimit, 42);
  EXPECT_EQ(ProblemKind, 2);
}

TEST_F(FillProblemsTest, StopsAfterTheFortyFirstRecordAndLeavesLaterSlotsZero) {
  // One candidate more than needed: the fill must not take it.
  FillProblems(1, Sequence(Distinct(42)));
  EXPECT_EQ(Problems[41].Multiplicand, 41);
  for (int slot = 42; slot <= ProblemTable::kSlots; ++slot) {
    EXPECT_EQ(Problems[slot].Multiplicand, 0) << slot;
    EXPECT_EQ(Problems[slot].Multiplier, 0) << slot;
    EXPECT_EQ(Problems[slot].Kind, 0) << slot;
  }
}

TEST_F(FillProblemsTest, OlderRecordsAndKindTakeNoPartInTheDuplicateTest) {
  FillProblems(2, Sequence(Distinct(41)));
  // The next fill offers what the old table holds in slots 2 and 41 first,
  // under another kind: neither counts as a duplicate.
  std::vector<Candidate> pairs = {{2, 12}, {41, 51}};
  for (const Candidate& c : Distinct(39, 500)) pairs.push_back(c);
  FillProblems(1, Sequence(pairs));
  EXPECT_EQ(Problems[1].Multiplicand, 2);
  EXPECT_EQ(Problems[2].Multiplicand, 41);
  EXPECT_EQ(Problems[2].Kind, 1);
}

TEST_F(FillProblemsTest, ReseedsOncePerFillFromTheGivenSeedPlan) {
  UseSeed(7);
  FillProblems(1, Sequence(Distinct(41)));
  FillProblems(1, Sequence(Distinct(41)));
  UseSeed(4294967295u);
  FillProblems(1, Sequence(Distinct(41)));
  FillProblems(1, Sequence(Distinct(41)));
  EXPECT_EQ(script_.seeds, (std::vector<std::uint32_t>{7, 8, 4294967295u, 0}));
}

TEST(FillSheetTest, SameSeedGivesSameFillsAndSheetKMatchesSeedPlusKMinusOne) {
  auto fills = [](std::uint32_t seed, int sheets) {
    UseSeed(seed);
    std::vector<std::vector<std::pair<int, int>>> result;
    for (int k = 0; k < sheets; ++k) {
      FillSheet(TSheetType::stMixedByThree);
      std::vector<std::pair<int, int>> sheet;
      for (int slot = 1; slot <= 41; ++slot)
        sheet.emplace_back(Problems[slot].Multiplicand, Problems[slot].Multiplier);
      result.push_back(sheet);
    }
    UseSeed(std::nullopt);
    return result;
  };
  const auto a = fills(100, 3);
  EXPECT_EQ(a, fills(100, 3));
  EXPECT_EQ(a[2], fills(102, 1)[0]);
  EXPECT_NE(a[0], a[1]);
}

TEST(FillSheetTest, ClockSeedsDifferBetweenFills) {
  UseSeed(std::nullopt);
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 5; ++i) {
    seeds.insert(NextFillSeed());
    FillSheet(TSheetType::stOneByTwo);
  }
  EXPECT_EQ(seeds.size(), 5u);
}

} // namespace
} // namespace morvela
