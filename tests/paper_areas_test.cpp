// The papers of the browser page are the desktop's: each paper's page area
// in the core is the one the desktop program's PDF lays a sheet out on.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QRect>
#include <QSizeF>

#include "outputs/pdf_destination.h"
#include "sheet/papers.h"

namespace morvela {
namespace {

TEST(PaperAreas, EachIsTheDesktopPdfsAreaOfItsPaper) {
  for (const PaperRow& paper : Papers) {
    SCOPED_TRACE(std::string(paper.Name));
    const QPageSize size(QSizeF(paper.WidthMillimetres, paper.HeightMillimetres), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    ASSERT_NE(size.id(), QPageSize::Custom) << "a paper Qt knows";
    EXPECT_EQ(size.sizePoints(), QSize(paper.WidthPoints, paper.HeightPoints));
    const QRect area = PdfPaper(size.id(), QPageLayout::Portrait).paintRectPixels(kPaperDotsPerInch);
    EXPECT_EQ(AreaOf(paper), (PageSize{area.width(), area.height()}));
  }
}

} // namespace
} // namespace morvela
