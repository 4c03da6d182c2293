/*
 * Checks the run-side item effects, the machine values copied from the run's party, the
 * special-item flags, the hazard factor and the upgrade query. Nearly all of them read or write
 * globals, so each test sets the state it needs and then looks at the result. The RunItemEffects
 * tests share a fixture that resets those globals; the plain tests put back what they changed
 * themselves.
 */
#include "game/run/item_effects.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/unlock_queries.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {

// Resets before each test so that leftovers can't pass for an effect, and after it so that a set
// flag doesn't reach later tests.
class RunItemEffects : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    runValues.slowedMechanisms = runValues.itemRoomFlag = runMarks.tougherEnemiesCurse = false;
    machineRunValues = {};
    runRules.runParty = {};
    // Not 0, the one level at which noteTokenGained counts, so a test has to choose the hub
    // itself.
    currentLevel.levelNumber = -1;
  }
};

TEST_F(RunItemEffects, EachItemChangesItsOwnRunValueAndOthersChangeNothing) {
  // Compared as a whole, so an item that sets its own value and another one fails too. The last
  // two members default to false so that most rows can leave them out.
  struct Seen {
    int extraEnemies;
    bool slowed, itemRoom, slotLuck, frail = false, tougherBosses = false;
    bool operator==(const Seen&) const = default;
  };
  // The last three ids have no case in the switch and must leave every value as reset left it.
  const struct {
    int item;
    Seen after;
  } cases[] = {
      {kItemMoreEnemies, {3, false, false, false}},
      {kItemSlowMechanisms, {0, true, false, false}},
      {kItemRoomItem, {0, false, true, false}},
      {kItemSlotLuck, {0, false, false, true}},
      {kCurseFrailty, {0, false, false, false, true, false}},
      {kCurseTougherBosses, {0, false, false, false, false, true}},
      {400, {0, false, false, false}},
      {76, {0, false, false, false}},
      {0, {0, false, false, false}},
  };
  for (const auto& c : cases) {
    // The flags are never cleared by applying another item, so without this each row would also
    // see the effects of the rows before it.
    reset();
    sPlayer p(nullptr, 1, 1, 0.1f, 1, -1, 0);
    applyRunItemEffect(p, c.item);
    const Seen seen{p.extraEnemies,         runValues.slowedMechanisms,
                    runValues.itemRoomFlag, machineRunValues.slotLuck,
                    p.damageLowersMaxHp,    runMarks.tougherEnemiesCurse};
    EXPECT_TRUE(seen == c.after) << c.item;
  }
}

// The count is kept per player: 3 + 3 = 6 for the taker, 0 for the other.
TEST_F(RunItemEffects, MoreEnemiesAddUpForThePlayerWhoTookThem) {
  sPlayer p(nullptr, 1, 1, 0.1f, 1, -1, 0), other(nullptr, 2, 1, 0.1f, 1, -1, 0);
  applyRunItemEffect(p, kItemMoreEnemies);
  applyRunItemEffect(p, kItemMoreEnemies);
  EXPECT_EQ(p.extraEnemies, 6);
  EXPECT_EQ(other.extraEnemies, 0);
}

TEST_F(RunItemEffects, StartUpClearsTheSlowedMechanisms) {
  runValues.slowedMechanisms = true;
  clearRunItemEffects();
  EXPECT_FALSE(runValues.slowedMechanisms);
}

TEST_F(RunItemEffects, MachinesSeeTheRunsPartyAndAFreshRunStartsWithoutSlotLuck) {
  runRules.runParty.character2or3 = true;
  runRules.runParty.otherCharacter = false;
  machineRunValues.slotLuck = true;
  // Only the party is copied here; the slot luck set above survives and runStarted keeps the false
  // from reset.
  syncMachineRunValues(false);  // a later level of the same run
  EXPECT_TRUE(machineRunValues.playsCharacter2or3);
  EXPECT_FALSE(machineRunValues.playsOtherCharacter);
  EXPECT_TRUE(machineRunValues.slotLuck);
  EXPECT_FALSE(machineRunValues.runStarted);

  runRules.runParty.otherCharacter = true;
  // A fresh run copies the party as well, then marks the run started and drops the slot luck.
  syncMachineRunValues(true);
  EXPECT_TRUE(machineRunValues.playsOtherCharacter);
  EXPECT_TRUE(machineRunValues.runStarted);
  EXPECT_FALSE(machineRunValues.slotLuck);
}

TEST_F(RunItemEffects, OnlyTokensGainedInTheHubCount) {
  for (const auto& [level, counted] : {std::pair{0, 1}, {1, 0}, {5, 0}, {-1, 0}}) {
    // Starting at 2 tells adding from setting: level 0 gives 3, the other levels stay at 2.
    machineRunValues.hubTokens = 2;
    currentLevel.levelNumber = level;
    noteTokenGained();
    EXPECT_EQ(machineRunValues.hubTokens, 2 + counted) << level;
  }
}

// The rows cover flag A alone, flag B alone and neither. The tables hold 930 entries, so 930 is
// the first id past the end.
TEST(ItemSpecialFlags, EitherFlagMarksAnItemAndIdsOutsideTheTableAreNot) {
  const platform_testing::AtScopeEnd cleanUp([&] { itemSpecialFlagA[410] = itemSpecialFlagB[411] = false; });
  itemSpecialFlagA[410] = true;
  itemSpecialFlagB[411] = true;
  const struct {
    int id;
    bool special;
  } cases[] = {{410, true}, {411, true},  {412, false},   {870, false},
               {-1, false}, {930, false}, {100000, false}};
  for (const auto& c : cases) EXPECT_EQ(isSpecialItem(c.id), c.special) << c.id;
}

// Level 4 falls to the default factor of 1, not to the highest one.
TEST(HazardFactor, TheModifiersLevelsOneToThreeMultiplyTheHit) {
  const struct {
    int level;
    std::int64_t factor;
  } cases[] = {{0, 1}, {1, 3}, {2, 6}, {3, 9999}, {4, 1}};
  for (const auto& c : cases) {
    clearSkulls();
    runMarks.skulls[kHazardModifier].level = c.level;
    EXPECT_EQ(hazardFactor(), c.factor) << c.level;
  }
  // Another modifier's level leaves hazards as they are.
  clearSkulls();
  // Reading the wrong modifier would give 6 here.
  runMarks.skulls[kHazardModifier + 1].level = 2;
  EXPECT_EQ(hazardFactor(), 1);
  clearSkulls();
}

// The level decides, not the available flag: an offered entry at level 0 doesn't count, while one
// at level 1 counts even when it isn't on offer. The fourth row has its only positive level in the
// campaign list, so both lists must be searched, and a level of -1 counts as not bought.
TEST(Upgrades, AnyUpgradeIsAvailableOnceARecordOfEitherListHasAPositiveCount) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    unlockState.standardUpgrades.clear();
    unlockState.campaignUpgrades.clear();
  });
  const auto entry = [](int level, bool available) {
    UnlockEntry e;
    e.upgrade = 4;
    e.level = level;
    e.available = available;
    return e;
  };
  const struct {
    std::vector<UnlockEntry> standard, campaign;
    bool any;
  } cases[] = {
      {{}, {}, false},
      {{entry(0, true)}, {entry(0, true)}, false},  // offered but not bought
      {{entry(1, false)}, {}, true},
      {{entry(0, true)}, {entry(2, false)}, true},
      {{entry(-1, true)}, {}, false},
  };
  for (const auto& c : cases) {
    unlockState.standardUpgrades = c.standard;
    unlockState.campaignUpgrades = c.campaign;
    EXPECT_EQ(anyUpgradeAvailable(), c.any) << c.standard.size() << " " << c.campaign.size();
  }
}

}  // namespace
