// マス目 on the picture-button sheets, read back from what is drawn: light
// thin lines, drawn before everything else, close a cell round every digit of
// the problems and of the keys' working; a small box stands over every column
// that takes a carry; no line of the grid crosses a picture or a rule; and
// without the grid, and apart from it, the page is drawn as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sheet/print_run.h"
#include "sheet/sheet_renderer.h"
#include "sheet/worked_key.h"
#include "support/multiplier_shapes.h"
#include "support/recording_destination.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::PagesOf;
using testing::RecordingDestination;
using testing::SheetOfEveryMultiplierShape;

bool IsBlackDigit(GlyphId id) { return id >= GlyphId::Digit0 && id <= GlyphId::Digit9; }
bool IsRedDigit(GlyphId id) { return id >= GlyphId::RedDigit0 && id <= GlyphId::RedDigit9; }
bool IsProblemPicture(GlyphId id) { return IsBlackDigit(id) || IsRedDigit(id) || id == GlyphId::Times; }

struct Stroke {
  Point from, to;
  std::int32_t pen = 0;
  bool Horizontal() const { return from.Y == to.Y; }
  bool Vertical() const { return from.X == to.X; }
  std::int32_t Left() const { return std::min(from.X, to.X); }
  std::int32_t Right() const { return std::max(from.X, to.X); }
  std::int32_t Top() const { return std::min(from.Y, to.Y); }
  std::int32_t Bottom() const { return std::max(from.Y, to.Y); }
  // The pixels a flat-capped pen covers.
  Rect Ink() const {
    if (Horizontal()) return {Left(), from.Y - pen / 2, Right() - Left(), pen};
    return {from.X - pen / 2, Top(), pen, Bottom() - Top()};
  }
};

bool Intersect(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// One problem: its pictures, black digits first, then (on a key) its red ones.
struct ProblemPictures {
  std::vector<Rect> black;
  std::vector<Rect> red;
  bool timesSeen = false;
};

// A page as the grid's reader sees it.
struct GridPage {
  std::vector<Stroke> light;  // the grid
  std::vector<Stroke> dark;   // the problems' rules and the keys' second rules
  std::vector<DrawOp> pictures;
  std::vector<ProblemPictures> problems;
  bool lightAfterPictures = false;  // a light line once a problem's picture was drawn
  bool darkInLight = false;         // a picture or rule drawn while the ink was light
};

GridPage Read(const std::vector<DrawOp>& ops) {
  GridPage page;
  Ink ink = Ink::Black;
  std::int32_t pen = 1;
  for (const DrawOp& op : ops) {
    if (op.op == "ink") ink = static_cast<Ink>(op.value);
    if (op.op == "pen") pen = op.value;
    if (op.op == "line") {
      const Stroke stroke{op.from, op.to, pen};
      if (ink == Ink::Light) {
        page.light.push_back(stroke);
        if (!page.pictures.empty()) page.lightAfterPictures = true;
      } else {
        page.dark.push_back(stroke);
      }
    }
    if (op.op == "image" && IsProblemPicture(op.glyph)) {
      if (ink == Ink::Light) page.darkInLight = true;
      page.pictures.push_back(op);
      if (IsBlackDigit(op.glyph) && (page.problems.empty() || page.problems.back().timesSeen))
        page.problems.emplace_back();
      ProblemPictures& p = page.problems.back();
      if (op.glyph == GlyphId::Times) p.timesSeen = true;
      if (IsBlackDigit(op.glyph)) p.black.push_back(op.rect);
      if (IsRedDigit(op.glyph)) p.red.push_back(op.rect);
    }
  }
  return page;
}

// The cell the light lines close round a picture: the nearest line on each
// side that runs the picture's whole length.
struct Cell {
  std::int32_t left = -1, top = -1, right = -1, bottom = -1;
  bool Closed() const { return left >= 0 && top >= 0 && right >= 0 && bottom >= 0; }
  Rect Inside() const { return {left, top, right - left, bottom - top}; }
};

Cell CellAround(const GridPage& page, const Rect& p) {
  Cell cell;
  std::int32_t top = -1, bottom = INT32_MAX, left = -1, right = INT32_MAX;
  for (const Stroke& s : page.light) {
    if (s.Horizontal() && s.Left() <= p.X && s.Right() >= p.X + p.Width) {
      if (s.from.Y <= p.Y) top = std::max(top, s.from.Y);
      if (s.from.Y >= p.Y + p.Height) bottom = std::min(bottom, s.from.Y);
    }
    if (s.Vertical() && s.Top() <= p.Y && s.Bottom() >= p.Y + p.Height) {
      if (s.from.X <= p.X) left = std::max(left, s.from.X);
      if (s.from.X >= p.X + p.Width) right = std::min(right, s.from.X);
    }
  }
  if (top >= 0 && bottom < INT32_MAX && left >= 0 && right < INT32_MAX) cell = {left, top, right, bottom};
  return cell;
}

std::string Where(const Rect& r) {
  return "(" + std::to_string(r.X) + "," + std::to_string(r.Y) + ") " + std::to_string(r.Width) + "x" +
         std::to_string(r.Height);
}

// Every digit in a cell of its own, snug round it; no light line on a
// picture or on a rule.
void CheckCells(const GridPage& page) {
  ASSERT_FALSE(page.light.empty());
  for (const Stroke& s : page.light) {
    EXPECT_TRUE(s.Horizontal() || s.Vertical());
    EXPECT_LE(s.pen, 2) << "a grid line is not thin";
    for (const DrawOp& picture : page.pictures)
      EXPECT_FALSE(Intersect(s.Ink(), picture.rect)) << "a grid line crosses the picture at " << Where(picture.rect);
    for (const Stroke& rule : page.dark)
      EXPECT_FALSE(Intersect(s.Ink(), rule.Ink())) << "a grid line crosses the rule at " << Where(rule.Ink());
  }
  // A key's digits may be drawn smaller than the problem's, but on its
  // pitch: no cell is wider than the widest round a problem's digit.
  std::int32_t widestProblemCell = 0;
  for (const DrawOp& picture : page.pictures)
    if (IsBlackDigit(picture.glyph)) {
      const Cell cell = CellAround(page, picture.rect);
      if (cell.Closed()) widestProblemCell = std::max(widestProblemCell, cell.right - cell.left);
    }
  for (const DrawOp& picture : page.pictures) {
    if (picture.glyph == GlyphId::Times) continue;
    const Rect& p = picture.rect;
    const Cell cell = CellAround(page, p);
    ASSERT_TRUE(cell.Closed()) << "no cell round the digit at " << Where(p);
    const Rect inside = cell.Inside();
    EXPECT_LT(inside.Height, (3 * p.Height) / 2) << "the cell round " << Where(p) << " is " << Where(inside);
    if (IsBlackDigit(picture.glyph)) {
      EXPECT_LT(inside.Width, 4 * p.Width) << "the cell round " << Where(p) << " is " << Where(inside);
    } else {
      EXPECT_LE(inside.Width, widestProblemCell) << "the cell round " << Where(p) << " is " << Where(inside);
    }
    for (const DrawOp& other : page.pictures)
      if (!(other.rect == p)) {
        EXPECT_FALSE(Intersect(other.rect, inside)) << Where(other.rect) << " in the cell of " << Where(p);
      }
  }
}

// Over every column of a problem's digit cells but the ones column, a small
// closed box for a carry, under the multiplicand's line; none over the ones.
void CheckCarryBoxes(const GridPage& page) {
  for (const ProblemPictures& problem : page.problems) {
    ASSERT_FALSE(problem.black.empty());
    std::vector<Cell> columns;
    std::int32_t lineTop = INT32_MAX;
    for (const Rect& digit : problem.black) {
      const Cell cell = CellAround(page, digit);
      ASSERT_TRUE(cell.Closed());
      lineTop = std::min(lineTop, cell.top);
      if (std::none_of(columns.begin(), columns.end(), [&](const Cell& c) { return c.left == cell.left; }))
        columns.push_back(cell);
    }
    std::sort(columns.begin(), columns.end(), [](const Cell& a, const Cell& b) { return a.left < b.left; });
    const std::int32_t cellHeight = columns.front().bottom - columns.front().top;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Cell& column = columns[i];
      std::vector<Stroke> across, down;
      for (const Stroke& s : page.light) {
        const bool above = s.Top() >= lineTop - cellHeight / 2 && s.Bottom() < lineTop;
        const bool over = s.Left() > column.left && s.Right() < column.right;
        if (!above || !over) continue;
        (s.Horizontal() ? across : down).push_back(s);
      }
      if (i + 1 == columns.size()) {
        EXPECT_TRUE(across.empty() && down.empty()) << "a box over the ones column";
        continue;
      }
      ASSERT_EQ(across.size(), 2u) << "column " << i << " at " << column.left;
      ASSERT_EQ(down.size(), 2u) << "column " << i << " at " << column.left;
      const std::int32_t side = std::abs(across[1].from.Y - across[0].from.Y);
      EXPECT_EQ(across[0].Right() - across[0].Left(), side) << "not square";
      EXPECT_LT(side, cellHeight / 2) << "not small";
      EXPECT_GT(side, cellHeight / 5) << "too small to write in";
    }
  }
}

struct Paper {
  const char* name;
  PageSize area;  // 600 dpi
};

constexpr Paper kPapers[] = {{"A4", {4960, 7016}}, {"B5", {4299, 6071}}, {"Letter", {5100, 6600}}};

struct GridCase {
  Paper paper;
  TSheetType type;
};

class GridPageTest : public ::testing::TestWithParam<GridCase> {};

RunRequest GridRun(const GridCase& g, ProblemCount problems, bool answers, bool grid) {
  RunRequest request;
  request.Type = g.type;
  request.Sheets = 2;
  request.Options.Problems = problems;
  request.Options.Answers = answers;
  request.Options.Heading = true;
  request.Options.Grid = grid;
  request.Seeds = SeedPlan::FromBase(500 + static_cast<std::uint32_t>(NumberOf(problems)));
  request.Keys = KeyPages::AfterEachSheet;
  return request;
}

std::vector<std::vector<DrawOp>> PrintRun(const GridCase& g, ProblemCount problems, bool answers, bool grid) {
  RecordingDestination destination(g.paper.area);
  EXPECT_FALSE(PrintSheets(GridRun(g, problems, answers, grid), destination).Failure);
  return PagesOf(destination.ops);
}

TEST_P(GridPageTest, EveryDigitInItsCellWithCarryBoxesAndNothingCrossed) {
  for (const ProblemCount problems : kButtonCounts)
    for (const bool answers : {false, true}) {
      SCOPED_TRACE(std::to_string(NumberOf(problems)) + " problems" + (answers ? ", answers" : ""));
      const auto pages = PrintRun(GetParam(), problems, answers, true);
      ASSERT_EQ(pages.size(), 4u);
      for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i % 2 == 1 ? "key" : "sheet");
        const GridPage page = Read(pages[i]);
        EXPECT_FALSE(page.lightAfterPictures) << "the grid is not drawn first";
        EXPECT_FALSE(page.darkInLight) << "the ink is not back to black after the grid";
        ASSERT_EQ(page.problems.size(), static_cast<std::size_t>(NumberOf(problems)));
        if (i % 2 == 1) {
          for (const ProblemPictures& p : page.problems) EXPECT_FALSE(p.red.empty()) << "a key without its working";
        }
        CheckCells(page);
        CheckCarryBoxes(page);
      }
    }
}

// Off, the grid draws nothing; on, the sheet (not its key, whose working
// keeps clear of the carry boxes) draws the same calls after the grid, each
// picture about the same centre, no larger.
TEST_P(GridPageTest, OffDrawsNothingOnKeepsEveryPictureInItsPlace) {
  for (const ProblemCount problems : {ProblemCount::Six, ProblemCount::Twenty, ProblemCount::Forty}) {
    SCOPED_TRACE(std::to_string(NumberOf(problems)) + " problems");
    const auto plain = PrintRun(GetParam(), problems, true, false);
    const auto gridded = PrintRun(GetParam(), problems, true, true);
    ASSERT_EQ(plain.size(), gridded.size());
    for (const auto& page : plain)
      for (const DrawOp& op : page) EXPECT_NE(op.op, "ink") << "ink changed without the grid";
    const SheetTypeRow& row = RowOf(GetParam().type);
    const SheetLayout layout = SheetLayout::Compute({GetParam().paper.area.Width, GetParam().paper.area.Height,
                                                     problems, true, row.TimesThree, row.DigitSlots, true});
    for (std::size_t i = 0; i < plain.size(); i += 2) {
      // The problems whose widest working does not fit across on the sheet's
      // pitch: with the grid they are drawn smaller, from the same corner.
      const std::vector<Problem>& shown = gridded[i].front().page.Problems;
      std::vector<bool> smaller;
      for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto r = static_cast<std::int32_t>(k) / layout.Columns() + 1;
        const auto c = static_cast<std::int32_t>(k) % layout.Columns() + 1;
        smaller.push_back(!(KeyPlacement(layout, r, c, static_cast<std::int32_t>(shown[k].First.Digits),
                                         static_cast<std::int32_t>(shown[k].Second.Digits)) ==
                            layout.Place(r, c, static_cast<std::int32_t>(shown[k].First.Digits),
                                         static_cast<std::int32_t>(shown[k].Second.Digits))));
      }
      std::size_t problem = 0;
      std::vector<DrawOp> rest;
      bool inGrid = false, gridSeen = false;
      for (const DrawOp& op : gridded[i]) {
        if (op.op == "ink") {
          inGrid = op.value == static_cast<std::int32_t>(Ink::Light);
          gridSeen = gridSeen || inGrid;
          continue;
        }
        if (!inGrid) rest.push_back(op);
      }
      EXPECT_TRUE(gridSeen);
      ASSERT_EQ(rest.size(), plain[i].size());
      for (std::size_t k = 0; k < rest.size(); ++k) {
        const DrawOp& was = plain[i][k];
        const DrawOp& now = rest[k];
        ASSERT_EQ(now.op, was.op) << "call " << k;
        if (now.op != "image") {
          // The rule of a problem drawn smaller is shorter.
          if (now.op == "line" && problem < smaller.size() && smaller[problem]) continue;
          EXPECT_EQ(now.from, was.from);
          EXPECT_EQ(now.to, was.to);
          EXPECT_EQ(now.value, was.value);
          EXPECT_EQ(now.text, was.text);
          continue;
        }
        EXPECT_EQ(now.glyph, was.glyph);
        const bool inCell = IsProblemPicture(was.glyph);
        if (!inCell) {
          EXPECT_EQ(now.rect, was.rect) << "the header moved";
          continue;
        }
        ASSERT_LT(problem, smaller.size());
        const bool drawnSmaller = smaller[problem];
        if (was.glyph == GlyphId::Times) ++problem;
        if (drawnSmaller) {
          EXPECT_LT(now.rect.Height, was.rect.Height);
          EXPECT_LE(now.rect.X, was.rect.X) << "not from the same corner";
          continue;
        }
        EXPECT_LE(std::abs((2 * now.rect.X + now.rect.Width) - (2 * was.rect.X + was.rect.Width)), 2);
        EXPECT_LE(std::abs((2 * now.rect.Y + now.rect.Height) - (2 * was.rect.Y + was.rect.Height)), 2);
        EXPECT_LT(now.rect.Height, was.rect.Height);
        EXPECT_GE(10 * now.rect.Height, 8 * was.rect.Height) << "shrunk too far within its cell";
      }
    }
  }
}

std::vector<GridCase> AllGridCases() {
  std::vector<GridCase> cases;
  for (const Paper& paper : kPapers)
    for (const SheetTypeRow& row : kButtonTypes) cases.push_back({paper, row.Type});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, GridPageTest, ::testing::ValuesIn(AllGridCases()),
                         [](const ::testing::TestParamInfo<GridCase>& p) {
                           std::string name = std::string(p.param.paper.name) + "_" + std::string(RowOf(p.param.type).Name);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The widest and tallest workings side by side and above each other: every
// shape of multiplier on the three-digit sheet, forty and eight to a page.
TEST(GridPage, EveryShapeOfWorkingKeepsToItsCells) {
  const Sheet sheet = SheetOfEveryMultiplierShape();
  for (const Paper& paper : kPapers)
    for (const ProblemCount problems : {ProblemCount::Eight, ProblemCount::Forty}) {
      SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(NumberOf(problems)) + " problems");
      SheetOptions options;
      options.Problems = problems;
      options.Answers = true;
      options.Grid = true;
      const SheetLayout layout = LayOut(sheet, options, paper.area);
      RecordingDestination drawing(paper.area);
      SheetPage key;
      key.Key = true;
      DrawSheet(drawing, layout, sheet, options, key);
      const GridPage page = Read(drawing.ops);
      ASSERT_EQ(page.problems.size(), static_cast<std::size_t>(NumberOf(problems)));
      for (const ProblemPictures& p : page.problems) EXPECT_FALSE(p.red.empty()) << "a key without its working";
      CheckCells(page);
      CheckCarryBoxes(page);
    }
}

// A postcard at 300 dpi and a preview a few pixels a cell: the digits shrink
// with their cells, and where cells have no room left the grid draws nothing
// rather than a line through a digit. A page too small to hold the sheet
// whole (its rules of no length, its brackets of no width) is refused
// before anything is drawn.
TEST(GridPage, SmallPagesStillKeepLinesOffTheDigits) {
  for (const PageSize area : {PageSize{1181, 1748}, PageSize{240, 330}, PageSize{100, 141}})
    for (const SheetTypeRow& row : kButtonTypes)
      for (const ProblemCount problems : kButtonCounts) {
        SCOPED_TRACE(std::to_string(area.Width) + "x" + std::to_string(area.Height) + " " + std::string(row.Name) +
                     " " + std::to_string(NumberOf(problems)));
        RecordingDestination destination(area);
        const RunReport report = PrintSheets(GridRun({{"small", area}, row.Type}, problems, true, true), destination);
        // The postcard holds every sheet; 240x330 all but the widest grids.
        const bool mayRefuse = area.Width < 200 || (area.Width < 300 && problems == ProblemCount::Forty);
        if (report.Failure) {
          EXPECT_TRUE(mayRefuse) << *report.Failure;
          EXPECT_EQ(report.FailureCause.Problem, PrintProblem::PageTooSmall);
          EXPECT_EQ(report.Printed, 0);
          EXPECT_TRUE(destination.ops.empty()) << "a page was begun";
          continue;
        }
        for (const auto& ops : PagesOf(destination.ops)) {
          const GridPage page = Read(ops);
          for (const Stroke& s : page.light)
            for (const DrawOp& picture : page.pictures)
              EXPECT_FALSE(Intersect(s.Ink(), picture.rect)) << "a grid line crosses " << Where(picture.rect);
        }
      }
}

} // namespace
} // namespace morvela
