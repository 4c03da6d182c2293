/*
 * Checks what the menu's pause page (3), slot-swap page (4) and level page (107) build from a
 * player's state, and what activating their cards changes. A test fills global tables and player
 * fields, opens a page through the fixture, then looks up the built elements by kind, index or
 * label name and compares them with expected values. Activation is then judged by its return code,
 * the page it lands on, the changed player or run state and the queued sounds. Much of that state
 * is global, so the fixture clears it around a test and further values are saved or reset on the
 * spot.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/menus/test_support.h"
#include "game/objects/bullet.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/ui_element.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using menu_testing::MenuTest;
using menu_testing::queuedSounds;

// Holds two players and the list of pointers to them that the menu reads. Elements found by the
// helpers stay owned by the menu, so look them up again after a page has been opened anew.
class InventoryPages : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Two rows keyed by item number: the second text is shown as the title and the third as the
    // description. Number 999 has no row, which a later test uses to get the fallback texts.
    itemTables.itemTextTable = {{412, {u"", u"Grater", u"Grates.", u""}},
                                {20, {u"", u"Plate", u"Heavy.", u""}}};
    zarn::testing::clearUpgradeLevels();
    setSkullsFromMask(0);
    players[0].setNumber(0);
    players[1].setNumber(1);
    list = {&players[0], &players[1]};
    players[0].slotItems = {412};  // the primary weapon
    players[0].character = 0;
  }
  // The tables, upgrade levels, skulls and game mode are globals that outlive the fixture, so what
  // a test wrote there would leak into the next one without this. Tests that change other globals
  // put those back themselves.
  void TearDown() override {
    itemTables.itemTextTable.clear();
    zarn::testing::clearUpgradeLevels();
    setSkullsFromMask(0);
    runMarks.skulls = {};
    itemTables.itemEquipCosts.fill(0);
    playMode.gameMode = 0;
    MenuTest::TearDown();
  }
  // Owner and player list go in before the page opens, because opening is what builds the cards
  // from them. A page is a snapshot: after changing a player's fields a test has to call this
  // again before looking at the elements.
  void show(int page, int owner = 0) {
    menu().menuOwner = owner;
    menu().setPickups(list);
    menu().openPage(page, false, true);
  }
  // Keeps the order in which the menu holds the elements, so callers can compare layouts as plain
  // index lists.
  std::vector<const MenuElement*> ofKind(int kind) const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menu().elements)
      if (e->kind == kind) out.push_back(e.get());
    return out;
  }
  static MenuContainer& menu() { return menuContainer; }
  // Collects the texts of the labels sharing one name, in element order. For "atk" that gives the
  // stat row entry by entry; an empty result means that the page built no such label.
  std::vector<std::u16string> named(const char* name) const {
    std::vector<std::u16string> out;
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == name) out.push_back(e->label->display);
    return out;
  }
  // Returns the first match, or null when the page has no such label; tests of absent labels rely
  // on the null.
  const MenuElement* labelled(const char* name) const {
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == name) return e.get();
    return nullptr;
  }
  // Kind and index together pick out one card, since the same index occurs under several kinds.
  // Returns null when there is none.
  MenuElement* card(int kind, int index) const {
    for (const auto& e : menu().elements)
      if (e->kind == kind && e->index == index) return e.get();
    return nullptr;
  }
  std::array<sPlayer, 2> players;
  std::vector<sPlayer*> list;
};

TEST_F(InventoryPages, ThePowersLayoutBuildsPowerFusionAndReserveCardsAndStartsOnThePrimaryWeapon) {
  show(3);
  std::vector<int> slots;
  // The index is the slot a card stands for, while its position in this list is the build order;
  // slots 8 to 10 come right after 2, ahead of 3.
  for (const MenuElement* e : ofKind(23)) slots.push_back(e->index);
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 8, 9, 10, 3, 4, 5, 6, 7}));
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 24);
  EXPECT_EQ(menu().currentPage, 3);
  EXPECT_EQ(named("CWPN TITLE"), std::vector<std::u16string>{u"Grater"});
  // The three buttons: continue, settings, end run.
  std::vector<int> targets;
  for (const MenuElement* e : ofKind(10)) targets.push_back(e->targetPage);
  EXPECT_EQ(targets, (std::vector<int>{0, 9, 44}));
  // The menu's HUD is built again, not added to.
  const std::size_t hudElements = menu().hud.elements.size();
  show(3);
  EXPECT_EQ(menu().hud.elements.size(), hudElements);
}

TEST_F(InventoryPages, TheSlotSwapModeReachesOnlyThePowerSlotsAndShowsTheChosenSlot) {
  // Slot 9 holds item 20, so the title and description checked below must come from the "Plate"
  // row and not from the primary weapon's "Grater".
  players[0].weaponSlots[9] = 20;
  show(3);
  menu().swapSource = 9;
  menu().openPage(4, false, false);
  EXPECT_EQ(menu().currentPage, 4);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 23);
  EXPECT_EQ(menu().selectedElement->index, 9);
  // Whatever is not a slot card must refuse selection, otherwise the cursor could leave the slots
  // in the middle of a swap.
  for (const auto& e : menu().elements) EXPECT_TRUE(e->isUnselectable() || e->kind == 23) << e->kind;
  EXPECT_EQ(named("CWPN TITLE"), std::vector<std::u16string>{u"Plate"});
  EXPECT_EQ(named("CWPN DESC"), std::vector<std::u16string>{u"Heavy."});
}

TEST_F(InventoryPages, SwappingThroughTheSwapPageExchangesSlotsAndReturnsItsCommand) {
  struct Case {
    // From 2 to 5 the items 161 and 170 change places and command 62 comes back. Choosing slot 2
    // twice returns 0 and moves nothing. Source 11 is one past the last slot, 10: the command is
    // still 62, but both items stay where they were.
    int from, to, result;
    bool swapped;
  } cases[] = {{2, 5, 62, true}, {2, 2, 0, false}, {11, 5, 62, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 100 + c.to);
    players[0].weaponSlots = {};
    players[0].weaponSlots[2] = 161;
    players[0].weaponSlots[5] = 170;
    show(3);
    // Slots 0 to 10 have a card, so the first activation picks the source and leads to page 4. No
    // card exists for 11, so that source is written directly and page 4 opened by hand.
    if (c.from < 11) {
      EXPECT_EQ(menu().activate(card(23, c.from)), 0);
      EXPECT_EQ(menu().currentPage, 4);
    } else {
      menu().swapSource = c.from;
      menu().openPage(4, false, false);
    }
    EXPECT_EQ(menu().activate(card(23, c.to)), c.result);
    EXPECT_EQ(menu().currentPage, 3);
    EXPECT_EQ(menu().slotItems[2], c.swapped ? 170 : 161);
    EXPECT_EQ(menu().slotItems[5], c.swapped ? 161 : 170);
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->kind, 23);
    EXPECT_EQ(menu().selectedElement->index, c.to);
  }
}

TEST_F(InventoryPages, TheCoreGridScalesWithTheCountAndKeepsThePlaceOfAnEmptyEntry) {
  const float s = 1080 / 1080.0f;
  struct Case {
    // The value k divides the card size: up to 9 cores cards are 70 wide with 5 in a row, from 10
    // to 20 they are 70 / 1.5 with 7, and at 21 they are 35 with 9. The counts sit on both sides
    // of the two thresholds.
    int cores, perRow;
    float k;
  } cases[] = {{4, 5, 1}, {9, 5, 1}, {10, 7, 1.5f}, {20, 7, 1.5f}, {21, 9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cores);
    players[0].inventory.assign(static_cast<std::size_t>(c.cores), {15, false});
    show(3);
    const auto cards = ofKind(25);
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.cores));
    EXPECT_FLOAT_EQ(cards[0]->width, 70 * s / c.k);
    EXPECT_FLOAT_EQ(cards[0]->height, 83 * s / c.k);
    // The first card of the second row. The minimum keeps the index inside the list when there is
    // no second row: with 4 cores it is min(5, 3) = 3, and the wrap checks are skipped.
    const auto& next = *cards[static_cast<std::size_t>(std::min(c.perRow, c.cores - 1))];
    if (c.cores > c.perRow) {
      EXPECT_FLOAT_EQ(next.x, cards[0]->x) << "the row wraps after " << c.perRow;
      EXPECT_GT(next.y, cards[0]->y);
      EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(c.perRow - 1)]->y, cards[0]->y);
    }
  }
  // Item 0 marks an empty entry. It gets no card, yet the entry after it keeps index 2 and the
  // third column: x is 235 + 2 * 78 = 391, not 313. The index must stay the inventory position
  // because activation uses it to find the entry.
  players[0].inventory = {{15, true}, {0, false}, {16, false}};
  show(3);
  const auto cards = ofKind(25);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1]->index, 2);
  EXPECT_FLOAT_EQ(cards[1]->x, 235 * s + 2 * 78 * s);
}

TEST_F(InventoryPages, TheAugmentGridEndsWithOneEmptyCardAndCountsRepeats) {
  struct Case {
    // The row length follows the number of augments: 13 still give rows of 7, 14 give 9, 26 give
    // 11 and 43 give 18. With no augments the grid is just the one empty card.
    int augments, perRow;
  } cases[] = {{0, 7}, {13, 7}, {14, 9}, {25, 9}, {26, 11}, {43, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.augments);
    players[0].items.clear();
    // The numbers differ from one another so that repeats are not merged and the card count is the
    // augment count plus one.
    for (int i = 0; i < c.augments; ++i) players[0].items.push_back(600 + i);
    show(3);
    const auto cards = ofKind(22);
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.augments + 1));
    if (c.augments + 1 > c.perRow) {
      EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(c.perRow)]->x, cards[0]->x);
      EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(c.perRow - 1)]->y, cards[0]->y);
    }
  }
  // Three copies of 700 share a card marked x3, 701 has its own, and the empty card makes three.
  players[0].items = {700, 700, 701, 700, 15};  // part 15 shows with the cores
  show(3);
  EXPECT_EQ(ofKind(22).size(), 3u);
  EXPECT_EQ(named("psvcount"), std::vector<std::u16string>{u"x3"});
  EXPECT_NE(labelled("psvcount")->label->flags & 0x20, 0);
}

TEST_F(InventoryPages, TheStatRowSignsColoursAndAddsTheBonuses) {
  const platform_testing::Restore kept{progressBanks.memoriaStandard.amount, runValues.rerollCount};
  // The first four entries are these stats, written with a sign, zero included. The fifth is the
  // memoria amount 4, written without one.
  players[0].stats = {-3, 0, 7, 12};
  progressBanks.memoriaStandard.amount = 4;
  show(3);
  EXPECT_EQ(named("atk"), (std::vector<std::u16string>{u"-3", u"+0", u"+7", u"+12", u"4", u"0"}));
  // The lookup returns the first "atk" label, which is the negative -3.
  EXPECT_TRUE(labelled("atk")->label->red);
  zarn::testing::setUpgradeLevel(15, 1);
  runValues.rerollCount = 2;
  players[0].nutBonus = true;
  // With the nut bonus on, a counter of 59 adds 2 to the first two stats: -3 becomes -1 and 0
  // becomes +2, while 7 and 12 stay. The reroll count 2 shows up as a seventh entry.
  runCounters[4].set(59);
  show(3);
  EXPECT_EQ(named("atk"), (std::vector<std::u16string>{u"-1", u"+2", u"+7", u"+12", u"4", u"0", u"2"}));
  // Six dividers between seven entries.
  int dividers = 0;
  // Elements of kind 12 serve other purposes too, so the size of 36 by 72 is what singles out a
  // divider.
  for (const auto& e : menu().elements)
    if (e->kind == 12 && e->width == 36 && e->height == 72) ++dividers;
  EXPECT_EQ(dividers, 6);
  // The saved values above do not include this counter, so it is put back by hand.
  runCounters[4].set(0);
}

TEST_F(InventoryPages, HealthAndEnergyConvertThroughTheUnsignedDivisorAndAZeroDivisorAddsNothing) {
  sPlayer& p = players[0];
  p.stats = {1, 1, 0, 0};
  p.hp = 8000;
  p.energy = 8000;
  struct Case {
    // The gain is 8000 / (4000 / factor) in whole numbers, on top of the stat of 1. Factor 1000
    // gives 8000 / 4 + 1 = 2001 and 4000 gives 8001. With 5000 the inner division is 0, and -1
    // read as unsigned is so large that it is 0 as well; both then add nothing, as does factor 0.
    int factor, strength;
  } cases[] = {{0, 1}, {1000, 2001}, {4000, 8001}, {5000, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    p.healthToStrength = p.energyToPower = c.factor;
    EXPECT_EQ(inventoryStatValue(p, 0), c.strength);
    EXPECT_EQ(inventoryStatValue(p, 1), c.strength);
  }
}

// The nut bonus and the two item integers are the player's one record of
// them: the strength and power the stat row shows and the damage of the
// player's shots (kind 14) and power attacks (kind 71, both 1000 by the
// table, the bonus in tenths) move together.
TEST_F(InventoryPages, TheStatRowAndTheShotsDamageReadTheSameItemValues) {
  const platform_testing::Restore kept{runCounters[4], bulletRules, worldLists.attackPoints};
  bulletRules = {};
  b2World world(b2Vec2(0, -9.8f));
  // The player is declared after the world and so destroyed before it; a Box2D world has to
  // outlive the objects that use its bodies.
  sPlayer p(&world, 5, 5, 0.1f, 1, -1, 0);
  p.setNumber(0);
  p.character = 0;
  p.slotItems = {412};
  p.stats = {1, 1, 0, 0};
  p.hp = p.energy = 3000;
  list = {&p};
  // Damage is 1000 plus 100 for each bonus point; the base stat of 1 does not count towards it.
  // Factor 4 gives 3000 / 1000 = 3 points, so a shot does 1300 and the row shows 1 + 3. In the row
  // with 4000 and 40 nuts a shot has 3000 + 2 points, hence 301200, and a power attack 4000 + 2,
  // hence 401200. With the bonus off, 59 nuts add nothing.
  struct Case {
    int health, energy;
    bool nutBonus;
    int nuts;
    std::u16string strength, power;
    std::int64_t shot, powerAttack;
  } cases[] = {
      {0, 0, false, 59, u"+1", u"+1", 1000, 1000},
      {4, 0, false, 0, u"+4", u"+1", 1300, 1000},  // 3000 / (4000 / 4)
      {0, 4, false, 0, u"+1", u"+4", 1000, 1400},  // the shots add 1000 to the energy first
      {0, 0, true, 59, u"+3", u"+3", 1200, 1200},
      {4000, 4000, true, 40, u"+3003", u"+3003", 301200, 401200},
      {5000, 5000, false, 0, u"+1", u"+1", 1000, 1000},  // 4000 / f is 0: nothing added
      {-1, -1, false, 0, u"+1", u"+1", 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.health << " " << c.energy << " " << c.nutBonus);
    p.healthToStrength = c.health;
    p.energyToPower = c.energy;
    p.nutBonus = c.nutBonus;
    runCounters[4].set(c.nuts);
    show(3);
    const auto stats = named("atk");
    ASSERT_GE(stats.size(), 2u);
    EXPECT_EQ(stats[0], c.strength);
    EXPECT_EQ(stats[1], c.power);
    // Shots are built anew for each case, since the damage under test is what a bullet has right
    // after construction from the player's current values. The 1000 energy added for a power
    // attack does not stay on the player: the later row with 4000 still shows +3003.
    EXPECT_EQ(sBullet(&world, &p, 14, -1, 0, gameClocks.gameClock).attackPower, c.shot);
    EXPECT_EQ(sBullet(&world, &p, 71, -1, 0, gameClocks.gameClock).attackPower, c.powerAttack);
  }
}

TEST_F(InventoryPages, TheStatRowFollowsTheOwnerRulesAndAMissingTextShowsTheFallbacks) {
  players[0].stats = {1, 0, 0, 0};
  players[1].stats = {2, 0, 0, 0};
  players[0].equipCapacity = 10;
  players[1].equipCapacity = 20;
  // Owners 0 and 1 read their own player. Owner 10 shows the stats of player 1 but the capacity of
  // player 0, and owner 11 shows the capacity of player 1 and no stat row at all.
  struct Case {
    int owner;
    std::u16string strength, count;
  } cases[] = {{0, u"+1", u"0 / 10"}, {1, u"+2", u"0 / 20"}, {10, u"+2", u"0 / 10"}, {11, u"", u"0 / 20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    show(3, c.owner);
    const auto stats = named("atk");
    // Owner 11 yields an empty list, so the first entry may be read only after this check.
    EXPECT_EQ(stats.empty() ? u"" : stats[0], c.strength);
    EXPECT_EQ(named("corecount"), std::vector<std::u16string>{c.count});
  }
  players[0].slotItems = {999};
  show(3);
  EXPECT_EQ(named("CWPN TITLE"), std::vector<std::u16string>{u"NAME ERROR"});
  EXPECT_EQ(named("CWPN DESC"), std::vector<std::u16string>{u"DESC ERROR TOO :|"});
}

TEST_F(InventoryPages, CoresSwitchWithinTheEquipBudget) {
  itemTables.itemEquipCosts[877] = 3;  // an armour part of the first group
  itemTables.itemEquipCosts[25] = -3;  // gives capacity
  // Capacity is 10. Switching on 877 at 8 used needs 8 + 3 = 11 and is refused; a discount of 1
  // makes it 10, which still fits. Item 25 costs -3, so switching it off takes capacity away: 8 +
  // 3 is refused and 7 + 3 allowed. Switching 877 off frees 3, and switching 25 on lowers the use
  // from 8 to 5.
  struct Case {
    int item;
    bool active;
    int used, discount;
    bool allowed;
    int usedAfter;
  } cases[] = {{877, false, 8, 0, false, 8}, {877, false, 8, 1, true, 10}, {877, false, 7, 0, true, 10},
               {25, true, 8, 0, false, 8},   {25, true, 7, 0, true, 10},   {877, true, 10, 0, true, 7},
               {25, false, 8, 0, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item * 1000 + c.used * 10 + c.discount);
    // Clears the queue for each case, so that a refusal sound from the case before cannot be taken
    // for this one's.
    SoundSystem::resetState();
    sPlayer& p = players[0];
    // The part under test is the second entry, so a switch that ignored the card's index and took
    // the first entry would be noticed.
    p.inventory = {{16, false}, {c.item, c.active}};
    p.equipCapacity = 10;
    p.equipBudgetUsed = c.used;
    p.armourCounters = {c.discount, 0, 0, 0};
    show(3);
    EXPECT_EQ(menu().activate(card(25, 1)), 0);
    EXPECT_EQ(menu().coreCursor, 1);
    EXPECT_EQ(p.inventory[1].active, c.allowed ? !c.active : c.active);
    EXPECT_EQ(p.equipBudgetUsed, c.usedAfter);
    if (c.allowed) {
      EXPECT_EQ(menu().currentPage, 3) << "page 5 is recorded as 3";
      ASSERT_NE(menu().selectedElement, nullptr);
      EXPECT_EQ(menu().selectedElement->kind, 25);
      EXPECT_EQ(menu().selectedElement->index, 1);
      EXPECT_TRUE(queuedSounds().empty());
    } else {
      // A refused switch leaves the entry and the budget alone and queues sound 161, the same one
      // that refused upgrades and run modifiers give.
      EXPECT_EQ(queuedSounds(), std::vector<int>{161});
    }
  }
}

TEST_F(InventoryPages, ThePreviewPanelsGoWithThePageThatBuiltThem) {
  // The menu outlives the test, so the pointer is cleared at scope end, even when an assertion
  // leaves the body early.
  const platform_testing::AtScopeEnd cleanUp([&] { menu().previewPlayers = nullptr; });
  const platform_testing::Restore keptRecording{uiDrawRecording.recordDraws};
  // The check on drawn elements reads this recording, so it has to be on before the first draw.
  uiDrawRecording.recordDraws = true;
  show(3);
  ASSERT_FALSE(menu().hud.elements.empty());
  // Draw time is given relative to the moment the page opened, so the result does not depend on
  // the clock's current value.
  menu().draw(menu().lastOpenTime + 1000, false);
  EXPECT_FALSE(menu().hud.drawnElements.empty()) << "the pause page shows the players' panels";
  menu().openPage(9, false, false);
  EXPECT_TRUE(menu().hud.elements.empty());
  menu().draw(menu().lastOpenTime + 1000, false);
  EXPECT_TRUE(menu().hud.drawnElements.empty()) << "the settings page shows none";
  uiDrawRecording.recordDraws = false;
  // Back on the pause page the panels are built again.
  menu().openPage(3, false, false);
  EXPECT_FALSE(menu().hud.elements.empty());
}

TEST_F(InventoryPages, OnlyPartsSwitchAndAnIndexOutsideTheListDoesNothing) {
  // Item 500 is no part, so activating its card leaves it switched off although the capacity would
  // allow it.
  players[0].inventory = {{500, false}};
  players[0].equipCapacity = 10;
  show(3);
  menu().activate(card(25, 0));
  EXPECT_FALSE(players[0].inventory[0].active);
  // The list has one entry, so index 5 lies outside it. The call after that uses a valid index but
  // has no player list. Both return quietly, without the refusal sound that an exceeded budget
  // gives.
  menu().activateInventoryEntry(5);
  menu().previewPlayers = nullptr;
  menu().activateInventoryEntry(0);
  EXPECT_TRUE(queuedSounds().empty());
}

TEST_F(InventoryPages, AnArmourDiscountLowersWhatAPartCosts) {
  itemTables.itemEquipCosts[877] = 3;
  sPlayer& p = players[0];
  // The first counter lowers the cost of 877 and 898 but not of 865, so the discount depends on
  // which group a part belongs to.
  p.armourCounters = {1, 0, 0, 0};
  EXPECT_EQ(p.armourDiscount(877), 1);
  EXPECT_EQ(p.armourDiscount(898), 1);
  EXPECT_EQ(p.armourDiscount(865), 0);
  p.inventory = {{877, false}};
  p.equipCapacity = 10;
  // With the discount the part costs 3 - 1 = 2 and fills the budget to exactly 10; at its full
  // cost it would need 11 and be refused.
  p.equipBudgetUsed = 8;
  show(3);
  menu().activate(card(25, 0));
  EXPECT_TRUE(p.inventory[0].active);
  EXPECT_EQ(p.equipBudgetUsed, 10);
}

TEST_F(InventoryPages, APickedUpPartArrivesSwitchedOnAndCountsAtOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { itemTables.itemEquipCosts[877] = 0; });
  itemTables.itemEquipCosts[877] = 3;
  sPlayer& p = players[0];
  p.inventory.clear();
  p.equipCapacity = 10;
  p.equipBudgetUsed = 2;
  p.armourCounters = {1, 0, 0, 0};
  // The budget goes from 2 to 2 + 3 - 1 = 4 on pickup, without a visit to the menu.
  p.pickUpItem(877, 8, 0, 0, 0);
  ASSERT_EQ(p.inventory.size(), 1u);
  EXPECT_TRUE(p.inventory[0].active);
  EXPECT_EQ(p.equipBudgetUsed, 4) << "its cost less the armour discount";
  p.pickUpItem(500, 0, 0, 0, 0);
  EXPECT_EQ(p.inventory.size(), 1u) << "only parts enter the inventory";
  show(3);
  // Gives back the discounted 2 and not the full 3. Were the two directions to count differently,
  // the budget would drift with each switch.
  menu().activate(card(25, 0));
  EXPECT_FALSE(p.inventory[0].active);
  EXPECT_EQ(p.equipBudgetUsed, 2) << "switching it off gives back what it took";
}

TEST_F(InventoryPages, TheWeaponAndTechLayoutBuildsAThreeByThreeGrid) {
  // The character chooses the layout: 1 gets nine slots with the row 3, 4, 5 built first, and 4
  // gets neither slot cards nor a card of kind 24.
  players[0].character = 1;
  show(3);
  std::vector<int> slots;
  for (const MenuElement* e : ofKind(23)) slots.push_back(e->index);
  EXPECT_EQ(slots, (std::vector<int>{3, 4, 5, 0, 1, 2, 6, 7, 8}));
  players[0].character = 4;
  show(3);
  EXPECT_TRUE(ofKind(23).empty());
  EXPECT_EQ(ofKind(24).size(), 0u);
}

// Adds nothing to the fixture; it groups the tests of page 107 under a suite name of their own.
class LevelInfoPage : public InventoryPages {};

TEST_F(LevelInfoPage, TheHubPageHasNoLevelHeaderSkullsLivesOrSeed) {
  // Level 0 is the hub. The page still has to select something, and that is the button leading to
  // page 0.
  currentLevel.levelNumber = 0;
  show(107);
  EXPECT_EQ(menu().currentPage, 107);
  EXPECT_EQ(labelled("LEVELDESC"), nullptr);
  EXPECT_EQ(labelled("LIVES"), nullptr);
  EXPECT_EQ(labelled("seed"), nullptr);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->targetPage, 0);
  EXPECT_EQ(menu().selectedElement->kind, 10);
}

TEST_F(LevelInfoPage, ALevelShowsItsNameSkullsFromRightToLeftLivesAndSeed) {
  // Runs at scope end, so the level and seed are reset even if one of the assertions below ends
  // the test early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    currentLevel.levelNumber = -1;
    currentLevel.themeNumber = 17;
    runCourse.runSeed = 0;
  });
  currentLevel.levelNumber = 3;
  currentLevel.themeNumber = 5;
  setSkullsFromMask(0b1111'1111);
  runCourse.runSeed = 35;
  show(107);
  ASSERT_NE(labelled("LEVELDESC"), nullptr);
  EXPECT_EQ(labelled("LEVELDESC")->label->display, u"L3 - " + menuTextById(652));
  std::vector<const MenuElement*> slots;
  // Stat dividers are of kind 12 too, so the target page 4 is what tells these slots apart.
  for (const auto& e : menu().elements)
    if (e->kind == 12 && e->targetPage == 4) slots.push_back(e.get());
  ASSERT_EQ(slots.size(), 9u);  // eight skulls and the lives slot
  // The second slot lies left of the first, and the seventh is back at the first one's x but
  // lower: rows hold six and fill from the right.
  EXPECT_LT(slots[1]->x, slots[0]->x);
  EXPECT_FLOAT_EQ(slots[6]->x, slots[0]->x);
  EXPECT_GT(slots[6]->y, slots[0]->y);
  EXPECT_EQ(slots[8]->index, 8);
  ASSERT_NE(labelled("seed"), nullptr);
  // The seed is written in base 36, where 35 is the single digit z.
  EXPECT_EQ(labelled("seed")->label->display, menuTextById(673) + u": z");
  playMode.gameMode = 7;
  show(107);
  EXPECT_EQ(labelled("seed"), nullptr);
  playMode.gameMode = 10;
  show(107);
  EXPECT_EQ(labelled("seed"), nullptr);
}

TEST_F(LevelInfoPage, TheSlotGridFollowsTheCharacter) {
  struct Case {
    // Character 5 has four slots. The nine-slot grid of character 1 uses cards smaller by 1.5, so
    // 136 becomes about 90.7.
    int character;
    std::vector<int> slots;
    float width;
  } cases[] = {{0, {0, 1, 2, 8, 9, 10, 3, 4, 5, 6, 7}, 136},
               {5, {0, 1, 2, 3}, 136},
               {1, {3, 4, 5, 0, 1, 2, 6, 7, 8}, 136 / 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    players[0].character = c.character;
    show(107);
    std::vector<int> slots;
    for (const MenuElement* e : ofKind(23)) slots.push_back(e->index);
    EXPECT_EQ(slots, c.slots);
    EXPECT_FLOAT_EQ(ofKind(23)[0]->width, c.width);
  }
}

// A slot card there is the second half of a swap: with the slot last chosen
// on page 3 (slot 0 before any), then page 3 with the chosen slot selected.
TEST_F(LevelInfoPage, ASlotCardCompletesASwapAndOpensThePausePage) {
  // Swapping 0 with 2 puts item 20 into slot 2, so the title there reads "Plate". In the other two
  // cases slot 2 keeps 412 and the title stays "Grater"; source 11 still returns 62 although
  // nothing moved.
  struct Case {
    int from, to, result;
    bool swapped;
  } cases[] = {{0, 2, 62, true}, {2, 2, 0, false}, {11, 2, 62, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 100 + c.to);
    players[0].weaponSlots = {};
    players[0].weaponSlots[0] = 20;
    players[0].weaponSlots[2] = 412;
    show(107);
    menu().swapSource = c.from;
    EXPECT_EQ(menu().activate(card(23, c.to)), c.result);
    EXPECT_EQ(menu().currentPage, 3);
    EXPECT_EQ(menu().swapTarget, c.to);
    EXPECT_EQ(menu().slotItems[0], c.swapped ? 412 : 20);
    EXPECT_EQ(menu().slotItems[2], c.swapped ? 20 : 412);
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->kind, 23);
    EXPECT_EQ(menu().selectedElement->index, c.to);
    EXPECT_EQ(named("CWPN TITLE"), std::vector<std::u16string>{c.swapped ? u"Plate" : u"Grater"});
  }
}

TEST_F(LevelInfoPage, LanguageAndAugmentCountChangeFontsPromptAndGrid) {
  options.language = 3;
  // 47 different augments and the empty card make 48, laid out 16 to a row here, while page 3
  // already puts 18 in a row at 43.
  for (int i = 0; i < 47; ++i) players[0].items.push_back(600 + i);
  show(107);
  EXPECT_EQ(labelled("PWR SWP"), nullptr);
  EXPECT_EQ(menu().findByIndex(1003)->kind, 14);
  const auto cards = ofKind(22);
  ASSERT_EQ(cards.size(), 48u);
  EXPECT_FLOAT_EQ(cards[16]->x, cards[0]->x);
  EXPECT_FLOAT_EQ(cards[15]->y, cards[0]->y);
  options.language = 0;
  show(107);
  EXPECT_NE(labelled("PWR SWP"), nullptr);
}

// Run-modifier levels and permanent upgrades.
TEST_F(InventoryPages, RunModifierLevelsStopAtTheirLimits) {
  const platform_testing::Restore keptNotice{stationNotices.modifierStationNotice};
  runMarks.skulls[2].level = 2;
  runMarks.skulls[2].maxLevel = 2;
  stationNotices.modifierStationNotice = false;
  menu().currentPage = 83;
  // The last two arguments are the element's kind and index: kind 20 raises a modifier, 21 lowers
  // it, and index 2 names the skull. The level already equals its maximum, so raising must change
  // nothing and leave the notice unset.
  auto* raise = menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 20, 2);
  menu().activate(raise);
  EXPECT_EQ(runMarks.skulls[2].level, 2);
  EXPECT_EQ(queuedSounds(), std::vector<int>{161});
  EXPECT_FALSE(stationNotices.modifierStationNotice);
  SoundSystem::resetState();
  auto* lower = menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 21, 2);
  // The mark goes in before the activation, because its disappearance is the proof that the page
  // was built again.
  menu_testing::placePageMark();
  menu().activate(lower);
  EXPECT_EQ(runMarks.skulls[2].level, 1);
  EXPECT_EQ(queuedSounds().front(), 169);
  EXPECT_EQ(menu().lastSkullChanged, 2);
  EXPECT_FALSE(menu().lastSkullRaised);
  EXPECT_FALSE(menu_testing::pageMarkStands()) << "the page is rebuilt";
  EXPECT_EQ(menu().currentPage, 83);
  EXPECT_EQ(menu().previousPage, 83);
  EXPECT_TRUE(stationNotices.modifierStationNotice);
}

TEST_F(InventoryPages, APermanentUpgradeIsBoughtFromTheModesBank) {
  const platform_testing::Restore kept{unlockState.standardUpgrades, progressBanks.memoriaStandard.amount,
                                       stationNotices.upgradeStationNotice};
  // Two entries, with the second one under test, so that a purchase landing on index 0 would show.
  unlockState.standardUpgrades = {{}, {}};
  auto& entry = unlockState.standardUpgrades[1];
  entry.price = 5;
  entry.levelStep = 4;
  entry.maxLevel = 2;
  progressBanks.memoriaStandard.amount = 12;
  stationNotices.upgradeStationNotice = false;
  menu().currentPage = 81;
  // Kind 58 buys the entry given by the index. The first level costs the plain price: 12 - 5
  // leaves 7.
  menu().activate(menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 58, 1));
  EXPECT_EQ(entry.level, 1);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 7);
  EXPECT_EQ(queuedSounds(), (std::vector<int>{221, 351}));
  EXPECT_EQ(menu().lastUnlockEntry, 1);
  EXPECT_TRUE(stationNotices.upgradeStationNotice);
  SoundSystem::resetState();
  // The second level costs 2 x 4 = 8: more than the 7 left.
  menu().activate(menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 58, 1));
  EXPECT_EQ(entry.level, 1);
  EXPECT_EQ(queuedSounds(), std::vector<int>{161});
}
TEST_F(InventoryPages, TwoUpgradesBoughtBeforeTheNextFrameFlashTheStationOnce) {
  const platform_testing::Restore kept{unlockState.standardUpgrades, progressBanks.memoriaStandard.amount,
                                       stationNotices.upgradeStationNotice,
                                       stationNotices.modifierStationNotice};
  unlockState.standardUpgrades = {{}, {}};
  auto& entry = unlockState.standardUpgrades[1];
  // The levels cost 1 and then 2 * 1 = 2, so 20 covers both and neither purchase is refused.
  entry.price = 1;
  entry.levelStep = 1;
  entry.maxLevel = 3;
  progressBanks.memoriaStandard.amount = 20;
  stationNotices.upgradeStationNotice = stationNotices.modifierStationNotice = false;
  menu().currentPage = 81;
  menu().activate(menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 58, 1));
  menu().activate(menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 58, 1));
  EXPECT_EQ(entry.level, 2);
  MemoryIndex memory(1, 10, SpawnEntry{}), entropy(1, 11, SpawnEntry{});
  // A flash is the station's sound: 190 for the memory station, 191 for the entropy one.
  const auto sounds = [](int id) {
    const std::vector<int> q = queuedSounds();
    return std::count(q.begin(), q.end(), id);
  };
  // The queue already holds the purchase sounds, so flashes are counted as the difference from
  // here.
  const auto memorySounds = sounds(190), entropySounds = sounds(191);
  // Drawn first on purpose: the entropy station must not use up a notice meant for the other one.
  entropy.draw(0, 1);
  EXPECT_TRUE(stationNotices.upgradeStationNotice);  // left for the memory station
  memory.draw(0, 1);
  // The notice is a flag and not a count. The first draw clears it, so this second frame adds no
  // sound even though two levels were bought.
  memory.draw(16, 1);
  EXPECT_EQ(sounds(190) - memorySounds, 1);
  EXPECT_EQ(sounds(191) - entropySounds, 0);
  EXPECT_FALSE(stationNotices.upgradeStationNotice);
}
}  // namespace
