// One 40-problem sheet with answers and the name header, drawn into a PDF.
// Targets: median of at most 5 ms a sheet; the first page at most 30 KB,
// each further page at most 8 KB (reported as counters).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "problems/random_source.h"
#include "problems/sheet_types.h"
#include "sheet/pdf_canvas.h"
#include "sheet/sheet_renderer.h"

namespace {

using namespace morvela;

SheetOptions FortyWithAnswers() {
  SheetOptions options;
  options.ProblemCountChoice = 5;
  options.NameHeader = true;
  options.Answers = true;
  options.TimesThree = true;
  return options;
}

// Size in bytes of a PDF holding the given number of sheets.
qint64 PdfSize(const QString& file, int sheets) {
  GlyphSelector selector(Form2());
  SheetRenderer renderer(Form2(), selector);
  PdfCanvas canvas(file, PdfPaper(QPageSize::A4, QPageLayout::Portrait), 600);
  UseSeed(1);
  for (int k = 0; k < sheets; ++k) {
    FillSheet(TSheetType::stMixedByThree);
    renderer.PrintSheet(canvas, FortyWithAnswers());
  }
  canvas.Finish();
  return QFileInfo(file).size();
}

void BM_SheetToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  DigitSlots = RowOf(TSheetType::stMixedByThree).DigitSlots;
  GlyphSelector selector(Form2());
  SheetRenderer renderer(Form2(), selector);
  PdfCanvas canvas(dir.filePath(QStringLiteral("run.pdf")), PdfPaper(QPageSize::A4, QPageLayout::Portrait), 600);
  const SheetOptions options = FortyWithAnswers();
  for (auto _ : state) {
    state.PauseTiming();
    FillSheet(TSheetType::stMixedByThree);
    state.ResumeTiming();
    renderer.PrintSheet(canvas, options);
  }
  canvas.Finish();

  const qint64 one = PdfSize(dir.filePath(QStringLiteral("one.pdf")), 1);
  const qint64 eleven = PdfSize(dir.filePath(QStringLiteral("eleven.pdf")), 11);
  state.counters["first_page_KB"] = static_cast<double>(one) / 1024.0;
  state.counters["further_page_KB"] = static_cast<double>(eleven - one) / 10.0 / 1024.0;
}

BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
