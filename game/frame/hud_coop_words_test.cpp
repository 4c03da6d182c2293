// The peer's challenge, timer and signal words, fed through the game's own
// command dispatch: each reaches the HUD's records once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/frame/game_helpers.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/screen_overlays.h"
#include "game/levelgen/deadline_rules.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/run/run_rules.h"
#include "platform/testing/restore.h"

namespace {

int soundCount(int id, bool positional = false) {
  int n = 0;
  for (const SoundRequest& r : SoundSystem::queued())
    n += r.index == id && r.positional == positional ? 1 : 0;
  return n;
}

class HudCoopWords : public ::testing::Test {
 protected:
  void SetUp() override {
    bindNetWorld();
    SoundSystem::resetState();
    netSession.role = 2;  // a client hears the host's words
    gameClocks.gameClock = 20000;
    currentLevel.levelNumber = 3;
    runScore = {};
    levelChallenge.deck.clear();
    netSession.outgoingLines.clear();
    signalDisplay.signals.clear();
  }
  void TearDown() override {
    // The challenge ends alone and unbound, sending nothing; the guards
    // below put the binding and the role back after.
    netWorld = nullptr;
    netSession.role = 0;
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
    levelChallenge.choose(0, 0, 0);
    levelChallenge.quit();
    levelChallenge.kind = 0;
    signalDisplay.signals.clear();
    SoundSystem::resetState();
  }
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  // The binding, the role, the level, its stage and the clocks as the test
  // found them.
  platform_testing::Restore<NetWorld*, bool, int, RunScore> session_{
      netWorld, levelRuleRequest.deadlineRequested, netSession.role, runScore};
  platform_testing::Restore<int, int, int, double, double> level_{
      playMode.gameMode, currentLevel.levelNumber, currentLevel.levelStage, gameClocks.stageClock,
      gameClocks.gameClock};
  // The binding's hooks and the timer the challenge shows, as found.
  zarn::testing::NetBindingRestore binding_;
  platform_testing::Restore<BonusTimerDisplay> timer_{bonusTimerDisplay};
};

TEST_F(HudCoopWords, TheChallengeWordsChooseAnnounceCountAndEndItOnce) {
  // The host's choice is stored as sent (no draw from the deck).
  levelChallenge.breachPending = true;
  receive("chrs 6 2 1");
  EXPECT_EQ(levelChallenge.kind, 6);
  EXPECT_EQ(levelChallenge.subKind, 2);
  EXPECT_EQ(levelChallenge.param, 1);
  EXPECT_FALSE(levelChallenge.breachPending);
  EXPECT_FALSE(levelChallenge.active);
  receive("chrss 9 9");  // the rest of the line is not used
  EXPECT_TRUE(levelChallenge.active);
  EXPECT_EQ(levelChallenge.jumpsLeft, 5);

  // The peer's jump is counted by this machine's next check, once, and not
  // sent back.
  receive("cju");
  EXPECT_TRUE(levelChallenge.breachPending);
  EXPECT_FALSE(levelChallenge.breachLocal);
  EXPECT_EQ(levelChallenge.jumpsLeft, 5);
  checkChallengeFailed();
  checkChallengeFailed();
  EXPECT_EQ(levelChallenge.jumpsLeft, 4);
  EXPECT_TRUE(netSession.outgoingLines.empty());

  // The peer's loss: one breach, one sound 161, the challenge ended here; a
  // client sends nothing for it.
  levelChallenge.choose(2, 0, 0);
  levelChallenge.announce();
  receive("cfail");
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_TRUE(levelChallenge.ended);
  EXPECT_EQ(soundCount(161), 1);
  EXPECT_EQ(soundCount(221), 0);
  EXPECT_TRUE(netSession.outgoingLines.empty());

  // The host's kept challenge: the result, one sound 221 and, in a
  // challenge mode, ten points a level added once.
  playMode.gameMode = 6;
  levelChallenge.choose(3, 0, 0);
  levelChallenge.announce();
  receive("ccomplete");
  EXPECT_TRUE(levelChallenge.ended);
  EXPECT_FALSE(levelChallenge.failed);
  EXPECT_EQ(soundCount(221), 1);
  EXPECT_EQ(runScore.value(), 30);
}

TEST_F(HudCoopWords, TheHostsTimerAndScoreAndThePeersSignalsArriveOnce) {
  bonusTimerDisplay.start(60000, BonusTimerDisplay::kBonus);
  runScore.part1 = 100;
  receive("bts 45000 120");
  EXPECT_EQ(bonusTimerDisplay.remaining, 45000);
  EXPECT_EQ(runScore.value(), 120);  // reached, not added to
  receive("bts 0 0");                // nothing to take
  receive("bts -5 -7");
  EXPECT_EQ(bonusTimerDisplay.remaining, 45000);
  EXPECT_EQ(runScore.value(), 120);

  receive("sigs 12.5 -3 4");
  receive("sigs 1 1 8");  // no such kind: only its sound
  ASSERT_EQ(signalDisplay.signals.size(), 1u);
  EXPECT_EQ(signalDisplay.signals[0].kind, 4);
  EXPECT_FLOAT_EQ(signalDisplay.signals[0].x, 12.5f);
  EXPECT_FLOAT_EQ(signalDisplay.signals[0].y, -3);
  EXPECT_EQ(soundCount(291, true), 2);
}

// A loss found here ends the challenge through the co-op layer: outside a
// client the level state 4 is set and sent after the peer's "cfail".
TEST_F(HudCoopWords, ALocalLossTellsThePeerAndEndsTheLevelsChallenge) {
  netSession.role = 1;
  levelChallenge.choose(2, 0, 0);
  levelChallenge.announce();
  levelChallenge.breachTime = gameClocks.gameClock;
  levelChallenge.breachPending = levelChallenge.breachLocal = true;
  checkChallengeFailed();
  EXPECT_TRUE(levelChallenge.failed);
  EXPECT_EQ(currentLevel.levelStage, 4);
  EXPECT_DOUBLE_EQ(gameClocks.stageClock, 20500);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"cfail", "gs 4 20500.0000"}));
  EXPECT_EQ(soundCount(161), 1);
}

// The run rules' one-shot hidden clock is the host's: a client keeps the
// request and waits for the host's level state.
TEST_F(HudCoopWords, AClientLeavesTheDeadlineClockToItsHost) {
  bonusTimerDisplay.start(-5000, BonusTimerDisplay::kNone);
  currentLevel.levelStage = 0;
  levelRuleRequest.deadlineRequested = true;
  runDeadlineRules();
  EXPECT_TRUE(levelRuleRequest.deadlineRequested);
  EXPECT_EQ(bonusTimerDisplay.kind, BonusTimerDisplay::kNone);
  EXPECT_EQ(currentLevel.levelStage, 0);
}

}  // namespace
