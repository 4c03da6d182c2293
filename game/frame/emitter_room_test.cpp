// The fixed emitters in a room over stepped world updates: the geysers'
// cycle (its period, phase and warp gate, also at low frame rates), the wall
// beamer's burst, the cloud geyser's bits, the switch event's kill, and the
// thrower's stream, touch and reach through walls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/cloud_geyser.h"
#include "game/enemies/geyser.h"
#include "game/enemies/thrower.h"
#include "game/frame/enemy_room_harness.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/challenge_spawns.h"
#include "game/run/run_values.h"

namespace {

using zarn::testing::EnemyRoom;

// A thrower that records what each act returned and the animation it saw.
class RecordingThrower : public Thrower {
 public:
  using Thrower::Thrower;
  int act(float tx, float ty, double clock) override {
    const int animation = drawable ? drawable->currentAnimation(0) : 0;
    const int code = Thrower::act(tx, ty, clock);
    if (code) codes.push_back({clock, code, animation});
    return code;
  }
  struct Code {
    double clock;
    int code, animation;
  };
  std::vector<Code> codes;
};

class EmitterRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // Units wait for the run's first teleport-in otherwise.
    gameGlobals.teleportInPending = false;
    levelValues.levelEventTime = -10000;
  }
  // The clocks of the frames in which the unit made a shot of the kind.
  std::vector<double> shotTimes(const sUnit* owner, int kind) const {
    std::vector<double> times;
    for (const auto& f : record)
      for (const sBullet* b : f.allShots)
        if (b->kind == kind && b->ownerId == owner->unitNumber) {
          times.push_back(f.clock);
          break;
        }
    return times;
  }
  // Runs `ms` of play in frames of the current frame step.
  void play(double ms) { frames(static_cast<int>(ms / gameClocks.frameStep)); }
  // The room as a switch arena with one hazard group (type 3) of these units.
  void arenaGroup(const std::vector<EnemySpawn>& units) {
    room->chunkId = 406;
    room->tileLayout = std::make_unique<TileLayout>();
    room->layout = room->tileLayout.get();
    room->layout->enemySpawns.addGroup(3);
    for (const EnemySpawn& e : units)
      room->layout->enemySpawns.add(e.enemyId, 0, 3, e.x, e.y, e.paramA, e.paramB, e.intA, e.intB, e.intC);
  }
  static const b2Fixture* stream(const sUnit& u) {
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) return f;
    return nullptr;
  }
  // The set-up's teleport-in flag and event clock, as the test found them.
  platform_testing::Restore<bool, double> kept_{gameGlobals.teleportInPending, levelValues.levelEventTime};
};

TEST_F(EmitterRoomTest, AGeyserFiresOncePerCycleItsPhaseShiftsItByAQuarterAlsoAtLowFrameRates) {
  addPlayer(25, 20);
  float x = 3;
  for (const double step : {kFrame, 100.0}) {
    SCOPED_TRACE(step);
    gameClocks.frameStep = step;
    record.clear();
    // Period 0 (2000 ms) and phase 0; period 2000 and phase 1.
    sUnit* plain = spawn(68, x, 1, 0, 0, 0);
    sUnit* shifted = spawn(69, x, 20, 0, 2000, 1);
    x += 5;
    ASSERT_NE(dynamic_cast<Geyser*>(plain), nullptr);
    ASSERT_NE(dynamic_cast<Geyser*>(shifted), nullptr);
    play(10000);
    const std::vector<double> a = shotTimes(plain, 257), b = shotTimes(shifted, 258);
    ASSERT_GE(a.size(), 4u);
    ASSERT_GE(b.size(), 4u);
    EXPECT_LE(a.size(), 5u);
    EXPECT_LE(b.size(), 5u);
    for (std::size_t i = 1; i < a.size(); ++i) EXPECT_NEAR(a[i] - a[i - 1], 2000, 2 * step + 1);
    for (std::size_t i = 1; i < b.size(); ++i) EXPECT_NEAR(b[i] - b[i - 1], 2000, 2 * step + 1);
    // The shifted cycle wraps a quarter period (500 ms) before the plain one.
    const double lead = std::fmod(a[1] - b[1] + 4000, 2000);
    EXPECT_NEAR(lead, 500, 2 * step + 1);
  }
}

TEST_F(EmitterRoomTest, NoGeyserStartsWithinTwoSecondsOfTheLevelEvent) {
  addPlayer(25, 20);
  sUnit* g = spawn(68, 5, 1, 0, 500);
  ASSERT_NE(g, nullptr);
  levelValues.levelEventTime = gameClocks.gameClock;  // a player warped out just now
  play(3500);
  const std::vector<double> times = shotTimes(g, 257);
  ASSERT_FALSE(times.empty());
  EXPECT_GT(times.front(), levelValues.levelEventTime + 2000);
  EXPECT_GE(times.size(), 2u);  // then it keeps its 500 ms cycle
}

TEST_F(EmitterRoomTest, AWallBeamerFiresAboutFourFastShotsPerBurst) {
  addPlayer(25, 20);
  auto* beamer = dynamic_cast<Geyser*>(spawn(67, 3, 12, 0, 0, 0, 1, 4));  // right, kind 4
  ASSERT_NE(beamer, nullptr);
  play(7200);  // three cycle starts
  const std::vector<double> times = shotTimes(beamer, 263);
  ASSERT_FALSE(times.empty());
  std::vector<std::size_t> bursts{1};
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 125);  // one shot per 125 ms at most
    if (times[i] - times[i - 1] > 1000)
      bursts.push_back(1);
    else
      ++bursts.back();
  }
  EXPECT_EQ(bursts.size(), 3u);
  for (const std::size_t n : bursts) {
    EXPECT_GE(n, 4u);
    EXPECT_LE(n, 5u);
  }
}

TEST_F(EmitterRoomTest, ACloudGeyserWithoutDirectionBitsMakesNoCloud) {
  addPlayer(25, 20);
  sUnit* none = spawn(81, 5, 12, 0, 0, 0, 0);  // the bits from its first integer: none
  sUnit* up = spawn(82, 15, 2);
  ASSERT_NE(dynamic_cast<CloudGeyser*>(none), nullptr);
  ASSERT_NE(dynamic_cast<CloudGeyser*>(up), nullptr);
  play(4500);
  EXPECT_TRUE(shotTimes(none, 262).empty());
  EXPECT_EQ(shotTimes(up, 262).size(), 2u);
}

TEST_F(EmitterRoomTest, ASwitchEventKillsTheArenasHazardsAndNoOthers) {
  addPlayer(25, 20);
  arenaGroup({{68, 5, 1, 0, 0, 0, 0, 0, 0}, {90, 5, 12, 0, 1000, 5, 0, 0, 0}});
  std::vector<std::string> lines;
  spawntb2enemies(worldLists, room, lines, 3, 3, 7);
  ASSERT_EQ(room->units.size(), 2u);
  sUnit* plain = spawn(68, 20, 1);
  ASSERT_NE(plain, nullptr);
  play(1000);
  for (sUnit* u : room->units) {
    EXPECT_FALSE(u->dead);
    u->onSwitch(205);  // any channel at all
  }
  frames(2);
  int dead = 0;
  for (const sUnit* u : room->units) {
    if (u == plain) {
      EXPECT_FALSE(u->dead);
    } else {
      EXPECT_TRUE(u->dead) << u->kind;
      ++dead;
    }
  }
  EXPECT_EQ(dead, 2);
  EXPECT_EQ(pickups(), 0u);
}

TEST_F(EmitterRoomTest, AnArenaThrowerReachesThroughWallsWhereAPlacedOneStopsAtThem) {
  addBox(12, 10, 0.5f, 8);  // a wall from y 2 to 18 with its face at x 11.5
  addPlayer(18, 5);         // behind the wall
  arenaGroup({{90, 5, 5, 0, 1000, 15, 0, 0, 0}});
  std::vector<std::string> lines;
  spawntb2enemies(worldLists, room, lines, 3, 3, 1);
  ASSERT_EQ(room->units.size(), 1u);
  auto* arena = dynamic_cast<Thrower*>(room->units[0]);
  ASSERT_NE(arena, nullptr);
  auto* placed = dynamic_cast<Thrower*>(spawn(90, 5, 14, 0, 1000, 15));
  ASSERT_NE(placed, nullptr);
  placed->computeTarget(true);
  EXPECT_EQ(arena->target, b2Vec2(20, 5));
  EXPECT_NEAR(placed->target.x, 11.5f, 1e-4);
  double touched = 0;
  bool placedFired = false;
  frames(120, [&](int) {
    if (!touched && arena->firing) touched = gameClocks.gameClock;
    placedFired = placedFired || placed->firing;
  });
  EXPECT_GT(touched, 0) << "the player behind the wall set off the arena's thrower";
  EXPECT_FALSE(placedFired);
  const b2Fixture* s = stream(*placed);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetAABB(0).upperBound.x, 11.5f, 0.05f);
}

TEST_F(EmitterRoomTest, ATouchPutsTheStreamOutAndItIsBackOneDelayLater) {
  auto* t = new RecordingThrower(15, 5, 1, 1, 0.1f, 0, 8, 0, 1000, 10);
  t->setup();
  room->units.push_back(std::unique_ptr<sUnit>(t));
  unit = t;
  t->computeTarget(true);
  addPlayer(22, 5);  // in the stream
  double touched = 0, back = 0;
  frames(240, [&](int) {
    if (!touched && t->firing) {
      touched = record.back().clock;
      // The touch frame: the stream is out and the thrower plays its animation 10.
      EXPECT_FALSE(t->secondVisible);
      EXPECT_EQ(stream(*t), nullptr);
      EXPECT_EQ(record.back().animationIndex, 10);
      playerAt = b2Vec2(22, 15);  // out of the stream's way from now on
    }
    if (touched && !back && stream(*t)) back = record.back().clock;
  });
  ASSERT_GT(touched, 0);
  ASSERT_GT(back, 0);
  EXPECT_NEAR(back - touched, 1000, 2 * kFrame + 1);
  // Once its animation 11 came, act answered 56 (to the right) once.
  ASSERT_EQ(t->codes.size(), 2u);
  EXPECT_EQ(t->codes[0].code, 57);
  EXPECT_EQ(t->codes[1].code, 56);
  EXPECT_EQ(t->codes[1].animation, 11);
  EXPECT_GT(t->codes[1].clock, touched);
  EXPECT_FALSE(t->firing);
}

}  // namespace
