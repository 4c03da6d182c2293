// A player running over pickups in a live world: the level rules take a nut
// at a touch and count it into the run's nuts; an item waits for the
// player's press.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/levelgen/level_passes.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/run/run_counters.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
constexpr double kFrame = 1000.0 / 60;

class PickupTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    live.emplace(1, 60000);
    SoundSystem::resetState();
    runCounters[4].set(3);
    runCounters[5].set(3);
    runMarks.currencyFloor = runMarks.secondCurrencyFloor = secondCounterExtra = 0;
    // The players' own step is hooked in by their library's input code;
    // with no player yet this reads nothing.
    readPlayerInput();
    // A floor of level geometry under the run, 60 units long, its top at y = 0.
    b2BodyDef def;
    def.position.Set(30, -0.5f);
    floor = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(30, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(floor, fixture, -1, 0x10, 0x1 | 0x2);
    player = new sPlayer(physicsWorld, 2, playerTuning.halfHeight + 0.05f, 0.1f, 1, -1, 0);
    player->setup();
    player->setCharacter(0, 0, 0);
    player->building = false;
    player->local = player->secondVisible = true;
    players.push_back(std::unique_ptr<sPlayer>(player));
  }
  void TearDown() override {
    zarn::testing::clearWorld();
    if (floor) physicsWorld->DestroyBody(floor);
  }
  // A pickup lying on the floor at x, collectable at once.
  Pickup* lay(int item, float x) {
    auto* pickup = worldLists.pickups.emplace_back<Pickup>(physicsWorld, item, x, 0.5f);
    pickup->collectableAt = 0;
    return pickup;
  }
  bool listed(const Pickup* pickup) const {
    return std::find(worldLists.pickups.begin(), worldLists.pickups.end(), pickup) !=
           worldLists.pickups.end();
  }
  // Frames of the world update's order: physics, the level rules, the
  // player's step with its controls, then the pickups' upkeep.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      gameClocks.gameClock += kFrame;
      physicsWorld->Step(static_cast<float>(kFrame / 1000), 4, 3);
      updateLevelRules();
      player->update(gameClocks.gameClock);
      runShotPass();
      Controls& c = player->controls;
      c.fields[Controls::kRightBefore] = c.fields[Controls::kRight];
    }
  }

  std::optional<zarn::testing::LiveLevel> live;
  platform_testing::Restore<MaskedCounter, MaskedCounter, std::int32_t, std::int32_t, std::int32_t> kept_{
      runCounters[4], runCounters[5], runMarks.currencyFloor, runMarks.secondCurrencyFloor,
      secondCounterExtra};
  b2Body* floor = nullptr;
  sPlayer* player = nullptr;
};

TEST_F(PickupTouch, RunningThroughANutTakesItAndCountsItIntoTheNuts) {
  const struct {
    const char* name;
    int item;
    std::int32_t gained;
  } cases[] = {
      {"a small nut", 5, 1},
      {"a big nut", 6, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runCounters[4].set(3);
    runCounters[5].set(3);
    player->setPositionXY(2, playerTuning.halfHeight + 0.05f);
    Pickup* nut = lay(c.item, 8);
    run(20);
    ASSERT_TRUE(listed(nut));
    ASSERT_FALSE(nut->dead) << "nothing touched it yet";
    player->controls.fields[Controls::kRight] = true;
    run(120);  // two seconds of running: well past the nut
    player->controls.fields[Controls::kRight] = false;
    EXPECT_GT(player->x(), 10) << "the player ran past it";
    // Taken: marked dead (no longer drawn) until the upkeep removes it.
    EXPECT_TRUE(!listed(nut) || nut->dead) << "taken";
    EXPECT_EQ(runCounters[4].value(), 3 + c.gained) << "the nuts the HUD shows";
    EXPECT_EQ(secondCounterValue(), 3 + c.gained) << "the currency's second copy";
  }
}

TEST_F(PickupTouch, AnItemIsNotTakenByRunningThroughIt) {
  Pickup* item = lay(400, 8);
  player->controls.fields[Controls::kRight] = true;
  run(120);
  EXPECT_GT(player->x(), 10);
  ASSERT_TRUE(listed(item));
  EXPECT_FALSE(item->dead);
  EXPECT_TRUE(player->items.empty());
  EXPECT_EQ(runCounters[4].value(), 3);
}
}  // namespace
