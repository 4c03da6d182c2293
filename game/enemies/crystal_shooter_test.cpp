/*
 * Checks the crystal shooter from construction through waking, firing, teleporting, dropping loot
 * and syncing, by reading its public fields and the global shot, effect and sound lists. Cases
 * about firing, teleporting or smoke call activate first and then step the game clock, since a
 * dormant shooter does nothing by itself. The creation counter and the chosen teleport points are
 * static, so they carry over from one shooter, and one test, to the next. The fixture therefore
 * empties the points, and the tint cases set the counter back to 0 before making their shooters.
 */
#include "game/enemies/crystal_shooter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/options.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;

class CrystalShooterTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    // Points left by an earlier test would otherwise narrow what choosePoint may return here.
    CrystalShooter::chosenTeleportPoints.clear();
    runRules.hubRunFlag = false;
  }
  // The cases change the hub run's flag; it is put back after each test.
  platform_testing::Restore<bool> hubRun_{runRules.hubRunFlag};
  // The start (15, 20) lies just under the area's lowest y of 21, so a shooter found inside the
  // area must have moved. setParams takes y maximum before y minimum: x runs from 4 to 26 and y
  // from 21 to 29.
  CrystalShooter& shooter(float x = 15, float y = 20) {
    auto* s = keep(new CrystalShooter(x, y, 4, 4, 0.1f, 0));
    s->setParams(4, 29, 26, 21);
    s->setActionTime(0);
    return *s;
  }
  // Reads the first fixture only, which is enough while setAllMasks gives all of them the same
  // mask.
  static std::uint32_t mask(const CrystalShooter& s) { return fixtureMask(s.body->GetFixtureList()); }
};

TEST_F(CrystalShooterTest, HitPointsByDifficulty) {
  const struct {
    int level, loops;
    bool flag;
    std::int64_t hp;
  } cases[] = {{2, 0, false, 45000}, {1, 0, false, 37500}, {2, 0, true, 37500}, {4, 1, false, 135000}};
  for (const auto& c : cases) {
    // The level, loop count and hub flag are set before the shooter is made, because the hit
    // points are read straight after construction. With the flag, level 2 gets the 37500 of level
    // 1 instead of 45000.
    currentLevel.levelNumber = c.level, runValues.runLoopCount = c.loops, runRules.hubRunFlag = c.flag;
    // The trace number reads as level, then loops: 41 is level 4 in loop 1.
    SCOPED_TRACE(c.level * 10 + c.loops);
    CrystalShooter& s = shooter();
    EXPECT_EQ(s.maxHp, c.hp);
    EXPECT_EQ(s.unitRank, 2);
  }
}

TEST_F(CrystalShooterTest, DormantUntilActivated) {
  CrystalShooter& s = shooter();
  EXPECT_TRUE(s.invulnerable);
  EXPECT_EQ(mask(s), 0u);
  // Shots are counted as a difference from here on, so shots already in the global list don't
  // matter.
  const std::size_t shots = pendingEnemyShots.size();
  run(s, {15, 20}, 3000);
  EXPECT_EQ(pendingEnemyShots.size(), shots);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.animationName(), "idle");
  s.activate();
  EXPECT_FALSE(s.invulnerable);
  EXPECT_EQ(mask(s), 0x81au);
  // Waking only books the first ring: nextState becomes 1, and the phase itself changes once the
  // action delay has passed.
  EXPECT_EQ(s.nextState, 1);
  EXPECT_EQ(s.activatedEvent, 1);
}

TEST_F(CrystalShooterTest, ADormantShooterDrawsNothingUntilActivated) {
  CrystalShooter& s = shooter();
  auto* art = enemy_testing::recordArt(s);
  run(s, {15, 20}, 500);
  EXPECT_EQ(art->draws, 0);
  s.activate();
  // No step runs between waking and this draw, so being drawn must not wait for the first ring
  // phase.
  s.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 1);
}

TEST_F(CrystalShooterTest, RingsHaveSixBulletsToLevelTwoAndTwelveFromThree) {
  for (const int level : {2, 3}) {
    currentLevel.levelNumber = level;
    CrystalShooter& s = shooter();
    s.activate();
    const std::size_t from = pendingEnemyShots.size();
    // Steps one frame at a time and stops at the first growth of the list, so that the shots
    // collected belong to a single ring. The limit of 400 frames turns a shooter that never fires
    // into a failed size check instead of an endless loop.
    for (int i = 0; i < 400 && pendingEnemyShots.size() == from; ++i) run(s, {0, 0}, gameClocks.frameStep);
    const std::vector<sBullet*> ring = shotsSince(from);
    ASSERT_EQ(ring.size(), level <= 2 ? 6u : 12u);
    for (const sBullet* b : ring) {
      EXPECT_EQ(b->kind, 225);
      EXPECT_NEAR(b->velocity().Length(), 8, 1e-3);
    }
    // Bullet 1 shows the spacing: 360 / 6 = 60 degrees or 360 / 12 = 30, with the ring starting
    // along the positive x axis.
    EXPECT_NEAR(std::atan2(ring[1]->velocity().y, ring[1]->velocity().x) * 180 / 3.14159265,
                level <= 2 ? 60 : 30, 1e-2);
    EXPECT_TRUE(soundQueued(409));
  }
}

TEST_F(CrystalShooterTest, TheCycleTeleportsToTheMarkedPoint) {
  CrystalShooter& s = shooter();
  s.activate();
  const std::size_t effects = worldLists.effectsFront.size();
  bool vanished = false;
  // Runs until 800 ms into the teleport phase, when the shooter must be solid again at its new
  // place; 600 frames is the limit.
  for (int i = 0; i < 600 && !(s.state == 3 && s.stateTime > 0 && gameClocks.gameClock > s.stateTime + 800);
       ++i) {
    run(s, {0, 0}, gameClocks.frameStep);
    if (s.state == 3 && gameClocks.gameClock > s.stateTime + 300 &&
        gameClocks.gameClock < s.stateTime + 700) {
      // Records that a frame really fell between 300 and 700 ms. Without it the two checks below
      // could be skipped unnoticed.
      vanished = true;
      EXPECT_EQ(mask(s), 0u);
      EXPECT_EQ(s.teleportAlpha(gameClocks.gameClock), 0);
    }
  }
  ASSERT_EQ(s.state, 3);
  EXPECT_TRUE(vanished);
  EXPECT_GT(worldLists.effectsFront.size(), effects);  // the mark at the point
  EXPECT_EQ(s.getPosition(), s.teleportTarget);
  EXPECT_EQ(mask(s), 0x81au);
  EXPECT_GE(s.teleportTarget.x, 4);
  // The upper edges are exclusive: whole steps from the minimum reach x 25 and y 28 at most.
  EXPECT_LT(s.teleportTarget.x, 26);
  EXPECT_GE(s.teleportTarget.y, 21);
  EXPECT_LT(s.teleportTarget.y, 29);
  EXPECT_TRUE(soundQueued(408));
  EXPECT_TRUE(soundQueued(404));
}

TEST_F(CrystalShooterTest, PointsChosenTogetherLieFiveUnitsApart) {
  CrystalShooter& s = shooter();
  for (int round = 0; round < 20; ++round) {
    CrystalShooter::chosenTeleportPoints.clear();
    // The area holds at most 22 x 8 = 176 whole-step points, and fewer than 70 of them can lie
    // closer than 5 units to the first. With up to 100 redraws, a clash that survives them all is
    // practically impossible.
    const b2Vec2 a = s.choosePoint();
    CrystalShooter::chosenTeleportPoints.push_back(a);
    EXPECT_GE(b2Distance(a, s.choosePoint()), 5.0f);
  }
}

TEST_F(CrystalShooterTest, AnAreaUnderOneUnitNeverDividesByZero) {
  CrystalShooter& s = shooter();
  // An area 0.4 wide and 0.5 high has room for no whole step, and an integer remainder by zero is
  // undefined, so both axes have to fall back to their minimum.
  s.setParams(10, 20.5f, 10.4f, 20);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.choosePoint(), b2Vec2(10, 20));
  s.setParams(10, 20, 30, 20);  // flat: spread along x only
  const b2Vec2 p = s.choosePoint();
  EXPECT_EQ(p.y, 20);
  EXPECT_GE(p.x, 10);
}

TEST_F(CrystalShooterTest, TintsAndTheLastShootersExtraDrop) {
  // Starting from 0 makes the serials 0 to 3, one for each tint.
  CrystalShooter::shooterCounter = 0;
  std::vector<CrystalShooter*> four;
  // All four exist before the first check, so "last" means the same shooter throughout the loop.
  for (int i = 0; i < 4; ++i) four.push_back(&shooter());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(four[std::size_t(i)]->serial % 4, i);
    four[std::size_t(i)]->activate();
    four[std::size_t(i)]->applyTint();
    const std::array<float, 16> m = drawState.shiftMatrix;
    EXPECT_EQ(drawState.colorShift, i == 1 ? 1 : 0);
    // Mode 2 covers all tinted shooters; colorShift tells the built-in matrix of the second from
    // the own matrices of the third and fourth.
    EXPECT_EQ(drawState.colorMode, i >= 1 ? 2 : 0);
    if (i == 2) {
      // Ones at 1 and 4 with a zero at 0 swap the first two colour channels, while 10 and 15 pass
      // the other two through.
      for (const std::size_t k : {1, 4, 10, 15}) EXPECT_EQ(m[k], 1) << k;
      EXPECT_EQ(m[0], 0);
    }
    if (i == 3) {
      // This matrix is not symmetric like the swap: 1 is set but 4 is not, so transposing it would
      // change the colours.
      for (const std::size_t k : {0, 1, 10, 15}) EXPECT_EQ(m[k], 1) << k;
      EXPECT_EQ(m[4], 0);
    }
    // Cleared by hand so that the mode read after the draw is what the draw itself left behind.
    resetColorShift();
    four[std::size_t(i)]->draw(gameClocks.gameClock, 1);
    EXPECT_EQ(drawState.colorMode, 0);  // the draw resets its tint
    const std::vector<std::int32_t> drops = four[std::size_t(i)]->getDrops({});
    EXPECT_EQ(std::count(drops.begin(), drops.end(), 7), i == 3 ? 1 : 0);
    EXPECT_GE(std::count(drops.begin(), drops.end(), 5), 3);
  }
  EXPECT_EQ(four[0]->knockOutSound, 407);
  EXPECT_EQ(four[1]->knockOutSound, 406);
}

TEST_F(CrystalShooterTest, LowHealthPulsesSmoke) {
  CrystalShooter& s = shooter();
  s.activate();
  run(s, {0, 0}, 100);
  // 15 % is far below the 60 % at which smoke begins, and gives smoke level 5.
  s.hp = s.maxHp * 15 / 100;
  std::vector<double> pulses;
  for (int i = 0; i < 120; ++i) {
    run(s, {0, 0}, gameClocks.frameStep);
    // A pulse stamps lastPulse with the clock, so equality means that it happened in this very
    // frame.
    if (s.lastPulse == gameClocks.gameClock) pulses.push_back(gameClocks.gameClock);
  }
  // The spacing loop below would pass without comparing anything if fewer than two pulses were
  // found.
  ASSERT_GE(pulses.size(), 3u);
  EXPECT_EQ(s.smokeLevel, 5);
  EXPECT_NE(s.attachedSound, 0);
  for (std::size_t i = 1; i < pulses.size(); ++i) EXPECT_GE(pulses[i] - pulses[i - 1], 100);
}

TEST_F(CrystalShooterTest, ASmokePulseShakesTheScreenByTheScaledRule) {
  // The shake scale and the pending shake are global, so both are put back for the tests that
  // follow.
  const platform_testing::AtScopeEnd cleanUp([&] {
    options.screenShakeScale = 1;
    pendingScreenShake = 0;
  });
  // k = smoke level x 0.25 = 1.25; scale 2: the larger of 2.5 and 1.25 + the current shake.
  const struct { double current, expected; } cases[] = {{0, 2.5}, {1, 2.5}, {2, 3.25}};
  options.screenShakeScale = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    CrystalShooter& s = shooter();
    s.smokeLevel = 5;
    // Requests the pulse directly, without think, so that smoke level and current shake are the
    // only inputs that vary. For a current shake of 2 the sum 1.25 + 2 = 3.25 beats 2.5; for 1 it
    // is 2.25 and loses.
    s.actionRequest = 31;
    pendingScreenShake = c.current;
    s.act(0, 0, gameClocks.gameClock);
    EXPECT_DOUBLE_EQ(pendingScreenShake, c.expected);
  }
}

TEST_F(CrystalShooterTest, TheStateLineCarriesActivationAndTeleportEvents) {
  CrystalShooter& host = shooter();
  CrystalShooter& peer = shooter();
  host.activate();
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  std::string line = host.writeSync();
  // The line ends with the teleport event and then the activation event. Writing it uses the event
  // up, so a second line ends in two zeros and a peer is not woken twice.
  EXPECT_EQ(line.substr(line.size() - 4), " 0 1") << line;
  EXPECT_EQ(host.writeSync().substr(line.size() - 4), " 0 0");
  // readSync starts behind the command word and unit number, so the head is cut off first. The
  // cursor points into rest, which must stay unchanged while it is read.
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.nextState, 1);
  EXPECT_FALSE(peer.invulnerable);
  // The peer was already woken by the first line, so its zero mask below comes from this event and
  // not from dormancy.
  host.syncEvent = 2;
  line = host.writeSync();
  rest = line.substr(head.size());
  cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(mask(peer), 0u);
}

TEST_F(CrystalShooterTest, AHitFlashTintsEveryShooterWhateverItsOwnTintAndIsResetAfterIt) {
  CrystalShooter::shooterCounter = 0;
  for (int i = 0; i < 4; ++i) {  // one of each tint: none, the shift, the two custom ones
    SCOPED_TRACE(i);
    CrystalShooter& s = shooter();
    s.activate();
    auto* art = enemy_testing::recordArt(s);
    // The flash flag is global to the draw pass and is raised for this one draw only.
    drawPassState.flashActive = 1;
    s.draw(gameClocks.gameClock, 1);
    drawPassState.flashActive = 0;
    // One entry means the art was drawn once, with the flash's shift in place of the shooter's own
    // tint.
    EXPECT_EQ(art->shiftRed, std::vector<float>{2});
    EXPECT_EQ(drawState.colorMode, 0);
  }
}

}  // namespace
