/*
 * Drives a penguin boss through its fight one frame at a time and checks what it leaves behind:
 * pending actions, animation indexes, velocities and sync lines. penguin() builds a boss at full
 * health whose think has already recorded the clock; frame() then advances the shared game clock
 * and runs think before act. A test either seeds the fields that steer the next choice and lets
 * frames run, or sets pendingAction and calls act directly. The frame loops are capped, so a move
 * that never comes fails a check instead of hanging the test.
 */
#include "game/bosses/penguin_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "platform/win32/crt.h"

namespace {

class PenguinBossTest : public arena_testing::ArenaWorld {
 protected:
  // The flag is a global, so it is put back before the world goes down and cannot change the
  // health of a boss in a later test.
  void TearDown() override {
    reducedBossHealth = false;
    ArenaWorld::TearDown();
  }
  PenguinBoss& penguin(float x = 15, float y = 5) {
    auto* b = keep(new PenguinBoss(149, x, y, 5, 5, {}));
    b->setup();
    b->hp = b->maxHp;
    b->think(0, 0, gameClocks.gameClock);  // the first think only records the clock
    return *b;
  }
  // One frame: the drawable, think and act; the pending action think left.
  int frame(PenguinBoss& b, float tx = 25, float ty = 5) {
    gameClocks.gameClock += gameClocks.frameStep;
    // The drawable moves on first, so think decides by the animation reached at this clock and not
    // by the one of the frame before.
    b.drawable->update(gameClocks.gameClock);
    b.think(tx, ty, gameClocks.gameClock);
    // Read between think and act, because act may clear or replace the action that think has just
    // chosen.
    const int pending = b.pendingAction;
    b.act(tx, ty, gameClocks.gameClock);
    return pending;
  }
  static int anim(PenguinBoss& b) { return b.currentAnimationIndex(); }
};

TEST_F(PenguinBossTest, BodyHealthDelayAndDamageByDifficulty) {
  for (const int level : {1, 4, 7}) {
    SCOPED_TRACE(level);
    currentLevel.levelNumber = level;
    PenguinBoss& b = penguin();
    const int d = bossDifficulty(), s = d + currentLevel.bossStepBonus;
    // Health grows by an extra factor above difficulty 4 only: d of 7 gives 1 + 0.4 * 3 = 2.2.
    const double l = d <= 4 ? 1 : 1 + 0.4 * (d - 4);
    // With s and d both 4 this is (1 + 1) * 15000 * 1 = 30000; the tolerance of one point leaves
    // room for rounding.
    EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.25 + 1) * 15000 * l, 1.0);
    EXPECT_DOUBLE_EQ(b.actionDelay(), 1000 / (s * 0.15 + 1));
    EXPECT_EQ(b.lapLimit, d > 6 ? 5 : 3);
    // The first factor reaches its cap of 1 at d of 4, so the multiplier runs from 0.625 * 1.75 at
    // d of 1 up to 1.75.
    EXPECT_FLOAT_EQ(b.damageMultipliers[156], std::min(0.125f * static_cast<float>(d) + 0.5f, 1.0f) * 1.75f);
    EXPECT_FLOAT_EQ(b.damageMultipliers[150], 0.5f);
  }
  PenguinBoss& b = penguin();
  EXPECT_EQ(b.kind, 149);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_EQ(b.attackPower, 1000);
  EXPECT_EQ(b.lingerTime, 4000);
  EXPECT_EQ(b.roomOrigin, b2Vec2(0, 24));
  // Collected in a set so that the order of Box2D's fixture list does not matter.
  std::set<std::pair<int, std::uint32_t>> fixtures;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 6);
    fixtures.insert({fixtureKind(f), fixtureMask(f)});
  }
  EXPECT_EQ(fixtures, (std::set<std::pair<int, std::uint32_t>>{{1, 2074}, {3, 2075}}));
  EXPECT_EQ(b.body->GetGravityScale(), 0);
  EXPECT_FLOAT_EQ(b.drawable->scaleX, 1.25f);
  EXPECT_EQ(anim(b), 1);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  // The common intro, version B: the speed is left as it is.
  EXPECT_TRUE(b.startIntro());
  EXPECT_EQ(anim(b), 111);
  EXPECT_FALSE(b.introFinished());
}

// The function is static, so no boss is built. Moves 1 and 4 stay at one run even at difficulty 9,
// while moves 2 and 3 gain a run at difficulty 3 and have another by 7.
TEST_F(PenguinBossTest, RepeatLimitsByMoveAndDifficulty) {
  const struct {
    int move, d, limit;
  } cases[] = {{1, 9, 1}, {4, 9, 1}, {2, 1, 3}, {2, 3, 4}, {2, 7, 5}, {3, 2, 1}, {3, 3, 2}, {3, 7, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(PenguinBoss::repeatLimitFor(c.move, c.d), c.limit) << c.move << " " << c.d;
}

TEST_F(PenguinBossTest, AboveDifficultySixMoveTwoRunsFiveTimesThenTheSlide) {
  currentLevel.levelNumber = 7;
  PenguinBoss& b = penguin();
  // Puts the boss inside a run of move 2 with a limit of five, so that the test does not depend on
  // which move would be picked first.
  b.lastMove = 2;
  b.repeatLimit = PenguinBoss::repeatLimitFor(2, bossDifficulty());
  // A last action at time 0 lies far enough back for the action delay to be over, so the first
  // frame can already choose.
  b.setActionTime(0);
  const std::size_t shots = pendingEnemyShots.size();
  int charges = 0, tells = 0;
  int pending = 0;
  for (int i = 0; i < 2000 && pending != 7; ++i) {
    pending = frame(b);
    if (pending == 2) {
      ++charges;
      // Adds one only when the animation is 25 after act has run, so repeats that skip the wind-up
      // count as charges but not as tells.
      tells += anim(b) == 25;
      EXPECT_NE(b.strikePoint, b2Vec2(0, 0));  // the point is recorded
    }
  }
  EXPECT_EQ(pending, 7);
  EXPECT_EQ(charges, 5);
  EXPECT_EQ(tells, 1);                         // the wind-up only on the first
  EXPECT_EQ(pendingEnemyShots.size(), shots);  // nothing is fired from the strikes
}

TEST_F(PenguinBossTest, AfterTheRageTheNextNewMoveIsTheIceMove) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    currentLevel.levelNumber = level;
    PenguinBoss& b = penguin();
    // Half health is enough: the very next think sets the rage, adds two laps (3 become 5 at these
    // levels) and picks a move.
    b.hp = b.maxHp / 2;
    b.setActionTime(0);
    const int laps = b.lapLimit;
    const int pending = frame(b);
    EXPECT_TRUE(b.rage);
    EXPECT_EQ(b.lapLimit, laps + 2);
    if (bossDifficulty() >= 2) {
      EXPECT_EQ(pending, 4);
      EXPECT_EQ(anim(b), 2);
    } else {
      EXPECT_NE(pending, 0);
      EXPECT_LE(pending, 3);  // four moves only enraged above difficulty 1
    }
  }
}

TEST_F(PenguinBossTest, AKind156HitInAWindUpGoesStraightToTheSlide) {
  const struct { int move, windUp; } cases[] = {{1, 4}, {2, 25}, {3, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    PenguinBoss& b = penguin();
    // Setting the action and calling act leaves think out, so each case gets its own move and no
    // choice comes between.
    b.pendingAction = c.move;
    b.repeatLimit = 3;
    b.act(25, 5, gameClocks.gameClock);
    ASSERT_EQ(anim(b), c.windUp);
    b.onEvent(150);  // another kind: no effect
    EXPECT_EQ(anim(b), c.windUp);
    b.onEvent(156);
    EXPECT_EQ(anim(b), 23);
    EXPECT_TRUE(b.busy);
    // Using up the repeats at once is what keeps another strike from following, so the boss goes
    // on to the slide.
    EXPECT_EQ(b.repeatCount, b.repeatLimit);
    EXPECT_EQ(frame(b), 8);  // nothing more
    EXPECT_EQ(anim(b), 23);
    // Jumps past the time that animation 23 is held; the frame after it moves on to animation 6,
    // and the slide, action 7, follows within the capped loop.
    gameClocks.gameClock += 250;
    frame(b);
    EXPECT_EQ(anim(b), 6);
    int pending = 0;
    for (int i = 0; i < 300 && pending != 7; ++i) pending = frame(b);
    EXPECT_EQ(pending, 7);
  }
  PenguinBoss& idle = penguin();
  idle.onEvent(156);  // outside a wind-up
  EXPECT_EQ(anim(idle), 1);
  EXPECT_FALSE(idle.busy);
}

TEST_F(PenguinBossTest, CornersGiveTwoDirectionsEach) {
  // Each pair is a direction and the corner it leads to. With 1 left, 2 right, 3 up and 4 down,
  // corners 0 to 3 run bottom left, top left, top right, bottom right: from corner 0, going up
  // leads to 1 and going right leads to 3.
  const std::set<std::pair<int, int>> allowed[4] = {
      {{3, 1}, {2, 3}}, {{4, 0}, {2, 2}}, {{4, 3}, {1, 1}}, {{3, 2}, {1, 0}}};
  for (int corner = 0; corner < 4; ++corner) {
    PenguinBoss& b = penguin();
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 60; ++i) {
      // Set again on each try because pickDirection moves the corner on. Sixty tries make it all
      // but certain that both choices turn up.
      b.corner = corner;
      const int dir = b.pickDirection();
      seen.insert({dir, b.corner});
    }
    EXPECT_EQ(seen, allowed[corner]) << corner;
  }
}

TEST_F(PenguinBossTest, TheSlideLapRunsItsLapsThenStops) {
  PenguinBoss& b = penguin();
  b.lapLimit = 3;
  b.busy = true;
  b.setActionTime(0);
  EXPECT_EQ(frame(b), 7);
  EXPECT_TRUE(anim(b) == 10 || anim(b) == 12);
  EXPECT_EQ(b.pendingAction, 7);
  int launches = 0;
  for (int i = 0; i < 2000 && b.pendingAction == 7; ++i) {
    // Kept from before the frame: a rise marks a launch, while the drop back to 0 at the end of
    // the slide must not count as one.
    const int laps = b.lapCount;
    frame(b);
    if (b.lapCount > laps) {
      ++launches;
      const b2Vec2 v = b.velocity();
      // Indexed by direction, which starts at 1 during a lap, so entry 0 is only a filler. The
      // angle turns the sprite to match, for example 270 for a slide to the left.
      const struct {
        b2Vec2 v;
        float angle;
      } byDirection[5] = {{}, {{-25, 0}, 270}, {{25, 0}, 90}, {{0, 25}, 0}, {{0, -25}, 180}};
      EXPECT_NEAR(v.x, byDirection[b.direction].v.x, 1e-3);
      EXPECT_NEAR(v.y, byDirection[b.direction].v.y, 1e-3);
      EXPECT_EQ(b.angle, byDirection[b.direction].angle);
      EXPECT_EQ(b.facing, 0);
      b.setBodyVelocity(0, 0);  // it meets the wall
    }
  }
  EXPECT_EQ(launches, 3);
  EXPECT_EQ(b.pendingAction, 0);
  EXPECT_EQ(anim(b), 1);
  EXPECT_EQ(b.lapCount, 0);
  EXPECT_EQ(b.direction, 0);
  EXPECT_EQ(b.angle, 0);
}

TEST_F(PenguinBossTest, ASlideSlowsAsItGoesAndItsLapTakesOverAtWalkingPace) {
  PenguinBoss& b = penguin();
  b.lapLimit = 3;
  b.busy = true;
  b.setActionTime(0);
  EXPECT_EQ(frame(b), 7);
  for (int i = 0; i < 2000 && b.lapCount == 0; ++i) frame(b);
  ASSERT_EQ(b.lapCount, 1);
  const float launched = b.velocity().Length();
  EXPECT_NEAR(launched, 25 * b.speedFactor, 1e-3);
  frame(b);
  // One frame takes off 15 * speedFactor per second: a 20 ms frame at factor 1 slows the slide by
  // 0.3.
  EXPECT_NEAR(b.velocity().Length(), launched - 15 * b.speedFactor * gameClocks.frameStep / 1000, 1e-3);
  EXPECT_EQ(b.pendingAction, 7);
  // Left to run down, the next lap starts: the slide is never cut short by move 4.
  int frames = 0;
  while (b.lapCount == 1 && frames < 2000) {
    frame(b);
    ++frames;
    ASSERT_EQ(b.pendingAction, 7) << frames;
  }
  EXPECT_EQ(b.lapCount, 2);
  // The lap gives over at a speed of 2. At factor 1 that is (25 - 2) / 15 = 1.53 seconds of
  // slowing, give or take two frames.
  EXPECT_NEAR(frames * gameClocks.frameStep, (launched - 2) / (15 * b.speedFactor) * 1000,
              2 * gameClocks.frameStep);
}

TEST_F(PenguinBossTest, ASlideOutsideALapRunsOutIntoMoveFour) {
  PenguinBoss& b = penguin();
  b.drawable->playAnimationIndex(11, false, 0);
  ASSERT_EQ(anim(b), 11);
  b.setBodyVelocity(3, 0);
  // Think measures its step from the clock that penguin() had it record, so this is a slowdown of
  // 15 * 0.1 = 1.5 at factor 1.
  gameClocks.gameClock += 100;
  b.think(25, 5, gameClocks.gameClock);
  EXPECT_NEAR(b.velocity().x, 3 - 1.5f * b.speedFactor, 1e-3);
  EXPECT_EQ(b.pendingAction, 0);
  gameClocks.gameClock += 100;
  // This think starts from a speed of 1.5 and asks for move 4. Act is not called, so the request
  // can still be read.
  b.think(25, 5, gameClocks.gameClock);
  EXPECT_EQ(b.pendingAction, 4);
}

TEST_F(PenguinBossTest, TheIceMoveRaisesThreeBlocksAndTheStrikesBreakThem) {
  PenguinBoss& b = penguin();
  b.pendingAction = 4;
  b.act(25, 5, gameClocks.gameClock);
  EXPECT_EQ(anim(b), 2);
  int pending = 0;
  for (int i = 0; i < 300 && pending != 14; ++i) pending = frame(b);
  ASSERT_EQ(pending, 14);
  ASSERT_EQ(b.iceBlocks.size(), 3u);
  // Compares with a small tolerance, since adding the room origin and taking it off again may not
  // give back the exact floats.
  const auto contains = [](const std::vector<b2Vec2>& list, b2Vec2 p) {
    return std::any_of(list.begin(), list.end(), [p](b2Vec2 q) { return (q - p).Length() < 1e-4f; });
  };
  // The blocks stand at the room origin plus one ground point and two ledges apart.
  std::vector<b2Vec2> points;
  for (const auto& block : b.iceBlocks) points.push_back(b2Vec2(block->spawnX, block->spawnY) - b.roomOrigin);
  EXPECT_TRUE(contains(PenguinBoss::groundPoints(), points[0]));
  EXPECT_TRUE(contains(PenguinBoss::ledgePoints(), points[1]));
  EXPECT_TRUE(contains(PenguinBoss::ledgePoints(), points[2]));
  // The order matters: entry 0 is the ground block and entries 1 and 2 are the ledges, which must
  // not stand side by side.
  EXPECT_GT((points[1] - points[2]).Length(), 3);
  // The peer's line carries the three points.
  const std::string line = b.writeSync();
  // The sync line holds whole numbers, so the points are rounded before the text is compared.
  const auto whole = [&points](std::size_t i, bool y) {
    return static_cast<int>(std::lround(y ? points[i].y : points[i].x));
  };
  EXPECT_NE(line.find(crt::format(" 1 %d %d %d %d %d %d", whole(0, false), whole(0, true), whole(1, false),
                                  whole(1, true), whole(2, false), whole(2, true))),
            std::string::npos)
      << line;
  // Three strike cycles, each a strike choice unlike the one before.
  std::vector<int> choices;
  int events4 = 0;
  for (int i = 0; i < 3000 && !b.busy; ++i) {
    const int p = frame(b);
    if (p == 15) choices.push_back(b.strikeChoice);
    if (p == 16 && b.syncEvent == 4) ++events4;
  }
  ASSERT_TRUE(b.busy);
  ASSERT_EQ(choices.size(), 3u);
  // Only neighbours must differ; the first and third choice may be the same.
  EXPECT_NE(choices[0], choices[1]);
  EXPECT_NE(choices[1], choices[2]);
  EXPECT_EQ(b.syncEvent, 2);
  for (const auto& block : b.iceBlocks) EXPECT_EQ(block->iceState, 3);
}

TEST_F(PenguinBossTest, TheSyncLineCarriesTheBlocksToThePeer) {
  PenguinBoss& host = penguin(15, 5);
  host.angle = 90;
  host.syncEvent = 1;
  // Three x, y pairs relative to the room origin, in the order of the blocks.
  const int values[6] = {14, 2, 8, 10, 22, 10};
  std::copy(std::begin(values), std::end(values), host.syncValues);
  const std::string line = host.writeSync();
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) + " 15.0000 5.0000 0 1 90.0000 1 14 2 8 10 22 10");
  const std::string again = host.writeSync();
  // Fourteen characters are seven times a space and a 0: the event and its six values.
  EXPECT_EQ(again.substr(again.size() - 14), " 0 0 0 0 0 0 0");  // each event sent once
  PenguinBoss& peer = penguin(0, 0);
  // The search starts after "pse ", so it finds the space behind the unit number; readSync begins
  // at the x position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.angle, 90);
  ASSERT_EQ(peer.iceBlocks.size(), 3u);
  EXPECT_NEAR(peer.iceBlocks[2]->spawnX, 22, 1e-4);
  // The y sent was 10, and the room origin adds 24.
  EXPECT_NEAR(peer.iceBlocks[2]->spawnY, 34, 1e-4);
  // The sixth field is the event: 2 breaks the blocks, and 5 in the line below puts them back to
  // state 0.
  std::string broken = "15 5 0 1 0 2 0 0 0 0 0 0";
  cursor = broken.data();
  peer.readSync(&cursor);
  for (const auto& block : peer.iceBlocks) EXPECT_EQ(block->iceState, 3);
  std::string reset = "15 5 0 1 0 5 0 0 0 0 0 0";
  cursor = reset.data();
  peer.readSync(&cursor);
  for (const auto& block : peer.iceBlocks) EXPECT_EQ(block->iceState, 0);
}

}  // namespace
