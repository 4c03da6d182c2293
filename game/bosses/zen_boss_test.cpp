/*
 * Drives one boss through a simulated arena without a renderer and checks its health, sounds,
 * bullets, state order and sync line. Most tests take a fresh boss and either set its state, flags
 * or pending action by hand and call think or act once, or let whole frames run and record the
 * states it passes through. Time is the global game clock, which the tests advance themselves, so
 * timers and waits run to the millisecond. Bullets and sounds are read back from global queues, so
 * bullet checks note the queue's size beforehand and look at what was added.
 */
#include "game/bosses/zen_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/shield_statue.h"
#include "game/render/drawable.h"
#include "platform/testing/restore.h"

namespace {

constexpr float kPi = 3.14159265f;  // the facing angle of a boss that faces right

class BossZenTest : public arena_testing::ArenaWorld {
 protected:
  BossZen& zen(float x = 15, float y = 3) {
    auto* b = keep(new BossZen(157, x, y, 6, 6, {0.1}));
    b->setup();
    // Full health keeps the boss above the 60 % threshold until a test lowers hp itself.
    b->hp = b->maxHp;
    return *b;
  }
  // A shield statue of the level, in the arena's room unless another is given.
  ShieldStatue& statue(float x, Room* in = nullptr) {
    // The room's unit list owns the statue; the reference holds until the room drops it.
    auto* s = (in ? in : arena)->units.push_back(std::make_unique<ShieldStatue>(x, 10, 2, 2, 0, 0));
    s->setup();
    return *s;
  }
  // Think and act of one frame; the boss is put on B or the floor when it
  // heads there (no terrain in this world).
  int frame(BossZen& b, b2Vec2 target = {25, 3}) {
    // The clock moves first, so the drawable, think and act all see the same time. Physics comes
    // last and takes seconds, whereas the clocks count milliseconds.
    gameClocks.gameClock += gameClocks.frameStep;
    if (b.drawable) b.drawable->update(gameClocks.gameClock);
    b.think(target.x, target.y, gameClocks.gameClock);
    const int code = b.act(target.x, target.y, gameClocks.gameClock);
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    return code;
  }
};

TEST_F(BossZenTest, HealthDelayBodyAndTheIntroSteps) {
  currentLevel.levelNumber = 5;
  BossZen& b = zen();
  // Health and delay are worked out from the same step the level gives: a step of 4 would make 2 *
  // 42000 = 84000 health and a delay of 3000 / 2.2, about 1364 ms.
  const int s = bossDifficulty() + currentLevel.bossStepBonus;
  EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.25 + 1) * 30000 * 1.4, 1.0);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 3000 / (s * 0.3 + 1));
  EXPECT_EQ(b.lingerTime, 7000);
  EXPECT_EQ(b.name, "ZEN");
  EXPECT_EQ(b.pointA, b2Vec2(17, 3));
  EXPECT_EQ(b.pointB, b2Vec2(6, 8));
  std::set<std::uint32_t> masks;
  // A set, so fixtures that share a mask count once; the check is on which masks occur, not on how
  // many fixtures there are.
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) masks.insert(fixtureMask(f));
  EXPECT_EQ(masks, (std::set<std::uint32_t>{2072, 2, 16}));
  EXPECT_EQ(b.table.size(), 6u * 8 + 4u * 4);
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  ASSERT_TRUE(b.startIntro());
  std::vector<int> indices;
  bool over = false;
  // The frame limit makes an intro that never finishes fail the test rather than hang it.
  for (int i = 0; i < 600 && !over; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    b.drawable->update(gameClocks.gameClock);
    over = b.introFinished();
    // Only changes are recorded, so the list is the order of the animations however many frames
    // each lasts. The index is read after introFinished, so the final one is caught in the frame
    // that ends the intro.
    if (indices.empty() || indices.back() != b.currentAnimationIndex())
      indices.push_back(b.currentAnimationIndex());
  }
  EXPECT_TRUE(over);
  EXPECT_EQ(indices, (std::vector<int>{100, 101, 102, 103, 104, 1}));  // the sheet leaves 104 by itself
  EXPECT_TRUE(soundQueued(332));
  EXPECT_TRUE(soundQueued(333));
  EXPECT_TRUE(b.mirroredIntro);
}

TEST_F(BossZenTest, TheSlamBurstHoldsItsSixBulletsByDistance) {
  BossZen& b = zen();
  const std::size_t before = pendingEnemyShots.size();
  b.pendingAction = 3;
  b.act(0, 0, gameClocks.gameClock);
  const auto shots = shotsSince(before);
  ASSERT_EQ(shots.size(), 6u);
  std::vector<std::pair<float, double>> held;
  for (const sBullet* s : shots) {
    EXPECT_EQ(s->kind, 256);
    // 15 is the x at which zen() places the boss by default, so this is the bullet's distance from
    // the boss.
    held.emplace_back(std::fabs(s->x() - 15), s->holdTime);
  }
  // The hold grows by 333 ms for every 3 units: a bullet 6 units away waits 666 ms, so the row
  // goes off from the boss outwards.
  for (const auto& [distance, ms] : held) EXPECT_NEAR(ms, distance / 3 * 333, 1e-6);
  EXPECT_TRUE(soundQueued(341));
  EXPECT_TRUE(soundQueued(160));
}

TEST_F(BossZenTest, EachHalfRingSoundsItsOwnSounds) {
  // The air ring sounds 387 and the shot sound at the boss; the dash's landing ring 389 only.
  const struct {
    int action;
    std::vector<int> sounds, silent;
  } cases[] = {{5, {387, 233}, {389}}, {10, {389}, {233, 387}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Without the reset, sounds queued by the first case would still be there and break the second
    // case's silent list.
    SoundSystem::resetState();
    BossZen& b = zen();
    const std::size_t before = pendingEnemyShots.size();
    b.pendingAction = c.action;
    b.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(shotsSince(before).size(), 5u);
    for (const int id : c.sounds) EXPECT_TRUE(soundQueued(id)) << id;
    for (const int id : c.silent) EXPECT_FALSE(soundQueued(id)) << id;
  }
}

TEST_F(BossZenTest, TheStatuePhaseBelow60PercentEndsAfterThreeHits) {
  currentLevel.levelNumber = 3;
  BossZen& b = zen();
  ShieldStatue& a = statue(5);
  statue(9);
  // Just under the 60 % threshold, so that the first switch already leads into the statue phase.
  b.hp = static_cast<std::int64_t>(0.59 * static_cast<double>(b.maxHp));
  std::vector<int> states;
  int hitsGiven = 0;
  for (int i = 0; i < 6000 && b.state != 20; ++i) {
    frame(b);
    if (states.empty() || states.back() != b.state) states.push_back(b.state);
    // Nothing else in this test brings the boss to B, so it is put there by hand while it
    // meditates.
    if (b.state == 19) b.setPositionXY(b.pointB.x, b.pointB.y);
    // A hit is given only once the vulnerable window has been open for over 100 ms and the boss
    // isn't armed. Each window takes one: the first two lead back to the waves, the third to the
    // statues' fall.
    if (b.state == 17 && !b.armed && gameClocks.gameClock > b.stateClock + 100 && hitsGiven < 3) {
      b.onEvent(1);
      ++hitsGiven;
    }
  }
  ASSERT_EQ(b.state, 20);
  EXPECT_EQ(b.hits, 3);
  EXPECT_EQ(hitsGiven, 3);
  // The first switch (state 1), 19, then 16 and 17 in turn for each hit,
  // then the statues fall.
  const std::vector<int> expected = {1, 19, 16, 17, 16, 17, 16, 17, 18, 20};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(a.hp, -1);  // destroyed
  EXPECT_FALSE(b.statuePhase);
  // The wave limit is back at its starting value once the phase is over.
  EXPECT_EQ(b.waveLimit, 1);
}

TEST_F(BossZenTest, StatuesDeadEarlyEndTheWavesAtOnceWithHits100) {
  BossZen& b = zen();
  ShieldStatue& a = statue(5);
  b.hp = b.maxHp / 2;
  std::vector<int> states;
  for (int i = 0; i < 3000 && b.state != 20; ++i) {
    frame(b);
    if (states.empty() || states.back() != b.state) states.push_back(b.state);
    if (b.state == 19) b.setPositionXY(b.pointB.x, b.pointB.y);
    // Killing the sole statue during the waves skips the vulnerable state altogether.
    if (b.state == 16) a.dead = true;
  }
  // No hit is dealt in this test, so 100 can't be a count: it is set outright, and lies past the
  // limit of 3.
  EXPECT_EQ(b.hits, 100);
  EXPECT_EQ(states, (std::vector<int>{1, 19, 16, 18, 20}));
}

// The arena can span rooms: a statue beyond the boss's room keeps the shield
// phase going as one beside it does, and is woken with the rest.
TEST_F(BossZenTest, EveryStatueOfTheLevelHoldsThePhaseWhateverRoomItStandsIn) {
  for (const bool otherRoom : {false, true}) {
    SCOPED_TRACE(otherRoom ? "in the next room" : "in the boss's room");
    auto* next = new Room();
    next->column = 1, next->row = 0, next->width = next->height = 1;
    roomGrid.show({1, 0, 1, 1, next});
    // Guards run in reverse order of declaration, so the statue declared later leaves its room
    // before that room is taken off the grid and deleted.
    const platform_testing::AtScopeEnd dropRoom([&] {
      roomGrid.erase(next);
      delete next;
    });
    Room* home = otherRoom ? next : arena;
    BossZen& b = zen();
    ShieldStatue& s = statue(otherRoom ? 45 : 5, home);
    // Also keeps the first pass's statue out of the second, where the one in the next room must
    // hold the phase alone.
    const platform_testing::AtScopeEnd dropStatue([&] { home->units.erase(&s); });
    b.hp = b.maxHp / 2;
    bool sawWaves = false;
    for (int i = 0; i < 600 && !sawWaves; ++i) {
      frame(b);
      if (b.state == 19) b.setPositionXY(b.pointB.x, b.pointB.y);
      // Half a second into the waves, so that a boss which found no statues would have had time to
      // give up the phase.
      sawWaves = b.state == 16 && gameClocks.gameClock > b.stateClock + 500;
    }
    ASSERT_TRUE(sawWaves);
    EXPECT_NE(b.hits, 100);
    EXPECT_FALSE(b.statuesAreDown);
    EXPECT_TRUE(s.lit);
    EXPECT_EQ(s.streamTarget, b2Vec2(b.pointB.x, b.pointB.y + 2));
  }
}

TEST_F(BossZenTest, NoPatternVolleysAtLevelOne) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    currentLevel.levelNumber = level;
    BossZen& b = zen();
    b.enraged = true;
    b.statuePhase = false;
    b.state = 7;
    b.done = false;
    // With the timer at 0 the volley is already due, so the level alone decides whether the stage
    // moves from 0 to 1.
    b.patternTimer = 0;
    b.think(25, 3, gameClocks.gameClock);
    EXPECT_EQ(b.volleyStage, level >= 2 ? 1 : 0);
  }
}

TEST_F(BossZenTest, TheVolleyStagesMoveOnlyInAFrameWithoutAnAction) {
  currentLevel.levelNumber = 3;
  // Actions 1 and 4 have no effect of their own, yet they use up the frame: act returns 0 and the
  // stage stays at 1. With nothing pending, act returns 193 and the stage goes to 2.
  for (const int action : {1, 4, 0}) {
    SCOPED_TRACE(action);
    BossZen& b = zen();
    b.volleyStage = 1;
    b.pendingAction = action;
    const int code = b.act(25, 3, gameClocks.gameClock);
    EXPECT_EQ(b.pendingAction, 0);
    EXPECT_EQ(code, action == 0 ? 193 : 0);
    EXPECT_EQ(b.volleyStage, action == 0 ? 2 : 1);
  }
}

// A sub-wave aimed waits for its pattern timer, however many frames that
// takes, then fires; the wave aims again until its sub-wave limit is reached.
TEST_F(BossZenTest, EachSubWaveWaitsForItsTimerThenFires) {
  BossZen& b = zen();
  b.subWaveLimit = 2;
  b.subWavesDone = 0;
  b.pendingAction = 9;
  std::vector<double> fired;  // the clocks of the sub-waves that went off
  for (int i = 0; i < 400 && (b.pendingAction != 0 || fired.empty()); ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    const std::size_t before = pendingEnemyShots.size();
    // Timer and action are read before act, since act may change both: after a shot the wave can
    // already be aiming the next one.
    const double timer = b.patternTimer;
    const int action = b.pendingAction;
    b.act(25, 3, gameClocks.gameClock);
    if (pendingEnemyShots.size() > before) {
      EXPECT_EQ(action, 6);
      EXPECT_GT(gameClocks.gameClock, timer);
      fired.push_back(gameClocks.gameClock);
    }
  }
  EXPECT_EQ(b.pendingAction, 0);
  EXPECT_EQ(b.subWavesDone, 2);
  ASSERT_EQ(fired.size(), 2u);
  // Each aim sets the timer two pattern intervals on.
  EXPECT_GE(fired[1] - fired[0], 2 * b.patternInterval);
}

// Each dash step asks for its fan from the muzzle on its facing side, and
// marks that side for the fan.
TEST_F(BossZenTest, TheDashFansLeaveOnTheSideItFaces) {
  for (const float facing : {0.0f, kPi}) {
    SCOPED_TRACE(facing);
    BossZen& b = zen();
    b.facing = facing;
    for (const int action : {20, 21, 22}) {
      b.pendingAction = action;
      // The code follows from the action: 182, 183 and 184 for the three fans.
      EXPECT_EQ(b.act(25, 3, gameClocks.gameClock), 162 + action);
      EXPECT_EQ(b.aimOffset, b2Vec2(facing == kPi ? 2.0f : -2.0f, 2));
      EXPECT_EQ(b.facingFlag, facing == kPi);
    }
  }
}

TEST_F(BossZenTest, TheChooserAndTheEnragedSwitch) {
  BossZen& b = zen();
  std::set<int> grounded, airborne;
  // The moves are drawn at random, so many rounds are needed for each possible one to turn up; a
  // missing move fails the comparison just as an extra one does.
  for (int i = 0; i < 60; ++i) {
    b.grounded = true;
    b.state = 7;
    b.done = true;
    // A finished move with no next state waiting is what makes think choose; both are set anew
    // because the previous round filled the next state.
    b.nextState = 0;
    b.think(25, 3, gameClocks.gameClock);
    grounded.insert(b.nextState);
    b.grounded = false;
    b.state = 4;
    b.nextState = 0;
    b.think(25, 3, gameClocks.gameClock);
    airborne.insert(b.nextState);
  }
  EXPECT_EQ(grounded, (std::set<int>{4, 5, 9}));  // never the previous state
  EXPECT_EQ(airborne, (std::set<int>{15, 13}));
  // A climbing dash that ends in the air leaves no choice: the boss falls.
  b.grounded = false;
  b.state = 5;
  b.nextState = 0;
  b.think(25, 3, gameClocks.gameClock);
  EXPECT_EQ(b.nextState, 20);
  EXPECT_DOUBLE_EQ(b.stateClock, gameClocks.gameClock);  // a fall waits no extra second
  b.state = 13;
  b.grounded = true;
  b.nextState = 0;
  b.think(25, 3, gameClocks.gameClock);
  // After a slam on the ground, a calm boss starts its next move a second later.
  EXPECT_DOUBLE_EQ(b.stateClock, gameClocks.gameClock + 1000);
  b.enraged = true;
  b.nextState = 0;
  b.think(25, 3, gameClocks.gameClock);
  EXPECT_DOUBLE_EQ(b.stateClock, gameClocks.gameClock);  // enraged: no extra second
}

TEST_F(BossZenTest, TheSyncLineCarriesTheShieldAndTheStatues) {
  BossZen& host = zen(15, 3);
  host.shieldSync = 1;
  host.statueSync = 1;
  const std::string line = host.writeSync();
  EXPECT_EQ(line.substr(line.size() - 4), " 1 1");
  // Writing clears both values, so each shield or statue change goes out in one line only.
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0");
  BossZen& peer = zen(0, 0);
  // Drops the front of the line, up to the first space at or after index 4, which readSync doesn't
  // expect. The copy is needed because the cursor points to writable characters.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.invulnerable);
  EXPECT_TRUE(soundQueued(372));
  // The last two fields are shield and statues: 1 raises the shield, 2 lowers it and 0 leaves it
  // alone.
  std::string lower = "0 0 0 1 0.0000 0 0 2 0";
  cursor = lower.data();
  peer.readSync(&cursor);
  EXPECT_FALSE(peer.invulnerable);
}

TEST_F(BossZenTest, ItsDeathSoundComesThreeSecondsLaterWithoutAPlace) {
  BossZen& b = zen(40, 30);
  const double kept = gameClocks.realClock;
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.realClock = kept; });
  gameClocks.realClock = 500;  // the real clock runs apart from the game's
  // Despite its name, stopSound is also what queues the delayed death sound: 500 + 3000 = 3500 on
  // the real clock.
  b.stopSound();
  ASSERT_EQ(SoundSystem::delayed().size(), 1u);
  const DelayedSoundRequest& d = SoundSystem::delayed()[0];
  EXPECT_EQ(d.request.index, 378);
  EXPECT_FALSE(d.request.positional);
  EXPECT_DOUBLE_EQ(d.dueTime, 3500);
}

TEST_F(BossZenTest, EnragedTheTripleDashWindsUpOneAndAHalfTimesFaster) {
  for (const bool enraged : {false, true}) {
    SCOPED_TRACE(enraged ? "enraged" : "calm");
    BossZen& b = zen();
    // Waits are divided by this: enraged, 1000 ms becomes about 667 and 500 ms about 333. Each is
    // checked 1 ms before and after its end.
    const double w = enraged ? 1.5 : 1;
    b.enraged = b.enrageRequested = enraged;
    b.state = 9;
    b.done = false;
    b.playAnimation(129);
    b.stateClock = gameClocks.gameClock;
    const double start = gameClocks.gameClock;
    b.think(25, 3, start + 1000 / w - 1);
    EXPECT_EQ(b.currentAnimationIndex(), 129);
    b.think(25, 3, start + 1000 / w + 1);
    ASSERT_EQ(b.currentAnimationIndex(), 130);
    // Every step restarts the state clock, so it is read again before the next wait is measured.
    const double dash = b.stateClock;
    b.think(25, 3, dash + 501);  // the dash itself keeps its length
    ASSERT_EQ(b.currentAnimationIndex(), 131);
    const double pause = b.stateClock;
    b.think(25, 3, pause + 500 / w - 1);
    EXPECT_EQ(b.currentAnimationIndex(), 131);
    b.think(25, 3, pause + 500 / w + 1);
    EXPECT_EQ(b.currentAnimationIndex(), 132);
  }
}

}  // namespace
