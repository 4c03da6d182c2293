// The shot pass's splits, owner follows and shatters: player shots carry
// their player's number as owner id, which in co-op differs from the
// player's store id; a shattering shot leaves the debris of its kind.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/shatter_effect.h"
#include "game/objects/bullet.h"
#include "game/player/player_services.h"
#include "game/render/draw_state.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

class ShotPassOwners : public ::testing::Test {
 protected:
  void SetUp() override {
    live.emplace(1, 10000);
    // A co-op partner: its number, store id and unit number all differ.
    player = new sPlayer(physicsWorld, 10, 12, 0.1f, 1, -1, 0);
    player->setNumber(1);
    player->userId = 76561198000000777LL;
    player->unitNumber = 4321;
    player->spawnTime = 0;
    player->building = false;
    players.push_back(std::unique_ptr<sPlayer>(player));
  }
  void TearDown() override {
    zarn::testing::clearWorld();
    currentLevel.themeNumber = savedTheme;
    gameClocks.stageClock = savedStageClock;
    bossStageTimes.sparkTimer = savedSparkTimer;
  }
  sBullet* playerShot(int kind) {
    auto ownedB =
        std::make_unique<sBullet>(physicsWorld, player, kind, player->index, 0, gameClocks.gameClock);
    sBullet* b = ownedB.get();
    b->setVelocity(b2Vec2(0, 0));
    worldLists.playerShots.push_back(std::move(ownedB));
    return b;
  }
  // The player shots of a kind that the pass made for this player.
  static std::vector<const sBullet*> childrenOf(int kind, int ownerUnit) {
    std::vector<const sBullet*> found;
    for (const sBullet* b : worldLists.playerShots)
      if (b->kind == kind && b->ownerId == ownerUnit) found.push_back(b);
    return found;
  }
  sPlayer* player = nullptr;
  std::optional<zarn::testing::LiveLevel> live;
  const int savedTheme = currentLevel.themeNumber;
  const double savedStageClock = gameClocks.stageClock;
  const double savedSparkTimer = bossStageTimes.sparkTimer;
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame.
  platform_testing::Restore<double> shake_{pendingScreenShake};
};

TEST_F(ShotPassOwners, APoweredExplosiveShotSplitsForAPartnerWhoseNumberIsNotItsStoreId) {
  sBullet* shot = playerShot(151);
  shot->powered = true;
  shot->storedVelocity = b2Vec2(0, 10);
  shot->markDead(gameClocks.gameClock - 1);
  runShotPass();
  EXPECT_EQ(childrenOf(151, player->unitNumber).size(), 5u);
}

TEST_F(ShotPassOwners, ALaunchedSplitterGivesItsChildrenThePartnerAsOwner) {
  struct Case {
    bool powered;
    std::size_t children;
  };
  for (const Case c : {Case{false, 9}, Case{true, 24}}) {
    SCOPED_TRACE(c.powered ? "powered" : "plain");
    sBullet* shot = playerShot(159);
    shot->powered = c.powered;
    shot->launched = true;
    shot->storedVelocity = b2Vec2(10, 0);
    runShotPass();
    // Children without an owner would carry the stand-in owner's number.
    EXPECT_EQ(childrenOf(196, player->unitNumber).size(), c.children);
    worldLists.playerShots.clear();
  }
}

// A repeating shot's copy is made from the shot itself: where the shot is
// now, with one repeat fewer, so that the chain moves on and ends.
TEST_F(ShotPassOwners, ARepeatingShotsCopyStartsWhereItIsWithOneRepeatFewer) {
  for (const bool enemy : {false, true}) {
    SCOPED_TRACE(enemy ? "enemy shot" : "player shot");
    auto& list = enemy ? enemyShots : worldLists.playerShots;
    auto* shot = list.emplace_back<sBullet>(physicsWorld, player, 202, enemy ? -1 : player->index, 0,
                                            gameClocks.gameClock);
    shot->setPositionXY(player->x() + 10, player->y() + 5);
    shot->setVelocity(b2Vec2(0, 0));
    shot->repeatCount = 2;
    shot->repeatDelay = 100;
    shot->startTime = gameClocks.gameClock - 99;  // its moment comes in the next frame
    gameClocks.gameClock += gameClocks.frameStep;
    runShotPass();
    ASSERT_EQ(list.size(), 2u);
    const sBullet* copy = list[1];
    EXPECT_EQ(copy->kind, 202);
    EXPECT_DOUBLE_EQ(copy->repeatCount, 1);
    EXPECT_NEAR(copy->x(), shot->x(), 1e-3);
    EXPECT_NEAR(copy->y(), shot->y(), 1e-3);
    list.clear();
  }
}

// Enemy kinds have follow-ups too (the acolyte's gear bursts into a
// repeating one where it strikes), but an enemy shot whose time runs out
// ends there: only a player's shot is replaced at the end of its flight.
TEST_F(ShotPassOwners, AnEnemyShotWhoseTimeRunsOutLeavesNoFollowUp) {
  auto shot = std::make_unique<sBullet>(physicsWorld, nullptr, 276, -1, 0, gameClocks.gameClock);
  ASSERT_EQ(shot->followUpKind, 202);
  shot->expiryTime = gameClocks.gameClock - 1;
  enemyShots.push_back(std::move(shot));
  runShotPass();
  EXPECT_EQ(
      std::count_if(enemyShots.begin(), enemyShots.end(), [](const sBullet* b) { return b->kind == 202; }),
      0);
}

TEST_F(ShotPassOwners, TheFinaleSparksCarryEachPlayersNumber) {
  currentLevel.themeNumber = 1;
  currentLevel.levelStage = 9;
  gameClocks.stageClock = 0;
  bossStageTimes.sparkTimer = 0;
  runShotPass();
  std::vector<int> owners;
  for (const sBullet* b : worldLists.playerShots)
    if (b->kind == 272) owners.push_back(b->ownerId);
  EXPECT_EQ(owners, std::vector<int>{player->index});
}

// The sparks spread with the view: where the camera frames a wide arena at
// twice its usual size, they start twice as far out and fly twice as fast.
TEST_F(ShotPassOwners, TheFinaleSparksSpreadWithTheCamerasZoom) {
  const platform_testing::Restore<float> keptZoom{camera.zoom};
  currentLevel.themeNumber = 1;
  currentLevel.levelStage = 9;
  gameClocks.stageClock = 0;
  struct Spark {
    b2Vec2 offset, velocity;
  };
  const auto sparkAt = [&](float zoom) {
    camera.zoom = zoom;
    bossStageTimes.sparkTimer = 0;
    worldLists.playerShots.clear();
    crt::srand(7);
    runShotPass();
    for (const sBullet* b : worldLists.playerShots)
      if (b->kind == 272) return Spark{b->getPosition() - player->getPosition(), b->velocity()};
    ADD_FAILURE() << "no spark at zoom " << zoom;
    return Spark{};
  };
  const Spark usual = sparkAt(27.159903f);
  EXPECT_NEAR(usual.offset.y, 15 + player->height / 2, 1e-4);
  const Spark wide = sparkAt(2 * 27.159903f);
  EXPECT_NEAR(wide.offset.x, 2 * usual.offset.x, 1e-4);
  EXPECT_NEAR(wide.offset.y, 30 + player->height / 2, 1e-4);
  EXPECT_NEAR(wide.velocity.x, 2 * usual.velocity.x, 1e-4);
  EXPECT_NEAR(wide.velocity.y, 2 * usual.velocity.y, 1e-4);
}

TEST_F(ShotPassOwners, AShatteringShotLeavesTheDebrisOfItsKind) {
  struct Case {
    int kind;
    bool enemy;
    int debris;
  };
  // The fall spike has debris of its own; the scythe breaks into gear.
  for (const Case c : {Case{275, false, 13}, Case{228, false, 5}, Case{275, true, 13}}) {
    SCOPED_TRACE(c.kind);
    auto ownedShot = std::make_unique<sBullet>(physicsWorld, c.enemy ? nullptr : player, c.kind,
                                               c.enemy ? -1 : player->index, 0, gameClocks.gameClock);
    sBullet* shot = ownedShot.get();
    shot->shatterOnEnd = true;  // as the kind's look sets it
    (c.enemy ? enemyShots : worldLists.playerShots).push_back(std::move(ownedShot));
    shot->markDead(gameClocks.gameClock - 1);
    runShotPass();
    ASSERT_EQ(worldLists.effectsFront.size(), 1u);
    auto* effect = dynamic_cast<ShatterEffect*>(worldLists.effectsFront[0]);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->debrisKind, c.debris);
    worldLists.effectsFront.clear();
  }
}

// The debris of a shot that ends flies on with the shot's last velocity: the
// pieces' speeds are that speed, give or take their tenth of spread.
TEST_F(ShotPassOwners, AShatteringShotsDebrisTakesItsLastVelocity) {
  auto ownedShot =
      std::make_unique<sBullet>(physicsWorld, player, 228, player->index, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->shatterOnEnd = true;
  worldLists.playerShots.push_back(std::move(ownedShot));
  ASSERT_TRUE(shot->body);
  shot->setBodyVelocity(4, 3);
  runShotPass();
  ASSERT_TRUE(worldLists.effectsFront.empty()) << "still in flight";
  shot->markDead(gameClocks.gameClock - 1);
  runShotPass();
  ASSERT_EQ(worldLists.effectsFront.size(), 1u);
  auto* effect = dynamic_cast<ShatterEffect*>(worldLists.effectsFront[0]);
  ASSERT_TRUE(effect);
  EXPECT_NEAR(effect->impulseX, 4, 1e-4);
  EXPECT_NEAR(effect->impulseY, 3, 1e-4);
  ASSERT_FALSE(effect->pieces.empty());
  for (const ShatterPiece& p : effect->pieces) {
    const float speed = std::hypot(p.vx, p.vy);
    EXPECT_GE(speed, 5 * 0.89f);
    EXPECT_LE(speed, 5 * 1.11f);
  }
  worldLists.effectsFront.clear();
}
}  // namespace
