// Bullets in a room of the level over stepped world updates: a shooter unit
// and the player fire; shots strike the other side once per frame of
// contact, pass their own side, stop at walls by their foot, end after
// their lifetime with their follow-up, and forget a target that goes away.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/objects/blocks.h"
#include "game/objects/bullet.h"
#include "game/objects/objects_test_support.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

// An enemy that fires a queued kind at the player when the unit step asks
// it to act.
class TestShooter : public sUnit {
 public:
  TestShooter(float x, float y, float w = 1) : sUnit(physicsWorld, b2_dynamicBody, x, y, w, 1) {
    hp = maxHp = 1000000;
    if (body) body->SetGravityScale(0);
  }
  void draw(double, int) override {}
  void setup() override {}
  int act(float tx, float ty, double clock) override {
    if (fireKind == 0) return 0;
    auto ownedShot = std::make_unique<sBullet>(physicsWorld, this, fireKind, -1, 0, clock);
    sBullet* shot = ownedShot.get();
    b2Vec2 d(tx - x(), ty - y());
    d.Normalize();
    shot->setVelocity(fireSpeed * d);
    shot->faceVelocity();
    pendingEnemyShots.push_back(std::move(ownedShot));
    fired.push_back(shot);
    fireKind = 0;
    return 0;
  }
  int fireKind = 0;
  float fireSpeed = 10;
  std::vector<sBullet*> fired;
};

class BulletRoom : public ::testing::Test {
 public:
  void SetUp() override {
    live.emplace(1, 10000);
    gameClocks.runStartClock = 0;
    // Shots an earlier test fired with no world update after them are still
    // heard: the cases here count the points of their own shots.
    worldLists.attackPoints.clear();
    levelRoomState.roomBlock.clear();
    levelRoomState.previousRoomBlock.clear();
    room = new Room();
    roomGrid.show({0, 0, 1, 1, room});
    // The right wall and the floor of the room: solid terrain.
    wall = addBox(29, 12, 1, 12);
    floor = addBox(14, 10.5f, 14, 1);
    player = new sPlayer(physicsWorld, 10, 12, 0.1f, 1, -1, 0);
    player->spawnTime = 0;
    player->facing = 3.14159265f;  // facing right
    players.push_back(std::unique_ptr<sPlayer>(player));
    buildPlayerBody(*player);  // its body, body sensor and feet
    player->building = false;
    if (player->body) player->body->SetGravityScale(0);
  }
  void TearDown() override {
    zarn::testing::clearWorld();
    delete room;
    physicsWorld->DestroyBody(wall);
    physicsWorld->DestroyBody(floor);
  }
  b2Body* addBox(float cx, float cy, float hw, float hh) {
    b2BodyDef def;
    def.position.Set(cx, cy);
    b2Body* body = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(body, fixture, -1, 0x10, 0xFFFFFFFF);
    return body;
  }
  TestShooter* addShooter(float x, float y) {
    auto* u = new TestShooter(x, y);
    room->units.push_back(std::unique_ptr<sUnit>(u));
    return u;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      updateWorld();
    }
  }
  bool listed(const sBullet* b) const {
    for (const auto* list : {&worldLists.playerShots, &enemyShots})
      for (const sBullet* s : *list)
        if (s == b) return true;
    return false;
  }
  sBullet* playerShot(int kind) {
    auto ownedB =
        std::make_unique<sBullet>(physicsWorld, player, kind, player->index, 0, gameClocks.gameClock);
    sBullet* b = ownedB.get();
    worldLists.playerShots.push_back(std::move(ownedB));
    return b;
  }
  std::optional<zarn::testing::LiveLevel> live;
  platform_testing::Restore<bool, double> kept_{currentLevel.gameOverFlag,
                                                gameClocks.runStartClock};  // a hit may end the game
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame.
  platform_testing::Restore<double> shake_{pendingScreenShake};
  Room* room = nullptr;
  b2Body* wall = nullptr;
  b2Body* floor = nullptr;
  sPlayer* player = nullptr;
};

TEST_F(BulletRoom, APiercingShotStrikesAUnitOncePerFrameOfContact) {
  // A unit with two solid fixtures: without the hit list it would be struck twice a frame.
  TestShooter* target = addShooter(16, 12);
  b2PolygonShape half;
  half.SetAsBox(0.5f, 0.5f, b2Vec2(0, 0.4f), 0);
  b2FixtureDef def;
  def.shape = &half;
  addFixture(target->body, def, 1, 0x1, 0xFFFFFFFF);
  sBullet* beam = playerShot(153);  // pierces and passes terrain
  ASSERT_TRUE(beam->pierces);
  const std::int64_t start = target->hp;
  int struckFrames = 0;
  for (int i = 0; i < 60 && listed(beam); ++i) {
    const std::int64_t before = target->hp;
    frames(1);
    const std::int64_t lost = before - target->hp;
    ASSERT_TRUE(lost == 0 || lost == 2000) << "frame " << i << " lost " << lost;
    struckFrames += lost ? 1 : 0;
  }
  EXPECT_GT(struckFrames, 3);  // struck again in later frames while it still touches
  EXPECT_EQ(start - target->hp, 2000 * struckFrames);
}

TEST_F(BulletRoom, EnemyShotsPassTheirOwnSideStrikeThePlayerAndGoAfterDying) {
  TestShooter* shooter = addShooter(22, 12);
  TestShooter* ally = addShooter(16, 12);  // stands in the line of fire
  shooter->fireKind = 14;                  // a plain shot: it ends at the first unit it strikes
  shooter->fireSpeed = 40;
  shooter->act(player->x(), player->y(), gameClocks.gameClock);  // as the unit step asks it
  frames(1);
  ASSERT_EQ(shooter->fired.size(), 1u);
  sBullet* shot = shooter->fired[0];
  EXPECT_TRUE(shot->isEnemySide());
  const std::int64_t allyHp = ally->hp, playerHp = player->hp;
  for (int i = 0; i < 120 && listed(shot); ++i) frames(1);
  EXPECT_EQ(ally->hp, allyHp);  // passed its own side
  EXPECT_LT(player->hp, playerHp);
  EXPECT_FALSE(listed(shot));  // it ended at the player (die 4) and went
}

TEST_F(BulletRoom, ShotsStopAtWallsByTheirFootUnlessTheyPassTerrain) {
  player->setPositionXY(20, 12);
  sBullet* blocked = playerShot(14);
  frames(25);  // 400 ms: the wall is 9 units away, its lifetime 500 ms
  EXPECT_FALSE(listed(blocked));
  player->shotValues.wallPass = true;
  sBullet* passing = playerShot(14);
  EXPECT_FALSE(passing->blockedByTerrain);
  frames(25);
  ASSERT_TRUE(listed(passing));
  EXPECT_GT(passing->x(), 30);  // through the wall
}

TEST_F(BulletRoom, ShotsEndOnTheSolidBoxOfAMovingTerrainShot) {
  TestShooter* shooter = addShooter(5, 14);
  auto ownedTerrain = std::make_unique<sBullet>(physicsWorld, shooter, 171, -1, 0, gameClocks.gameClock);
  sBullet* terrain = ownedTerrain.get();
  terrain->setPositionXY(12, 14);
  terrain->setVelocity(b2Vec2(0, 0));
  pendingEnemyShots.push_back(std::move(ownedTerrain));
  auto ownedShot = std::make_unique<sBullet>(physicsWorld, shooter, 14, -1, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->setPositionXY(8, 14);
  shot->setVelocity(b2Vec2(20, 0));
  pendingEnemyShots.push_back(std::move(ownedShot));
  frames(20);
  EXPECT_FALSE(listed(shot));
  EXPECT_TRUE(listed(terrain));
}

TEST_F(BulletRoom, AnEnemyBulletPastItsLifetimeEndsWithoutItsFollowUp) {
  TestShooter* shooter = addShooter(5, 20);
  auto ownedShot = std::make_unique<sBullet>(physicsWorld, shooter, 223, -1, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->setVelocity(b2Vec2(0, 0));
  shot->followUpKind = 224;
  enemyShots.push_back(std::move(ownedShot));
  frames(170);  // 2833 ms: still in flight
  ASSERT_TRUE(listed(shot));
  EXPECT_FALSE(shot->dead);
  frames(15);
  EXPECT_FALSE(listed(shot));
  int followUps = 0;
  for (const sBullet* b : enemyShots) followUps += b->kind == 224 ? 1 : 0;
  EXPECT_EQ(followUps, 0);
}

// The follow-ups of kind 224 seen while a player's kind-223 shot ends.
int followUpsOfAPlayerShot(BulletRoom& room, bool expired) {
  sBullet* shot = room.playerShot(223);
  shot->setVelocity(b2Vec2(0, 0));
  shot->followUpKind = 224;
  if (expired) shot->expire(true);
  std::set<const sBullet*> seen;
  for (int frame = 0; frame < 200; ++frame) {
    room.frames(1);
    for (const auto* list : {&worldLists.playerShots, &enemyShots, &pendingEnemyShots})
      for (const sBullet* b : *list)
        if (b->kind == 224) seen.insert(b);
  }
  EXPECT_FALSE(room.listed(shot));
  return static_cast<int>(seen.size());
}

TEST_F(BulletRoom, APlayerShotPastItsLifetimeSpawnsItsFollowUpOnce) {
  EXPECT_EQ(followUpsOfAPlayerShot(*this, false), 1);
}

TEST_F(BulletRoom, AnExpiredPlayerShotSpawnsItsFollowUpOnce) {
  EXPECT_EQ(followUpsOfAPlayerShot(*this, true), 1);
}

TEST_F(BulletRoom, AHomingShotForgetsATargetThatIsDeletedInFlight) {
  TestShooter* prey = addShooter(20, 20);
  sBullet* homing = playerShot(14);
  homing->target = prey;
  homing->expiryTime = gameClocks.gameClock + 60000;
  homing->setVelocity(b2Vec2(0, -2));
  prey->setHp(-1);  // the kill pass ends it; the enemy pass deletes it later
  for (int i = 0; i < 420 && homing->target; ++i) frames(1);
  EXPECT_EQ(homing->target, nullptr);
  frames(5);  // and it flies on without the unit
  EXPECT_TRUE(listed(homing));
}

TEST_F(BulletRoom, ListeningUnitsHearPlayerShotsOfThisFrameOnly) {
  TestShooter* near = addShooter(14, 12);
  near->kind = 8;  // a listener that turns to shots it hears
  near->kindWord = 2;
  TestShooter* far = addShooter(26, 12);
  far->kind = 8;
  far->kindWord = 2;
  sBullet* shot = playerShot(14);  // fired at the player, 4 units from the first
  shot->setVelocity(b2Vec2(0, 0));
  ASSERT_EQ(worldLists.attackPoints.size(), 1u);
  const float heardX = worldLists.attackPoints[0].first;
  frames(1);
  EXPECT_TRUE(near->noiseFlag);
  EXPECT_NEAR(near->noiseOffset.x, heardX - 14, 0.01);
  EXPECT_FALSE(far->noiseFlag);  // 16 units away
  EXPECT_TRUE(worldLists.attackPoints.empty());
}

// Gear shots go up through drop-through ledges as players do: one fired up
// from under a ledge comes out above it and ends on its top.
TEST_F(BulletRoom, AGearShotFiredUpThroughADropThroughLedgeComesOutAbove) {
  const float bottom = 15, top = 15.5f;
  sPolygon ledge(0x40000000, objects_testing::rect(12, bottom, 4, top - bottom));
  ASSERT_TRUE(ledge.body);
  sBullet* gear = playerShot(161);
  gear->setPositionXY(14, 13);
  gear->setVelocity(b2Vec2(0, 40));
  float highest = gear->y(), last = gear->y();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (!listed(gear) || gear->dead) break;
    last = gear->y();
    highest = std::max(highest, last);
  }
  EXPECT_GT(highest, top);  // came out above the ledge's top
  EXPECT_GT(last, top);     // and ended on the ledge, not under it
}

// What a spear's art shows: the index it plays and the name of the last
// animation it was asked for.
class SpearArt : public spineDraw::GameDrawable {
 public:
  bool playAnimation(std::string n, bool) override {
    name = std::move(n);
    return true;
  }
  bool playAnimationIndex(int number, bool, unsigned) override {
    index = number;
    return true;
  }
  int currentAnimation(unsigned) override { return index; }
  std::string currentAnimationName() override { return name; }
  std::string name;
  int index = 1;
};

// A spear stuck in a wall is a platform that breaks 2 s later; a player
// standing on it keeps it whole.
TEST_F(BulletRoom, APlayerStandingOnAStuckSpearKeepsItFromBreaking) {
  for (const bool standing : {false, true}) {
    SCOPED_TRACE(standing ? "a player stands on it" : "nobody on it");
    player->setPositionXY(20, 14);
    player->setVelocity(b2Vec2(0, 0));
    if (player->body) player->body->SetGravityScale(0);
    sBullet* spear = playerShot(41);
    auto ownedArt = std::make_unique<SpearArt>();
    SpearArt& art = *ownedArt;
    spear->drawable = std::move(ownedArt);
    for (int i = 0; i < 60 && !(spear->motionFlags & 0x40000000); ++i) frames(1);
    ASSERT_TRUE(spear->motionFlags & 0x40000000) << "stuck in the wall";
    const double stuck = gameClocks.gameClock;
    if (standing) {
      player->setPositionXY(spear->x(), spear->y() + 0.2f + playerTuning.halfHeight);
      if (player->body) player->body->SetGravityScale(1);
    }
    while (gameClocks.gameClock < stuck + 2100) frames(1);
    ASSERT_TRUE(listed(spear));
    EXPECT_EQ(art.name == "destroy", !standing);
    if (standing) {
      EXPECT_GT(player->y(), spear->y());  // on it, not through it
    }
    worldLists.playerShots.clear();  // the next case throws its own
  }
}

}  // namespace
