#include "game/bosses/laser_snake_giant.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/wall_laser.h"
#include "game/render/drawable.h"
#include "game/world/world_lists.h"

namespace {

class LaserSnakeGiantTest : public enemy_testing::EnemyWorld {
 protected:
  void TearDown() override {
    pendingNewUnits.clear();
    EnemyWorld::TearDown();
  }
  LaserSnakeGiant& snake(int segments = 10, bool fixed = false, float x = 40, float y = 20) {
    auto* s =
        keep(new LaserSnakeGiant(119, x, y, 4, 4, {0.1, static_cast<double>(segments), fixed ? 1.0 : 0.0}));
    s->setup();
    return *s;
  }
  // Thinks frame by frame for `ms` against a far target.
  void crawl(LaserSnakeGiant& s, double ms, b2Vec2 target = {-1000, 20}) {
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      s.think(target.x, target.y, gameClocks.gameClock);
    }
  }
  // How many sounds of the id are queued for later, each due `due` ms of
  // the real clock.
  static int delayed(int id, double due = -1) {
    int n = 0;
    for (const auto& r : SoundSystem::delayed()) {
      if (r.request.index != id) continue;
      ++n;
      if (due >= 0) {
        EXPECT_DOUBLE_EQ(r.dueTime, due) << id;
      }
    }
    return n;
  }
};

TEST_F(LaserSnakeGiantTest, SegmentsHealthAndBodyFromThePlacement) {
  const struct {
    int placed, segments;
    bool fixed;
  } cases[] = {{0, 10, false}, {4, 4, false}, {7, 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    LaserSnakeGiant& s = snake(c.placed, c.fixed);
    ASSERT_EQ(s.segments.size(), static_cast<std::size_t>(c.segments));
    EXPECT_EQ(s.kind, 119);
    EXPECT_EQ(s.unitRank, 2);  // a miniboss: no boss fight protocol
    EXPECT_EQ(s.attackPower, 1000);
    const auto p = bossHealthAmount(3000, bossDifficulty());
    // Not as a boss: full at once, only the players' factor on top.
    PlacedUnit probe(119, 0, 0, 1, 1, {});
    probe.setMaxHp(c.segments * p, false);
    EXPECT_EQ(s.maxHp, probe.maxHp);
    EXPECT_EQ(s.hp, s.maxHp);
    EXPECT_EQ(s.perSegment, s.maxHp / c.segments);
    const b2Vec2 body = s.body->GetPosition();
    EXPECT_NEAR(body.x, c.fixed ? 40 : 40.5f, 1e-4);
    EXPECT_NEAR(body.y, c.fixed ? 20 : 21, 1e-4);
    EXPECT_EQ(s.getPosition(), b2Vec2(s.segments[0]->x, s.segments[0]->y));
    int solid = 0, sensors = 0;
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) {
        ++sensors;
        EXPECT_EQ(fixtureKind(f), 9);
        EXPECT_EQ(fixtureMask(f), 16u);
      } else {
        ++solid;
      }
    }
    EXPECT_EQ(solid, 2 * c.segments);
    EXPECT_EQ(sensors, 1);
    EXPECT_EQ(s.segments[0]->drawable->currentAnimationName(), "headidle");
    EXPECT_EQ(s.segments[1]->drawable->currentAnimationName(), c.segments > 2 ? "bodyidle" : "tailidle");
  }
}

// Dormant, it is in view all the same: its segments draw before any
// activation, as the object's flag, not the snake's own, allows.
TEST_F(LaserSnakeGiantTest, ADormantSnakeIsDrawn) {
  LaserSnakeGiant& s = snake(3);
  ASSERT_FALSE(s.awake);
  std::vector<enemy_testing::RecordingDrawable*> art;
  for (auto& segment : s.segments) {
    auto recording = std::make_unique<enemy_testing::RecordingDrawable>();
    art.push_back(recording.get());
    segment->drawable = std::move(recording);
  }
  s.draw(gameClocks.gameClock, 1);
  // The segments share one place before the first step: the head alone is drawn.
  EXPECT_EQ(art[0]->draws, 1);
}

TEST_F(LaserSnakeGiantTest, ItSleepsUntilActivatedThenStepsEvery600Ms) {
  LaserSnakeGiant& s = snake();
  const b2Vec2 start = s.getPosition();
  crawl(s, 2000);
  EXPECT_EQ(s.getPosition(), start);
  EXPECT_EQ(s.phase, 0);
  s.activate();
  EXPECT_TRUE(s.awake);
  crawl(s, 290);
  EXPECT_EQ(s.phase, 0);
  crawl(s, 20);
  EXPECT_EQ(s.phase, 1);
  EXPECT_EQ(s.segments[0]->drawable->currentAnimationName(), "headtell");
  EXPECT_EQ(s.segments[1]->drawable->currentAnimationName(), "bodyidle");
  crawl(s, 160);
  EXPECT_EQ(s.phase, 2);
  EXPECT_NEAR(s.getPosition().x, start.x - 4, 1e-4);  // one width to the left
  EXPECT_TRUE(soundQueued(548));
  EXPECT_EQ(s.stepsTaken, 1);
  // 600 ms a step in blue (each phase ends on the first frame past it).
  const double from = gameClocks.gameClock;
  while (s.stepsTaken < 4 && gameClocks.gameClock < from + 5000) crawl(s, gameClocks.frameStep);
  EXPECT_GE(gameClocks.gameClock - from, 3 * 600 - 3 * gameClocks.frameStep);
  EXPECT_LE(gameClocks.gameClock - from, 3 * 600 + 9 * gameClocks.frameStep);
  // The stacked segments unfold one per step.
  EXPECT_NEAR(s.segments[3]->x, start.x - 4, 1e-4);
  EXPECT_NEAR(s.segments[4]->x, start.x, 1e-4);
}

TEST_F(LaserSnakeGiantTest, SeveralTailsDropAtOnceNeverTheHeadThenBurstIntoWallLasers) {
  const double keptRealClock = gameClocks.realClock;
  gameClocks.realClock = 500;  // the real clock runs apart from the game's
  LaserSnakeGiant& s = snake();
  s.activate();
  s.hp = s.perSegment * 6 + s.perSegment / 2;
  s.think(-1000, 20, gameClocks.gameClock);
  EXPECT_EQ(s.segments.size(), 6u);
  EXPECT_EQ(s.dying.size(), 4u);
  EXPECT_TRUE(soundQueued(549));
  EXPECT_EQ(delayed(550, 1000), 4);
  // 6 of 10 left: three quarters of the times.
  EXPECT_DOUBLE_EQ(s.waitTime, 225);
  EXPECT_DOUBLE_EQ(s.tellTime, 112.5);
  EXPECT_DOUBLE_EQ(s.recoverTime, 112.5);
  const std::string line = s.writeSync();
  EXPECT_NE(line.find(" 4 "), std::string::npos);  // four removed
  s.think(-1000, 20, gameClocks.gameClock + 999);
  EXPECT_TRUE(pendingNewUnits.empty());
  s.think(-1000, 20, gameClocks.gameClock + 1001);
  EXPECT_TRUE(s.dying.empty());
  ASSERT_EQ(pendingNewUnits.size(), 16u);
  std::set<int> angles;
  for (sUnit* u : pendingNewUnits) {
    auto* laser = dynamic_cast<WallLaser*>(u);
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->silent);
    EXPECT_DOUBLE_EQ(laser->spawnTime, gameClocks.gameClock + 1001 - 2000);
    angles.insert(laser->orientation);
  }
  EXPECT_EQ(angles, (std::set<int>{0, 90, 180, 270}));
  EXPECT_EQ(delayed(551, 1500), 16);
  gameClocks.realClock = keptRealClock;
  s.hp = s.perSegment * 3;
  s.think(-1000, 20, gameClocks.gameClock + 1002);
  EXPECT_DOUBLE_EQ(s.waitTime, 180);
  EXPECT_DOUBLE_EQ(s.tellTime, 90);
  EXPECT_DOUBLE_EQ(s.recoverTime, 90);
  s.hp = 0;
  s.think(-1000, 20, gameClocks.gameClock + 1003);
  EXPECT_EQ(s.segments.size(), 1u);  // the head stays
}

TEST_F(LaserSnakeGiantTest, ItTurnsWhenItsHeadPassesTheTargetUnlessOnAFixedCourse) {
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    LaserSnakeGiant& s = snake(4, fixed);
    s.activate();
    // Heading left towards a target at x 30 above the snake.
    const b2Vec2 target(30, 40);
    int turnedAt = -1;
    for (int i = 0; i < 6; ++i) {
      s.turnAllowed = true;
      s.target = target;
      if (i == 0) s.think(target.x, target.y, gameClocks.gameClock);  // the first think sets the target side
      s.step(s.segments[0]->heading);
      if (turnedAt < 0 && s.segments[0]->heading != 180) turnedAt = i;
    }
    if (fixed) {
      EXPECT_EQ(turnedAt, -1);
    } else {
      EXPECT_EQ(turnedAt, 2);    // past x 30 on the third step: 36.5, 32.5, 28.5
      EXPECT_EQ(s.heading, 90);  // up, towards the target
    }
  }
}

TEST_F(LaserSnakeGiantTest, BitingItselfKillsIt) {
  LaserSnakeGiant& s = snake(5, true);
  // A square of steps: left, up, right, down brings the head back on itself.
  for (const int h : {180, 180, 180, 180, 90, 0}) s.step(h);
  EXPECT_GT(s.hp, 0);
  s.step(270);
  EXPECT_EQ(s.hp, 0);
}

TEST_F(LaserSnakeGiantTest, TheSyncLineCarriesStepsTurnsAndLostSegments) {
  LaserSnakeGiant& host = snake(6, false);
  host.activate();
  host.syncStep = 1;
  host.syncStepHeading = 180;
  host.syncTurn = 1;
  host.syncTargetGreater = 1;
  host.syncTurnHeading = 90;
  host.syncRemoved = 2;
  host.syncRemovedX = 1234;
  host.syncRemovedY = 567;
  host.playSegments("tell");
  const std::string line = host.writeSync();
  EXPECT_NE(line.find(" tell "), std::string::npos);
  EXPECT_NE(line.find(" 1 180 1 1 90 2 1234 567"), std::string::npos);
  EXPECT_EQ(host.animationName, "none");
  const std::string again = host.writeSync();
  EXPECT_NE(again.find(" none "), std::string::npos);
  EXPECT_EQ(again.substr(again.size() - 16), " 0 0 0 0 0 0 0 0");
  LaserSnakeGiant& peer = snake(6, true, 40, 20);
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_NEAR(peer.segments[0]->x, 36, 1e-4);  // the step, then the turn's heading
  EXPECT_EQ(peer.segments[0]->heading, 90);
  EXPECT_TRUE(peer.targetGreater);
  ASSERT_EQ(peer.segments.size(), 4u);
  ASSERT_EQ(peer.dying.size(), 2u);
  EXPECT_NEAR(peer.dying[0].x, 12.34f, 1e-4);
  EXPECT_NEAR(peer.dying[0].y, 5.67f, 1e-4);
  EXPECT_EQ(peer.segments[0]->drawable->currentAnimationName(), "headtell");
  // A peer's copy lets its dying segments go in the draw.
  peer.draw(gameClocks.gameClock + 1001, 1);
  EXPECT_TRUE(peer.dying.empty());
}

TEST_F(LaserSnakeGiantTest, ItDropsTheMinibossCoinsAndAPickupSevenEvenWhenLimited) {
  enemy_testing::expectMinibossDrops([&]() -> sUnit& { return snake(); });
}

}  // namespace
