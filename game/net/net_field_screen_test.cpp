// Lines whose numbers no world can hold are dropped whole at the dispatcher,
// with a warning naming the word and the field; ordinary ones reach their
// handlers as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_world_fixture.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace {

class FieldScreen : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    gameClocks.gameClock = 0;
    gameClocks.levelStartTime = 0;
    // The warnings' clock stands still but for the frames a case steps.
    win32::processClock().useSteppedTime(60);
  }
  // The log's lines that start with `prefix`.
  std::vector<std::string> logged(const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(logText());
    for (std::string l; std::getline(in, l);) {
      const std::size_t at = l.find(" | ");
      if (at != std::string::npos && l.compare(at + 3, prefix.size(), prefix) == 0)
        out.push_back(l.substr(at + 3));
    }
    return out;
  }

 private:
  win32::testing::ProcessClockRestore clock_;
};

// The handlers of the table's words, replaced by one that counts the lines
// it is given: what reaches a handler and what does not, word by word.
std::vector<std::string> reached;
void recordLine(NetCommandLine& line) { reached.emplace_back(line.line()); }

TEST_F(FieldScreen, EveryCheckedFieldRefusesWhatNoWorldHoldsAndPassesWhatOneDoes) {
  struct Case {
    std::string line;
    std::string warning;  // "" when the line reaches its handler
  };
  const std::vector<Case> cases = {
      {"ps 7 5000.0000", ""},
      {"ps 7 2147483647.0000", ""},
      {"ps 7 1e308", "ps: field 2 (time)"},
      {"ps 7 -1e308", "ps: field 2 (time)"},
      {"ps 7 inf", "ps: field 2 (time)"},
      {"ps   7    nan", "ps: field 2 (time)"},  // the skipping split
      {"ps 7 4294967297", "ps: field 2 (time)"},
      {"ps 7 0.0000", ""},
      {"ps 7 -5000.0000", "ps: field 2 (time)"},  // before any run clock's start
      {"pc 10 12.5000 -30.0000 1 0 3 4 a b c d e 0 0 0 0", ""},
      {"pc 10 -1500.0000 -240.0000 1", ""},  // the scene room's corner
      {"pc 10 1e308 5.0000 1", "pc: field 2 (position)"},
      {"pc 10 5.0000 -1e308 1", "pc: field 3 (position)"},
      {"pc 10 30001 5 1", "pc: field 2 (position)"},
      {"pc 10  1e308 5", "pc: field 3 (position)"},  // the exact split: field 2 is empty
      {"psp 10 5 1e30", "psp: field 3 (position)"},
      {"pse 7 1.0000 2.0000 1 1 run 0.0000 0 1", ""},
      {"pse 7 1.0000 2.0000 1 1 run 1e308 0 1", "pse: field 7 (number)"},
      {"pse 7 1.0000 2.0000 1 1 run 0x1p2000 0 1", "pse: field 7 (number)"},
      {"pse 7 99999.0 2.0000", "pse: field 2 (position)"},
      {"ap 0 1.0 2.0 3.0 4.0 5 6 0.5 0 0 0 0 0 0", ""},
      {"ap 0 1.0 2.0 1e300 4.0 5 6 0.5", "ap: field 4 (number)"},
      {"ae 0 1.0 2.0 3.0 4.0 5 6 -inf", "ae: field 8 (number)"},
      {"ae 3 1.0 2.0 3.0 4.0 277 0 0.5 0 0 0 7 0 0 0 0 0 0 1500 250 -100 0", ""},
      {"ae 3 1.0 2.0 3.0 4.0 277 0 0.5 0 0 0 7 0 0 1e308", "ae: field 15 (number)"},
      {"ae 3 1.0 2.0 3.0 4.0 277 0 0.5 0 0 0 7 0 0 0 0 0 0 99999999999", "ae: field 19 (time)"},
      {"ae 3 1.0 2.0 3.0 4.0 277 0 0.5 0 0 0 7 0 0 0 0 0 0 1500 2147483647", "ae: field 20 (position)"},
      {"ae 3 1.0 2.0 3.0 4.0 277 0 0.5 0 0 0 7 0 0 0 0 0 0 1500 0 -2147483647", "ae: field 21 (position)"},
      {"sv 3 1e308 0 1", "sv: field 2 (position)"},
      {"sact 1e308 0 1 0", "sact: field 1 (position)"},
      {"g 5000.0000", ""},
      {"g -1e308", "g: field 1 (time)"},
      {"g -1.0000", "g: field 1 (time)"},
      {"om 0 30 0 24 4 9 0 0 100 100 0 0 0 0", ""},
      {"om 2147483647 30 0 24 4 9", "om: field 1 (position)"},
      {"om 0 30 0 24 4 9 0 0 2147483647 100", "om: field 9 (position)"},
      {"so 12 1 1e308 0", "so: field 3 (position)"},
      {"gs 3 1e308", "gs: field 2 (time)"},
      {"sigs 1e308 0 1", "sigs: field 1 (position)"},
      {"re 0 0 -1e308", "re: field 3 (position)"},
      {"e 150 240 30 30 23 9 0 0 0 0 0", ""},
      {"e 1e308 0", "e: field 1 (position)"},
      {"e 0 0 0 0 23 9 0 0 0 2147483647", "e: field 10 (position)"},
      {"e 150 240 30 30 23 9 0 0 0 0 0 1 2 3", ""},
      {"e 150 240 30 30 23 9 0 0 0 0 0 1e308 0 0", "e: field 12 (number)"},
      {"e 150 240 30 30 23 9 0 0 0 0 0 0 0 -1e300", "e: field 14 (number)"},
      {"fxg 3 0 0 0 1e308", "fxg: field 5 (position)"},
      {"fxr 71 1e308 0", "fxr: field 2 (position)"},
      {"fxping 1e308 0 3 0", "fxping: field 1 (position)"},
      {"fxping 1.0 2.0 3 500", ""},
      {"fxping 1.0 2.0 3 99999999999", "fxping: field 4 (time)"},
      {"fxc 0150 0240 0000 0003 0000 ", ""},
      {"fxc 2147483647 0 0 3 0", "fxc: field 1 (position)"},
      {"warp 1e308 0", "warp: field 1 (position)"},
      {"warpso 0 nan 0", "warpso: field 2 (position)"},
      {"effb 10 0 0 1e308", "effb: field 4 (position)"},
      {"gseri 0 0 5 123400", ""},
      {"gseri 0 0 5 9223372036854775807", "gseri: field 4 (time)"},
      {"pseris 1002 10 1 1e308 0", "pseris: field 4 (position)"},
      {"ci  150  240    0    0    3   17    0   -1    0    0    0    0 ", ""},
      {"ci -150000 240 0 0 3 17", ""},  // the scene room's corner
      {"ci 2147483647 240 0 0 3 17", "ci: field 1 (position)"},
      {"ci  150   -3000001 0 0 3 17", "ci: field 2 (position)"},  // the skipping split
      {"ci 150 240 2147483647 0 3 17", "ci: field 3 (velocity)"},
      {"ci 150 240 0 -3000001 3 17", "ci: field 4 (velocity)"},
      {"bts 30000 120", ""},
      {"bts -5 0", ""},  // changes nothing, as the word says
      {"bts 99999999999 120", "bts: field 1 (time)"},
      // Words without numbers to check pass whatever they carry.
      {"u 1002 2147483647", ""},
      {"lml ../x 1e308", ""},
  };
  for (const Case& c : cases) {
    const std::string word = c.line.substr(0, c.line.find(' '));
    netCommandHandlers[netCommandIndex(word == "psp" ? "pc" : word)] = recordLine;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reached.clear();
    netWarnLimiter.clear();
    run({c.line});
    if (c.warning.empty()) {
      EXPECT_EQ(reached, std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(reached.empty());
    }
  }
  const std::vector<std::string> warnings = logged("NETWARN: dropped ");
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (!c.warning.empty()) expected.push_back("NETWARN: dropped " + c.warning + " out of range");
  EXPECT_EQ(warnings, expected);
}

// What reaches the world: the clock and the trail stay as they were for a
// refused line and take an ordinary one as the words say.
TEST_F(FieldScreen, TheClockAndTheTrailKeepTheirValuesThroughRefusedLines) {
  FakePlayer& remote = world.addPlayer(10, 2, false);
  gameClocks.gameClock = 4000;
  run({"ps 1 1e308", "ps 2 -1e308", "pc 10 1e308 -1e308 1", "pc 10 -1e308 1e308 1"});
  EXPECT_EQ(gameClocks.gameClock, 4000);
  EXPECT_EQ(remote.motionResets, 0);
  EXPECT_TRUE(remote.trail.empty());
  // A host time more than 100 ms off is still taken, and one a second off
  // still resets the players' motion.
  run({"ps 3 6000.0000", "pc 10 12.0000 -3.0000 1"});
  EXPECT_EQ(gameClocks.gameClock, 6000);
  EXPECT_EQ(remote.motionResets, 1);
  ASSERT_EQ(remote.trail.size(), 1u);
  EXPECT_EQ(remote.trail[0].x, 12);
  EXPECT_EQ(remote.trail[0].y, -3);
}

// A flood of one refused line writes one warning, not one a line.
TEST_F(FieldScreen, AFloodOfRefusedLinesWritesOneWarning) {
  std::vector<std::string> lines(500, "ps 1 1e308");
  lines.push_back("pc 10 1e308 0 1");
  run(lines);
  const std::vector<std::string> warnings = logged("NETWARN: dropped ");
  EXPECT_EQ(warnings, (std::vector<std::string>{"NETWARN: dropped ps: field 2 (time) out of range",
                                                "NETWARN: dropped pc: field 2 (position) out of range"}));
}

}  // namespace
