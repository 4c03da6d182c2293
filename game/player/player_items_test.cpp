// A character's rebuild with its place and starting items, what an item's
// effect does as it is picked up and switched, and a grab's delayed change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/familiar.h"
#include "game/fx/fx_test_support.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/run/item_effects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// Runs a real player through rebuilds, pick-ups, item switches, a grab and campaign pickups, and
// reads the results back from the player and from global state. Each test gets a newly built world
// and one player that the fixture owns, so a test that replaces the player must delete the old one
// first. An item's effect is mostly judged by the familiars it leaves, counted by type, and by the
// equipment budget. The clock, counters, play mode, save records and campaign slots are globals
// that outlive a test, so whoever changes one beyond the fixture's own resets has to put it back.
class PlayerItems : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    createWorldLists();
    SoundSystem::resetState();
    gameClocks.gameClock = 10000;
    player = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 0);
    player->setup();
    player->building = false;
  }
  void TearDown() override {
    delete player;
    // The start point is global: left set, it would still be there for a later test's rebuild to
    // place its player on.
    playerStart.playerStartPoint.SetZero();
    playerStart.playerStartSet = false;
    SoundSystem::resetState();
    fx_testing::WithArt::TearDown();
  }
  // Takes a familiar type, not an item id: item 30 makes type 1, item 31 type 2 and item 34 type
  // 3.
  int familiarsOf(int type) const {
    return static_cast<int>(std::count_if(player->familiars.begin(), player->familiars.end(),
                                          [&](const Familiar* f) { return f->type == type; }));
  }
  // Counts requests, not distinct sounds, so two refusals in a row give 2.
  static int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  sPlayer* player = nullptr;
};

// The cases share one player and their order matters: the second expects no shooter right after
// the first has handed one out, so a rebuild must drop the old familiars as well as the item list.
TEST_F(PlayerItems, ARebuildPlacesThePlayerAndHandsOutTheStartingItemsAsAsked) {
  const struct {
    const char* name;
    int character, place, skipDefaults;
    bool atStart;
    std::vector<int> items;
  } cases[] = {
      {"character 1 with its defaults, placed", 1, 1, 0, true, {30}},
      {"character 1 without defaults, kept in place", 1, 0, 1, false, {}},
      {"character 0 has no starting item", 0, 1, 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player->setPosition(b2Vec2(40, 7));
    player->items = {400};  // what the last character held goes
    playerStart.playerStartPoint.Set(3, 9);
    playerStart.playerStartSet = true;
    player->setCharacter(c.character, c.place, c.skipDefaults);
    const b2Vec2 at = player->getPosition();
    EXPECT_FLOAT_EQ(at.x, c.atStart ? 3 : 40);
    EXPECT_FLOAT_EQ(at.y, c.atStart ? 9 : 7);
    EXPECT_EQ(player->items, c.items);
    // Item 30 is the character's shooter, one of the attached objects.
    EXPECT_EQ(familiarsOf(1), c.items.empty() ? 0 : 1);
    // A familiar sits in both lists, and dropping it must take it out of both; unequal sizes mean
    // a leftover entry in one.
    EXPECT_EQ(player->attachedObjects.size(), player->familiars.size());
  }
}

// The map item shows the rooms beside each room entered for as long as the
// player holds it: a rebuild, which takes the items, takes the map too.
TEST_F(PlayerItems, TheMapItemLastsUntilTheRebuildTakesTheItems) {
  player->setCharacter(0, 0, 1);
  // This overload takes the category as given. Category 1 puts the item in the items list but
  // makes no switchable inventory entry.
  player->pickUpItem(kItemMap, 1, 0, 0, 0);
  EXPECT_TRUE(player->mapItem);
  player->setCharacter(0, 0, 1);
  EXPECT_FALSE(player->mapItem);
}

TEST_F(PlayerItems, APickUpAppliesTheItemAndRecordsTheRunsPeaks) {
  // Runs at scope end, so the globals are restored even when the ASSERT below leaves the test
  // early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    runCounters[4].set(0);
    saveRecords.statisticsBlock = 0;
  });
  saveRecords.statisticsBlock = 1;
  // Block 1 starts at record 50, so its row 8 is record 58. The same rows of the first block are
  // zeroed too, which lets the last check notice a peak written to the wrong block.
  StatRecord* block = &saveRecords.statistics[50];
  for (int r : {8, 9, 10, 16, 17, 18, 19})
    block[r].value = saveRecords.statistics[static_cast<std::size_t>(r)].value = 0;
  player->hp = 7000;
  player->energy = 5000;
  // Four different values, because recordPeaks passes them on in the order 3, 2, 0, 1 and a
  // swapped pair would otherwise go unnoticed.
  player->stats = {11, 22, 33, 44};
  runCounters[4].set(9);
  player->pickUpItem(31, 8, 0, 0, 0);  // a fetcher part
  EXPECT_EQ(player->items, std::vector<int>{31});
  ASSERT_EQ(player->inventory.size(), 1u);
  EXPECT_TRUE(player->inventory[0].active);
  EXPECT_EQ(familiarsOf(2), 1);  // its effect ran
  EXPECT_EQ(player->attachedObjects, std::vector<sObj*>{player->familiars[0]});
  EXPECT_EQ(block[8].value, 7u);                   // health, from thousandths
  EXPECT_EQ(block[9].value, 5u);                   // energy
  EXPECT_EQ(block[16].value, 11u);                 // attack
  EXPECT_EQ(block[17].value, 22u);                 // power
  EXPECT_EQ(block[18].value, 33u);                 // speed
  EXPECT_EQ(block[19].value, 44u);                 // jump
  EXPECT_EQ(block[10].value, 9u);                  // nuts
  EXPECT_EQ(saveRecords.statistics[8].value, 0u);  // only the current block
}

TEST_F(PlayerItems, SwitchingAnOwnedItemAppliesAndRemovesItsEffect) {
  player->pickUpItem(31, 8, 0, 0, 0);
  player->pickUpItem(30, 8, 0, 0, 0);
  player->pickUpItem(30, 8, 0, 0, 0);  // the shooter grows stronger
  ASSERT_EQ(familiarsOf(1), 1);
  // The pointer stays valid through the test: switching off one of two copies only lowers the
  // retake count from 1 to 0 and does not erase the familiar.
  const Familiar* shooter = *std::find_if(player->familiars.begin(), player->familiars.end(),
                                          [](const Familiar* f) { return f->type == 1; });
  const double strong = shooter->delayA;
  // Holds the cost of three entries: 31 once and 30 twice. The checks below subtract plain costs,
  // so they rely on armourDiscount being 0 for both items.
  const std::int64_t budget = player->equipBudgetUsed;

  player->deactivateItem(31);
  EXPECT_EQ(familiarsOf(2), 0);
  EXPECT_EQ(player->attachedObjects.size(), player->familiars.size());
  player->deactivateItem(30);  // one strengthening undone, the shooter stays
  EXPECT_EQ(familiarsOf(1), 1);
  EXPECT_DOUBLE_EQ(shooter->delayA, strong / 0.8);
  EXPECT_EQ(shooter->retakeCount, 0);
  EXPECT_EQ(player->equipBudgetUsed, budget - itemEquipCost(31) - itemEquipCost(30));
  player->activateItem(31);
  EXPECT_EQ(familiarsOf(2), 1);
  EXPECT_EQ(player->equipBudgetUsed, budget - itemEquipCost(30));
  EXPECT_EQ(queued(161), 0);
}

// Each case blocks switching in its own way. The refusal comes before the flag, the budget or the
// effect is touched, so all three must stay as they were.
TEST_F(PlayerItems, AnItemTheStateBlocksOnlyGivesTheRefusalSound) {
  const struct {
    const char* name;
    void (*arrange)(sPlayer&);
  } cases[] = {
      {"down", [](sPlayer& p) { p.knockOut(); }},
      {"grabbed", [](sPlayer& p) { p.startGrab(0, 5, 5); }},
      {"changing character", [](sPlayer& p) { p.startCharacterSwap(2, 5, 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delete player;
    player = new sPlayer(physicsWorld, 8, 12, 0.1f, 1, -1, 0);
    player->pickUpItem(31, 8, 0, 0, 0);
    player->pickUpItem(34, 8, 0, 0, 0);
    // Leaves one item on and one off, so that both directions of the switch are refused below.
    player->deactivateItem(34);
    const std::int64_t budget = player->equipBudgetUsed;
    c.arrange(*player);
    // Clears sounds queued during the arrangement; the 2 expected below are one refusal per call.
    SoundSystem::resetState();
    player->deactivateItem(31);
    player->activateItem(34);
    EXPECT_EQ(queued(161), 2);
    EXPECT_TRUE(player->inventory[0].active);
    EXPECT_FALSE(player->inventory[1].active);
    EXPECT_EQ(player->equipBudgetUsed, budget);
    EXPECT_EQ(familiarsOf(2), 1);
    EXPECT_EQ(familiarsOf(3), 0);
  }
}

// The long status and the hidden player are set up to show that the rebuild clears both.
TEST_F(PlayerItems, AGrabShowsItsKindAndRebuildsThePlayerWhenDue) {
  player->character = 2;
  player->setStatus(8, 100000);
  player->visible = false;
  player->startGrab(0, 20, 14);
  EXPECT_EQ(player->grabKind, 0);
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      gameClocks.gameClock += 1000 / 60.0;
      player->update(gameClocks.gameClock);
    }
  };
  step(50);  // 833 ms: not yet
  EXPECT_EQ(player->character, 2);
  EXPECT_FALSE(player->visible);
  // Sixty frames make 1000 ms in all, so the change must fall due between 833 and 1000 ms after
  // the grab.
  step(10);
  EXPECT_EQ(player->character, 0);
  EXPECT_EQ(player->builtCharacter, 0);
  EXPECT_NEAR(player->x(), 20, 0.5f);
  EXPECT_TRUE(player->visible);
  EXPECT_EQ(player->status, 0);
  EXPECT_EQ(player->grabKind, 6);
  EXPECT_FALSE(player->grabPending);
}

TEST_F(PlayerItems, TheFirstPlayersAdvanceInputIsThePressOfConfirm) {
  Controls& c = player->controls;
  const struct {
    bool now, before, fresh;
  } cases[] = {{true, false, true}, {true, true, false}, {false, true, false}, {false, false, false}};
  // A press is fresh only when it is down now and was not before; held over both, it must not
  // advance again.
  for (const auto& k : cases) {
    c.fields[Controls::kConfirmPressed] = k.now;
    c.fields[Controls::kConfirmBefore] = k.before;
    EXPECT_EQ(player->advancePressed(), k.now);
    EXPECT_EQ(player->advanceHeldBefore(), k.before);
    EXPECT_EQ(player->advancePressed() && !player->advanceHeldBefore(), k.fresh);
  }
}

// In the campaign a taken pickup marks its map cell or its level's items.
TEST_F(PlayerItems, ACampaignPickupMarksItsMapCellOrItsLevelItem) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    currentLevel.levelNumber = -1;
    campaign.slots[0] = {};
    campaign.setCurrentSlot(-1);
  });
  // Cells count from 1, so cell 2 is mapRecords[1], while cell 4 exceeds the 3 records and falls
  // through to the level. Level 3 is levels[2] in the same way, and level 0 marks nothing.
  const struct {
    const char* name;
    int mode, cell, level;
    bool cellCleared, levelItemTaken;
  } cases[] = {
      {"a map cell in range", 5, 2, 3, true, false},
      {"a cell past the records marks the level", 5, 4, 3, false, true},
      {"no cell on a level", 5, 0, 3, false, true},
      {"no cell in the hub", 5, 0, 0, false, false},
      {"outside the campaign", 0, 2, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    campaign.setCurrentSlot(0);
    CampaignSlot& slot = campaign.slots[0];
    // Starts each case from an empty slot, since marks left by the case before would satisfy or
    // spoil the checks.
    slot = {};
    slot.mapRecords.resize(3);
    slot.mapRecordCount = 3;
    slot.levels.resize(4);
    slot.levelCount = 4;
    // Two items on the level show that only the one with the pickup's id is marked.
    slot.levels[2].items = {{400, false}, {401, false}};
    playMode.gameMode = c.mode;
    currentLevel.levelNumber = c.level;
    runCounters[4].set(0);
    Pickup pickup(nullptr, 400, 0, 0);
    // Category 0 would be applied as a basic pickup, and 4 to 7 would answer with the category
    // instead of 1.
    pickup.category = 1;
    pickup.campaignCell = c.cell;
    ASSERT_EQ(player->collectPickup(pickup, false, 0, 0, 0).resultCode, 1);
    EXPECT_EQ(slot.mapRecords[1].cleared, c.cellCleared);
    EXPECT_EQ(slot.levels[2].items[0].taken, c.levelItemTaken);
    EXPECT_FALSE(slot.levels[2].items[1].taken);
    EXPECT_EQ(slot.itemTaken, c.cellCleared || c.levelItemTaken);
  }
}

}  // namespace
