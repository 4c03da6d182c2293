/*
 * Runs a gear turret frame by frame in the shared enemy world and checks its head directions, hit
 * points, shot timing, sync line and draw state. A start angle picks one of eight directions, a
 * turn steps to the next one and sets the heading, and a fan of three shots follows along that
 * heading. The shot list, clocks and draw state are shared with the code under test, so the tests
 * count from a remembered list size and clear the flash flag after use.
 */
#include "game/enemies/gear_turret.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class GearTurretTest : public EnemyWorld {
 protected:
  GearTurret& turret(std::int16_t level, bool clockwise = true, float start = 90) {
    auto* t = keep(new GearTurret(10, 10, 4, 4, 0.1f, level, clockwise, start));
    t->setup();
    return *t;
  }
};

// Clockwise, the direction counts eighths down from 90, so 45 gives 1 and 315 gives 3.
// Counterclockwise it counts up from 270, so 315 gives 1. A start of 4.9 still counts as 0
// degrees, while 5 and 60 match no eighth and fall to direction 0.
TEST_F(GearTurretTest, StartAnglesPickTheHeadsDirection) {
  const struct {
    float start;
    bool clockwise;
    int direction;
  } cases[] = {{90, true, 0},  {90, false, 4},  {60, true, 0},  {0, true, 2},   {4.9f, true, 2},
               {45, true, 1},  {135, true, 7},  {180, true, 6}, {225, true, 5}, {270, true, 4},
               {315, true, 3}, {315, false, 1}, {5, true, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GearTurret::directionFor(c.start, c.clockwise), c.direction) << c.start << " " << c.clockwise;
  // The heading stays 0 (so the state line sends 0) until the first turn,
  // which always comes before a shot.
  GearTurret& east = turret(0, true, 0);
  EXPECT_EQ(east.angle, 0);
  east.turn();
  EXPECT_EQ(east.angle, 90 + 45 * 3);  // E turns to SE
}

TEST_F(GearTurretTest, HitPointsByLevel) {
  const std::int64_t hp[] = {3000, 6000, 13000, 16000};
  for (std::int16_t level = 0; level < 4; ++level) EXPECT_EQ(turret(level).maxHp, hp[level]) << level;
}

TEST_F(GearTurretTest, EachTellTurnsTheHeadAndTheShotFollowsInItsDirection) {
  for (const bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    GearTurret& t = turret(0, clockwise, clockwise ? 90 : 270);  // both start north
    ASSERT_EQ(t.headDirection, 0);
    std::vector<float> headings;
    // The list can still hold the first pass's shots, so counting starts from its current size.
    std::size_t seen = pendingEnemyShots.size();
    for (int shots = 0; shots < 8;) {
      run(t, {0, 0}, gameClocks.frameStep);
      if (pendingEnemyShots.size() == seen) continue;
      const std::vector<sBullet*> fan = shotsSince(seen);
      seen = pendingEnemyShots.size();
      ASSERT_EQ(fan.size(), 3u);
      // The heading is not wrapped at 360: direction 7 gives 90 + 45 * 7 = 405, and the next turn
      // is back at 90.
      headings.push_back(t.angle);
      // At heading 135 the middle shot flies at about (4.24, 4.24) clockwise and (-4.24, 4.24)
      // counterclockwise, as only x is mirrored.
      const double d = t.angle * std::numbers::pi / 180;
      const float side = clockwise ? 1.0f : -1.0f;
      EXPECT_EQ(fan[1]->kind, 223);
      EXPECT_NEAR(fan[1]->velocity().x, -std::cos(d) * 6 * side, 1e-3);
      EXPECT_NEAR(fan[1]->velocity().y, std::sin(d) * 6, 1e-3);
      EXPECT_NEAR(fan[0]->velocity().Length(), 6, 1e-3);
      ++shots;
    }
    // Eight tells make one full turn, starting one eighth past north.
    EXPECT_EQ(headings, (std::vector<float>{135, 180, 225, 270, 315, 360, 405, 90}));
    EXPECT_TRUE(soundQueued(432));
    EXPECT_TRUE(soundQueued(235));
  }
}

TEST_F(GearTurretTest, TheShotComes500MsAfterTheTell) {
  GearTurret& t = turret(1);
  run(t, {0, 0}, gameClocks.frameStep);
  ASSERT_TRUE(t.shotPending);
  const double told = t.tellStart;
  while (pendingEnemyShots.empty()) run(t, {0, 0}, gameClocks.frameStep);
  // The wait is strict, and the upper bound leaves two frames because the clock moves in whole
  // frame steps.
  EXPECT_GT(gameClocks.gameClock, told + 500);
  EXPECT_LT(gameClocks.gameClock, told + 500 + 2 * gameClocks.frameStep);
  EXPECT_NEAR(pendingEnemyShots[0]->velocity().Length(), 12, 1e-3);  // level 1 shots are faster
}

TEST_F(GearTurretTest, BothDrawablesTravelInTheStateLine) {
  GearTurret& host = turret(0);
  GearTurret& peer = turret(0);
  run(host, {0, 0}, gameClocks.frameStep);
  const std::string line = host.writeSync();
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  // The peer reads what follows the command word and unit number, so that prefix is cut off first.
  std::string rest = line.substr(head.size());
  EXPECT_NE(rest.find(" shoottellstart turnNtoNE 135.0000 0 0"), std::string::npos) << line;
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.headDrawable->currentAnimationName(), "turnNtoNE");
  EXPECT_EQ(peer.angle, 135);
}

TEST_F(GearTurretTest, AHitFlashTintsBodyAndHeadAtEveryLevelAndIsResetAfterThem) {
  for (std::int16_t level : {0, 1}) {  // level 1 has a colour matrix of its own
    SCOPED_TRACE(level);
    GearTurret& t = turret(level);
    auto* body = enemy_testing::recordArt(t);
    auto head = std::make_unique<enemy_testing::RecordingDrawable>();
    // The turret takes ownership in the move below, so a plain pointer is kept for reading the
    // recording.
    enemy_testing::RecordingDrawable* headArt = head.get();
    t.headDrawable = std::move(head);
    drawPassState.flashActive = 1;
    t.draw(gameClocks.gameClock, 1);
    drawPassState.flashActive = 0;
    // A list of exactly one value also proves that the part was drawn once.
    EXPECT_EQ(body->shiftRed, std::vector<float>{2});
    EXPECT_EQ(headArt->shiftRed, std::vector<float>{2});
    EXPECT_EQ(drawState.colorMode, 0);
  }
}

TEST_F(GearTurretTest, TheHeadIsDrawnOnTheSpriteLayerAndTheLayerIsClearedAfter) {
  GearTurret& t = turret(0);
  auto* body = enemy_testing::recordArt(t);
  auto head = std::make_unique<enemy_testing::RecordingDrawable>();
  enemy_testing::RecordingDrawable* headArt = head.get();
  t.headDrawable = std::move(head);
  t.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(body->layers, std::vector<int>{0});
  EXPECT_EQ(headArt->layers, std::vector<int>{1});
  // The layer is shared state, so a head that left it at 1 would shift whatever is drawn next.
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
}

}  // namespace
