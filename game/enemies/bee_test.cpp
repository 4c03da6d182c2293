/*
 * Checks the bee through its whole life, from its build by level to the end of its dive, by moving
 * the clock and calling think and act directly. A recording drawable stands in for the art, and
 * tests write its track to say which animation the sheet shows, since the dive is recognised from
 * that. Shots are counted from the length of the shared pending list. The last test leaves the
 * bee's flight behind and compares the drop roll of several unit types.
 */
#include "game/enemies/bee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/enemies/bat.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/dally.h"
#include "game/enemies/death_swarm.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/g_node.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/stinger.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class BeeTest : public EnemyWorld {
 protected:
  // Made 2 by 2 at (10, 10) unless told otherwise, and set up, so the fly animation is already
  // chosen.
  Bee& bee(std::int16_t level = 0, float x = 10, float y = 10) {
    auto* b = keep(new Bee(x, y, 2, 2, 0.1f, level));
    b->setup();
    return *b;
  }
  // Advances the clock first, then lets act answer the request of the same think. The physics
  // world is not stepped here.
  void step(Bee& b, b2Vec2 target, double ms) {
    gameClocks.gameClock += ms;
    b.think(target.x, target.y, gameClocks.gameClock);
    b.act(target.x, target.y, gameClocks.gameClock);
  }
  // Health comes first, because an ended bee may still show its dive. The rest is read from the
  // recorded track and not from animationIndex, which stays at the tell while the sheet moves on.
  static std::string stateOf(const Bee& b, const RecordingDrawable& art) {
    if (b.hp < 0) return "ended";
    if (!b.roused) return "asleep";
    switch (art.tracks[0]) {
      case Bee::kTell: return "tell";
      case Bee::kDive:
      case Bee::kDiveOn: return "dive";
      default: return "patrolling";
    }
  }
};

TEST_F(BeeTest, ItsSizeHealthAndFixturesByLevel) {
  // The size given is 2 in both rows, so the 1 in the second row shows the halving at level 1.
  const struct {
    std::int16_t level;
    float size;
    std::int64_t hp, damage;
  } cases[] = {{0, 2, 1000, 1000}, {1, 1, 2000, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Bee& b = bee(c.level);
    EXPECT_EQ(b.kind, 12);
    EXPECT_FLOAT_EQ(b.width, c.size);
    EXPECT_EQ(b.maxHp, c.hp);
    EXPECT_EQ(b.attackPower, c.damage);
    EXPECT_EQ(b.motionFlags, 0xA000);
    EXPECT_FLOAT_EQ(b.cosineAmplitudeY, -3);
    EXPECT_FLOAT_EQ(b.cosinePeriod, 1);
    EXPECT_EQ(b.animationIndex, Bee::kFly);
    ASSERT_NE(b.drawable, nullptr);
    int kinds = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
      const int k = fixtureKind(f);
      EXPECT_EQ(f->IsSensor(), k != -1);
      EXPECT_EQ(fixtureMask(f), k == -1 ? 0x81Au : 0x10u);
      // Gives each kind its own digit: core 1000, right 100, left 10, bottom 1. One of each makes
      // 1111, and a missing left sensor would make 1101.
      kinds += k == -1 ? 1000 : k == 11 ? 100 : k == 10 ? 10 : k == 3 ? 1 : 0;
    }
    EXPECT_EQ(kinds, 1111);
  }
}

TEST_F(BeeTest, ItAimsOnlyAtATargetBelowWithin8AndWithin2Across) {
  // The limits themselves are excluded: exactly 2 across, level with the bee or 8 below must not
  // start the tell.
  const struct {
    float dx, dy;  // target from the bee
    bool aims;
  } cases[] = {{0, -5, true},   {1.9f, -7.9f, true}, {-1.9f, -0.1f, true}, {2, -5, false},
               {-2, -5, false}, {0, 0, false},       {0, -8, false},       {0, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    Bee& b = bee();
    RecordingDrawable* art = recordArt(b);
    art->tracks[0] = Bee::kFly;
    // Skips the waking step, so all rows start from a roused bee.
    b.roused = true;
    b.body->SetLinearVelocity(b2Vec2(4, 0));  // moving: think asks to aim
    step(b, {10 + c.dx, 10 + c.dy}, 20);
    EXPECT_EQ(b.diveReady, c.aims);
    EXPECT_EQ(art->tracks[0] == Bee::kTell, c.aims);
    // The bob has to stop for the tell, so its bit is gone exactly in the rows that aim.
    EXPECT_EQ((b.motionFlags & 0x2000) == 0, c.aims);
  }
}

// Each situation, then the state it leaves and its sign.
TEST_F(BeeTest, StatesAndLifecycleOfALevel0Bee) {
  Bee& b = bee(0);
  RecordingDrawable* art = recordArt(b);
  art->tracks[0] = Bee::kFly;
  // 1 across and 4 below the bee, inside the aiming box; the tilt and the dive direction expected
  // later follow from these two numbers.
  const b2Vec2 below{11, 6};
  const std::size_t shots = pendingEnemyShots.size();
  enemy_testing::expectStates(
      [&] { return stateOf(b, *art); },
      {
          {"target 16 across",
           [&] {
             step(b, {26, 10}, 20);
           },
           "asleep", [&] { return b.actionRequest == 0; }},
          {"target 15 across: wakes and patrols at it",
           [&] {
             // The bee is still at rest, so the same step that wakes it asks for a patrol and act
             // sets the speed of 4.
             step(b, {25, 10}, 20);
           },
           "patrolling",
           [&] { return b.velocity().x == 4 && b.facing == MathUtil::kPi && b.attachedSound != 0; }},
          {"moving above the target: the tell", [&] { step(b, below, 20); }, "tell",
           [&] {
             // The expected tilt is built from the distance, the square root of 1 + 16. It comes
             // to about -14 degrees, which the next two situations approach at 9 degrees per 100
             // ms and then reach.
             return b.velocity() == b2Vec2(0, 0) && b.aimPoint == below &&
                    std::abs(b.targetTilt -
                             -std::abs(std::acos(1 / std::sqrt(17.0f)) * 180 / MathUtil::kPi - 90)) < 1e-3f;
           }},
          {"100 ms of tell turn it by 9 degrees", [&] { step(b, below, 100); }, "tell",
           [&] { return std::abs(b.tilt - -9) < 1e-3f; }},
          {"a second more stops exactly at the target tilt", [&] { step(b, below, 1000); }, "tell",
           [&] { return b.tilt == b.targetTilt; }},
          {"the sheet runs on into the dive",
           [&] {
             art->tracks[0] = Bee::kDive;
             // The target has moved to the origin, yet the dive must still go 1 across for 4 down,
             // at the point stored when the tell began.
             step(b, {0, 0}, 20);
           },
           "dive",
           [&] {
             const b2Vec2 v = b.velocity();
             return std::abs(v.Length() - 18) < 1e-3f && std::abs(v.x / v.y - 1.0f / -4) < 1e-4f &&
                    soundQueued(361) && !b.diveReady;
           }},
          {"fast and in the air for 1999 ms: dives on",
           [&] {
             // Counted from the launch this is 1999 ms, and the next step of 2 ms makes 2001, just
             // past the limit. The speed is still 18, so slowing down cannot end the dive first.
             step(b, {0, 0}, 1999);
           },
           "dive", [&] { return b.hp > 0; }},
          {"past 2000 ms: ends with its bob back, firing nothing",
           [&] {
             step(b, {0, 0}, 2);
           },
           "ended",
           [&] {
             return b.velocity() == b2Vec2(0, 0) && (b.motionFlags & 0x2000) &&
                    pendingEnemyShots.size() == shots;
           }},
      });
  EXPECT_EQ(b.hp, -1);
}

TEST_F(BeeTest, ADiveEndsOnTheGroundOrOnceItSlowsTo10) {
  const struct {
    const char* situation;
    bool grounded;
    float speed;
    bool ends;
  } cases[] = {
      {"landed", true, 18, true}, {"slowed to 10", false, 10, true}, {"at 10.5", false, 10.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    Bee& b = bee();
    RecordingDrawable* art = recordArt(b);
    b.roused = true;
    art->tracks[0] = Bee::kDiveOn;
    // Set together with the track, because a bee left at kFly would also ask to patrol or aim in
    // this think.
    b.animationIndex = Bee::kDiveOn;
    // Starts the dive now, so that the 2000 ms limit plays no part in any row.
    b.diveStart = static_cast<float>(gameClocks.gameClock);
    b.grounded = c.grounded;
    // diveReady is false on a new bee, so think does not launch again and this speed is the one it
    // judges.
    b.body->SetLinearVelocity(b2Vec2(0, -c.speed));
    step(b, {10, 0}, 20);
    EXPECT_EQ(b.hp < 0, c.ends);
    // Landing alone stops the bee and slows its art; a dive that merely lost speed ends without
    // either.
    if (c.grounded) {
      EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
      EXPECT_FLOAT_EQ(art->timeScale, 0.002f);
    }
  }
}

TEST_F(BeeTest, ALevel1BeeBurstsIntoThreeStingersBackAlongItsDive) {
  Bee& b = bee(1);
  // A dive straight down makes the expected velocities easy to work out: the middle shot goes
  // straight up and the outer two lean 9 to each side.
  b.diveDir.Set(0, -1);
  const std::size_t before = pendingEnemyShots.size();
  b.actionRequest = Bee::kEnd;
  // Calls act alone with the request set by hand, so no real dive is needed. The target passed in
  // has no effect on the end.
  b.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(b.hp, -1);
  const auto shots = shotsSince(before);
  ASSERT_EQ(shots.size(), 3u);
  // 150, 180 and 210 degrees from the dive, counter-clockwise.
  const b2Vec2 expected[] = {{9, 18 * std::sqrt(3.0f) / 2}, {0, 18}, {-9, 18 * std::sqrt(3.0f) / 2}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shots[i]->kind, Bee::kStingerShot);
    EXPECT_NEAR(shots[i]->velocity().x, expected[i].x, 1e-3);
    EXPECT_NEAR(shots[i]->velocity().y, expected[i].y, 1e-3);
  }
  EXPECT_TRUE(soundQueued(232));
}

TEST_F(BeeTest, ALevel1BeePatrolsARandomWayEachTimeItStarts) {
  Bee& b = bee(1);
  // A fixed seed makes the twenty draws the same on each run.
  crt::srand(7);
  std::set<float> ways;
  for (int i = 0; i < 20; ++i) {
    // act clears the request, so it has to be set again for every round.
    b.actionRequest = Bee::kPatrol;
    b.act(30, 10, gameClocks.gameClock);  // the target always to the right
    ways.insert(b.velocity().x);
    EXPECT_EQ(b.facing, b.velocity().x > 0 ? MathUtil::kPi : 0);
  }
  // A target on the right would give 4 each time if it were followed; seeing -4 as well shows that
  // chance picks the way.
  EXPECT_EQ(ways, (std::set<float>{-4, 4}));
}

// The drop roll the flyers and the characters share: the pickup the roll
// gives, nothing in the first level or for a unit that drops nothing.
TEST_F(BeeTest, TheSharedDropRollOfTheFlyersAndCharacters) {
  // The fixture puts back the level number; the mode goes back here.
  const platform_testing::Restore mode(playMode.gameMode);
  // The units are made once and reused for every row, so each row sets the level, mode, variant
  // and noDrop again before the roll.
  std::vector<std::pair<const char*, sUnit*>> units = {
      {"bee", keep(new Bee(10, 10, 2, 2, 0.1f, 0))},
      {"bat", keep(new Bat(physicsWorld, 10, 10, 2.5f, 2.5f, 0.1f, 0, 1.0f))},
      {"cloudguy", keep(new Cloudguy(10, 10, 3.6f, 3.6f, 0.1f, 0))},
      {"stinger", keep(new Stinger(10, 10, 2, 2, 0.1f, 0))},
      {"death swarm", keep(new DeathSwarm(10, 10, 5.5f, 5.5f, 0.1f, 0))},
      {"boss node", keep(new GNode(physicsWorld, 10, 10, 2, 2, 0, 1.0f))},
      {"shopkeeper", keep(new Shopkeep(10, 10, 2, 2, 0, 0))},
      {"Dally", keep(new Dally(10, 10))},
  };
  const struct {
    const char* situation;
    int level, mode;
    bool noDrop;
    std::vector<std::int32_t> drops;
  } cases[] = {
      {"the certain drop", 1, 0, false, {7}},
      {"the certain drop in mode 6", 1, 6, false, {6}},
      {"the first level", 0, 0, false, {}},
      {"a unit that drops nothing", 1, 0, true, {}},
  };
  for (const auto& [name, u] : units)
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << name << ", " << c.situation);
      currentLevel.levelNumber = c.level;
      playMode.gameMode = c.mode;
      // Given to every unit alike, so that all of them are expected to return the same drop in a
      // row.
      u->variant = 5;
      u->noDrop = c.noDrop;
      EXPECT_EQ(u->getDrops({}), c.drops);
    }
}

}  // namespace
