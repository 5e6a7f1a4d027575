// Division sheets at the count they come with, written as PDF by the program
// and measured in the document: every dividend digit's picture stands in a
// cell at least 7 mm wide on A4 and on JIS B5, big enough for a grade-4 hand.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "problems/sheet_types.h"
#include "support/run_program.h"

namespace morvela {
namespace {

using testing::ProcessResult;
using testing::RunProcess;

constexpr double kMillimetresAPoint = 25.4 / 72;

// A picture as the page's content places it: its size and top-left corner,
// in the page's device pixels.
struct Picture {
  std::string Name;
  long Width = 0, Height = 0, X = 0, Y = 0;
};

struct PageContent {
  double PointsAPixel = 0;
  std::vector<Picture> Pictures;  // in the order they are drawn
};

// The content of the document's page, uncompressed by qpdf and read for its
// image placements: "q w 0 0 -h x y cm /Name Do Q" under the page's one
// scale from device pixels to points.
PageContent ReadContent(const std::string& qdf) {
  QFile file(QString::fromStdString(qdf));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::string text = file.readAll().toStdString();
  PageContent page;
  std::smatch scale;
  if (std::regex_search(text, scale, std::regex(R"(\n([\d.]+) 0 0 -[\d.]+ 0 [\d.]+ cm\n)")))
    page.PointsAPixel = std::stod(scale[1]);
  const std::regex placed(R"(q (\d+) 0 0 -(\d+) (-?\d+) (-?\d+) cm /(\w+) Do Q)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placed); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    page.Pictures.push_back({m[5], std::stol(m[1]), std::stol(m[2]), std::stol(m[3]), std::stol(m[4])});
  }
  return page;
}

// The dividends of the page: a division draws its divisor, its bracket
// (the one narrow picture drawn once for each problem), then the dividend's
// digits side by side on one line, each less than two digits' width from
// the one before (the next problem's divisor, on the same line, is further).
std::vector<std::vector<Picture>> Dividends(const PageContent& page, int problems) {
  std::map<std::string, int> uses;
  for (const Picture& p : page.Pictures) ++uses[p.Name];
  std::vector<std::vector<Picture>> dividends;
  for (std::size_t k = 0; k < page.Pictures.size(); ++k) {
    const Picture& p = page.Pictures[k];
    if (uses[p.Name] != problems || 2 * p.Width >= p.Height) continue;
    std::vector<Picture>& digits = dividends.emplace_back();
    for (std::size_t d = k + 1; d < page.Pictures.size(); ++d) {
      const Picture& digit = page.Pictures[d];
      if (!digits.empty() && (digit.Y != digits.front().Y || digit.Height != digits.front().Height ||
                              digit.X - digits.back().X > 2 * digit.Width))
        break;
      digits.push_back(digit);
    }
  }
  return dividends;
}

struct DivisionCase {
  TSheetType type;
  std::string paper;
};

class DivisionPdfTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionPdfTest, DividendCellsAreAtLeastSevenMillimetresWide) {
  const DivisionCase& c = GetParam();
  const SheetTypeRow& row = RowOf(c.type);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = dir.filePath("sheet.pdf").toStdString(), qdf = dir.filePath("qdf.pdf").toStdString();
  const ProcessResult run = RunProcess({MORVELA_EXE, "print", "--type", std::string(row.Name), "--paper", c.paper,
                                        "--seed", "45", "--pdf", pdf},
                                       {{"XDG_RUNTIME_DIR", dir.path().toStdString()}});
  ASSERT_EQ(run.status, 0) << run.err;
  const ProcessResult unpacked = RunProcess({"qpdf", "--qdf", "--object-streams=disable", pdf, qdf});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  const PageContent page = ReadContent(qdf);
  ASSERT_GT(page.PointsAPixel, 0);

  // The count the kind comes with is its most.
  const int problems = NumberOf(row.Counts.back());
  const std::vector<std::vector<Picture>> dividends = Dividends(page, problems);
  ASSERT_EQ(static_cast<int>(dividends.size()), problems);
  for (const std::vector<Picture>& digits : dividends) {
    ASSERT_EQ(static_cast<std::int32_t>(digits.size()), row.FirstDigits.Most);
    for (std::size_t k = 1; k < digits.size(); ++k) {
      // Centre to centre: one cell.
      const auto at = [](const Picture& p) { return static_cast<double>(p.X) + static_cast<double>(p.Width) / 2.0; };
      const double pitch = (at(digits[k]) - at(digits[k - 1])) * page.PointsAPixel;
      EXPECT_GE(pitch * kMillimetresAPoint, 7.0) << c.paper << " " << row.Name;
    }
    // The digit fills most of its cell's height: 5:7, a little inside it.
    EXPECT_GE(static_cast<double>(digits.front().Height) * page.PointsAPixel * kMillimetresAPoint, 6.0) << c.paper << " " << row.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DivisionPdfTest,
    ::testing::Values(DivisionCase{TSheetType::stDivTwoOne, "A4"}, DivisionCase{TSheetType::stDivThreeOne, "A4"},
                      DivisionCase{TSheetType::stDivTwoTwo, "A4"}, DivisionCase{TSheetType::stDivThreeTwo, "A4"},
                      DivisionCase{TSheetType::stDivTwoOne, "B5"}, DivisionCase{TSheetType::stDivThreeOne, "B5"},
                      DivisionCase{TSheetType::stDivTwoTwo, "B5"}, DivisionCase{TSheetType::stDivThreeTwo, "B5"}));

} // namespace
} // namespace morvela
