/*
 * Calls operations through the function members of netPeerHooks and reads their effect from the
 * global netSession, so a hook that is unbound or bound to something else shows up here. SetUp
 * empties the four session fields involved, which is why the sizes asserted below count only what
 * the test put there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/net/net_world_fixture.h"

namespace {

// The command handlers' hooks, as registering the handlers binds them.
class PeerHooks : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    netSession.outgoingLinesB.clear();
    netSession.lastSkeleton.clear();
    netSession.pendingItemSyncs.clear();
    netSession.keptPeers.clear();
  }
  // The lines, skeleton, syncs and kept peers the hooks reach, as found.
  RestoreAtEnd<sessionMember<&NetSession::outgoingLinesB>, sessionMember<&NetSession::lastSkeleton>,
               sessionMember<&NetSession::pendingItemSyncs>, sessionMember<&NetSession::keptPeers>>
      hooks_;
};

TEST_F(PeerHooks, TheyReachTheSessionsOperations) {
  netSession.role = 1;
  netSession.sendLevelSkeleton(std::vector<std::string>{"a", "b"});
  ASSERT_EQ(netSession.outgoingLinesB.size(), 2u);
  // Emptied so that the two lines counted next can come only from the hook's resend.
  netSession.outgoingLinesB.clear();
  // A client asking again gets the same skeleton.
  ASSERT_TRUE(netPeerHooks.sendLevelSkeleton);
  netPeerHooks.sendLevelSkeleton();
  ASSERT_EQ(netSession.outgoingLinesB.size(), 2u);
  EXPECT_EQ(netSession.outgoingLinesB[1].substr(netSession.outgoingLinesB[1].size() - 2), " b");

  netPeerHooks.addPendingItemSync(10, 160);
  netPeerHooks.addPendingItemSync(11, 930);
  netPeerHooks.ackItemSync(10, 160);
  EXPECT_EQ(netSession.pendingItemSyncs, (std::vector<std::pair<int, int>>{{11, 930}}));

  NetPeer kept;
  kept.playerBase = 20;
  netSession.keptPeers.push_back(kept);
  // Base 10 matches no kept peer, so the entry with base 20 must survive this call for the next
  // one to take it.
  EXPECT_FALSE(netPeerHooks.takeKeptPeer(10));
  EXPECT_TRUE(netPeerHooks.takeKeptPeer(20));
  EXPECT_TRUE(netSession.keptPeers.empty());
}

}  // namespace
