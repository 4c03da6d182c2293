/*
 * Feeds text lines through run() and checks what the session commands do to fake players, units
 * and the global netSession and netTransfer state. Each test sets up its world, sends one or more
 * batches of lines, then reads the effects: calls recorded by the world, lines queued for the
 * peer, sounds, log text and the session's event. Effects pile up across run() calls within a
 * test, so a test clears the recorded calls or lines itself when it wants to look at a later batch
 * alone. Several commands act by role, which the tests switch by writing netSession.role.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_world_fixture.h"

namespace {

class SessionCmd : public LoggedNetWorldTest {
 protected:
  // The sound queue is global, so it is emptied on both sides of a test; otherwise sounds() could
  // return requests queued by an earlier one.
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    SoundSystem::resetState();
  }
  void TearDown() override {
    SoundSystem::resetState();
    LoggedNetWorldTest::TearDown();
  }
  // Returns the queued sound indices in queue order, so a test can compare both which sounds were
  // asked for and their sequence.
  static std::vector<int> sounds() {
    std::vector<int> out;
    for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
    return out;
  }
};

TEST_F(SessionCmd, SnapshotsBossEventAndEnergyTrade) {
  FakePlayer& a = world.addPlayer(0, 1, true);
  FakePlayer& b = world.addPlayer(10, 2, false);
  FakeUnit& rolly = world.addUnit(0, 5, 138);
  FakeUnit& other = world.addUnit(0, 6, 20);
  // Unit 7 and player 11 do not exist: their lines must pass without effect. Unit 5 has type 138
  // and gets event 158, while unit 6 of type 20 gets none.
  run({"rgp", "procw 5", "procw 6", "procw 7", "insan 10 3", "insan 11 1"});
  EXPECT_EQ(a.snapshotsRestored, 1);
  EXPECT_EQ(b.snapshotsRestored, 1);
  EXPECT_EQ(rolly.events, std::vector<int>{158});
  EXPECT_TRUE(other.events.empty());
  EXPECT_EQ(b.traded, 3);
  EXPECT_EQ(a.traded, 0);
}

TEST_F(SessionCmd, RerollsOnTheHostAndTheClient) {
  netSession.role = 1;
  // No rerolls left in the run: refused without asking the world.
  run({"rerollreq 7"});
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rerolldeny 7"});
  EXPECT_TRUE(world.calls.empty());
  world.rerolls = 2;
  netSession.outgoingLines.clear();
  // With rerolls left the world is asked for both peers, and a deny goes out just for 404, where
  // the request fails.
  run({"rerollreq 7", "rerollreq 404"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"reroll for peer 7", "reroll for peer 404"}));
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rerolldeny 404"});
  netSession.role = 2;
  world.calls.clear();
  // Item 12 is in range and reaches the world; 930 is not, so that line is logged and dropped
  // before any call.
  run({"rerolldeny 7", "reroll 7 12 99", "reroll 7 930 1"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"reroll 7 12 99"});
  EXPECT_EQ(sounds(), (std::vector<int>{161, 205}));
  EXPECT_NE(logText().find("NETWARN: dropped reroll: item out of range"), std::string::npos);
}

TEST_F(SessionCmd, PrototypeOfferAndItems) {
  // The second and fourth numbers reach the world as sent, 12 and 1, then 1022 and 3. The values
  // 5000, 9, -1 and -2 do not show up in the recorded calls.
  run({"protosyn 5000 12 9 1", "protosyn -1 1022 -2 3"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"proto 12 0 1 6", "proto 1022 0 3 6"}));
  FakePlayer& p = world.addPlayer(10, 2, false);
  // One of the three lines takes effect: the second carries -1 and the third names player 11, who
  // does not exist.
  run({"protoga 10 5 15 0 1023", "protoga 10 -1 15", "protoga 11 1 16"});
  EXPECT_EQ(p.itemsTaken, std::vector<int>{15});
  EXPECT_EQ(p.effectsApplied, std::vector<int>{15});
}

TEST_F(SessionCmd, ByeLeavesAndErrorsEndTheSession) {
  // Code 3 leaves the event at 0; code 0 below sets it to 11.
  run({"bye 12345", "neterror 3"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"leave"});
  EXPECT_EQ(netSession.event, 0);
  run({"neterror 0"});
  EXPECT_EQ(netSession.event, 11);
}

TEST_F(SessionCmd, NameListsCountAndMarkByRole) {
  // Three names are listed and a count of 3 is announced, yet the list is not complete until the
  // second batch has run.
  run({"lml tmx/a.zrlv  notDynamic nd ", "lmlc 3"});
  EXPECT_FALSE(netTransfer.namesComplete);
  run({"lml tmx/b.zrlv ", "lml "});
  EXPECT_TRUE(netTransfer.namesComplete);
  EXPECT_EQ(world.calls,
            (std::vector<std::string>{"list tmx/a.zrlv", "list notDynamic", "list nd", "list tmx/b.zrlv"}));
  netTransfer = {};
  world.calls.clear();
  netSession.role = 1;
  run({"lml tmx/a.zrlv ", "lml tmx/b.zrlv ", "lmlc 2"});
  EXPECT_TRUE(netTransfer.namesComplete);  // the count came last
  EXPECT_EQ(world.calls, (std::vector<std::string>{"requested tmx/a.zrlv", "requested tmx/b.zrlv"}));
  // A count of zero does not replace the 2 already stored.
  run({"lmlc 0"});
  EXPECT_EQ(netTransfer.namesExpected, 2);
}

TEST_F(SessionCmd, NamesThatAreNoChunkPathAreRefused) {
  // Each line is refused with its own "neterror 0". The first starts with a good name, but the bad
  // one after it refuses the whole line, so nothing is listed or counted.
  run({"lml tmx/a.zrlv ../../etc/passwd ", "lhead 0 10 /etc/passwd", "rskel ../x emptyPhaseName 2 0 1 2 1"});
  EXPECT_TRUE(world.calls.empty());
  EXPECT_EQ(netTransfer.namesReceived, 0);
  EXPECT_TRUE(world.runPieces.empty());
  EXPECT_EQ(netSession.event, 11);
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "neterror 0"), 3);
  EXPECT_NE(logText().find("FILESYNCERROR: bad chunk name ../../etc/passwd"), std::string::npos);
}

TEST_F(SessionCmd, HeadsAndPiecesGoToTheChunkExchange) {
  // Segment 2 comes before segment 0 and both are passed on as they arrive. The bytes after the
  // prefix are kept whole, spaces included: "ab c$d".
  run({"lhead 1 2001 tmx/a.zrlv", "lchunk 0001 0002 x", std::string("lchunk 0001 0000 ") + "ab c$d"});
  EXPECT_EQ(world.calls,
            (std::vector<std::string>{"head tmx/a.zrlv 1 2001", "segment 1 2 x", "segment 1 0 ab c$d"}));
  EXPECT_EQ(netSession.event, 0);
  // No bytes after the prefix, or a prefix that is no number: refused on both sides.
  run({"lchunk 0001 0000 ", "lchunk 00x1 0000 abc"});
  EXPECT_EQ(world.calls.size(), 3u);
  EXPECT_EQ(netSession.event, 11);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"neterror 0", "neterror 0"}));
  EXPECT_NE(logText().find("FILESYNCERROR: lchunk contains bad data"), std::string::npos);
  run({"lcomplete 1", "lsyncdone 4 5", "rskelcomplete"});
  EXPECT_TRUE(netTransfer.syncDone);
  EXPECT_TRUE(netTransfer.skeletonAcknowledged);
}

TEST_F(SessionCmd, RunPiecesResizeToTheirCountAndAnswerOnce) {
  // The old entry must vanish when the first line announces a count of 2. That line fills index 1
  // and the next fills index 0, and the answer is queued once for the pair.
  world.runPieces = {"old"};
  run({"rskel tmx/b.zrlv p2 2 1 5 6 0", "rskel webfile emptyPhaseName 2 0 3 4 1"});
  EXPECT_EQ(world.runPieces,
            (std::vector<std::string>{"webfile emptyPhaseName 3 4 1", "tmx/b.zrlv p2 5 6 0"}));
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rskelcomplete"});
  // With a count of 2 the valid indices are 0 and 1, so 2 and -1 are refused; the counts 100000
  // and -1 are refused as well. The two stored pieces stay.
  run({"rskel tmx/b.zrlv p 2 2 0 0 0", "rskel tmx/b.zrlv p 2 -1 0 0 0", "rskel tmx/b.zrlv p 100000 0 0 0 0",
       "rskel tmx/b.zrlv p -1 0 0 0 0"});
  EXPECT_EQ(world.runPieces.size(), 2u);
  const std::string log = logText();
  EXPECT_NE(log.find("NETWARN: dropped rskel: run piece index out of range"), std::string::npos);
  EXPECT_NE(log.find("NETWARN: dropped rskel: run piece count out of range"), std::string::npos);
}

TEST_F(SessionCmd, CampaignLevelsAndSecondPlayer) {
  // Each stage takes a pair of numbers: 2 5 6 7 8 gives stage 1 with 5 6 and stage 2 with 7 8. A
  // count of 1 without its pair reads zeros, and the counts 0 and 99999 set no stage.
  run({"mmsynclv 2 5 6 7 8", "mmsynclv 0", "mmsynclv 1", "mmsynclv 99999 1 1"});
  EXPECT_EQ(world.calls, (std::vector<std::string>{"stage 1 5 6", "stage 2 7 8", "stage 1 0 0"}));
  FakePlayer& p = world.addPlayer(0, 1, true);
  p.character_ = 2;
  run({"mmsyncps 0"});
  EXPECT_EQ(p.rebuilds, 1);
  EXPECT_EQ(p.character(), 2);
  // The line reads as character 3, twelve powers, an item count of 2 with 19 and 931, a held count
  // of 1 with 44, then the campaign changes. Item 931 is out of range and is taken as 0.
  run({"mmsyncps 1 3 1 2 3 4 5 6 7 8 9 10 11 12 2 19 931 1 44 -2000 500 1 2 3 4 5 "});
  EXPECT_EQ(p.character(), 3);
  EXPECT_EQ(p.itemsTaken, (std::vector<int>{19, 0, 44}));
  EXPECT_EQ(p.effectsApplied, std::vector<int>{0});  // 19 is instant; the held list takes no effect
  EXPECT_EQ(p.powerList, (std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(p.itemsBeforePowers, 0) << "the power list comes before the items";
  EXPECT_EQ(p.campaign.maxHpChange, -2000);
  EXPECT_EQ(p.campaign.statChanges[4], 5);
  // An item count of 5000 drops the line before any item is taken, so the list keeps its three
  // entries.
  run({"mmsyncps 1 3 1 2 3 4 5 6 7 8 9 10 11 12 5000"});
  EXPECT_EQ(p.itemsTaken.size(), 3u);
  EXPECT_NE(logText().find("NETWARN: dropped mmsyncps: item count out of range"), std::string::npos);
}

}  // namespace
