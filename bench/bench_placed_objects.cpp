// The builder's per-frame work over placed objects: the draw pass over a
// chunk of mixed assets, and the point lookups and floor probe that the
// placement rules and autotiling run for every cell they test; and the
// chunk's pictures, which every save draws: the full-size chunk image and
// the thumbnail made from it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/collision_probes.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/library/chunk_images.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/world.h"
#include "platform/raster/image.h"

namespace {

namespace fs = std::filesystem;
using morvick::objBuilderPlacedObject;

// A program folder with a few 16 x 16 sprites of four frames.
struct Program {
  fs::path root;
  Program() {
    std::string pattern = (fs::temp_directory_path() / "bench-placed-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "bench-placed";
    fs::create_directories(root / "program" / "Sprites");
    std::ofstream table(root / "program" / "Sprites" / "sprites.txt");
    for (int index : {700, 701, 702, 703}) {
      table << index << " 4 16 16 0 0\n";
      raster::Image strip(64, 16, raster::rgba(static_cast<std::uint8_t>(index), 120, 60));
      raster::save_png(strip, root / "program" / "Sprites" / (std::to_string(index) + ".png"));
    }
    table.close();
    gm::setProgramFolder((root / "program").string());
    gm::setDataFolder((root / "data").string());
    gm::graphics::reset(1280, 720);
    gm::sprites::reset();
  }
  ~Program() {
    gm::resetFolders();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// n objects over a 5 x 3 section chunk: plain sprites, horizontal stretches,
// four-direction objects and solids, each kind a record of its own.
struct Chunk {
  std::vector<double> records;
  explicit Chunk(int n) {
    morvick::builderSession.depthList = gm::ds_list_create();
    // The catalogue: these records at indexes 100 to 103 of the level objects.
    morvick::assetCatalogue.unrecognizedAssetPropertiesMap = gm::ds_map_create();
    std::vector<gm::Value> tables;
    for (int c = 0; c < 4; ++c) tables.emplace_back(gm::ds_map_create());
    morvick::assetCatalogue.assetProperties = gm::Value::array(std::move(tables));
    const char* kinds[] = {nullptr, "stretchableHor", "fourDirections", "collisionType"};
    for (int k = 0; k < 4; ++k) {
      const double r = gm::ds_map_create();
      gm::ds_map_set(r, "sprite", 700 + k);
      if (kinds[k]) gm::ds_map_set(r, kinds[k], k == 3 ? gm::Value("s") : gm::Value(0));
      records.push_back(r);
      gm::ds_map_set(morvick::assetCatalogue.assetProperties.at(std::size_t{3}).asReal(), 100 + k, r);
    }
    for (int i = 0; i < n; ++i) {
      auto& o =
          gm::instance_create_depth<objBuilderPlacedObject>((i * 48) % 2400, 16 * ((i * 48) / 2400 % 72), 0);
      const int k = i % 4;
      o.category = 3;
      o.categorySelection = 100 + k;
      o.propertiesMap = records[static_cast<std::size_t>(k)];
      o.sprite_index = 700 + k;
      o.maskWidth = k == 1 ? 3 : 1;
      o.depth = k * 10;
      morvick::depthListAddAsset(o.id(), o.depth);
    }
  }
  ~Chunk() {
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    gm::World::get().compact();  // as the runner does between frames
    gm::ds_list_destroy(morvick::builderSession.depthList);
    for (double r : records) gm::ds_map_destroy(r);
    for (const gm::Value& t : morvick::assetCatalogue.assetProperties.elements())
      gm::ds_map_destroy(t.asReal());
    gm::ds_map_destroy(morvick::assetCatalogue.unrecognizedAssetPropertiesMap);
  }
};

void BM_DrawPass(benchmark::State& state) {
  Program program;
  Chunk chunk(static_cast<int>(state.range(0)));
  morvick::builderView.builderViewZoom = 2;
  morvick::builderView.viewX = morvick::builderView.viewY = 0;
  morvick::builderView.viewWidth = 640, morvick::builderView.viewHeight = 360;
  const double surface = gm::surface_create(1280, 720);
  for (auto _ : state) {
    gm::surface_set_target(surface);
    gm::draw_clear(0);
    morvick::builderDrawPlacedObjects();
    gm::surface_reset_target();
    benchmark::DoNotOptimize(gm::graphics::surface(surface));  // every queued draw made
  }
  gm::surface_free(surface);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawPass)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A chunk of 5 x 3 sections (2400 x 1152 pixels), as every save pictures it.
void BM_ChunkImage(benchmark::State& state) {
  Program program;
  Chunk chunk(static_cast<int>(state.range(0)));
  morvick::chunkHeader.chunkWidth = 5, morvick::chunkHeader.chunkHeight = 3;
  for (auto _ : state) {
    const double surface = morvick::getChunkImageSurface(false, false, false);
    benchmark::DoNotOptimize(gm::graphics::surface(surface));
    gm::surface_free(surface);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChunkImage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The thumbnail of that chunk, written as a PNG file.
void BM_ChunkThumbnail(benchmark::State& state) {
  Program program;
  Chunk chunk(static_cast<int>(state.range(0)));
  morvick::chunkHeader.chunkWidth = 5, morvick::chunkHeader.chunkHeight = 3;
  morvick::chunkHeader.levelName = "Bench";
  for (auto _ : state) morvick::saveChunkThumbnail();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChunkThumbnail)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One call per cell along a row of the chunk.
template <class Probe>
void alongARow(benchmark::State& state, Probe&& probe) {
  Program program;
  Chunk chunk(static_cast<int>(state.range(0)));
  double x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(probe(x));
    x = x > 2400 ? 0 : x + 16;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PointLookup(benchmark::State& state) {
  alongARow(state, [](double x) { return morvick::findBuilderPlacedObject(x, 40); });
}
BENCHMARK(BM_PointLookup)->Arg(100)->Arg(1000)->Arg(4000);

void BM_CheckFloor(benchmark::State& state) {
  alongARow(state, [](double x) { return morvick::checkFloor(x, 32); });
}
BENCHMARK(BM_CheckFloor)->Arg(100)->Arg(1000)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
