// Walking, sliding, floating and striking enemies in a room of the level
// over stepped world updates, made by the level's spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/panther.h"
#include "game/enemies/recording_drawable.h"
#include "game/frame/enemy_room_harness.h"

namespace {

using zarn::testing::EnemyRoom;

class GroundWalkerRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // A fresh process still waits for the run's first teleport-in, which
    // would hold every unit without a target for the first half second.
    GameGlobals::teleportInPending = false;
  }
};

TEST_F(GroundWalkerRoomTest, AHurtPantherSleepsOnAndOnlyAPlayerWithin8WakesIt) {
  auto* p = dynamic_cast<Panther*>(spawn(22, 10, 1.0f));
  ASSERT_NE(p, nullptr);
  addPlayer(19, 1.5f);
  p->hp = p->maxHp / 2;
  frames(120);
  EXPECT_FALSE(p->awake);
  EXPECT_NEAR(p->getPosition().x, 10, 1e-3);
  playerAt.Set(16.5f, 1.5f);
  frames(1);
  EXPECT_TRUE(p->awake);
}

TEST_F(GroundWalkerRoomTest, APantherTurnsOnlyOnceThePlayerIsMoreThan10BehindAndFreezesBeyond26) {
  // A slippery floor: on a rough one the run dies down under 1 unit a second
  // soon after it passes the player, and a slow panther heads for the player anew.
  floor->GetFixtureList()->SetFriction(0);
  auto* p = dynamic_cast<Panther*>(spawn(22, 3, 1.0f));
  ASSERT_NE(p, nullptr);
  p->setActionTime(gameClock + 1e7);  // running only: no pounce in this test
  addPlayer(8, 1.5f);
  frames(1);
  ASSERT_TRUE(p->awake);
  playerAt.Set(12, 1.5f);
  float turnedAt = -1;
  frames(300, [&](int) {
    const float x = p->getPosition().x, vx = p->body->GetLinearVelocity().x;
    if (turnedAt < 0 && vx < -1) turnedAt = x;
    if (turnedAt < 0) {
      EXPECT_GE(vx, -1e-3) << x;
    }
  });
  EXPECT_GT(turnedAt, 21.8f);  // 10 beyond the player, seen a frame late
  EXPECT_LT(turnedAt, 23);
  // Far away it stands still with its animation frozen, awake.
  playerAt.Set(29.5f, 1.5f);
  p->body->SetTransform(b2Vec2(2, 1.05f), 0);
  frames(30);
  EXPECT_NEAR(p->body->GetLinearVelocity().x, 0, 1e-3);
  const b2Vec2 still = p->getPosition();
  frames(60);
  EXPECT_NEAR((p->getPosition() - still).Length(), 0, 1e-3);
  EXPECT_FLOAT_EQ(p->drawable->getTimeScale(0), 0);
  EXPECT_TRUE(p->awake);
  playerAt.Set(20, 1.5f);  // back within 26: it runs again
  frames(10);
  EXPECT_GT(p->body->GetLinearVelocity().x, 5);
}

}  // namespace
