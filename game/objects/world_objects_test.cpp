/*
 * Tests pickups and machines: ids, categories, prices, reservation prompts, ownership when the
 * world lists are made anew, and how a machine reacts to its first use. The pickup counter and the
 * world lists are shared state that outlives a single test, so the code starts from the counter's
 * current value and detaches local players from their list at the end.
 */
#include "game/objects/world_objects.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/core/test_support.h"
#include "game/objects/object_services.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

TEST(Pickup, TakesTheNextIdAndItsItemsCategoryAndStartsFreeAndUnreserved) {
  b2World world(b2Vec2(0, -9.8f));
  const struct { int item, category; } cases[] = {{1, 0}, {14, 3}, {20, 8}, {160, 2}, {852, 0}, {870, 8}};
  // The counter is static and every new pickup raises it, so the start is read rather than assumed
  // to be 0.
  int lastId = Pickup::pickupCounter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Pickup p(&world, c.item, 3, 4);
    EXPECT_EQ(p.pickupId, lastId + 1);
    lastId = p.pickupId;
    EXPECT_EQ(p.itemId, c.item);
    EXPECT_EQ(p.category, c.category);
    EXPECT_EQ(p.effectivePrice(), 0);
    EXPECT_EQ(p.reservedFor, -1);
    EXPECT_FLOAT_EQ(p.getPosition().x, 3);
    EXPECT_FLOAT_EQ(p.getPosition().y, 4);
  }
}

// Making the world lists anew empties the pickup list but leaves its pickups
// to whoever else holds them, as it always has: it frees none of them.
TEST(Pickup, ANewWorldEmptiesThePickupListWithoutFreeingItsPickups) {
  struct Counted : Pickup {
    Counted(b2World* w, int* n) : Pickup(w, 1, 3, 4), ends(n) {}
    ~Counted() override { ++*ends; }
    int* ends;
  };
  b2World world(b2Vec2(0, -9.8f));
  int ends = 0;
  auto kept = std::make_unique<Counted>(&world, &ends);
  // Both kept and the list own the same object here. The test depends on createWorldLists()
  // letting go of it; a delete would raise ends, and kept would then free it a second time.
  worldLists.pickups.push_back(std::unique_ptr<Pickup>(kept.get()));
  createWorldLists();
  EXPECT_TRUE(worldLists.pickups.empty());
  EXPECT_EQ(ends, 0);
}

TEST(Pickup, EffectivePriceTakesHalfThePricePerDiscountPointAndAPricedOneCostsAtLeastOne) {
  // 10 at discount 2 comes to 0 and is raised to 1; 3 at 0.5 is 2.25 and is cut to 2; a price of 0
  // or below counts as free.
  const struct {
    int price;
    float discount;
    int expected;
  } cases[] = {{0, 0, 0}, {-5, 0, 0}, {10, 0, 10}, {10, 1, 5},
               {7, 1, 3}, {1, 1, 1},  {10, 2, 1},  {3, 0.5f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price * 10 + static_cast<int>(c.discount * 10));
    Pickup p(nullptr, 1, 0, 0);
    p.setPrice(c.price);
    p.discount = c.discount;
    EXPECT_EQ(p.effectivePrice(), c.expected);
  }
  Pickup p(nullptr, 1, 0, 0);
  p.setReservedFor(2);
  EXPECT_EQ(p.reservedFor, 2);
  p.setReservedFor(-1);
  EXPECT_EQ(p.reservedFor, -1);
}

TEST(Pickup, AReservedPickupShowsWhichPlayersItIs) {
  sPlayer first, second;
  first.setNumber(0);
  second.setNumber(1);
  zarn::testing::showAll(worldLists.players, &first, &second);
  // Declared after the players, so it runs before they are destroyed and the list is not left
  // holding dead stack objects.
  const platform_testing::AtScopeEnd shownOnly([] { worldLists.players.letGo(); });
  const struct {
    std::int64_t netId;
    std::u16string prompt;
  } cases[] = {{0, u"P1"}, {1, u"P2"}, {9999, u""}, {2, u""}, {-1, u""}};
  Pickup p(nullptr, 400, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.netId);
    // Reserving for the second player first puts "P2" up, so the empty cases show that an old
    // prompt is really removed.
    p.setReservedFor(1);
    p.setReservedFor(c.netId);
    EXPECT_EQ(p.reservedFor, c.netId);
    EXPECT_EQ(p.reservedPrompt, c.prompt);
    p.draw(0, 0);  // no fonts loaded: nothing drawn, nothing breaks
  }
}

TEST(Machine, BuiltFromItsOutlineAsASensorThatOnlyTheSureKindsPassOnTheFirstUse) {
  b2World world(b2Vec2(0, -9.8f));
  const std::vector<b2Vec2> outline = {{27, 11}, {23, 11}, {23, 17}, {27, 17}};
  Machine end(&world, 1, 63, false, outline);
  ASSERT_NE(end.getBody(), nullptr);
  const b2Fixture* f = end.getBody()->GetFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_EQ(fixtureCategory(f), 0x2000u);
  EXPECT_EQ(end.getBody()->GetType(), b2_staticBody);
  EXPECT_EQ(bodyObject(end.getBody()), &end);
  EXPECT_EQ(end.kind, 180);
  EXPECT_EQ(end.motionFlags, 1);
  EXPECT_FLOAT_EQ(end.getPosition().x, 23);  // the anchor: the outline's second and third points
  EXPECT_FLOAT_EQ(end.getPosition().y, 11);
  EXPECT_TRUE(end.isUsable());
  end.use(nullptr);
  EXPECT_TRUE(end.used);
  EXPECT_FALSE(end.isUsable());
  EXPECT_EQ(end.attempts, 1);

  Machine vending(&world, 0, 2, false, outline);
  EXPECT_EQ(vending.machineKind, 1);  // kind 2 is built as kind 1
  vending.use(nullptr);
  EXPECT_FALSE(vending.used);  // kind 1 never succeeds on its first uses
  // No world is given and two points enclose no area, so no body is expected.
  Machine bodiless(nullptr, 0, 63, false, {{0, 0}, {1, 0}});
  EXPECT_EQ(bodiless.getBody(), nullptr);
}

}  // namespace
