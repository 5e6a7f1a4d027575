// A 40-problem sheet of mixed-by-three with answers and the name header,
// drawn through the program's one print run into a PDF and into a trace.
// The PDF's page sizes are reported as counters.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include "outputs/destinations.h"
#include "outputs/pdf_destination.h"
#include "sheet/print_run.h"
#include "sheet/trace_destination.h"

namespace {

using namespace morvela;

// Only the sheet count varies between callers. The fixed base seed makes each run of a given
// length draw the same problems, so times and file sizes can be compared from run to run.
RunRequest FortyWithAnswers(std::int64_t sheets) {
  RunRequest request;
  request.Type = TSheetType::stMixedByThree;
  request.Sheets = sheets;
  request.Options = {ProblemCount::Forty, true, true};
  request.Seeds = SeedPlan::FromBase(1);
  return request;
}

// A function-local static, so loading waits for the first call, which comes after main has created
// the QGuiApplication, and is done once for all PDFs.
const GlyphSet& Glyphs() {
  static const GlyphSet glyphs = GlyphSet::Load();
  return glyphs;
}

// The size is read while the destination still exists, so the file must be complete by the time
// PrintSheets returns.
qint64 PdfSize(const QString& file, std::int64_t sheets) {
  PdfDestination pdf(file.toStdString(), PdfPaper(QPageSize::A4, QPageLayout::Portrait), 600, Glyphs());
  PrintSheets(FortyWithAnswers(sheets), pdf);
  return QFileInfo(file).size();
}

// Sheets a run: the time is that of the whole run, reported a sheet.
void BM_SheetsToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("run.pdf"));
  for (auto _ : state) {
    PdfDestination pdf(file.toStdString(), PdfPaper(QPageSize::A4, QPageLayout::Portrait), 600, Glyphs());
    const RunReport report = PrintSheets(FortyWithAnswers(state.range(0)), pdf);
    if (report.Failure) state.SkipWithError(report.Failure->c_str());
  }
  // An item is a sheet: 50 iterations of 20 sheets count as 1000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Measured after the timed loop, so these two extra files add nothing to the reported time.
  const qint64 one = PdfSize(dir.filePath(QStringLiteral("one.pdf")), 1);
  const qint64 eleven = PdfSize(dir.filePath(QStringLiteral("eleven.pdf")), 11);
  state.counters["first_page_KB"] = static_cast<double>(one) / 1024.0;
  // The two files differ by ten pages, so what a document writes once cancels out: 110 KB less 30
  // KB gives 8 KB a further page.
  state.counters["further_page_KB"] = static_cast<double>(eleven - one) / 10.0 / 1024.0;
}

void BM_SheetsToTrace(benchmark::State& state) {
  for (auto _ : state) {
    // The same page area that `morvela print --trace` takes when --page is not given.
    TraceDestination trace(std::make_unique<StringSink>(), {4960, 7016});
    const RunReport report = PrintSheets(FortyWithAnswers(state.range(0)), trace);
    if (report.Failure) state.SkipWithError(report.Failure->c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each ready-made review sheet (まとめ) with its key, to a trace: a fill of
// every part and a page of several kinds.
void BM_ReviewsToTrace(benchmark::State& state) {
  RunRequest request;
  request.Review = ReadyReview(static_cast<std::size_t>(state.range(0)));
  request.Sheets = 20;
  request.Options.Answers = true;
  request.Keys = KeyPages::AfterEachSheet;
  request.Seeds = SeedPlan::FromBase(1);
  for (auto _ : state) {
    TraceDestination trace(std::make_unique<StringSink>(), {4960, 7016});
    const RunReport report = PrintSheets(request, trace);
    if (report.Failure) state.SkipWithError(report.Failure->c_str());
  }
  state.SetItemsProcessed(state.iterations() * request.Sheets);
  state.SetLabel(std::string(ReadyReviews.at(static_cast<std::size_t>(state.range(0))).Name));
}

BENCHMARK(BM_SheetsToPdf)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewsToTrace)->DenseRange(0, static_cast<std::int64_t>(ReadyReviews.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetsToTrace)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Has to be set before the application object is built, which picks its platform plugin then;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so whatever is left is a mistake and ends the
  // program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
