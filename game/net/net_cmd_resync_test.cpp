/*
 * Checks the resync lines by writing them from a fake world and feeding them back into the same
 * world. A typical test fills in players or run state, calls sendRejoinResync() or
 * sendRunResync(), inspects the reliable queue, then resets the world and runs the queued lines to
 * see what comes back. Hand-written lines add the cases no writer produces, such as bad counts,
 * unknown modes and ids past the table. The queue is a shared global, so the setup clears it
 * before each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

class ResyncCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    netSession.outgoingReliable.clear();
    currentLevel.levelNumber = 2;
  }
  // The blank after the word is part of the comparison, so asking for "gslot" does not also return
  // the "gslotb" lines.
  static std::vector<std::string> sent(const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& l : netSession.outgoingReliable)
      if (l.compare(0, word.size() + 1, word + " ") == 0) out.push_back(l);
    return out;
  }
  // Splits at blanks; the word itself is field 0.
  static std::vector<std::string> fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
  }
};

TEST_F(ResyncCmd, ManyItemsSplitIntoLinesOfAtMostOneHundred) {
  FakePlayer& p = world.addPlayer(0, 7, true);
  for (int i = 0; i < 250; ++i) p.collectedList.push_back(i % 900);
  sendRejoinResync();
  const auto lines = sent("pserip");
  ASSERT_EQ(lines.size(), 3u);
  std::vector<int> ids;
  for (const std::string& l : lines) {
    // Field 1 is the user id, 2 the player number, 3 the count, and the ids start at field 4.
    const auto f = fields(l);
    EXPECT_EQ(f[1], "7");
    const int n = std::stoi(f[3]);
    EXPECT_LE(n, 100);
    EXPECT_EQ(f.size(), 4u + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ids.push_back(std::stoi(f[4 + static_cast<std::size_t>(i)]));
  }
  EXPECT_EQ(ids, p.collectedList);
  // The receiver takes them back: effects (but not for an instant item), items and equipment.
  world.playerList.clear();
  FakePlayer& q = world.addPlayer(0, 7, false);
  // The first line brings the ids 0 to 99, the second three more, which makes 103 items.
  run({lines[0], "pserip 7 0 3 19 -4 930"});
  EXPECT_EQ(q.itemsTaken.size(), 103u);
  EXPECT_EQ(std::vector<int>(q.itemsTaken.end() - 3, q.itemsTaken.end()), (std::vector<int>{19, 0, 0}));
  // Id 19 comes once in each line, so two of the 103 items give no effect.
  EXPECT_EQ(q.effectsApplied.size(), 101u);  // 19 is instant
  EXPECT_EQ(q.equipped.size(), 103u);
  // One above the limit and one below zero: both lines are dropped whole, so the count of taken
  // items stays put.
  run({"pserip 7 0 101", "pserip 7 0 -1"});
  EXPECT_EQ(q.itemsTaken.size(), 103u);
  EXPECT_NE(logText().find("NETWARN: dropped pserip: item count out of range"), std::string::npos);
}

TEST_F(ResyncCmd, CountersTravelCappedAndFlagsAsMasks) {
  world.itemCounters[3] = 300;
  world.itemCounters[257] = 7;
  world.itemCounters[600] = 9;  // not carried
  world.itemFlags[70] = true;
  world.runA = 40, world.runB = 3, world.runSeed_ = 123456789012, world.runTime_ = 12.345;
  world.variant = 2, world.progressState = 9;
  playMode.gameMode = 6;
  sendRunResync();
  ASSERT_EQ(netSession.outgoingReliable.size(), 3u);  // no prizes: no "gslot"
  const std::vector<std::string> lines = netSession.outgoingReliable;
  const auto g = fields(lines[0]);
  // The word, two counters, seed, time, eight masks, variant, mode and progress state. The masks
  // are fields 5 to 12, so mask 1 is field 6.
  ASSERT_EQ(g.size(), 16u);
  EXPECT_EQ(g[4], "1234");
  EXPECT_EQ(g[6], std::to_string(1 << 6));  // mask 1, bit 6

  FakeWorld& w = world;
  w.itemCounters = {};
  w.itemFlags = {};
  // Item 600 lies outside the 512 that travel. Its flag and counter are set here so the checks
  // below can show that the resync leaves them alone.
  w.itemFlags[600] = true;
  w.itemCounters[600] = 1;
  playMode.gameMode = 0;
  run(lines);
  EXPECT_EQ(w.itemCounters[3], 255);
  EXPECT_EQ(w.itemCounters[257], 7);
  EXPECT_EQ(w.itemCounters[600], 1);  // above 511: kept
  EXPECT_TRUE(w.itemFlags[70]);
  EXPECT_TRUE(w.itemFlags[600]);
  EXPECT_EQ(w.runA, 40);
  EXPECT_EQ(w.runSeed_, 123456789012);
  EXPECT_DOUBLE_EQ(w.runTime_, 12.34);
  EXPECT_EQ(playMode.gameMode, 6);
  EXPECT_EQ(w.progressState, 9);
  // The bit clear clears the flag; "gf2seri" value 0 fills counters 256 to 263.
  run({"gseri 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "gf2seri 0"});
  EXPECT_FALSE(w.itemFlags[70]);
  EXPECT_EQ(w.itemCounters[257], 0);
  EXPECT_EQ(playMode.gameMode, 0);
  // A mode the game does not have drops the whole line.
  for (const char* mode : {"12", "-1", "99999"}) {
    SCOPED_TRACE(mode);
    // Counter 7 and seed 55 come before the mode in the line, yet both must stay 0: the mode is
    // checked before anything is stored.
    run({std::string("gseri 7 0 55 0 0 0 0 0 0 0 0 0 0 ") + mode + " 0"});
    EXPECT_EQ(playMode.gameMode, 0);
    EXPECT_EQ(w.runA, 0);
    EXPECT_EQ(w.runSeed_, 0);
  }
  EXPECT_NE(logText().find("NETWARN: dropped gseri: game mode out of range"), std::string::npos);
  // 11 is the highest mode taken, as 12 was refused above.
  run({"gseri 7 0 55 0 0 0 0 0 0 0 0 0 0 11 0"});
  EXPECT_EQ(playMode.gameMode, 11);
  EXPECT_EQ(w.runSeed_, 55);
}

TEST_F(ResyncCmd, EquipmentSlotEightNeverTravels) {
  FakePlayer& p = world.addPlayer(0, 7, true);
  // Each slot's value tells its number, so 108 anywhere in fields 13 to 23 would mean slot 8 was
  // sent.
  for (int i = 0; i < 12; ++i) p.record.equipment[static_cast<std::size_t>(i)] = 100 + i;
  p.record.weapon = 12;
  p.record.totals = {1000, 2000, 3, 4, 5, 6};
  p.record.hp = 5000;
  sendRejoinResync();
  const auto lines = sent("pseris");
  ASSERT_EQ(lines.size(), 1u);
  const auto f = fields(lines[0]);
  ASSERT_EQ(f.size(), 27u);
  for (std::size_t i = 13; i <= 23; ++i) EXPECT_NE(f[i], "108");
  world.playerList.clear();
  // Stands before the matching player in the list, so the search passes it and clears its notices
  // once.
  FakePlayer& other = world.addPlayer(3, 9, false);
  FakePlayer& q = world.addPlayer(5, 7, false);
  // The receiver's own slot 8, which must still be 55 after the sender's record is applied.
  q.record.equipment[8] = 55;
  q.character_ = 2;
  run({lines[0]});
  EXPECT_EQ(other.noticeClears, 1);
  EXPECT_EQ(q.record.equipment,
            (std::array<int, 12>{100, 101, 102, 103, 104, 105, 106, 107, 55, 109, 110, 111}));
  EXPECT_EQ(q.number(), 0);
  EXPECT_EQ(q.record.totals[1], 2000);
  EXPECT_EQ(q.record.hp, 5000);
  EXPECT_EQ(q.character(), 0);
  EXPECT_TRUE(q.rejoinPosition);
  // Character 6 keeps the character but rebuilds the drawables.
  q.character_ = 3;
  const int rebuilds = q.rebuilds;
  std::string keep = lines[0];
  // Finds the character field by the x value that follows it and turns its 0 into 6; the player
  // number before it does not match, as it is followed by another whole number.
  keep.replace(keep.find(" 0 0.00"), 2, " 6");
  run({keep});
  EXPECT_EQ(q.character(), 3);
  EXPECT_EQ(q.rebuilds, rebuilds + 1);
}

TEST_F(ResyncCmd, AWaitingPlayerIsSentAtTheLocalPlayersPlace) {
  FakePlayer& local = world.addPlayer(0, 1, true);
  FakePlayer& waiting = world.addPlayer(10, 2, false);
  local.x = 7, local.y = 8;
  waiting.x = 1, waiting.y = 1;
  waiting.rejoinPosition = true;
  sendRejoinResync();
  const auto lines = sent("pseris");
  ASSERT_EQ(lines.size(), 2u);
  // Records follow the order of the player list, so the waiting player is in the second line.
  const auto f = fields(lines[1]);
  EXPECT_EQ(f[4], "7.00");
  EXPECT_EQ(f[5], "8.00");
  // Sending uses up the rejoin mark.
  EXPECT_FALSE(waiting.rejoinPosition);
  // The level is 2, and a progress state below 9 gives the flag 0.
  EXPECT_EQ(netSession.outgoingReliable.front(), "reconn 2 0");
}

TEST_F(ResyncCmd, AttachedUnitCountIsShared) {
  FakePlayer& a = world.addPlayer(0, 7, false);
  FakePlayer& b = world.addPlayer(1, 7, false);
  a.eligibleUnits = 2;
  b.eligibleUnits = 2;
  run({"pseriru 7 0 3"});
  // The count of 3 is used up in list order: the first player marks its 2 eligible units, the
  // second the 1 that is left.
  EXPECT_EQ(a.markedUnits, 2);
  EXPECT_EQ(b.markedUnits, 1);
  // -5 is read as 0 and marks no further unit.
  run({"pseriru 7 0 -5"});
  EXPECT_EQ(b.markedUnits, 1);
}

// The schedule decides what the host's machines pay: a peer's lines do not
// rewrite the host's, and no peer grows a client's without end.
TEST_F(ResyncCmd, TheSlotScheduleIsTakenOnlyFromTheHostAndOnlySoLong) {
  world.prizes = {{1, 1}};
  world.spins = 3;
  {
    // The host role holds only inside this block; the saved role is put back at its end, and the
    // lines after it are taken again.
    const platform_testing::Restore<int> role{netSession.role};
    netSession.role = 1;
    netSession.markRolesDirty();
    run({"gslot 9 1 5 5", "gslotb 1 6 6"});
  }
  netSession.markRolesDirty();
  EXPECT_EQ(world.spins, 3);
  EXPECT_EQ(world.prizes, (std::vector<std::pair<int, int>>{{1, 1}}));

  std::string full = " 100";
  for (int i = 0; i < 100; ++i) full += " " + std::to_string(i) + " 7";
  std::vector<std::string> lines{"gslot 4" + full};
  // In all 51 lines of 100 prizes are offered, which is 5100; the first 40 fit.
  for (int k = 0; k < 50; ++k) lines.push_back("gslotb" + full);
  run(lines);
  EXPECT_EQ(world.spins, 4);
  EXPECT_EQ(world.prizes.size(), 4000u);  // the forty-first line would pass 4096
  run({"gslot 5 1 8 8"});                 // a new schedule starts the count again
  EXPECT_EQ(world.prizes, (std::vector<std::pair<int, int>>{{8, 8}}));
}

TEST_F(ResyncCmd, SlotPrizesAndReconnect) {
  // 150 prizes need one "gslot" with 100 and one "gslotb" with 50. The items run from 900 to 929,
  // the top of the id table.
  for (int i = 0; i < 150; ++i) world.prizes.push_back({i, 900 + i % 30});
  world.spins = 4;
  sendRunResync();
  const auto first = sent("gslot"), more = sent("gslotb");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(fields(first[0])[2], "100");
  const auto expected = world.prizes;
  // A leftover prize that must be gone afterwards, which shows that "gslot" clears the list before
  // it adds.
  world.prizes = {{1, 1}};
  world.spins = 0;
  run({first[0], more[0]});
  EXPECT_EQ(world.spins, 4);
  ASSERT_EQ(world.prizes.size(), 150u);
  EXPECT_EQ(world.prizes[29], (std::pair<int, int>{29, 929}));
  EXPECT_EQ(world.prizes[30], (std::pair<int, int>{30, 900}));
  run({"gslot 9 101", "gslotb 2 5 930"});  // a bad count leaves the list; an id past the table reads 0
  EXPECT_EQ(world.spins, 4);
  ASSERT_EQ(world.prizes.size(), 152u);
  // The second line promises two pairs but holds only one. Fields past its end read as 0, so the
  // last prize is 0 with item 0.
  EXPECT_EQ(world.prizes.back(), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(world.prizes[150], (std::pair<int, int>{5, 0}));
  const platform_testing::Restore<int> role{netSession.role};
  // The handler for "reconn" does nothing unless this machine is a client.
  netSession.role = 2;  // a host's line reaches its partner
  run({"reconn 4 1"});
  EXPECT_EQ(currentLevel.levelNumber, 4);
  EXPECT_TRUE(world.rejoin);
}

}  // namespace
