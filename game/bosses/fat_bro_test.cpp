/*
 * Drives the boss through its public fields and checks each move, the sync line and the node with
 * its tether. Tests set a pending action code, let act carry it out, then move the global game
 * clock on and let think choose the next code, so the clock must advance before the calls that
 * read it. Most tests run on a single boss; the sync tests pass one boss's line to a second one
 * that plays the remote copy. Random choices are covered by repeating a decision many times and
 * comparing the set of results. Moves that fire nothing are checked by comparing the size of the
 * shared shot list before and after.
 */
#include "game/bosses/fat_bro.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/beam_span.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/g_node.h"
#include "game/render/drawable.h"

namespace {

class FatBroTest : public enemy_testing::EnemyWorld {
 protected:
  void TearDown() override {
    // The flag is a global that the health test changes, so it is put back here before the base
    // class cleans up; otherwise its last value would carry into later tests.
    reducedBossHealth = false;
    EnemyWorld::TearDown();
  }
  FatBro& bro(float x = 30, float y = 20) {
    auto* b = keep(new FatBro(155, x, y, 8, 8, {}));
    b->setup();
    // Full health keeps the first decision away from the health marks, so a test that wants a
    // damage skin or a special move has to lower hp itself.
    b->hp = b->maxHp;
    // Without gravity the body moves by the velocities it is given, so positions can be compared
    // closely.
    b->body->SetGravityScale(0);
    return *b;
  }
  // One frame of the fight: the draw, the think, the act and the world step.
  void frame(FatBro& b, b2Vec2 target = {0, 0}) {
    // The clock moves first so that draw, think and act share one time. The frame step is in
    // milliseconds while the world step takes seconds, hence the division by 1000.
    gameClocks.gameClock += gameClocks.frameStep;
    b.draw(gameClocks.gameClock, 1);
    b.think(target.x, target.y, gameClocks.gameClock);
    b.act(target.x, target.y, gameClocks.gameClock);
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
  }
  // Counts the body's fixtures of kind 15 and checks the filter of each one found; the hit shapes
  // are of kind 1 and are passed over.
  static int tetherSensors(const FatBro& b) {
    int n = 0;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) {
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(fixtureCategory(f), 0x1u);
        EXPECT_EQ(fixtureMask(f), 0x2u);
        ++n;
      }
    return n;
  }
  // The node fields of a sync line: created, state, x code, y code.
  static std::string nodeFields(const std::string& line) {
    // Steps back over four spaces from the end. Each search starts one place before the last space
    // found, or it would find the same one again. A line ending in " 1 0 1 0 0 0" gives "1 0 0 0".
    std::size_t at = line.size();
    for (int i = 0; i < 4; ++i) at = line.rfind(' ', at - 1);
    return line.substr(at + 1);
  }
  // One decision: the action time long past, then think.
  static int decide(FatBro& b) {
    b.pendingAction = 0;
    // A time this far in the past rules out any wait for the action delay, so the decision falls
    // in this very call without moving the clock.
    b.setActionTime(-1e9);
    b.think(0, 0, gameClocks.gameClock);
    return b.pendingAction;
  }
};

// With a step bonus of 0, level 6 gives s = 6: (6 * 0.5 * 0.5 + 1) * 23000 * 1.8 = 103500 with the
// flag off, and 134550 with it on, where 0.75 replaces 0.5.
TEST_F(FatBroTest, HealthFromTheBossLevelWithItsOwnFactor) {
  // The level factor is 1 up to D 4, then grows by 0.4 a level.
  const struct {
    int level;
    double factor;
  } levels[] = {{2, 1.0}, {4, 1.0}, {5, 1.4}, {6, 1.8}};
  for (const auto& c : levels)
    for (const bool reduced : {false, true}) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << " reduced " << reduced);
      reducedBossHealth = reduced;
      currentLevel.levelNumber = c.level;
      FatBro& b = bro();
      // The expected health is worked out from the level, so the difficulty must equal it before
      // the formula means anything.
      ASSERT_EQ(bossDifficulty(), c.level);
      const int s = c.level + currentLevel.bossStepBonus;
      EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.5 * (reduced ? 0.75 : 0.5) + 1) * 23000 * c.factor,
                  1.0);
    }
  currentLevel.levelNumber = 6;
  FatBro& b = bro();
  EXPECT_EQ(b.kind, 155);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_FLOAT_EQ(b.damageMultipliers[150], 0.5f);
  EXPECT_EQ(b.lingerTime, 4000);
  EXPECT_DOUBLE_EQ(b.actionDelay(), FatBro::kActionDelay);
  EXPECT_TRUE(b.getDrops({}).empty());
  EXPECT_EQ(b.body->GetFixtureList(), nullptr);  // only the hit shapes of the draw
  EXPECT_EQ(b.skin(), "damage0");
  EXPECT_EQ(b.currentAnimationIndex(), 12);
  ASSERT_TRUE(b.tether);
  EXPECT_EQ(b.tether->currentAnimation(0), 1);
  b.draw(gameClocks.gameClock, 1);
  int shapes = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureKind(f), 1);
    EXPECT_EQ(fixtureMask(f), 3098u);
    EXPECT_FALSE(f->IsSensor());
    ++shapes;
  }
  EXPECT_EQ(shapes, 6);  // arms, legs, body and wheel
  // The death time is set far ahead so that the draw still runs its course; the hit shapes must go
  // with death itself, not with the end of the corpse.
  b.dead = true;
  b.deathTime = gameClocks.gameClock + 1e6;  // still drawn
  b.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(b.body->GetFixtureList(), nullptr);
  // The call comes first: if it returns false, the state is read afterwards and must show that the
  // intro got under way.
  EXPECT_TRUE(b.startIntro() || b.introState != 0);
}

// Stands in for the skeleton: records every start and reports what plays.
struct ReplayProbe : spineDraw::GameDrawable {
  // Set by a start or directly by the test, which is how a chain the boss did not ask for is
  // imitated.
  int playing = 0;
  std::vector<int> started;
  bool playAnimationIndex(int number, bool, unsigned) override {
    started.push_back(number);
    playing = number;
    return true;
  }
  int currentAnimation(unsigned) override { return playing; }
};

TEST_F(FatBroTest, AChainedAnimationIsStoredAndStartedAgainOnce) {
  FatBro& b = bro();
  auto probe = std::make_unique<ReplayProbe>();
  // The reference is taken before the pointer is moved, since the boss owns the probe from then
  // on.
  ReplayProbe& p = *probe;
  b.drawable = std::move(probe);
  b.playAnimation(43);
  p.playing = 44;  // the skeleton went on from 43 to 44 by itself
  b.draw(gameClocks.gameClock, 1);
  // 43 comes from the explicit start and 44 from the draw, which saw that the playing index
  // differed from the stored one. On the next draw both are 44, so nothing is started.
  EXPECT_EQ(p.started, (std::vector<int>{43, 44}));
  EXPECT_EQ(b.animationIndex, 44);
  b.draw(gameClocks.gameClock + 16, 1);
  EXPECT_EQ(p.started.size(), 2u);  // unchanged: not started again
}

TEST_F(FatBroTest, OneHitPastEveryMarkGivesOneWearSkinPerDecisionInOrder) {
  FatBro& b = bro();
  // A fifth of full health lies below all three marks at once, yet each decision may take just one
  // of them.
  b.hp = b.maxHp / 5;
  std::vector<std::string> skins;
  std::set<int> specials;
  for (int i = 0; i < 3; ++i) {
    // Attack mode and the counter are reset each round, because reaching the attack limit would
    // turn a later decision into a change of place.
    b.attackMode = true;
    b.attacks = 0;
    // The specials are drawn from a pool in no fixed order, so they are collected in a set, while
    // the skins are compared in order.
    specials.insert(decide(b));
    skins.push_back(b.skin());
  }
  EXPECT_EQ(skins, (std::vector<std::string>{"damage1", "damage2", "damage3"}));
  EXPECT_EQ(specials, (std::set<int>{11, 21, 31}));  // each special move once
  EXPECT_TRUE(b.specialPool.empty());
  b.attackMode = true;
  b.attacks = 0;
  const int next = decide(b);
  EXPECT_TRUE(next == 41 || next == 61 || next == 51 || next == 71);
}

// Code 71 is expected from a corner but not from the centre cell; the other three codes come up in
// both.
TEST_F(FatBroTest, OrdinaryAttacksByCellAndAMoveAfterThree) {
  for (const bool centre : {true, false}) {
    SCOPED_TRACE(centre);
    FatBro& b = bro();
    b.column = centre ? 0 : 1;
    b.row = centre ? 0 : 1;
    std::set<int> seen;
    // Enough rounds to see each code: with four equally likely ones, the chance of missing a given
    // one in 80 draws is about 1 in 10 billion.
    for (int i = 0; i < 80; ++i) {
      b.attacks = 0;
      seen.insert(decide(b));
    }
    EXPECT_EQ(seen, centre ? (std::set<int>{41, 61, 51}) : (std::set<int>{41, 61, 51, 71}));
  }
  FatBro& b = bro();
  // The attack limit is 2, so the third decision in a row ends attack mode, asks for a new place
  // and sets the counter back to 0.
  for (int i = 0; i < 3; ++i) decide(b);
  EXPECT_FALSE(b.attackMode);
  EXPECT_TRUE(b.moveMode && b.choosePosition);
  EXPECT_EQ(b.attacks, 0);
}

TEST_F(FatBroTest, AMoveNeverTargetsTheCurrentCellAndGlidesThere) {
  // The five cells a move can choose from. With the current one left out four remain: from a
  // corner, the other three corners and the centre.
  const std::pair<int, int> cells[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0, 0}};
  for (const auto& [c, r] : cells) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    FatBro& b = bro();
    b.column = c;
    b.row = r;
    std::set<std::pair<int, int>> targets;
    for (int i = 0; i < 80; ++i) {
      b.attackMode = false;
      // Both flags are set again each round so that the decision picks a fresh target instead of
      // going on with the last one.
      b.moveMode = b.choosePosition = true;
      decide(b);
      targets.insert({b.targetColumn, b.targetRow});
    }
    EXPECT_EQ(targets.count({c, r}), 0u);
    EXPECT_EQ(targets.size(), 4u);  // from the centre, all four corners
  }
  FatBro& b = bro(30, 20);
  b.attackMode = false;
  b.moveMode = b.choosePosition = true;
  b.column = b.row = 1;
  // The target column starts out as 1, so the loop runs at least once. It repeats until the column
  // changes, because a move within the column, such as to (1, -1), would not show the hop checked
  // below.
  while (b.targetColumn == 1) {
    b.choosePosition = true;
    decide(b);
  }
  EXPECT_EQ(b.currentAnimationIndex(), 3);  // a change of column hops
  EXPECT_TRUE(b.afterImagesOn);
  // The limit of 5000 ms turns a glide that does not arrive into a failed check rather than an
  // endless loop.
  for (double t = 0; t < 5000 && b.moveMode; t += gameClocks.frameStep) {
    gameClocks.gameClock += gameClocks.frameStep;
    b.draw(gameClocks.gameClock, 1);
    b.think(0, 0, gameClocks.gameClock);
    b.act(0, 0, gameClocks.gameClock);
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
  }
  EXPECT_FALSE(b.moveMode);
  EXPECT_TRUE(b.attackMode);
  // On arrival the target becomes the current cell, and the next choice depends on that to leave
  // it out.
  EXPECT_EQ(b.column, b.targetColumn);
  const b2Vec2 goal = b.cellPoint(b.column, b.row);
  EXPECT_NEAR(b.x(), goal.x, 1e-3);
  EXPECT_NEAR(b.y(), goal.y, 1e-3);
  EXPECT_FALSE(b.afterImagesOn);
}

// Ten draws one millisecond apart, two units further each time, leave five images. At 150 ms the
// oldest possible image is 150 old and stays; at 215 ms even one from the last draw is 206 old and
// must be gone.
TEST_F(FatBroTest, AfterImagesStopAtFiveAndVanishWithin200Ms) {
  FatBro& b = bro();
  b.afterImagesOn = true;
  for (int i = 0; i < 10; ++i) {
    b.setPositionXY(30 + 2.0f * static_cast<float>(i), 20);
    b.draw(gameClocks.gameClock + i, 1);
  }
  EXPECT_EQ(b.afterImages.size(), 5u);
  // Switched off so that the two later draws can drop images but not add new ones.
  b.afterImagesOn = false;
  b.draw(gameClocks.gameClock + 150, 1);
  EXPECT_EQ(b.afterImages.size(), 5u);
  b.draw(gameClocks.gameClock + 215, 1);
  EXPECT_TRUE(b.afterImages.empty());
}

// From the slam's end, ticks come at 2, 4 and 6 seconds; after the third a pause of 6 seconds
// leads to code 12 again at 12 seconds, which makes one cycle.
TEST_F(FatBroTest, TheVolleyTimerRunsTwelveSecondCyclesAndKeepsAMovesCode) {
  FatBro& b = bro();
  b.pendingAction = 11;
  b.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 28);
  b.think(0, 0, gameClocks.gameClock + 1000);
  EXPECT_EQ(b.pendingAction, 0);  // the slam holds for 1500 ms
  const double t0 = gameClocks.gameClock + 1501;
  b.think(0, 0, t0);
  ASSERT_EQ(b.pendingAction, 12);
  b.act(0, 0, t0);
  EXPECT_TRUE(b.volleyOn);
  EXPECT_GE(b.getActionTime(), t0);
  std::vector<double> ticks;
  const std::size_t fired = pendingEnemyShots.size();
  for (double t = t0; t < t0 + 13000; t += 50) {
    // Code 42 stands for a running move up to 3000 ms, so the tick at about 2000 has something to
    // interrupt. Think swaps in 13 and act must put 42 back, or the move would be cut short by the
    // timer.
    b.pendingAction = t < t0 + 3000 ? 42 : 0;  // a move under way at the first tick
    b.think(0, 0, t);
    if (b.pendingAction == 13) {
      ticks.push_back(t - t0);
      b.act(0, 0, t);
      if (ticks.size() == 1) {
        EXPECT_EQ(b.pendingAction, 42);  // the move goes on
      }
    } else if (b.pendingAction == 12) {
      // Stored as a negative number to tell the slam's end step from the ticks in the same list;
      // the sign is turned back in the check.
      ticks.push_back(-(t - t0));
      b.act(0, 0, t);
    }
  }
  ASSERT_GE(ticks.size(), 4u);
  // The clock moves in steps of 50 ms, so an event can be seen up to one step late; 60 allows for
  // that.
  EXPECT_NEAR(ticks[0], 2000, 60);
  EXPECT_NEAR(ticks[1], 4000, 60);
  EXPECT_NEAR(ticks[2], 6000, 60);
  EXPECT_NEAR(-ticks[3], 12000, 60);           // the pause ends with the slam's end step
  EXPECT_EQ(pendingEnemyShots.size(), fired);  // the ticks fire nothing
}

TEST_F(FatBroTest, ThePunchSeriesPunchesThreeTimesHalfADelayApartAndFiresNothing) {
  FatBro& b = bro();
  const std::size_t fired = pendingEnemyShots.size();
  b.pendingAction = 41;
  b.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 43);
  int pending = 0;
  std::vector<double> punches;  // the clock at each punch
  std::vector<int> shown;       // the animation each punch shows
  // The frame limit keeps a series that does not finish from hanging the test.
  for (int i = 0; i < 600 && b.currentAnimationIndex() != 45; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    // The skeleton has to be advanced by hand here, since the loop makes no draw; this is what
    // carries animation 43 on to 44.
    b.drawable->update(gameClocks.gameClock);
    b.think(0, 0, gameClocks.gameClock);
    // Read before act, because the closing step clears the code. After the loop it therefore still
    // holds the code the series ended on.
    pending = b.pendingAction;
    const double before = b.getActionTime();
    b.act(0, 0, gameClocks.gameClock);
    // A punch is recognised by act changing the action time. The closing change to 45 leaves that
    // time alone, otherwise a fourth entry would appear.
    if (b.getActionTime() != before) {
      punches.push_back(gameClocks.gameClock);
      shown.push_back(b.currentAnimationIndex());
    }
  }
  EXPECT_EQ(b.currentAnimationIndex(), 45);
  EXPECT_EQ(b.pendingAction, 0);
  EXPECT_EQ(pending, 42);
  EXPECT_EQ(shown, (std::vector<int>{44, 44, 44}));
  ASSERT_EQ(punches.size(), 3u);
  // Half a delay apart, not a frame.
  EXPECT_NEAR(punches[1] - punches[0], 500, gameClocks.frameStep + 1e-6);
  EXPECT_NEAR(punches[2] - punches[1], 500, gameClocks.frameStep + 1e-6);
  EXPECT_EQ(pendingEnemyShots.size(), fired);
}

TEST_F(FatBroTest, TheMovesAfterTheChainedAnimationsEndTheirStepAndFireNothing) {
  // Each row holds the start code, the animation it plays, the one the skeleton chains to, the
  // code think sets once that plays, and the animation left after that code is carried out.
  const struct {
    int start, first, chained, followUp, ends;
  } cases[] = {
      {31, 10, 11, 32, 27},
      {71, 67, 68, 72, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    FatBro& b = bro();
    const std::size_t fired = pendingEnemyShots.size();
    b.pendingAction = c.start;
    b.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(b.currentAnimationIndex(), c.first);
    int pending = 0;
    for (int i = 0; i < 600 && pending != c.followUp; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      b.drawable->update(gameClocks.gameClock);
      b.think(0, 0, gameClocks.gameClock);
      pending = b.pendingAction;
    }
    ASSERT_EQ(pending, c.followUp);
    EXPECT_EQ(b.currentAnimationIndex(), c.chained);
    // Moving the action time into the past means the value checked below can only have been
    // written by act.
    b.setActionTime(-1e9);
    b.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(b.pendingAction, 0);
    EXPECT_EQ(b.getActionTime(), gameClocks.gameClock);
    // The row for 31 goes on to animation 27, while the one for 71 stays on its chained animation
    // 68.
    EXPECT_EQ(b.currentAnimationIndex(), c.ends);
    EXPECT_EQ(pendingEnemyShots.size(), fired);
  }
}

// The series must not depend on the cell, so each case puts the boss elsewhere and expects the
// same codes, animations and number of ticks.
TEST_F(FatBroTest, TheCannonSeriesTicksThreeTimesFromEveryCellAndFiresNothing) {
  const struct { int row, column; } cases[] = {{0, 0}, {2, -1}, {1, -1}, {1, 1}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
    FatBro& b = bro();
    b.row = c.row;
    b.column = c.column;
    b.speedFactor = 2;
    const std::size_t fired = pendingEnemyShots.size();
    b.pendingAction = 51;
    b.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(b.currentAnimationIndex(), 31);
    int pending = 0;
    std::vector<double> ticks;
    std::vector<int> shown;  // the animation each tick shows
    for (int i = 0; i < 600 && b.currentAnimationIndex() != 34; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      b.drawable->update(gameClocks.gameClock);
      b.think(0, 0, gameClocks.gameClock);
      pending = b.pendingAction;
      const double before = b.getActionTime();
      b.act(0, 0, gameClocks.gameClock);
      if (b.getActionTime() != before) {
        ticks.push_back(gameClocks.gameClock);
        shown.push_back(b.currentAnimationIndex());
      }
    }
    EXPECT_EQ(b.currentAnimationIndex(), 34);
    EXPECT_EQ(b.pendingAction, 0);
    EXPECT_EQ(pending, 52);
    EXPECT_EQ(shown, (std::vector<int>{32, 32, 32}));
    ASSERT_EQ(ticks.size(), 3u);
    // The gap is a fifth of the boss's own action delay, read through the method because the speed
    // factor is changed above; a delay of 1000 ms would give 200.
    EXPECT_NEAR(ticks[1] - ticks[0], b.actionDelay() / 5, gameClocks.frameStep + 1e-6);
    EXPECT_NEAR(ticks[2] - ticks[1], b.actionDelay() / 5, gameClocks.frameStep + 1e-6);
    EXPECT_EQ(pendingEnemyShots.size(), fired);
  }
}

TEST_F(FatBroTest, TheDashSeriesAimsEachDashAtTheTargetAndFiresNothing) {
  FatBro& b = bro(30, 20);
  // The offset from the boss is (3, 4) with length 5, which gives the unit direction (0.6, 0.8)
  // and, at a dash speed of 10, the velocity (6, 8).
  const b2Vec2 target(33, 24);  // to the right, (0.6, 0.8) away
  const std::size_t fired = pendingEnemyShots.size();
  b.pendingAction = 61;
  b.act(target.x, target.y, gameClocks.gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 33);
  int dashes = 0;
  float travelled = 0;
  for (int i = 0; i < 2000 && b.currentAnimationIndex() != 36; ++i) {
    // The world is not stepped in this test, so the boss stays in place and each aim gives the
    // same direction. The distance is summed from the velocity instead.
    travelled += b.velocity().Length() * static_cast<float>(gameClocks.frameStep / 1000);
    gameClocks.gameClock += gameClocks.frameStep;
    b.drawable->update(gameClocks.gameClock);
    b.think(target.x, target.y, gameClocks.gameClock);
    // Looked at between think and act, when a dash has just been aimed, so each one is counted
    // once.
    if (b.pendingAction == 63 && b.aimAgain) {
      ++dashes;
      EXPECT_NEAR(b.dashDirection.x, 0.6f, 1e-5);
      EXPECT_NEAR(b.dashDirection.y, 0.8f, 1e-5);
      EXPECT_NEAR(b.velocity().x, 0.6f * b.dashSpeed, 1e-3);
      EXPECT_NEAR(b.velocity().y, 0.8f * b.dashSpeed, 1e-3);
    }
    b.act(target.x, target.y, gameClocks.gameClock);
  }
  EXPECT_EQ(b.currentAnimationIndex(), 36);
  EXPECT_EQ(dashes, 3);
  // At a speed of 10, five units stand for more than half a second of dashing in total; a velocity
  // that lasted a single frame would fall far short.
  EXPECT_GT(travelled, 5);  // each dash runs for the rest of its tick
  EXPECT_FALSE(b.dashArmed);
  EXPECT_EQ(b.facing, 3.14159265f);  // faces the target on the right
  EXPECT_EQ(pendingEnemyShots.size(), fired);
}

// Node-created is sent once: the first line ends in "1 0 0 0" and writing it clears the flag, so
// the next line ends in four zeros.
TEST_F(FatBroTest, TheSyncLineRoundTripsAndSendsTheNodeFieldsOnce) {
  FatBro& host = bro(31, 22);
  host.facingFlag = true;
  host.pendingAction = 22;
  host.act(0, 0, gameClocks.gameClock);
  const std::string line = host.writeSync();
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) + " 31.0000 22.0000 1 12 0.0000 1 0 1 0 0 0");
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 8), " 0 0 0 0");
  FatBro& peer = bro(0, 0);
  // The search starts at the unit number, just after "pse ", so what is left begins with the x
  // position, where readSync expects its cursor. The copy must outlive the call, as the cursor
  // points into it.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.remote);
  EXPECT_TRUE(peer.facingFlag);
  EXPECT_TRUE(peer.nodeMode);
}

TEST_F(FatBroTest, TheNodeMoveDeploysANodeAtTheChestJoinedByATetherThatSwitchesEveryTwoSeconds) {
  FatBro& b = bro(30, 20);
  b.pendingAction = 21;
  b.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 29);
  b.think(0, 0, gameClocks.gameClock + 1000);
  EXPECT_EQ(b.pendingAction, 0);  // the deploy takes 1500 ms
  gameClocks.gameClock += 1501;
  b.think(0, 0, gameClocks.gameClock);
  ASSERT_EQ(b.pendingAction, 22);
  b.act(0, 0, gameClocks.gameClock);
  ASSERT_NE(b.node, nullptr);
  EXPECT_TRUE(b.nodeMode);
  EXPECT_EQ(b.node->kind, GNode::kTypeId);
  const spineDraw::Vec2 chest = b.drawable->getBonePosition("chest", b.facingFlag, false);
  EXPECT_EQ(b.chestOffset, b2Vec2(chest.x, chest.y));
  // A zero offset would let the position checks below pass for a node placed at the body's centre.
  EXPECT_NE(b.chestOffset, b2Vec2(0, 0));
  EXPECT_NEAR(b.node->x(), 30 + chest.x, 1e-4);
  EXPECT_NEAR(b.node->y(), 20 + chest.y, 1e-4);
  EXPECT_TRUE(b.node->secondVisible);  // live
  EXPECT_EQ(b.tether->currentAnimation(0), 1);
  // Writing this line also uses up node-created, which is why the later line starts with 0.
  EXPECT_EQ(nodeFields(b.writeSync()), "1 0 0 0");
  const double made = gameClocks.gameClock;

  // The tether comes on by itself: then, and only then, its sensor runs
  // from the body along the tether.
  int sensorsWhileStarting = 0;
  // The limit stays under the two seconds after which the node switches off, so the wait cannot
  // run into that change.
  while (b.tether->currentAnimation(0) != 2 && gameClocks.gameClock < made + 1900) {
    frame(b, {60, 20});
    if (b.tether->currentAnimation(0) == 1) sensorsWhileStarting += tetherSensors(b);
  }
  ASSERT_EQ(b.tether->currentAnimation(0), 2);
  EXPECT_EQ(sensorsWhileStarting, 0);
  // The sensor is looked for one frame after the tether's animation has become 2, not in the frame
  // that first shows it.
  frame(b, {60, 20});
  ASSERT_EQ(tetherSensors(b), 1);
  const b2Vec2 c = b.getPosition() + b.chestOffset, n = b.node->getPosition();
  EXPECT_GT(n.x, 30 + chest.x);  // it drifts after the target
  const BeamSpan span = beamSpan(c, n);
  // The tether is placed in the draw, and the rest of the frame can still move both ends, so a
  // small difference is allowed.
  EXPECT_NEAR(b.tetherMidpoint.x, span.midpoint.x, 0.05);
  EXPECT_NEAR(b.tetherMidpoint.y, span.midpoint.y, 0.05);
  // The tether drawable is turned to the span.
  EXPECT_NEAR(b.tether->getBoneRotation("root", false, false), span.angle, 1);
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 15) {
      // The centroid is in body coordinates, so the strip's middle is compared with half the
      // vector from chest to node, not with a world point.
      const b2Vec2 centre = static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid;
      EXPECT_NEAR(centre.x, 0.5f * (n - c).x, 0.05);
      EXPECT_NEAR(centre.y, 0.5f * (n - c).y, 0.05);
    }
  // The position goes out in thousandths above a million.
  b.act(60, 20, gameClocks.gameClock);
  const std::string live = b.writeSync();
  const b2Vec2 at = b.node->getPosition();
  // A coordinate of 40.5 is sent as 1040500. The added million means that 0, which a place near
  // the spawn could otherwise produce, is free to mean that no place was sent.
  EXPECT_EQ(nodeFields(live), "0 0 " + std::to_string(static_cast<int>(at.x * 1000 + 1000000)) + " " +
                                  std::to_string(static_cast<int>(at.y * 1000 + 1000000)));

  // Two seconds live, then switched off for two, then on again.
  std::vector<std::pair<int, double>> states;
  // The window has to close before the 6000 ms mark after the node was made, when a third switch
  // would be due and break the count of two.
  for (double until = gameClocks.gameClock + 4500; gameClocks.gameClock < until;) {
    frame(b, {60, 20});
    const std::string line = b.writeSync();
    // Skips the created digit and its space; the number parse stops at the next space, so just the
    // state is read.
    const int state = std::stoi(nodeFields(line).substr(2));
    if (state) states.push_back({state, gameClocks.gameClock - made});
    if (state == 1) {
      EXPECT_FALSE(b.node->secondVisible);
      EXPECT_EQ(b.tether->currentAnimation(0), 4);
      EXPECT_EQ(tetherSensors(b), 0);
    }
  }
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].first, 1);
  EXPECT_NEAR(states[0].second, 2000, gameClocks.frameStep + 1);
  EXPECT_EQ(states[1].first, 2);
  // Each switch waits for the next frame and the second is timed from the first, so the lateness
  // of both can add up.
  EXPECT_NEAR(states[1].second, 4000, 2 * gameClocks.frameStep + 1);
  EXPECT_TRUE(b.node->secondVisible);
}

TEST_F(FatBroTest, ABrokenNodeDropsTheTetherAndItsRestoringBringsItBack) {
  FatBro& b = bro(30, 20);
  b.pendingAction = 22;
  // Code 22 is carried out directly, which makes the node without the 1500 ms deploy.
  b.act(0, 0, gameClocks.gameClock);
  while (b.tether->currentAnimation(0) != 2) frame(b);
  frame(b);
  ASSERT_EQ(tetherSensors(b), 1);
  // Written for its side effect: it uses up node-created, so that the line checked after the break
  // starts with 0.
  b.writeSync();
  b.node->onEvent(159);  // a stun shot holds it
  ASSERT_TRUE(b.node->stunned);
  frame(b);
  EXPECT_EQ(nodeFields(b.writeSync()).substr(0, 4), "0 3 ");
  EXPECT_EQ(b.tether->currentAnimation(0), 4);
  EXPECT_EQ(tetherSensors(b), 0);
  EXPECT_FALSE(b.node->stunFlag2);  // taken
  // Broken, it is not switched on and off; after 4 seconds it restores itself.
  std::vector<int> states;
  // The time covers the restoring at 4 seconds plus a little. A timed switch during the break
  // would show up as an extra 1 or 2 in the list.
  for (double until = gameClocks.gameClock + 4200; gameClocks.gameClock < until;) {
    frame(b);
    if (const int s = std::stoi(nodeFields(b.writeSync()).substr(2))) states.push_back(s);
  }
  EXPECT_EQ(states, std::vector<int>{4});
  EXPECT_FALSE(b.node->stunned);
  EXPECT_FALSE(b.node->released);
  EXPECT_EQ(b.tether->currentAnimation(0), 1);  // coming on again
  // Its end takes the node and the tether's sensor away.
  b.stopSound();
  EXPECT_EQ(b.node, nullptr);
  EXPECT_EQ(tetherSensors(b), 0);
  EXPECT_EQ(b.tether->currentAnimation(0), 1);
  frame(b);  // nothing left to update
}

TEST_F(FatBroTest, APeerBuildsTheNodeAndFollowsItsStatesAndPlace) {
  FatBro& host = bro(31, 22);
  host.pendingAction = 22;
  host.act(0, 0, gameClocks.gameClock);
  FatBro& peer = bro(0, 0);
  const auto apply = [&](const std::string& line) {
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    // Each line gets a new key and the current time, so the peer sees it as a new message rather
    // than as part of the one before.
    ++sUnit::syncKey;
    sUnit::syncTime = gameClocks.gameClock;
    peer.readSync(&cursor);
  };
  apply(host.writeSync());
  ASSERT_NE(peer.node, nullptr);
  EXPECT_TRUE(peer.nodeMode);
  EXPECT_TRUE(peer.node->secondVisible);
  // Kept for its address alone, to show later that the state changes worked on the same node; the
  // peer still owns it.
  GNode* first = peer.node.get();
  const struct {
    int state;
    bool awake, stunned;
    int tether;
  } states[] = {{1, false, false, 4}, {2, true, false, 1}, {3, false, true, 4}, {4, true, false, 1}};
  // The order matters: one peer goes through off, on, broken and restored, so each row has to undo
  // what the row before it left.
  for (const auto& s : states) {
    SCOPED_TRACE(s.state);
    apply("pse 1 31.0000 22.0000 0 12 0.0000 0 0 0 " + std::to_string(s.state) + " 1040500 1020250");
    EXPECT_EQ(peer.node->secondVisible, s.awake);
    EXPECT_EQ(peer.node->stunned, s.stunned);
    EXPECT_EQ(peer.tether->currentAnimation(0), s.tether);
  }
  EXPECT_EQ(peer.node.get(), first);  // no new node without node-created
  ASSERT_FALSE(peer.node->trail.empty());
  // The sent codes are turned back by taking off the million and dividing by 1000: 1040500 gives
  // 40.5 and 1020250 gives 20.25.
  EXPECT_FLOAT_EQ(peer.node->trail.front().x, 40.5f);
  EXPECT_FLOAT_EQ(peer.node->trail.front().y, 20.25f);
  // A line without a node place leaves the node's trail alone.
  const std::size_t samples = peer.node->trail.size();
  // Zeros in the place fields mean that none was sent; decoding them anyway would add a sample
  // about a thousand units away.
  apply("pse 1 31.0000 22.0000 0 12 0.0000 0 0 0 0 0 0");
  EXPECT_EQ(peer.node->trail.size(), samples);
  // The peer's tether follows the copy's node in the draw.
  peer.draw(gameClocks.gameClock + gameClocks.frameStep, 1);
  const BeamSpan span = beamSpan(peer.getPosition() + peer.chestOffset, peer.node->getPosition());
  // Exact equality holds here because nothing moves either end between the draw and the check.
  EXPECT_EQ(peer.tetherMidpoint, span.midpoint);
}

}  // namespace
