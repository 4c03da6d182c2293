#include "game/bosses/fat_bro.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

class FatBroTest : public enemy_testing::EnemyWorld {
 protected:
  void TearDown() override {
    reducedBossHealth = false;
    EnemyWorld::TearDown();
  }
  FatBro& bro(float x = 30, float y = 20) {
    auto* b = keep(new FatBro(155, x, y, 8, 8, {}));
    b->setup();
    b->hp = b->maxHp;
    b->body->SetGravityScale(0);
    return *b;
  }
  // One decision: the action time long past, then think.
  static int decide(FatBro& b) {
    b.pendingAction = 0;
    b.setActionTime(-1e9);
    b.think(0, 0, gameClock);
    return b.pendingAction;
  }
};

TEST_F(FatBroTest, HealthFromTheBossLevelWithItsOwnFactor) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    reducedBossHealth = reduced;
    levelNumber = 6;
    FatBro& b = bro();
    const int d = bossDifficulty(), s = d + bossStepBonus;
    EXPECT_NEAR(static_cast<double>(b.maxHp),
                (s * 0.5 * (reduced ? 0.75 : 0.5) + 1) * 23000 * (1 + 0.4 * (d - 4)), 1.0);
  }
  FatBro& b = bro();
  EXPECT_EQ(b.kind, 155);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_FLOAT_EQ(b.damageMultipliers[150], 0.5f);
  EXPECT_EQ(b.lingerTime, 4000);
  EXPECT_TRUE(b.getDrops({}).empty());
  EXPECT_EQ(b.body->GetFixtureList(), nullptr);  // only the hit shapes of the draw
  EXPECT_EQ(b.skin(), "damage0");
  EXPECT_EQ(b.currentAnimationIndex(), 12);
  ASSERT_TRUE(b.tether);
  EXPECT_EQ(b.tether->currentAnimation(0), 1);
  b.draw(gameClock, 1);
  int shapes = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureKind(f), 1);
    EXPECT_EQ(fixtureMask(f), 3098u);
    EXPECT_FALSE(f->IsSensor());
    ++shapes;
  }
  EXPECT_EQ(shapes, 6);  // arms, legs, body and wheel
  b.dead = true;
  b.deathTime = gameClock + 1e6;  // still drawn
  b.draw(gameClock, 1);
  EXPECT_EQ(b.body->GetFixtureList(), nullptr);
  EXPECT_TRUE(b.startIntro() || b.introState != 0);
}

TEST_F(FatBroTest, OneHitPastEveryMarkGivesOneWearSkinPerDecisionInOrder) {
  FatBro& b = bro();
  b.hp = b.maxHp / 5;
  std::vector<std::string> skins;
  std::set<int> specials;
  for (int i = 0; i < 3; ++i) {
    b.attackMode = true;
    b.attacks = 0;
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

TEST_F(FatBroTest, OrdinaryAttacksByCellAndAMoveAfterThree) {
  for (const bool centre : {true, false}) {
    SCOPED_TRACE(centre);
    FatBro& b = bro();
    b.column = centre ? 0 : 1;
    b.row = centre ? 0 : 1;
    std::set<int> seen;
    for (int i = 0; i < 80; ++i) {
      b.attacks = 0;
      seen.insert(decide(b));
    }
    EXPECT_EQ(seen, centre ? (std::set<int>{41, 61, 51}) : (std::set<int>{41, 61, 51, 71}));
  }
  FatBro& b = bro();
  for (int i = 0; i < 3; ++i) decide(b);
  EXPECT_FALSE(b.attackMode);
  EXPECT_TRUE(b.moveMode && b.choosePosition);
  EXPECT_EQ(b.attacks, 0);
}

TEST_F(FatBroTest, AMoveNeverTargetsTheCurrentCellAndGlidesThere) {
  const std::pair<int, int> cells[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0, 0}};
  for (const auto& [c, r] : cells) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    FatBro& b = bro();
    b.column = c;
    b.row = r;
    std::set<std::pair<int, int>> targets;
    for (int i = 0; i < 80; ++i) {
      b.attackMode = false;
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
  while (b.targetColumn == 1) {
    b.choosePosition = true;
    decide(b);
  }
  EXPECT_EQ(b.currentAnimationIndex(), 3);  // a change of column hops
  EXPECT_TRUE(b.afterImagesOn);
  for (double t = 0; t < 5000 && b.moveMode; t += frameStep) {
    gameClock += frameStep;
    b.draw(gameClock, 1);
    b.think(0, 0, gameClock);
    b.act(0, 0, gameClock);
    physicsWorld->Step(static_cast<float>(frameStep / 1000), 8, 3);
  }
  EXPECT_FALSE(b.moveMode);
  EXPECT_TRUE(b.attackMode);
  EXPECT_EQ(b.column, b.targetColumn);
  const b2Vec2 goal = b.cellPoint(b.column, b.row);
  EXPECT_NEAR(b.x(), goal.x, 1e-3);
  EXPECT_NEAR(b.y(), goal.y, 1e-3);
  EXPECT_FALSE(b.afterImagesOn);
}

TEST_F(FatBroTest, AfterImagesStopAtFiveAndVanishWithin200Ms) {
  FatBro& b = bro();
  b.afterImagesOn = true;
  for (int i = 0; i < 10; ++i) {
    b.setPositionXY(30 + 2.0f * static_cast<float>(i), 20);
    b.draw(gameClock + i, 1);
  }
  EXPECT_EQ(b.afterImages.size(), 5u);
  b.afterImagesOn = false;
  b.draw(gameClock + 150, 1);
  EXPECT_EQ(b.afterImages.size(), 5u);
  b.draw(gameClock + 215, 1);
  EXPECT_TRUE(b.afterImages.empty());
}

TEST_F(FatBroTest, TheVolleyTimerRunsTwelveSecondCyclesAndKeepsAMovesCode) {
  FatBro& b = bro();
  b.pendingAction = 11;
  b.act(0, 0, gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 28);
  b.think(0, 0, gameClock + 1000);
  EXPECT_EQ(b.pendingAction, 0);  // the slam holds for 1500 ms
  const double t0 = gameClock + 1501;
  b.think(0, 0, t0);
  ASSERT_EQ(b.pendingAction, 12);
  b.act(0, 0, t0);
  EXPECT_TRUE(b.volleyOn);
  EXPECT_GE(b.getActionTime(), t0);
  std::vector<double> ticks;
  std::size_t records = b.shots.size();
  for (double t = t0; t < t0 + 13000; t += 50) {
    b.pendingAction = t < t0 + 3000 ? 42 : 0;  // a move under way at the first tick
    b.think(0, 0, t);
    if (b.pendingAction == 13) {
      ticks.push_back(t - t0);
      b.act(0, 0, t);
      if (ticks.size() == 1) {
        EXPECT_EQ(b.pendingAction, 42);  // the move goes on
      }
    } else if (b.pendingAction == 12) {
      ticks.push_back(-(t - t0));
      b.act(0, 0, t);
    }
  }
  ASSERT_GE(ticks.size(), 4u);
  EXPECT_NEAR(ticks[0], 2000, 60);
  EXPECT_NEAR(ticks[1], 4000, 60);
  EXPECT_NEAR(ticks[2], 6000, 60);
  EXPECT_NEAR(-ticks[3], 12000, 60);  // the pause ends with the slam's end step
  EXPECT_EQ(b.shots.size(), records + 3);
  EXPECT_EQ(b.shots[records].point, b.getPosition() + b2Vec2(0, 1.5f));
}

TEST_F(FatBroTest, ThePunchSeriesRecordsThreeAimsAndFiresNothing) {
  FatBro& b = bro();
  const std::size_t fired = pendingEnemyShots.size();
  b.pendingAction = 41;
  b.act(0, 0, gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 43);
  int pending = 0;
  for (int i = 0; i < 600 && b.currentAnimationIndex() != 45; ++i) {
    gameClock += frameStep;
    b.drawable->update(gameClock);
    b.think(0, 0, gameClock);
    pending = b.pendingAction;
    b.act(0, 0, gameClock);
  }
  EXPECT_EQ(b.currentAnimationIndex(), 45);
  EXPECT_EQ(pending, 42);
  ASSERT_EQ(b.shots.size(), 3u);
  const float sign = b.facingFlag ? -1.0f : 1.0f;
  EXPECT_EQ(b.shots[0].direction, b2Vec2(sign * 1, 0));
  EXPECT_EQ(b.shots[1].direction, b2Vec2(sign * 0.8f, 0.3f));
  EXPECT_EQ(b.shots[2].direction, b2Vec2(sign * 0.8f, -0.3f));
  EXPECT_EQ(pendingEnemyShots.size(), fired);
}

TEST_F(FatBroTest, TheCannonSeriesAimsByCellDuesASecondShotAndFiresNothing) {
  const struct {
    int row, column;
    b2Vec2 direction;
  } cases[] = {
      {0, 0, {0, 1}}, {2, -1, {0, 1}}, {1, -1, {1, 0.2f}}, {1, 1, {-1, 0.2f}}, {1, 0, {0, 0.2f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
    FatBro& b = bro();
    b.row = c.row;
    b.column = c.column;
    b.speedFactor = 2;
    const std::size_t fired = pendingEnemyShots.size();
    b.pendingAction = 51;
    b.act(0, 0, gameClock);
    EXPECT_EQ(b.currentAnimationIndex(), 31);
    std::vector<double> ticks;
    for (int i = 0; i < 600 && b.currentAnimationIndex() != 34; ++i) {
      gameClock += frameStep;
      b.drawable->update(gameClock);
      b.think(0, 0, gameClock);
      const std::size_t before = b.shots.size();
      b.act(0, 0, gameClock);
      if (b.shots.size() > before) ticks.push_back(gameClock);
    }
    EXPECT_EQ(b.currentAnimationIndex(), 34);
    EXPECT_EQ(b.pendingAction, 0);
    ASSERT_EQ(b.shots.size(), 3u);
    for (const auto& shot : b.shots) {
      EXPECT_EQ(shot.code, 52);
      EXPECT_EQ(shot.direction, c.direction);
    }
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(b.shots[k].at, ticks[k] + 100);  // 200 ms / speed 2
    EXPECT_NEAR(ticks[1] - ticks[0], b.actionDelay() / 5, frameStep + 1e-6);
    EXPECT_EQ(pendingEnemyShots.size(), fired);
  }
}

TEST_F(FatBroTest, TheDashSeriesAimsEachDashAtTheTargetAndFiresNothing) {
  FatBro& b = bro(30, 20);
  // The boss has no base delay of its own; with none its ticks come every
  // frame, before a dash can start, so this gives it one.
  b.actionInterval = 1000;
  const b2Vec2 target(33, 24);  // to the right, (0.6, 0.8) away
  const std::size_t fired = pendingEnemyShots.size();
  b.pendingAction = 61;
  b.act(target.x, target.y, gameClock);
  EXPECT_EQ(b.currentAnimationIndex(), 33);
  int dashes = 0;
  for (int i = 0; i < 2000 && b.currentAnimationIndex() != 36; ++i) {
    gameClock += frameStep;
    b.drawable->update(gameClock);
    b.think(target.x, target.y, gameClock);
    if (b.pendingAction == 63 && b.aimAgain) {
      ++dashes;
      EXPECT_NEAR(b.velocity().x, 0.6f * b.dashSpeed, 1e-3);
      EXPECT_NEAR(b.velocity().y, 0.8f * b.dashSpeed, 1e-3);
    }
    b.act(target.x, target.y, gameClock);
  }
  EXPECT_EQ(b.currentAnimationIndex(), 36);
  EXPECT_EQ(dashes, 3);
  EXPECT_FALSE(b.dashArmed);
  EXPECT_EQ(b.facing, 3.14159265f);  // faces the target on the right
  ASSERT_EQ(b.shots.size(), 3u);
  for (const auto& shot : b.shots) {
    EXPECT_EQ(shot.code, 63);
    EXPECT_NEAR(shot.direction.x, 0.6f, 1e-5);
    EXPECT_NEAR(shot.direction.y, 0.8f, 1e-5);
  }
  EXPECT_EQ(pendingEnemyShots.size(), fired);
}

TEST_F(FatBroTest, TheSyncLineRoundTripsAndSendsTheNodeFieldsOnce) {
  FatBro& host = bro(31, 22);
  host.facingFlag = true;
  host.pendingAction = 22;
  host.act(0, 0, gameClock);
  const std::string line = host.writeSync();
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) + " 31.0000 22.0000 1 12 0.0000 1 0 1 0 0 0");
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 8), " 0 0 0 0");
  FatBro& peer = bro(0, 0);
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.remote);
  EXPECT_TRUE(peer.facingFlag);
  EXPECT_TRUE(peer.nodeMode);
}

}  // namespace
