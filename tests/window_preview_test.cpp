// 印刷プレビュー: the pages of a click shown first; closing prints nothing,
// 印刷 prints exactly the sheets shown, PDFとして保存… writes them to one
// file and asks before replacing one.

#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "window/print_preview.h"
#include "window_support.h"

namespace morvela::testing {
namespace {

// The number of pages of a PDF file as pdfinfo reads it, or -1.
int PdfPages(const QString& fileName) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {fileName});
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return -1;
  const auto match =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class PreviewTest : public ::testing::Test {
protected:
  PreviewTest() { ui.PreviewFirst->trigger(); }

  // What the preview showed when it was answered.
  struct Shown {
    int pageCount = -1;
    std::vector<PageInfo> pages;
    QString title;
  };
  // Clicks a picture; `then` answers the preview once its pages are drawn.
  Shown ClickAndAnswer(TSheetType type, const std::function<void(PrintPreview&)>& then) {
    Shown shown;
    BoxAnswerer answerer([&](QWidget* modal) {
      auto* preview = qobject_cast<PrintPreview*>(modal);
      if (preview == nullptr) {
        // A box of the preview's own: left to the test's own answerer.
        return;
      }
      WaitFor([&] { return preview->View->pageCount() > 0 && !preview->Pages().empty(); });
      shown.pageCount = preview->View->pageCount();
      shown.pages = preview->Pages();
      shown.title = preview->windowTitle();
      then(*preview);
    });
    recorded.Click(type);
    return shown;
  }

  RecordedWindow recorded;
  MainWindow& w = recorded.window();
  const Controls& ui = recorded.controls();
};

TEST_F(PreviewTest, ClosingPrintsNothing) {
  recorded.SetCount(QStringLiteral("3"));
  const Shown shown = ClickAndAnswer(TSheetType::stThreeByTwo, [](PrintPreview& p) { p.CloseButton->click(); });
  EXPECT_EQ(shown.title, QStringLiteral("印刷プレビュー"));
  EXPECT_EQ(shown.pageCount, 3);
  ASSERT_EQ(shown.pages.size(), 3u);
  EXPECT_NE(shown.pages[0].Problems, shown.pages[1].Problems);
  EXPECT_TRUE(recorded.runs.empty());
  EXPECT_EQ(recorded.Begun(), 0);
  EXPECT_TRUE(w.isEnabled());
  for (const SheetTypeRow& row : kButtonTypes) EXPECT_TRUE(ui.Picture(row.Type)->FaceShown());
}

TEST_F(PreviewTest, EscapeClosesWithoutPrinting) {
  const Shown shown =
      ClickAndAnswer(TSheetType::stOneByTwo, [](PrintPreview& p) { QTest::keyClick(&p, Qt::Key_Escape); });
  EXPECT_EQ(shown.pageCount, 1);
  EXPECT_TRUE(recorded.runs.empty());
}

// 印刷 prints the sheets shown, keys and all, in the same order, one run.
TEST_F(PreviewTest, PrintPrintsExactlyTheSheetsShown) {
  ui.WithKeys->trigger();
  recorded.SetCount(QStringLiteral("3"));
  const Shown shown = ClickAndAnswer(TSheetType::stMixedByThree, [](PrintPreview& p) { p.PrintButton->click(); });
  EXPECT_EQ(shown.pageCount, 6);
  ASSERT_EQ(recorded.runs.size(), 1u);
  const std::vector<PageInfo> printed = BegunPages(recorded.runs[0]);
  ASSERT_EQ(printed.size(), shown.pages.size());
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i].Sheet, shown.pages[i].Sheet) << "page " << i + 1;
    EXPECT_EQ(printed[i].Key, shown.pages[i].Key) << "page " << i + 1;
    EXPECT_EQ(printed[i].Problems, shown.pages[i].Problems) << "page " << i + 1;
  }
}

// Two clicks preview sheets of their own: the seeds are read afresh for
// each click, and fixed only within it.
TEST_F(PreviewTest, EachClickPreviewsSheetsOfItsOwn) {
  const Shown first = ClickAndAnswer(TSheetType::stTwoByTwo, [](PrintPreview& p) { p.reject(); });
  const Shown second = ClickAndAnswer(TSheetType::stTwoByTwo, [](PrintPreview& p) { p.reject(); });
  ASSERT_EQ(first.pages.size(), 1u);
  ASSERT_EQ(second.pages.size(), 1u);
  EXPECT_NE(first.pages[0].Problems, second.pages[0].Problems);
}

// PDFとして保存… writes every page shown to the file chosen; a file that is
// there already is replaced only when the user says so. Nothing is printed.
TEST_F(PreviewTest, SaveAsPdfWritesThePagesAndAsksBeforeReplacing) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("プリント.pdf"));
  recorded.SetCount(QStringLiteral("2"));
  QList<QMessageBox::StandardButton> replies{QMessageBox::No, QMessageBox::Yes};
  std::vector<QString> questions;
  BoxAnswerer boxes([&](QWidget* modal) {
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      chooser->selectFile(file);
      static_cast<QDialog*>(chooser)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions.push_back(box->text());
      ClickButton(box, replies.takeFirst());
    }
  });
  int pagesAfterFirst = -1;
  QByteArray afterFirst, afterSecond, afterThird;
  // A save prints on a thread of its own, the preview disabled meanwhile.
  bool disabledWhileSaving = true;
  const auto save = [&](PrintPreview& p) {
    p.SaveButton->click();
    if (recorded.window().findChild<PrintRunner*>()->Running()) disabledWhileSaving = disabledWhileSaving && !p.isEnabled();
    recorded.Settle();
  };
  const Shown shown = ClickAndAnswer(TSheetType::stMixedByTwo, [&](PrintPreview& p) {
    save(p);  // a new file: no question
    pagesAfterFirst = PdfPages(file);
    afterFirst = QFile(file).exists() ? QByteArray("there") : QByteArray();
    QFile(file).open(QIODevice::WriteOnly);  // emptied: shows whether it is written again
    save(p);  // answered no
    afterSecond = QFile(file).size() == 0 ? QByteArray("kept") : QByteArray("replaced");
    save(p);  // answered yes
    afterThird = PdfPages(file) == 2 ? QByteArray("replaced") : QByteArray("kept");
    EXPECT_TRUE(p.isEnabled());
    p.CloseButton->click();
  });
  EXPECT_TRUE(disabledWhileSaving);
  EXPECT_EQ(shown.pageCount, 2);
  EXPECT_EQ(pagesAfterFirst, 2);
  EXPECT_EQ(afterFirst, QByteArray("there"));
  EXPECT_EQ(afterSecond, QByteArray("kept"));
  EXPECT_EQ(afterThird, QByteArray("replaced"));
  EXPECT_EQ(questions, (std::vector<QString>{QStringLiteral("「プリント.pdf」はもうあります。\n置き換えますか？"),
                                             QStringLiteral("「プリント.pdf」はもうあります。\n置き換えますか？")}));
  EXPECT_TRUE(recorded.runs.empty()) << "saving a PDF printed sheets";
}

// How far the page the view shows is from the same page drawn four times
// finer and averaged down: the mean difference, in grey levels, over the
// pixels of the page that carry ink.
double DifferenceFromAveraged(const QPrintPreviewWidget& preview) {
  const auto* view = preview.findChild<QGraphicsView*>();
  if (view == nullptr) return 255;
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  QImage fine(shown.size() * 4, QImage::Format_RGB32);
  fine.fill(Qt::white);
  {
    QPainter painter(&fine);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    view->scene()->render(&painter, QRectF(fine.rect()), view->mapToScene(view->viewport()->rect()).boundingRect());
  }
  const QImage averaged = fine.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_Grayscale8);
  // The page is what is white around the ink; the view around it is grey.
  QRect page;
  for (int y = 0; y < averaged.height(); ++y)
    for (int x = 0; x < averaged.width(); ++x)
      if (averaged.constScanLine(y)[x] == 255) page |= QRect(x, y, 1, 1);
  double difference = 0;
  long inked = 0;
  for (int y = page.top(); y <= page.bottom(); ++y)
    for (int x = page.left(); x <= page.right(); ++x)
      if (const int fair = averaged.constScanLine(y)[x]; fair < 200) {
        difference += std::abs(fair - shown.constScanLine(y)[x]);
        ++inked;
      }
  return inked > 0 ? difference / static_cast<double>(inked) : 255;
}

// Shrunk to the screen, the handwritten digits keep their thin strokes, as
// they print: at ページ全体, 幅に合わせる and 縮小, the page shown is close to
// the page drawn finer and averaged down. Sampled instead, strokes of a
// digit drop out ("910" as "9 0"), some 60 grey levels off; kept, about 6.
TEST_F(PreviewTest, ThinStrokesStayWhenThePageIsShrunk) {
  QTest::mouseClick(ui.Answers, Qt::LeftButton);
  recorded.SetCount(QStringLiteral("2"));
  std::vector<std::pair<QString, double>> shown;
  ClickAndAnswer(TSheetType::stThreeByTwo, [&](PrintPreview& p) {
    for (const QString& zoom : {QStringLiteral("ページ全体"), QStringLiteral("幅に合わせる"), QStringLiteral("縮小")}) {
      for (QAction* action : p.findChildren<QAction*>())
        if (action->text() == zoom) action->trigger();
      WaitFor([&] { return DifferenceFromAveraged(*p.View) < 15; });
      shown.emplace_back(zoom, DifferenceFromAveraged(*p.View));
    }
    p.reject();
  });
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& [zoom, difference] : shown) EXPECT_LT(difference, 15) << zoom.toStdString();
}

// The preview shows the pages on the page area of the printer the sheets go
// to: a file set up on A5 landscape gives A5 landscape pages without margins.
TEST(PreviewPaper, IsThePaperOfWhereTheSheetsGo) {
  PrivateSettings folder;
  auto settings = folder.Open();
  settings->setValue(QStringLiteral("printer/file"), folder.Folder() + QStringLiteral("/out.pdf"));
  settings->setValue(QStringLiteral("printer/paper"), QStringLiteral("A5"));
  settings->setValue(QStringLiteral("printer/orientation"), QStringLiteral("landscape"));
  settings->setValue(QStringLiteral("menu/previewFirst"), true);
  settings->sync();
  MainWindow w(settings.get());
  const Controls ui(w);
  w.show();
  QPageLayout shown;
  BoxAnswerer answerer([&](QWidget* modal) {
    if (auto* preview = qobject_cast<PrintPreview*>(modal)) {
      WaitFor([&] { return !preview->Pages().empty(); });
      shown = preview->Paper();
      preview->reject();
    }
  });
  ClickPicture(ui, TSheetType::stOneByTwo);
  EXPECT_EQ(shown.pageSize().id(), QPageSize::A5);
  EXPECT_EQ(shown.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(shown.margins(), QMarginsF());
  EXPECT_FALSE(QFile::exists(folder.Folder() + QStringLiteral("/out.pdf")));
}

} // namespace
} // namespace morvela::testing
