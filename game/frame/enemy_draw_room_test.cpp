// What the room's unit pass draws of the enemies and bosses of a room in
// play: a killed enemy is no longer drawn, and one that a player's shot hits
// is drawn under the hit flash's colour shift while its flash lasts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/bosses/cyber_boss.h"
#include "game/core/camera.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/recording_drawable.h"
#include "game/frame/enemy_room_harness.h"
#include "game/objects/gate_rules.h"
#include "game/render/draw_state.h"
#include "platform/testing/restore.h"

namespace zarn::testing {
namespace {

using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class EnemyDrawRoomTest : public BossRoom {
 protected:
  void TearDown() override {
    BossCyber::shapeSlots.clear();
    BossRoom::TearDown();
  }
  // The room's unit pass as the render pass runs it, every unit in view.
  void drawRoom() {
    cameraState.cameraViewMode = 8;
    room->drawUnits(false, false);
  }
  // A player shot at the middle of the unit's shapes every six frames until
  // one lands; true when one did, the frame of the hit being the last.
  bool shootUntilHit(int limit = 600) {
    const std::int64_t before = unit->hp;
    for (int i = 0; i < limit; ++i) {
      if (i % 6 == 0) {
        b2Vec2 at = unit->getPosition();
        if (const b2Fixture* f = unit->body ? unit->body->GetFixtureList() : nullptr) {
          b2AABB box = f->GetAABB(0);
          for (f = f->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
          at = box.GetCenter();
        }
        const b2Vec2 from = at + b2Vec2(-2, 0.5f);
        sBullet* shot = playerShot(14, 30.0f / (at - from).Length() * (at - from));
        shot->setPosition(from);
      }
      frames(1);
      if (unit->hp < before) return true;
    }
    return false;
  }
  // Drops the case's unit and its shots before the next case.
  void clearRoom() {
    room->units.clear();
    unit = nullptr;
    worldLists.playerShots.clear();
  }
};

TEST_F(EnemyDrawRoomTest, AKilledEnemyIsNoLongerDrawn) {
  const struct {
    const char* what;
    int id;
  } cases[] = {
      {"a cannon", 33}, {"a gorilla", 21},   {"a mace guy", 32}, {"a panther", 22}, {"a penguin", 25},
      {"a spirit", 23}, {"a cloud guy", 30}, {"a turret", 13},   {"a bat", 8},
  };
  addPlayer(3, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(spawn(c.id, 15, 4), nullptr);
    RecordingDrawable* art = recordArt(*unit);
    frames(2);
    art->draws = 0;
    drawRoom();
    EXPECT_EQ(art->draws, 1) << "drawn while it lives";
    unit->hp = 0;
    frames(1);
    ASSERT_TRUE(unit->dead);
    art->draws = 0;
    drawRoom();
    EXPECT_EQ(art->draws, 0);
    clearRoom();
  }
}

TEST_F(EnemyDrawRoomTest, AnEnemyHitByAPlayersShotIsDrawnFlashingRed) {
  // The shooters tint themselves by their number; the second of each four has the shift.
  const platform_testing::Restore counter(CrystalShooter::shooterCounter);
  const struct {
    const char* what;
    int id;
    std::uint16_t level;
    float a, b;
  } cases[] = {
      {"a turret", 13, 0, 0, 0},
      {"a gear turret of level 1, with a colour of its own", 103, 1, 1, 270},
      {"a bat", 8, 0, 0, 0},
      {"a crystal shooter with a tint of its own", 95, 0, 0, 0},
  };
  addPlayer(3, 4);
  player->hp = player->maxHp = 100000000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CrystalShooter::shooterCounter = 1;
    ASSERT_NE(spawn(c.id, 15, 4, c.level, c.a, c.b), nullptr);
    if (c.id == 95) lockMinibossGates(1);  // a shooter wakes with the lock
    unit->hp = unit->maxHp = 100000000;    // the shots leave it standing
    RecordingDrawable* art = recordArt(*unit);
    frames(2);
    art->shiftRed.clear();
    drawRoom();
    ASSERT_EQ(art->shiftRed.size(), 1u);
    EXPECT_NE(art->shiftRed[0], 2) << "no flash before the hit";
    ASSERT_TRUE(shootUntilHit());
    art->shiftRed.clear();
    drawRoom();
    EXPECT_EQ(art->shiftRed, std::vector<float>{2});
    EXPECT_EQ(drawState.colorMode, 0);  // put back after the draw
    // A fifth of the half-second base: gone 100 ms after the hit.
    frames(7);
    art->shiftRed.clear();
    drawRoom();
    ASSERT_EQ(art->shiftRed.size(), 1u);
    EXPECT_NE(art->shiftRed[0], 2);
    if (c.id == 95) lockMinibossGates(0);
    clearRoom();
  }
}

TEST_F(EnemyDrawRoomTest, ABossHitInItsFightIsDrawnFlashingRedForHalfASecond) {
  const struct {
    const char* what;
    int id;
    float x, y;
  } cases[] = {
      {"the bat boss", 141, 20, 8},
      {"the cyber boss", 164, 20, 8},
      {"the echo boss", 158, 20, 3},
      {"the zen boss", 157, 20, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    currentLevel.levelStage = 0;
    if (!player) addPlayer(5, 3);
    player->hp = player->maxHp = 100000000;
    ASSERT_NE(spawn(c.id, c.x, c.y), nullptr);
    enterArena();
    until(6, 1000);
    until(7, 1000);
    ASSERT_EQ(currentLevel.levelStage, 8);
    unit->hp = unit->maxHp = 100000000;  // the shots leave it in its fight
    frames(10);
    ASSERT_TRUE(shootUntilHit());
    RecordingDrawable* art = recordArt(*unit);
    drawRoom();
    ASSERT_FALSE(art->shiftRed.empty());
    EXPECT_EQ(art->shiftRed.front(), 2);
    EXPECT_EQ(drawState.colorMode, 0);
    // Still at 400 ms; over after 500.
    frames(24);
    art->shiftRed.clear();
    drawRoom();
    ASSERT_FALSE(art->shiftRed.empty());
    EXPECT_EQ(art->shiftRed.front(), 2);
    frames(8);
    art->shiftRed.clear();
    drawRoom();
    ASSERT_FALSE(art->shiftRed.empty());
    EXPECT_NE(art->shiftRed.front(), 2);
    clearRoom();
  }
}

}  // namespace
}  // namespace zarn::testing
