// Level loading's hot paths: a chunk file read and generated into a room
// (tiles, collision merge, objects), and the autotiler of a room's edge band.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/autotiler.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"

namespace {

// A chunk of w x h sections, solid with family-1 tile groups in its lower half
// and one object, as the editor writes it.
std::string chunkText(int w, int h) {
  std::string s = "{\"Data\": [{\"chunk-width\": " + std::to_string(w) +
                  ".000000, \"chunk-height\": " + std::to_string(h) +
                  ", \"phase\": \"OPEN\"}, {\"cat\": \"t\", \"id\": \"EC_CAVEWALL\", \"tc\": 1, "
                  "\"coll\": \"s\", \"tXY\": {";
  const int columns = w * 30, rows = h * 24;
  for (int piece = 0; piece < 4; ++piece) {
    s += (piece ? ", " : "") + std::string("\"") + std::to_string(64 + 32 * piece) + ",128\": [";
    bool first = true;
    for (int x = piece; x < columns; x += 4)
      for (int y = rows / 2; y < rows; ++y) {
        s += (first ? "" : ", ") + std::string("[") + std::to_string(x * 16) + ", " + std::to_string(y * 16) +
             "]";
        first = false;
      }
    s += "]";
  }
  s += "}}, {\"cat\": \"o\", \"id\": \"LINPLAT\", \"x\": 64, \"y\": 64, \"distance\": 48}]}";
  return s;
}

struct Setup {
  Setup() {
    FrameClock::restart();
    TileArt::registerTileArt();
    folder = std::filesystem::temp_directory_path() / "zarn-bench-level";
    std::filesystem::create_directories(folder);
  }
  std::filesystem::path folder;
};
Setup& setup() {
  static Setup s;
  return s;
}

void BM_ReadAndGenerateChunk(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const std::string path = (setup().folder / ("chunk" + std::to_string(size) + ".zrlv")).string();
  std::ofstream(path) << chunkText(size, size);
  themeNumber = 5;
  std::size_t quads = 0;
  for (auto _ : state) {
    TileLayout room(3, 5, 0, path, "", 0, size, size, 0, 0, 1, 0, true, false, 0, 0);
    quads = room.baseLayers.at(0).quads->size();
    benchmark::DoNotOptimize(room.objects.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(quads));
}
BENCHMARK(BM_ReadAndGenerateChunk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_AutotileBand(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  setup();
  std::size_t quads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TileLayout room;
    room.isChunkFile = 1;
    room.theme = 5;
    room.sheetColumns = 21;
    room.bandSize = 420;
    room.properties.mapWidth = room.properties.mapHeight = size;
    room.currentQuads = room.newQuadList();
    room.autotileGrid.assign(static_cast<std::size_t>(size) * 30 + 4,
                             std::vector<std::int32_t>(static_cast<std::size_t>(size) * 24 + 4, 0));
    // A ragged floor in the lower half, so that every rule group is reached.
    for (std::size_t c = 0; c < room.autotileGrid.size(); ++c)
      for (std::size_t r = 0; r < room.autotileGrid[c].size() / 2 + (c * 7) % 5; ++r)
        room.autotileGrid[c][r] = (c / 3) % 4 == 3 ? 3 : 1;
    state.ResumeTiming();
    room.ConvertAutotilerInfo();
    quads = room.currentQuads->size();
    benchmark::DoNotOptimize(room.currentQuads->data());
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(quads));
}
BENCHMARK(BM_AutotileBand)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_AutotilePiece(benchmark::State& state) {
  std::uint32_t flags = 0x5A5A5A;
  std::int32_t x = 0, y = 0;
  for (auto _ : state) {
    flags = flags * 1664525u + 1013904223u;
    autotilePiece(flags & 0xFFFFFF, x, y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutotilePiece);

}  // namespace

BENCHMARK_MAIN();
