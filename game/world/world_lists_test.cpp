#include "game/world/world_lists.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "game/world/world_object.h"

namespace {

class Unit : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

// Objects that outlive the physics world keep no pointer into it: a second
// making of the world lists takes their bodies first (the sanitizer build
// catches any use of the freed world).
TEST(WorldReplacement, ObjectsLoseTheirBodiesBeforeTheWorldGoes) {
  createWorldLists();
  const std::size_t tagsBefore = fixtureTagsInUse();
  auto frozen = std::make_unique<Unit>(physicsWorld, b2_dynamicBody, 3, 4, 1, 2);
  frozen->freeze();
  ASSERT_NE(frozen->freezeBody, nullptr);
  auto plain = std::make_unique<Unit>(physicsWorld, b2_dynamicBody, -7, 1, 1, 1);
  plain->body->SetTransform(b2Vec2(-6, 2), 0);
  EXPECT_GT(fixtureTagsInUse(), tagsBefore);

  createWorldLists();
  for (const Unit* u : {frozen.get(), plain.get()}) {
    EXPECT_EQ(u->body, nullptr);
    EXPECT_EQ(u->world, nullptr);
  }
  EXPECT_EQ(frozen->freezeBody, nullptr);
  EXPECT_EQ(plain->getPosition(), b2Vec2(-6, 2));  // the last place is kept
  EXPECT_EQ(fixtureTagsInUse(), tagsBefore);
  EXPECT_EQ(physicsWorld->GetBodyCount(), 0);
  // Bodiless now, the objects move and end without touching either world.
  plain->setPosition(b2Vec2(1, 1));
  frozen.reset();
  plain.reset();
  EXPECT_EQ(fixtureTagsInUse(), tagsBefore);
}

}  // namespace
