// The runs the window's commands ask for, from the choices its controls and
// menus hold: what each command takes from them and what it sets itself.

#include <gtest/gtest.h>

#include "window/window_requests.h"

namespace morvela {
namespace {

// Every choice away from its start state.
WindowChoices Changed() {
  WindowChoices choices;
  choices.Sheets = 7;
  choices.NameHeader = false;
  choices.Answers = true;
  choices.Problems = ProblemCount::Forty;
  choices.Preview = true;
  choices.Keys = true;
  choices.Code = true;
  choices.Heading = true;
  choices.Grid = true;
  choices.Numbers = true;
  choices.Qr = true;
  choices.PageAddress = QStringLiteral("https://school.example.jp/kakezan/");
  choices.MonoKeys = true;
  return choices;
}

// The options as the choices give them beside the sheet's: the QR code and the keys' ink.
SheetOptions WithQrAndInk(SheetOptions options, const WindowChoices& choices) {
  options.Qr = choices.Qr;
  options.PageAddress = choices.PageAddress.toStdString();
  options.KeyMarks = choices.MonoKeys ? KeyInk::Black : KeyInk::Red;
  return options;
}

// The options that come from the window's own choices whatever the sheet.
void ExpectTheWindowsOwn(const SheetOptions& options, const WindowChoices& choices) {
  EXPECT_EQ(options.Qr, choices.Qr);
  EXPECT_EQ(options.PageAddress, choices.PageAddress.toStdString());
  EXPECT_EQ(options.KeyMarks, choices.MonoKeys ? KeyInk::Black : KeyInk::Red);
}

TEST(WindowRequests, EveryCommandTakesTheQrCodeAndTheKeysInk) {
  const KindChoice kind{TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Eight};
  const SheetCode code{TSheetType::stTwoByTwo, ProblemCount::Fifteen, true, false, 123456};
  for (const WindowChoices& choices : {WindowChoices{}, Changed()}) {
    ExpectTheWindowsOwn(RequestFor(SheetsOfType{TSheetType::stThreeByTwo}, choices).Options, choices);
    ExpectTheWindowsOwn(RequestFor(SheetsOfKind{kind}, choices).Options, choices);
    ExpectTheWindowsOwn(RequestFor(ClassSet{TSheetType::stMixedByThree, {"あおき"}}, choices).Options, choices);
    ExpectTheWindowsOwn(RequestFor(SheetOfCode{code, KeyPages::Only}, choices).Options, choices);
  }
}

TEST(WindowRequests, AClickTakesTheCountTheOptionsAndTheKeys) {
  for (const WindowChoices& choices : {WindowChoices{}, Changed()}) {
    const RunRequest request = RequestFor(SheetsOfType{TSheetType::stThreeByTwo}, choices);
    EXPECT_EQ(request.Type, TSheetType::stThreeByTwo);
    EXPECT_EQ(request.Sheets, choices.Sheets);
    EXPECT_EQ(request.Options, WithQrAndInk({choices.Problems, choices.NameHeader, choices.Answers, choices.Code,
                                             choices.Heading, choices.Grid, choices.Numbers},
                                            choices));
    EXPECT_EQ(request.Keys, choices.Keys ? KeyPages::AfterEachSheet : KeyPages::None);
    EXPECT_TRUE(request.Names.empty());
  }
  // The count as typed, however few: the window prints nothing for it.
  WindowChoices none;
  none.Sheets = -3;
  EXPECT_EQ(RequestFor(SheetsOfType{TSheetType::stOneByTwo}, none).Sheets, -3);
}

// A sheet a name, the names in their order; the name header is on whatever
// 名前 says, the other options and the keys as chosen.
TEST(WindowRequests, AClassSetPrintsASheetANameWithTheNameHeader) {
  const std::vector<std::string> names{"あおき", "いとう", "うえだ"};
  const RunRequest request = RequestFor(ClassSet{TSheetType::stMixedByThree, names}, Changed());
  EXPECT_EQ(request.Type, TSheetType::stMixedByThree);
  EXPECT_EQ(request.Sheets, 3);
  EXPECT_EQ(request.Names, names);
  EXPECT_EQ(request.Options, WithQrAndInk({ProblemCount::Forty, true, true, true, true, true, true}, Changed()));
  EXPECT_EQ(request.Keys, KeyPages::AfterEachSheet);
}

// ほかの筆算プリント…: the kind at its level with its own count; the sheets,
// the other options and the keys as for a click.
TEST(WindowRequests, AKindTakesItsLevelAndCount) {
  const KindChoice kind{TSheetType::stSubThreeThree, SheetLevel::AcrossZero, ProblemCount::Eight};
  for (const WindowChoices& choices : {WindowChoices{}, Changed()}) {
    const RunRequest request = RequestFor(SheetsOfKind{kind}, choices);
    EXPECT_EQ(request.Type, TSheetType::stSubThreeThree);
    EXPECT_EQ(request.Level, SheetLevel::AcrossZero);
    EXPECT_EQ(request.Sheets, choices.Sheets);
    EXPECT_EQ(request.Options, WithQrAndInk({ProblemCount::Eight, choices.NameHeader, choices.Answers, choices.Code,
                                             choices.Heading, choices.Grid, choices.Numbers},
                                            choices));
    EXPECT_EQ(request.Keys, choices.Keys ? KeyPages::AfterEachSheet : KeyPages::None);
  }
  // A class set of the kind: its level and count, a sheet a name.
  const RunRequest set =
      RequestFor(ClassSet{kind.Type, {"あおき", "いとう"}, kind.Level, kind.Problems}, WindowChoices{});
  EXPECT_EQ(set.Level, SheetLevel::AcrossZero);
  EXPECT_EQ(set.Options.Problems, ProblemCount::Eight);
  EXPECT_EQ(set.Sheets, 2);
  // The picture sheets' class set keeps the window's count.
  EXPECT_EQ(RequestFor(ClassSet{TSheetType::stOneByTwo, {"あおき"}}, Changed()).Options.Problems, ProblemCount::Forty);
}

// A sheet again from its code: one sheet with the code's own type, options
// (マス目 and the heading among them) and seed, its code printed; of the
// window's choices only the problems' numbers, the QR code and the keys' ink.
TEST(WindowRequests, ASheetOfACodeTakesItsOptionsFromTheCode) {
  const SheetCode code{TSheetType::stTwoByTwo, ProblemCount::Fifteen, true, false, 123456};
  for (const KeyPages keys : {KeyPages::None, KeyPages::Only}) {
    const RunRequest request = RequestFor(SheetOfCode{code, keys}, Changed());
    EXPECT_EQ(request.Type, TSheetType::stTwoByTwo);
    EXPECT_EQ(request.Sheets, 1);
    EXPECT_EQ(request.Seeds.SeedOf(1), 123456u);
    EXPECT_EQ(request.Options, WithQrAndInk({ProblemCount::Fifteen, true, false, true, false, false, true}, Changed()));
    EXPECT_EQ(request.Keys, keys);
  }
  EXPECT_FALSE(RequestFor(SheetOfCode{code, KeyPages::None}, WindowChoices{}).Options.Heading);
  EXPECT_FALSE(RequestFor(SheetOfCode{code, KeyPages::None}, WindowChoices{}).Options.Numbers);
  SheetCode headed = code;
  headed.Heading = true;
  EXPECT_TRUE(RequestFor(SheetOfCode{headed, KeyPages::None}, WindowChoices{}).Options.Heading);
  SheetCode gridded = code;
  gridded.Grid = true;
  EXPECT_TRUE(RequestFor(SheetOfCode{gridded, KeyPages::None}, WindowChoices{}).Options.Grid);
}

} // namespace
} // namespace morvela
