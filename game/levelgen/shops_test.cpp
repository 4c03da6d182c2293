// The shops and offers of a level's set-up.
#include "game/levelgen/shops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

// Calls the shop set-up functions on hand-built rooms and reads back what they leave in the global
// lists: pickups, offers, machines, campaign records and outgoing network lines. The fixture puts
// those globals into a known state before each test and empties the object lists after it.
// Positions follow from the room's grid place, at 30 units per column and 24 per row, plus an
// anchor or a fixed offset. The retry tests depend on call order: set-up, endShopLevel, the
// purchase, then a second set-up with the same random seed.
struct BossUnit : sUnit {
  void draw(double, int) override {}
  void setup() override {}
};

class Shops : public ::testing::Test {
 protected:
  // The globals outlive a test, so what an earlier test changed is put back here. With base prices
  // at zero an item gets the default price. A case that needs other values must set them after
  // this call.
  void SetUp() override {
    crt::srand(99);
    currentLevel.levelNumber = 2;  // difficulty step 2: three items
    runValues.runLoopCount = 0;
    playMode.gameMode = 0;
    levelValues.levelKind = currentLevel.themeNumber = 1;
    runValues.altCharacterPresent = runValues.resumedRun = runState.retryFlag = false;
    runValues.shopRestriction = 0;
    clearSkulls();
    for (auto& r : runStages.stageRecords) r = {};
    itemTables.itemPrices.fill(0);
    itemTables.itemValues.fill(0);
    itemTables.bannedItems.fill(false);
    itemPool.levelItems = {150, 152, 153, 154, 155, 157, 158, 159, 161};
    itemPool.prototypePools = {std::vector<int>{300, 301}, std::vector<int>{310}};
    itemPool.collected.fill(0);
    itemPool.allow449 = false;
    itemTables.endShopPools = {};
    shopState.shopPickups.clear();
    shopState.previousShopPickups.clear();
    shopState.shopOffers.clear();
    shopState.carriedOffers.clear();
    // With the anchors at zero, rows stand at their default offsets; a test of anchored positions
    // sets its own anchor.
    levelMarks.shopItemAnchor = levelMarks.endItemAnchor = shopState.defGatePoint = TilePoint{};
    shopState.defGateMet = false;
    levelDrawTable();
    addPlayer(0);
    netSession.outgoingLines.clear();
  }
  // Empties the lists of world objects, rooms and players but leaves shopState and the run
  // modifiers, which SetUp resets.
  void TearDown() override {
    clearPickups();
    worldLists.looseObjects.clear();
    worldLists.machines.clear();
    roomGrid.clear();
    players.clear();
    netSession.outgoingLines.clear();
    levelRandomTables.levelRandomTable.clear();
  }
  // Ten equal entries make a draw from the table give 7 at each of its places. Tests that check a
  // drawn choice replace the table.
  static void levelDrawTable() { levelRandomTables.levelRandomTable.assign(10, 7); }
  static void clearPickups() { worldLists.pickups.clear(); }
  // The number is the player count before the push, so the players are numbered 0, 1 and so on.
  // The list owns the player; the returned reference lasts until players is cleared.
  sPlayer& addPlayer(int character) {
    auto* p = new sPlayer();
    p->setNumber(static_cast<int>(players.size()));
    p->character = character;
    players.push_back(std::unique_ptr<sPlayer>(p));
    return *p;
  }
  // The new room goes into the grid at its column and row. Column -10 and row -10 mean world
  // position (-300, -240), which the expected values below build on.
  static Room* addRoom(int x, int y, int w, int h, int piece) {
    auto* room = new Room();
    room->column = x, room->row = y, room->width = w, room->height = h;
    room->chunkId = piece;
    registerRoom(x, y, w, h, room, true);
    return room;
  }
  // Keeps the list order, so an index into the result is the place within the row. The exact float
  // comparison works because the rows asked for stand at whole-number heights. Read the result
  // before clearPickups is called.
  static std::vector<Pickup*> pickupsAt(float y) {
    std::vector<Pickup*> out;
    for (Pickup* p : worldLists.pickups)
      if (p->getPosition().y == y) out.push_back(p);
    return out;
  }
};

TEST_F(Shops, TheRowIsCentredOnTheAnchorThreeTilesApart) {
  currentLevel.levelNumber = 4;  // difficulty step 4: four items
  levelMarks.shopItemAnchor = {10, 2.5f};
  Room* shop = addRoom(-10, -10, 4, 4, 408);
  setUpShops({shop});
  ASSERT_EQ(worldLists.pickups.size(), 4u);
  // The room starts at (-300, -240). The four items stand 6.5, 9.5, 12.5 and 15.5 to the right of
  // it; their middle, 11, is the anchor's 10 plus 1. The height is 2.5 + 1 - 240 = -236.5, cut
  // toward zero to -236.
  const float rx = -300, y = std::trunc(2.5f + 1 - 240);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(worldLists.pickups[i]->getPosition().x, rx + 6.5f + 3 * static_cast<float>(i));
    EXPECT_FLOAT_EQ(worldLists.pickups[i]->getPosition().y, y);
  }
  ASSERT_EQ(shopState.shopPickups.size(), 4u);
  ASSERT_EQ(shopState.shopOffers.size(), 4u);
  // Pickups, shopPickups and shopOffers run in step: the same index means the same item in all
  // three. The reference ties a list entry to its pickup when a purchase is marked.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shopState.shopPickups[i].reference, worldLists.pickups[i]->reference());
    EXPECT_EQ(shopState.shopOffers[i].itemId, worldLists.pickups[i]->itemId);
  }
}

TEST_F(Shops, PricesFollowTheBasePriceTheCharacterTheModifierAndTheSales) {
  struct Case {
    const char* name;
    bool alt;
    int modifierValue;  // run modifier 2, 0 off
    bool discount;      // the stage record's second flag
    // The price when not on sale. A sale halves it by integer division, so 15 becomes 7.
    std::int32_t full;
  };
  // An item with base price 0 costs 15. The second character or modifier 2 doubles that to 30, and
  // the discounted stage takes a fifth off, giving 12.
  for (const Case& c :
       {Case{"unpriced", false, 0, false, 15}, Case{"second character", true, 0, false, 30},
        Case{"modifier 2", false, 2, false, 30}, Case{"discounted stage", false, 0, true, 12}}) {
    SCOPED_TRACE(c.name);
    // TearDown must run first: SetUp adds a player, so without the clearing each further case
    // would have one player more.
    TearDown();
    SetUp();
    runValues.altCharacterPresent = c.alt;
    // Has to follow SetUp, which clears the modifiers.
    if (c.modifierValue) {
      setSkullsFromMask(1u << 2);
      runMarks.skulls[2].level = c.modifierValue;
    }
    runStages.stageRecords[0].flags[1] = c.discount;
    setUpShops({addRoom(-10, -10, 4, 4, 408)});
    // The discount flag also makes the row longer, from three items to seven.
    ASSERT_EQ(worldLists.pickups.size(), c.discount ? 7u : 3u);
    for (const Pickup* p : worldLists.pickups) EXPECT_EQ(p->price, p->onSale ? c.full / 2 : c.full);
    clearSkulls();
  }
}

TEST_F(Shops, TheFirstItemsUpToTheSaleCountAreOnSale) {
  // All the items in the pool cost 40, so the sale price is 20 whichever is rolled first.
  itemTables.itemPrices[150] = itemTables.itemPrices[152] = itemTables.itemPrices[153] = 40;
  itemPool.levelItems = {150, 152, 153};
  players[0]->shopSaleCount = 2;
  players[0]->extraShopSlots = 0;
  setUpShops({addRoom(-10, -10, 4, 4, 408)});
  ASSERT_EQ(worldLists.pickups.size(), 3u);
  EXPECT_TRUE(worldLists.pickups[0]->onSale);
  EXPECT_TRUE(worldLists.pickups[1]->onSale);
  EXPECT_EQ(worldLists.pickups[0]->price, 20);
  EXPECT_EQ(shopState.shopOffers[0].onSale, true);
}

TEST_F(Shops, ARetryTakesBoughtItemsAwayAndTheNextShopOffersTheUnboughtOnesAgain) {
  Room* shop = addRoom(-10, -10, 4, 4, 408);
  // The same seed is set again before the retry, so that both rolls give the same three items.
  crt::srand(5);
  setUpShops({shop});
  // Moves the placed pickups to previousShopPickups, where the purchase below looks up its
  // reference.
  endShopLevel();
  ASSERT_EQ(shopState.shopOffers.size(), 3u);
  // A copy, because the later set-ups work on shopState.shopOffers itself.
  const auto offers = shopState.shopOffers;
  // The player buys the second item; the peers mark it by its reference.
  markOfferBought(shopState.previousShopPickups[1].reference);
  EXPECT_TRUE(shopState.previousShopPickups[1].bought);
  EXPECT_TRUE(shopState.shopOffers[1].bought);

  // A retry rolls the same row again and takes the bought item away.
  clearPickups();
  runState.retryFlag = true;
  crt::srand(5);
  setUpShops({shop});
  runState.retryFlag = false;
  // Without an anchor the row stands on the room's base line, y -240. Three items are rolled and
  // the one in the middle is removed, which leaves offers 0 and 2.
  const auto row = pickupsAt(-240);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0]->itemId, offers[0].itemId);
  EXPECT_EQ(row[1]->itemId, offers[2].itemId);
  // The bought entry stays in the list although its pickup is gone, so the indexes still match the
  // offers and the mark lasts into the next level.
  EXPECT_TRUE(shopState.shopPickups[1].bought);
  EXPECT_EQ(shopState.shopOffers.size(), 3u);  // the offers are kept as they were
  endShopLevel();

  // The next level's shop shows the last shop's unbought offers 4 tiles lower.
  clearPickups();
  setUpShops({shop});
  // The carried list includes the bought offer; it is skipped when the pickups are placed, hence
  // three entries but two pickups.
  EXPECT_EQ(shopState.carriedOffers.size(), 3u);
  const auto carried = pickupsAt(-240 - 4);
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0]->itemId, offers[0].itemId);
  EXPECT_EQ(carried[1]->itemId, offers[2].itemId);
  // The unbought items close up: the third offer takes the second place, at -300 + 1 - 3 + 3 =
  // -299.
  EXPECT_FLOAT_EQ(carried[1]->getPosition().x, -300 + 1 - 3 + 3);
  EXPECT_EQ(pickupsAt(-240).size(), 3u);
}

TEST_F(Shops, AShopItemThePlayerBuysIsNotOfferedAgain) {
  // SetUp does not touch this counter, so the test restores it itself, even when an assertion ends
  // it early.
  const auto currency = runCounters[4].value();
  const platform_testing::AtScopeEnd putBack([currency] { runCounters[4].set(currency); });
  Room* shop = addRoom(-10, -10, 4, 4, 408);
  crt::srand(5);
  setUpShops({shop});
  endShopLevel();
  const auto offers = shopState.shopOffers;
  ASSERT_EQ(offers.size(), 3u);
  // The player buys the second item of the row.
  runCounters[4].set(100000);
  Pickup* bought = pickupsAt(-240)[1];
  // The price must be above zero, or the drop in the counter checked below would prove nothing.
  ASSERT_GT(bought->effectivePrice(), 0);
  // Buys through the player's own pickup path, where the test before this one marks the offer
  // directly. The marks must come out the same for the retry and the next shop.
  players[0]->collectPickup(*bought, false, 0, 0, 0);
  ASSERT_LT(runCounters[4].value(), 100000);

  // The level is retried: the row comes back without it.
  clearPickups();
  runState.retryFlag = true;
  crt::srand(5);
  setUpShops({shop});
  runState.retryFlag = false;
  std::vector<int> row;
  for (const Pickup* p : pickupsAt(-240)) row.push_back(p->itemId);
  EXPECT_EQ(row, (std::vector<int>{offers[0].itemId, offers[2].itemId}));
  endShopLevel();

  // Nor does the next shop carry it.
  clearPickups();
  setUpShops({shop});
  std::vector<int> carried;
  for (const Pickup* p : pickupsAt(-240 - 4)) carried.push_back(p->itemId);
  EXPECT_EQ(carried, (std::vector<int>{offers[0].itemId, offers[2].itemId}));
}

TEST_F(Shops, EveryRollLeavesOutTheExcludedItems) {
  const platform_testing::AtScopeEnd cleanUp([&] { clearSkulls(); });
  // With no modifiers and no bans, three ids are left out. 449 is among them until allow449 is
  // set.
  EXPECT_EQ(shopExclusions(), (std::vector<int>{449, 453, 479}));
  itemPool.allow449 = true;
  setSkullsFromMask((1u << 1) | (1u << 3));
  itemTables.bannedItems[152] = itemTables.bannedItems[700] = true;
  // Modifiers 1 and 3 add 418 and 422 in front, the banned ids follow in ascending order, and 449
  // has dropped out.
  EXPECT_EQ(shopExclusions(), (std::vector<int>{418, 422, 152, 700, 453, 479}));
  // Three of the four ids are excluded. The roll then runs dry after 155 and the row stays at one
  // item instead of being filled with repeats.
  itemPool.levelItems = {152, 418, 453, 155};
  setUpShops({addRoom(-10, -10, 4, 4, 408)});
  ASSERT_EQ(worldLists.pickups.size(), 1u);
  EXPECT_EQ(worldLists.pickups[0]->itemId, 155);
}

TEST_F(Shops, SlotRoomsGetTwoSlotMachinesAndAMachine) {
  setUpSlotRooms({addRoom(2, -3, 1, 1, 457)});
  ASSERT_EQ(worldLists.looseObjects.size(), 3u);
  const int kinds[3] = {4, 5, 7};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* m = dynamic_cast<Machine*>(worldLists.looseObjects[i]);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->machineKind, kinds[i]);
    ASSERT_EQ(m->outlinePoints.size(), 4u);
    // The room at column 2, row -3 starts at (60, -72). The machines stand 10, 15 and 20 to the
    // right and 11 up; points 1 and 3 are opposite corners of a box 2 wide and 3 high.
    const float x = 70 + 5 * static_cast<float>(i), y = -72 + 11;
    EXPECT_EQ(m->outlinePoints[1], b2Vec2(x - 1, y));
    EXPECT_EQ(m->outlinePoints[3], b2Vec2(x + 1, y + 3));
  }
  EXPECT_TRUE(dynamic_cast<SlotMachine*>(worldLists.looseObjects[0]));
}

TEST_F(Shops, ThePrototypeRoomOffersItsPairToEveryScreenAndEachPlayer) {
  addPlayer(2);
  itemPool.prototypePools[0] = {300, 301};
  players[0]->prototypes = {301};  // taken before: not offered again
  // The two values differ by 5 - 3 = 2, which shows up again in the bonus text and at the end of
  // the network line.
  itemTables.itemValues[300] = 5;
  itemTables.itemValues[310] = 3;
  // A table with a single entry fixes the draw at 9, and 9 mod 6 gives bonus kind 3.
  levelRandomTables.levelRandomTable = {9};
  Room* room = addRoom(-20, -10, 3, 3, 452);
  auto screen = std::make_unique<ProtoScreen>();
  room->addObject(screen.get(), 1);
  setUpPrototypeRooms({room});
  // d = 5 - 3 > 0: c = 9 mod 6.
  EXPECT_EQ(screen->topItem, 310);
  // The screen puts the item worth 3 on top and the one worth 5 in the middle, while the network
  // line names the first pool's item first.
  EXPECT_EQ(screen->middleItem, 300);
  EXPECT_EQ(screen->bonusIcon, 404);  // bonus kind 3
  EXPECT_EQ(screen->bonusText.rfind(u"+2 ", 0), 0u);
  ASSERT_FALSE(netSession.outgoingLines.empty());
  EXPECT_EQ(netSession.outgoingLines.back(), "protosyn 300 310 3 2");
  ASSERT_EQ(worldLists.pickups.size(), 2u);
  EXPECT_EQ(worldLists.pickups[0]->itemId, 535);
  // The two pickups stand 2 units either side of x 15. The room's own position does not enter into
  // these points.
  EXPECT_EQ(worldLists.pickups[0]->getPosition(), b2Vec2(13, 12));
  EXPECT_EQ(worldLists.pickups[1]->getPosition(), b2Vec2(17, 12));
  EXPECT_EQ(worldLists.pickups[0]->reservedFor, players[0]->netId);
  EXPECT_EQ(worldLists.pickups[1]->reservedFor, players[1]->netId);
}

TEST_F(Shops, EqualPrototypeValuesGiveChoiceSix) {
  // Both items are worth 0 here, so the draw of 9 is not used: the choice is 6, just outside the 0
  // to 5 that mod 6 can give.
  levelRandomTables.levelRandomTable = {9};
  Room* room = addRoom(-20, -10, 3, 3, 452);
  auto screen = std::make_unique<ProtoScreen>();
  room->addObject(screen.get(), 1);
  setUpPrototypeRooms({room});
  ASSERT_FALSE(netSession.outgoingLines.empty());
  // Only the end of the line is checked, since the first pool may give 300 or 301.
  EXPECT_TRUE(netSession.outgoingLines.back().ends_with(" 6 0")) << netSession.outgoingLines.back();
  ASSERT_EQ(worldLists.pickups.size(), 1u);
  EXPECT_EQ(worldLists.pickups[0]->reservedFor, -1);  // one player: no reservation
}

TEST_F(Shops, TheChoiceBallStandsAtTheGatePointWithThreeOptions) {
  Room* room = addRoom(1, 0, 1, 1, 3);
  shopState.defGatePoint = {40, 5};
  setUpChoiceBall();  // a point left from another level, no gate met: no ball
  EXPECT_TRUE(worldLists.machines.empty());
  shopState.defGateMet = true;
  setUpChoiceBall();
  ASSERT_EQ(worldLists.machines.size(), 1u);
  auto* ball = dynamic_cast<ChoiceBall*>(worldLists.machines[0]);
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->machineKind, 34);
  EXPECT_FALSE(ball->visible);  // shown when the miniboss falls
  EXPECT_FALSE(ball->isUsable());
  EXPECT_EQ(ball->optionCount(), 3);
  // Points 0 and 2 are opposite corners of a box 4 wide and 2 high, centred on the gate's x of 40.
  // That point lies in the room at column 1, which spans x 30 to 60.
  EXPECT_EQ(ball->outlinePoints[0], b2Vec2(42, 5));
  EXPECT_EQ(ball->outlinePoints[2], b2Vec2(38, 7));
  // The same ball is entered in the machine list and in the room's first object list.
  ASSERT_EQ(room->objects[0].size(), 1u);
  EXPECT_EQ(room->objects[0][0], ball);
  // A gate two units from the level's left edge puts its point at x 0: still a ball.
  shopState.defGatePoint = {0, 5};
  setUpChoiceBall();
  // Whether a ball is placed depends on defGateMet, not on the point being nonzero. Each call adds
  // another ball.
  ASSERT_EQ(worldLists.machines.size(), 2u);
  EXPECT_EQ(dynamic_cast<ChoiceBall&>(*worldLists.machines[1]).outlinePoints[0], b2Vec2(2, 5));
}

TEST_F(Shops, TheBossRewardFollowsTheBossAndThePlayersCharacter) {
  // Character 1 gets 182 for 151 and 184 for 177; other rewards, such as 150, pass unchanged.
  EXPECT_EQ(endShopItemFor(151), 182);
  EXPECT_EQ(endShopItemFor(177), 184);
  EXPECT_EQ(endShopItemFor(150), 150);
  struct Case {
    const char* name;
    int bossKind, character;
    int item;
  };
  for (const Case& c : {Case{"lotus boss", 145, 0, 151}, Case{"lotus boss, character 1", 145, 1, 182},
                        Case{"kind 162", 162, 0, 156}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    players[0]->character = c.character;
    Room* end = addRoom(5, 0, 1, 1, 407);
    auto* boss = new BossUnit();
    boss->unitRank = 3;
    boss->kind = c.bossKind;
    // The room's unit list takes ownership of the boss, so the test does not delete it.
    end->units.push_back(std::unique_ptr<sUnit>(boss));
    setUpEndShop(end);
    ASSERT_EQ(worldLists.pickups.size(), 1u);
    EXPECT_EQ(worldLists.pickups[0]->itemId, c.item);
    EXPECT_TRUE(worldLists.pickups[0]->endReward);
    // A reward is free, although an item without a base price costs 15 in a shop.
    EXPECT_EQ(worldLists.pickups[0]->price, 0);
    // Kind 1's offsets without an anchor: 12 tiles right, 48 up.
    EXPECT_EQ(worldLists.pickups[0]->getPosition(), b2Vec2(150 + 12 + 11.5f, 48 + 9.5f));
  }
}

TEST_F(Shops, TheSecondPlayersRewardRowIsFourTilesLowerAndTheShopkeeperRuleCanForbidIt) {
  addPlayer(0);
  itemTables.endShopPools[0] = {199};
  levelMarks.endItemAnchor = {4, 3};
  Room* end = addRoom(5, 0, 1, 1, 407);
  setUpEndShop(end);
  ASSERT_EQ(worldLists.pickups.size(), 2u);
  EXPECT_EQ(worldLists.pickups[0]->itemId, 199);  // no boss: the pool's entry
  // The room starts at x 150 and the anchor adds 4, giving 154; the height is the anchor's 3 plus
  // 1. The second player's reward is 4 lower, at 0.
  EXPECT_EQ(worldLists.pickups[0]->getPosition(), b2Vec2(154, 4));
  EXPECT_EQ(worldLists.pickups[1]->getPosition(), b2Vec2(154, 0));

  TearDown();
  SetUp();
  itemTables.endShopPools[0] = {199};
  // Set after SetUp, which resets both the rule and the level number. With rule 2 on level 3 no
  // reward is placed, though the pool has an entry.
  runValues.shopRestriction = 2;
  currentLevel.levelNumber = 3;
  setUpEndShop(addRoom(5, 0, 1, 1, 407));
  EXPECT_TRUE(worldLists.pickups.empty());
}

TEST_F(Shops, CampaignOffersFillTheSlotsRecordsAndTheMapThePageAndThePartnerSee) {
  const platform_testing::Restore<Campaign, CampaignMap> kept{campaign, campaignMap};
  const platform_testing::AtScopeEnd cleanUp([&] { zarn::testing::setUpgradeLevel(5, 0); });
  itemPool.levelItems.clear();
  // Fifty ids, enough for the largest map of 8 rows by 6 columns, which needs 48.
  for (int id = 150; id < 200; ++id) itemPool.levelItems.push_back(id);
  itemTables.itemPrices[150] = 40;
  itemTables.itemPrices[163] = 7;
  struct Case {
    int upgrade, columns;
  };
  // Upgrade levels 0, 1 and 2 give 3, 4 and 5 columns. Level 5 gives 6, so the count does not keep
  // growing with the level.
  for (const Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{5, 6}}) {
    SCOPED_TRACE(c.upgrade);
    zarn::testing::setUpgradeLevel(5, c.upgrade);
    campaign.setCurrentSlot(1);
    CampaignSlot& slot = campaign.slots[1];
    slot = {};
    // The old record and the old cell below carry ids outside the pool, so either one surviving
    // the roll would fail the range check.
    slot.mapRecords = {{0, 1, 999, true}};  // an earlier campaign's offer
    slot.mapRecordCount = 1;
    campaignMap.cells.clear();
    campaignMap.addCell(998, 5, true);
    currentLevel.levelNumber = 0;
    rollCampaignOffers();
    // The roll must leave the level number as it found it.
    EXPECT_EQ(currentLevel.levelNumber, 0);
    const int total = 8 * c.columns;
    ASSERT_EQ(slot.mapRecordCount, total);
    ASSERT_EQ(slot.mapRecords.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(campaignMap.campaignMapColumns, c.columns);
    ASSERT_EQ(campaignMap.cells.size(), static_cast<std::size_t>(total));
    std::string line = "csresp " + std::to_string(total) + " " + std::to_string(c.columns) + " ";
    for (int n = 0; n < total; ++n) {
      SCOPED_TRACE(n);
      const CampaignMapRecord& r = slot.mapRecords[static_cast<std::size_t>(n)];
      EXPECT_EQ(r.index, n);
      EXPECT_GE(r.kind, 150);
      EXPECT_LT(r.kind, 200);
      // The record holds the bare table price: an unpriced item stays at 0 here, without the
      // shop's default of 15.
      EXPECT_EQ(r.value, r.kind == 150 ? 40 : r.kind == 163 ? 7 : 0);
      EXPECT_FALSE(r.cleared);
      // The page asks by place, the purchase by number.
      const int row = n / c.columns + 1, column = n % c.columns + 1;
      // Places and numbers count from 1. With 4 columns, n = 5 is row 2, column 2 and number 6.
      EXPECT_EQ(campaignMap.cellKind(row, column), r.kind);
      EXPECT_EQ(campaignMap.cellNumber(row, column), n + 1);
      EXPECT_FALSE(campaignMap.cellCleared(row, column));
      const CampaignMapCell cell = campaignMap.cellByNumber(n + 1);
      EXPECT_TRUE(cell.present);
      EXPECT_EQ(cell.value, r.value);
      // Each cell adds its id and a 0 for not cleared. The line ends in a space, which the
      // comparison below expects too.
      line += std::to_string(r.kind) + " 0 ";
    }
    // The partner's copy, and the map a resume of the slot rebuilds.
    EXPECT_EQ(campaignMap.buildSyncMessage(), line);
    // Copied first, because rebuildFrom refills campaignMap.cells from the slot's records.
    const std::vector<CampaignMapCell> rolled = campaignMap.cells;
    campaignMap.rebuildFrom(slot);
    EXPECT_EQ(campaignMap.cells, rolled);
  }
}

}  // namespace
