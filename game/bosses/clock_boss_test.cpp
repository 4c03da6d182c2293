/*
 * Tests the clocks together, since their numbering, beat and volley sizes depend on who is in the
 * shared list and who still lives. The fixture builds clocks from the top down and steps the game
 * clock by hand. Some tests watch the beat hand out patterns, others push a pattern through act,
 * think and act again to see the tell and then the volley. Tests that loop over cases delete their
 * clocks after each one, so the next case starts with an empty list.
 */
#include "game/bosses/clock_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"

namespace {

// Level 3 is the default here because level 1 doubles the beat period; a test that wants the slow
// beat sets the level itself.
class ClockBossTest : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    currentLevel.levelNumber = 3;
  }
  void TearDown() override {
    // The base teardown has to come first: it deletes the clocks still owned, and their
    // destructors are what empty the list checked next.
    EnemyWorld::TearDown();  // deleting a clock takes it off the list
    EXPECT_TRUE(BossClock::instances.empty());
  }
  BossClock& clock(float x, float y) {
    auto* c = keep(new BossClock(x, y, 3, 3, 0));
    c->setup();
    // Full hit points make the clock count as living from the start, with its whole maximum to
    // lose.
    c->hp = c->maxHp;
    return *c;
  }
  // Four clocks from the top down: numbers 0 to 3.
  std::vector<BossClock*> quartet() {
    // The heights are 20, 16, 12 and 8, far more than the half unit that separates two numbers.
    // Each newcomer is the lowest so far, so the earlier clocks keep their numbers and the index
    // in this vector equals the clock's number.
    std::vector<BossClock*> out;
    for (int i = 0; i < 4; ++i) out.push_back(&clock(20, 20 - 4.0f * static_cast<float>(i)));
    return out;
  }
  static std::string name(BossClock& c) { return c.drawable->currentAnimationName(); }
  // Frames of think then act for every clock; returns which clocks were
  // handed a pattern, in order, with the time.
  struct Handout {
    int number, pattern;
    double at;
  };
  // Handouts are recorded and cleared here instead of being passed to act, so no tell starts and
  // no delayed code gets in the way of the count. Recording waits until every clock has thought,
  // so two conductors that give the same clock the same pattern in one frame leave a single entry.
  std::vector<Handout> beats(double ms) {
    std::vector<Handout> out;
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      for (BossClock* c : BossClock::instances) c->think(5, 5, gameClocks.gameClock);
      for (BossClock* c : BossClock::instances)
        if (c->pendingAction >= 1 && c->pendingAction <= 5) {
          out.push_back({c->number, c->pendingAction, gameClocks.gameClock});
          c->pendingAction = 0;
        }
    }
    return out;
  }
};

// The three think calls separate the two conditions: clock 0 with one clock alive, clock 1 with
// none alive, and then clock 0 with none alive. Only the last one may clear the flags, and it does
// so for both clocks.
TEST_F(ClockBossTest, WhenNoClockLivesClockZeroClearsEveryFlag) {
  BossClock& top = clock(10, 15);
  BossClock& bottom = clock(10, 5);
  ASSERT_EQ(top.number, 0);
  bottom.hp = 0;
  top.think(0, 0, gameClocks.gameClock + 100);  // one still lives: the flags stay
  EXPECT_TRUE(top.isFlaggedKind());
  EXPECT_TRUE(bottom.isFlaggedKind());
  top.hp = 0;
  bottom.think(0, 0, gameClocks.gameClock + 200);  // only clock 0 clears them
  EXPECT_TRUE(bottom.isFlaggedKind());
  top.think(0, 0, gameClocks.gameClock + 300);
  EXPECT_FALSE(top.isFlaggedKind());
  EXPECT_FALSE(bottom.isFlaggedKind());
}

// The second clock is built after the first but higher up, so the first must be renumbered from 0
// to 1, its eyes must change from "idleeyes1" to "idleeyes2", and the list must be reordered.
TEST_F(ClockBossTest, ClocksNumberThemselvesByHeightAndShareOneList) {
  BossClock& low = clock(10, 5);
  EXPECT_EQ(low.number, 0);
  EXPECT_EQ(low.kind, 161);
  EXPECT_EQ(low.unitRank, 3);
  EXPECT_EQ(low.maxHp, bossHealthAmount(15000, bossDifficulty()));
  EXPECT_EQ(low.lingerTime, 4000);
  EXPECT_DOUBLE_EQ(low.actionDelay(), 3000);
  EXPECT_TRUE(low.isFlaggedKind());
  EXPECT_EQ(low.body->GetGravityScale(), 0);
  for (const b2Fixture* f = low.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f) & 0x400u, 0u);
  EXPECT_EQ(low.eyes->currentAnimationName(), "idleeyes1");
  EXPECT_EQ(name(low), "idlegear");
  EXPECT_TRUE(low.getDrops({}).empty());
  // A higher clock joins: it is 0 now, and the list follows the numbers.
  BossClock& high = clock(10, 15);
  EXPECT_EQ(high.number, 0);
  EXPECT_EQ(low.number, 1);
  EXPECT_EQ(low.numberText, "2");
  EXPECT_EQ(low.eyes->currentAnimationName(), "idleeyes2");
  EXPECT_EQ(BossClock::instances, (std::vector<BossClock*>{&high, &low}));
  std::vector<double> current, maximum;
  low.hp = 7;
  BossClock::collectHealth(current, maximum);
  // Entries follow the clock numbers, so the high clock comes first although it joined last.
  EXPECT_EQ(current, (std::vector<double>{static_cast<double>(high.hp), 7}));
  EXPECT_EQ(maximum.size(), 2u);
}

// The expected period is the living count times 1000 ms, or times 2000 ms on level 1: four clocks
// give 4000 or 8000, one gives 1000. Running two periods and 100 ms more leaves room for two full
// beats.
TEST_F(ClockBossTest, TheBeatServesEachLivingClockOnceAPeriodOverN) {
  const struct {
    const char* what;
    int level, broken;
    double period;
  } cases[] = {
      {"four clocks: 4000 ms", 3, 0, 4000},
      {"one left: 1000 ms", 3, 3, 1000},
      {"level 1 doubles it", 1, 0, 8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    currentLevel.levelNumber = c.level;
    auto clocks = quartet();
    // Hit points are taken from the top, so the living clocks are the highest numbers and the
    // first turn belongs to number c.broken. The fallen clocks conduct as well, but in the same
    // phase, so their handouts coincide.
    for (int i = 0; i < c.broken; ++i) clocks[static_cast<std::size_t>(i)]->hp = 0;
    const int living = 4 - c.broken;
    const auto handed = beats(c.period * 2 + 100);
    ASSERT_GE(handed.size(), static_cast<std::size_t>(living * 2));
    // The first beat: the living clocks in number order, period / n apart.
    for (int i = 0; i < living; ++i) {
      EXPECT_EQ(handed[static_cast<std::size_t>(i)].number, c.broken + i);
      EXPECT_EQ(handed[static_cast<std::size_t>(i)].pattern, 1);
      if (i > 0) {
        // A turn can only fall on a frame, so the gap may be off by about one frame step.
        EXPECT_NEAR(handed[static_cast<std::size_t>(i)].at - handed[static_cast<std::size_t>(i - 1)].at,
                    c.period / living, gameClocks.frameStep + 1);
      }
    }
    // The next beat brings the next pattern, one period later.
    const Handout& next = handed[static_cast<std::size_t>(living)];
    EXPECT_EQ(next.pattern, 2);
    EXPECT_NEAR(next.at - handed[0].at, c.period, gameClocks.frameStep + 1);
    for (BossClock* k : clocks) {
      // The clock leaves the owned list before it is deleted, or teardown would delete it a second
      // time.
      owned.erase(std::find(owned.begin(), owned.end(), k));
      delete k;
    }
  }
}

TEST_F(ClockBossTest, ABrokenClockZeroConductsBesideTheLowestLivingClock) {
  auto clocks = quartet();
  clocks[0]->hp = 0;
  // Clock 0 starts 300 ms later and at pattern 3, so it gives out 3 first and 4 from about 3300
  // ms. Clock 1 gives out 1, then 2 from about 3000 ms and 3 from about 6000 ms. Within 7000 ms
  // patterns 1 and 4 therefore each come from one conductor, three times for three living clocks.
  clocks[0]->lastBeat = gameClocks.gameClock + 300;  // its own phase
  clocks[0]->patternCounter = 3;
  const auto handed = beats(7000);
  int ownBeat = 0, clockZerosBeat = 0;
  for (const Handout& h : handed) {
    EXPECT_NE(h.number, 0);                // the broken one gets no turn
    if (h.pattern == 1) ++ownBeat;         // clock 1's first beat
    if (h.pattern == 4) ++clockZerosBeat;  // clock 0's, 300 ms behind
  }
  EXPECT_EQ(ownBeat, 3);
  EXPECT_EQ(clockZerosBeat, 3);
  // A pattern that arrives while a delayed code waits replaces it.
  BossClock& c = *clocks[1];
  c.pendingAction = 2;
  c.act(5, 5, gameClocks.gameClock);
  EXPECT_EQ(c.delayedCode, 120);
  gameClocks.gameClock += 300;
  c.pendingAction = 3;
  c.act(5, 5, gameClocks.gameClock);
  EXPECT_EQ(c.delayedCode, 30);
  // The second tell restarted the wait, so 400 ms after it is too early although 700 ms have
  // passed since the first; 501 ms is enough.
  c.think(5, 5, gameClocks.gameClock + 400);
  EXPECT_EQ(c.pendingAction, 0);
  c.think(5, 5, gameClocks.gameClock + 501);
  EXPECT_EQ(c.pendingAction, 30);
}

// With n clocks alive the counts follow from the loops in act: 5 - n aimed shots or lobs, 9 - 2n
// beams, 11 - 2n fan shots, and three shots for the triple whatever n is.
TEST_F(ClockBossTest, EachPatternTellsThenAttacksByTheLivingCount) {
  const struct {
    const char* what;
    int pattern, living;
    int kind;
    std::size_t count;
    int sound;
  } cases[] = {
      {"aimed, four clocks", 1, 4, 226, 1, 448},
      {"aimed, one clock", 1, 1, 226, 4, 448},
      {"laser wall, four", 2, 4, 227, 1, 447},
      {"laser wall, one", 2, 1, 227, 7, 447},
      {"triple", 3, 2, 226, 3, 448},
      {"lobs, one", 4, 1, 274, 4, 448},
      {"lobs, four", 4, 4, 274, 1, 448},
      {"fan, one", 5, 1, 226, 9, 448},
      {"fan, four", 5, 4, 226, 3, 448},
      {"broken: the sound only", 5, 0, 0, 0, 448},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto clocks = quartet();
    // Clock 3 attacks because hit points are taken from the top, which leaves it alive in each
    // case but the last.
    BossClock& k = *clocks[3];
    for (int i = 0; i < 4 - c.living; ++i) clocks[static_cast<std::size_t>(i)]->hp = 0;
    if (c.living == 0) k.hp = 0;
    k.pendingAction = c.pattern;
    k.act(5, 5, gameClocks.gameClock);
    EXPECT_EQ(name(k), "shootgeartelleye");
    EXPECT_TRUE(soundQueued(445));
    // Counted after the tell, so the difference is the volley alone.
    const std::size_t before = pendingEnemyShots.size();
    gameClocks.gameClock += 501;
    k.think(5, 5, gameClocks.gameClock);
    k.act(5, 5, gameClocks.gameClock);
    EXPECT_EQ(name(k), "shootgear");
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), c.count);
    for (const sBullet* s : shots) EXPECT_EQ(s->kind, c.kind);
    EXPECT_TRUE(soundQueued(c.sound));
    if (c.pattern == 1 && c.living == 1) {
      // The speeds are 18 - 3k: 15 for k = 1 and 6 for k = 4.
      EXPECT_NEAR(shots[0]->velocity().Length(), 15, 1e-3);
      EXPECT_NEAR(shots[3]->velocity().Length(), 6, 1e-3);
    }
    if (c.pattern == 5 && c.living == 4) {
      // The middle shot of three goes straight left at speed 6.
      EXPECT_NEAR(shots[1]->velocity().x, -6, 1e-3);
    }
    for (const sBullet* s : shots) {
      if (c.kind == 274) {
        EXPECT_LE(s->velocity().Length(), 30.001f);
      }
    }
    // Queued sounds are dropped between cases, so a sound left over from one case cannot satisfy
    // the next.
    SoundSystem::resetState();
    for (BossClock* q : clocks) {
      owned.erase(std::find(owned.begin(), owned.end(), q));
      delete q;
    }
  }
}

TEST_F(ClockBossTest, AtZeroItBreaksSparksAndTheLastBrokenTakesTheKill) {
  auto clocks = quartet();
  EXPECT_EQ(BossClock::findMostRecent(), clocks[0]);  // an unbroken clock first
  // The clocks break out of list order and 100 ms apart, so the expected winner, clock 3, comes
  // from its brokenTime. hp alone does not set broken; that takes the draw call.
  for (int i : {2, 0, 1, 3}) {
    BossClock& c = *clocks[static_cast<std::size_t>(i)];
    c.hp = 0;
    gameClocks.gameClock += 100;
    c.draw(gameClocks.gameClock, 1);
    EXPECT_TRUE(c.broken);
  }
  EXPECT_EQ(name(*clocks[0]), "brokenidlegear");
  EXPECT_EQ(clocks[1]->eyes->currentAnimationName(), "brokenidleeyes2");
  EXPECT_TRUE(soundQueued(451));
  EXPECT_EQ(BossClock::findMostRecent(), clocks[3]);
  gameClocks.gameClock += 600;
  clocks[3]->draw(gameClocks.gameClock, 1);
  EXPECT_EQ(clocks[3]->lastSparkTime, gameClocks.gameClock);  // a new spark every 500 ms
  // A shooting clock breaks only once its shot is over.
  auto& more = clock(40, 40);
  more.hp = 0;
  more.playNamed(more.drawable.get(), "shootgear");
  more.draw(gameClocks.gameClock, 1);
  EXPECT_FALSE(more.broken);
}

// Clock 0 lobs with no upward speed, so its flight time depends on the height difference alone. At
// height difference 0 or -5 the time is held at 0.1 s; for a target 10 units away the slowest lob
// asks for 10 / 0.1 / 2 = 50, and the limit scales it to 30.
TEST_F(ClockBossTest, ClockZerosFlatLobsAtATargetLevelOrAboveFlyTowardItAtMost30) {
  const struct {
    const char* what;
    float above;
  } cases[] = {{"level with it: no time as written", 0}, {"above it: a negative time", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto clocks = quartet();
    BossClock& k = *clocks[0];  // the one lobbing flat
    for (std::size_t i = 1; i < 4; ++i) clocks[i]->hp = 0;
    const float tx = k.x() + 10, ty = k.y() + c.above;
    k.pendingAction = 4;
    k.act(tx, ty, gameClocks.gameClock);
    const std::size_t before = pendingEnemyShots.size();
    gameClocks.gameClock += 501;
    k.think(tx, ty, gameClocks.gameClock);
    k.act(tx, ty, gameClocks.gameClock);
    const auto shots = shotsSince(before);
    ASSERT_EQ(shots.size(), 4u);
    for (const sBullet* s : shots) {
      EXPECT_EQ(s->kind, 274);
      const b2Vec2 v = s->velocity();
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
      EXPECT_GT(v.x, 0);                  // toward the target on its right
      EXPECT_NEAR(v.Length(), 30, 1e-3);  // a tenth of a second asks for more: held at 30
    }
    SoundSystem::resetState();
    for (BossClock* q : clocks) {
      owned.erase(std::find(owned.begin(), owned.end(), q));
      delete q;
    }
  }
}

TEST_F(ClockBossTest, ADeletedClockLeavesTheListTheOthersConsult) {
  auto clocks = quartet();
  // All broken, clock 2 last: the kill would go to it.
  const double broken[] = {100, 200, 400, 300};
  for (std::size_t i = 0; i < 4; ++i) {
    clocks[i]->hp = 0;
    clocks[i]->brokenTime = broken[i];
  }
  ASSERT_EQ(BossClock::findMostRecent(), clocks[2]);
  owned.erase(std::find(owned.begin(), owned.end(), clocks[2]));
  delete clocks[2];
  ASSERT_EQ(BossClock::instances.size(), 3u);
  EXPECT_EQ(BossClock::findMostRecent(), clocks[3]);
  std::vector<double> current, maximum;
  BossClock::collectHealth(current, maximum);
  // Number 2 is now a gap: the others are not renumbered on deletion, and collectHealth simply
  // adds nothing for it.
  EXPECT_EQ(current.size(), 3u);
  EXPECT_EQ(BossClock::livingCount(), 0);
  // The others still think and beat without it.
  clocks[1]->hp = clocks[1]->maxHp;
  EXPECT_EQ(BossClock::livingCount(), 1);
  beats(2000);
}

TEST_F(ClockBossTest, TheSyncLineCarriesTheAnimationAndThreeZeros) {
  BossClock& host = clock(12, 5);
  // Both clocks stand at the same height, so both are number 0; the tell's name contains no number
  // and reads the same on either.
  BossClock& peer = clock(3, 5);
  host.pendingAction = 1;
  host.act(5, 5, gameClocks.gameClock);
  const std::string line = host.writeSync();
  // Searching from index 4 starts at the unit number after "pse ", so the cut leaves the fields
  // that readSync expects.
  EXPECT_EQ(line.substr(line.find(' ', 4) + 1), "12.0000 5.0000 0 shootgeartelleye 0.0000 0 0 0 0 0");
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(name(peer), "shootgeartelleye");
  // A line that ends before the animation name must leave the current animation in place.
  std::string shortLine = "1 2";
  cursor = shortLine.data();
  peer.readSync(&cursor);
  EXPECT_EQ(name(peer), "shootgeartelleye");
}

}  // namespace
