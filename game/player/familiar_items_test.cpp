/*
 * Exercises the familiar items through pickUpItem, checking the lists, physics bodies and globals
 * they change. The fixture gives each test fresh world lists and one player, and resets the
 * run-wide globals afterwards. The tests cover creation, repeated pickups, cleanup with the player
 * and items that make no familiar.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/enemies/familiar.h"
#include "game/enemies/unit_contacts.h"
#include "game/fx/fx_test_support.h"
#include "game/level/level_services.h"
#include "game/player/player_services.h"
#include "game/render/drawable.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

class FamiliarItems : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    createWorldLists();
    gameClocks.gameClock = 10000;
    player = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 0);
  }
  void TearDown() override {
    delete player;
    // These globals outlive the fixture, so a leftover count or flag would carry into the next
    // test's expectations.
    familiarRateItems = 0;
    batSwoopsStopped = false;
    fx_testing::WithArt::TearDown();
  }
  int countOf(int type) const {
    return static_cast<int>(std::count_if(player->familiars.begin(), player->familiars.end(),
                                          [&](const Familiar* f) { return f->type == type; }));
  }
  sPlayer* player = nullptr;
};

TEST_F(FamiliarItems, EachItemMakesItsTypeAtThePlayer) {
  const struct {
    int item;
    std::int16_t type;
  } cases[] = {{29, 0}, {30, 1}, {31, 2}, {34, 3}, {35, 4}, {37, 6}, {38, 7}, {94, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::size_t before = player->familiars.size();
    player->pickUpItem(c.item);
    // An assert, not an expect: back() below is valid only if the pickup really added a familiar.
    ASSERT_EQ(player->familiars.size(), before + 1);
    const Familiar* f = player->familiars.back();
    EXPECT_EQ(f->type, c.type);
    EXPECT_EQ(f->kind, 65);
    EXPECT_EQ(f->getPosition(), player->getPosition());
    EXPECT_FLOAT_EQ(f->width, 1);
  }
  // None of them joins a room's unit list.
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (const sUnit* u : cell.room->units) {
      // Kind 65 is what the familiars above reported, so meeting it here would mean one had joined
      // a room.
      EXPECT_NE(u->kind, 65);
    }
  }
}

TEST_F(FamiliarItems, ShieldsStopAtEightAndTheShooterGrowsWhenItsItemComesAgain) {
  // Pickups nine and ten find eight type 0 familiars and add nothing.
  for (int i = 0; i < 10; ++i) player->pickUpItem(29);
  EXPECT_EQ(countOf(0), 8);
  player->pickUpItem(30);
  Familiar* shooter = player->familiars.back();
  const struct {
    std::int32_t retakes;
    double delay;
    float scale;
  } retakes[] = {{1, 1600, 1.25f}, {2, 1280, 1.5f},   {3, 1024, 1.75f},
                 {4, 819.2, 2.0f}, {5, 655.36, 2.0f}, {6, 655.36, 2.0f}};
  // The shooter pointer stays good because retakes change the existing object. The delay shrinks
  // by a factor of 0.8 up to the fifth retake, while the expected scale gains 0.25 a time and
  // stops at 2.0 from the fourth.
  for (const auto& r : retakes) {
    SCOPED_TRACE(r.retakes);
    player->pickUpItem(30);
    EXPECT_EQ(countOf(1), 1) << "no second shooter";
    EXPECT_EQ(shooter->retakeCount, r.retakes);
    EXPECT_NEAR(shooter->delayA, r.delay, 1e-6);
    ASSERT_NE(shooter->drawable, nullptr);
    EXPECT_FLOAT_EQ(shooter->drawable->scaleX, r.scale);
  }
}

// The familiars are the player's: a rebuild (a run's start) takes them with
// the items, and a deleted player takes its own with it.
TEST_F(FamiliarItems, ARebuildAndTheDeletedPlayerTakeTheFamiliarsWithThem) {
  const int bodies = physicsWorld->GetBodyCount();
  player->pickUpItem(31);
  player->pickUpItem(30);
  ASSERT_EQ(player->familiars.size(), 2u);
  EXPECT_EQ(physicsWorld->GetBodyCount(), bodies + 2);
  // setCharacter calls deleteFamiliars; the body count falling back to its start shows that the
  // familiars' physics bodies went too. The player's own body stays, with only its fixtures
  // rebuilt.
  player->setCharacter(0, 1, 0);
  EXPECT_TRUE(player->familiars.empty());
  EXPECT_EQ(physicsWorld->GetBodyCount(), bodies);
  // A new run's first item 30 makes a shooter again, not a retake.
  player->pickUpItem(30);
  ASSERT_EQ(player->familiars.size(), 1u);
  EXPECT_EQ(player->familiars[0]->retakeCount, 0);
  auto* other = new sPlayer(physicsWorld, 20, 12, 0.1f, 1, -1, 0);
  other->pickUpItem(29);
  other->pickUpItem(29);
  const int withOther = physicsWorld->GetBodyCount();
  delete other;
  EXPECT_EQ(physicsWorld->GetBodyCount(), withOther - 3);  // the player and both shields
}

TEST_F(FamiliarItems, TheRunWideItemsCountAndSetTheirFlag) {
  player->pickUpItem(494);
  player->pickUpItem(494);
  EXPECT_EQ(familiarRateItems, 2);
  player->pickUpItem(30);
  Familiar* f = player->familiars.back();
  // Two rate items were taken before the shooter, and its interval is expected at 2000 / 1.6 =
  // 1250.
  EXPECT_NEAR(f->shotInterval(), 2000 / 1.6, 1e-9);
  EXPECT_FALSE(batSwoopsStopped);
  player->pickUpItem(498);
  EXPECT_TRUE(batSwoopsStopped);
  // Only item 30 added a familiar; 494 and 498 change globals alone.
  EXPECT_EQ(player->familiars.size(), 1u);
}

}  // namespace
