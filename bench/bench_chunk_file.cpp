// Reading and writing a chunk file in the builder: a 5 x 3 section chunk
// with a solid tile floor and wall, a background tile field and a few
// hundred object entries, some of assets the catalogue does not hold.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_stand_ins.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/window.h"

namespace {

namespace fs = std::filesystem;
using namespace morvick;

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
    gm::room_clear_instances();
    gm::room_add_instance<objBuilderGlobal>(0);
    runner = new gm::Runner();
    runner->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    gm::draw_enable_drawevent(false);
    writeChunk();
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
};

Builder& builder() {
  static Builder* b = new Builder();
  return *b;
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

}  // namespace

BENCHMARK_MAIN();
