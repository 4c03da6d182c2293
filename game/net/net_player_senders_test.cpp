// The lines a machine sends about its own players, by the session's role:
// each reaches the queue its receiver reads, and only from the side that
// sends it.
#include "game/net/net_player_senders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

// The senders write to two places: netSession.outgoingLines, and for granted items
// netPump.requests.levelOutbox, which is emptied here. Tests that set no role rely on the one in
// force after the base set-up, which must be host or client for a line to go out.
class PlayerSenders : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    netPump.requests.levelOutbox.clear();
  }
  RestoreAtEnd<netPump.requests.levelOutbox> outbox_;  // the level's lines the senders queue, as found
};

TEST_F(PlayerSenders, EachLineGoesOutOnlyFromTheRolesThatSendIt) {
  struct Case {
    const char* name;
    std::function<void()> send;
    std::string line;
    // With both flags false no role may send, and the row's line is never compared.
    bool fromHost, fromClient;
  } cases[] = {
      {"insan", [] { sendEnergyTrade(1, 2); }, "insan 1 2", true, true},
      {"memen", [] { sendEnergyCost(6); }, "memen 6", false, true},
      {"memen 0", [] { sendEnergyCost(0); }, "", false, false},
      {"aprojk", [] { sendShotDismissed(77); }, "aprojk 77", true, true},
      {"aprojt", [] { sendShotSetOff(78); }, "aprojt 78", true, true},
      {"cycl next", [] { sendWeaponCycle(1, false); }, "cycl 1 0", true, true},
      {"cycl previous", [] { sendWeaponCycle(0, true); }, "cycl 0 1", true, true},
      {"amt", [] { sendMachineBroken(12); }, "amt 12", true, false},
      {"csreq", [] { sendCampaignMapRequest(); }, "csreq", false, true},
      {"qi", [] { sendPickupClaim(14, 0, 1, 55, 2, true); }, "qi 1 55 2 1", false, true},
      {"qi taken", [] { sendPickupClaim(1, 0, 1, 55, 2, true); }, "", false, false},
      {"qi sale 3", [] { sendPickupClaim(14, 3, 1, 55, 0, false); }, "", false, false},
      {"qi sale 4", [] { sendPickupClaim(14, 4, 1, 55, 0, false); }, "", false, false},
      {"qi sale 6", [] { sendPickupClaim(14, 6, 1, 55, 0, false); }, "qi 1 55 0 0", false, true},
      {"rerollreq", [] { sendRerollRequest(31); }, "rerollreq 31", false, true},
  };
  for (const Case& c : cases) {
    // Role 0 is outside a session, 1 is the host and 2 the client. The "amt" row, for example,
    // expects its line for role 1 and an empty queue for 0 and 2.
    for (int role : {0, 1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " role " + std::to_string(role));
      netSession.role = role;
      netSession.outgoingLines.clear();
      c.send();
      const bool sent = (role == 1 && c.fromHost) || (role == 2 && c.fromClient);
      // Comparing the whole queue catches an extra line as well as an absent one, so it has to be
      // cleared before each send.
      EXPECT_EQ(netSession.outgoingLines,
                sent ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
  }
}

TEST_F(PlayerSenders, AFallCarriesTheStateLineCounter) {
  // Declared before the counter changes, so the global goes back to 0 however the test ends.
  const platform_testing::AtScopeEnd cleanUp([&] { netPump.stateLineCounter = 0; });
  netPump.stateLineCounter = 4321;
  sendFall(1);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"tf 1 4321"});
}

// A client's request for the campaign map, read by the host's handler, is
// answered with the host's map.
TEST_F(PlayerSenders, AClientsMapRequestIsAnsweredWithTheHostsMap) {
  netSession.role = 2;
  sendCampaignMapRequest();
  ASSERT_EQ(netSession.outgoingLines, std::vector<std::string>{"csreq"});
  // One session plays both sides here: the client's line is copied out and the queue emptied, so
  // that after the switch to host it holds only the answer.
  const std::vector<std::string> sent = netSession.outgoingLines;
  netSession.outgoingLines.clear();
  netSession.role = 1;
  run(sent);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{world.campaignSyncMessage()});
}

TEST_F(PlayerSenders, GrantedItemsGoThroughTheLevelOutboxWithThreeItemFields) {
  // The count field gives the full number of items while the item fields stop at three: two items
  // are padded with a 0, and four are sent as count 4 with 413 left out. The empty list queues
  // nothing, hence two lines from three calls.
  sendGrantedItems(1, {401, 402});
  sendGrantedItems(0, {410, 411, 412, 413});
  sendGrantedItems(0, {});
  EXPECT_EQ(netPump.requests.levelOutbox,
            (std::vector<std::string>{"protoga 1 2 401 402 0", "protoga 0 4 410 411 412"}));
  // Outbox lines reach the main queue only when updateNetwork moves them, and this test does not
  // run it.
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

TEST_F(PlayerSenders, ATakenCharacterIsToldWithItsPodEffect) {
  // 202 is the user id by which sendCharacterTaken finds the player whose position the effect
  // takes.
  FakePlayer& p = world.addPlayer(1, 202, true);
  p.x = 4;
  p.y = 9;
  sendCharacterTaken(202);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"ccn 202 1"});
  ASSERT_EQ(world.effects.size(), 1u);
  EXPECT_EQ(world.effects[0].fx, 459);
  EXPECT_EQ(world.effects[0].x, 4);
  // Outside a session the sender returns before both the line and the effect, so the count stays
  // at 1.
  netSession.role = 0;
  sendCharacterTaken(202);
  EXPECT_EQ(world.effects.size(), 1u);
}

TEST_F(PlayerSenders, TheHostsTakeRemovesTheGroupsOtherPickups) {
  netSession.role = 1;
  std::vector<FakePickup*> made;
  auto add = [&](int id, int group, bool dead) {
    auto* p = static_cast<FakePickup*>(world.makePickup(1, 2.0f * static_cast<float>(id), 5));
    p->id_ = id;
    p->group_ = group;
    p->dead_ = dead;
    // A pickup that starts out moving lets the zero speed checked below show that it was stopped.
    p->vx = 3;
    world.addPickup(p);
    made.push_back(p);
  };
  add(1, 7, false);  // the one taken
  add(2, 7, false);
  add(3, 8, false);
  add(4, 7, true);
  add(5, 7, false);
  // Of the five, 1 is skipped as the one taken, 3 for its other group and 4 because it is already
  // dead. That leaves 2 and 5, announced in the order the world lists them.
  removeTakenPickupGroup(1, 7);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"di 2", "di 5"}));
  EXPECT_FALSE(made[0]->dead_);
  EXPECT_TRUE(made[1]->dead_);
  EXPECT_EQ(made[1]->vx, 0);
  EXPECT_EQ(made[1]->gravity, 0);
  EXPECT_FALSE(made[2]->dead_);
  ASSERT_EQ(world.effects.size(), 2u);
  EXPECT_EQ(world.effects[0].fx, 73);
  EXPECT_EQ(world.effects[0].flags, 0x4000);
  // Group 0 is no group, and a client leaves the decision to the host.
  netSession.outgoingLines.clear();
  removeTakenPickupGroup(3, 0);
  // The role is checked in removeTakenPickupGroup alone; removePickupGroupOthers acts for
  // whichever role calls it.
  netSession.role = 2;
  removeTakenPickupGroup(3, 8);
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

}  // namespace
