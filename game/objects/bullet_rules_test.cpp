#include "game/objects/bullet_rules.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/core/game_globals.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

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

TEST(BulletContactRule, PlayerShotsStrikeAUnitThroughItsBodyEvenASensorButNotThroughItsOtherSensors) {
  gameClock = 10000;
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
    sBullet shot(&world, &shooter, 14, -1, 0, gameClock);
    ASSERT_TRUE(shot.body);
    shot.body->SetTransform(b2Vec2(10, 10), 0);
    world.Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_EQ(target.hp < target.maxHp, c.struck);
    EXPECT_EQ(shot.dead, c.struck);  // a plain shot ends at what it strikes
  }
  NetSession::outgoingLines.clear();
}

}  // namespace
