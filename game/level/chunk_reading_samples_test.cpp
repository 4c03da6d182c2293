// The chunk files the editor's tests save, read and built by the game: the
// room's size and entry cells, its tiles and the places of its objects as
// each file says, read from the file here on its own.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/level/test_support.h"
#include "game/level/tile_generation.h"

namespace {

std::vector<std::filesystem::path> sampleChunks() {
  std::vector<std::filesystem::path> files;
  for (const auto& f :
       std::filesystem::directory_iterator(std::filesystem::path(ZARN_SOURCE_DIR) / "testdata" / "chunks"))
    if (f.path().extension() == ".zrlv") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  return files;
}

int number(const rapidjson::Value& object, const char* key, int fallback = 0) {
  const auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsNumber() ? static_cast<int>(it->value.GetDouble())
                                                          : fallback;
}
std::string text(const rapidjson::Value& object, const char* key) {
  const auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// The level objects of the samples that the game has: each one makes an
// object in the room. The others are the editor tests' own assets.
const std::set<std::string> kGameObjects = {"LINPLAT",     "GEARPLAT",     "LOGPLAT",
                                            "BELT",        "LAVA",         "LAVA_EC",
                                            "STRIKEBLOCK", "WINDLAUNCHER", "WINDLAUNCHERSTRIKE"};

// Collision boxes of the tiles (solid, drop-through, spikes) beside the objects.
bool isTileBox(const SpawnEntry& e) { return e.tiledId == 0 || e.tiledId == 39 || e.tiledId == 9008; }

std::size_t quadCount(const TileLayout& l) {
  std::size_t n = 0;
  for (const auto* layers :
       {&l.baseLayers, &l.nearBackgroundLayers, &l.farBackgroundLayers, &l.foregroundParallaxLayers})
    for (const LayerQuads& layer : *layers) n += layer.quads ? layer.quads->size() : 0;
  for (const auto* lists :
       {&l.frontLayers, &l.pointLayers, &l.tilehLayers, &l.tilelLayers, &l.tilerLayers, &l.tilehdLayers})
    for (const auto& list : *lists) n += list ? list->size() : 0;
  return n;
}

class ChunkSamples : public ::testing::Test {
 protected:
  zarn::testing::LevelFolder level;
  platform_testing::Restore<std::function<void(const std::string&)>> sink{roomRecordSink};
};

TEST_F(ChunkSamples, EverySampleBuildsTheRoomItsFileDescribes) {
  // The room record classes each entry by what it made.
  roomRecordSink = [](const std::string&) {};
  const auto files = sampleChunks();
  ASSERT_GE(files.size(), 7u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::string fileText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document document;
    document.Parse(fileText.data(), fileText.size());
    ASSERT_TRUE(document.IsObject() && document.MemberBegin() != document.MemberEnd());
    const rapidjson::Value& list = document.MemberBegin()->value;
    ASSERT_TRUE(list.IsArray() && list.Size() >= 1 && list[0].IsObject());
    const rapidjson::Value& header = list[0];
    const int width = number(header, "chunk-width"), height = number(header, "chunk-height");

    const std::string name = "tmx/test/" + path.filename().string();
    level.folder.write(name, fileText);
    currentLevel.themeNumber = 1;
    TileLayout l(3, 1, 0, name, "", 0, width, height, 0, 0, 1, 0, true, false, 0, 0);

    EXPECT_EQ(l.chunkName, name);
    EXPECT_EQ(l.properties.mapWidth, width);
    EXPECT_EQ(l.properties.mapHeight, height);
    EXPECT_EQ(l.properties.xEnter, number(header, "xEnter"));
    EXPECT_EQ(l.properties.xExit, number(header, "xExit"));
    // The game counts the entry rows from the bottom.
    EXPECT_EQ(l.properties.yEnter, height - number(header, "yEnter") - 1);
    EXPECT_EQ(l.properties.yExit, height - number(header, "yExit") - 1);
    EXPECT_EQ(l.upwind, number(header, "upwind") > 0 ? 1 : 0);

    std::size_t shownTiles = 0;
    std::map<std::string, int> expected;  // "cat:id=made" as the room record counts them
    struct Placed {
      std::string id;
      int column, row;
    };
    std::vector<Placed> objects;
    for (rapidjson::SizeType i = 1; i < list.Size(); ++i) {
      const rapidjson::Value& e = list[i];
      const std::string cat = text(e, "cat"), id = text(e, "id");
      char made = '-';
      if (cat == "t" || cat == "b") {
        if (const auto groups = e.FindMember("tXY"); groups != e.MemberEnd()) {
          for (const auto& piece : groups->value.GetObject()) shownTiles += piece.value.Size();
          made = 't';
        } else if (number(e, "hidden") < 1) {
          ++shownTiles;
          made = 't';
        }
      } else if (cat == "o" && kGameObjects.contains(id)) {
        made = 'o';
        // Cells from the file: columns from the left, rows from the room's bottom.
        objects.push_back({id, number(e, "x") / 16, height * 24 - number(e, "y") / 16});
      }
      ++expected[cat + ":" + id + "=" + made];
    }
    // Each shown tile is drawn, or marked for the autotiler at the room's edge.
    EXPECT_EQ(quadCount(l) + l.autotileMarks, shownTiles);
    std::string record;
    for (const auto& [what, count] : expected) record += " " + what + "x" + std::to_string(count);
    EXPECT_EQ(l.recordedEntries, record);

    // The objects in file order, each over its cell (or beside it: a body may
    // be centred on it or sit a cell lower).
    std::vector<const SpawnEntry*> built;
    for (const SpawnEntry& s : l.objects)
      if (!isTileBox(s) && !s.outline.empty()) built.push_back(&s);
    ASSERT_EQ(built.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      SCOPED_TRACE(objects[i].id);
      float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
      for (const TilePoint& p : built[i]->outline) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
      }
      const float cellLeft = static_cast<float>(objects[i].column - 1);
      const float cellTop = static_cast<float>(objects[i].row);
      EXPECT_LE(left - 1, cellLeft);
      EXPECT_GE(right + 1, cellLeft + 1);
      EXPECT_LE(bottom - 1, cellTop - 1);
      EXPECT_GE(top + 1, cellTop);
    }
  }
}

// The "placed" line gives each level object and enemy in the room's own tile
// units, from its left and up from its bottom, wherever the room lies in the
// level: an object's body is built at the room's place, an enemy's spawn
// point is kept in the room.
TEST_F(ChunkSamples, PlacesAreInTheRoomsTileUnitsWhereverTheRoomLies) {
  roomRecordSink = [](const std::string&) {};
  const std::string name = "tmx/test/Placed.zrlv";
  level.folder.write(
      name,
      R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "yExit": 0.0,)"
      R"( "chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0, "chunk-height": 1.0, "theme": "BURNING_TEMPLE",)"
      R"( "name": "Placed" }, { "movesRight": 1.0, "period": 667.0, "cat": "o", "x": 80.0,)"
      R"( "distance": 64.0, "id": "LINPLAT", "y": 160.0 },)"
      R"( { "cat": "e", "x": 240.0, "id": "ROLLY", "y": 320.0 } ] })");
  currentLevel.themeNumber = 1;
  // Column x / 16 and row counted up from the room's bottom: the platform
  // (tile id 9000) by its box's top left corner, the cell before it at its
  // row; the enemy (id 5) on the middle of its cell's bottom edge.
  const std::string expected = " o:LINPLAT=o9000@4,14 e:ROLLY=e5@15.5,3";
  const struct Case { int gridX, gridY; } cases[] = {{0, 0}, {2, 1}, {5, 3}, {-1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "room at section " << c.gridX << "," << c.gridY);
    TileLayout l(3, 1, 0, name, "", 0, 1, 1, c.gridX, c.gridY, 1, 0, true, false, 0, 0);
    ASSERT_EQ(l.originX, c.gridX * 30);
    ASSERT_EQ(l.originY, c.gridY * 24);
    // The platform's body itself stands where the room lies.
    const SpawnEntry* body = nullptr;
    for (const SpawnEntry& s : l.objects)
      if (!isTileBox(s) && !s.outline.empty()) body = &s;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->outline[0].x, 4.0f + static_cast<float>(l.originX));
    EXPECT_EQ(body->outline[0].y, 14.0f + static_cast<float>(l.originY));
    EXPECT_EQ(l.recordedPlacements, expected);
  }
}

}  // namespace
