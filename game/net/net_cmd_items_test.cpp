/*
 * Feeds item, bank and campaign lines as text through run() and checks what they leave behind: the
 * fake world, the fake players, the queue of outgoing lines and the log. Role 1 makes the session
 * act as host and role 2 as client; a test that sets no role runs as a client. On the host a "qi"
 * claim may be granted with "gi" or answered with "di" when the pickup is gone, and on the client
 * those two lines apply the result. The session, clocks and peer hooks are globals, so each test
 * sets the role, players and pickups it needs before it runs a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_world_fixture.h"

namespace {

// Starts the clock at 1000, the base of the claim times expected below: 1000 is at once, 2000 a
// second later, 3000 two seconds later.
class ItemCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    // Set after the base set-up, so nothing done there can replace it.
    gameClocks.gameClock = 1000;
  }
};

// Positions and speed travel in hundredths: 150 is 1.5, -250 is -2.5 and 30 is 0.3. The first line
// stops after ten fields, so personal and seed keep false and 0; the second carries both as "1
// 42".
TEST_F(ItemCmd, CreatePickupReadsItsPaddedFieldsAndOptionalTail) {
  run({"ci  150 -250   30    0   12   77    5    9999    3    1 ",
       "ci  150 -250   30    0   12   78    5    -1    0    0    1   42 "});
  ASSERT_EQ(world.pickupList.size(), 2u);
  const FakePickup& a = *world.pickupList[0];
  EXPECT_FLOAT_EQ(a.x, 1.5f);
  EXPECT_FLOAT_EQ(a.y, -2.5f);
  EXPECT_FLOAT_EQ(a.vx, 0.3f);
  EXPECT_EQ(a.itemId(), 12);
  EXPECT_EQ(a.pickupId(), 77);
  EXPECT_EQ(a.price, 5);
  EXPECT_EQ(a.reserved, 9999);
  EXPECT_EQ(a.group(), 3);
  EXPECT_TRUE(a.sale);
  EXPECT_FALSE(a.personal());  // ten fields
  EXPECT_EQ(a.seed, 0);
  EXPECT_EQ(a.claimTime, 2000);  // not a basic pickup: a second later
  const FakePickup& b = *world.pickupList[1];
  EXPECT_TRUE(b.personal());
  EXPECT_EQ(b.seed, 42);
  // Of these three lines only the first adds a pickup: id 77 is already listed, and item 930 is
  // beyond the item limit. Item 3 is a basic one, so its claim time is the clock itself.
  run({"ci 0 0 0 0 3 79 0 -1 0 0", "ci 0 0 0 0 3 77 0 -1 0 0", "ci 0 0 0 0 930 80 0 -1 0 0"});
  ASSERT_EQ(world.pickupList.size(), 3u);           // a known id creates nothing
  EXPECT_EQ(world.pickupList[2]->claimTime, 1000);  // basic: at once
  EXPECT_NE(logText().find("NETWARN: dropped ci: item out of range"), std::string::npos);
}

// The host settles claims in the order they arrive. The first takes the pickup off the list, and
// its grant repeats the claim's four fields; the second finds nothing and is answered with "di",
// which tells the peers that the pickup is gone.
TEST_F(ItemCmd, TwoClaimsForOnePickupGetGiThenDi) {
  netSession.role = 1;
  // The arguments are the player's number, its user id and whether it is local. The local player
  // is number 0 on the host, and the client's player is number 10.
  FakePlayer& host = world.addPlayer(0, 1, true);
  FakePlayer& client = world.addPlayer(10, 2, false);
  world.addListedPickup(12, 5);
  run({"qi 10 5 0 1", "qi 0 5 0 0"});
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"gi 10 5 0 1", "di 5"}));
  EXPECT_TRUE(world.pickupList.empty());
  // An ordinary item is shared: the claimant and the other player collect it.
  ASSERT_EQ(client.collected.size(), 1u);
  // Both entries name pickup 5 and differ in the last value: 0 for the claimant, -1 for the player
  // who only shares in it.
  EXPECT_EQ(client.collected[0], (FakePlayer::Collect{5, 2, 0, 0}));
  ASSERT_EQ(host.collected.size(), 1u);
  EXPECT_EQ(host.collected[0], (FakePlayer::Collect{5, 2, 0, -1}));
}

// Two refusals that leave the pickup in place. Pickup 5 is reserved for number 20, so player 10 is
// not even asked to collect it; pickup 6 is offered, but the player's collect returns 0. Neither
// gets a "gi" or a "di", unlike a claim for a pickup that no longer exists.
TEST_F(ItemCmd, RefusedClaimsStayWithoutAnswer) {
  netSession.role = 1;
  FakePlayer& client = world.addPlayer(10, 2, false);
  world.addListedPickup(12, 5).setReservedFor(20);
  world.addListedPickup(12, 6);
  client.collectResult = 0;
  run({"qi 10 5 0 0", "qi 10 6 0 0"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_EQ(world.pickupList.size(), 2u);
  EXPECT_EQ(client.collected.size(), 1u);  // the reservation skipped the first
}

// Only the host sells at sale kinds 3 and 4: a client's claim there is
// refused and changes nothing, while the kinds beside them are still sold.
TEST_F(ItemCmd, ClaimsAtHostOnlySalesAreRefused) {
  netSession.role = 1;
  world.addPlayer(0, 1, true);
  FakePlayer& client = world.addPlayer(10, 2, false);
  // The id is 3 plus the kind, so the refused kinds 3 and 4 are pickups 6 and 7, and the sold
  // kinds 2 and 5 are pickups 5 and 8.
  for (int kind = 2; kind <= 5; ++kind) {
    FakePickup& p = world.addListedPickup(12, 3 + kind);  // ids 5 to 8
    p.setSaleKind(kind);
    p.setPrice(30);
  }
  run({"qi 10 5 0 0", "qi 10 6 0 0", "qi 10 7 0 0", "qi 10 8 0 0"});
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"gi 10 5 0 0", "gi 10 8 0 0"}));
  // The refused pickups must stay both listed and alive, so that the host can still sell them.
  ASSERT_EQ(world.pickupList.size(), 2u);
  EXPECT_EQ(world.pickupList[0]->pickupId(), 6);
  EXPECT_EQ(world.pickupList[1]->pickupId(), 7);
  EXPECT_FALSE(world.pickupList[0]->dead() || world.pickupList[1]->dead());
  ASSERT_EQ(client.collected.size(), 2u);
  EXPECT_EQ(client.collected[0].pickupId, 5);
  EXPECT_EQ(client.collected[1].pickupId, 8);
  EXPECT_EQ(world.spent, 60);  // the two sold, nothing for the refused
  EXPECT_NE(logText().find("NETWARN: dropped qi: a host-only sale"), std::string::npos);
}

// Buying equipment removes the pickup and lists a new one of the same item, so the one entry left
// is the copy and not the original.
TEST_F(ItemCmd, BoughtEquipmentLeavesACopyForTheOtherPlayer) {
  netSession.role = 1;
  world.addPlayer(0, 1, true);
  FakePlayer& buyer = world.addPlayer(10, 2, false);
  FakePickup& p = world.addListedPickup(41, 5, 3, 4);
  p.setPrice(30);
  // The third field, 1 here, differs from the 0 in the other claims; the grant hands it on
  // unchanged.
  run({"qi 10 5 1 0"});
  EXPECT_EQ(buyer.equipped, (std::vector<std::pair<int, int>>{{4, 41}}));
  ASSERT_EQ(world.pickupList.size(), 1u);
  const FakePickup& copy = *world.pickupList[0];
  EXPECT_EQ(copy.itemId(), 41);
  EXPECT_FLOAT_EQ(copy.y, 6);
  // Reservations are player numbers, so 0 keeps the copy for the host's player.
  EXPECT_EQ(copy.reserved, 0);
  // Two seconds after the clock of 1000, later than the one second of a pickup made by a plain
  // "ci".
  EXPECT_EQ(copy.claimTime, 3000);
  // The order counts: the copy is announced before the grant that takes the original away.
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"ci item 41", "gi 10 5 1 0"}));
}

TEST_F(ItemCmd, TakingAPowerDropsTheHeldOneAndKeepsThePairForSync) {
  // The hook's lambda captures nothing, so what it records lives in a static. That outlives the
  // test, hence the clear before use.
  static std::vector<std::pair<int, int>> synced;
  synced.clear();
  netPeerHooks.addPendingItemSync = [](int n, int item) { synced.push_back({n, item}); };
  netSession.role = 1;
  // The player already holds power 21 when it claims 22, so the old power has to go back into the
  // world as a pickup.
  FakePlayer& p = world.addPlayer(10, 2, false);
  p.power = 21;
  world.addListedPickup(22, 5, 1, 1).setReservedFor(9999);
  run({"qi 10 5 0 0"});
  EXPECT_EQ(p.power, 0);
  ASSERT_EQ(world.pickupList.size(), 1u);
  EXPECT_EQ(world.pickupList[0]->itemId(), 21);
  // The dropped power carries the same 9999 as the pickup just taken, a value that did not stop
  // player 10 from claiming.
  EXPECT_EQ(world.pickupList[0]->reserved, 9999);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"ci item 21", "gi 10 5 0 0"}));
  // The pair is the claimant's number and the item taken, 22, not the item dropped.
  EXPECT_EQ(synced, (std::vector<std::pair<int, int>>{{10, 22}}));
}

// Pickups that share a group are alternatives: granting 5 of group 4 also ends 6, announced by "di
// 6" after the grant. Pickup 7 is in group 5 and shows that the removal goes by group.
TEST_F(ItemCmd, TakingOneOfAGroupRemovesTheOthers) {
  netSession.role = 1;
  world.addPlayer(10, 2, false);
  world.addListedPickup(12, 5).setGroup(4);
  FakePickup& alternative = world.addListedPickup(13, 6);
  alternative.setGroup(4);
  // Given a speed so that the later check for zero shows a change; the other group's pickup gets
  // the same speed and must keep it.
  alternative.setVelocity(2, -3);
  FakePickup& other = world.addListedPickup(14, 7);
  other.setGroup(5);
  other.setVelocity(2, -3);
  run({"qi 10 5 0 0"});
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"gi 10 5 0 0", "di 6"}));
  // The alternative stops where it lay; the other group's pickup keeps moving.
  EXPECT_TRUE(alternative.dead());
  EXPECT_EQ(std::make_pair(alternative.vx, alternative.vy), std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(alternative.gravity, 0.0f);
  EXPECT_FALSE(other.dead());
  EXPECT_EQ(std::make_pair(other.vx, other.gravity), std::make_pair(2.0f, 1.0f));
  ASSERT_EQ(world.effects.size(), 1u);
  EXPECT_EQ(world.effects[0].fx, 73);
  EXPECT_EQ(world.effects[0].flags, 0x4000);
  // The client shows the effect too and settles what its players took ahead.
  netSession.role = 2;
  FakePlayer& client = *world.playerList[0];
  // Pending holds pickup ids, while the settled effect is recorded by item: pickup 6 is item 13.
  client.pending = {6};
  run({"di 6"});
  ASSERT_EQ(world.effects.size(), 2u);
  EXPECT_EQ(world.effects[1].flags, 0x4000);
  EXPECT_EQ(client.settledEffects, std::vector<int>{13});
  // The "di" takes pickup 6 off the list, so pickup 7 of the other group is the one left.
  EXPECT_EQ(world.pickupList.size(), 1u);
}

// Three grants on a client, each with its own rule. Pickup 5 was taken ahead, so the grant settles
// the pending entry without a second collect. Pickup 6 goes to the local claimant. Pickup 7 is
// claimed by the host's player, yet it is the local player who collects it.
TEST_F(ItemCmd, GrantedClaimsOnTheClient) {
  FakePlayer& local = world.addPlayer(10, 2, true);
  FakePlayer& host = world.addPlayer(0, 1, false);
  // A basic pickup taken ahead is not applied again.
  local.pending = {5};
  world.addListedPickup(3, 5);
  // Slot 12 gives mode 1 and slot 0.
  world.addListedPickup(22, 6);
  // A banked currency counts once, for the local player.
  world.addListedPickup(9, 7);
  run({"gi 10 5 0 1", "gi 10 6 12 0", "gi 0 7 0 0"});
  EXPECT_TRUE(world.pickupList.empty());
  EXPECT_TRUE(local.pending.empty());
  EXPECT_EQ(local.energySpent, -1000);
  ASSERT_EQ(local.collected.size(), 2u);
  EXPECT_EQ(local.collected[0], (FakePlayer::Collect{6, 1, 0, 0}));
  // The -1 marks a collect that came from another player's claim, as for a shared item on the
  // host.
  EXPECT_EQ(local.collected[1], (FakePlayer::Collect{7, 2, 0, -1}));
  EXPECT_EQ(local.stateId, 22);
  EXPECT_TRUE(host.collected.empty());
  // These are item ids in the order of the grants. The pickup taken ahead is shown too, although
  // it is not collected again.
  EXPECT_EQ(world.shown, (std::vector<int>{3, 22, 9}));
}

// The first number of "scp" picks the currency and the second is the amount. The chip cases sit at
// the edges of the wording: 1 has its own text, 4 is plain and 5 is the first with exclamation
// marks.
TEST_F(ItemCmd, BankGainTexts) {
  struct Case {
    const char* line;
    std::u16string text;
  };
  const Case cases[] = {{"scp 0 1", u"+1 chip. :("},
                        {"scp 0 4", u"+4 chips"},
                        {"scp 0 5", u"+5 chips!!"},
                        {"scp 1 2", u"+2 potentia!!"}};
  FakePlayer& p = world.addPlayer(0, 1, true);
  world.addPlayer(10, 2, false);
  p.y = 3;
  for (const Case& c : cases) {
    world.texts.clear();
    run({c.line});
    // One text although there are two players; it stands 3 above the local player, at 3 + 3 = 6.
    ASSERT_EQ(world.texts.size(), 1u) << c.line;
    EXPECT_EQ(world.texts[0].second, c.text) << c.line;
    EXPECT_FLOAT_EQ(world.texts[0].first, 6);
  }
  // The totals run over all four cases: 1 + 4 + 5 = 10 chips and 2 potentia, and the shared
  // statistic counts both, 12.
  EXPECT_EQ(world.memoria, 10);
  EXPECT_EQ(world.potentia, 2);
  EXPECT_EQ(world.stats[13], 12);
  // Moved on from 1000 so that the stamp can be told from the start time. Kind 2 records the time
  // of the gain but shows no text.
  gameClocks.gameClock = 1500;
  world.texts.clear();
  run({"scp 2 9"});
  EXPECT_EQ(world.lastBankGain, 1500);
  EXPECT_TRUE(world.texts.empty());
}

// The first number is the cell count, the second the columns, then an item and a flag for each
// cell. Columns are held to 3 through 6, so 2 becomes 3 and 9 becomes 6.
TEST_F(ItemCmd, CampaignMapColumnsAreClampedAndCountsBounded) {
  run({"csresp 2 2 10 1 20 0"});
  EXPECT_EQ(world.mapColumns, 3);
  EXPECT_EQ(world.mapCells, (std::vector<std::array<int, 4>>{{0, 10, 100, 1}, {1, 20, 200, 0}}));
  EXPECT_EQ(world.pages, std::vector<int>{80});
  run({"csresp 3 9 10 1"});  // absent entries read as 0
  EXPECT_EQ(world.mapColumns, 6);
  EXPECT_EQ(world.mapCells.size(), 3u);
  EXPECT_EQ(world.mapCells[2], (std::array<int, 4>{2, 0, 0, 0}));
  // Cleared so that any write shows. A count of -1, a count of 100000 and item 930 must each be
  // refused before the columns are set, or this would become 4.
  world.mapColumns = 0;
  run({"csresp -1 4", "csresp 100000 4", "csresp 1 4 930 0"});
  EXPECT_EQ(world.mapColumns, 0);
  const std::string log = logText();
  EXPECT_NE(log.find("NETWARN: dropped csresp: cell count out of range"), std::string::npos);
  EXPECT_NE(log.find("NETWARN: dropped csresp: item out of range"), std::string::npos);
}

// The host pays for a cell, captures it and opens its neighbours; the client asks, waits for the
// answer and pays nothing.
TEST_F(ItemCmd, CampaignCellsOnHostAndClient) {
  world.addPlayer(0, 1, true);
  world.addPlayer(10, 2, false);
  world.campaign = {{true, false, 19, 50, 2, 1, 7}, {true, true, 12, 10, 0, 0, 8}};
  netSession.role = 1;
  // Equal to the price of cell 7, so it proves that having exactly enough is accepted.
  world.currencyValue = 50;  // exactly the value
  run({"qci 7", "qci 8"});
  // Cell 7 at column 2, row 1 is captured, then rows 1 and 2 of column 3 are opened.
  EXPECT_EQ(world.cellChanges,
            (std::vector<std::tuple<char, int, int>>{{'c', 2, 1}, {'o', 3, 1}, {'o', 3, 2}}));
  EXPECT_EQ(world.spent, 50);
  // Cell 8 is refused with "dci", and its price of 10 is not added to what was spent.
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"gci 7", "dci 8"}));
  EXPECT_EQ(world.captures, 1);
  // An instant item's effect applies once; every player takes it.
  EXPECT_EQ(world.playerList[0]->effectsApplied, std::vector<int>{19});
  EXPECT_TRUE(world.playerList[1]->effectsApplied.empty());
  EXPECT_EQ(world.playerList[1]->itemsTaken, std::vector<int>{19});

  netSession.role = 2;
  netSession.outgoingLines.clear();
  // On a client, choosing a cell only sends the request; the map changes when "gci" comes back.
  chooseCampaignCell(7, true);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"qci 7"});
  netSession.outgoingLines.clear();
  world.cellChanges.clear();
  run({"gci 7"});
  // The client marks just the captured cell. It opens no neighbours itself and asks for the map
  // with "csreq" instead.
  EXPECT_EQ(world.cellChanges, (std::vector<std::tuple<char, int, int>>{{'c', 2, 1}}));
  EXPECT_EQ(world.spent, 50);  // the client pays nothing here
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"csreq"});
}

TEST_F(ItemCmd, CampaignCellThatCurrencyCannotPayChangesNothing) {
  netSession.role = 1;
  // One more than the 50 available. The refusal must come before any change: no cell, no line to
  // the peers and no page.
  world.campaign = {{true, false, 12, 51, 0, 0, 7}};
  world.currencyValue = 50;
  chooseCampaignCell(7, false);
  EXPECT_TRUE(world.cellChanges.empty());
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_TRUE(world.pages.empty());
}

// Two pickups share id 5 on purpose, so the untouched item 3 of the second shows that the search
// stops at the first match. Item 851 is accepted while 930 is dropped and leaves 851 in place.
TEST_F(ItemCmd, TransmuteChangesOnlyTheFirstPickupWithTheId) {
  world.addListedPickup(3, 5);
  world.addListedPickup(3, 5);
  run({"transmute 5 851", "transmute 5 930"});
  EXPECT_EQ(world.pickupList[0]->itemId(), 851);
  EXPECT_NE(logText().find("NETWARN: dropped transmute: item out of range"), std::string::npos);
  run({"transmute 5 4"});
  EXPECT_EQ(world.pickupList[0]->itemId(), 4);
  EXPECT_EQ(world.pickupList[1]->itemId(), 3);
  run({"transreq"});
  EXPECT_EQ(world.transmutes, 0);  // a client does not re-roll
  netSession.role = 1;
  run({"transreq"});
  EXPECT_EQ(world.transmutes, 1);
}

}  // namespace
