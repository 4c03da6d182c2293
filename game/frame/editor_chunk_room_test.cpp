// A chunk as the editor saves it (its entries under "Data", numbers written
// as floats, solid tiles of an autotile family in tile groups) played as the
// editor's test level: the room built holds every tile, enemy and object of
// the file, and the room record says so once the room is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/enemies/shopkeep.h"
#include "game/frame/chunk_room_harness.h"
#include "game/fx/fx.h"
#include "game/level/room_drawing.h"
#include "game/level/room_geometry.h"
#include "game/level/tile_generation.h"
#include "game/objects/object_prompt.h"
#include "platform/testing/restore.h"

namespace {

struct Tile {
  int column, row;  // row counted from the top, as the editor writes them
};

std::string positions(const std::vector<Tile>& tiles) {
  std::string out;
  for (const Tile& t : tiles)
    out += (out.empty() ? "" : ", ") + std::string("[ ") + std::to_string(t.column * 16) + ".0, " +
           std::to_string(t.row * 16) + ".0 ]";
  return out;
}

// A floor three tiles thick under a stretch of columns.
std::vector<Tile> floorUnder(int first, int last) {
  std::vector<Tile> out;
  for (int c = first; c <= last; ++c)
    for (int r = 21; r <= 23; ++r) out.push_back({c, r});
  return out;
}

class EditorChunkRoom : public zarn::testing::ChunkRoom {
 protected:
  void TearDown() override {
    roomRecordSink = nullptr;
    releaseRoomMeshes();  // the block change packed the rooms' tiles
    ChunkRoom::TearDown();
  }
  std::vector<std::string> record;
};

// The floors under the start and the end area lie in the two-tile band at
// the room's edges, which the autotiler draws; the middle floor lies inside.
TEST_F(EditorChunkRoom, AnEditorChunksTilesEnemyAndObjectAreInTheBuiltRoom) {
  roomRecordSink = [this](const std::string& line) { record.push_back(line); };
  const struct Case {
    const char* name;
    std::vector<Tile> tiles;
  } cases[] = {
      {"floors under the start and the end area only",
       [] {
         auto t = floorUnder(0, 3);
         for (const Tile& e : floorUnder(26, 29)) t.push_back(e);
         return t;
       }()},
      {"and one in the middle",
       [] {
         auto t = floorUnder(0, 3);
         for (const Tile& e : floorUnder(26, 29)) t.push_back(e);
         for (const Tile& e : floorUnder(12, 15)) t.push_back(e);
         return t;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.clear();
    const std::string chunk =
        R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "yExit": 0.0,)"
        R"( "chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0, "chunk-height": 1.0, "theme": "REVURAZA",)"
        R"( "name": "Road" }, { "tc": 1.0, "cat": "t", "tXY": { "176,352": [ )" +
        positions(c.tiles) +
        R"( ] }, "id": "PN_STONE", "coll": "s" },)"
        R"( { "cat": "e", "x": 240.0, "id": "ROLLY", "y": 320.0 },)"
        R"( { "cat": "o", "x": 96.0, "id": "PLAYERSPAWN", "y": 320.0 } ] })";
    ASSERT_NO_FATAL_FAILURE(loadRoom("Road.zrlv", chunk));
    std::size_t quads = 0;
    for (const auto& list : room->geometry.vertices) quads += list.size() / 4;
    EXPECT_GE(quads, c.tiles.size());
    EXPECT_EQ(room->units.size(), 1u);

    recordBuiltRooms();
    std::string line;
    for (const std::string& l : record)
      if (l.starts_with("room tmx/test/Road.zrlv ")) line = l;
    ASSERT_FALSE(line.empty()) << ::testing::PrintToString(record);
    EXPECT_NE(line.find(" t:PN_STONE=tx1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" e:ROLLY=ex1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" drawn:" + std::to_string(quads) + " "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" units:1")) << line;
    clearLevelWorld(0);
  }
}

// The chunk the editor saved on its play-test road: floors under the start
// and the end area in the room's edge columns and two tiles in the middle,
// each a one-row strip with its two perspective tiles above (editor rows 11
// to 13, the floor right under the start area's zone), on the Revuraza
// sheet, and an enemy.
const char* const kSavedChunk =
    R"({ "Data": [ { "difficulty": 1.0, "yEnter": 0.0, "phase": "LEFTRIGHTFLAT", "author": "Ada", "authorIcon": 3.0, "yExit": 0.0, "chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0, "chunk-height": 1.0, "theme": "REVURAZA", "name": "Road" }, { "tc": 1.0, "cat": "t", "tXY": { "96,304": [ [ 0.0, 208.0 ] ], "96,240": [ [ 0.0, 176.0 ] ], "0,240": [ [ 448.0, 176.0 ] ], "144,272": [ [ 16.0, 192.0 ] ], "176,304": [ [ 208.0, 208.0 ], [ 240.0, 208.0 ] ], "48,272": [ [ 464.0, 192.0 ] ], "0,304": [ [ 448.0, 208.0 ] ], "176,240": [ [ 208.0, 176.0 ], [ 240.0, 176.0 ] ], "48,240": [ [ 464.0, 176.0 ] ], "144,304": [ [ 16.0, 208.0 ] ], "176,272": [ [ 208.0, 192.0 ], [ 240.0, 192.0 ] ], "0,272": [ [ 448.0, 192.0 ] ], "48,304": [ [ 464.0, 208.0 ] ], "144,240": [ [ 16.0, 176.0 ] ], "96,272": [ [ 0.0, 192.0 ] ] }, "id": "PN_STONE", "coll": "s" }, { "cat": "e", "x": 224.0, "id": "VOIDORB", "y": 144.0 } ] })";

TEST_F(EditorChunkRoom, TheEditorsSavedChunkIsDrawnInItsTheme) {
  roomRecordSink = [this](const std::string& line) { record.push_back(line); };
  const std::string path = "tmx/test/Road.zrlv";
  level.folder.write(path, kSavedChunk);
  zarn::testing::loadEditorTestChunk(path, 6);
  ASSERT_TRUE(levelRoomState.currentRoom);
  room = levelRoomState.currentRoom;
  room->buildTileGeometry();
  std::size_t quads = 0;
  for (const auto& list : room->geometry.vertices) quads += list.size() / 4;
  EXPECT_GE(quads, 16u);  // the file's sixteen tiles
  recordBuiltRooms();
  std::string line;
  for (const std::string& l : record)
    if (l.starts_with("room tmx/test/Road.zrlv ")) line = l;
  EXPECT_NE(line.find(" t:PN_STONE=tx1 "), std::string::npos) << line;
  EXPECT_NE(line.find(" e:VOIDORB=ex1 "), std::string::npos) << line;
  EXPECT_NE(line.find(" units:1"), std::string::npos) << line;
}

// A test run of a chunk without a start object starts the players at the
// test room's start, over the floor the editor asks for under its start
// area (solid up to 13 in theme 6, one row lower in theme 1): the player
// lands on it and stays in the room (the camera, which follows it, keeps the
// chunk's tiles in view), and the block it enters packs them into the shared
// meshes.
TEST_F(EditorChunkRoom, ATestRunStartsThePlayerOnTheFloorUnderTheStartArea) {
  platform_testing::Restore<bool, b2Vec2> start{playerStart.playerStartSet, playerStart.playerStartPoint};
  for (const auto& [theme, floorTop] : {std::pair{6, 13.0f}, std::pair{1, 12.0f}}) {
    SCOPED_TRACE(theme);
    level.folder.write("tmx/test/Road.zrlv", kSavedChunk);
    zarn::testing::loadEditorTestChunk("tmx/test/Road.zrlv", theme);
    ASSERT_TRUE(levelRoomState.currentRoom);
    room = levelRoomState.currentRoom;
    ASSERT_TRUE(playerStart.playerStartSet);
    const b2Vec2 at = playerStart.playerStartPoint;
    // Its body starts clear of the floor: one started inside it is pushed
    // out, which in theme 6 drops it out of the room, and in theme 1 may
    // still bring it to rest on the floor's top.
    EXPECT_GE(at.y, floorTop + 0.9f);
    sPlayer* p = addPlayer(at.x, at.y);
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.runStartClock = 0;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 1000.0 / 60;
    frames(180);
    const b2Vec2 now = p->getPosition();
    EXPECT_GT(now.x, 0.0f) << "started at " << at.x << " " << at.y;
    EXPECT_LT(now.x, 3.0f) << "started at " << at.x << " " << at.y;
    // Standing: its body (0.9 below its middle) on the floor's top.
    EXPECT_NEAR(now.y, floorTop + 0.9f, 0.25f) << "started at " << at.x << " " << at.y;
    EXPECT_EQ(sharedTileMeshes.totals[kBaseLayer],
              static_cast<std::uint32_t>(room->geometry.vertexCounts[kBaseLayer]));
    EXPECT_GT(sharedTileMeshes.totals[kBaseLayer], 0u);
    clearLevelWorld(0);
    zarn::testing::clearWorld();
  }
}

// A keeper's line in a test that shows no prompt: only typing is watched.
struct SilentPrompt : ObjectPrompt {
  void draw(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float) override {}
};

// A shop chunk played again (the level cleared and built anew, the keeper
// in the same place) greets the player who walks up once: the keeper stays
// where it stands, with no hop, no flash and no hop sound, and its line,
// once typed, is not typed again.
TEST_F(EditorChunkRoom, AShopBuiltAgainGreetsThePlayerOnce) {
  const platform_testing::Restore<decltype(makeObjectPrompt), std::u16string, std::vector<ShopSpot>> shop{
      makeObjectPrompt, textTable.liveById[609], shopSpots};
  makeObjectPrompt = [](float, bool, const std::u16string*, float, float) -> std::unique_ptr<ObjectPrompt> {
    return std::make_unique<SilentPrompt>();
  };
  textTable.liveById[609] = u"WELCOME";
  const std::string chunk =
      zarn::testing::oneCellChunk() + R"({"cat": "e", "id": "SHOPKEEP", "x": 240, "y": 320}])";
  Shopkeep* keeper = nullptr;
  for (int build = 0; build < 2; ++build) {
    if (build > 0) clearLevelWorld(0);
    ASSERT_NO_FATAL_FAILURE(loadRoom("shop.zrlv", chunk));
    keeper = nullptr;
    for (sUnit* u : room->units)
      if (auto* k = dynamic_cast<Shopkeep*>(u)) keeper = k;
    ASSERT_NE(keeper, nullptr) << build;
  }
  const b2Vec2 stands = keeper->getPosition();
  addPlayer(stands.x + 2, stands.y);
  const auto countQueued = [](int id) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id;
    return n;
  };
  const int hopSounds = countQueued(122);
  int greetings = 0, lastCount = 0;
  bool hopped = false, flashed = false, heard = false;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (keeper->talkCount == 1 && lastCount != 1) ++greetings;
    lastCount = keeper->talkCount;
    hopped = hopped || keeper->hopping;
    heard = heard || countQueued(122) > hopSounds;
    for (sObj* o : worldLists.effectsBehind)
      if (auto* fx = dynamic_cast<FX*>(o); fx && fx->effectId == 74) flashed = true;
  }
  EXPECT_EQ(greetings, 1);
  EXPECT_EQ(keeper->talkCount, 7) << "the whole line shows";
  EXPECT_FALSE(hopped);
  EXPECT_FALSE(flashed);
  EXPECT_FALSE(heard);
  const b2Vec2 now = keeper->getPosition();
  EXPECT_FLOAT_EQ(now.x, stands.x);
  EXPECT_FLOAT_EQ(now.y, stands.y);
}

}  // namespace
