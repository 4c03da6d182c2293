/*
 * Builds bosses in the enemy test world and checks them through their own calls, with time moved
 * by hand through the shared game clock. The control path under test is a loop: think steers the
 * body and leaves a plan in pendingAction, act carries that plan out, clears it and returns a
 * code, and draw advances the animation, which is what lets the intro end. Some tests set the
 * fields of one step directly and check that step alone, while the cycle test runs all three calls
 * frame by frame. The sync test passes one boss's line to a second boss.
 */
#include "game/bosses/al_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/drawable.h"

namespace {

// Facing is compared with this exactly, so it has to round to the same float as the value the boss
// stores.
constexpr float kPi = 3.14159265f;

class AlBossTest : public enemy_testing::EnemyWorld {
 protected:
  void TearDown() override {
    // The first test switches the theme to 14. Putting 17 back here covers a test that stops early
    // at a failed ASSERT too, because TearDown still runs then.
    currentLevel.themeNumber = 17;
    EnemyWorld::TearDown();
  }
  AlBoss& boss(float x = 10, float y = 10) {
    auto* b = keep(new AlBoss(141, x, y, 4, 4, {0.1}));
    b->setup();
    return *b;
  }
};

TEST_F(AlBossTest, ABatOutsideItsThemeAndABossInIt) {
  // Set before the boss is built, because the level feeds its numbers: with a step bonus of 0,
  // bossLevel is 2 and the chase speed is 2 x (1 + 0.2) = 2.4.
  currentLevel.levelNumber = 2;
  AlBoss& bat = boss();
  EXPECT_EQ(bat.kind, 141);
  EXPECT_EQ(bat.unitRank, 3);
  EXPECT_EQ(bat.hp, bat.maxHp);  // full at once, no bar fill
  EXPECT_EQ(bat.maxHp, 500);     // the bat's own
  EXPECT_EQ(bat.motionFlags, 0x8000u);
  EXPECT_EQ(bat.attackPower, 1000);
  EXPECT_FLOAT_EQ(bat.body->GetGravityScale(), 0);
  EXPECT_TRUE(bat.body->IsFixedRotation());
  int solid = 0, sensors = 0;
  for (const b2Fixture* f = bat.body->GetFixtureList(); f; f = f->GetNext())
    (f->IsSensor() ? sensors : solid)++;
  EXPECT_EQ(solid, 1);    // the bat's core
  EXPECT_EQ(sensors, 2);  // and its two side sensors
  EXPECT_EQ(bat.bossLevel, 2 + currentLevel.bossStepBonus);
  EXPECT_FLOAT_EQ(bat.chaseSpeed, 2 * (1 + 0.1f * static_cast<float>(bat.bossLevel)));
  EXPECT_EQ(bat.lingerTime, 4000);
  EXPECT_EQ(bat.actionDelay(), 1000);
  EXPECT_FLOAT_EQ(bat.damageMultipliers.at(152), 1.5f);
  // The sensors are held to this as well as the core: neither bit of 0x11 may be set on any
  // fixture.
  for (const b2Fixture* f = bat.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f) & 0x11u, 0u);  // it flies through terrain
  ASSERT_TRUE(bat.drawable);
  EXPECT_EQ(bat.drawable->currentAnimation(0), AlBoss::kIdle);
  EXPECT_FLOAT_EQ(bat.drawable->getTimeScale(0), 0.002f);
  EXPECT_FLOAT_EQ(bat.drawable->offsetY, -0.5f);

  // The theme has to change before the second boss is built; the first one keeps the numbers it
  // got under the old theme and is not looked at again.
  currentLevel.themeNumber = 14;
  AlBoss& full = boss();
  EXPECT_EQ(full.maxHp, 15000);
  EXPECT_EQ(full.hp, 1);  // the bar fills it
}

TEST_F(AlBossTest, TheIntroEndsWhenItsAnimationChainsToIdle) {
  AlBoss& b = boss();
  // A moving body, so that the zero velocity checked at the end shows that the intro stopped it.
  b.setBodyVelocity(3, 1);
  EXPECT_TRUE(b.startIntro());
  // A second start is refused, so a caller that asks every frame cannot restart the animation.
  EXPECT_FALSE(b.startIntro());
  EXPECT_EQ(b.drawable->currentAnimation(0), AlBoss::kIntro);
  EXPECT_FALSE(b.introFinished());
  double waited = 0;
  // The clock moves before each draw, so each frame gives the drawable new time to play. The 8000
  // ms limit keeps the loop finite if the animation never chains on.
  while (!b.introFinished() && waited < 8000) {
    gameClocks.gameClock += gameClocks.frameStep;
    waited += gameClocks.frameStep;
    b.draw(gameClocks.gameClock, 1);
  }
  EXPECT_LT(waited, 8000);  // the drawable's chain, not the level's cut-off
  EXPECT_EQ(b.introState, 2);
  EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
  EXPECT_EQ(b.drawable->currentAnimation(0), AlBoss::kIdle);
}

TEST_F(AlBossTest, ThinkChasesAndPlansTheNextStep) {
  const struct {
    const char* what;
    b2Vec2 velocity, target;
    double sinceAction, sinceLunge;
    bool special, specialPending;
    int status;
    // A 0 in x means that x keeps its starting value, while y is added to the starting y: "recent
    // lunge: climbs" starts at (0.3, 0) and ends at (0.3, 0.125 x speed).
    b2Vec2 expected;  // velocity after think, in units of the chase speed
    std::int32_t pending;
    bool lunged;
  } cases[] = {
      {"slow: a new lunge right", {0.5f, 0}, {20, 10}, 500, 5000, false, false, 0, {1, 0}, 0, true},
      {"slow: a new lunge left", {0, 0}, {0, 10}, 500, 5000, false, false, 0, {-1, 0}, 0, true},
      {"recent lunge: climbs", {0.3f, 0}, {20, 20}, 500, 500, false, false, 0, {0, 0.125f}, 0, false},
      {"recent lunge: sinks", {-0.3f, 0}, {20, 0}, 500, 500, false, false, 0, {0, -0.125f}, 0, false},
      {"old lunge, fast: turns", {-3, 0}, {20, 20}, 500, 5000, false, false, 0, {1, 0.125f}, 0, true},
      {"halved while slowed", {0, 0}, {20, 10}, 500, 5000, false, false, 1, {0.5f, 0}, 0, true},
      {"too soon after an action", {0, 0}, {20, 10}, 50, 5000, false, false, 0, {0, 0}, 0, false},
      {"the delay passed: a lunge toggle", {0, 0}, {20, 10}, 1500, 5000, false, false, 0, {1, 0}, 1, true},
      {"the delay passed: the special", {0, 0}, {20, 10}, 1500, 5000, false, true, 0, {1, 0}, 2, true},
      {"the special ends", {0, 0}, {20, 10}, 500, 5000, true, false, 0, {0, 0}, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlBoss& b = boss();
    b.status = c.status;
    b.setBodyVelocity(c.velocity.x, c.velocity.y);
    // The times since the last action pick the branch: 50 ms is too soon even to steer, 500 steers
    // without planning, and 1500 is past the delay and plans as well.
    b.setActionTime(gameClocks.gameClock - c.sinceAction);
    b.lastLungeTime = gameClocks.gameClock - c.sinceLunge;
    b.specialRunning = c.special;
    b.specialPending = c.specialPending;
    b.think(c.target.x, c.target.y, gameClocks.gameClock);
    const b2Vec2 v = b.velocity();
    const float s = b.chaseSpeed;
    const b2Vec2 expected =
        c.expected.x == 0 && c.expected.y == 0 && (c.special || c.sinceAction < 100)
            ? c.velocity
            : b2Vec2(c.expected.x == 0 ? c.velocity.x : c.expected.x * s, c.velocity.y + c.expected.y * s);
    EXPECT_NEAR(v.x, expected.x, 1e-4);
    EXPECT_NEAR(v.y, expected.y, 1e-4);
    EXPECT_EQ(b.pendingAction, c.pending);
    // No row starts with a lunge at the present time, so the two are equal only if think stored
    // the clock it was given.
    EXPECT_EQ(b.lastLungeTime == gameClocks.gameClock, c.lunged);
    // Planning the special uses up the request; left set, it would ask for another special later.
    if (c.pending == 2) {
      EXPECT_FALSE(b.specialPending);
    }
    // The boss stands at x = 10, so a target at 20 turns it to pi and one at 0 turns it to 0. The
    // rows in which think does not steer are left out.
    if (!c.special && c.sinceAction >= 100) {
      EXPECT_EQ(b.facing, c.target.x > 10 ? kPi : 0);
    }
  }
}

TEST_F(AlBossTest, TheClimbIsCappedAtFive) {
  AlBoss& b = boss();
  b.setBodyVelocity(0.5f, 4.9f);
  b.lastLungeTime = gameClocks.gameClock;
  // 500 ms is long enough for think to steer and too short for it to plan an action.
  b.setActionTime(gameClocks.gameClock - 500);
  b.think(20, 20, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(b.velocity().y, 5);
  b.setBodyVelocity(0.5f, -4.95f);
  b.think(20, 0, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(b.velocity().y, -5);
}

TEST_F(AlBossTest, ActCarriesOutEachPlan) {
  const struct {
    const char* what;
    std::int32_t pending;
    bool lunge, specialPending;
    int code;
    double nextAction;  // after now
    bool lungeAfter, specialPendingAfter, specialRunning;
    int track0;  // the drawable reports track 0 only
  } cases[] = {
      {"lunge on: a 500 ms pause and the tell", 1, false, false, 10, 500, true, false, false, 1},
      {"lunge off: the special next, no pause", 1, true, false, 9, 0, false, true, false, 1},
      {"the special", 2, false, false, 59, 600, false, false, true, 24},
      {"recovery: a rest", 3, false, false, 11, 1500, false, false, false, 1},
      {"recovery with a special pending: no rest", 3, false, true, 11, 0, false, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlBoss& b = boss();
    b.setBodyVelocity(2, 2);
    b.pendingAction = c.pending;
    b.lungeFlag = c.lunge;
    b.specialPending = c.specialPending;
    EXPECT_EQ(b.act(20, 10, gameClocks.gameClock), c.code);
    // A plan is carried out once: act returns to chasing, and think has to set the next one.
    EXPECT_EQ(b.pendingAction, 0);
    // The action time may lie ahead of the clock; that is how a pause or a rest is added before
    // the next plan.
    EXPECT_DOUBLE_EQ(b.getActionTime(), gameClocks.gameClock + c.nextAction);
    EXPECT_EQ(b.lungeFlag, c.lungeAfter);
    EXPECT_EQ(b.specialPending, c.specialPendingAfter);
    EXPECT_EQ(b.specialRunning, c.specialRunning);
    EXPECT_EQ(b.drawable->currentAnimation(0), c.track0);
    // The lunge toggle and the special stop the body from (2, 2); the velocity after a recovery is
    // not pinned down here.
    if (c.pending != 3) {
      EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
    }
  }
}

TEST_F(AlBossTest, TheFightCyclesLungePauseSpecialRest) {
  AlBoss& b = boss();
  b.setActionTime(gameClocks.gameClock);
  std::vector<int> codes;
  // Each frame draws, thinks and acts in that order, so act sees the plan think has just made.
  // 6000 ms has to hold the whole round, including the special's animation.
  for (double t = 0; t < 6000; t += gameClocks.frameStep) {
    gameClocks.gameClock += gameClocks.frameStep;
    b.draw(gameClocks.gameClock, 1);
    b.think(20, 10, gameClocks.gameClock);
    // A code of 0 means that nothing was carried out this frame, so just the real steps are
    // collected.
    if (const int code = b.act(20, 10, gameClocks.gameClock)) codes.push_back(code);
  }
  // Has to be an ASSERT: with fewer than four codes, begin() + 4 below would run past the end.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ((std::vector<int>(codes.begin(), codes.begin() + 4)), (std::vector<int>{10, 9, 59, 11}));
}

TEST_F(AlBossTest, ItIsAlwaysALevelZeroBatOfScaleOne) {
  // A placement handing it a swooping bat's level and another scale changes neither.
  auto* b = keep(new AlBoss(141, 10, 10, 4, 4, {0.1, 1, 2.5}));
  b->setup();
  EXPECT_EQ(b->kindWord, 0);
  ASSERT_EQ(b->args.size(), 3u);
  // Compared with 0.1f, not 0.1: the argument has been through a float, and the two differ by far
  // more than the few last-place units this check allows.
  EXPECT_DOUBLE_EQ(b->args[0], 0.1f);
  EXPECT_EQ(b->args[1], 0);
  EXPECT_EQ(b->args[2], 1);
}

TEST_F(AlBossTest, DropsItsOwnListOrTheCurrency) {
  AlBoss& b = boss();
  // With no list of its own the boss leaves the single currency pickup; a preset list replaces it
  // and is not added to it.
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  b.presetDrops = {3, 4};
  EXPECT_EQ(b.getDrops({}), (std::vector<std::int32_t>{3, 4}));
}

TEST_F(AlBossTest, TheSyncLineRoundTrips) {
  AlBoss& host = boss(12.5f, 7.25f);
  host.facing = kPi;
  host.speedCode = 1;
  host.pendingAction = 2;
  host.act(20, 10, gameClocks.gameClock);  // the special plays on track 0
  const std::string line = host.writeSync();
  // Facing travels as a flag, 1 for pi and 0 for 0, followed by the animation index 24; the speed
  // code comes last.
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) + " 12.5000 7.2500 1 24 0.0000 1");
  EXPECT_EQ(host.speedCode, 0);  // an event field goes once
  // Both calls give the same line, as the code was already cleared by the first write.
  EXPECT_EQ(host.writeSync().substr(host.writeSync().size() - 2), " 0");

  AlBoss& peer = boss(0, 0);
  // The search starts at 4, just past "pse ", and so finds the space after the unit number. For
  // "pse 7 12.5000" that is position 5, and the rest starts at "12.5000", where readSync expects
  // to begin.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, kPi);
  EXPECT_EQ(peer.animationIndex, 24);
  EXPECT_EQ(peer.drawable->currentAnimation(0), 24);
  EXPECT_FLOAT_EQ(peer.drawable->getTimeScale(0), 0.003f);

  // The animation stays 24, so this shows that code 2 alone brings the track back from 0.003 to
  // 0.001.
  std::string normal = "1 2 0 24 0 2";
  cursor = normal.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, 0);
  EXPECT_FLOAT_EQ(peer.drawable->getTimeScale(0), 0.001f);

  std::string shortLine = "1 2";  // absent fields read as 0, never past the end
  cursor = shortLine.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.animationIndex, 0);
  EXPECT_FALSE(peer.dead);
}

TEST_F(AlBossTest, ItTremblesBeforeItsNextActionAndDriftsRightWhenDead) {
  // Dead or not, ms past its death or its action time, and the offset band: its centre in x
  // and the most either axis strays from it.
  const struct {
    const char* name;
    bool dead;
    double after;
    // The jitter reaches 50 / 300 at most. For a living boss the bounds shrink it by (200 - after)
    // / 1000: 0.3 at -100 ms, 0.05 at 150 ms and nothing at 200 ms.
    float centreX, spread;
  } cases[] = {
      {"well before its action: trembles", false, -100, 0, 50.0f / 300 * 0.3f},
      {"just before its action: trembles less", false, 150, 0, 50.0f / 300 * 0.05f},
      {"its action under way: still", false, 200, 0, 0},
      {"dead 400 ms: still", true, 400, 0, 0},
      {"dead 1500 ms: shakes and drifts", true, 1500, 45, 50.0f / 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AlBoss& b = boss();
    enemy_testing::RecordingDrawable* art = enemy_testing::recordArt(b);
    // The recorded track and the boss's own index start out equal, so neither asks for a change of
    // animation.
    art->tracks[0] = AlBoss::kIdle;
    b.animationIndex = AlBoss::kIdle;
    const double now = gameClocks.gameClock + 1000;
    if (c.dead) {
      b.dead = true;
      b.deathTime = now - c.after;
    } else {
      b.setActionTime(now - c.after);
    }
    float furthest = 0, sum = 0;
    // The shake is random and a single draw may land on no offset at all, so the bound and the
    // movement are judged over 40 draws.
    for (int i = 0; i < 40; ++i) {
      b.draw(now, 1);
      const b2Vec2 d = b2Vec2(art->drawnAt.x, art->drawnAt.y) - b.getPosition();
      furthest = std::max({furthest, std::fabs(d.x - c.centreX), std::fabs(d.y)});
      sum += std::fabs(d.x - c.centreX) + std::fabs(d.y);
    }
    // The small slack covers float rounding, as the offset is a difference of two larger
    // positions.
    EXPECT_LE(furthest, c.spread + 1e-4f);
    if (c.spread > 0)
      EXPECT_GT(sum, 0);  // it does move
    else
      EXPECT_EQ(sum, 0);
  }
}

TEST_F(AlBossTest, ADeadBossShakesAwayAndIsGoneAfterThreeSeconds) {
  AlBoss& b = boss();
  b.dead = true;
  b.deathTime = gameClocks.gameClock;
  // The last moment counts as drawn: 3000 ms after death is still within the limit and 3001 is
  // not.
  EXPECT_TRUE(bossDrawn(b, gameClocks.gameClock + 3000));
  EXPECT_FALSE(bossDrawn(b, gameClocks.gameClock + 3001));
  b.draw(gameClocks.gameClock + 3500, 1);  // drawing past the cut-off is harmless
}

}  // namespace
