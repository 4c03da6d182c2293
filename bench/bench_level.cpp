// Level loading's hot paths: a chunk file and a map file read and generated
// into a room (tiles, collision merge, objects), the autotiler of a room's
// edge band, and the level background's draw over the stand-in device.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/autotiler.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "game/render/background_set.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "platform/win32/test_folder.h"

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

// The level reader takes only files of the working folder's tmx/: the program works in a fresh
// temporary folder and writes its inputs there.
struct Setup {
  Setup() {
    FrameClock::restart();
    TileArt::registerTileArt();
    std::filesystem::current_path(folder.path());
    std::filesystem::create_directories("tmx/bench");
  }
  win32::testing::TestFolder folder;
};
Setup& setup() {
  static Setup s;
  return s;
}

// A room whose reading refused its input has no tile layer: the benchmark fails rather than time that.
std::size_t baseQuads(const TileLayout& room) {
  return room.baseLayers.empty() || !room.baseLayers.front().quads ? 0
                                                                   : room.baseLayers.front().quads->size();
}

void BM_ReadAndGenerateChunk(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  setup();
  const std::string path = "tmx/bench/chunk" + std::to_string(size) + ".zrlv";
  std::ofstream(path) << chunkText(size, size);
  currentLevel.themeNumber = 5;
  std::size_t quads = 0;
  for (auto _ : state) {
    TileLayout room(3, 5, 0, path, "", 0, size, size, 0, 0, 1, 0, true, false, 0, 0);
    quads = baseQuads(room);
    if (quads == 0) {
      state.SkipWithError(("the chunk file " + path + " gave no tiles").c_str());
      break;
    }
    benchmark::DoNotOptimize(room.objects.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(quads));
}
BENCHMARK(BM_ReadAndGenerateChunk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// A Tiled map of w x h sections as Tiled writes it: an embedded tile set, a
// base64 and zlib layer with the lower half solid, a collision group of
// boxes along the floor and a few objects.
std::string mapText(int w, int h) {
  const int columns = w * 30, rows = h * 24;
  std::string cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t g = r >= rows / 2 ? 1 + static_cast<std::uint32_t>((c + r) % 12) : 0;
      for (int k = 0; k < 4; ++k) cells += static_cast<char>((g >> (8 * k)) & 0xFF);
    }
  uLongf size = compressBound(cells.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(cells.data()),
           cells.size());
  packed.resize(size);
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    std::uint32_t v = static_cast<unsigned char>(packed[i]) << 16;
    if (i + 1 < packed.size()) v |= static_cast<unsigned char>(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) v |= static_cast<unsigned char>(packed[i + 2]);
    base64 += kAlphabet[(v >> 18) & 63];
    base64 += kAlphabet[(v >> 12) & 63];
    base64 += i + 1 < packed.size() ? kAlphabet[(v >> 6) & 63] : '=';
    base64 += i + 2 < packed.size() ? kAlphabet[v & 63] : '=';
  }
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
      "width=\"" +
      std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
      "\" tilewidth=\"16\" tileheight=\"16\">\n <properties>\n  <property name=\"mapWidth\" "
      "value=\"" +
      std::to_string(w) + "\"/>\n  <property name=\"mapHeight\" value=\"" + std::to_string(h) +
      "\"/>\n </properties>\n"
      " <tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"16\" tileheight=\"16\">\n"
      "  <image source=\"../../img/jungle tiles.png\" width=\"256\" height=\"256\"/>\n </tileset>\n"
      " <layer id=\"1\" name=\"Tile Layer 1\" width=\"" +
      std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
      "\">\n  <data encoding=\"base64\" compression=\"zlib\">\n   " + base64 +
      "\n  </data>\n </layer>\n <objectgroup id=\"2\" name=\"collision\">\n";
  for (int c = 0; c < columns; c += 6) {
    char object[160];
    std::snprintf(object, sizeof object,
                  "  <object id=\"%d\" type=\"NORMAL\" x=\"%d\" y=\"%d\" width=\"96\" height=\"%d\"/>\n",
                  c + 10, c * 16, rows * 8, rows * 8);
    s += object;
  }
  s += "  <object id=\"1\" type=\"LINPLAT\" x=\"64\" y=\"64\" width=\"48\" height=\"16\">\n   <properties>\n"
       "    <property name=\"movesRight\" type=\"bool\" value=\"true\"/>\n   </properties>\n  </object>\n"
       "  <object id=\"2\" type=\"POLYGON\" x=\"64\" y=\"128\">\n   <polygon points=\"0,0 32,0 32,-16\"/>\n"
       "  </object>\n </objectgroup>\n</map>\n";
  return s;
}

// Parsed, cached and generated each time: the first room of a level that uses the map.
void BM_ReadAndGenerateMapFile(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  setup();
  const std::string path = "tmx/bench/map" + std::to_string(size) + ".tmx";
  std::ofstream(path) << mapText(size, size);
  std::size_t quads = 0;
  for (auto _ : state) {
    TileArt::clearMapFileCache();
    TileLayout room(3, 5, 0, path, "", 0, size, size, 0, 0, 1, 0, true, false, 0, 0);
    quads = baseQuads(room);
    if (quads == 0) {
      state.SkipWithError(("the map file " + path + " gave no tiles").c_str());
      break;
    }
    benchmark::DoNotOptimize(room.objects.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(quads));
}
BENCHMARK(BM_ReadAndGenerateMapFile)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// One background pass (back layers, then front layers) of a set of n layers
// over the stand-in device at 1280 x 720, on the title background whose
// layers scroll, drift and wrap.
void BM_BackgroundDraw(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  render_testing::RenderFolder folder;
  RenderContext_DX9& rc = folder.testPlatform().useContext(1280, 720);
  screenState.screenWidth = 1280, screenState.screenHeight = 720;
  currentLevel.levelNumber = 2;
  BackgroundSet bg;
  bg.backgroundId = 12;
  bg.referenceWidth = 1280 * 1080 / 720;
  for (int i = 0; i < layers; ++i)
    bg.parseLine((i == layers - 1 ? "150" : "1") + std::string("|x|a.png|1920|1080|") +
                 std::to_string(1 + i % 4) + "|0|0");
  bg.finishDepths();
  bg.buildMeshes();
  auto texture = rc.createTexture();
  texture->create(64, 64, 0, kFormatA8R8G8B8);
  if (std::uint8_t* p = texture->lock(0)) {
    for (int k = 0; k < 64 * 64 * 4; ++k) p[k] = static_cast<std::uint8_t>(k * 7);
    texture->unlock(0);
  }
  texture->markLoaded();
  for (auto& layer : bg.sets.at(0).layers) layer.texture = texture;
  float x = 0;
  for (auto _ : state) {
    gameClocks.realClock += 17;
    x += 3;
    bg.draw(nullptr, nullptr, x, 10, false);
    bg.draw(nullptr, nullptr, x, 10, true);
    benchmark::ClobberMemory();  // the draws go to the device
  }
  state.SetItemsProcessed(state.iterations() * layers);
}
BENCHMARK(BM_BackgroundDraw)->Arg(4)->Arg(13)->Unit(benchmark::kMillisecond);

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
