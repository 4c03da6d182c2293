/*
 * Drives the plants by hand in a test world: the tests call think and act with chosen clock values
 * and set the animation index themselves where a strike or an opening has to move on. Results are
 * read back from public members, fixture kinds and sync text. Times are offsets from
 * gameClocks.gameClock, which the tests themselves do not advance.
 */
#include "game/bosses/lotus_plants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"

namespace {

class LotusPlantsTest : public enemy_testing::EnemyWorld {
 protected:
  void TearDown() override {
    // The hook is a global, so a test's lambda would otherwise stay set for the next one.
    finalZoneCount = nullptr;
    EnemyWorld::TearDown();
  }
  LotusTurret& turret(int id, double value, float x = 20, float y = 10) {
    // Id 19 is given value 0 whatever the caller asks for, and the size is 6 by 6.
    auto* t = keep(new LotusTurret(id, x, y, 6, 6, {0.1, id == 19 ? 0.0 : value}));
    t->setup();
    return *t;
  }
  static int fixtures(const sUnit& u, std::int32_t kind) {
    int n = 0;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == kind;
    return n;
  }
};

TEST_F(LotusPlantsTest, ThreeTurretSizesAndId19IsTheSmallest) {
  // Health below value 2 is 3000 + 2000 * value, from there 8000 + 2000 * value, so 3 gives 14000.
  const struct {
    int id;
    double value;
    std::int64_t hp, damage;
    std::size_t lashes;
    float scale;
  } cases[] = {{19, 3, 3000, 1000, 0, 0.55f},
               {18, 0, 3000, 1000, 0, 0.55f},
               {18, 1, 5000, 1000, 0, 0.55f},
               {18, 2, 12000, 2000, 20, 0.45f},
               {18, 3, 14000, 2000, 20, 0.45f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
    LotusTurret& t = turret(c.id, c.value);
    EXPECT_EQ(t.kind, 18);
    EXPECT_EQ(t.maxHp, c.hp);
    EXPECT_EQ(t.hp, t.maxHp);  // not a boss: full at once
    EXPECT_EQ(t.attackPower, c.damage);
    EXPECT_EQ(t.lashes.size(), c.lashes);
    ASSERT_TRUE(t.drawable);
    // The scale comes from the full size of 6, before setup shrinks the width: 0.45 * 6 = 2.7.
    EXPECT_FLOAT_EQ(t.drawable->scaleX, c.scale * 6);
    EXPECT_FLOAT_EQ(t.width, 4);  // the stored size divided by 1.5
    EXPECT_DOUBLE_EQ(t.actionDelay(), (t.dropSeed % 400 + 800) * 2.5);
  }
  LotusTurret& big = turret(18, 2);
  const LotusLash& lash = *big.lashes[0];
  EXPECT_EQ(lash.kind, 147);
  EXPECT_EQ(lash.hp, 1000000);
  EXPECT_EQ(lash.attackPower, 2000);
  EXPECT_FLOAT_EQ(lash.drawable->scaleX, 4);
  EXPECT_EQ(lash.currentAnimationIndex(), 5);
}

TEST_F(LotusPlantsTest, TheTurretTurnsTheShorterWayNegativeAtExactly180AndStopsOnTheAim) {
  const struct {
    const char* what;
    float from;
    b2Vec2 target;
    float after;  // two turns of 50 ms, at 90 degrees a second
    bool aimed;
  } cases[] = {
      {"below and right is 45: up from 10", 10, {30, 0}, 19, false},
      {"the wanted angle lies 180 away: it falls", 180, {30, 10}, 171, false},
      {"a small step stops on the aim", 358, {30, 10}, 0, true},
      {"across zero the short way", 5, {30, 11}, 356, false},
  };
  // One 50 ms call turns 4.5 degrees, so two take 10 to 19. From 358 the gap to 0 is 2, less than
  // a step, so the first call lands on the aim.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LotusTurret& t = turret(18, 0);
    t.angle = c.from;
    t.lastTurn = gameClocks.gameClock;
    t.turnToward(c.target.x, c.target.y, gameClocks.gameClock + 50);
    t.turnToward(c.target.x, c.target.y, gameClocks.gameClock + 100);
    EXPECT_NEAR(t.angle, c.after, 1e-3);
    EXPECT_EQ(t.aimed, c.aimed);
  }
  // The bigger turrets turn 1.5 and 2.25 times as fast.
  LotusTurret& fast = turret(18, 2);
  fast.angle = 90;
  fast.lastTurn = gameClocks.gameClock;
  fast.turnToward(30, 10, gameClocks.gameClock + 50);
  // 90 * 2.25 * 0.05 = 10.125 degrees, leaving 79.875.
  EXPECT_NEAR(fast.angle, 90 - 90 * 2.25f * 0.05f, 1e-3);
}

TEST_F(LotusPlantsTest, AStrikeHasSensorsFor500Ms) {
  LotusTurret& t = turret(18, 0);
  t.angle = 0;
  t.aimed = true;
  // An action time of 0 puts the last strike far back, and the target 5 units away is inside the
  // range of 10.
  t.setActionTime(0);
  t.lastTurn = gameClocks.gameClock;
  t.think(25, 10, gameClocks.gameClock);
  ASSERT_EQ(t.pendingAction, 1);
  t.act(25, 10, gameClocks.gameClock);
  EXPECT_EQ(t.currentAnimationIndex(), 10);
  EXPECT_TRUE(t.armed);
  t.playAnimation(11);
  // This call resets the action time to 10 ms past the clock, so the sensors last to 510: present
  // at 400, gone at 520.
  t.think(25, 10, gameClocks.gameClock + 10);
  EXPECT_FALSE(t.armed);
  EXPECT_TRUE(t.strikeSensors);
  EXPECT_GT(fixtures(t, 15), 0);
  t.think(25, 10, gameClocks.gameClock + 400);
  EXPECT_GT(fixtures(t, 15), 0);
  t.think(25, 10, gameClocks.gameClock + 520);
  EXPECT_EQ(fixtures(t, 15), 0);
}

TEST_F(LotusPlantsTest, TheLungeStopsAt10UnitsThenLashesAndRetracts) {
  LotusTurret& t = turret(18, 2);
  t.pendingAction = 1;
  t.act(60, 10, gameClocks.gameClock);  // far away: the lunge would overshoot
  t.playAnimation(11);
  // The first think measures no elapsed time, so the lunge starts without moving.
  t.think(60, 10, gameClocks.gameClock);
  ASSERT_TRUE(t.lunge);
  double now = gameClocks.gameClock;
  for (int i = 0; i < 200 && t.lunge; ++i) t.think(60, 10, now += gameClocks.frameStep);
  EXPECT_FALSE(t.lunge);
  EXPECT_NEAR(t.headOffset.Length(), 10, 1e-4);
  EXPECT_NEAR(t.headOffset.x, 10, 1e-4);
  // 130 ms is just past the 125 ms rest at full reach.
  t.think(60, 10, now += 130);
  EXPECT_EQ(t.syncEvent, 1);
  EXPECT_EQ(t.lashes[3]->currentAnimationIndex(), 1);
  bool retracted = false;
  for (int i = 0; i < 100 && !retracted; ++i) {
    t.think(60, 10, now += gameClocks.frameStep);
    retracted = t.currentAnimationIndex() == 12;
  }
  EXPECT_TRUE(retracted);
  // The call that shows animation 12 also takes the first step back, so the length is already a
  // little under 10.
  EXPECT_GT(t.headOffset.Length(), 9);
  for (int i = 0; i < 100 && t.retracting; ++i) t.think(60, 10, now += gameClocks.frameStep);
  EXPECT_EQ(t.headOffset.Length(), 0);
  EXPECT_EQ(t.currentAnimationIndex(), 1);
}

TEST_F(LotusPlantsTest, ABulbOpensAtAnyDistanceUntilTheFinalZone) {
  for (const int zone : {0, 1}) {
    SCOPED_TRACE(zone);
    // Static, so the lambda needs no capture and converts to the plain function pointer.
    static int entered = 0;
    entered = zone;
    finalZoneCount = [] { return entered; };
    auto* b = keep(new LotusSpawn(20, 20, 10, 4, 4, {0.1}));
    b->setup();
    EXPECT_EQ(b->hp, 2000);
    EXPECT_EQ(b->kind, 20);
    EXPECT_DOUBLE_EQ(b->spawnTime, gameClocks.gameClock + 1000);
    EXPECT_EQ(fixtureMask(b->body->GetFixtureList()), 0x81Au);
    b->playAnimation(1);
    // Far enough back that the action delay has run out.
    b->setActionTime(-1e6);
    b->think(60, 10, gameClocks.gameClock);  // 40 units away
    EXPECT_EQ(b->pendingAction, zone == 0 ? 1 : 0);
    b->think(30, 10, gameClocks.gameClock);  // within 15
    EXPECT_EQ(b->pendingAction, 1);
    b->act(30, 10, gameClocks.gameClock);
    EXPECT_TRUE(b->open);
    EXPECT_EQ(b->currentAnimationIndex(), 10);
    b->playAnimation(11);
    b->think(30, 10, gameClocks.gameClock);
    EXPECT_EQ(b->pendingAction, 2);
    EXPECT_FALSE(b->open);
  }
}

TEST_F(LotusPlantsTest, APeerCopiesTheBigTurretsNetIdIntoItsLashes) {
  LotusTurret& host = turret(18, 2);
  host.headOffset.Set(3, 4);
  host.syncEvent = 1;
  const std::string line = host.writeSync();
  // The 22 characters are the two offsets, three cleared flags and the event.
  EXPECT_EQ(line.substr(line.size() - 22), " 3.0000 4.0000 0 0 0 1");
  const std::string next = host.writeSync();
  EXPECT_EQ(next.substr(next.size() - 2), " 0");  // the event is sent once
  LotusTurret& peer = turret(18, 2, 0, 0);
  peer.netId = 77;
  EXPECT_EQ(peer.lashes[0]->parentId, -1);
  // Drops the leading word and the unit number, since readSync starts at the position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  for (const auto& l : peer.lashes) EXPECT_EQ(l->parentId, 77);
  EXPECT_EQ(peer.headOffset, b2Vec2(3, 4));
  EXPECT_EQ(peer.currentAnimationIndex(), 12);  // the lash event
  EXPECT_EQ(peer.lashes[0]->currentAnimationIndex(), 1);
}

}  // namespace
