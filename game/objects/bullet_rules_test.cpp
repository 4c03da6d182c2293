#include "game/objects/bullet_rules.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/machine.h"
#include "game/objects/world_objects.h"
#include "game/render/drawable.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// An enemy whose only fixture is one box of the kind, solid or a sensor, that
// player shots touch (the flying bosses' bodies are sensors).
class Target : public sUnit {
 public:
  Target(b2World* w, std::int32_t kind, bool sensor) : sUnit(w, b2_dynamicBody, 10, 10, 2, 2) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = sensor;
    def.density = 1;
    addFixture(body, def, kind, 0x1, 0x80B);
    body->SetGravityScale(0);
    team = 6;
    setMaxHp(100000, false);
    hp = maxHp;
  }
  void draw(double, int) override {}
  void setup() override {}
};

// Leaves a player only the body sensor (kind 2) through which a level's
// player takes hits, held still.
void hitOnlyThroughBodySensor(sPlayer& player) {
  while (b2Fixture* f = player.body->GetFixtureList()) destroyFixture(player.body, f);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 1);
  b2FixtureDef def;
  def.shape = &box;
  def.isSensor = true;
  addFixture(player.body, def, 2, 0x2, 0xFFFFFFFF);
  player.body->SetGravityScale(0);
}

TEST(BulletContactRule, PlayerShotsStrikeAUnitThroughItsBodyEvenASensorButNotThroughItsOtherSensors) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  const struct {
    const char* what;
    std::int32_t kind;
    bool sensor, struck;
  } cases[] = {
      {"a solid body", 1, false, true},
      {"a body that is a sensor", 1, true, true},
      {"a side sensor", 10, true, false},
      {"a strike sensor", 15, true, false},
  };
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  sPlayer shooter(&world, 0, 0, 0.1f, 1, -1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Target target(&world, c.kind, c.sensor);
    sBullet shot(&world, &shooter, 14, -1, 0, gameClocks.gameClock);
    ASSERT_TRUE(shot.body);
    shot.body->SetTransform(b2Vec2(10, 10), 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_EQ(target.hp < target.maxHp, c.struck);
    EXPECT_EQ(shot.dead, c.struck);  // a plain shot ends at what it strikes
  }
}

// An enemy's shot that strikes a player names its shooter for the death
// page's "slain by"; a player's own shot striking an enemy names no one.
TEST(BulletContactRule, AnEnemyShotThatStrikesAPlayerNamesItsShooterForTheDeathPage) {
  const platform_testing::Restore tally(runRules.runTally);
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  Target snake(&world, 1, false);
  snake.kind = 6;
  snake.body->SetTransform(b2Vec2(30, 30), 0);
  sPlayer player(&world, 10, 10, 0.1f, 1, -1, 0);
  hitOnlyThroughBodySensor(player);
  runRules.runTally[9].value = 0;
  sBullet spit(&world, &snake, 239, -1, 0, gameClocks.gameClock);
  ASSERT_FALSE(spit.isPlayerSide());
  spit.body->SetTransform(player.body->GetPosition(), 0);
  world.Step(0.0001f, 1, 1);
  const std::int64_t before = player.hp;
  bulletContactRule(spit);
  ASSERT_LT(player.hp, before);
  EXPECT_EQ(runRules.runTally[9].value, 6u);

  runRules.runTally[9].value = 0;
  sBullet shot(&world, &player, 14, -1, 0, gameClocks.gameClock);
  shot.body->SetTransform(snake.body->GetPosition(), 0);
  world.Step(0.0001f, 1, 1);
  bulletContactRule(shot);
  EXPECT_EQ(runRules.runTally[9].value, 0u);
}

// Shots that a foe's shot sets off (its splits, a follow-up)
// strike for the foe: the death page names the foe, not "Bullet".
TEST(BulletContactRule, AShotSetOffByAFoesShotNamesTheFoeForTheDeathPage) {
  const platform_testing::Restore tally(runRules.runTally);
  const platform_testing::Restore<double> kept{gameClocks.gameClock};
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  Target snake(&world, 1, false);
  snake.kind = 6;
  snake.body->SetTransform(b2Vec2(30, 30), 0);
  const struct {
    const char* what;
    int generations;  // shots between the foe and the one that strikes
    int kind;
  } cases[] = {
      {"the foe's own shot", 0, 239},
      {"a split of its shot", 1, 279},
      {"a split of a split", 2, 279},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sPlayer player(&world, 10, 10, 0.1f, 1, -1, 0);
    hitOnlyThroughBodySensor(player);
    std::vector<std::unique_ptr<sBullet>> shots;
    shots.push_back(std::make_unique<sBullet>(&world, &snake, 239, -1, 0, gameClocks.gameClock));
    for (int g = 0; g < c.generations; ++g)
      shots.push_back(
          std::make_unique<sBullet>(&world, shots.back().get(), c.kind, -1, 0, gameClocks.gameClock));
    sBullet& strike = *shots.back();
    for (auto& s : shots) s->body->SetTransform(b2Vec2(50, 50), 0);
    strike.body->SetTransform(player.body->GetPosition(), 0);
    world.Step(0.0001f, 1, 1);
    runRules.runTally[9].value = 0;
    const std::int64_t before = player.hp;
    bulletContactRule(strike);
    ASSERT_LT(player.hp, before);
    EXPECT_EQ(runRules.runTally[9].value, 6u);
  }
}

TEST(BulletContactRule, APlayersVoidShotSmashesAVendingMachineOnceAndDropsItsNutsAtThePrompt) {
  const platform_testing::Restore<double> kept{gameClocks.gameClock};
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  const std::vector<b2Vec2> outline = {{12, 8}, {8, 8}, {8, 12}, {12, 12}};
  const struct {
    int machineKind, shotKind;
    bool smashed;
    int nut;  // the item its payout drops
  } cases[] = {
      {1, 156, true, 1}, {3, 156, true, 3}, {7, 156, true, 5}, {16, 156, false, 0},  // not a vending machine
      {1, 14, false, 0},                                                             // another shot
  };
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  // Pickups are made in the game's world.
  struct UseWorld {
    b2World* before = physicsWorld;
    explicit UseWorld(b2World* w) { physicsWorld = w; }
    ~UseWorld() { physicsWorld = before; }
  } use(&world);
  sPlayer shooter(&world, 0, 0, 0.1f, 1, -1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machineKind << " " << c.shotKind);
    // The row's pickups go while the world they are in still stands.
    const platform_testing::AtScopeEnd dropPickups([] { worldLists.pickups.clear(); });
    Machine machine(&world, 0, c.machineKind, false, outline);
    // Charged (variant 2) as the void shots that reach machines are.
    sBullet shot(&world, &shooter, c.shotKind, -1, 2, gameClocks.gameClock);
    ASSERT_TRUE(shot.body);
    ASSERT_TRUE(shot.isPlayerSide());
    shot.body->SetTransform(b2Vec2(10, 10), 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_EQ(machine.disabled, c.smashed);
    if (c.smashed) {
      ASSERT_GE(worldLists.pickups.size(), 2u);
      const b2Vec2 at = machine.promptPoint();
      for (const Pickup* p : worldLists.pickups) {
        EXPECT_EQ(p->itemId, c.nut);
        EXPECT_NEAR(p->x(), at.x, 1e-3f);
      }
    } else {
      EXPECT_TRUE(worldLists.pickups.empty());
    }
    // A second touch finds it disabled already: nothing more drops.
    const std::size_t dropped = worldLists.pickups.size();
    if (!shot.dead) bulletContactRule(shot);
    EXPECT_EQ(worldLists.pickups.size(), dropped);
  }
}

// Under slot luck a smash pays the slot prize after the nuts.
TEST(BulletContactRule, ASmashUnderSlotLuckAlsoDropsTheSlotPayout) {
  const platform_testing::Restore<double, bool> kept{gameClocks.gameClock, machineRunValues.slotLuck};
  const platform_testing::AtScopeEnd cleanUp([] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  struct UseWorld {
    b2World* before = physicsWorld;
    explicit UseWorld(b2World* w) { physicsWorld = w; }
    ~UseWorld() { physicsWorld = before; }
  } use(&world);
  sPlayer shooter(&world, 0, 0, 0.1f, 1, -1, 0);
  const struct {
    bool luck;
    std::vector<int> dropped;
  } rows[] = {{false, {1, 1}}, {true, {1, 1, 406}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.luck);
    // The row's pickups go while the world they are in still stands.
    const platform_testing::AtScopeEnd dropPickups([] { worldLists.pickups.clear(); });
    machineRunValues.slotLuck = row.luck;
    Machine machine(&world, 0, 1, false, {{12, 8}, {8, 8}, {8, 12}, {12, 12}});
    // Drawn from the back: the nuts' 0 (two nuts), then the slot's 10 (item 406).
    machine.randoms = {10, 0};
    sBullet shot(&world, &shooter, 156, -1, 2, gameClocks.gameClock);
    shot.body->SetTransform(b2Vec2(10, 10), 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    std::vector<int> dropped;
    for (const Pickup* p : worldLists.pickups) dropped.push_back(p->itemId);
    EXPECT_EQ(dropped, row.dropped);
  }
}

// The host owns the pickups: it announces each one a smash drops and then
// the break; a client drops nothing of its own and waits for those lines.
TEST(BulletContactRule, TheHostAnnouncesASmashAndItsPickupsAndAClientLeavesItToTheHost) {
  const platform_testing::Restore<int, double, std::int32_t> kept{netSession.role, gameClocks.gameClock,
                                                                  Machine::machineCounter};
  const platform_testing::AtScopeEnd cleanUp([] { netSession.outgoingLines.clear(); });
  gameClocks.gameClock = 10000;
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  struct UseWorld {
    b2World* before = physicsWorld;
    explicit UseWorld(b2World* w) { physicsWorld = w; }
    ~UseWorld() { physicsWorld = before; }
  } use(&world);
  sPlayer shooter(&world, 0, 0, 0.1f, 1, -1, 0);
  const struct {
    const char* name;
    int role;
    bool smashed, announced;
  } rows[] = {{"a lone game", 0, true, false}, {"the host", 1, true, true}, {"a client", 2, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The row's pickups go while the world they are in still stands.
    const platform_testing::AtScopeEnd dropPickups([] { worldLists.pickups.clear(); });
    netSession.role = row.role;
    netSession.outgoingLines.clear();
    Machine machine(&world, 0, 7, false, {{12, 8}, {8, 8}, {8, 12}, {12, 12}});
    machine.machineId = 31;
    sBullet shot(&world, &shooter, 156, -1, 2, gameClocks.gameClock);
    shot.body->SetTransform(b2Vec2(10, 10), 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_EQ(machine.disabled, row.smashed);
    EXPECT_EQ(worldLists.pickups.empty(), !row.smashed);
    std::vector<std::string> expected;
    if (row.announced) {
      for (Pickup* p : worldLists.pickups) expected.push_back(p->spawnCommand());
      expected.push_back("amt 31");
    }
    EXPECT_EQ(netSession.outgoingLines, expected);
  }
}

}  // namespace

// A drawable that only plays what it is told.
class Look : public spineDraw::GameDrawable {
 public:
  int currentAnimation(unsigned) override { return playing; }
  bool playAnimationIndex(int number, bool, unsigned) override {
    playing = number;
    return true;
  }
  int playing = 0;
};

// A slow orb turns to its "held" look (animation 5) while a unit stays in it
// and back (animation 9) once the unit has left, through the contacts the
// level rules read each frame.
TEST(BulletContactRule, ASlowOrbChangesItsLookWhileAUnitStaysInIt) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLines.clear(); });
  const platform_testing::Restore clocks(gameClocks);
  gameClocks.gameClock = 10000;
  gameClocks.frameStep = 17;
  b2World world(b2Vec2(0, 0));
  world.SetContactFilter(&worldLists.contactFilter);
  sPlayer shooter(&world, 0, 0, 0.1f, 1, -1, 0);
  for (const int kind : {kShotSlowOrb, kShotSlowOrbLong}) {
    SCOPED_TRACE(kind);
    Target target(&world, 1, false);
    sBullet orb(&world, &shooter, kind, -1, 0, gameClocks.gameClock);
    ASSERT_TRUE(orb.body);
    orb.drawable = std::make_unique<Look>();
    orb.pierces = true;  // it stays on through what it strikes
    const auto frame = [&](b2Vec2 orbAt) {
      orb.body->SetTransform(orbAt, 0);
      orb.body->SetLinearVelocity(b2Vec2(0, 0));
      world.Step(0.0001f, 1, 1);
      bulletContactRule(orb);
      gameClocks.gameClock += gameClocks.frameStep;
      orb.flightStep(gameClocks.frameStep, 0, 0);
    };
    frame(b2Vec2(-20, -20));
    EXPECT_FALSE(orb.secondPhase) << "nothing in it";
    frame(target.body->GetPosition());
    ASSERT_FALSE(orb.dead);
    EXPECT_TRUE(orb.secondPhase);
    EXPECT_EQ(orb.animationIndex, 5);
    frame(target.body->GetPosition());
    EXPECT_EQ(orb.animationIndex, 5) << "still in it";
    frame(b2Vec2(-20, -20));
    EXPECT_FALSE(orb.secondPhase);
    EXPECT_EQ(orb.animationIndex, 9);
  }
}
