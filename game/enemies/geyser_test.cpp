/*
 * Checks the wall geysers, the cloud geyser and the old sound geyser by moving the game clock in
 * frame steps and looking at the shots, sounds and animations that result. The first tests cover
 * one rule each, such as period, gate or burst size. The last three walk a unit through a table of
 * rows, where a row acts, names the expected state and checks details; rows build on the state
 * left by earlier ones, so their order matters.
 */
#include "game/enemies/geyser.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/enemies/cloud_geyser.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/sound_geyser.h"
#include "game/render/drawable.h"
#include "game/run/run_values.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;

class GeyserTest : public EnemyWorld {
 protected:
  // Start gating depends on the time since the level event. Putting the event far in the past
  // opens the gate, so tests that need it shut set the time themselves.
  void SetUp() override {
    EnemyWorld::SetUp();
    levelValues.levelEventTime = -10000;
  }
  Geyser& geyser(std::int32_t kind, std::int32_t direction = 2, double period = 0, double phase = 0) {
    auto* g = keep(new Geyser(10, 10, 1, 1, 0.1f, 0, direction, kind, period, phase));
    g->setup();
    return *g;
  }
  // The clock times at which new shots appeared, running for `ms` in steps of `step`.
  std::vector<double> shotTimes(EnemyUnit& u, double ms, double step) {
    std::vector<double> times;
    // The step is swapped for the run and restored before returning, so a 100 ms run does not slow
    // the frames of what follows.
    const double saved = gameClocks.frameStep;
    gameClocks.frameStep = step;
    for (double t = 0; t < ms; t += step) {
      const std::size_t before = pendingEnemyShots.size();
      run(u, {0, 0}, step);
      // Times are noted per frame, not per shot: two shots in the same frame add one entry.
      if (pendingEnemyShots.size() > before) times.push_back(gameClocks.gameClock);
    }
    gameClocks.frameStep = saved;
    return times;
  }
  // Frames of draw, think and act until `done` holds, for at most `ms`.
  template <class U>
  void until(U& u, const std::function<bool()>& done, double ms = 3000) {
    // The condition is tested before a frame is run, so nothing runs if it already holds. Running
    // out of time is not reported here; the caller's own check has to notice it.
    for (double t = 0; t < ms && !done(); t += gameClocks.frameStep) run(u, {0, 0}, gameClocks.frameStep);
  }
};

// The sensor shrinks along the firing axis, from 1 to about 0.67, for all the kinds, while the
// draw offset is set for kind 0 alone and points away from the shot.
TEST_F(GeyserTest, ConstructionByKindAndDirection) {
  const struct {
    std::int32_t kind, direction;
    b2Vec2 halfSize;
    b2Vec2 offset;
  } cases[] = {
      {0, 0, {1 / 1.5f, 1}, {0.5f, 0}}, {0, 1, {1 / 1.5f, 1}, {-0.5f, 0}}, {0, 2, {1, 1 / 1.5f}, {0, -0.5f}},
      {0, 3, {1, 1 / 1.5f}, {0, 0.5f}}, {2, 0, {1 / 1.5f, 1}, {0, 0}},     {4, 3, {1, 1 / 1.5f}, {0, 0}},
  };
  for (const auto& c : cases) {
    // The trace number joins both values: kind 4 with direction 3 shows as 43.
    SCOPED_TRACE(c.kind * 10 + c.direction);
    Geyser& g = geyser(c.kind, c.direction);
    EXPECT_EQ(g.kind, 67);
    EXPECT_EQ(g.height, 0);
    EXPECT_TRUE(g.invulnerable);
    EXPECT_EQ(g.maxHp, 10500);  // level number 1
    EXPECT_EQ(g.body->GetType(), b2_staticBody);
    const b2Fixture* f = g.body->GetFixtureList();
    EXPECT_TRUE(f->IsSensor());
    EXPECT_EQ(fixtureKind(f), 22);
    EXPECT_EQ(fixtureCategory(f), 0u);
    EXPECT_EQ(fixtureMask(f), 0u);
    const b2AABB box = f->GetAABB(0);
    // The geyser stands at (10, 10), so subtracting 10 from the upper bound leaves the half size.
    EXPECT_NEAR(box.upperBound.x - 10, c.halfSize.x, 0.02);  // the polygon skin
    EXPECT_NEAR(box.upperBound.y - 10, c.halfSize.y, 0.02);
    EXPECT_EQ(g.drawOffset, c.offset);
    EXPECT_EQ(g.shotInterval, c.kind == 4 ? 125 : 0);
    EXPECT_EQ(g.animationName(), c.kind == 0 ? "shoottellloop" : "idle");  // the alarm sheet has no tell loop
  }
}

// A period of 0 falls back to 2000 ms. Phase 1 shifts the cycle by a quarter of the period, here
// 500 ms.
TEST_F(GeyserTest, PeriodAndPhase) {
  EXPECT_EQ(geyser(0, 2, 0).actionDelay(), 2000);
  EXPECT_EQ(geyser(0, 2, 3000).actionDelay(), 3000);
  Geyser& a = geyser(0, 2, 2000, 0);
  Geyser& b = geyser(0, 2, 2000, 1);
  EXPECT_EQ(b.phaseOffset, 500);
  // Both runs begin at the same clock value; without that, the first shot times could not be
  // compared.
  gameClocks.gameClock = 100000;
  // 4900 ms holds two cycle starts with either phase and ends before a third shot.
  const std::vector<double> ta = shotTimes(a, 4900, gameClocks.frameStep);
  gameClocks.gameClock = 100000;
  const std::vector<double> tb = shotTimes(b, 4900, gameClocks.frameStep);
  ASSERT_EQ(ta.size(), 2u);
  ASSERT_EQ(tb.size(), 2u);
  EXPECT_NEAR(ta[1] - ta[0], 2000, 2 * gameClocks.frameStep);
  EXPECT_NEAR(ta[0] - tb[0], 500, 2 * gameClocks.frameStep);  // a quarter of the period earlier
}

// With a 2000 ms period, 11000 ms holds five cycle starts. The 100 ms step shows that a coarse
// frame neither skips a wrap nor fires twice on it.
TEST_F(GeyserTest, OneShotPerCycleAlsoAtLowFrameRates) {
  for (const double step : {1000.0 / 60, 100.0}) {
    SCOPED_TRACE(step);
    Geyser& g = geyser(0, 3);
    // The list keeps growing across both passes, so the kinds are checked from this mark on.
    const std::size_t from = pendingEnemyShots.size();
    const std::vector<double> times = shotTimes(g, 11000, step);  // five cycle starts
    EXPECT_EQ(times.size(), 5u);
    for (const sBullet* b : shotsSince(from)) EXPECT_EQ(b->kind, 258);
  }
  EXPECT_TRUE(soundQueued(234));
}

TEST_F(GeyserTest, NothingStartsWithinTwoSecondsOfTheLevelEvent) {
  // A 500 ms period brings several wraps inside the two seconds, so it is the gate that holds the
  // first shot back and not a slow cycle.
  Geyser& g = geyser(0, 2, 500);
  levelValues.levelEventTime = gameClocks.gameClock;
  const std::vector<double> times = shotTimes(g, 3000, gameClocks.frameStep);
  // front() on an empty vector is undefined, hence the assertion that stops the test first.
  ASSERT_FALSE(times.empty());
  EXPECT_GT(times.front(), levelValues.levelEventTime + 2000);
}

TEST_F(GeyserTest, AWallBeamerFiresAboutFourFastShotsPerBurst) {
  Geyser& g = geyser(4, 1);
  const std::size_t from = pendingEnemyShots.size();
  shotTimes(g, 3000, gameClocks.frameStep);  // one cycle start
  const std::vector<sBullet*> burst = shotsSince(from);
  // Shots need more than 125 ms between them, rounded up to whole frames. At 60 frames a second
  // that is about 133 ms, so a 550 ms burst holds four or five.
  EXPECT_GE(burst.size(), 4u);
  EXPECT_LE(burst.size(), 5u);
  for (const sBullet* b : burst) {
    EXPECT_EQ(b->kind, 263);
    EXPECT_EQ(b->velocity(), b2Vec2(25, 0));
  }
  EXPECT_TRUE(soundQueued(490));
  // The run must outlast the burst for this to hold, as firing stays set until 550 ms have passed.
  EXPECT_FALSE(g.firing);
}

TEST_F(GeyserTest, TheSoundAlarmFiresTwoDiagonalShotsOnANoise) {
  Geyser& g = geyser(2, 0);
  // Two seconds pass without a noise, which shows that the alarm does not start on its own cycle.
  run(g, {0, 0}, 2000);
  EXPECT_TRUE(pendingEnemyShots.empty());  // no noise: no shot
  g.triggered = true;
  const std::size_t from = pendingEnemyShots.size();
  // The loop stops at the first frame that brings shots. Both must already be there, because the
  // alarm sends its pair in a single act.
  for (int i = 0; i < 200 && pendingEnemyShots.size() == from; ++i) run(g, {0, 0}, gameClocks.frameStep);
  const std::vector<sBullet*> shots = shotsSince(from);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->kind, 261);
  EXPECT_EQ(shots[0]->velocity(), b2Vec2(-8, -8));
  EXPECT_EQ(shots[1]->velocity(), b2Vec2(-8, 8));
  EXPECT_FALSE(g.triggered);
  EXPECT_TRUE(soundQueued(395));
  // A noise while the gate is shut is lost.
  levelValues.levelEventTime = gameClocks.gameClock;
  g.triggered = true;
  // Three seconds outlast the gate's two, so a noise that was stored instead of dropped would show
  // up as further shots.
  run(g, {0, 0}, 3000);
  EXPECT_EQ(pendingEnemyShots.size(), from + 2);
}

// The unit's channel is 210 and the event's is 105, so the kill depends on having a channel and
// not on a match. Without one, the event leaves the hit points alone.
TEST_F(GeyserTest, ASwitchEventKillsOnlyAUnitWithAChannel) {
  Geyser& plain = geyser(0);
  plain.onSwitch(105);
  EXPECT_GT(plain.hp, 0);
  Geyser& switched = geyser(0);
  switched.switchChannel = 210;
  switched.onSwitch(105);  // any channel at all
  EXPECT_EQ(switched.hp, -1);
}

TEST_F(GeyserTest, TheSpawnLineCarriesDirectionAndKind) {
  Geyser& g = geyser(4, 3);
  std::istringstream line(g.spawnCommand());
  std::vector<std::string> words;
  for (std::string w; line >> w;) words.push_back(w);
  // The count is asserted first because the lines below index into the words; direction and kind
  // are words 12 and 13, counted from 0.
  ASSERT_EQ(words.size(), 15u);
  EXPECT_EQ(words[12], "3");
  EXPECT_EQ(words[13], "4");
}

// Bits 1, 2, 4 and 8 stand for up, down, left and right. When two are set the right bit beats the
// left one: 12 is 4 + 8 and gives (4, 0). With no bits, no cloud comes.
TEST_F(GeyserTest, ACloudGeyserPuffsACloudPerCycleOnlyWithDirectionBits) {
  const struct {
    std::int32_t bits;
    b2Vec2 velocity;
  } cases[] = {{1, {0, 4}}, {2, {0, -4}}, {4, {-4, 0}}, {8, {4, 0}}, {12, {4, 0}}, {0, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    auto& g = *keep(new CloudGeyser(10, 10, 1, 1, 0.1f, 0, c.bits, 0, 0, 0));
    g.setup();
    EXPECT_EQ(g.kind, 81);
    const std::size_t from = pendingEnemyShots.size();
    // 4100 ms holds two cycle starts at the default period of 2000 ms.
    shotTimes(g, 4100, gameClocks.frameStep);
    const std::vector<sBullet*> clouds = shotsSince(from);
    ASSERT_EQ(clouds.size(), c.bits ? 2u : 0u);
    for (const sBullet* b : clouds) {
      EXPECT_EQ(b->kind, 262);
      EXPECT_EQ(b->velocity(), c.velocity);
    }
    if (c.bits) {
      EXPECT_TRUE(soundQueued(461));
    }
  }
}

TEST_F(GeyserTest, TheOldSoundGeyserOnlyIdles) {
  for (const std::int32_t bits : {1, 2, 4, 8}) {
    auto& g = *keep(new SoundGeyser(10, 10, 1, 1, 0.1f, 0, bits, 0, 0, 0));
    g.setup();
    EXPECT_EQ(g.kind, bits == 1 ? 77 : bits == 2 ? 78 : bits == 4 ? 79 : 80);
    // The target position handed in is the geyser's own, so even a target at no distance sets
    // nothing off.
    run(g, {10, 10}, 3000);
    EXPECT_FALSE(g.firing);
  }
  EXPECT_TRUE(pendingEnemyShots.empty());
}

// Three units share one table. The helpers read the unit through g and the shot list from mark on,
// so a row that changes both moves the later rows to the next unit.
TEST_F(GeyserTest, TheGeysersStatesFollowOneAnotherAsTheTableSays) {
  Geyser& spitter = geyser(0, 3);
  Geyser& beamer = geyser(4, 1);
  Geyser& alarm = geyser(2, 0);
  Geyser* g = &spitter;  // the unit of the rows that follow
  std::size_t mark = 0;  // the shots before the row
  const auto state = [&]() -> std::string {
    // Death is tested first, since a killed unit may still have its firing flag set.
    if (g->hp <= 0) return "dead";
    if (!g->firing) return "idle";
    return g->animationName() == "shoot" ? "shooting" : "tell";
  };
  const auto newShots = [&](int kind) {
    std::size_t n = 0;
    // The comparison adds 1 for a matching kind and 0 otherwise, so shots of other kinds do not
    // count.
    for (const sBullet* b : shotsSince(mark)) n += b->kind == kind;
    return n;
  };
  // Switching units also moves the mark, which keeps the previous unit's shots out of the new
  // counts.
  const auto from = [&](Geyser& u) { g = &u, mark = pendingEnemyShots.size(); };
  // With a 2000 ms period this holds past 1800 ms, so the run stops shortly before the wrap and
  // the next row can catch it.
  const auto beforeTheWrap = [&] { return g->cyclePhase(gameClocks.gameClock) > 0.9 * g->actionDelay(); };
  expectStates(
      state,
      {
          {"a geyser made", [&] { from(spitter); }, "idle",
           [&] { return g->animationName() == "shoottellloop"; }},
          {"its cycle runs to the wrap", [&] { until(*g, beforeTheWrap); }, "idle",
           [&] { return pendingEnemyShots.size() == mark; }},
          {"the cycle wraps", [&] { until(*g, [&] { return g->firing; }); }, "tell",
           [&] { return g->animationName() == "shoottell" && g->getActionTime() == gameClocks.gameClock; }},
          {"the tell runs into its shot", [&] { until(*g, [&] { return !g->firing; }); }, "idle",
           [&] { return newShots(258) == 1 && soundQueued(234); }},
          {"the rest of the cycle", [&] { from(spitter), until(*g, beforeTheWrap); }, "idle",
           [&] { return pendingEnemyShots.size() == mark; }},
          {"a switch event without a channel", [&] { g->onSwitch(105); }, "idle", [&] { return g->hp > 0; }},
          {"a switch event with a channel", [&] { g->switchChannel = 210, g->onSwitch(105); }, "dead",
           [&] { return g->hp == -1; }},
          {"a wall beamer made", [&] { from(beamer); }, "idle", [&] { return g->animationName() == "idle"; }},
          {"its cycle wraps", [&] { until(*g, [&] { return g->firing; }); }, "tell",
           [&] { return g->animationName() == "shoottell"; }},
          {"125 ms on", [&] { until(*g, [&] { return newShots(263) > 0; }); }, "shooting",
           [&] { return g->attachedSound != 0 && newShots(263) == 1; }},
          {"550 ms of burst", [&] { until(*g, [&] { return !g->firing; }); }, "idle",
           [&] {
             // The loop sound must be gone as well: attachedSound was nonzero while shooting and
             // is 0 once the burst ends.
             return newShots(263) >= 4 && newShots(263) <= 5 && soundQueued(490) && g->attachedSound == 0;
           }},
          {"a sound alarm in quiet",
           [&] {
             // 2500 ms is longer than the default period, so a wrap passes and the alarm has to
             // ignore it.
             from(alarm), run(*g, {0, 0}, 2500);
           },
           "idle", [&] { return pendingEnemyShots.size() == mark; }},
          {"a noise",
           [&] {
             // A single frame is enough, because think() uses up the noise and starts the tell at
             // once.
             g->triggered = true, run(*g, {0, 0}, gameClocks.frameStep);
           },
           "tell", [&] { return g->animationName() == "shoottell" && !g->triggered; }},
          {"the tell runs into its shots", [&] { until(*g, [&] { return !g->firing; }); }, "idle",
           [&] { return newShots(261) == 2 && soundQueued(395); }},
          {"a noise within a second of its start",
           [&] {
             g->triggered = true, run(*g, {0, 0}, gameClocks.frameStep);
           },
           "idle", [&] { return !g->triggered && gameClocks.gameClock < g->getActionTime() + 1000; }},
          {"a noise while the warp gate is shut",
           [&] {
             // Another second carries the alarm past its pause after the last start, so what stops
             // the next noise is the shut gate alone.
             run(*g, {0, 0}, 1000);
             levelValues.levelEventTime = gameClocks.gameClock;
             g->triggered = true;
             run(*g, {0, 0}, gameClocks.frameStep);
           },
           "idle", [&] { return !g->triggered; }},
      });
}

TEST_F(GeyserTest, TheCloudGeysersStatesFollowOneAnotherAsTheTableSays) {
  auto& up = *keep(new CloudGeyser(10, 10, 1, 1, 0.1f, 0, 1, 0, 0, 0));
  // The second geyser has no direction bits. It still goes through the firing state, but its act
  // ends that state without a cloud.
  auto& none = *keep(new CloudGeyser(20, 10, 1, 1, 0.1f, 0, 0, 0, 0, 0));
  up.setup(), none.setup();
  CloudGeyser* g = &up;
  std::size_t mark = 0;
  const auto state = [&]() -> std::string {
    if (g->hp <= 0) return "dead";
    return g->firing ? "puffing" : "waiting";
  };
  // Thinks alone, a frame at a time, until `done`.
  const auto thinkUntil = [&](const std::function<bool()>& done) {
    // Only think() is called here, so the start of a puff and the cloud made by act() can be
    // checked in separate rows. The limit of 200 frames keeps a geyser that never starts from
    // hanging the test.
    for (int i = 0; i < 200 && !done(); ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      g->think(0, 0, gameClocks.gameClock);
    }
  };
  const auto wrapped = [&] { return g->firing; };
  const auto beforeTheWrap = [&] { return g->cyclePhase(gameClocks.gameClock) > 0.9 * g->actionDelay(); };
  expectStates(
      state,
      {
          {"made", {}, "waiting", [&] { return g->animationName() == "makeridle"; }},
          {"thinks up to the wrap", [&] { thinkUntil(beforeTheWrap); }, "waiting",
           [&] { return pendingEnemyShots.empty(); }},
          {"the think after the wrap", [&] { thinkUntil(wrapped); }, "puffing",
           [&] { return g->getActionTime() == gameClocks.gameClock && g->fireTime == gameClocks.gameClock; }},
          {"its act", [&] { g->act(0, 0, gameClocks.gameClock); }, "waiting",
           [&] {
             return pendingEnemyShots.size() == 1 && pendingEnemyShots[0]->kind == 262 &&
                    pendingEnemyShots[0]->velocity() == b2Vec2(0, 4) && soundQueued(461);
           }},
          {"one without bits after its wrap",
           [&] { g = &none, mark = pendingEnemyShots.size(), thinkUntil(wrapped); }, "puffing",
           [] { return true; }},
          {"its act", [&] { g->act(0, 0, gameClocks.gameClock); }, "waiting",
           [&] { return pendingEnemyShots.size() == mark; }},
          {"a switch event with a channel", [&] { g->switchChannel = 3, g->onSwitch(7); }, "dead",
           [&] { return g->hp == -1; }},
      });
}

TEST_F(GeyserTest, TheOldSoundGeysersStatesFollowOneAnotherAsTheTableSays) {
  auto& g = *keep(new SoundGeyser(10, 10, 1, 1, 0.1f, 0, 4, 0, 0, 0));
  // The recording art stands in for the real drawable, so that the animation number can be read
  // back from track 0.
  enemy_testing::RecordingDrawable* art = enemy_testing::recordArt(g);
  g.playAnimation(1);  // as its constructor did on the art it had
  g.setup();
  // act() is expected to return 0 and later 48, so starting from -1 shows that a row really stored
  // its result.
  int code = -1;
  const auto state = [&]() -> std::string {
    if (g.hp <= 0) return "dead";
    return g.firing ? "firing" : "idle";
  };
  const auto animation = [&] { return art->tracks[0]; };
  expectStates(state,
               {
                   {"made", {}, "idle", [&] { return animation() == 1; }},
                   {"a few cycles",
                    [&] {
                      run(g, {10, 10}, 5000);
                    },
                    "idle", [&] { return !g.triggered; }},
                   // Nothing in play sets its trigger: this is what one would do.
                   {"a trigger",
                    [&] {
                      // The clock moves one frame before think() runs, so the action time can be
                      // compared with it exactly. The next rows pass act() the clock plus 400 and
                      // plus 600 without moving it, one on either side of the 500 ms limit.
                      g.triggered = true, gameClocks.gameClock += gameClocks.frameStep,
                      g.think(0, 0, gameClocks.gameClock);
                    },
                    "firing", [&] { return animation() == 10 && g.getActionTime() == gameClocks.gameClock; }},
                   {"its animation 11 within 500 ms",
                    [&] { g.playAnimation(11), code = g.act(0, 0, gameClocks.gameClock + 400); }, "firing",
                    [&] { return code == 0; }},
                   {"its animation 11 past 500 ms", [&] { code = g.act(0, 0, gameClocks.gameClock + 600); },
                    "idle", [&] { return code == 48 && animation() == 12 && soundQueued(395); }},
                   {"a switch event with a channel", [&] { g.switchChannel = 3, g.onSwitch(7); }, "dead",
                    [&] { return g.hp == -1; }},
               });
}

}  // namespace
