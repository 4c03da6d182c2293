/*
 * Checks the collision rules first as plain functions on case tables, then inside a Box2D world.
 * The plain tests call oneWayPass and shouldCollide with both argument orders, because the answer
 * must not depend on which side comes first. The PhysicsWorld tests install the contact filter and
 * destruction listener, give fixtures their filter words through addFixture, and read the outcome
 * from positions after stepping or from query and ray callbacks.
 */
#include "game/world/contact_listener.h"

#include <gtest/gtest.h>

#include "game/world/world_object.h"

namespace {

class Thing : public sObj {
 public:
  Thing(b2World* w, int k, float y, int flags = 0) : sObj(w, b2_staticBody, 0, y, 2, 1) {
    kind = k;
    motionFlags = flags;
  }
  void draw(double, int) override {}
  void setup() override {}
};

constexpr int kOneWay = 0x40000000;

TEST(OneWayPlatforms, PassersGoThroughWhileBelowTheTop) {
  b2World world(b2Vec2(0, -9.8f));
  // The box reaches 0.5 up, its skin 0.01 more; the rule takes another 0.01 off.
  Thing platform(&world, 10, 0, kOneWay);
  Thing sunk(&world, 173, 0, kOneWay);
  struct Case {
    const char* name;
    Thing* platform;
    int passerKind;
    float passerY;
    bool passes;
  };
  // With the platform at height 0 the limit is 0.5 + 0.01 - 0.01 = 0.5, so 0.49 passes and 0.51
  // does not. Kind 173 lowers the limit to 0, which puts 0.2 above it and -0.1 below.
  const Case cases[] = {
      {"player below the top", &platform, 3, 0.49f, true},
      {"player above the top", &platform, 3, 0.51f, false},
      {"enemy kind 138 below", &platform, 138, 0.2f, true},
      {"kind 7 is no passer", &platform, 7, 0.2f, false},
      {"kind 173 sits half a unit lower", &sunk, 3, 0.2f, false},
      {"below a kind 173 platform", &sunk, 3, -0.1f, true},
  };
  for (const Case& c : cases) {
    Thing passer(&world, c.passerKind, c.passerY);
    EXPECT_EQ(oneWayPass(c.platform, &passer), c.passes) << c.name;
    EXPECT_EQ(oneWayPass(&passer, c.platform), c.passes) << c.name << " (other order)";
  }
  Thing other(&world, 10, 0.2f, kOneWay);
  EXPECT_FALSE(oneWayPass(&platform, &other));  // two platforms collide normally
}

}  // namespace

namespace {

// The game's 32-bit filter words, including categories above Box2D's 16 bits.
TEST(ContactFilter, WhichFixturePairsCollide) {
  struct Case {
    const char* name;
    std::uint32_t categoryA, maskA;
    std::int16_t groupA;
    std::uint32_t categoryB, maskB;
    std::int16_t groupB;
    bool collide;
  };
  // Without a shared group, each side's category must be in the other's mask. In the aura row
  // 0x10000 & 0x10000 and 2 & 2 are both non-zero; with mask 0xFFFF the first gives 0. A shared
  // non-zero group overrides the masks, so group 3 collides even with both masks 0.
  const Case cases[] = {
      {"defaults", 1, 0xFFFFFFFF, 0, 1, 0xFFFFFFFF, 0, true},
      {"a cloud aura above 16 bits meets units", 0x10000, 2, 0, 2, 0x10000, 0, true},
      {"the aura's bit is not in a 16-bit mask", 0x10000, 2, 0, 2, 0xFFFF, 0, false},
      {"one mask misses the other's category", 0x10, 2, 0, 2, 1, 0, false},
      {"a dead object touches nothing", 1, 0, 0, 1, 0xFFFFFFFF, 0, false},
      {"a shared positive group always collides", 1, 0, 3, 1, 0, 3, true},
      {"a shared negative group never does", 1, 0xFFFFFFFF, -3, 1, 0xFFFFFFFF, -3, false},
      {"different groups fall back to the words", 0x20000, 0x40000, -1, 0x40000, 0x20000, -2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shouldCollide(c.categoryA, c.maskA, c.groupA, c.categoryB, c.maskB, c.groupB), c.collide)
        << c.name;
    EXPECT_EQ(shouldCollide(c.categoryB, c.maskB, c.groupB, c.categoryA, c.maskA, c.groupA), c.collide)
        << c.name << " (other order)";
  }
}

class PhysicsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
  }
  b2Body* box(b2BodyType type, b2Vec2 at, std::uint32_t category, std::uint32_t mask, std::int32_t kind = -1,
              bool sensor = false) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef f;
    f.shape = &shape;
    f.density = 1;
    f.isSensor = sensor;
    addFixture(body, f, kind, category, mask);
    return body;
  }
  // The world keeps plain pointers to the filter and the reaper, so both are declared before it:
  // members are destroyed in reverse order and the world goes first.
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World world{b2Vec2(0, -10)};
};

TEST_F(PhysicsWorld, TheFilterDecidesWithTheWideWords) {
  b2Body* floor = box(b2_staticBody, {0, 0}, 0x10000, 2);
  // Both boxes are 1 high, so this one starts 0.2 above the floor's top and comes to rest near
  // 1.0.
  b2Body* faller = box(b2_dynamicBody, {0, 1.2f}, 2, 0x10000);
  b2Body* ghost = box(b2_dynamicBody, {3, 1.2f}, 2, 0xFFFF);  // its mask lacks bit 16
  box(b2_staticBody, {3, 0}, 0x10000, 2);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 4, 3);
  EXPECT_GT(faller->GetPosition().y, 0.8f);  // rests on the floor
  EXPECT_LT(ghost->GetPosition().y, -1.0f);  // fell through
  // Setting the mask to 0 and refiltering lets the resting box fall too.
  setFixtureMask(faller->GetFixtureList(), 0);
  // One second of free fall covers about 5 units, enough to take the box from 1.0 to well below
  // -1.
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 4, 3);
  EXPECT_LT(faller->GetPosition().y, -1.0f);
  (void)floor;
}

TEST_F(PhysicsWorld, QueriesAndRayCastsFindWhatTheRulesSay) {
  Thing own(&world, 7, 0);
  own.body->SetType(b2_dynamicBody);
  Thing wallOwner(&world, 9, 0);
  b2Body* wall = wallOwner.body;
  b2PolygonShape shape;
  shape.SetAsBox(0.5f, 0.5f, b2Vec2(2, 0), 0);
  b2FixtureDef def;
  def.shape = &shape;
  addFixture(wall, def, -1, 0x10, 0x3);
  Thing skip(&world, 130, 0);
  b2PolygonShape far;
  far.SetAsBox(0.5f, 0.5f, b2Vec2(8, 0), 0);
  def.shape = &far;
  addFixture(skip.body, def, -1, 0x10, 0x1);

  struct QueryCase {
    const char* name;
    b2Vec2 lower, upper;
    bool wall, hazard;
  };
  // The wall fixture spans x 1.5 to 2.5 and the kind 130 one 7.5 to 8.5, both offset from bodies
  // at the origin, so no query box reaches both.
  const QueryCase queries[] = {
      {"around the wall", {1.4f, -0.4f}, {2.6f, 0.4f}, true, true},
      {"only the own body", {-0.4f, -0.4f}, {0.4f, 0.4f}, false, false},
      {"a wall of kind 130 does not count", {7.6f, -0.4f}, {8.4f, 0.4f}, false, false},
  };
  for (const QueryCase& q : queries) {
    b2AABB box;
    box.lowerBound = q.lower, box.upperBound = q.upper;
    // Both callbacks are made anew for each row, so that a hit found in one row cannot carry into
    // the next.
    WallCollisionQuery walls(own.body);
    world.QueryAABB(&walls, box);
    EXPECT_EQ(walls.found, q.wall) << q.name;
    GearHazardCollisionQuery hazards(own.body);
    world.QueryAABB(&hazards, box);
    EXPECT_EQ(hazards.found, q.hazard) << q.name;
  }

  // The boxes are 1 high and stand 3 apart, so each level ray below meets one of them. The rays
  // run from x 3.5 to 7, clear of the wall fixture that ends at 2.5 and the far one that starts at
  // 7.5.
  b2Body* spike = box(b2_staticBody, {5, 0}, 0x10, 2);
  box(b2_staticBody, {5, 3}, 0x10, 2, -1, true);  // a sensor never counts
  box(b2_staticBody, {5, 6}, 0x400, 2);           // a floor for floor casts only
  box(b2_staticBody, {5, 9}, 0x10, 2, 25);        // a freeze block
  struct RayCase {
    const char* name;
    float y;
    int sight, floor, spike;
  };
  const RayCase rays[] = {
      {"solid terrain", 0, 1, 1, 1},
      {"a sensor", 3, 0, 0, 0},
      {"a floor", 6, 0, 1, 0},
      {"a freeze block", 9, 1, 0, 1},
  };
  for (const RayCase& r : rays) {
    RayCastCallback sight;
    FloorCastCallback floorCast;
    SpikeCastCallback spikes;
    world.RayCast(&sight, b2Vec2(3.5f, r.y), b2Vec2(7, r.y));
    world.RayCast(&floorCast, b2Vec2(3.5f, r.y), b2Vec2(7, r.y));
    world.RayCast(&spikes, b2Vec2(3.5f, r.y), b2Vec2(7, r.y));
    EXPECT_EQ(sight.hits, r.sight) << r.name;
    EXPECT_EQ(floorCast.hits, r.floor) << r.name;
    EXPECT_EQ(spikes.hits, r.spike) << r.name;
    if (r.spike) {
      EXPECT_NEAR(spikes.hitPoint.x, 4.5f, 0.02f) << r.name;  // the nearest face
    }
  }
  (void)spike;
}

}  // namespace
