// How the kinds are offered, as the window and the browser page both show
// them: every kind once under its operation, in the order a school year
// meets them, with its words.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "problems/kind_choices.h"
#include "sheet/print_run.h"

namespace morvela {
namespace {

TEST(KindChoices, EveryKindOnceUnderItsOperationFewerDigitsFirst) {
  std::set<TSheetType> seen;
  for (const bool decimals : {false, true}) {
    for (const OperationRow& operation : Operations) {
      const std::vector<TSheetType> kinds = KindsOf(operation.Op, decimals);
      EXPECT_FALSE(kinds.empty()) << operation.Name;
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        const SheetTypeRow& row = RowOf(kinds[i]);
        EXPECT_EQ(row.Op, operation.Op) << row.Name;
        EXPECT_EQ(IsDecimalFamily(row.Family), decimals) << row.Name;
        EXPECT_TRUE(seen.insert(kinds[i]).second) << row.Name << " listed twice";
        if (i == 0) continue;
        const SheetTypeRow& before = RowOf(kinds[i - 1]);
        const auto digits = [](const SheetTypeRow& r) { return std::pair(r.SecondDigits.Most, r.FirstDigits.Most); };
        EXPECT_LE(digits(before), digits(row)) << before.Name << " before " << row.Name;
      }
    }
  }
  EXPECT_EQ(seen.size(), SheetTypes.size());
  EXPECT_EQ(KindsOf(Operation::Add).front(), TSheetType::stAddTwoTwo);
  EXPECT_EQ(KindsOf(Operation::Add)[1], TSheetType::stAddThreeTwo);
  // Multiplying by one digit comes before the picture sheets' two.
  EXPECT_EQ(KindsOf(Operation::Multiply).front(), TSheetType::stMulTwoOne);
}

// The headings in order: the four operations, then their decimals, each
// with its kinds as KindsOf lists them.
TEST(KindChoices, TheDecimalsHaveHeadingsOfTheirOwnAfterTheWholeNumbers) {
  const std::vector<KindGroup> groups = KindGroups();
  std::vector<std::string> words;
  for (const KindGroup& group : groups) {
    words.push_back(group.Words);
    EXPECT_EQ(group.Kinds, KindsOf(group.Op, group.Decimals)) << group.Words;
  }
  EXPECT_EQ(words, (std::vector<std::string>{"たし算", "ひき算", "かけ算", "わり算", "小数のたし算", "小数のひき算",
                                             "小数のかけ算", "小数のわり算"}));
  EXPECT_EQ(LabelOf(TSheetType::stDecAddTenths), "1/10の位");
  EXPECT_EQ(LabelOf(TSheetType::stDecDivDecimal), "小数÷小数");
  // What a decimal division asks, after the problem.
  EXPECT_EQ(ProblemText(TSheetType::stDecDivOne, {Number{136, 1}, Number{3}, QuotientStop::OnesRemainder}),
            "13.6÷3（商は一の位まで、あまりも出す）");
  EXPECT_EQ(ProblemText(TSheetType::stDecMulOne, {Number{238, 2}, Number{4}}), "2.38×4");
}

TEST(KindChoices, LabelsAndSamplesInWords) {
  EXPECT_EQ(LabelOf(TSheetType::stAddThreeTwo), "3けた＋2けた");
  EXPECT_EQ(LabelOf(TSheetType::stMixedByThree), "1～3けた×3けた");
  for (const SheetTypeRow& row : SheetTypes) {
    // The label is the heading without its operation's words before it.
    const std::string label(LabelOf(row.Type));
    EXPECT_FALSE(label.empty()) << row.Name;
    EXPECT_TRUE(row.Heading.ends_with(" " + label)) << row.Name;
  }
  EXPECT_EQ(LabelOf(ProblemCount::Six), "6題（大きな字）");
  EXPECT_EQ(LabelOf(ProblemCount::Forty), "40題");
  EXPECT_EQ(ProblemText(TSheetType::stAddThreeThree, {358, 247}), "358＋247");
  EXPECT_EQ(ProblemText(TSheetType::stSubThreeTwo, {352, 87}), "352－87");
  EXPECT_EQ(ProblemText(TSheetType::stTwoByTwo, {46, 28}), "46×28");
  EXPECT_EQ(ProblemText(TSheetType::stDivThreeTwo, {672, 32}), "672÷32");
}

TEST(KindChoices, AChoiceNotTheKindsFallsToOneItOffers) {
  EXPECT_EQ(LevelOffered(TSheetType::stSubThreeThree, SheetLevel::AcrossZero), SheetLevel::AcrossZero);
  EXPECT_EQ(LevelOffered(TSheetType::stSubTwoTwo, SheetLevel::AcrossZero), SheetLevel::Mixed);
  EXPECT_EQ(LevelOffered(TSheetType::stOneByTwo, SheetLevel::NoCarry), SheetLevel::Mixed);
  // The largest count below the one wanted, or else the smallest.
  EXPECT_EQ(CountOffered(TSheetType::stDivTwoTwo, ProblemCount::TwentyFive), ProblemCount::Fifteen);
  EXPECT_EQ(CountOffered(TSheetType::stAddTwoTwo, ProblemCount::Forty), ProblemCount::Twenty);
  EXPECT_EQ(CountOffered(TSheetType::stAddThreeThree, ProblemCount::Eight), ProblemCount::Eight);
  for (const SheetTypeRow& row : SheetTypes)
    for (const ProblemCount count : {ProblemCount::Six, ProblemCount::Twenty, ProblemCount::Forty})
      EXPECT_TRUE(OffersCount(row.Type, CountOffered(row.Type, count))) << row.Name;
}

TEST(KindChoices, ManyPagesAreAskedAboutBeforeTheRun) {
  RunRequest request;
  request.Sheets = kMostPagesUnasked;
  EXPECT_FALSE(AsksBeforeRun(request));
  request.Keys = KeyPages::AfterEachSheet;
  EXPECT_TRUE(AsksBeforeRun(request)) << "a key is a page of its own";
  request.Keys = KeyPages::None;
  request.Sheets = kMostPagesUnasked + 1;
  EXPECT_TRUE(AsksBeforeRun(request));
}

} // namespace
} // namespace morvela
