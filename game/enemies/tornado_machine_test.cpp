/*
 * Checks the machine's values by level, its beat, and the ways its tornado is held back or ended.
 * With the default level 1 the beat is 2000 ms, and the tests place the shared clock on or off it
 * to choose when a tell may start. Launched shots are looked for in pendingEnemyShots, where the
 * machine puts them.
 */
#include "game/enemies/tornado_machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/tornado_shot.h"
#include "game/render/drawable.h"
#include "game/run/run_values.h"

namespace {

using enemy_testing::EnemyWorld;

class TornadoMachineTest : public EnemyWorld {
 protected:
  // A recent level event holds the beats back, so it is set far into the past; TearDown puts the
  // shared value back for later tests.
  void SetUp() override {
    EnemyWorld::SetUp();
    levelValues.levelEventTime = -10000;
  }
  void TearDown() override {
    levelValues.levelEventTime = 0;
    EnemyWorld::TearDown();
  }
  // The default flags lack bit 0x4000 and give an upright machine; 0xC000 contains it and gives a
  // horizontal one.
  TornadoMachine& machine(double phase = 0, std::int16_t level = 1, std::uint32_t flags = 0x8000) {
    auto* m = keep(new TornadoMachine(10, 10, 3, 2, 0.1f, flags, level, phase));
    m->setup();
    return *m;
  }
  TornadoShot* lastShot() const {
    return pendingEnemyShots.empty() ? nullptr : dynamic_cast<TornadoShot*>(pendingEnemyShots.back());
  }
};

TEST_F(TornadoMachineTest, ConstructionByLevelAndFlags) {
  const struct {
    std::int16_t level;
    std::uint32_t flags;
    std::int64_t hp;
    double beat;
    bool horizontal;
  } cases[] = {
      {0, 0x8000, 8000, 3000, false}, {1, 0xC000, 13000, 2000, true}, {2, 0x8000, 33000, 2000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TornadoMachine& m = machine(0, c.level, c.flags);
    EXPECT_EQ(m.kind, 97);
    EXPECT_EQ(m.maxHp, c.hp);
    EXPECT_EQ(m.actionDelay(), c.beat);
    EXPECT_EQ(m.horizontal, c.horizontal);
    EXPECT_EQ(m.attackPower, 1000);
    EXPECT_EQ(m.animationName(), "idle");
    // The masks are joined so that the order of the fixtures does not matter: 0xC08 and 0xC02 give
    // 0xC0A.
    std::uint32_t masks = 0;
    int boxes = 0;
    for (const b2Fixture* f = m.body->GetFixtureList(); f; f = f->GetNext(), ++boxes) {
      masks |= fixtureMask(f);
      EXPECT_EQ(fixtureKind(f), 1);
      EXPECT_NEAR(f->GetAABB(0).lowerBound.y, 10, 0.02);  // from its foot up
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(masks, 0xC0Au);
  }
}

TEST_F(TornadoMachineTest, EachBeatTellsThenLaunchesAndReturnsToIdle) {
  TornadoMachine& m = machine(0, 1);
  gameClocks.gameClock = 10500;  // between two beats of the clock (multiples of 2000 ms)
  // The next beat is at 12000, 1500 ms away. Stopping half a frame short leaves the crossing to
  // the single frame below.
  run(m, {0, 0}, 1500 - gameClocks.frameStep / 2);
  EXPECT_FALSE(m.attackPending);
  run(m, {0, 0}, gameClocks.frameStep);
  // Kept apart, because the launch overwrites tellStart and the steps are measured from the tell.
  const double tell = m.tellStart;
  EXPECT_TRUE(m.attackPending);
  const struct {
    double at;
    const char* animation;
    bool pending;
    std::size_t shots;
  } steps[] = {
      {20, "attacktell", true, 0},                       // the rest of the beat's window asks again: dropped
      {490, "", true, 0},          {520, "", false, 1},  // the launch 500 ms after the tell
      {2490, "", false, 1},      // the next beat's tell comes while the attack still shows
      {2540, "idle", false, 1},  // idle 2000 ms after the launch
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    run(m, {0, 0}, tell + s.at - gameClocks.gameClock);
    // An empty name means that the animation is not checked at this step.
    if (*s.animation) {
      EXPECT_EQ(m.animationName(), s.animation);
    }
    EXPECT_EQ(m.attackPending, s.pending);
    EXPECT_EQ(pendingEnemyShots.size(), s.shots);
  }
  EXPECT_TRUE(soundQueued(457));
  EXPECT_TRUE(soundQueued(239));
  TornadoShot* shot = dynamic_cast<TornadoShot*>(pendingEnemyShots.front());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(m.currentShotId, shot->unitNumber);
  EXPECT_TRUE(shot->held);
  EXPECT_TRUE(shot->isEnemySide());
}

// A phase of 500 brings the tell forward to 1500 within the beat, since 500 + 1500 makes a full
// 2000. The machine made 700 ms later still tells at 0, as its spawn time plays no part.
TEST_F(TornadoMachineTest, DifferentPhasesFireAtDifferentMomentsOfOneBeat) {
  TornadoMachine& a = machine(0);
  TornadoMachine& b = machine(500);
  TornadoMachine& late = machine(0);
  late.spawnTime = gameClocks.gameClock + 700;  // made later: the beat is the clock's
  double tellA = 0, tellB = 0, tellLate = 0;
  for (double t = 0; t < 4000; t += gameClocks.frameStep) {
    gameClocks.gameClock += gameClocks.frameStep;
    for (TornadoMachine* m : {&a, &b, &late}) {
      if (m == &late && gameClocks.gameClock < late.spawnTime) continue;
      m->draw(gameClocks.gameClock, 1);
      m->think(0, 0, gameClocks.gameClock);
      m->act(0, 0, gameClocks.gameClock);
    }
    // Zero means no tell yet, so only the first tell of each machine is kept.
    if (a.attackPending && !tellA) tellA = a.tellStart;
    if (b.attackPending && !tellB) tellB = b.tellStart;
    if (late.attackPending && !tellLate) tellLate = late.tellStart;
  }
  ASSERT_GT(tellA, 0);
  ASSERT_GT(tellB, 0);
  EXPECT_NEAR(std::fmod(tellA, 2000), 0, gameClocks.frameStep + 1);
  EXPECT_NEAR(std::fmod(tellB, 2000), 1500, gameClocks.frameStep + 1);
  EXPECT_GT(tellLate, late.spawnTime);
  EXPECT_NEAR(std::fmod(tellLate, 2000), 0, gameClocks.frameStep + 1);
}

TEST_F(TornadoMachineTest, NoBeatWithinTwoSecondsOfTheLevelEvent) {
  TornadoMachine& m = machine(0);
  levelValues.levelEventTime = gameClocks.gameClock;
  // The beat's windows last 300 ms with 1700 ms between them, so a run of 1900 ms is bound to meet
  // one. Silence is therefore due to the level event.
  run(m, {0, 0}, 1900);
  EXPECT_FALSE(m.attackPending);
  EXPECT_TRUE(pendingEnemyShots.empty());
}

TEST_F(TornadoMachineTest, ABeatDuringAnAttackIsDropped) {
  TornadoMachine& m = machine(0);
  m.playAnimationByName("attack");
  // The request is set by hand and act is called without think, so that only act's own refusal is
  // tested.
  m.actionRequest = 1;
  m.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(m.actionRequest, 0);
  EXPECT_FALSE(m.attackPending);
  EXPECT_EQ(m.animationName(), "attack");
  EXPECT_FALSE(soundQueued(457));
}

TEST_F(TornadoMachineTest, FreezingOrStoppingTheMachineEndsItsTornado) {
  for (const bool byFreeze : {true, false}) {
    SCOPED_TRACE(byFreeze);
    // 10500 lies 500 ms into a beat, past the 300 ms window; inside it think would ask for a tell
    // instead of the launch.
    gameClocks.gameClock = 10500;  // off the beat
    TornadoMachine& m = machine(0, 1, 0xC000);
    m.attackPending = true;
    // A tell begun 600 ms ago is past its 500 ms, so a single frame launches the shot.
    m.tellStart = gameClocks.gameClock - 600;
    run(m, {0, 0}, gameClocks.frameStep);
    TornadoShot* shot = lastShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->horizontal);
    // Both values are copied first, because ending the shot changes them.
    const double expiry = shot->expiryTime;
    const float life = shot->lifetime;
    ASSERT_GT(life, 0);
    if (byFreeze)
      m.freeze();
    else
      m.stopSound();
    EXPECT_EQ(shot->lifetime, 0);
    EXPECT_DOUBLE_EQ(shot->expiryTime, expiry - life);
  }
}

}  // namespace
