// Reading and writing a chunk file in the builder: a 5 x 3 section chunk
// with a solid tile floor and wall, a background tile field and a few
// hundred object entries, some of assets the catalogue does not hold; and
// the largest chunk the settings allow (10 x 10 sections, tens of thousands
// of tiles, two thousand objects), saved with its thumbnail as the editor does,
// and loaded with two thousand autotiling objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_stand_ins.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/library/chunk_images.h"
#include "editor/library/chunk_library.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/window.h"
#include "platform/raster/image.h"
#include "platform/testing/peak_memory.h"

namespace {

namespace fs = std::filesystem;
using namespace morvick;

// The benchmark's temporary folder, removed when the program ends.
fs::path& folder() {
  static fs::path made;
  return made;
}

struct Builder {
  fs::path root;
  gm::Runner* runner = nullptr;
  Builder() {
    std::string pattern = (fs::temp_directory_path() / "bench-chunk-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "bench-chunk";
    gm::setProgramFolder((root / "program").string());
    gm::setDataFolder((root / "data").string());
    gm::setConsoleSink([](const std::string&) {});
    testsupport::prepareBuilderStandIns();
    // The tiles and objects draw their stand-in sprites into the thumbnail, as in the editor.
    std::error_code error;
    fs::create_directories(root / "program", error);
    fs::copy(fs::path(ZARN_EDITOR_DIR) / "Sprites", root / "program" / "Sprites", fs::copy_options::recursive,
             error);
    gm::sprites::reset();
    folder() = root;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(folder(), ignored);
    });
    gm::room_clear_instances();
    gm::room_add_instance<objBuilderGlobal>(0);
    runner = new gm::Runner();
    runner->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    gm::draw_enable_drawevent(false);
    linkLibraryToBuilder();  // the save draws the chunk's thumbnail, as in the editor
    writeChunk();
    writeLargestChunk();
    // The catalogue of the chunks' theme names the autotiling assets.
    loadLevel("levelpieces/LargestEmpty.zrlv", false, false);
    runner->step();
    writeLargestAutotiledChunk();
  }

  static std::string idOf(double category, double index) {
    const gm::Value id = recordValue(getAssetPropertiesMap(category, index), "id");
    return id.isString() ? id.asString() : "NONE";
  }

  void writeChunk() const {
    std::string text =
        R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "authorIcon": 0.0, )"
        R"("yExit": 0.0, "chunk-width": 5.0, "xEnter": 0.0, "xExit": 4.0, "chunk-height": 3.0, )"
        R"("theme": "BURNING_TEMPLE", "name": "Bench" })";
    // A solid floor three tiles deep and a wall, one group per piece key.
    std::string solid = R"(, { "tc": 1.0, "cat": "t", "tXY": { "64,128": [ )";
    bool first = true;
    for (int x = 0; x < 150; ++x)
      for (int y = 66; y < 69; ++y) {
        solid += (first ? "[ " : ", [ ") + std::to_string(x * 16) + ".0, " + std::to_string(y * 16) + ".0 ]";
        first = false;
      }
    for (int y = 0; y < 66; ++y) solid += ", [ 0.0, " + std::to_string(y * 16) + ".0 ]";
    solid += R"( ] }, "id": ")" + idOf(0, 0) + R"(" })";
    text += solid;
    for (int i = 0; i < 300; ++i) {
      const std::string x = std::to_string(32 + (i % 60) * 32) + ".0",
                        y = std::to_string(64 + (i / 60) * 96) + ".0";
      text +=
          i % 3 == 0
              ? R"(, { "cat": "o", "x": )" + x + R"(, "extra": 1.0, "id": "FUTURE_THING", "y": )" + y + " }"
              : R"(, { "cat": "e", "x": )" + x + R"(, "id": ")" + idOf(2, i % 5) + R"(", "y": )" + y + " }";
    }
    text += " ] }";
    fs::create_directories(root / "data" / "levelpieces");
    std::ofstream(root / "data" / "levelpieces" / "Bench.zrlv", std::ios::binary) << text;
  }

  static constexpr int kLargestColumns = 300, kLargestRows = 240;  // 10 x 10 sections of 30 x 24 tiles
  static constexpr int kLargestObjects = 2000;
  static bool largestHasTile(int y) { return y % 24 < 14; }

  // The largest chunk: fourteen of every section's 24 rows solid, in one tile
  // group, and the objects in the rows above them.
  void writeLargestChunk() const {
    std::string text =
        R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "authorIcon": 0.0, )"
        R"("yExit": 9.0, "chunk-width": 10.0, "xEnter": 0.0, "xExit": 9.0, "chunk-height": 10.0, )"
        R"("theme": "BURNING_TEMPLE", "name": "Largest" })";
    text += R"(, { "tc": 1.0, "cat": "t", "tXY": { "64,128": [ )";
    bool first = true;
    for (int x = 0; x < kLargestColumns; ++x)
      for (int y = 0; y < kLargestRows; ++y) {
        if (!largestHasTile(y)) continue;
        text += (first ? "[ " : ", [ ") + std::to_string(x * 16) + ".0, " + std::to_string(y * 16) + ".0 ]";
        first = false;
      }
    text += R"( ] }, "id": ")" + idOf(0, 0) + R"(" })";
    for (int i = 0; i < kLargestObjects; ++i) {
      const int column = i % 200, band = i / 200;  // ten bands of 200, one a section row
      const std::string x = std::to_string(32 + column * 24) + ".0",
                        y = std::to_string(band * 24 * 16 + 16 * 16 + (column % 8) * 16) + ".0";
      text +=
          i % 3 == 0
              ? R"(, { "cat": "o", "x": )" + x + R"(, "extra": 1.0, "id": "FUTURE_THING", "y": )" + y + " }"
              : R"(, { "cat": "e", "x": )" + x + R"(, "id": ")" + idOf(2, i % 5) + R"(", "y": )" + y + " }";
    }
    text += " ] }";
    std::ofstream(root / "data" / "levelpieces" / "Largest.zrlv", std::ios::binary) << text;
    // The same size with nothing in it, whose thumbnail shows none of a chunk.
    std::ofstream(root / "data" / "levelpieces" / "LargestEmpty.zrlv", std::ios::binary)
        << R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "authorIcon": 0.0, )"
           R"("yExit": 9.0, "chunk-width": 10.0, "xEnter": 0.0, "xExit": 9.0, "chunk-height": 10.0, )"
           R"("theme": "BURNING_TEMPLE", "name": "LargestEmpty" } ] })";
  }

  // An object asset of the catalogue that autotiles by the scheme's key, one
  // tile large (so that neighbours sit a tile apart) and with the record's
  // size the scheme reads; "" for none.
  struct AssetRef {
    std::string id, letter;  // the entry's "id" and "cat"
  };
  static AssetRef autotilingAsset(const char* scheme, const char* sizeKey) {
    for (double category = 1; category <= 3; ++category) {
      const double records = assetCatalogue.assetProperties.at(static_cast<std::size_t>(category)).asReal();
      for (gm::Value key = gm::ds_map_find_first(records); !key.isUndefined();
           key = gm::ds_map_find_next(records, key)) {
        const double record = gm::ds_map_find_value(records, key).asReal();
        const auto oneTile = [&](const char* size) {
          const gm::Value v = recordValue(record, size);
          return !v.isNumber() || v.asReal() == 1;
        };
        if (recordHas(record, scheme) && !recordHas(record, "autotilable") && oneTile("maskWidth") &&
            oneTile("maskHeight") && (!sizeKey || recordHas(record, sizeKey)) && key.isNumber()) {
          const gm::Value letter = getCategoryString(category, record);
          return {idOf(category, key.asReal()), letter.isString() ? letter.asString() : "o"};
        }
      }
    }
    return {};
  }

  // The largest chunk's tiles with its objects all autotiling: in each
  // section's open rows, runs of the row, column and two-way schemes side by
  // side, the columns three objects high and the two-way blocks two.
  void writeLargestAutotiledChunk() const {
    const AssetRef row = autotilingAsset("autotilableHor", "maskWidth"),
                   column = autotilingAsset("autotilableVer", "maskHeight"),
                   twoWay = autotilingAsset("autotilableHorVer", nullptr);
    autotilingAssets() = row.id + " " + column.id + " " + twoWay.id;
    std::string text =
        R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "authorIcon": 0.0, )"
        R"("yExit": 9.0, "chunk-width": 10.0, "xEnter": 0.0, "xExit": 9.0, "chunk-height": 10.0, )"
        R"("theme": "BURNING_TEMPLE", "name": "LargestAutotiled" })";
    text += R"(, { "tc": 1.0, "cat": "t", "tXY": { "64,128": [ )";
    bool first = true;
    for (int x = 0; x < kLargestColumns; ++x)
      for (int y = 0; y < kLargestRows; ++y) {
        if (!largestHasTile(y)) continue;
        text += (first ? "[ " : ", [ ") + std::to_string(x * 16) + ".0, " + std::to_string(y * 16) + ".0 ]";
        first = false;
      }
    text += R"( ] }, "id": ")" + idOf(0, 0) + R"(" })";
    int placed = 0;
    for (int band = 0; band < 10 && placed < kLargestObjects; ++band)
      for (int x = 1; x < kLargestColumns - 1 && placed < kLargestObjects; ++x) {
        const int scheme = x / 10 % 3;  // runs ten tiles wide
        const AssetRef& asset = scheme == 0 ? row : scheme == 1 ? column : twoWay;
        for (int r = 0; r < (scheme == 0 ? 1 : scheme == 1 ? 3 : 2) && placed < kLargestObjects; ++r) {
          const int y = band * 24 + 16 + r;
          text += R"(, { "cat": ")" + asset.letter + R"(", "x": )" + std::to_string(x * 16) +
                  R"(.0, "id": ")" + asset.id + R"(", "y": )" + std::to_string(y * 16) + ".0 }";
          ++placed;
        }
      }
    text += " ] }";
    std::ofstream(root / "data" / "levelpieces" / "LargestAutotiled.zrlv", std::ios::binary) << text;
  }

  static std::string& autotilingAssets() {
    static std::string ids;
    return ids;
  }

  static int largestTiles() {
    int n = 0;
    for (int x = 0; x < kLargestColumns; ++x)
      for (int y = 0; y < kLargestRows; ++y) n += largestHasTile(y) ? 1 : 0;
    return n;
  }
};

// The tile positions and object entries of a saved chunk file, to check that
// the save wrote the whole chunk.
std::pair<int, int> countEntries(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double document = gm::json_decode(text);
  int tiles = 0, objects = 0;
  const gm::Value data = gm::mapFromHandle(document) ? gm::ds_map_find_value(document, "Data") : gm::Value();
  if (gm::List* entries = data.isNumber() ? gm::listFromHandle(data.asReal()) : nullptr) {
    for (std::size_t i = 1; i < entries->size(); ++i) {
      const double entry = (*entries)[i].asReal();
      const gm::Value pieces = gm::ds_map_find_value(entry, "tXY");
      if (!pieces.isNumber()) {
        ++objects;
        continue;
      }
      for (gm::Value key = gm::ds_map_find_first(pieces.asReal()); !key.isUndefined();
           key = gm::ds_map_find_next(pieces.asReal(), key)) {
        const gm::Value positions = gm::ds_map_find_value(pieces.asReal(), key);
        const gm::List* list = positions.isNumber() ? gm::listFromHandle(positions.asReal()) : nullptr;
        tiles += list ? static_cast<int>(list->size()) : 0;
      }
    }
  }
  if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
  return {tiles, objects};
}

Builder& builder() {
  static Builder* b = new Builder();
  return *b;
}

// The thumbnail file the last save wrote, in the data folder.
std::string& lastThumbnail() {
  static std::string path;
  return path;
}

// Saving the largest chunk: the editor's save, or (argument 0) with the
// thumbnail shrunk from the whole chunk picture held at once, as saves did
// before they drew it in bands, for comparison.
void saveLargestWith(double bandRows) {
  static double rows = kThumbnailBandRows;
  rows = bandRows;
  builderLinks.saveChunkThumbnail = [](const std::string& path) {
    lastThumbnail() = path.empty() ? "chunkthumbnails/" + chunkHeader.levelName + ".png" : path;
    saveChunkThumbnail(path, rows);
  };
}

std::optional<raster::Image> readPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return raster::decode_image(bytes);
}

// The pixels in which two pictures differ (all of them for pictures of other sizes).
long differentPixels(const raster::Image& a, const raster::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return long(a.width()) * a.height();
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
  return n;
}

// The process's resident memory now and at its peak since the last reset, in bytes (0 where the
// system does not say).
struct Memory {
  double resident = 0, peak = 0;
};
Memory memory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const auto kilobytes = [&](const char* key, double& to) {
      if (line.rfind(key, 0) == 0) to = std::atof(line.c_str() + std::strlen(key)) * 1024;
    };
    kilobytes("VmRSS:", m.resident);
    kilobytes("VmHWM:", m.peak);
  }
  return m;
}

void BM_LoadChunk(benchmark::State& state) {
  Builder& b = builder();
  for (auto _ : state) {
    benchmark::DoNotOptimize(loadLevel("levelpieces/Bench.zrlv", false, false));
    state.PauseTiming();
    b.runner->step();  // the removed objects of the last load go
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadChunk)->Unit(benchmark::kMillisecond);

void BM_SaveChunk(benchmark::State& state) {
  Builder& b = builder();
  loadLevel("levelpieces/Bench.zrlv", false, false);
  b.runner->step();
  for (auto _ : state) benchmark::DoNotOptimize(saveLevel("levelpieces/Saved.zrlv", false));
}
BENCHMARK(BM_SaveChunk)->Unit(benchmark::kMillisecond);

void BM_LoadLargestChunk(benchmark::State& state) {
  Builder& b = builder();
  for (auto _ : state) {
    if (!loadLevel("levelpieces/Largest.zrlv", false, false))
      state.SkipWithError("the largest chunk was not loaded");
    state.PauseTiming();
    b.runner->step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLargestChunk)->Unit(benchmark::kMillisecond);

// Loading the largest chunk of autotiling objects and the step after it, in
// which every object takes its pieces: their passes share one snapshot of the
// objects, or (argument 0) each pass takes its own, as loads did before, for
// comparison.
void BM_LoadLargestAutotiledChunk(benchmark::State& state) {
  Builder& b = builder();
  const auto kept = objBuilderPlacedObject::type().alarmScope;
  if (state.range(0) == 0) gm::setAlarmScope(objBuilderPlacedObject::type(), nullptr);
  int objects = 0, pieced = 0;
  for (auto _ : state) {
    if (!loadLevel("levelpieces/LargestAutotiled.zrlv", false, false))
      state.SkipWithError("the chunk was not loaded");
    b.runner->step(2);  // the objects bind their records, then take their pieces
    state.PauseTiming();
    objects = pieced = 0;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
      ++objects;
      pieced += o.image_index != 0 ? 1 : 0;
    });
    state.ResumeTiming();
  }
  gm::setAlarmScope(objBuilderPlacedObject::type(), kept);
  // Objects the load could not place, or passes that gave no piece, would time less work.
  if (objects < Builder::kLargestObjects * 9 / 10 || pieced < objects / 2)
    state.SkipWithError(("the load placed " + std::to_string(objects) + " objects, " +
                         std::to_string(pieced) + " of them pieced, of the assets " +
                         Builder::autotilingAssets())
                            .c_str());
  state.counters["objects"] = objects;
  state.counters["pieced"] = pieced;
}
BENCHMARK(BM_LoadLargestAutotiledChunk)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SaveLargestChunk(benchmark::State& state) {
  Builder& b = builder();
  saveLargestWith(static_cast<double>(state.range(0)));
  if (!loadLevel("levelpieces/Largest.zrlv", false, false)) {
    state.SkipWithError("the largest chunk was not loaded");
    return;
  }
  b.runner->step();
  // The builder's own memory, with the chunk loaded, against the peak of its saves.
  const Memory before = memory();
  const bool peakReset = platform_testing::resetPeakMemory();
  for (auto _ : state) benchmark::DoNotOptimize(saveLevel("levelpieces/SavedLargest.zrlv", false));
  const Memory after = memory();
  // A save that dropped tiles or objects would time less work; the strips
  // drawn above top pieces add positions of their own.
  const auto [tiles, objects] = countEntries(b.root / "data" / "levelpieces" / "SavedLargest.zrlv");
  if (tiles < Builder::largestTiles() || objects != Builder::kLargestObjects)
    state.SkipWithError(
        ("the save wrote " + std::to_string(tiles) + " tiles and " + std::to_string(objects) + " objects")
            .c_str());
  // So would a thumbnail that shows none of the chunk (sprites that were not
  // there to draw): it must differ from an empty chunk's over much of it.
  const auto saved = readPicture(b.root / "data" / lastThumbnail());
  if (!loadLevel("levelpieces/LargestEmpty.zrlv", false, false)) state.SkipWithError("no empty chunk");
  b.runner->step();
  saveChunkThumbnail("chunkthumbnails/BenchEmpty.png");
  const auto empty = readPicture(b.root / "data" / "chunkthumbnails" / "BenchEmpty.png");
  const long drawn = saved && empty ? differentPixels(*saved, *empty) : 0;
  if (!saved || !empty || drawn < long(saved->width()) * saved->height() / 4)
    state.SkipWithError(("the thumbnail shows " + std::to_string(drawn) + " pixels of the chunk").c_str());
  state.counters["tiles"] = tiles;
  state.counters["objects"] = objects;
  state.counters["drawn"] = double(drawn);
  state.counters["MB"] = before.resident / 1e6;
  if (peakReset && after.peak > 0) {
    state.counters["peak MB"] = after.peak / 1e6;
    state.counters["peak x"] = before.resident > 0 ? after.peak / before.resident : 0;
  }
  saveLargestWith(kThumbnailBandRows);
}
BENCHMARK(BM_SaveLargestChunk)->Arg(kThumbnailBandRows)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
