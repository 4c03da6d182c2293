// A room of hazards loaded from a chunk file as an editor test and stepped
// headless through the world update: the player stands on the chunk's floor;
// lava hurts it and pulls it back to where it last stood; flames and a
// raised beam hurt it; a launcher carries it up; a shot on an activator
// raises its group's block and a mirror bounces a shot.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/core/game_globals.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_update.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platform_rules.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/player/player_tuning.h"
#include "game/render/fx_registry.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
std::string object(const std::string& id, int column, int row, const std::string& extra = "") {
  return R"({"cat": "o", "id": ")" + id + R"(", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + extra + "}";
}

class HazardRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    // A room of one cell: a floor along the bottom, the hazards on it and
    // the targets of the shots in the air.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += object("LAVA", 2, 21, R"(, "width": 5, "height": 2)") + ", ";
    chunk += object("FLAMEWALL", 9, 21, R"(, "width": 2, "height": 2)") + ", ";
    chunk += object("BOLTPAIR", 14, 21, R"(, "period": 2000, "distance": 96, "moveAngle": 0)") + ", ";
    chunk += object("WINDLAUNCHER", 24, 22, R"(, "width": 3, "height": 1)") + ", ";
    chunk += object("STRIKEACT", 13, 12, R"(, "type": 1)") + ", ";
    chunk += object("STRIKEBLOCK", 15, 9, R"(, "type": 1, "width": 3, "height": 1, "period": 4000)") + ", ";
    chunk += object("MIRROR", 26, 8, R"(, "width": 2, "height": 2)") + "]";
    ASSERT_NO_FATAL_FAILURE(loadRoom("hazards.zrlv", chunk));
    player = addPlayer(15, 5);
  }
  void TearDown() override {
    ChunkRoom::TearDown();
    fxRegistry.prototypes[339].reset();
  }
  template <class T>
  T* find(int type) {
    return zarn::testing::findRoomObject<T>(room, type);
  }
  void put(b2Vec2 at) {
    player->setPosition(at);
    player->setVelocity(b2Vec2(0, 0));
  }
  sPlayer* player = nullptr;
};

TEST_F(HazardRoom, TheFloorHoldsThePlayerAndLavaHurtsItAndPullsItBackToWhereItStood) {
  auto* lava = find<Lava>(197);
  ASSERT_TRUE(lava);
  // Dropped over the floor between the flames and the first post, the
  // player lands and stands there.
  put(b2Vec2(12.5f, 6));
  frames(40);
  ASSERT_TRUE(player->onGround) << "the chunk's floor holds the player";
  EXPECT_NEAR(player->y(), 2 + playerTuning.halfHeight, 0.05);
  const b2Vec2 stood = player->getPosition();
  const std::int64_t full = player->getHp();
  const std::size_t effects = worldLists.effectsFront.size();
  put(lava->getPosition() + b2Vec2(0, 1));
  frames(3);
  EXPECT_LT(player->getHp(), full) << "the local player is hurt by lava";
  EXPECT_GT(worldLists.effectsFront.size(), effects) << "a splash where it fell in";
  // The pull takes it out of the pool, back to the last place it stood on.
  frames(60);
  EXPECT_NEAR(player->x(), stood.x, 0.5);
  EXPECT_NEAR(player->y(), stood.y, 1.5);
  EXPECT_GT(player->x(), lava->getPosition().x + lava->width / 2) << "out of the pool";
}

TEST_F(HazardRoom, FlamesHurtThePlayerStandingInThem) {
  ASSERT_TRUE(find<Gasflame>(201));
  put(b2Vec2(12.5f, 6));
  frames(40);
  const std::int64_t full = player->getHp();
  frames(60);
  EXPECT_EQ(player->getHp(), full) << "beside the flames nothing hurts";
  put(b2Vec2(10, 3));
  frames(10);
  EXPECT_EQ(player->getHp(), full - hazardRules.hazardDamage);
  // Once a grace window while it stays in them (held there: each hit
  // knocks it back out).
  for (int i = 0; i < 60; ++i) {
    put(b2Vec2(10, 3));
    frames(1);
  }
  EXPECT_EQ(player->getHp(), full - 2 * hazardRules.hazardDamage);
}

TEST_F(HazardRoom, TheBeamHurtsThePlayerOnlyOnceItIsRaised) {
  BoltPair* owner = nullptr;
  for (sObj* o : room->objects[4])  // list 5
    if (auto* post = o && o->kind == 193 ? dynamic_cast<BoltPair*>(o) : nullptr)
      if (post->isOwner) owner = post;
  ASSERT_TRUE(owner);
  ASSERT_TRUE(owner->partner);
  // The posts' art: a stand-in whose tell the test hands over to the beam
  // tile, as the sheet does at the end of the tell.
  fxRegistry.prototypes[339] = std::make_unique<objects_testing::NamedDrawable>();
  owner->partner->setup();
  owner->setup();
  // The player stands on the floor between the posts, in the beam's way.
  const float between = (owner->x() + owner->partner->x()) / 2;
  put(b2Vec2(between, 4));
  frames(20);
  ASSERT_TRUE(player->onGround);
  const std::int64_t full = player->getHp();
  // Off, then the tell: no hurt.
  int frame = 0;
  while (!owner->beamLive && frame++ < 200) frames(1);
  ASSERT_TRUE(owner->beamLive) << "the cycle reaches its tell";
  frames(5);
  EXPECT_FALSE(owner->beamRaised);
  EXPECT_EQ(player->getHp(), full) << "the tell does not hurt";
  // The sheet hands the tell over to the beam tile; the beam is raised.
  ASSERT_TRUE(owner->tileDrawable);
  owner->tileDrawable->playAnimation("beamtile", false);
  frames(3);
  EXPECT_TRUE(owner->beamRaised);
  EXPECT_EQ(player->getHp(), full - hazardRules.hazardDamage) << "the raised beam hurts";
  // At the wrap the beam goes and hurts no more.
  frame = 0;
  while (owner->beamLive && frame++ < 200) frames(1);
  EXPECT_FALSE(owner->beamLive);
  const std::int64_t after = player->getHp();
  frames(20);
  EXPECT_EQ(player->getHp(), after);
}

TEST_F(HazardRoom, TheLauncherCarriesThePlayerStandingOnItUp) {
  auto* launcher = find<WindLauncher>(124);
  ASSERT_TRUE(launcher);
  const b2Vec2 base = launcher->getPosition();
  put(base + b2Vec2(0, 2));
  frames(20);
  ASSERT_TRUE(player->onGround) << "it stands on the launcher";
  EXPECT_NE(launcher->launchState, 0) << "standing on it sets it off";
  const float standing = player->y() - launcher->y();
  float highest = player->y();
  for (int i = 0; i < 45 && launcher->launchState != 2; ++i) {
    frames(1);
    highest = std::max(highest, player->y());
  }
  ASSERT_EQ(launcher->launchState, 2) << "at the top";
  EXPECT_NEAR(launcher->y(), base.y + launcher->rise, 0.01);
  EXPECT_NEAR(player->y() - launcher->y(), standing, 0.2) << "the rider came up with it";
  EXPECT_GT(highest, base.y + standing + launcher->rise - 0.3f);
}

TEST_F(HazardRoom, AShotOnTheActivatorRaisesItsGroupsBlockAndTheMirrorBouncesAShot) {
  auto* activator = find<StrikeActivator>(121);
  auto* block = find<StrikeBlock>(120);
  ASSERT_TRUE(activator);
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->solid);
  put(b2Vec2(activator->getPosition().x - 4, activator->getPosition().y));
  player->body->SetGravityScale(0);  // held in the air by the shots' targets
  auto ownedShot =
      std::make_unique<sBullet>(physicsWorld, player, 14, player->index, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->body->SetTransform(activator->getPosition() - b2Vec2(1.2f, 0), 0);
  shot->setVelocity(b2Vec2(12, 0));
  worldLists.playerShots.push_back(std::move(ownedShot));
  const double shotAt = gameClocks.gameClock;
  frames(20);
  EXPECT_GE(activator->lastHitTime, shotAt);  // the hit was taken
  EXPECT_TRUE(block->solid);

  auto* mirror = find<Reflector>(133);
  ASSERT_TRUE(mirror);
  auto ownedBounced =
      std::make_unique<sBullet>(physicsWorld, player, 14, player->index, 0, gameClocks.gameClock);
  sBullet* bounced = ownedBounced.get();
  bounced->body->SetTransform(mirror->getPosition() - b2Vec2(2.5f, 0), 0);
  bounced->setVelocity(b2Vec2(12, 0));
  worldLists.playerShots.push_back(std::move(ownedBounced));
  bool turned = false;
  for (int i = 0; i < 30 && !turned; ++i) {
    frames(1);
    for (sBullet* b : worldLists.playerShots)
      if (b == bounced && std::fabs(b->velocity().y) > 6) turned = true;
  }
  EXPECT_TRUE(turned) << "the mirror sends the shot off at a right angle";
}

}  // namespace
