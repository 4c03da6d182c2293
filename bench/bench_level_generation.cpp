// Level generation: a whole level of each theme laid out from the stand-in
// level pieces (piece list, chunk choice, room chain with its tile data and
// skeleton rules), as a new level of a fresh session builds it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/room_geometry.h"
#include "game/level/tile_art.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/net/chunk_service.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/win32/clock.h"
#include "tools/data_gen/level_chunks.h"

namespace {

struct Setup {
  Setup() {
    folder = std::filesystem::temp_directory_path() / "zarn-bench-levelgen";
    writeLevelPieces(folder);
    std::filesystem::current_path(folder);
    win32::processClock().useSteppedTime(60);
    FrameClock::restart();
    TileArt::registerTileArt();
    chunkServiceSetup.onlineChunkMode = 0;
    rebuildChunkCatalogue();
  }
  std::filesystem::path folder;
};
Setup& setup() {
  static Setup s;
  return s;
}

// The level clear also deletes the objects that population made. A level in
// play steps its world before it is cleared, which empties the broad
// phase's list of moved bodies; without it every destroyed body would scan
// the bodies of all levels made since.
void clearLevel() {
  if (physicsWorld) physicsWorld->Step(0, 1, 1);
  clearLevelWorld(0);
}

// A fresh level 3 of the theme from the seed, as a new session builds it.
void generateLevel(int theme, std::int64_t seed) {
  clearLevel();
  usedChunks.clear();
  resetRunSequence();
  runCourse.runSeed = seed;
  currentLevel.levelNumber = 3;
  currentLevel.themeNumber = levelValues.levelKind = theme;
  runStages.stageRecords[0] = {stageOfTheme(theme, 0), theme, {}};
  levelDesigner.forcedPiece = 0;
  levelDesigner.reseed(true);
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, {});
}

void BM_GenerateLevel(benchmark::State& state) {
  setup();
  const int theme = static_cast<int>(state.range(0));
  std::int64_t rooms = 0;
  std::int64_t seed = 1000;
  for (auto _ : state) {
    generateLevel(theme, ++seed);
    rooms += static_cast<std::int64_t>(roomGrid.size());
  }
  clearLevel();
  state.counters["rooms/s"] = benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kIsRate);
  state.counters["rooms/level"] =
      static_cast<double>(rooms) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_GenerateLevel)
    ->ArgName("theme")
    ->Arg(1)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(10)
    ->Arg(11)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond);

// The tile geometry of every room of a generated level (vertex lists, high
// layers, points), then its packing into the shared layers.
void BM_RoomGeometry(benchmark::State& state) {
  setup();
  generateLevel(static_cast<int>(state.range(0)), 4711);
  std::int64_t quads = 0;
  for (const RoomCell& c : roomGrid) {
    if (!c.room || !c.room->layout) continue;
    for (const std::string& name : c.room->layout->sheetNames)
      tileArtIndex.tileSheetCache.try_emplace(name, TileSheetEntry{nullptr, 16, 16, 0});
    for (const LayerQuads& l : c.room->layout->baseLayers)
      quads += l.quads ? static_cast<std::int64_t>(l.quads->size()) : 0;
  }
  for (auto _ : state) {
    buildAllRoomTileGeometry();
    allocateTileMeshes(roomGrid.cells());
  }
  state.counters["base quads"] = static_cast<double>(quads);
  state.counters["rooms/s"] =
      benchmark::Counter(static_cast<double>(roomGrid.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  clearLevel();
}
BENCHMARK(BM_RoomGeometry)->ArgName("theme")->Arg(1)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
