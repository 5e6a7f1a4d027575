#include "sheet/worked_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "problems/sheet_types.h"

namespace morvela {
namespace {

// --- Rows of the working ---

struct RowsCase {
  std::int32_t multiplicand, multiplier;
  std::vector<WorkingRow> rows;
};

class WorkingRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(WorkingRowsTest, OneRowPerNonZeroDigitTheMultipliersZerosInTheFirst) {
  const RowsCase& c = GetParam();
  EXPECT_EQ(WorkingRows(c.multiplicand, c.multiplier), c.rows);
}

std::string ProblemName(std::int64_t m, std::int64_t b) { return std::to_string(m) + "x" + std::to_string(b); }

INSTANTIATE_TEST_SUITE_P(
    Problems, WorkingRowsTest,
    ::testing::Values(
        // Every digit non-zero.
        RowsCase{7, 45, {{35, 0}, {28, 1}}}, RowsCase{999, 999, {{8991, 0}, {8991, 1}, {8991, 2}}},
        RowsCase{34, 512, {{68, 0}, {34, 1}, {170, 2}}},
        // The multiplier's trailing zeros are written in the first row.
        RowsCase{983, 30, {{29490, 0}}}, RowsCase{31, 300, {{9300, 0}}}, RowsCase{849, 10, {{8490, 0}}},
        RowsCase{105, 30, {{3150, 0}}}, RowsCase{300, 300, {{90000, 0}}}, RowsCase{5, 100, {{500, 0}}},
        RowsCase{362, 650, {{18100, 0}, {2172, 2}}}, RowsCase{123, 230, {{3690, 0}, {246, 2}}},
        // A zero in the middle gets no row, and the next row leaves its shift zeros out.
        RowsCase{41, 101, {{41, 0}, {41, 2}}}, RowsCase{123, 105, {{615, 0}, {123, 2}}},
        RowsCase{9, 0, {}}),
    [](const ::testing::TestParamInfo<RowsCase>& p) {
      return ProblemName(p.param.multiplicand, p.param.multiplier);
    });

TEST(WorkingRowsTest, RefusesNegativeNumbers) {
  EXPECT_THROW(WorkingRows(-7, 45), std::invalid_argument);
  EXPECT_THROW(WorkingRows(7, -45), std::invalid_argument);
}

// --- Reading the key back ---

struct ReadLine {
  std::int32_t value = 0;
  std::int32_t shift = 0;
  std::int32_t top = 0, bottom = 0;
};

// Groups the digits into lines by their top, checks they come row by row and
// ones digit first, and reads each line's number and its shift from the
// problem's ones column.
std::vector<ReadLine> ReadBack(const WorkedKey& key, const ProblemPlacement& place) {
  std::vector<std::vector<KeyDigit>> lines;
  for (const KeyDigit& d : key.Digits) {
    if (lines.empty() || lines.back().front().Glyph.Y != d.Glyph.Y) {
      if (!lines.empty()) {
        EXPECT_GT(d.Glyph.Y, lines.back().front().Glyph.Y) << "lines out of order";
      }
      lines.emplace_back();
    } else {
      EXPECT_LT(d.Glyph.X, lines.back().back().Glyph.X) << "digits of a line not ones first";
    }
    lines.back().push_back(d);
  }
  if (key.Digits.empty()) return {};
  const std::int32_t height = key.Digits.front().Glyph.Height;
  // The working's digits stand on the problem's own pitch, however small
  // they are drawn.
  const std::int32_t pitch = place.CellPitch;
  for (const auto& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i) EXPECT_EQ(line[i - 1].Glyph.X - line[i].Glyph.X, pitch);
  EXPECT_LE(height, place.CellHeight);

  const Rect ones = place.Glyph(place.OnesCell, 1);
  std::vector<ReadLine> out;
  for (auto line : lines) {
    std::sort(line.begin(), line.end(), [](const KeyDigit& a, const KeyDigit& b) { return a.Glyph.X < b.Glyph.X; });
    ReadLine read;
    for (const KeyDigit& d : line) {
      EXPECT_EQ(d.Glyph.Height, height);
      EXPECT_LE(std::abs(d.Glyph.Width - (height * 5) / 7), 1) << "not 5:7";
      read.value = read.value * 10 + d.Digit;
    }
    // Centre of the rightmost digit against the centre of the ones glyph.
    const std::int32_t offset = (2 * ones.X + ones.Width) - (2 * line.back().Glyph.X + line.back().Glyph.Width);
    read.shift = (offset + pitch) / (2 * pitch);
    EXPECT_LE(std::abs(offset - 2 * pitch * read.shift), 2) << "off the column by " << offset;
    read.top = line.front().Glyph.Y;
    read.bottom = read.top + height;
    out.push_back(read);
  }
  return out;
}

struct ReadCase {
  std::int32_t multiplicand, multiplier;
  std::vector<WorkingRow> lines;  // the rows and, under several, the product at shift 0
};

struct Where {
  const char* name;
  LayoutInputs in;
  std::int32_t r, c;
};

// Column 3 of forty problems has room to spare; column 1 of ten problems
// has half a margin to its left, too little for 999 x 999 at full size.
const Where kWhere[] = {
    {"forty_column_3", {4960, 7016, ProblemCount::Forty, true, true, 7}, 2, 3},
    {"ten_column_1", {4960, 7016, ProblemCount::Ten, true, true, 7}, 5, 1},
};

class ReadBackTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBackTest, GivesTheRowsAndTheProduct) {
  const ReadCase& c = GetParam();
  for (const Where& where : kWhere) {
    SCOPED_TRACE(where.name);
    const SheetLayout layout = SheetLayout::Compute(where.in);
    const ProblemPlacement place = KeyPlacement(layout, where.r, where.c, c.multiplicand, c.multiplier);
    const WorkedKey key = LayOutWorking(layout, where.r, where.c, c.multiplicand, c.multiplier);
    const std::vector<ReadLine> read = ReadBack(key, place);
    ASSERT_EQ(read.size(), c.lines.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].value, c.lines[i].Value) << "line " << i;
      EXPECT_EQ(read[i].shift, c.lines[i].Shift) << "line " << i;
    }
    // Clear of the problem's rule by more than its pen.
    EXPECT_GE(read.front().top, place.RuleFrom().Y + 2 * kKeyRulePen) << "working on the rule";
    std::int32_t inkRight = 0;
    for (const KeyDigit& d : key.Digits) inkRight = std::max(inkRight, d.Glyph.X + d.Glyph.Width);
    if (c.lines.size() == 1) {
      // A single row is the product: no second rule, only the problem's
      // own drawn on to the left where the product reaches past it.
      std::int32_t inkLeft = place.RuleFrom().X;
      for (const KeyDigit& d : key.Digits) inkLeft = std::min(inkLeft, d.Glyph.X);
      ASSERT_EQ(key.Rules.size(), inkLeft < place.RuleFrom().X ? 1u : 0u) << "a single row is the product";
      for (const auto& [from, to] : key.Rules) {
        EXPECT_EQ(from.Y, place.RuleFrom().Y);
        EXPECT_EQ(to, place.RuleFrom());
        EXPECT_LE(from.X, inkLeft);
      }
      continue;
    }
    // The second rule runs between the last row and the product, clear of
    // both, from at least the problem's rule to at least the working's ink.
    ASSERT_EQ(key.Rules.size(), 1u);
    const auto [from, to] = key.Rules.front();
    EXPECT_EQ(from.Y, to.Y);
    EXPECT_GE(from.Y - kKeyRulePen, read[read.size() - 2].bottom);
    EXPECT_LE(from.Y + kKeyRulePen, read.back().top);
    EXPECT_LE(from.X, place.RuleFrom().X);
    EXPECT_GE(to.X, inkRight);
    EXPECT_LE(to.X, place.RuleTo().X);
    for (const KeyDigit& d : key.Digits) EXPECT_GE(d.Glyph.X, from.X);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, ReadBackTest,
    ::testing::Values(
        // Every digit non-zero.
        ReadCase{7, 45, {{35, 0}, {28, 1}, {315, 0}}}, ReadCase{100, 23, {{300, 0}, {200, 1}, {2300, 0}}},
        ReadCase{99, 99, {{891, 0}, {891, 1}, {9801, 0}}},
        ReadCase{999, 999, {{8991, 0}, {8991, 1}, {8991, 2}, {998001, 0}}},
        // A single non-zero digit: one row, the product, zeros and all.
        ReadCase{983, 30, {{29490, 0}}}, ReadCase{31, 300, {{9300, 0}}}, ReadCase{849, 10, {{8490, 0}}},
        ReadCase{105, 30, {{3150, 0}}}, ReadCase{5, 100, {{500, 0}}}, ReadCase{7, 30, {{210, 0}}},
        // Trailing zeros in the first row, then the rows left.
        ReadCase{362, 650, {{18100, 0}, {2172, 2}, {235300, 0}}},
        ReadCase{123, 230, {{3690, 0}, {246, 2}, {28290, 0}}},
        // A zero in the middle.
        ReadCase{41, 101, {{41, 0}, {41, 2}, {4141, 0}}}, ReadCase{123, 105, {{615, 0}, {123, 2}, {12915, 0}}},
        ReadCase{201, 105, {{1005, 0}, {201, 2}, {21105, 0}}},
        // Products narrower than the problem's rule.
        ReadCase{2, 11, {{2, 0}, {2, 1}, {22, 0}}}, ReadCase{5, 101, {{5, 0}, {5, 2}, {505, 0}}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) {
      return ProblemName(p.param.multiplicand, p.param.multiplier);
    });

TEST(WorkedKeyTest, OnTheSheetsPitchWhereItFitsTheProblemSmallerOnlyWhereItMust) {
  // Forty problems of three-digit multipliers: the room between two
  // problems holds six digits left of the ones column.
  const SheetLayout forty = SheetLayout::Compute({4960, 7016, ProblemCount::Forty, true, true, 7});
  EXPECT_EQ(KeyPlacement(forty, 1, 3, 999, 999), forty.Place(1, 3, 999, 999));
  const WorkedKey roomy = LayOutWorking(forty, 1, 3, 999, 999);
  ASSERT_FALSE(roomy.Digits.empty());
  for (const KeyDigit& d : roomy.Digits) EXPECT_LE(d.Glyph.Height, forty.CellHeight);

  // Ten such problems: left of the first column is the page's margin, too
  // narrow for six digits on the sheet's pitch, so the key draws that problem
  // smaller from the same corner; the second column has its neighbour's
  // spare room and keeps the sheet's pitch.
  const SheetLayout ten = SheetLayout::Compute({4960, 7016, ProblemCount::Ten, true, true, 7});
  const ProblemPlacement sheet = ten.Place(1, 1, 999, 999);
  const ProblemPlacement key = KeyPlacement(ten, 1, 1, 999, 999);
  EXPECT_EQ(key.ProblemLeft, sheet.ProblemLeft);
  EXPECT_EQ(key.ProblemTop, sheet.ProblemTop);
  EXPECT_EQ(key.OnesCell, sheet.OnesCell);
  EXPECT_LT(key.CellPitch, sheet.CellPitch);
  EXPECT_LT(key.CellHeight, sheet.CellHeight);
  EXPECT_GT(2 * key.CellPitch, sheet.CellPitch) << "smaller than it must be";
  const WorkedKey tight = LayOutWorking(ten, 1, 1, 999, 999);
  ASSERT_FALSE(tight.Digits.empty());
  for (const KeyDigit& d : tight.Digits) EXPECT_GE(d.Glyph.X, ten.MarginX / 4);
  EXPECT_EQ(KeyPlacement(ten, 1, 2, 999, 999), ten.Place(1, 2, 999, 999));
  // A narrower working in the same place keeps the sheet's size.
  EXPECT_EQ(KeyPlacement(ten, 1, 1, 7, 145), ten.Place(1, 1, 7, 145));
  // The sheet's layout itself is the same with or without a key.
  EXPECT_EQ(ten.Place(1, 1, 999, 999).CellPitch, ten.CellWidth);
}

TEST(WorkedKeyTest, NothingToDrawWithoutCellsOrMultiplier) {
  EXPECT_TRUE(LayOutWorking(SheetLayout::Compute({4960, 7016, ProblemCount::Twenty, false, false, 5}), 1, 1, 7, 0).Digits.empty());
  const WorkedKey tiny = LayOutWorking(SheetLayout::Compute({40, 30, ProblemCount::Forty, true, true, 7}), 1, 1, 99, 99);
  EXPECT_TRUE(tiny.Digits.empty());
  EXPECT_TRUE(tiny.Rules.empty());
}

// --- Every sheet: size, room and no overlaps ---

struct Page {
  const char* name;
  std::int32_t width, height;  // 600 dpi
};

constexpr Page kPages[] = {{"A4", 4960, 7016}, {"B5", 4299, 6071}, {"Letter", 5100, 6600}};

// No digit of the key under 2.5 mm at 600 dpi.
constexpr double kMinHeightPx = 2.5 * 600 / 25.4;

struct WorstSheet {
  std::vector<Problem> cycle;
  bool ownKind;  // problems the type can give: every key drawn, no digit under 2.5 mm, gaps that read
};

// The widest and tallest workings a type can give, alone and cycled with
// others so that neighbours take different layouts and row counts; then
// 999 x 999 everywhere, the kind's own widest only on the sheet of
// three-digit multipliers. Elsewhere it is wider and taller than the room a
// sheet shares out between its problems, so its key draws it smaller: it
// must still keep clear of everything.
std::vector<WorstSheet> WorstSheets(TSheetType type) {
  std::vector<std::vector<Problem>> sheets;
  switch (type) {
  case TSheetType::stOneByTwo: sheets = {{{9, 99}}, {{9, 99}, {9, 90}, {2, 11}}}; break;
  case TSheetType::stTwoByTwo: sheets = {{{99, 99}}, {{99, 99}, {10, 90}, {99, 11}}}; break;
  case TSheetType::stThreeByTwo: sheets = {{{999, 99}}, {{999, 99}, {100, 90}, {999, 11}}}; break;
  case TSheetType::stMixedByTwo: sheets = {{{999, 99}}, {{999, 99}, {9, 99}, {99, 99}, {100, 10}}}; break;
  case TSheetType::stMixedByThree: sheets = {{{999, 999}, {9, 909}, {99, 999}, {999, 100}}}; break;
  default: ADD_FAILURE() << "not a picture-button sheet"; break;
  }
  std::vector<WorstSheet> worst;
  for (auto& cycle : sheets) worst.push_back({std::move(cycle), true});
  worst.push_back({{{999, 999}}, RowOf(type).TimesThree});
  return worst;
}

enum class Kind { ProblemBlock, ProblemRule, AnswerLine, Header, KeyDigit, KeyRule };

struct Box {
  Rect rect;
  Kind kind;
  std::int32_t r = 0, c = 0;
  bool key() const { return kind == Kind::KeyDigit || kind == Kind::KeyRule; }
};

std::string Describe(const Box& b) {
  static const std::map<Kind, const char*> names = {
      {Kind::ProblemBlock, "problem glyphs"}, {Kind::ProblemRule, "problem rule"}, {Kind::AnswerLine, "answer line"},
      {Kind::Header, "name header"},          {Kind::KeyDigit, "key digit"},       {Kind::KeyRule, "key rule"}};
  std::ostringstream out;
  out << names.at(b.kind) << " r" << b.r << "c" << b.c << " at (" << b.rect.X << "," << b.rect.Y << ") "
      << b.rect.Width << "x" << b.rect.Height;
  return out.str();
}

bool Intersect(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// A rule drawn with a flat-capped pen of the given width.
Rect RuleRect(Point from, Point to, std::int32_t pen) {
  return {std::min(from.X, to.X), from.Y - pen / 2, std::abs(to.X - from.X), pen};
}

// The first overlap that involves the key, found by sweeping across x.
std::string FirstOverlap(std::vector<Box> boxes) {
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.rect.X < b.rect.X; });
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].rect.X < boxes[i].rect.X + boxes[i].rect.Width; ++j)
      if ((boxes[i].key() || boxes[j].key()) && Intersect(boxes[i].rect, boxes[j].rect))
        return Describe(boxes[i]) + " overlaps " + Describe(boxes[j]);
  return {};
}

// Everything on the sheet with the key of every problem; `smallest` tracks
// the smallest key digit.
std::vector<Box> SheetWithKey(const SheetLayout& s, const std::vector<Problem>& cycle, bool everyKeyDrawn,
                              std::int32_t& smallest) {
  std::vector<Box> boxes;
  for (const Rect& header : {s.NameLabel(), s.OpenBracket(), s.CloseBracket()})
    boxes.push_back({header, Kind::Header});
  std::size_t next = 0;
  for (std::int32_t r = 1; r <= s.Rows(); ++r) {
    if (s.In.Answers) {
      const Point at = s.AnswerAt(r, 1);
      boxes.push_back({{at.X, at.Y, s.In.PageWidth - at.X, s.AnswerFontHeight}, Kind::AnswerLine, r, 0});
    }
    for (std::int32_t c = 1; c <= s.Columns(); ++c) {
      const Problem pr = cycle[next++ % cycle.size()];
      const ProblemPlacement p = KeyPlacement(s, r, c, static_cast<std::int32_t>(pr.First.Digits), static_cast<std::int32_t>(pr.Second.Digits));
      // Every cell from the times sign to the ones digit, on both lines.
      const Rect first = p.Glyph(1, 0), ones = p.Glyph(p.OnesCell, 1);
      boxes.push_back({{first.X, first.Y, ones.X + ones.Width - first.X, 2 * p.CellHeight}, Kind::ProblemBlock, r, c});
      boxes.push_back({RuleRect(p.RuleFrom(), p.RuleTo(), 2), Kind::ProblemRule, r, c});
      const WorkedKey key = LayOutWorking(s, r, c, static_cast<std::int32_t>(pr.First.Digits),
                                          static_cast<std::int32_t>(pr.Second.Digits));
      if (everyKeyDrawn) {
        EXPECT_FALSE(key.Digits.empty()) << ProblemName(pr.First.Digits, pr.Second.Digits) << " r" << r << "c" << c;
      }
      for (const KeyDigit& d : key.Digits) {
        boxes.push_back({d.Glyph, Kind::KeyDigit, r, c});
        smallest = std::min(smallest, d.Glyph.Height);
      }
      for (const auto& [from, to] : key.Rules) boxes.push_back({RuleRect(from, to, kKeyRulePen), Kind::KeyRule, r, c});
    }
  }
  return boxes;
}

// The pitch and glyph width of a working, read from its digits.
struct DigitFigures {
  std::int32_t pitch = 0, width = 0, height = 0;
};

std::map<std::pair<std::int32_t, std::int32_t>, DigitFigures> ReadFigures(const std::vector<Box>& boxes) {
  std::map<std::pair<std::int32_t, std::int32_t>, DigitFigures> figures;
  std::map<std::pair<std::int32_t, std::int32_t>, std::map<std::int32_t, std::vector<std::int32_t>>> lines;
  for (const Box& b : boxes) {
    if (b.kind != Kind::KeyDigit) continue;
    DigitFigures& f = figures[{b.r, b.c}];
    f.width = b.rect.Width;
    f.height = b.rect.Height;
    lines[{b.r, b.c}][b.rect.Y].push_back(b.rect.X);
  }
  for (auto& [problem, byY] : lines)
    for (auto& [y, xs] : byY)
      if (xs.size() > 1) {
        std::sort(xs.begin(), xs.end());
        figures[problem].pitch = xs[1] - xs[0];
      }
  return figures;
}

// Beside the next problem's drawing a working leaves a gap that reads as
// one: wider than between its own digits by an eighth of a cell, and an
// eighth of a cell from anything else; below, half a digit before the next
// problem row.
void CheckGaps(const std::vector<Box>& boxes) {
  const auto figures = ReadFigures(boxes);
  for (const Box& b : boxes) {
    if (!b.key()) continue;
    const DigitFigures& f = figures.at({b.r, b.c});
    for (const Box& o : boxes) {
      const bool besideRight = o.r == b.r && o.c == b.c + 1;
      const bool besideLeft = o.r == b.r && o.c == b.c - 1 && !o.key();
      const bool rowsShared = b.rect.Y < o.rect.Y + o.rect.Height && o.rect.Y < b.rect.Y + b.rect.Height;
      if ((besideRight || besideLeft) && rowsShared) {
        const std::int32_t gap = besideRight ? o.rect.X - (b.rect.X + b.rect.Width)
                                             : b.rect.X - (o.rect.X + o.rect.Width);
        const bool digits = b.kind == Kind::KeyDigit && o.kind == Kind::KeyDigit;
        const std::int32_t wanted = (digits ? f.pitch - f.width : 0) + f.pitch / 8;
        EXPECT_GE(gap, wanted) << Describe(b) << " beside " << Describe(o);
      }
      const bool below = o.r == b.r + 1 || o.kind == Kind::AnswerLine;
      if (below && !o.key() && o.kind != Kind::Header && b.kind == Kind::KeyDigit) {
        EXPECT_LE(b.rect.Y + b.rect.Height + f.height / 2, o.rect.Y) << Describe(b) << " above " << Describe(o);
      }
    }
  }
}

// Lays out every problem's key and checks that no part of it overlaps
// anything on the key page; with `ownKind`, also that it leaves a gap that
// reads beside its neighbours, and unless `small`, that every
// key is drawn and no key digit is under 2.5 mm.
void CheckSheet(const SheetLayout& s, const WorstSheet& sheet, bool small = false) {
  const std::vector<Problem>& cycle = sheet.cycle;
  SCOPED_TRACE(std::to_string(NumberOf(s.In.Problems)) + " problems" + (s.In.Answers ? ", answers" : "") +
               ", first problem " + ProblemName(cycle.front().First.Digits, cycle.front().Second.Digits));
  std::int32_t smallest = s.CellHeight;
  const bool legible = sheet.ownKind && !small;
  const std::vector<Box> boxes = SheetWithKey(s, cycle, legible, smallest);
  if (legible) {
    EXPECT_GE(smallest, kMinHeightPx) << "cell height " << s.CellHeight;
  }
  EXPECT_EQ(FirstOverlap(boxes), "");
  if (sheet.ownKind) CheckGaps(boxes);
  for (const Box& b : boxes) {
    if (!b.key()) continue;
    EXPECT_GE(b.rect.X, s.MarginX / 4) << Describe(b);
    EXPECT_LE(b.rect.X + b.rect.Width, s.In.PageWidth) << Describe(b);
    EXPECT_GE(b.rect.Y, 0) << Describe(b);
    EXPECT_LE(b.rect.Y + b.rect.Height, (s.Rows() + 1) * s.RowHeight) << Describe(b);
  }
}

struct SheetCase {
  Page page;
  TSheetType type;
};

class KeyFitTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(KeyFitTest, EveryCountAndOptionFitsWithoutOverlapAtLegibleSize) {
  const SheetCase& sc = GetParam();
  const SheetTypeRow& row = RowOf(sc.type);
  for (const ProblemCount problems : kButtonCounts)
    for (const bool answers : {false, true})
      for (const WorstSheet& sheet : WorstSheets(sc.type))
        CheckSheet(SheetLayout::Compute({sc.page.width, sc.page.height, problems, answers, row.TimesThree,
                                         row.DigitSlots}),
                   sheet);
}

// With a grid the working keeps clear of the carry boxes over the next
// row: it ends half a digit above them, and still no digit under 2.5 mm.
TEST_P(KeyFitTest, WithAGridClearOfTheNextRowsCarryBoxes) {
  const SheetCase& sc = GetParam();
  const SheetTypeRow& row = RowOf(sc.type);
  for (const ProblemCount problems : kButtonCounts)
    for (const bool answers : {false, true})
      for (const WorstSheet& sheet : WorstSheets(sc.type)) {
        const SheetLayout s = SheetLayout::Compute(
            {sc.page.width, sc.page.height, problems, answers, row.TimesThree, row.DigitSlots, true});
        CheckSheet(s, sheet);
        // The boxes reach up no further than half a cell.
        std::size_t next = 0;
        for (std::int32_t r = 1; r < s.Rows(); ++r)
          for (std::int32_t c = 1; c <= s.Columns(); ++c) {
            const Problem pr = sheet.cycle[next++ % sheet.cycle.size()];
            for (const KeyDigit& d : LayOutWorking(s, r, c, static_cast<std::int32_t>(pr.First.Digits),
                                                   static_cast<std::int32_t>(pr.Second.Digits))
                                         .Digits)
              EXPECT_LE(d.Glyph.Y + d.Glyph.Height + d.Glyph.Height / 2, (r + 1) * s.RowHeight - s.CellHeight / 2)
                  << ProblemName(pr.First.Digits, pr.Second.Digits) << " r" << r << "c" << c;
          }
      }
}

// Where the digits must shrink far (a postcard at 300 dpi) or cannot be drawn
// at all (a preview a few pixels a cell), the key still keeps clear of
// everything.
TEST(WorkedKeyTest, SmallPagesStillDoNotOverlap) {
  for (const Page& page : {Page{"postcard", 1181, 1748}, Page{"preview", 240, 330}})
    for (const SheetTypeRow& row : kButtonTypes)
      for (const ProblemCount problems : kButtonCounts)
        for (const bool answers : {false, true})
          for (const WorstSheet& sheet : WorstSheets(row.Type)) {
            SCOPED_TRACE(std::string(page.name) + " " + std::string(row.Name));
            CheckSheet(SheetLayout::Compute({page.width, page.height, problems, answers, row.TimesThree, row.DigitSlots}),
                       sheet, true);
          }
}

std::vector<SheetCase> AllSheetCases() {
  std::vector<SheetCase> cases;
  for (const Page& page : kPages)
    for (const SheetTypeRow& row : kButtonTypes) cases.push_back({page, row.Type});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, KeyFitTest, ::testing::ValuesIn(AllSheetCases()),
                         [](const ::testing::TestParamInfo<SheetCase>& p) {
                           std::string name = std::string(p.param.page.name) + "_" + std::string(RowOf(p.param.type).Name);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace morvela
