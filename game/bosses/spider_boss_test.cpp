/*
 * Checks the spider boss in a physics world by setting its fields and animation index by hand and
 * then calling think, act and draw with chosen times. think decides and moves the body, act
 * carries out the pending action and draw brings the hit shapes up to date, so a test calls the
 * ones whose result it reads. Times are offsets in milliseconds from gameClocks.gameClock, which
 * the tests read but do not set.
 */
#include "game/bosses/spider_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

class SpiderBossTest : public enemy_testing::EnemyWorld {
 protected:
  // In the cell at column 1, row 0: x 30-60, y 0-24.
  SpiderBoss& spider(float x = 40, float y = 2) {
    auto* b = keep(new SpiderBoss(152, x, y, 5, 5, {0.1}));
    b->setup();
    b->hp = b->maxHp;
    return *b;
  }
  // Plays an index and lets the drawable settle on it.
  static void showNow(SpiderBoss& b, int index) {
    // Both the drawable and the boss's own animationIndex are set; with only one changed, code
    // that compares the two would see a difference the test did not intend.
    b.drawable->playAnimationIndex(index, false, 0);
    b.animationIndex = index;
  }
  // A set folds equal pairs together: the five shapes of a resting spider give just two entries
  // here, so count() is needed beside it to check how many there are.
  static std::set<std::pair<int, std::uint32_t>> fixtures(const SpiderBoss& b) {
    std::set<std::pair<int, std::uint32_t>> out;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      out.insert({fixtureKind(f), fixtureMask(f)});
    return out;
  }
  static int count(const SpiderBoss& b) {
    int n = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }
};

TEST_F(SpiderBossTest, HealthDelayDamageAndNoBoxOfItsOwn) {
  currentLevel.levelNumber = 5;
  SpiderBoss& b = spider();
  const int d = bossDifficulty(), s = d + currentLevel.bossStepBonus;
  // With s at 0 this is 21000 and each step adds 5250, so s = 2 gives 31500. The tolerance of 1
  // leaves room for rounding to whole hit points.
  EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.25 + 1) * 15000 * 1.4, 1.0);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 2000 / (s * 0.15 + 1));
  // Level 5 lies past the cap: 0.125 * 5 + 0.5 = 1.125 is cut to 1, so 2.5 is expected. The cap is
  // reached at level 4.
  EXPECT_FLOAT_EQ(b.damageMultipliers[151], std::min(0.125f * 5 + 0.5f, 1.0f) * 2.5f);
  EXPECT_FLOAT_EQ(b.damageMultipliers[150], 0.25f);
  EXPECT_EQ(b.kind, 152);
  EXPECT_EQ(b.attackPower, 1000);
  EXPECT_EQ(b.lingerTime, 4000);
  // No fixtures exist after setup; they first appear when the boss is drawn, as the hit shape test
  // shows.
  EXPECT_EQ(b.body->GetFixtureList(), nullptr);
  EXPECT_EQ(b.body->GetGravityScale(), 0);
  EXPECT_FLOAT_EQ(b.drawable->scaleX, 1);
  EXPECT_EQ(b.currentAnimationIndex(), 1);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  EXPECT_FALSE(b.startIntro());  // no intro of its own
  EXPECT_TRUE(b.introFinished());
}

TEST_F(SpiderBossTest, ItWalksAndJumpsOnlyOnTheFloor) {
  for (int wall = 0; wall < 4; ++wall) {
    SCOPED_TRACE(wall);
    SpiderBoss& b = spider();
    b.wall = wall;
    std::set<int> moves;
    for (int i = 0; i < 80; ++i) {
      // Clearing the pending action and the action time before each think leaves it free to decide
      // again. Eighty rounds give each allowed move ample chance to turn up.
      b.pendingAction = 0;
      b.setActionTime(0);
      b.think(0, 0, gameClocks.gameClock);
      moves.insert(b.pendingAction);
    }
    const std::set<int> expected =
        wall == SpiderBoss::kFloor ? std::set<int>{1, 2, 3, 4} : std::set<int>{3, 4};
    EXPECT_EQ(moves, expected);
  }
}

TEST_F(SpiderBossTest, HitShapesAtMostEvery20MsAndNoTipsWhileCrossing) {
  SpiderBoss& b = spider();
  b.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(count(b), 5);
  EXPECT_EQ(fixtures(b), (std::set<std::pair<int, std::uint32_t>>{{3, 2074}, {3, 2066}}));
  // The address of the first fixture serves as a mark: if the list had been rebuilt, a new fixture
  // would normally head it.
  const b2Fixture* first = b.body->GetFixtureList();
  b.draw(gameClocks.gameClock + 10, 1);
  EXPECT_EQ(b.body->GetFixtureList(), first);  // not rebuilt yet
  showNow(b, 10);
  b.draw(gameClocks.gameClock + 20, 1);
  EXPECT_EQ(count(b), 1);  // the head only
  EXPECT_EQ(fixtureMask(b.body->GetFixtureList()), 2074u);
  b.dead = true;
  b.draw(gameClocks.gameClock + 60, 1);
  EXPECT_EQ(count(b), 1);  // a dead spider keeps its last shapes
}

TEST_F(SpiderBossTest, KnockedOutOfItsCellItIsPutBackAtTheCentre) {
  const struct {
    b2Vec2 at;
    bool back;
  } cases[] = {{{29, 10}, true},    {{61, 10}, true},     {{40, -5.5f}, true},
               {{40, 24.5f}, true}, {{40, -4.5f}, false}, {{31, 23}, false}};
  // The cell's centre is (45, 12). The lower edge has slack, since y = -4.5 is left alone and -5.5
  // is put back, while half a unit above the top at 24.5 is already too far.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    SpiderBoss& b = spider();
    b.setPositionXY(c.at.x, c.at.y);
    b.think(0, 0, gameClocks.gameClock);
    if (c.back) {
      EXPECT_NEAR(b.x(), 45, 1e-4);
      EXPECT_NEAR(b.y(), 12, 1e-4);
    } else {
      EXPECT_NEAR(b.x(), c.at.x, 1e-4);
    }
  }
}

TEST_F(SpiderBossTest, WalkJumpCrossingAndAttackStates) {
  SpiderBoss& b = spider(40, 2);
  // An action time far in the future keeps think from choosing a move of its own, so the pending
  // action changes only through the steps below.
  b.setActionTime(gameClocks.gameClock + 1e6);  // no new decisions
  const std::size_t shots = pendingEnemyShots.size();
  auto act = [&](int pending) {
    b.pendingAction = pending;
    b.act(0, 0, gameClocks.gameClock);
  };
  // The rows share one spider and each starts from the state the row before left, so their order
  // matters. The clock offsets belong together too: the crossing starts at 60, so the touch at 200
  // comes after 140 ms and is ignored, while the one at 400 comes after 340 ms and ends it.
  enemy_testing::expectStates(
      [&] { return std::to_string(b.currentAnimationIndex()); },
      {
          {"walk: the direction flips", [&] { act(1); }, "2",
           [&] { return b.direction == -1 && std::abs(b.velocity().x + 8) < 1e-3; }},
          {"walking on, a flip turns it", [&] { act(1); }, "25",
           [&] { return b.direction == 1 && b.velocity().x == 0; }},
          {"the jump wind-up, in the cell's left half", [&] { act(2); }, "6",
           [&] { return b.jumpPending && b.direction == 1 && b.velocity().Length() == 0; }},
          {"the leap off the floor", [&] { showNow(b, 3), b.think(0, 0, gameClocks.gameClock); }, "3",
           [&] {
             // The leap's speed varies, so ranges are checked. Its x speed is positive because the
             // spider stands at about 40, left of the cell's middle at 45, and leaps to the right.
             const b2Vec2 v = b.velocity();
             return !b.jumpPending && v.y >= 20 && v.y <= 26 && v.x >= 5 && v.x <= 15;
           }},
          {"falling back: the fall, and the placed spider's strike point",
           [&] { b.setBodyVelocity(0, -1), b.think(0, 0, gameClocks.gameClock + 20); }, "4",
           [&] { return b.pendingAction == 7; }},
          {"the strike is taken and fires nothing", [&] { b.act(0, 0, gameClocks.gameClock); }, "4",
           [&] { return b.pendingAction == 0 && pendingEnemyShots.size() == shots; }},
          {"landing", [&] { b.grounded = true, b.think(0, 0, gameClocks.gameClock + 40); }, "5",
           [&] { return b.velocity().Length() == 0; }},
          {"the crossing wind-up picks a side wall", [&] { act(3); }, "10",
           [&] { return b.nextWall == SpiderBoss::kLeft || b.nextWall == SpiderBoss::kRight; }},
          {"the crossing starts",
           [&] { b.grounded = false, showNow(b, 11), b.think(0, 0, gameClocks.gameClock + 60); }, "11",
           [&] { return std::abs(b.velocity().Length() - 20) < 1e-3 && b.angle >= 90; }},
          {"before 300 ms a touch does not end it",
           [&] { b.grounded = true, b.think(0, 0, gameClocks.gameClock + 200); }, "11",
           [&] { return b.wall == SpiderBoss::kFloor; }},
          {"it lands on the wall", [&] { b.think(0, 0, gameClocks.gameClock + 400); }, "12",
           [&] { return b.wall == b.nextWall && b.angle == (b.wall == 0 ? 90 : 270); }},
          {"the bite", [&] { act(4); }, "13", [&] { return b.attackDone; }},
          {"back at rest: the strike point",
           [&] { showNow(b, 1), b.think(0, 0, gameClocks.gameClock + 500); }, "1",
           [&] { return b.pendingAction == 7 && !b.attackDone; }},
      });
  EXPECT_EQ(pendingEnemyShots.size(), shots);
}

TEST_F(SpiderBossTest, TheCommonSyncLineRoundTrips) {
  SpiderBoss& host = spider(41, 3);
  const std::string line = host.writeSync();
  SpiderBoss& peer = spider(50, 10);
  // The search starts at index 4, past a three-letter tag and its space, so the tag and the unit
  // number are dropped and the rest begins with the x position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  // Puts the peer on the sample just read, so its position can be compared at once.
  peer.placeAtNewestSample();
  EXPECT_NEAR(peer.x(), 41, 1e-3);
  EXPECT_NEAR(peer.y(), 3, 1e-3);
}

}  // namespace
