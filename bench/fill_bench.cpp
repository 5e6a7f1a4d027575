// Fills of every kind. BM_FillSheet: one fill of 41 problems of each of the
// five picture-button sheets; target: median of at most 20 µs.
// BM_FiveThousandSheets: 5,000 sheets of each kind at each of its levels,
// the decimal kinds' (dadd-1 to ddiv-d) among them, whose fills draw and
// check each problem with no list made beforehand; target: at most 1 s each.
#include <benchmark/benchmark.h>

#include <string>

#include "problems/sheet_types.h"

namespace {

void BM_FillSheet(benchmark::State& state) {
  const auto type = static_cast<morvela::TSheetType>(state.range(0));
  state.SetLabel(std::string(morvela::RowOf(type).Name));
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(morvela::FillSheet(type, seed++));
}

BENCHMARK(BM_FillSheet)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FiveThousandSheets(benchmark::State& state) {
  const auto type = static_cast<morvela::TSheetType>(state.range(0));
  const morvela::SheetLevel level = morvela::RowOf(type).Levels[static_cast<std::size_t>(state.range(1))];
  state.SetLabel(std::string(morvela::RowOf(type).Name) + " " + std::string(morvela::RowOf(level).Name));
  // The first fill of a kind lists its problems once; that is not the run's.
  benchmark::DoNotOptimize(morvela::FillSheet(type, level, 0u));
  std::uint32_t seed = 1;
  for (auto _ : state)
    for (int k = 0; k < 5000; ++k) benchmark::DoNotOptimize(morvela::FillSheet(type, level, seed++));
}

void EveryKindAndLevel(benchmark::internal::Benchmark* bench) {
  for (const morvela::SheetTypeRow& row : morvela::SheetTypes)
    for (std::size_t level = 0; level < row.Levels.size(); ++level)
      bench->Args({static_cast<std::int64_t>(row.Type), static_cast<std::int64_t>(level)});
}

BENCHMARK(BM_FiveThousandSheets)->Apply(EveryKindAndLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
