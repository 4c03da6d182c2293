// Headless boss fights in one room: the level's boss states from the intro
// through the bar fill and the fight to the kill, and a miniboss that takes
// no part in them.
#include <gtest/gtest.h>

#include "game/bosses/al_boss.h"
#include "game/bosses/creeper_boss.h"
#include "game/bosses/rolly_giant.h"
#include "game/core/game_globals.h"
#include "game/frame/enemy_room_harness.h"
#include "game/render/drawable.h"

namespace zarn::testing {
namespace {

class BossRoomTest : public EnemyRoom {
 protected:
  void TearDown() override {
    themeNumber = 17;
    EnemyRoom::TearDown();
  }
  // Steps until the level state leaves `stage`, at most `limit` frames; the
  // frames it took.
  int until(int stage, int limit) {
    int n = 0;
    while (levelStage == stage && n < limit) {
      roomBlock = {room};
      frames(1);
      ++n;
    }
    return n;
  }
  void enterArena() {
    roomBlock = {room};
    levelStage = 6;
    stageClock = gameClock;
  }
};

TEST_F(BossRoomTest, TheBatBossIntroBarFightAndDefeat) {
  themeNumber = 14;  // its own theme: boss health and a bar that fills
  addPlayer(5, 3);
  spawn(141, 20, 6);
  ASSERT_NE(unit, nullptr);
  auto* bat = dynamic_cast<AlBoss*>(unit);
  ASSERT_NE(bat, nullptr);
  enterArena();
  const double introStart = gameClock;
  const int introFrames = until(6, 1000);
  EXPECT_EQ(levelStage, 7);
  EXPECT_LT(introFrames * kFrame, 3000);  // ended by the drawable's chain, not the cut-off
  EXPECT_GT(gameClock - introStart, 500);
  EXPECT_EQ(bat->introState, 2);
  EXPECT_EQ(bat->hp, 1);  // the bar starts empty
  until(7, 1000);
  EXPECT_EQ(levelStage, 8);
  EXPECT_EQ(bat->hp, bat->maxHp);
  frames(30);  // the fight: it moves
  EXPECT_EQ(levelStage, 8);
  bat->hp = 0;
  bat->dead = true;
  bat->deathTime = gameClock;
  frames(2);
  EXPECT_EQ(levelStage, 9);
  EXPECT_EQ(bat->drawable->currentAnimation(0), 107);
}

TEST_F(BossRoomTest, TheCreeperBossHasNoIntroOfItsOwn) {
  addPlayer(5, 3);
  spawn(151, 20, 3);
  ASSERT_NE(dynamic_cast<CreeperBoss*>(unit), nullptr);
  enterArena();
  const int introFrames = until(6, 1000);
  EXPECT_LT(introFrames * kFrame, 1000);  // over once the music has started
  EXPECT_EQ(unit->hp, 1);
  until(7, 1000);
  EXPECT_EQ(levelStage, 8);
  EXPECT_EQ(unit->hp, unit->maxHp);
}

TEST_F(BossRoomTest, TheGiantIsAMinibossOutsideTheLevelStates) {
  addPlayer(25, 3);
  spawn(15, 10, 5);
  ASSERT_NE(dynamic_cast<RollyGiant*>(unit), nullptr);
  roomBlock = {room};
  frames(45);  // the player counts as a target 500 ms after it appears
  EXPECT_EQ(levelStage, 0);
  EXPECT_TRUE(static_cast<RollyGiant*>(unit)->rolling);
}

}  // namespace
}  // namespace zarn::testing
