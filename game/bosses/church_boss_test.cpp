/*
 * Drives the church boss through a small arena and checks its phases against the game clock. The
 * fixture counts backdrop steps through the advanceArenaWindows hook and can put a boss straight
 * into an attack state, so a test needn't play the fight up to it. Tests let the boss think for a
 * number of milliseconds, then look at its fields, its animation and the shots queued since a
 * noted count. The last two feed state lines to a peer boss. Shots, sounds, clocks and music
 * progress are global, so they are compared with a starting point or reset where rows could mix.
 */
#include "game/bosses/church_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/enemies/void_orb.h"
#include "game/objects/bullet.h"
#include "platform/win32/crt.h"

namespace {

using arena_testing::ArenaWorld;

// At namespace scope because the hook is a plain function pointer, and a lambda that captures
// can't be turned into one.
int windowSteps = 0;

// Arena fixture with the backdrop hook installed and the globals the boss raises, shake and music
// progress, back at zero.
class ChurchBossTest : public ArenaWorld {
 protected:
  void SetUp() override {
    ArenaWorld::SetUp();
    windowSteps = 0;
    advanceArenaWindows = [](Room&) { ++windowSteps; };
    musicProgress.bossProgress = 0;
    cameraState.shakeAmount = 0;
  }
  void TearDown() override {
    // The hook outlives the test, so it is cleared here rather than left counting for whatever
    // runs next.
    advanceArenaWindows = nullptr;
    ArenaWorld::TearDown();
  }
  // A boss in the fight, its state entered now.
  BossChurch& fighting(int state) {
    // Does by hand what think does on a state change, with entered set so that runState still sees
    // a first call. Health is filled because a new boss has 1 hp, which would make the next state
    // change an escape.
    BossChurch& b = boss();
    b.attackState = state;
    b.nextState = 0;
    b.stateChanged = false;
    b.entered = true;
    b.stateTime = gameClocks.gameClock;
    b.hp = b.maxHp;
    return b;
  }
  // Also true for a body with no fixtures, so it shows the masks, not that fixtures exist.
  static bool allMasks(const sUnit& u, std::uint32_t mask) {
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureMask(f) != mask) return false;
    return true;
  }
};

TEST_F(ChurchBossTest, AFloatingBossWithBossHealthOnABoxAndASensor) {
  currentLevel.levelNumber = 5;
  BossChurch& b = boss();
  EXPECT_EQ(b.kind, 162);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_EQ(b.maxHp, bossHealthAmount(30000, bossLevel()));
  // Spells the formula out apart from bossHealthAmount: a bossLevel() of 4, for example, gives 2 *
  // 30000 * 1.4 = 84000.
  EXPECT_NEAR(static_cast<double>(b.maxHp), (bossLevel() * 0.25 + 1) * 30000 * 1.4, 1.0);
  EXPECT_EQ(b.hp, 1);  // the bar fills it
  EXPECT_EQ(b.lingerTime, 7000);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 2000);
  EXPECT_EQ(b.tallyValue, 1000);
  // Told apart by filter and sensor flag, so the order of the fixture list doesn't matter.
  int solids = 0, sensors = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureKind(f), 1);
    if (!f->IsSensor() && fixtureMask(f) == 0x818 && fixtureGroup(f) == -6) ++solids;
    if (f->IsSensor() && fixtureMask(f) == 0x2 && fixtureGroup(f) == 0) ++sensors;
  }
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(sensors, 1);
  EXPECT_TRUE(b.body->IsFixedRotation());
  EXPECT_EQ(b.body->GetGravityScale(), 0);
  EXPECT_EQ(name(b), "introground");
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
}

TEST_F(ChurchBossTest, TheIntroWalksItsAnimationsASecondApart) {
  BossChurch& b = boss();
  EXPECT_TRUE(b.startIntro());
  EXPECT_FALSE(b.startIntro());
  EXPECT_EQ(b.introState, 1);
  std::vector<std::string> seen;
  double waited = 0;
  // The 8000 ms cap makes a stuck intro fail the test instead of hanging it.
  while (!b.introFinished() && waited < 8000) {
    gameClocks.gameClock += gameClocks.frameStep;
    waited += gameClocks.frameStep;
    // Needed for the intro to go on: introFinished waits for introwingburst, which the drawable
    // reaches by itself after introraise.
    b.drawable->update(gameClocks.gameClock);
    if (seen.empty() || seen.back() != name(b)) seen.push_back(name(b));
  }
  EXPECT_LT(waited, 8000);
  EXPECT_GT(waited, 3000);  // three steps, each a second or more after the last
  EXPECT_EQ(b.introState, 2);
  EXPECT_EQ(name(b), "idle");
  EXPECT_TRUE(soundQueued(512));
  const std::vector<std::string> order = {"introground", "introraise", "introwingburst", "introwingslaugh"};
  // Checks that each animation was seen, not the order they came in.
  for (const std::string& n : order) EXPECT_NE(std::find(seen.begin(), seen.end(), n), seen.end()) << n;
}

TEST_F(ChurchBossTest, EachAttackStateTellsThenFires) {
  // after is the time in the state, in milliseconds, and bullets lists the shots since the row
  // began, so the second laser row holds the first beam and the later pair. A speed or sound of 0
  // means it isn't checked.
  const struct {
    const char* what;
    int state;
    double after;
    const char* animation;
    std::vector<int> bullets;
    float speed;
    int sound;
    int stateAfter;
  } cases[] = {
      {"fan: the tell", 6, 600, "projectiletell", {}, 0, 0, 6},
      {"fan: five at even volleys", 6, 1100, "projectilethrow", {230, 230, 230, 230, 230}, 10, 515, 6},
      {"throw: the tell", 3, 500, "scythethrowtellintro", {}, 0, 0, 3},
      {"throw: the scythe, then the dash", 3, 1100, "scythethrow", {228}, 18, 518, 2},
      {"dash: its tell", 2, 800, "scythethrowdashintro", {}, 0, 0, 2},
      {"dash: off it goes", 2, 1100, "scythethrowdash", {}, 0, 0, 2},
      {"summon: the tell", 4, 500, "voidsummontellintro", {}, 0, 0, 4},
      {"laser: one beam", 5, 600, "lasershoot", {227}, 0, 0, 5},
      {"laser: then two", 5, 2600, "lasershoot", {227, 227, 227}, 0, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BossChurch& b = fighting(c.state);
    // The dash rows need a direction, which the throw would otherwise have set; the throw rows
    // overwrite it with their own aim.
    b.throwDirection.Set(1, 0);
    const std::size_t before = pendingEnemyShots.size();
    seen.clear();
    thinkFor(b, {25, 5}, c.after);
    EXPECT_TRUE(saw(c.animation));
    const auto shots = shotsSince(before);
    EXPECT_EQ(kinds(shots), c.bullets);
    for (const sBullet* s : shots) {
      if (c.speed > 0) {
        EXPECT_NEAR(s->velocity().Length(), c.speed, 1e-3);
      }
    }
    if (c.sound) {
      EXPECT_TRUE(soundQueued(c.sound));
    }
    // The throw row ends in 2 because the scythe leaves just after 1000 ms and the dash is entered
    // on the next think, within the 1100.
    EXPECT_EQ(b.attackState, c.stateAfter);
    // Otherwise a sound queued by one row could satisfy the check of a later one.
    SoundSystem::resetState();
  }
}

TEST_F(ChurchBossTest, FanVolleysAlternateFiveAndFourThenTheNextAttack) {
  BossChurch& b = fighting(6);
  const std::size_t before = pendingEnemyShots.size();
  // Each volley comes a little over 1000 ms after the last, so 3100 ms takes in the third but not
  // the 2000 ms pause that follows it.
  thinkFor(b, {25, 5}, 3100);
  EXPECT_EQ(b.volleys, 3);
  EXPECT_EQ(shotsSince(before).size(), 5u + 4u + 5u);
  EXPECT_EQ(b.nextState, 0);
  thinkFor(b, {25, 5}, 2100);
  EXPECT_EQ(b.attacksSinceThrow, 1);
  EXPECT_EQ(b.previousState, 6);
  // The counter stands at 1, below the limit of 2, so the choice was random; a throw isn't
  // possible yet.
  EXPECT_TRUE(b.attackState == 4 || b.attackState == 5 || b.attackState == 6);
}

TEST_F(ChurchBossTest, TheSummonLaunchesOneOrbAtTheTarget) {
  BossChurch& b = fighting(4);
  thinkFor(b, {25, 5}, 1600);
  EXPECT_EQ(name(b), "voidsummonthrow");
  ASSERT_EQ(pendingNewUnits.size(), 1u);
  auto* orb = dynamic_cast<VoidOrb*>(pendingNewUnits[0]);
  ASSERT_NE(orb, nullptr);
  EXPECT_TRUE(orb->launched);
  EXPECT_EQ(orb->launchTarget, b2Vec2(25, 5));
  // Brings the time to 2600 ms, past the 2500 at which the summon ends. There is still one orb, as
  // stepA lets the throw happen once.
  thinkFor(b, {25, 5}, 1000);
  EXPECT_EQ(pendingNewUnits.size(), 1u);
  EXPECT_EQ(b.attacksSinceThrow, 1);
  EXPECT_EQ(b.previousState, 4);
}

TEST_F(ChurchBossTest, TheDashEndsAtAWallWithACatchAndAFanBack) {
  BossChurch& b = fighting(2);
  b.throwDirection.Set(1, 0);
  // A wall to the right, with an object of its own as level walls have.
  auto* wall = keep(new PlacedUnit(physicsWorld, b2_staticBody, 1, 20, 6, 1, 10, {}, 0));
  // Gives the wall a filter of its own so that the boss's wall query can tell it from a unit.
  for (b2Fixture* f = wall->body->GetFixtureList(); f; f = f->GetNext()) setFixtureFilter(f, 0x10, 0x1, 0);
  b.body->SetLinearDamping(0);
  const std::size_t before = pendingEnemyShots.size();
  double waited = 0;
  // Thinking and physics alternate frame by frame: the dash just sets a velocity, and the world
  // step is what moves the body towards the wall. The cap ends the loop if no wall is ever found.
  while (!scytheRemovalSignal && waited < 3000) {
    thinkFor(b, {25, 5}, gameClocks.frameStep);
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    waited += gameClocks.frameStep;
  }
  ASSERT_TRUE(scytheRemovalSignal);
  EXPECT_GT(b.x(), 15.5f);
  EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
  EXPECT_EQ(name(b), "scythethrowgrabintro");
  EXPECT_EQ(b.scytheCatchEvent, 1);
  const auto shots = shotsSince(before);
  ASSERT_EQ(kinds(shots), (std::vector<int>{230, 230, 230, 230, 230}));
  for (const sBullet* s : shots) {
    EXPECT_NEAR(s->velocity().Length(), 10, 1e-3);
    // The middle shot flies along (-1, 0) and the outer two are turned by 60 degrees, so even
    // those keep an x speed of about -5.
    EXPECT_LT(s->velocity().x, 0.01f);  // back the way it came
  }
  EXPECT_TRUE(b.stateChanged);
  EXPECT_TRUE(b.nextState == 4 || b.nextState == 5 || b.nextState == 6);
}

TEST_F(ChurchBossTest, TheNextStateComesFromTheCounterOrAtRandom) {
  // In the rows from 4 and 5 the counter goes from 1 to 2, reaches throwLimit and forces a throw.
  // The row from 2 leaves it at 1, since a dash isn't counted, and those from 3 and 0 go to the
  // throw and clear it.
  const struct {
    int from, counter;
    std::set<int> next;
    int counterAfter;
  } cases[] = {
      {6, 0, {4, 5, 6}, 1}, {4, 1, {3}, 0}, {5, 1, {3}, 0},
      {2, 1, {4, 5, 6}, 1}, {3, 1, {3}, 0}, {0, 1, {3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::set<int> seen;
    // Repeated so that all three random choices turn up; the sets must match exactly, so a missing
    // choice fails as much as a wrong one.
    for (int i = 0; i < 40; ++i) {
      BossChurch& b = fighting(c.from);
      b.attacksSinceThrow = c.counter;
      b.volleys = 2;
      b.chooseNextState();
      seen.insert(b.nextState);
      EXPECT_EQ(b.attacksSinceThrow, c.counterAfter);
      EXPECT_EQ(b.volleys, 0);
      EXPECT_TRUE(b.stateChanged);
    }
    EXPECT_EQ(seen, c.next);
  }
}

TEST_F(ChurchBossTest, At55PercentItEscapesUntouchable) {
  // One value on either side of the limit: 56000 of 100000 goes on fighting, 55000 is exactly 55 %
  // and already escapes.
  for (const double share : {0.56, 0.55}) {
    SCOPED_TRACE(share);
    BossChurch& b = boss();
    b.hp = b.maxHp = 100000;
    b.hp = static_cast<std::int64_t>(share * 100000);
    windowSteps = 0;
    // One frame is enough, as a new boss has a state change pending and health is checked there.
    thinkFor(b, {25, 5}, gameClocks.frameStep);
    const bool escaped = share <= 0.55;
    EXPECT_EQ(b.escaped, escaped);
    EXPECT_EQ(b.invulnerable, escaped);
    EXPECT_EQ(b.glassPhase, escaped);
    if (!escaped) {
      // Above the limit the pending change goes through to the first attack, the fan.
      EXPECT_EQ(b.attackState, 6);
      continue;
    }
    EXPECT_EQ(name(b), "escape");
    EXPECT_TRUE(allMasks(b, 0));  // nothing touches it
    EXPECT_EQ(b.velocity(), b2Vec2(0, 30));
    EXPECT_EQ(b.throwLimit, 4);
    EXPECT_EQ(b.tallyValue, 0);
    EXPECT_EQ(musicProgress.bossProgress, 1u);
    EXPECT_TRUE(soundQueued(522));
    EXPECT_EQ(windowSteps, 1);
    EXPECT_EQ(b.nextState, 0);
    const std::string line = b.writeSync();
    // The tail is the five event fields, a space and a digit each; the 3 in the middle is
    // slamEvent announcing the escape.
    EXPECT_EQ(line.substr(line.size() - 10), " 0 0 3 0 0");
    // The rise lasts a second.
    thinkFor(b, {25, 5}, 1100);
    EXPECT_EQ(b.velocity(), b2Vec2(0, 0));
  }
}

TEST_F(ChurchBossTest, TheWindowsLightInTurnSkippingMissingColours) {
  const struct {
    const char* what;
    std::vector<int> windows;
    int last;
    std::vector<int> order;
  } cases[] = {
      {"all three", {0, 1, 2}, 0, {1, 2, 0, 1}},
      {"no blue", {0, 2}, 0, {2, 0, 2}},
      {"only red", {0}, 0, {0, 0, 0}},
      {"only blue, from green", {1}, 2, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the windows of the row before, which refreshWindows would otherwise still find in the
    // room.
    arena->units.clear();
    std::vector<BossChurchGlass*> glass;
    for (const int colour : c.windows) glass.push_back(&window(colour));
    BossChurch& b = boss();
    // Enters the glass phase directly. The stateChanged a new boss starts with is needed too, and
    // escaped keeps its 1 hp from starting an escape.
    b.escaped = b.glassPhase = true;
    b.escapePoint = b.getPosition();
    b.lastColour = c.last;
    b.stateTime = gameClocks.gameClock;
    std::vector<int> lit;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      std::vector<double> before;
      for (BossChurchGlass* w : glass) before.push_back(w->activationTime);
      // Just over the 4000 ms between lightings, so each pass sees one.
      thinkFor(b, {25, 5}, 4100);
      int count = 0;
      for (std::size_t k = 0; k < glass.size(); ++k)
        if (glass[k]->activationTime != before[k]) {
          lit.push_back(glass[k]->colour);
          ++count;
        }
      EXPECT_EQ(count, 1);  // one window per lighting
    }
    EXPECT_EQ(lit, c.order);
  }
}

// Risen out of the arena after its escape, it still lights the windows of
// the room it escaped from.
TEST_F(ChurchBossTest, RisenOutOfTheArenaItStillLightsItsWindows) {
  std::vector<BossChurchGlass*> glass = {&window(0), &window(1)};
  BossChurch& b = boss();
  b.hp = b.maxHp = 100000;
  b.hp = 50000;
  thinkFor(b, {25, 5}, gameClocks.frameStep);
  ASSERT_TRUE(b.glassPhase);
  // The escape point was stored by the think call above, so moving the body now leaves the window
  // lookup on the arena.
  b.body->SetTransform(b2Vec2(15, 100), 0);  // far above every room
  ASSERT_EQ(roomAtPoint(b.x(), b.y()), nullptr);
  std::vector<double> before;
  for (BossChurchGlass* w : glass) before.push_back(w->activationTime);
  thinkFor(b, {25, 5}, 8000);
  int lit = 0;
  for (std::size_t k = 0; k < glass.size(); ++k) lit += glass[k]->activationTime != before[k];
  EXPECT_GE(lit, 1);
}

TEST_F(ChurchBossTest, TheColourBrokenLastGivesItsPower) {
  const struct {
    const char* what;
    std::vector<int> order;
    bool scythe, fan, orb;
    int volleyLimit;
  } cases[] = {
      {"red, green, blue: the fan power", {0, 2, 1}, false, true, false, 5},
      {"blue, green, red: the scythe power", {1, 2, 0}, true, false, false, 3},
      {"red, blue, green: the orb power", {0, 1, 2}, false, false, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    arena->units.clear();
    BossChurchGlass* glass[3] = {&window(0), &window(1), &window(2)};
    BossChurch& b = boss();
    b.escaped = b.glassPhase = true;
    b.escapePoint = b.getPosition();
    for (const int colour : c.order) {
      glass[colour]->dead = true;
      // One think per broken window, so that each loss is recorded before the next and the order
      // counts.
      thinkFor(b, {25, 5}, gameClocks.frameStep);
    }
    EXPECT_EQ(b.scythePower, c.scythe);
    EXPECT_EQ(b.fanPower, c.fan);
    EXPECT_EQ(b.orbPower, c.orb);
    // The fan power adds two volleys to the usual three; the other powers leave the limit alone.
    EXPECT_EQ(b.volleyLimit, c.volleyLimit);
    // The call that notices the third loss also starts the slam.
    EXPECT_TRUE(b.slamFlying);
  }
}

TEST_F(ChurchBossTest, PowersSpeedUpTheScytheAndSlowTheFans) {
  {
    BossChurch& b = fighting(3);
    b.scythePower = true;
    const std::size_t before = pendingEnemyShots.size();
    thinkFor(b, {25, 5}, 1100);
    ASSERT_EQ(shotsSince(before).size(), 1u);
    EXPECT_NEAR(shotsSince(before)[0]->velocity().Length(), 36, 1e-3);
  }
  {
    BossChurch& b = fighting(2);
    b.scythePower = true;
    b.throwDirection.Set(0, 1);
    thinkFor(b, {25, 5}, 1100);
    EXPECT_NEAR(b.velocity().Length(), 40, 1e-3);
  }
  {
    BossChurch& b = fighting(6);
    b.fanPower = true;
    b.volleyLimit = 5;
    const std::size_t before = pendingEnemyShots.size();
    // Five volleys a little over 1000 ms apart fit into 5200 ms.
    thinkFor(b, {25, 5}, 5200);
    EXPECT_EQ(b.volleys, 5);
    for (const sBullet* s : shotsSince(before)) EXPECT_NEAR(s->velocity().Length(), 7, 1e-3);
  }
}

TEST_F(ChurchBossTest, WithEveryWindowGoneItSlamsBackIntoTheArena) {
  BossChurch& b = boss(15, 20);
  b.hp = b.maxHp;
  b.escaped = b.glassPhase = true;
  b.invulnerable = true;
  b.tallyValue = 0;
  // Inside the arena, while the boss itself starts at y 20, so the slam can take its target from
  // this room.
  b.escapePoint.Set(15, 5);
  b.setFixtureMaskOn(false);
  // No window was ever placed, so the first glass step finds none and starts the slam at once.
  thinkFor(b, {25, 5}, gameClocks.frameStep);
  EXPECT_FALSE(b.glassPhase);
  EXPECT_TRUE(b.slamFlying);
  EXPECT_TRUE(b.frontLayer);
  EXPECT_TRUE(allMasks(b, 2074));
  EXPECT_EQ(name(b), "glassslamfly");
  EXPECT_EQ(musicProgress.bossProgress, 2u);
  EXPECT_EQ(b.slamStartEvent, 1);
  EXPECT_TRUE(b.invulnerable);  // until it lands
  seen.clear();
  // Halfway through the fall t is 0.25, which puts the scale near 0.3 + 0.7 * 0.25 = 0.475.
  thinkFor(b, {25, 5}, 2000);
  // Falling in from small: the arena centre (15, 12) plus the drop.
  EXPECT_GT(b.drawScale, 0.3f);
  EXPECT_LT(b.drawScale, 1.0f);
  EXPECT_EQ(b.slamEvent, 2);
  EXPECT_EQ(b.x(), 15);
  windowSteps = 0;
  // Passes the 3000 ms mark, where the boss lands once.
  thinkFor(b, {25, 5}, 1100);
  EXPECT_FALSE(b.frontLayer);
  EXPECT_FALSE(b.invulnerable);
  EXPECT_EQ(b.tallyValue, 1000);
  EXPECT_EQ(b.drawScale, 1.0f);
  EXPECT_TRUE(saw("glassslamintro"));
  // The one-cell arena has its centre at y 12, and the landing sets the boss 2 below it.
  EXPECT_NEAR(b.y(), 12 - 2, 1e-4);
  EXPECT_TRUE(soundQueued(514));
  EXPECT_GE(cameraState.shakeAmount, 20);
  EXPECT_EQ(windowSteps, 1);
  EXPECT_EQ(worldLists.effectsFront.size(), 4u);  // the shatter burst
  // Passes the 4000 ms mark that ends the flight; the throw it asks for is entered on the think
  // after that.
  thinkFor(b, {25, 5}, 1000);
  EXPECT_FALSE(b.slamFlying);
  // Then on with the scythe throw.
  thinkFor(b, {25, 5}, gameClocks.frameStep);
  EXPECT_EQ(b.attackState, 3);
}

TEST_F(ChurchBossTest, OutsideEveryRoomTheSlamKeepsItWhereItIs) {
  BossChurch& b = boss(100, 200);  // the arena is the one cell at the origin
  b.hp = b.maxHp;
  b.escaped = b.glassPhase = true;
  // Outside as well, since arenaPoint tries the escape point before the boss's own position.
  b.escapePoint.Set(100, 190);
  thinkFor(b, {25, 5}, gameClocks.frameStep);
  ASSERT_TRUE(b.slamFlying);
  thinkFor(b, {25, 5}, 2000);
  EXPECT_EQ(b.slamEvent, 2);
  EXPECT_FLOAT_EQ(b.x(), 100);
  EXPECT_FLOAT_EQ(b.y(), 200);
  thinkFor(b, {25, 5}, 1100);
  EXPECT_FALSE(b.frontLayer);
  EXPECT_FLOAT_EQ(b.x(), 100);
  EXPECT_FLOAT_EQ(b.y(), 200);
}

TEST_F(ChurchBossTest, ItsDeathLeavesTheFallingScytheAndItLingersSixSeconds) {
  BossChurch& b = boss();
  const std::size_t before = pendingEnemyShots.size();
  b.markDead(gameClocks.gameClock);
  b.beginDeath();
  EXPECT_EQ(name(b), "deathtransition");
  EXPECT_EQ(kinds(shotsSince(before)), std::vector<int>{229});
  // The limit is inclusive: still drawn at 6000 ms after death, gone at 6001.
  EXPECT_TRUE(bossDrawn(b, gameClocks.gameClock + 6000, 6000));
  EXPECT_FALSE(bossDrawn(b, gameClocks.gameClock + 6001, 6000));
}

TEST_F(ChurchBossTest, ThePeerReplaysTheEscapeTheSlamAndTheCatch) {
  BossChurch& host = boss(12, 5);
  BossChurch& peer = boss(3, 5);
  const auto send = [&] {
    const std::string line = host.writeSync();
    // Cuts off the word and the unit number: the search starts behind "pse " and finds the space
    // after the number. readSync needs a writable buffer, hence the copy.
    std::string rest = line.substr(line.find(' ', 4) + 1);
    char* cursor = rest.data();
    peer.readSync(&cursor);
    return line;
  };
  host.playAnimationByName("escape");
  host.mirrored = true;
  host.slamEvent = 3;
  const std::string line = send();
  EXPECT_EQ(line.rfind("pse " + std::to_string(host.unitNumber) + " 12.0000 5.0000 0 escape ", 0), 0u)
      << line;
  EXPECT_TRUE(peer.invulnerable);
  EXPECT_TRUE(allMasks(peer, 0));
  EXPECT_TRUE(peer.mirrored);
  EXPECT_EQ(name(peer), "escape");
  // Music progress is global, but the host's fields were set by hand without running its escape,
  // so the 1 comes from the peer.
  EXPECT_EQ(musicProgress.bossProgress, 1u);
  EXPECT_EQ(host.slamEvent, 0);  // sent once
  host.slamStartEvent = 1;
  send();
  EXPECT_TRUE(allMasks(peer, 2074));
  EXPECT_EQ(name(peer), "glassslamfly");
  host.slamEvent = 2;
  // In hundredths, so the peer reads 65 as a scale of 0.65.
  host.slamScale = 65;
  send();
  EXPECT_FLOAT_EQ(peer.drawScale, 0.65f);
  host.slamEvent = 1;
  send();
  EXPECT_FALSE(peer.invulnerable);
  EXPECT_EQ(peer.drawScale, 1.0f);
  EXPECT_TRUE(soundQueued(514));
  host.scytheCatchEvent = 1;
  send();
  EXPECT_TRUE(scytheRemovalSignal);
}

TEST_F(ChurchBossTest, AShortSyncLineReadsAbsentFieldsAsZeroAndNothingPastItsEnd) {
  BossChurch& peer = boss(3, 5);
  // Set to values other than zero first, so that a field read as absent shows up as a change.
  peer.mirrored = true;
  peer.secondDraw = true;
  peer.facing = 3.14159265f;
  const std::string before = name(peer);
  std::string line = "12 5";
  const std::size_t end = line.size();
  line.push_back('\0');
  line += " 1 escape 0 1 1 1 0 3 0 1";  // would mirror it, slam and catch the scythe
  char* cursor = line.data();
  peer.readSync(&cursor);
  // The cursor may stop at the terminator but not run on into the text behind it.
  EXPECT_LE(cursor, line.data() + end);
  EXPECT_EQ(peer.facing, 0);
  EXPECT_FALSE(peer.mirrored);
  EXPECT_FALSE(peer.secondDraw);
  EXPECT_EQ(name(peer), before);  // an absent name plays nothing
  EXPECT_FALSE(peer.invulnerable);
  EXPECT_FALSE(scytheRemovalSignal);
  // The two fields that are there still count: the position reaches the trail.
  ASSERT_FALSE(peer.trail.empty());
  EXPECT_NEAR(peer.trail.front().x, 12, 1e-3);
}

}  // namespace
