// Making the builder's three grids, which every builder start and every chunk
// load does: one list per cell of a chunk of the given size in sections.
#include <benchmark/benchmark.h>

#include "editor/builder/builder_grid.h"
#include "editor/catalogue/themes.h"

namespace {

void BM_InitBuilderGrid(benchmark::State& state) {
  morvick::chunkHeader.chunkWidth = morvick::chunkHeader.chunkHeight = static_cast<double>(state.range(0));
  for (auto _ : state) {
    morvick::initBuilderGrid();
    benchmark::DoNotOptimize(morvick::builderView.builderGrid);
  }
  const double cells =
      (morvick::chunkHeader.chunkWidth * 30 + 9) * (morvick::chunkHeader.chunkHeight * 24 + 9);
  state.counters["cells"] = cells;
  state.SetItemsProcessed(state.iterations() * static_cast<long>(cells));
}
BENCHMARK(BM_InitBuilderGrid)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
