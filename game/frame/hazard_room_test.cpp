// A room of hazards loaded from a chunk file as an editor test and stepped
// headless through the world update: lava hurts the player, a shot on an
// activator raises its group's block and a mirror bounces a shot.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_passes.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/player/player_services.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// One tile of the chunk at a cell (column, row from the top), 16 pixels a tile.
std::string tile(int column, int row) {
  return R"({"cat": "t", "id": "A", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + R"(, "tX": 16, "tY": 64, "coll": "s"}, )";
}
std::string object(const std::string& id, int column, int row, const std::string& extra = "") {
  return R"({"cat": "o", "id": ")" + id + R"(", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + extra + "}";
}

class HazardRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    onlineChunkMode = 0;
    NetSession::role = 0;
    // A room of one cell: a floor along the bottom, the hazards above it.
    std::string chunk =
        R"([{"chunk-width": 1, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 0, "yExit": 0}, )";
    for (int c = 0; c < 30; ++c) chunk += tile(c, 23);
    chunk += object("LAVA", 2, 21, R"(, "width": 5, "height": 2)") + ", ";
    chunk += object("FLAMEWALL", 9, 21, R"(, "width": 2, "height": 2)") + ", ";
    chunk += object("STRIKEACT", 13, 15, R"(, "type": 1)") + ", ";
    chunk += object("STRIKEBLOCK", 15, 12, R"(, "type": 1, "width": 3, "height": 1, "period": 4000)") + ", ";
    chunk += object("WINDLAUNCHER", 20, 21, R"(, "width": 3, "height": 1)") + ", ";
    chunk += object("MIRROR", 26, 14, R"(, "width": 2, "height": 2)") + "]";
    level.folder.write("tmx/test/hazards.zrlv", chunk);
    editorTestRun = true;
    testChunkPath = "tmx/test/hazards.zrlv";
    levelNumber = 0;
    themeNumber = 7;
    LevelDesigner::pendingPiece = 0;
    LevelDesigner::chooseStartStage();
    fetchOnlineChunks();
    LevelDesigner::loadLevel(false, testChunkPath);
    ASSERT_TRUE(currentRoom);
    room = currentRoom;
    room->buildTileGeometry();
    levelLive = true;
    levelStage = 0;
    runStartClock = 0;
    gameClock = 10000;
    frameStep = 1000.0 / 60;
    player = new sPlayer(physicsWorld, 15, 5, 0.1f, 1, -1, 0);
    player->spawnTime = 0;
    players.push_back(player);
    buildPlayerBody(*player);
    player->building = false;
    player->inLevel = true;
    player->setMaxHp(100000, false);
    player->setHp(100000);
  }
  void TearDown() override {
    clearLevelWorld(0);
    zarn::testing::clearWorld();
    levelLive = false;
    editorTestRun = false;
    testChunkPath.clear();
    onlineChunkMode = 1;
  }
  template <class T>
  T* find(int type) {
    for (auto& list : room->objects)
      for (sObj* o : list)
        if (o && o->kind == type)
          if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      gameClock += frameStep;
      updateWorld();
    }
  }
  void put(b2Vec2 at) {
    player->setPosition(at);
    player->setVelocity(b2Vec2(0, 0));
  }
  zarn::testing::LevelFolder level;
  Room* room = nullptr;
  sPlayer* player = nullptr;
};

TEST_F(HazardRoom, LavaHurtsTheLocalPlayerAndStartsItsPullHome) {
  auto* lava = find<Lava>(197);
  ASSERT_TRUE(lava);
  ASSERT_TRUE(find<Gasflame>(201));
  // The room's floor is not solid in this harness: the player floats.
  player->body->SetGravityScale(0);
  const b2Vec2 safe(14, lava->getPosition().y + 1);
  put(safe);
  frames(30);
  player->returnPoint = safe;
  const std::int64_t full = player->getHp();
  const std::size_t effects = worldLists.effectsFront.size();
  put(lava->getPosition() + b2Vec2(0, 1));
  frames(3);
  EXPECT_LT(player->getHp(), full) << "the local player is hurt by lava";
  EXPECT_GT(worldLists.effectsFront.size(), effects) << "a splash where it fell in";
}

TEST_F(HazardRoom, AShotOnTheActivatorRaisesItsGroupsBlockAndTheMirrorBouncesAShot) {
  auto* activator = find<StrikeActivator>(121);
  auto* block = find<StrikeBlock>(120);
  ASSERT_TRUE(activator);
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->solid);
  put(b2Vec2(activator->getPosition().x - 4, activator->getPosition().y));
  auto* shot = new sBullet(physicsWorld, player, 14, player->index, 0, gameClock);
  shot->body->SetTransform(activator->getPosition() - b2Vec2(1.2f, 0), 0);
  shot->setVelocity(b2Vec2(12, 0));
  worldLists.playerShots.push_back(shot);
  frames(20);
  EXPECT_EQ(activator->hits, 1);
  EXPECT_TRUE(block->solid);

  auto* mirror = find<Reflector>(133);
  ASSERT_TRUE(mirror);
  auto* bounced = new sBullet(physicsWorld, player, 14, player->index, 0, gameClock);
  bounced->body->SetTransform(mirror->getPosition() - b2Vec2(2.5f, 0), 0);
  bounced->setVelocity(b2Vec2(12, 0));
  worldLists.playerShots.push_back(bounced);
  bool turned = false;
  for (int i = 0; i < 30 && !turned; ++i) {
    frames(1);
    for (sBullet* b : worldLists.playerShots)
      if (b == bounced && std::fabs(b->velocity().y) > 6) turned = true;
  }
  EXPECT_TRUE(turned) << "the mirror sends the shot off at a right angle";
}

}  // namespace
