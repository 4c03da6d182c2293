/*
 * Exercises world objects and units against a real Box2D world, with two text helper tests and one
 * for pattern motion in between. Objects are built through the small subclasses below, driven by
 * direct calls, and read back through their fields, their bodies and the fixture helpers. Time
 * passes only when a test writes gameClocks.gameClock, so a timer is tested by moving the clock
 * just past its end and calling tickStatus. Level, mode and player count are globals too: the
 * shared SetUp gives them known values before a test, and a test that changes them midway puts
 * them back before going on.
 */
#include "game/world/world_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/render/drawable.h"
#include "platform/testing/restore.h"

namespace {

// A drawable that remembers what it was asked to play.
class Recorder : public spineDraw::GameDrawable {
 public:
  bool playAnimation(std::string n, bool) override {
    name = n;
    return true;
  }
  // Stores the number even when it answers false. The answer depends on animationTable, so a test
  // decides which indices are known by filling that table.
  bool playAnimationIndex(int number, bool, unsigned) override {
    index = number;
    return animationTable.count(number) != 0;
  }
  int currentAnimation(unsigned) override { return index; }
  std::string currentAnimationName() override { return name; }
  void setTimeScale(float f, unsigned) override { scale = f; }
  std::string name;
  int index = 0;
  // Starts at the value the slow test treats as normal speed, so halving gives 0.0005 and the way
  // back gives 0.001 again.
  float scale = 0.001f;
};

// Adds only empty draw and setup, so what the tests see is sObj's own behaviour.
class Thing : public sObj {
 public:
  using sObj::sObj;
  void draw(double, int) override {}
  void setup() override {}
};

// Does for sUnit what Thing does for sObj.
class Unit : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

class WorldObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timer tests count from this start: a status of 500 ms set now is over at 1501, not yet
    // at 1400.
    gameClocks.gameClock = 1000;
    currentLevel.levelNumber = 1;
    currentLevel.levelStage = 0;
    playMode.gameMode = 0;
    playMode.runPlayerCount = 1;
    clearSkulls();
  }
  void TearDown() override {
    gameClocks.gameClock = 0;
    currentLevel.levelNumber = -1;
    currentLevel.levelStage = 12;
  }
  // A member of the fixture, so it outlives the objects local to a test, whose bodies live in it.
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(WorldObjectTest, ABoxFixtureWithTheGameFilterWordsAndThePositionRules) {
  // Compared as a difference, so the test does not depend on how many tags are in use when it
  // starts.
  const std::size_t tagsBefore = fixtureTagsInUse();
  {
    Thing thing(&world, b2_dynamicBody, 2, 3, 2, 4);
    const b2Fixture* f = thing.body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fixtureCategory(f), 1u);
    EXPECT_EQ(fixtureMask(f), 0xFFFFFFFFu);
    EXPECT_EQ(fixtureKind(f), -1);
    EXPECT_EQ(bodyObject(thing.body), &thing);
    EXPECT_EQ(fixtureTagsInUse(), tagsBefore + 1);
    // Turned to 1 radian first, or the reset of the angle by setPosition could not be seen.
    thing.body->SetTransform(b2Vec2(2, 3), 1.0f);
    thing.setPosition(b2Vec2(5, 6));
    EXPECT_EQ(thing.body->GetAngle(), 0);  // the angle is reset, not kept
    EXPECT_FLOAT_EQ(thing.x(), 5);

    // Without a world there is no body: the position comes from the constructor's 7 and 8, and the
    // setters leave it alone.
    Thing bodiless(nullptr, b2_dynamicBody, 7, 8, 1, 1);
    bodiless.setPosition(b2Vec2(1, 1));
    bodiless.setBodyVelocity(3, 3);
    EXPECT_FLOAT_EQ(bodiless.x(), 7);  // a bodiless object stays
    EXPECT_FLOAT_EQ(bodiless.velocityX(), 0);
  }
  EXPECT_EQ(fixtureTagsInUse(), tagsBefore);  // the tags go with their bodies
}

TEST_F(WorldObjectTest, ABodyWhoseFixturesCarryNoDensityStillFallsAsAMassOfOne) {
  Thing t(&world, b2_dynamicBody, 0, 10, 1, 1);
  // The fall measured below needs the full gravity of the world, so the scale is set here
  // explicitly.
  t.body->SetGravityScale(1);
  // Its own box goes and only density-free shapes are left (sensors, parts).
  destroyFixture(t.body, t.body->GetFixtureList());
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2FixtureDef def;
  def.shape = &box;
  // Mass is density times area, so this shape adds none. The body must still report 1, since
  // gravity cannot accelerate a dynamic body of mass zero.
  def.density = 0;
  addFixture(t.body, def, 5, 0x1, 0x10);
  EXPECT_FLOAT_EQ(t.body->GetMass(), 1);
  // Sixty steps of 1/60 s make one second, after which the speed equals the gravity, 9.8
  // downwards.
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 4, 3);
  EXPECT_NEAR(t.body->GetLinearVelocity().y, -9.8f, 0.01f);
  // A kinematic or static body keeps no mass.
  Thing still(&world, b2_kinematicBody, 5, 10, 1, 1);
  EXPECT_FLOAT_EQ(still.body->GetMass(), 0);
}

TEST_F(WorldObjectTest, FilterWordsChangeThroughOneHelper) {
  Thing thing(&world, b2_dynamicBody, 0, 0, 1, 1);
  b2Fixture* f = thing.body->GetFixtureList();
  // Box2D's own category and mask words have 16 bits and would cut 0x10000 to 0 and 0x30005 to 5.
  // Reading the full values back shows that the helpers keep the wide words.
  setFixtureFilter(f, 0x10000, 0x30005, -2);  // 32-bit words stay whole
  EXPECT_EQ(fixtureCategory(f), 0x10000u);
  EXPECT_EQ(fixtureMask(f), 0x30005u);
  EXPECT_EQ(fixtureGroup(f), -2);
  setFixtureMask(f, 5);  // category and group kept
  EXPECT_EQ(fixtureCategory(f), 0x10000u);
  EXPECT_EQ(fixtureGroup(f), -2);
  // A fixture made outside the game's helpers keeps Box2D's own words.
  b2PolygonShape box;
  box.SetAsBox(1, 1);
  // Created directly on the body, so the helper has to write into Box2D's filter data. The values
  // used here fit its 16 bits.
  b2Fixture* plain = thing.body->CreateFixture(&box, 1);
  setFixtureFilter(plain, 8, 5, 3);
  EXPECT_EQ(plain->GetFilterData().categoryBits, 8);
  EXPECT_EQ(plain->GetFilterData().maskBits, 5);
  EXPECT_EQ(fixtureGroup(plain), 3);
}

TEST_F(WorldObjectTest, MarkingDeadTakesEveryMaskBitAndTheGravity) {
  Thing thing(&world, b2_dynamicBody, 0, 0, 1, 1);
  // Only the mask is emptied. The fixture stays on the body and its category stays readable.
  thing.markDead(500);
  EXPECT_TRUE(thing.dead);
  EXPECT_EQ(fixtureMask(thing.body->GetFixtureList()), 0u);
  EXPECT_EQ(fixtureCategory(thing.body->GetFixtureList()), 1u);
  EXPECT_EQ(thing.body->GetGravityScale(), 0);
  thing.markDead(900);  // a second mark takes the new time
  EXPECT_EQ(thing.deathTime, 900);
  EXPECT_EQ(fixtureMask(thing.body->GetFixtureList()), 0u);
}

TEST_F(WorldObjectTest, DeathKindsAndAnimations) {
  // Kinds 4 and 3 use the named animations, and kind 7 goes through the index. A deathTime of 1e10
  // lies far beyond the test clock of 1000, so the object stays while it plays; 0 already lies
  // behind the clock.
  struct Case {
    const char* name;
    int kind;
    const char* animation3;
    const char* animation4;
    bool hasDrawable;
    bool acceptsIndex;
    double deathTime;  // -1: not dead
  };
  const Case cases[] = {
      {"kind 4 plays its death animation", 4, "", "explode", true, false, 1e10},
      {"kind 3 plays its death animation", 3, "melt", "", true, false, 1e10},
      {"an index the drawable knows lingers", 7, "", "", true, true, 1e10},
      {"an index it does not know removes", 7, "", "", true, false, 0},
      {"without a drawable the object goes", 7, "", "", false, false, 0},
  };
  for (const Case& c : cases) {
    Thing thing(&world, b2_dynamicBody, 0, 0, 1, 1);
    thing.deathAnimation3 = c.animation3;
    thing.deathAnimation4 = c.animation4;
    if (c.hasDrawable) {
      auto d = std::make_unique<Recorder>();
      // An entry under this kind is what makes the Recorder accept the index. Without it the
      // object is marked with time 0.
      if (c.acceptsIndex) d->animationTable[c.kind] = {"die", 0, false};
      thing.drawable = std::move(d);
    }
    thing.die(c.kind);
    EXPECT_EQ(thing.dead, c.deathTime >= 0) << c.name;
    EXPECT_EQ(thing.deathTime, c.deathTime) << c.name;
  }
  // The same kind twice: nothing the second time; kind 4 while it plays: no second mark.
  Thing thing(&world, b2_dynamicBody, 0, 0, 1, 1);
  thing.deathAnimation4 = "explode";
  thing.drawable = std::make_unique<Recorder>();
  thing.die(4);
  // A marker value: a second mark would overwrite the 5 with 1e10.
  thing.deathTime = 5;
  thing.die(4);
  EXPECT_EQ(thing.deathTime, 5);
  Thing other(&world, b2_dynamicBody, 0, 0, 1, 1);
  other.die(9);
  // Cleared by hand, so a second die that did anything would set it again. It stays false because
  // the kind is the same as before.
  other.dead = false;
  other.die(9);
  EXPECT_FALSE(other.dead);
}

TEST(PatternMotion, SquareWaveAndGroups) {
  const double P = 10;
  // With a period of 10 the wave is sampled in its negative part, at rest, in its positive part
  // and at rest again. A window of 0 reads the value at that instant.
  EXPECT_FLOAT_EQ(squareWave(1, P, 0), -1.25f);
  EXPECT_FLOAT_EQ(squareWave(4.5, P, 0), 0);
  EXPECT_FLOAT_EQ(squareWave(6, P, 0), 1.25f);
  EXPECT_FLOAT_EQ(squareWave(9.5, P, 0), 0);
  // A window over the 0.4P step averages -1.25 and 0.
  const float mixed = squareWave(4.1, P, 0.2);
  EXPECT_GT(mixed, -1.25f);
  EXPECT_LT(mixed, 0);
  EXPECT_NEAR(mixed, -0.625f, 1e-3);

  // 150 and 199 share their hundred, 150 and 250 do not. Small numbers behave differently: 0 does
  // not differ from 7, while 50 differs even from itself.
  EXPECT_FALSE(groupsDiffer(150, 199));
  EXPECT_TRUE(groupsDiffer(150, 250));
  EXPECT_FALSE(groupsDiffer(0, 7));
  EXPECT_TRUE(groupsDiffer(50, 50));
}

TEST(Tokenizer, WordsAtDelimiters) {
  char line[] = "a  b";
  char* cursor = line;
  EXPECT_STREQ(nextToken(&cursor, " "), "a");
  // Two delimiters in a row give an empty word instead of being merged as strtok does, so later
  // fields keep their positions.
  EXPECT_STREQ(nextToken(&cursor, " "), "");
  EXPECT_STREQ(nextToken(&cursor, " "), "b");
  // The end is a null pointer, which a caller can tell from an empty word.
  EXPECT_EQ(nextToken(&cursor, " "), nullptr);
  char trailing[] = "x ";
  cursor = trailing;
  EXPECT_STREQ(nextToken(&cursor, " "), "x");
  EXPECT_STREQ(nextToken(&cursor, " "), "");  // a delimiter at the end gives an empty last word
  EXPECT_EQ(nextToken(&cursor, " "), nullptr);
}

// The damage pipeline, as tables of hits on units.
TEST(Tokenizer, LineFieldsReadInOrderAndAsZeroPastTheEnd) {
  char line[] = "1.5 -7 x 1";
  char* cursor = line;
  LineFields field(&cursor);
  EXPECT_FLOAT_EQ(field.real(), 1.5f);
  EXPECT_EQ(field.integer(), -7);
  // Passes over the x, so the flag below reads the last word, 1.
  field.skip(1);
  EXPECT_TRUE(field.flag());
  // The four words are used up. From here the readers answer empty, 0 or false, so a short line
  // can still be read to the end of its fields.
  EXPECT_STREQ(field.text(), "");
  EXPECT_EQ(field.integer(), 0);
  EXPECT_FALSE(field.flag());
  EXPECT_FLOAT_EQ(field.real(), 0.0f);
}

TEST_F(WorldObjectTest, DamageOfHitsOnUnits) {
  struct Case {
    const char* name;
    int kind;
    int rank;
    // Every row runs with a maxHp of 6000. The hp of 5000 in the healing row therefore rises by
    // 1000 only, though its line still carries the full -9000.
    std::int64_t hp, shield;
    std::int64_t amount;
    int damageKind;
    int status;
    bool react;
    // Examples: the shield takes 500 of 800 and leaves 300 for hp, 5000 to 4700. A frozen unit
    // takes 800 x 1.5 = 1200. The reacting player falls from 4500 to 3500 and then down to the
    // whole 3000.
    std::int64_t hpAfter, shieldAfter;
    // Hundreds for other units, thousands for kind 3: 800 is shown as 8, the player's 1000 as 1.
    // The part a shield absorbed is included, unlike in the line.
    std::int32_t shown;
    const char* line;  // the co-op line, "" for none
  };
  const Case cases[] = {
      {"plain hit", 7, 0, 5000, 0, 800, 1, 0, false, 4200, 0, 8, "he 0 800"},
      {"shield absorbs first", 7, 0, 5000, 500, 800, 1, 0, false, 4700, 0, 8, "he 0 300"},
      {"immune unit", 7, 0, 5000, 0, 800, 1, 16, false, 5000, 0, 0, ""},
      {"vanished unit", 7, 0, 5000, 0, 800, 1, 10, false, 5000, 0, 0, ""},
      {"boss before the fight", 7, 3, 5000, 0, 800, 1, 0, false, 5000, 0, 0, ""},
      {"peer's unit gives no line", 7, 1, 5000, 0, 800, 1, 0, false, 4200, 0, 8, ""},
      {"miniboss has no prefix", 7, 2, 5000, 0, 800, 1, 0, false, 4200, 0, 8, "0 800"},
      {"fixed-damage kind 43", 43, 0, 5000, 0, 800, 1, 0, false, 4900, 0, 1, "he 0 100"},
      {"chest takes at least 1000", 48, 0, 5000, 0, 10, 1, 0, false, 4000, 0, 10, "he 0 1000"},
      {"player reacts to whole thousands", 3, 0, 4500, 0, 1000, 1, 0, true, 3000, 0, 1, "he 0 1000"},
      {"frozen units take half again", 7, 0, 5000, 0, 800, 1, 2, false, 3800, 0, 12, "he 0 1200"},
      {"healing is capped", 7, 0, 5000, 0, -9000, 1, 0, false, 6000, 0, 0, "he 0 -9000"},
  };
  for (const Case& c : cases) {
    Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
    u.kind = c.kind;
    u.unitRank = c.rank;
    u.maxHp = 6000;
    u.hp = c.hp;
    u.shield = c.shield;
    u.status = c.status;
    // The fields are written directly instead of through setStatus, so no side effect such as a
    // freeze block joins in. The long duration keeps the status running during the hit.
    u.statusStart = gameClocks.gameClock, u.statusDuration = 10000;
    u.unitNumber = 0;
    HitInfo hit;
    hit.amount = c.amount;
    hit.damageKind = c.damageKind;
    const std::string line = u.damage(hit, true, c.react, false);
    EXPECT_EQ(u.hp, c.hpAfter) << c.name;
    EXPECT_EQ(u.shield, c.shieldAfter) << c.name;
    EXPECT_EQ(u.shownDamage, c.shown) << c.name;
    EXPECT_EQ(line, c.line) << c.name;
  }
}

TEST_F(WorldObjectTest, ShieldEventsKnockBackAndHitPointScaling) {
  Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
  u.maxHp = u.hp = 5000;
  u.shield = 500;
  // 800 against a shield of 500 breaks it, which raises one event bit.
  u.applyHit(800, true, false, false);
  EXPECT_TRUE(u.hitEvents & 0x40000);
  // A shield of 900 holds the whole 800 and survives, which raises the other bit.
  u.shield = 900;
  u.applyHit(800, true, false, false);
  EXPECT_TRUE(u.hitEvents & 0x80000);

  Unit player(&world, b2_dynamicBody, 0, 0, 1, 2);
  player.kind = 3;
  player.maxHp = player.hp = 4500;
  // The third argument asks for the reaction: 4500 - 1000 = 3500 drops to 3000, and the player
  // enters status 4 for 333 ms.
  player.applyHit(1000, true, true, false);
  EXPECT_EQ(player.hp, 3000);
  EXPECT_EQ(player.status, 4);
  EXPECT_EQ(player.statusDuration, 333);

  Unit boss(&world, b2_dynamicBody, 0, 0, 1, 2);
  playMode.runPlayerCount = 2;
  // With two players the maximum grows by half, 1000 to 1500. The hp stands at 1 afterwards, not
  // at the new maximum.
  boss.setMaxHp(1000, true);
  EXPECT_EQ(boss.maxHp, 1500);
  EXPECT_EQ(boss.hp, 1);
  playMode.runPlayerCount = 1;

  Unit healer(&world, b2_dynamicBody, 0, 0, 1, 2);
  healer.maxHp = 5000, healer.hp = 4000;
  healer.overhealToEnergy = true;
  // The limit is far above the 4000 gained below, so it has no part in the result.
  healer.maxEnergy = 100000, healer.energy = 0;
  // Of the 3000 healed, 1000 fills hp up to its maximum and 2000 is left over for energy.
  healer.applyHit(-3000, true, false, false);
  EXPECT_EQ(healer.hp, 5000);
  EXPECT_EQ(healer.energy, 4000);  // the excess 2000, doubled
  EXPECT_TRUE(healer.hitEvents & 4);
}

TEST_F(WorldObjectTest, DamageStatisticsCountThePlayerOnly) {
  // The counters are global, so they are emptied again when the test ends, however it ends.
  const platform_testing::AtScopeEnd cleanUp([&] { runStatistics = {}; });
  struct Case {
    const char* name;
    int kind;
    std::int64_t amount;
    bool apply, quiet;
    // Counted in whole thousands: 2500 adds 2, and 900 adds nothing.
    std::int64_t taken;  // added to each damage-taken counter
    int bigHits;
  };
  const Case cases[] = {
      {"a big hit on the player", 3, 2500, true, false, 2, 1},
      {"a small hit on the player", 3, 900, true, false, 0, 0},
      {"a shown hit is not counted", 3, 2500, false, false, 0, 0},
      {"a quiet hit is not counted", 3, 2500, true, true, 0, 0},
      {"an enemy's hits are not the player's", 7, 2500, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    runStatistics = {};
    Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
    u.kind = c.kind;
    // Far more than any hit in the table, so no row ends in a death.
    u.maxHp = u.hp = 100000;
    u.applyHit(c.amount, c.apply, false, c.quiet);
    for (const std::int64_t counter : runStatistics.damageTaken) EXPECT_EQ(counter, c.taken) << c.name;
    EXPECT_EQ(u.bigHits, c.bigHits) << c.name;
  }
}

TEST_F(WorldObjectTest, EnergyBoughtWithCurrency) {
  Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
  u.maxEnergy = 10000;
  u.energy = 2000;
  // The return value is the currency spent. A refused purchase returns 0 like a free one, so
  // energy has to be checked as well.
  EXPECT_EQ(u.spendEnergy(2500), 0);  // without currency nothing changes
  EXPECT_EQ(u.energy, 2000);
  u.energyFromCurrency = true;
  EXPECT_EQ(u.spendEnergy(2500), 2);  // the missing 500 is bought as 1000
  // 2000 + 1000 bought - 2500 spent.
  EXPECT_EQ(u.energy, 500);
  EXPECT_EQ(u.spendEnergy(-300), 0);  // a gain
  EXPECT_EQ(u.energy, 800);
}

TEST_F(WorldObjectTest, StatusCodesAndTheirTimers) {
  // A clock to set before one tickStatus call, and the status expected after it.
  struct Step {
    double clock;
    int status;
  };
  // The steps of a case run in order on one unit. Each later clock lies 1 ms past the end of a
  // phase begun at the previous tick: for the immune unit 1101 + 1000 + 1 = 2102, then 2102 + 500
  // + 1 = 2603.
  struct Case {
    const char* name;
    int code;
    double duration;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"stun ends", 3, 500, {{1400, 3}, {1501, 0}}},
      {"immune runs 15, 16, 17, none", 15, 100, {{1101, 16}, {2102, 17}, {2603, 0}}},
      {"pull runs 11, 12, 13, none", 11, 100, {{1101, 12}, {1352, 13}, {1478, 0}}},
      {"vanish hides for 5 s", 9, 100, {{1101, 10}, {6102, 0}}},
      {"stun request becomes a stun", 5, 100, {{1050, 3}, {1101, 0}}},
  };
  for (const Case& c : cases) {
    gameClocks.gameClock = 1000;
    Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
    u.setStatus(c.code, c.duration);
    for (const Step& s : c.steps) {
      gameClocks.gameClock = s.clock;
      u.tickStatus();
      EXPECT_EQ(u.status, s.status) << c.name << " at " << s.clock;
    }
  }
  // A pull caught again restarts its time, and so does a held unit's.
  for (const int code : {11, 14}) {
    gameClocks.gameClock = 1000;
    Unit pulled(&world, b2_dynamicBody, 0, 0, 1, 2);
    pulled.setStatus(code, 100);
    gameClocks.gameClock = 1080;
    pulled.setStatus(code, 100);
    EXPECT_EQ(pulled.statusStart, 1080) << code;
    // Past the first end at 1100 but before the restarted one at 1180, so the status holds only if
    // the second call moved the start.
    gameClocks.gameClock = 1150;
    pulled.tickStatus();
    EXPECT_EQ(pulled.status, code) << code;
    gameClocks.gameClock = 1181;
    pulled.tickStatus();
    EXPECT_NE(pulled.status, code) << code;
  }
  gameClocks.gameClock = 1000;
  Unit slowed(&world, b2_dynamicBody, 0, 0, 1, 2);
  // The unit owns the Recorder after the reset below. The raw pointer is kept just to read the
  // scale and is valid while the unit lives.
  auto* d = new Recorder();
  slowed.drawable.reset(d);
  // Set before the status, because slowing halves the velocity the body has at that moment.
  slowed.body->SetLinearVelocity(b2Vec2(4, 2));
  slowed.setStatus(1, 2000);
  EXPECT_FLOAT_EQ(slowed.velocityX(), 2);  // half velocity
  EXPECT_FLOAT_EQ(d->scale, 0.0005f);      // half animation speed
  slowed.actionInterval = 100;
  // The interval of 100 counts double while the unit is slowed.
  EXPECT_DOUBLE_EQ(slowed.actionDelay(), 200);
  slowed.setStatus(0, 0);
  EXPECT_FLOAT_EQ(slowed.velocityX(), 4);  // doubled back
  EXPECT_FLOAT_EQ(d->scale, 0.001f);
}

TEST_F(WorldObjectTest, FreezeBlockCollidesAndThawsOnce) {
  // The sound queue may hold entries from before, so only those added after this point are
  // counted.
  const std::size_t before = SoundSystem::queued().size();
  Unit u(&world, b2_dynamicBody, 0, 0, 1, 2);
  u.setStatus(2, 1000);
  ASSERT_NE(u.freezeBody, nullptr);
  const b2Fixture* block = u.freezeBody->GetFixtureList();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(fixtureKind(block), 25);
  EXPECT_EQ(fixtureCategory(block), 0x10u);
  EXPECT_EQ(fixtureMask(block), 2u);
  // One millisecond past the end of the freeze, 1000 + 1000.
  gameClocks.gameClock = 2001;
  u.tickStatus();
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.freezeBody->GetFixtureList(), nullptr);  // the block's fixtures are destroyed
  EXPECT_EQ(u.frozenBy, -1);
  // The unit has already thawed by its timer. This second thaw must find nothing to do and play no
  // sound.
  u.unfreeze(true);
  int shatters = 0;
  for (std::size_t i = before; i < SoundSystem::queued().size(); ++i)
    shatters += SoundSystem::queued()[i].index == 153;
  EXPECT_EQ(shatters, 1);  // the shatter sound plays once
}

TEST_F(WorldObjectTest, StateLinesAndTheTrail) {
  Unit u(&world, b2_dynamicBody, 1.234f, -2.5f, 2, 3);
  u.kind = 12;
  u.unitNumber = 77;
  // A match at position 0 means the line starts with this text. Positions are sent as whole
  // hundredths: 1.234 becomes 123 and -2.5 becomes -250.
  EXPECT_EQ(u.spawnCommand().rfind("e 123 -250 2 3 12 77 ", 0), 0u);
  EXPECT_EQ(u.spawnCommand().back(), ' ');
  const std::string line = u.writeSync();
  EXPECT_EQ(line.rfind("pse 77 1.2340 -2.5000 0 0 0 ", 0), 0u) << line;

  Unit remote(&world, b2_dynamicBody, 0, 0, 1, 1);
  // Both are static, so they apply to every unit. They tell readSync which update a line belongs
  // to and when it was taken.
  sUnit::syncKey = 1, sUnit::syncTime = 1000;
  char first[] = "0.0 0.0 1 0 0 0.0 0 0";
  char* cursor = first;
  remote.readSync(&cursor);
  // The 1 in the third field becomes a facing of pi.
  EXPECT_FLOAT_EQ(remote.facing, 3.14159265f);
  sUnit::syncKey = 2, sUnit::syncTime = 1050;
  char second[] = "1.0 2.0 0 0 0 45.0 1 0";
  cursor = second;
  remote.readSync(&cursor);
  EXPECT_FLOAT_EQ(remote.angle, 45);
  EXPECT_TRUE(remote.syncFlagA);
  // A line with a stored key changes nothing in the trail but still applies.
  cursor = second;
  char again[] = "5.0 5.0 1 0 0 90.0 0 1";
  cursor = again;
  remote.readSync(&cursor);
  EXPECT_EQ(remote.trail.size(), 2u);
  EXPECT_FLOAT_EQ(remote.angle, 90);
  // A point that is not a number is no sample.
  for (std::string odd : {"nan 1.0 0 0 0 0.0 0 0", "1.0 inf 0 0 0 0.0 0 0"}) {
    // A fresh key, so the point is turned away for its value and not as a repeat of a stored one.
    ++sUnit::syncKey;
    cursor = odd.data();
    remote.readSync(&cursor);
    EXPECT_EQ(remote.trail.size(), 2u) << odd;
  }

  // The unit is shown 100 ms behind the clock, from samples O (0, 0) at 1000 and N (1, 2) at 1050.
  // At 1200 it is drawn for 1100, one sample spacing past N, giving (2, 4). At 1125 it is drawn
  // for 1025, halfway. At 1500 the lead of 350 ms is cut to 250, five spacings.
  struct Case {
    double now;
    float x, y;
  };
  const Case cases[] = {
      {1200, 2, 4},     // N + (N - O) x 1
      {1500, 6, 12},    // N + (N - O) x 5
      {9000, 6, 12},    // the lead is capped at 250 ms
      {1125, 0.5f, 1},  // between the two samples
  };
  for (const Case& c : cases) {
    remote.followTrail(c.now);
    EXPECT_NEAR(remote.x(), c.x, 1e-4) << c.now;
    EXPECT_NEAR(remote.y(), c.y, 1e-4) << c.now;
  }
  for (int i = 0; i < 40; ++i) remote.pushTrail(0, 0, 9, 9);  // older than the trail
  EXPECT_TRUE(remote.trail.empty() || remote.staleSamples == 40);
  // Old samples are turned away only up to a limit. Past it the trail starts again from the new
  // sample, so a sender whose time went back is not ignored for good.
  remote.pushTrail(0, 0, 9, 9);
  EXPECT_EQ(remote.trail.size(), 1u);  // the forty-first empties the trail and is stored
}

TEST_F(WorldObjectTest, DropRollsAndVariants) {
  buildDropTables();
  // An assert, because the rolls below are positions in this table and would mean nothing with
  // another size.
  ASSERT_EQ(dropTables.itemDropTable.size(), 136u);
  struct Case {
    const char* name;
    int seed;
    int variant;
    int mode;
    int level;
    bool limited;
    // dropA is expected from rollDropsB and dropB from rollDrops. They differ only in the hub row.
    int dropA, dropB;
  };
  const Case cases[] = {
      {"roll 0 takes the first entry", 0, 0, 0, 1, false, 8, 8},
      {"roll 30 lands in pickup 1", 30, 0, 0, 1, false, 1, 1},
      {"variant 5 drops 7", 999, 5, 0, 1, false, 7, 7},
      {"variant 5 in challenge modes drops 6", 999, 5, 6, 1, false, 6, 6},
      {"the hub drops nothing", 30, 0, 0, 0, false, 0, 1},
      {"a limited unit keeps basic pickups only", 0, 0, 0, 1, true, 0, 0},
      {"a roll past the table drops nothing", 999, 0, 0, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    Unit u(&world, b2_dynamicBody, 0, 0, 1, 1);
    // Fixes the roll, so a row gives the same drop on each run. 0 would give 8 and is cut to 0 for
    // the limited unit, and 999 lies past the 136 entries.
    u.dropSeed = c.seed;
    u.variant = c.variant;
    playMode.gameMode = c.mode;
    currentLevel.levelNumber = c.level;
    if (c.limited) u.limitDropsNow();
    EXPECT_EQ(u.rollDropsB({}), c.dropA) << c.name;
    EXPECT_EQ(u.rollDrops({}), c.dropB) << c.name;
  }
  // The table leaves its last mode and level in the globals, so they are put back before the
  // variant checks.
  playMode.gameMode = 0;
  currentLevel.levelNumber = 1;
  Unit big(&world, b2_dynamicBody, 0, 0, 1, 1);
  big.maxHp = big.hp = 1000;
  big.setVariant(5);
  EXPECT_EQ(big.maxHp, 8000);  // max(1000 + 7000, 3000)
  EXPECT_EQ(big.variant, 5);
  big.setVariant(6);  // a unit with a variant only stores another
  EXPECT_EQ(big.variant, 6);
  EXPECT_EQ(big.maxHp, 8000);
}

TEST_F(WorldObjectTest, SightAndFloorRaysAgainstAFreezeBlock) {
  Unit looker(&world, b2_dynamicBody, 0, 0, 1, 1);
  looker.centredOrigin = true;
  EXPECT_TRUE(looker.rayClear(3, 3, 3, 3));  // equal end points: clear without a cast
  // Checked before the block exists, so the later false can only come from the frozen unit.
  EXPECT_TRUE(looker.canSee(10, 0));
  // Stands at x = 5, in the middle of the ray from 0 to 10.
  Unit frozen(&world, b2_dynamicBody, 5, 0, 1, 1);
  frozen.centredOrigin = true;
  frozen.setStatus(2, 1000);
  world.Step(0, 1, 1);                        // the block's proxies enter the broad phase
  EXPECT_FALSE(looker.canSee(10, 0));         // a sight ray is blocked by the block
  EXPECT_TRUE(looker.noFloorBetween(10, 0));  // a floor cast does not count it
}

}  // namespace
