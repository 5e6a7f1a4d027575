// One fill of 41 problems for each sheet type. Target: median of at most 20 µs.
#include <benchmark/benchmark.h>

#include "problems/sheet_types.h"

namespace {

void BM_FillSheet(benchmark::State& state) {
  const auto type = static_cast<morvela::TSheetType>(state.range(0));
  state.SetLabel(std::string(morvela::RowOf(type).Name));
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(morvela::FillSheet(type, seed++));
}

BENCHMARK(BM_FillSheet)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
