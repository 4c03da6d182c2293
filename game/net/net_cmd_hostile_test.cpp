/*
 * Runs every registered command word with missing, extreme and random fields through the handlers,
 * in each role and in two sync phases. The world is filled first, so that the handlers get past
 * their early returns for absent players, pickups and machines. It checks no results: reaching the
 * end without a crash or sanitizer report is the pass.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_world_fixture.h"

namespace {

// Small ids and numbers are used on purpose, so that tails made of 0, 1 or 3 10 hit real objects.
class HostileCmd : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    world.addPlayer(0, 1, true);
    world.addPlayer(10, 2, false).piece = 388;
    world.addUnit(0, 1, 23);
    world.addUnit(1, 2, 138);
    // Both pickups share group 1, so taking or deleting one can reach the code for the others of
    // its group.
    world.addListedPickup(12, 1).setGroup(1);
    world.addListedPickup(22, 2).setGroup(1);
    for (int kind : {1, 4, 5, 34, 36, 40, 46})
      world.machineList.push_back(std::make_unique<FakeMachine>(kind, kind));
    world.campaign = {{true, false, 12, 1, 0, 0, 1}};
    world.currentRoom = true;
  }
};

// Every word with missing, extreme, negative and junk fields, in every role:
// no line reads past its end or indexes past a table (the sanitizers watch).
TEST_F(HostileCmd, EveryWordSurvivesHostileFields) {
  const std::vector<std::string> tails = {
      "",
      " ",
      "  ",
      " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1",
      " 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 "
      "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647",
      " -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648",
      " 99999999999999999999 1e308 -1e308 nan inf x ../../x /etc/passwd 0 0 0 0 0 0 0 0",
      " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
      " 0 100 0 0 0 0 0 0",
      " 3 10 1 1 1 1 1 1 1 1",
  };
  // A fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(71);
  std::vector<std::string> lines;
  for (const char* word : netCommandWords) {
    for (const std::string& tail : tails) lines.push_back(word + tail);
    for (int i = 0; i < 4; ++i) {
      std::string line = word;
      // Zero to 39 fields, each from -1000 to 999. With the ten tails above that makes 14 lines
      // per word.
      const int n = static_cast<int>(random() % 40);
      for (int f = 0; f < n; ++f) line += " " + std::to_string(static_cast<int>(random() % 2000) - 1000);
      lines.push_back(line);
    }
  }
  lines.push_back("lchunk 0001 0000 " + std::string(5000, 'z'));
  // Three roles times two phases run the whole list six times over the same world, so later passes
  // also meet the state that earlier ones left.
  for (int role : {0, 1, 2}) {
    netSession.role = role;
    for (int phase : {0, 8}) {
      netSession.syncPhase = phase;
      run(lines);
      // Emptied after each pass, so the queued answers don't pile up over the six passes.
      netSession.outgoingLines.clear();
      netSession.outgoingUnreliable.clear();
      netSession.outgoingReliable.clear();
    }
  }
  // The senders run last, on whatever state the hostile lines have left.
  sendRejoinResync();
  sendRunResync();
  applyLevelGains(false, 0, {}, 0, 0);
  SUCCEED();
}

}  // namespace
