/*
 * Feeds "lskel" lines straight into handleSkeletonPiece, then drives updateSkeleton with made-up
 * frame times in milliseconds, so that collecting, retrying and rebuilding run without a
 * connection. What the rebuild did is read back from the fake world's call log, the queued
 * outgoing lines and the shared globals netSkeleton, netSession, stageLoadStatus and currentLevel.
 * Because that state is global, the fixture resets parts of it before each test, and a test that
 * loops over cases must reset it again itself. The sync phase matters throughout: a complete
 * skeleton is applied only in the phases updateSkeleton accepts, so most tests set one first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_world_fixture.h"

namespace {

class SkeletonCmd : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    // Level 0 and mode 1 each keep updateSkeleton from clearing the run pieces; the test of
    // campaign clearing has to change both.
    currentLevel.levelNumber = 0;
    playMode.gameMode = 1;
    netSession.outgoingLinesB.clear();
    // Also puts retryDelay back to its default, on which the 60000 ms arithmetic of the lost-piece
    // test depends.
    stageLoadStatus = {};
  }
  // Level 3 and serial 7 are fixed here, so pieces built with the same count belong to one
  // collection. Tests that need another level or serial write the whole line out.
  static std::string piece(int index, int count, const std::string& line) {
    return "lskel 3 7 " + std::to_string(index) + " " + std::to_string(count) + " " + line;
  }
  // Keeps the logged calls that begin with one of three prefixes, in call order, so the rebuild
  // and load entries around them do not disturb a comparison of the applied lines.
  std::vector<std::string> applied() {
    std::vector<std::string> out;
    for (const std::string& c : world.calls)
      if (c.rfind("room", 0) == 0 || c.rfind("lbscp", 0) == 0 || c.rfind("li", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(SkeletonCmd, PiecesInReverseOrderApplyInIndexOrderOnce) {
  world.addPlayer(10, 2, true);
  netSession.syncPhase = 9;
  // The room line holds twelve integers and then the name. Its runs of spaces must survive the
  // transfer and still be split correctly when the piece is applied.
  const std::vector<std::string> lines = {"r    1    2    1    1 1 0 0 0 5 0 0 0 tmx/a.zrlv", "lbscp 4",
                                          "lbscp 5"};
  for (int i = 2; i >= 0; --i)
    handleSkeletonPiece(piece(i, 3, lines[static_cast<std::size_t>(i)]), 100.0 + i);
  handleSkeletonPiece(piece(1, 3, lines[1]), 200);  // a repeat counts once
  EXPECT_EQ(netSkeleton.receivedCount, 3);
  // The pieces came at 102, 101 and 100, so the last new one set 100. The repeat at 200 must not
  // move it, or repeats could put off a retry without bringing anything new.
  EXPECT_EQ(netSkeleton.lastPieceTime, 100);
  ASSERT_TRUE(netSkeleton.complete);
  updateSkeleton(300);
  EXPECT_EQ(applied(), (std::vector<std::string>{"room 1 2 tmx/a.zrlv", "lbscp 4", "lbscp 5"}));
  EXPECT_EQ(world.calls.front(), "rebuild");
  EXPECT_EQ(currentLevel.levelNumber, 3);
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"wl 10 1"});
  EXPECT_EQ(world.calls.back(), "end rebuild");
  EXPECT_FALSE(netSkeleton.inProgress);  // collected afresh next time
  // The collection was emptied after the load, so a later frame finds nothing complete and must
  // not load the level again.
  updateSkeleton(400);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "load"), 1);
}

TEST_F(SkeletonCmd, ALostPieceAsksAgainAfterSixtySecondsAndRebuildsOnce) {
  netSession.syncPhase = 9;
  // Index 3 is left out, so four of five pieces are present and the collection stays incomplete.
  for (int i : {0, 1, 2, 4})
    handleSkeletonPiece(piece(i, 5, i == 0 ? "r 0 0 1 1 1 0 0 0 5 0 0 0 a" : "lbscp 1"), 1000);
  // The last piece came at 1000 and the delay is 60000. The comparison is strict, so 61000 is
  // still too early and 61001 is the first time that asks.
  updateSkeleton(61000);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_EQ(stageLoadStatus.retryTime, 1000);  // the countdown runs from the last piece
  updateSkeleton(61001);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"retry"});
  EXPECT_EQ(netSession.syncPhase, 7);
  EXPECT_EQ(stageLoadStatus.retries, 1);
  EXPECT_EQ(stageLoadStatus.retryTime, 61001);
  updateSkeleton(62000);
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);  // every 60 s, not every frame
  // The first retry moved lastPieceTime to 61001, so the next is due only after 121001.
  updateSkeleton(121002);
  EXPECT_EQ(netSession.outgoingLines.size(), 2u);
  EXPECT_EQ(stageLoadStatus.retries, 2);
  // The whole skeleton comes again. Four indexes are already marked and add nothing to the count;
  // index 3 completes it, and phase 7, set by the retry, still allows the rebuild.
  for (int i = 0; i < 5; ++i)
    handleSkeletonPiece(piece(i, 5, i == 0 ? "r 0 0 1 1 1 0 0 0 5 0 0 0 a" : "lbscp 1"), 123000);
  updateSkeleton(123000);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "load"), 1);
  EXPECT_EQ(world.calls.front(), "rebuild");
}

TEST_F(SkeletonCmd, WithoutACurrentRoomTheLevelIsNotLoadedButAskedAgain) {
  netSession.syncPhase = 9;
  // A single piece with count 1 completes the collection at once, but it is not a room line, so
  // the rebuild starts and then finds no current room.
  handleSkeletonPiece(piece(0, 1, "lbscp 2"), 0);
  updateSkeleton(10);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "load"), 0);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"retry"});
  EXPECT_EQ(netSession.syncPhase, 7);
  EXPECT_EQ(stageLoadStatus.retries, 1);
  EXPECT_FALSE(netSkeleton.complete);
}

TEST_F(SkeletonCmd, TheRetryWaitsTheSessionsRetryDelay) {
  stageLoadStatus.retryDelay = 5000;
  // No phase is set, because the retry check in updateSkeleton comes before its phase check.
  handleSkeletonPiece(piece(0, 2, "lbscp 1"), 100);
  updateSkeleton(5100);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  updateSkeleton(5101);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"retry"});
  EXPECT_EQ(stageLoadStatus.retries, 1);
}

// A piece of another skeleton starts the collection again: nothing of the
// old one counts toward it or is applied with it.
TEST_F(SkeletonCmd, APieceOfAnotherSkeletonStartsTheCollectionAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> first, second;
  };
  // Each case would complete too early if old marks were kept. In the first, four marks from the
  // skeleton of five already exceed the new count of three; in the second, old index 1 and new
  // index 0 would make two of two.
  const Case cases[] = {
      {"a smaller count",
       {"lskel 3 7 0 5 lbscp 1", "lskel 3 7 1 5 lbscp 1", "lskel 3 7 3 5 lbscp 1", "lskel 3 7 4 5 lbscp 1"},
       {"lskel 3 7 0 3 r 0 0 1 1 1 0 0 0 5 0 0 0 a", "lskel 3 7 1 3 lbscp 2"}},
      {"another level", {"lskel 3 7 1 2 lbscp 1"}, {"lskel 4 7 0 2 r 0 0 1 1 1 0 0 0 5 0 0 0 a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share the globals, and a finished case leaves phase 8, in which updateSkeleton applies
    // nothing, so all three are set again for each.
    netSkeleton = {};
    world.calls.clear();
    netSession.syncPhase = 9;
    for (const std::string& l : c.first) handleSkeletonPiece(l, 0);
    for (const std::string& l : c.second) handleSkeletonPiece(l, 0);
    EXPECT_FALSE(netSkeleton.complete);
    EXPECT_EQ(netSkeleton.receivedCount, static_cast<int>(c.second.size()));
    EXPECT_EQ(netSkeleton.pieces.size(), static_cast<std::size_t>(netSkeleton.count));
    updateSkeleton(1);
    EXPECT_TRUE(world.calls.empty());
    // Its last piece completes it, with its own lines only.
    const int last = netSkeleton.count - 1;
    handleSkeletonPiece("lskel " + std::to_string(netSkeleton.level) + " 7 " + std::to_string(last) + " " +
                            std::to_string(netSkeleton.count) + " lbscp 3",
                        2);
    EXPECT_TRUE(netSkeleton.complete);
    updateSkeleton(3);
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "lbscp 1"), 0);
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "load"), 1);
  }
}

// The same skeleton sent again under a new serial adds to the pieces already
// here: each index is overwritten by the new transfer, and a piece that came
// only the first time still completes it.
TEST_F(SkeletonCmd, ASkeletonSentAgainUnderAnotherSerialKeepsThePiecesAlreadyHere) {
  netSession.syncPhase = 9;
  handleSkeletonPiece("lskel 3 7 0 3 r 0 0 1 1 1 0 0 0 5 0 0 0 a", 0);
  handleSkeletonPiece("lskel 3 7 1 3 lbscp 1", 0);
  // Piece 2 was lost; the resend's piece 0 is lost too, its piece 1 differs.
  handleSkeletonPiece("lskel 3 8 1 3 lbscp 2", 1);
  // Piece 1 came twice but counts once, so two of three are here and index 2 is still missing.
  EXPECT_FALSE(netSkeleton.complete);
  EXPECT_EQ(netSkeleton.receivedCount, 2);
  handleSkeletonPiece("lskel 3 8 2 3 lbscp 3", 1);
  ASSERT_TRUE(netSkeleton.complete);
  // The serial the level's "rh" line is later compared with is the newest.
  EXPECT_EQ(netLevelSync.lastSkeletonSerial, 8);
  updateSkeleton(2);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "lbscp 1"), 0) << "overwritten by the resend";
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "lbscp 2"), 1);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "lbscp 3"), 1);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "load"), 1);
}

TEST_F(SkeletonCmd, PieceBoundsAndCampaignClearing) {
  handleSkeletonPiece("lskel 3 7 5 2 lbscp 1", 0);  // index past the count: dropped
  handleSkeletonPiece("lskel 3 7 -1 2 lbscp 1", 0);
  // A count above the limit returns before the collection is touched, so its size stays at the 2
  // set by the lines before.
  handleSkeletonPiece("lskel 3 7 0 99999999 lbscp 1", 0);
  EXPECT_EQ(netSkeleton.receivedCount, 0);
  EXPECT_EQ(netSkeleton.pieces.size(), 2u);
  EXPECT_NE(logText().find("NETWARN: dropped lskel: piece count out of range"), std::string::npos);
  // Campaign mode clears the run pieces after a level other than the hub.
  playMode.gameMode = 5;
  // Clearing needs campaign mode, a previous level other than 0 and a phase other than the one set
  // by a retry. The piece below then names level 3, which replaces this 2 only after the old
  // number has been read.
  currentLevel.levelNumber = 2;
  netSession.syncPhase = 1;
  handleSkeletonPiece("lskel 3 7 0 1 r 0 0 1 1 1 0 0 0 5 0 0 0 a", 0);
  updateSkeleton(1);
  EXPECT_EQ(world.calls.front(), "rebuild clear");
}

// Runs each kind of line through applySkeletonLine directly, mixing lines that must act with ones
// that must be skipped: units, pickups and machines already present, empty or blank text, and an
// unknown word.
TEST_F(SkeletonCmd, SkeletonLines) {
  world.addUnit(0, 0);
  world.addPickup(world.makePickup(3, 0, 0));
  world.pickupList.back()->setPickupId(9);
  world.machineList.push_back(std::make_unique<FakeMachine>(4, 14));
  for (const char* l :
       {"e 100 200 1 1 146 0 0 2 0 0 0 0 0 0 ", "e 100 200 1 1 5 0 0 0 ", "e 100 200 1 3 138 8 1 0 ",
        "ci 150 250 10 20 12 9 0 -1 0 0 0", "ci 150 250 10 20 12 10 5 2 3 1 1", "om 0 0 0 0 14 4",
        "om 40 50 28 32 35 5 1 2 100 200 300 400 500 600", "li 7 11 22 1 0 1 0 0 0 0 0 1", "sk 1 2 3",
        "lsti 1 0", "", "    ", "zz 1"})
    applySkeletonLine(l);
  ASSERT_EQ(world.enemies.size(), 2u);
  EXPECT_EQ(world.enemies[0].type, 146);  // always, though unit 0 exists
  EXPECT_TRUE(world.enemies[0].freeze);
  EXPECT_TRUE(world.enemies[1].setSize);
  EXPECT_EQ(world.enemies[1].size, 3);
  ASSERT_EQ(world.pickupList.size(), 2u);
  const FakePickup& p = *world.pickupList[1];
  EXPECT_EQ(p.pickupId(), 10);
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.vy, 0.2f);
  EXPECT_EQ(p.price, 5);
  EXPECT_EQ(p.reserved, 2);
  EXPECT_TRUE(p.sale && p.personal());
  ASSERT_EQ(world.spawnedMachines.size(), 1u);
  // The room comes from the middle of the machine's bounds: (40 + 50) / 2 is 45, and 45 / 30
  // rounds down to column 1; (28 + 32) / 2 is 30, and 30 / 24 rounds down to row 1.
  EXPECT_EQ(world.spawnedMachines[0].roomColumn, 1);
  EXPECT_EQ(world.spawnedMachines[0].roomRow, 1);
  EXPECT_FLOAT_EQ(world.spawnedMachines[0].cy, 6.0f);
  // Record index 7 lies outside 0 to 3 and is taken as 3. The nine digits are the flags from the
  // line's fourth field on.
  EXPECT_EQ(world.calls, (std::vector<std::string>{"li 3 11 22 101000001", "lsti 1 0"}));
  EXPECT_EQ(world.skulls[2], 3);
  // The line gave three levels only; fields that are not there read as 0.
  EXPECT_EQ(world.skulls[3], 0);
}

TEST_F(SkeletonCmd, ANewSkeletonReplacesOneStillWaiting) {
  // Only lines that start with "lskel " may go; the "rh" line must keep its place ahead of the new
  // pieces.
  netSession.outgoingLinesB = {"rh 0 1 1 1 1 a", "lskel 1 1 0 2 x", "lskel 1 1 1 2 y"};
  queueSkeletonPieces({"r 0 0 1 1 1 0 0 0 5 0 0 0 a", "lbscp 1"}, 2, 8);
  EXPECT_EQ(netSession.outgoingLinesB,
            (std::vector<std::string>{"rh 0 1 1 1 1 a", "lskel 2 8 0 2 r 0 0 1 1 1 0 0 0 5 0 0 0 a",
                                      "lskel 2 8 1 2 lbscp 1"}));
  // What the host queues the client collects back whole.
  for (const std::string& l : netSession.outgoingLinesB)
    if (l.rfind("lskel", 0) == 0) handleSkeletonPiece(l, 0);
  EXPECT_EQ(netSkeleton.pieces[0], "r 0 0 1 1 1 0 0 0 5 0 0 0 a");
  EXPECT_TRUE(netSkeleton.complete);
}

}  // namespace
