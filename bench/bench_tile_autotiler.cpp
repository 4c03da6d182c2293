// Tile autotiling on the largest chunk (10 x 10 sections, 300 x 240 tiles):
// retiling the whole chunk, and the work of one tile edit (the tile's piece
// and its 5 x 5 window), which runs inside a frame of the builder.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/object_autotiler.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"

namespace {

// A chunk of sections x sections (the largest: 10 x 10), its lower two thirds
// solid ground with caves, ledges and single tiles, in two tile assets.
struct Terrain {
  double record = -1;
  int sections = 0;
  Terrain() {
    morvick::assetCatalogue.unrecognizedAssetPropertiesMap = gm::ds_map_create();
    std::vector<gm::Value> tables;
    for (int c = 0; c < 4; ++c) tables.emplace_back(gm::ds_map_create());
    morvick::assetCatalogue.assetProperties = gm::Value::array(std::move(tables));
    for (int index : {0, 1}) {
      const double r = gm::ds_map_create();
      gm::ds_map_set(r, "sprite", 700 + index);
      gm::ds_map_set(r, "autotilable", 1);
      gm::ds_map_set(morvick::assetCatalogue.assetProperties.at(std::size_t{0}).asReal(), index, r);
      if (index == 0) record = r;
    }
    lay(10);
  }
  void lay(int size) {
    sections = size;
    morvick::chunkHeader.chunkWidth = morvick::chunkHeader.chunkHeight = size;
    morvick::initBuilderGrid();
    std::mt19937 random(7);
    for (int c = 0; c < 30 * size; ++c) {
      for (int r = 1; r <= 24 * size; ++r) {
        const bool ground = r > 8 * size && random() % 10 != 0;
        const bool ledge = r % 12 == 0 && random() % 3 == 0;
        if (!ground && !ledge) continue;
        const double asset = c / 60 % 2;
        gm::ds_grid_set(
            morvick::builderView.tileGrid, c, r,
            gm::Value::array({c * 16.0, r * 16.0, 0, asset, 0, 0, 700 + asset, 0, 0, 0, 0, 0, 0, 0}));
      }
    }
    morvick::retileAllTiles();
  }
};

// The largest chunk's terrain (or one of `sections` a side).
Terrain& terrain(int sections = 10) {
  static Terrain t;
  if (t.sections != sections) t.lay(sections);
  return t;
}

// Retiling every tile of a 5 x 5 and of the largest chunk: the time per tile
// stays the same when the work grows with the tiles.
void BM_RetileAllTiles(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  terrain(sections);
  for (auto _ : state) {
    morvick::retileAllTiles();
    benchmark::ClobberMemory();
  }
  const int tiles = 30 * sections * 24 * sections;
  state.counters["tiles"] = tiles;
  state.counters["per tile"] = benchmark::Counter(static_cast<double>(state.iterations()) * tiles,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RetileAllTiles)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// One edit in the ground: the tile is deleted and placed again, each an edit
// that retiles its window; the time reported is per edit.
void BM_OneTileEdit(benchmark::State& state) {
  const double record = terrain().record;
  gm::ds_grid_set(morvick::builderView.tileGrid, 30, 150, -4);
  for (auto _ : state) {
    morvick::builderPlaceTile(30 * 16, 150 * 16, 0, 0, record);
    morvick::deleteTile(30, 150, false);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["per edit"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneTileEdit)->Unit(benchmark::kMicrosecond);

void BM_CalculateTile(benchmark::State& state) {
  const double record = terrain().record;
  for (auto _ : state)
    benchmark::DoNotOptimize(morvick::autotilerCalculateTile(30 * 16, 150 * 16, 0, 0, record));
}
BENCHMARK(BM_CalculateTile);

// n placed objects over the largest chunk's terrain, rows of 300 a tile apart,
// the rows taking turns between a row family and a two-way family (both
// joining tiles or not); removed with their records at the end.
class ObjectRows {
 public:
  ObjectRows(int n, bool joinTiles) {
    gm::ds_map_set(row_, "autotilableHor", gm::Value::array({joinTiles ? 1 : 0, 2}));
    gm::ds_map_set(row_, "maskWidth", 1);
    gm::ds_map_set(twoWay_, "autotilableHorVer", gm::Value::array({joinTiles ? 1 : 0, 4}));
    gm::ds_map_set(table_, 200, row_);
    gm::ds_map_set(table_, 201, twoWay_);
    for (int i = 0; i < n; ++i) {
      auto& o =
          gm::instance_create_depth<morvick::objBuilderPlacedObject>((i % 300) * 16.0, (i / 300) * 16.0, 0);
      o.category = 3;
      o.categorySelection = 200 + (i / 300) % 2;
      o.propertiesMap = o.categorySelection == 200 ? row_ : twoWay_;
      o.maskWidth = o.maskHeight = 1;
      objects_.push_back(&o);
    }
  }
  ~ObjectRows() {
    gm::with<morvick::objBuilderPlacedObject>(
        [](morvick::objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    gm::ds_map_delete(table_, 200);
    gm::ds_map_delete(table_, 201);
    gm::ds_map_destroy(row_);
    gm::ds_map_destroy(twoWay_);
  }
  ObjectRows(const ObjectRows&) = delete;
  ObjectRows& operator=(const ObjectRows&) = delete;
  const std::vector<morvick::objBuilderPlacedObject*>& objects() const { return objects_; }

 private:
  Terrain& terrain_ = terrain();  // first: it makes the catalogue's tables
  double row_ = gm::ds_map_create(), twoWay_ = gm::ds_map_create();
  double table_ = morvick::assetCatalogue.assetProperties.at(std::size_t{3}).asReal();
  std::vector<morvick::objBuilderPlacedObject*> objects_;
};

// One object autotiling pass among n placed objects, half of them rows of a
// row family and half of a two-way family: each lookup walks every object.
void BM_ObjectAutotile(benchmark::State& state) {
  const ObjectRows rows(static_cast<int>(state.range(0)), false);
  const auto& objects = rows.objects();
  const double rowObject = objects[150]->id(),
               twoWayObject = objects[std::min<std::size_t>(450, objects.size() - 1)]->id();
  for (auto _ : state) {
    morvick::autotileHorTile(rowObject, false, gm::noone);
    morvick::autotileHorVerTile(twoWayObject, false, gm::noone);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ObjectAutotile)->Arg(600)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Every placed object of the chunk takes its pieces anew (the objects around
// a rectangle as large as the chunk), n of them in rows of the two families.
void BM_ObjectAutotileWholeChunk(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const ObjectRows rows(n, true);
  for (auto _ : state) morvick::autotileObjectsAround(0, 0, 300 * 16, 240 * 16);
  int pieced = 0;
  for (const auto* o : rows.objects()) pieced += o->image_index != 0 ? 1 : 0;
  if (pieced == 0) state.SkipWithError("no object took a piece");
  state.counters["objects"] = n;
  state.counters["per object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObjectAutotileWholeChunk)->Arg(600)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
