#include "game/world/slot_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/render/drawable.h"
#include "game/world/world_object.h"

namespace {

// A skeleton whose one slot has the outline a test gives it; it records how
// it was asked to mirror and turn the outline.
class OutlineArt : public spineDraw::GameDrawable {
 public:
  // Appends to `out` without clearing it. An unknown slot name and an empty outline both answer
  // false, though the arguments are recorded first either way.
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool flipX, bool flipY,
                      float angle) override {
    askedFlipX = flipX;
    askedFlipY = flipY;
    askedAngle = angle;
    if (name != slot) return false;
    out.insert(out.end(), outline.begin(), outline.end());
    return !outline.empty();
  }
  std::string slot = "box";
  spineDraw::PointList outline;
  bool askedFlipX = false, askedFlipY = false;
  float askedAngle = 0;
};

// Gives the nested braces in the case table a type to convert to.
std::vector<b2Vec2> points(std::initializer_list<b2Vec2> list) { return list; }

// Each false case stops at a different rule or a different way of reaching it. The small triangle
// has a doubled area of 0.01, well over the 0.0001 limit, and the near-duplicates are 0.002 apart,
// inside the welding distance of 0.0025.
TEST(SlotShape, OnlyOutlinesThatBox2DCanHullMakeAShape) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<b2Vec2> outline;
    bool makes;
  } cases[] = {
      {"a unit square", points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true},
      {"a small but real triangle", points({{0, 0}, {0.1f, 0}, {0, 0.1f}}), true},
      {"a bow tie still has a hull", points({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), true},
      {"two points", points({{0, 0}, {1, 0}}), false},
      {"a line", points({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), false},
      {"all at one point", points({{2, 2}, {2, 2}, {2, 2}}), false},
      // The outline's own area (0.1 doubled) is not small, but Box2D welds the
      // first two points and is left with two.
      {"a long sliver of near-duplicates", points({{0, 0}, {0, 0.002f}, {100, 0}}), false},
      {"more corners than a polygon holds",
       points({{1, 0},
               {0.7f, 0.7f},
               {0, 1},
               {-0.7f, 0.7f},
               {-1, 0},
               {-0.7f, -0.7f},
               {0, -1},
               {0.7f, -0.7f},
               {0.9f, -0.3f}}),
       false},
      {"a point that is not a number", points({{0, 0}, {1, 0}, {nan, 1}}), false},
  };
  // EXPECT lets the remaining cases run after a failure, and the printed text tells which one
  // failed.
  for (const auto& c : cases) EXPECT_EQ(makesPolygonShape(c.outline), c.makes) << c.what;
}

// Gives each test its own world with one dynamic body, which starts without fixtures.
class SlotShapeBody : public ::testing::Test {
 protected:
  b2World world{b2Vec2(0, -10)};
  b2Body* body = nullptr;
  OutlineArt art;
  std::vector<b2Vec2> scratch;
  void SetUp() override {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    body = world.CreateBody(&def);
  }
  // Takes the head of the list anew each time, because a destroyed fixture can't be asked for its
  // next one.
  void TearDown() override {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
  }
  int fixtures() const {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }
};

// The two flips differ, so swapping them on the way would show. The sensor flag and friction prove
// that the caller's definition is kept, with only its shape replaced.
TEST_F(SlotShapeBody, AFixtureOfTheOutlineWithTheKindAndTheGameFilter) {
  art.outline = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  b2FixtureDef def;
  def.isSensor = true;
  def.friction = 0.2f;
  b2Fixture* f = addSlotShape(body, &art, "box", true, false, 0.5f, def, 16, 0x1, 0x10000a, 3, scratch);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
  EXPECT_EQ(fixtureKind(f), 16);
  EXPECT_EQ(fixtureMask(f), 0x10000au);  // beyond Box2D's 16 bits
  EXPECT_EQ(fixtureGroup(f), 3);
  EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 4);
  EXPECT_TRUE(art.askedFlipX);
  EXPECT_FALSE(art.askedFlipY);
  EXPECT_FLOAT_EQ(art.askedAngle, 0.5f);
}

// The three calls fail at different stages: the hull check, the slot lookup and the null test that
// comes before the drawable is used. The count at the end shows that none of them left a fixture
// behind.
TEST_F(SlotShapeBody, NoFixtureForACollapsedOrMissingOutline) {
  b2FixtureDef def;
  art.outline = {{0, 0}, {0, 0.002f}, {100, 0}};
  EXPECT_EQ(addSlotShape(body, &art, "box", false, false, 0, def, 1, 0x1, 2, 0, scratch), nullptr);
  EXPECT_EQ(addSlotShape(body, &art, "other", false, false, 0, def, 1, 0x1, 2, 0, scratch), nullptr);
  EXPECT_EQ(addSlotShape(body, nullptr, "box", false, false, 0, def, 1, 0x1, 2, 0, scratch), nullptr);
  EXPECT_EQ(fixtures(), 0);
}

}  // namespace
