// The discovered flag of an item: set by taking it, free or bought.
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/objects/world_objects.h"
#include "game/run/item_pool.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"

namespace {

TEST(ItemDiscovery, APickupOrAPurchaseMarksOnlyTheTakenItemDiscovered) {
  struct Case {
    const char* name;
    int item;
    std::int32_t price;
    bool client;
    bool discovered;
  };
  const Case cases[] = {
      {"a general item picked up", 400, 0, false, true},
      {"a power bought", 160, 15, false, true},
      {"too dear: not taken", 160, 25, false, false},
      {"a client waits for the host", 400, 0, true, false},
      {"a basic pickup has no flag", 1, 0, false, false},
  };
  buildPickupKinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flags are cleared for each case, since the count below covers the whole array.
    unlockState.discoveredItems.fill(false);
    gameClocks.gameClock = 1000;
    // A balance of 20 with a floor of 0 pays the price of 15 but not 25, which separates the two
    // purchase cases.
    runCounters[4].set(20);
    runMarks.currencyFloor = 0;
    sPlayer p;
    Pickup pickup(nullptr, c.item, 0, 0);
    if (c.price > 0) pickup.setPrice(c.price);
    p.collectPickup(pickup, c.client, 0, 0, 0);
    EXPECT_EQ(unlockState.discoveredItems[static_cast<std::size_t>(c.item)], c.discovered);
    // Counting all the flags also catches a mark set on the wrong item: one is expected for a
    // discovered case, none otherwise.
    int marked = 0;
    for (const bool d : unlockState.discoveredItems) marked += d ? 1 : 0;
    EXPECT_EQ(marked, c.discovered ? 1 : 0);
  }
  // An id the save keeps no flag for is taken without one.
  unlockState.discoveredItems.fill(false);
  sPlayer p;
  p.pickUpItem(855);
  for (const bool d : unlockState.discoveredItems) EXPECT_FALSE(d);
  // The table and the counter are global and outlast this test, so they are set to zero for
  // whatever runs next.
  itemTables.itemCategoryTable.fill(0);
  runCounters[4].set(0);
}

}  // namespace
