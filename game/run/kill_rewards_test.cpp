/*
 * Drives onEnemyKilled, victoryMusicTrack, spawnKillDropEnemy and endRun against the game's global
 * state and checks the globals they change and the lines they queue for the network. The boss
 * tests share a fixture that puts the level, clocks, score and session into a known state and
 * gives the kept values back afterwards. The spewer and run-end tests have no fixture: they swap
 * hooks for small lambdas and undo their own changes through scope-end objects. Session role 0
 * stands for a local game, 1 for a host and 2 for a client throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/core/unit_kinds.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fake.h"
#include "game/render/render_state.h"
#include "game/run/run_counters.h"
#include "game/run/run_end_hooks.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// The Restore members are built before SetUp runs and destroyed after TearDown. A test may
// therefore call SetUp again between cases without the kept values being replaced by test values.
class KillEvent : public ::testing::Test {
 protected:
  // Tests that loop over cases call this by hand to start each case afresh. It leaves
  // worldLists.worldTexts alone, so those loops clear the texts themselves.
  void SetUp() override {
    netSession.role = 0;
    netSession.outgoingLines.clear();
    netWorld = &world;
    playMode.gameMode = 0;
    currentLevel.levelNumber = 3;
    currentLevel.themeNumber = 1;
    runValues.runLoopCount = 0;
    // A nonzero time, so that the clocks zeroed below show whether the kill copied it.
    gameClocks.gameClock = 1234;
    // One stage before the 9 that the kill sets, so the change can be seen.
    currentLevel.levelStage = 8;
    gameClocks.stageClock = 0;
    levelValues.bossTransitionTime = 0;
    frameRender.frontLayerDrift[0] = frameRender.frontLayerDrift[1] = 0;
    runValues.defeatedBosses.clear();
    // The kill appends currentStageId() to the defeated bosses, and the tests steer that id
    // through this first record.
    runStages.stageRecords[0].stageId = 14;
    runScore = {};
    runDamageA = runDamageB = 0;
    world.playerList.clear();
    // gainsRolled reads the front of the player list, so the list must hold a player before it is
    // called.
    world.addPlayer(1, 11, true);
  }
  void TearDown() override {
    // The fake world is a member of the fixture and goes away with it, so the global pointer must
    // not outlive the test.
    netWorld = nullptr;
    netSession.role = 0;
    netSession.outgoingLines.clear();
    worldLists.worldTexts.clear();
    runValues.runLoopCount = 0;  // the difficulty step of later tests counts the run's loops
  }
  // The level, its clock, theme and stage and what a kill writes of the run
  // go back to what the earlier tests left.
  platform_testing::Restore<int, int, double, int, int, double, double, std::vector<int>, RunScore> kept_{
      playMode.gameMode,
      currentLevel.levelNumber,
      gameClocks.gameClock,
      currentLevel.themeNumber,
      currentLevel.levelStage,
      gameClocks.stageClock,
      levelValues.bossTransitionTime,
      runValues.defeatedBosses,
      runScore};
  platform_testing::Restore<std::int32_t, std::int32_t, float, float> keptRun_{
      runDamageA, runDamageB, frameRender.frontLayerDrift[0], frameRender.frontLayerDrift[1]};
  platform_testing::Restore<std::int32_t> keptStage_{runStages.stageRecords[0].stageId};
  // Takes a stat refresh on the fake world's first player as the sign that the level gains were
  // applied. Nothing empties that list between two kills of one test, so a check for no gains has
  // to come before the kill that gives them.
  bool gainsRolled() const { return !world.playerList.front()->statRefreshes.empty(); }
  // The space added to the word makes it match a whole command name: "gs" finds "gs 9 ..." but not
  // a longer name that begins with the same letters.
  std::vector<std::string> linesStarting(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& l : netSession.outgoingLines)
      if (l.starts_with(word + " ")) out.push_back(l);
    return out;
  }
  FakeWorld world;
};

// A null unit is valid here: the kill then skips meeting the foe, and mode 0 gives no score bonus,
// so no position is looked up either.
TEST_F(KillEvent, TheBossFallsIntoTheVictoryState) {
  onEnemyKilled(nullptr);
  EXPECT_EQ(currentLevel.levelStage, 9);
  EXPECT_EQ(gameClocks.stageClock, 1234);
  EXPECT_EQ(levelValues.bossTransitionTime, 1234);
  EXPECT_EQ(frameRender.frontLayerDrift[0], 2);
  EXPECT_EQ(frameRender.frontLayerDrift[1], 22);
  // A different id for the second kill tells appending in order from overwriting the first entry.
  runStages.stageRecords[0].stageId = 3;
  onEnemyKilled(nullptr);
  EXPECT_EQ(runValues.defeatedBosses, (std::vector<int>{14, 3})) << "each kill appends its stage, in order";
}

// Loop 1 still plays the theme's own track (theme 7 gives 40), while from loop 2 on the theme no
// longer matters and the track is 0. Themes 2 and 15 have no track of their own and fall to 18.
TEST_F(KillEvent, VictoryMusicFollowsTheThemeUntilTheSecondLoop) {
  const struct {
    int theme, loop, track;
  } cases[] = {{1, 0, 35}, {5, 0, 36}, {10, 0, 37}, {11, 0, 38}, {6, 0, 39},
               {7, 1, 40}, {2, 0, 18}, {15, 0, 18}, {1, 2, 0},   {7, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "theme " << c.theme << " loop " << c.loop);
    currentLevel.themeNumber = c.theme;
    runValues.runLoopCount = c.loop;
    EXPECT_EQ(victoryMusicTrack(), c.track);
  }
}

// The bonus is what the damage leaves of 1000: 300 damage leaves 700, and 5000 is held at 0
// instead of going negative. A bonus of 0 still shows its text and, on a host, still sends its
// line. Mode 0 has no bonus but does give gains, and a client returns before both because its
// host's lines bring the rewards.
TEST_F(KillEvent, TheHostAnnouncesTheStateAndGivesTheRewards) {
  const struct {
    const char* name;
    int role, mode;
    std::int32_t levelDamage;
    bool stateLine, bonus, gains;
    std::int32_t score;
  } cases[] = {
      {"a local challenge run", 0, 6, 300, false, true, true, 700},
      {"a challenge host", 1, 11, 0, true, true, true, 1000},
      {"a host hurt past the bonus", 1, 9, 5000, true, true, true, 0},
      {"a standard host", 1, 0, 0, true, false, true, 0},
      {"a client follows its host", 2, 6, 0, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the score, the queued lines and the player's stat refreshes of one case
    // would count in the next. It also sets the role and mode back to 0, so the case's own values
    // have to be written after it.
    SetUp();
    netSession.role = c.role;
    playMode.gameMode = c.mode;
    runDamageA = c.levelDamage;
    // Kept 40 apart from runDamageA so that the two cannot be confused: the first lowers the
    // bonus, the second is the damage figure sent in the line.
    runDamageB = c.levelDamage + 40;
    onEnemyKilled(nullptr);
    // The line carries the new stage, 9, and the stage clock with four decimals. The kill sets
    // that clock from the game clock before it formats the line.
    EXPECT_EQ(linesStarting("gs"),
              c.stateLine ? std::vector<std::string>{"gs 9 1234.0000"} : std::vector<std::string>{});
    EXPECT_EQ(runScore.value(), c.score);
    // A local game earns the bonus and shows its text but has nobody to send it to, so the line
    // needs the host role as well.
    if (c.bonus && c.role == 1) {
      // With a null unit the position comes from the first listed player, or is the origin when
      // there is none; the line writes it with two decimals.
      EXPECT_EQ(linesStarting("effb"),
                std::vector<std::string>{"effb " + std::to_string(c.score) + " " +
                                         std::to_string(c.levelDamage + 40) + " 0.00 0.00"});
    } else {
      EXPECT_TRUE(linesStarting("effb").empty());
    }
    EXPECT_EQ(worldLists.worldTexts.entries.size(), c.bonus ? 1u : 0u);
    EXPECT_EQ(gainsRolled(), c.gains);
    worldLists.worldTexts.clear();
  }
}

// The fight's verdict is words, which hiding damage numbers leaves shown:
// with a bonus and with none.
TEST_F(KillEvent, TheBossBonusShowsWhenDamageNumbersAreHidden) {
  const platform_testing::Restore<std::array<double, Options::kOptionIds>> keptOptions{options.applied};
  options.applied[11] = 1;
  // No damage takes the wording with the bonus figure, and 5000 takes the wording for a bonus of
  // 0.
  for (const std::int32_t levelDamage : {0, 5000}) {
    SCOPED_TRACE(levelDamage);
    SetUp();
    playMode.gameMode = 6;
    runDamageA = levelDamage;
    worldLists.worldTexts.clear();
    onEnemyKilled(nullptr);
    EXPECT_EQ(worldLists.worldTexts.entries.size(), 1u);
  }
}

// In mode 5, the campaign, gains wait for bit 2 of the level's record; other modes give them
// without asking. The same kill is run before and after the mark, so the mark alone makes the
// difference.
TEST_F(KillEvent, CampaignLevelsGiveGainsOnceTheirRecordIsMarked) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    campaign.slots[0] = {};
    campaign.setCurrentSlot(-1);
  });
  playMode.gameMode = 5;
  campaign.setCurrentSlot(0);
  campaign.slots[0] = {};
  // Four entries give the fixture's level 3 a record to mark.
  campaign.slots[0].levels.resize(4);
  campaign.slots[0].levelCount = 4;
  onEnemyKilled(nullptr);
  EXPECT_FALSE(gainsRolled());
  campaign.markLevelBit(currentLevel.levelNumber, 2);
  onEnemyKilled(nullptr);
  EXPECT_TRUE(gainsRolled());
}

// A player that a hit reaches through the unit damage step.
struct HitPlayer : sUnit {
  HitPlayer() {
    kind = kUnitPlayer;
    // Far more health than the 5000 hit takes, so the player survives it and the remaining health
    // can be checked.
    maxHp = hp = 100000;
  }
  std::string spawnCommand() override { return {}; }
  void draw(double, int) override {}
  void setup() override {}
};

// Each point of damage a player takes in the fight takes a point off the
// fight's bonus, and the partner's bonus line carries the damage taken.
TEST_F(KillEvent, APlayersHitInTheFightLowersTheBonusAndThePartnersLineCarriesIt) {
  const platform_testing::Restore<RunStatistics> keptStatistics{runStatistics};
  netSession.role = 1;
  playMode.gameMode = 6;
  HitPlayer player;
  HitInfo hit;
  hit.amount = 5000;
  hit.source = 40;
  // The hit goes through the real damage step instead of writing the damage counters by hand. 5000
  // health counts as 5 points in both counters, which start at 0: the bonus becomes 1000 - 5 = 995
  // and the line ends its figures with 5.
  player.damage(hit, true, false, false);
  // Stops the test if the hit did not land in full, since the bonus figures below rest on it.
  ASSERT_EQ(player.hp, 95000);
  onEnemyKilled(nullptr);
  EXPECT_EQ(runScore.value(), 995);
  EXPECT_EQ(linesStarting("effb"), std::vector<std::string>{"effb 995 5 0.00 0.00"});
}

// A boss that keeps its body at zero never goes through the full kill: the
// boss-defeated event meets it, and only once as the recent unlock.
TEST_F(KillEvent, TheBossThatFallsIsMetAsItsVariant) {
  const platform_testing::Restore<std::array<bool, 256>, int, double> keptFoes{
      foeEncounterFlags, runRules.recentUnlock, runRules.recentUnlockTime};
  foeEncounterFlags = {};
  runRules.recentUnlock = 0;
  HitPlayer clock;  // any unit will do: the event reads its kind and variant
  clock.kind = kUnitBossClock;
  clock.variant = 5;
  // The unit must not be marked noReward, or the kill would skip meeting it. Mode 0 gives no score
  // bonus, so the unit's position is not asked for.
  onEnemyKilled(&clock);
  EXPECT_TRUE(foeEncounterFlags[22 + 24]) << "the clock's second variant";
  EXPECT_EQ(takeRecentUnlock(true), 22);
  onEnemyKilled(&clock);
  EXPECT_EQ(takeRecentUnlock(false), 0) << "met before: no new unlock";
}

// The test chooses the spawn command through this field; an empty one means that there is nothing
// to announce.
struct Spewer : sUnit {
  std::string line;
  std::string spawnCommand() override { return line; }
  void draw(double, int) override {}
  void setup() override {}
};

// Host and client both announce the spewer, as long as it has a spawn command. A local game sends
// nothing, and when the hook returns null the function leaves before it touches a unit or the
// network.
TEST(KillDrop, AMadeSpewerStartsNowGivesNoRewardAndIsAnnounced) {
  const auto saved = runHooks.placeEnemyAt;
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.role = 0;
    netSession.outgoingLines.clear();
    runHooks.placeEnemyAt = saved;
  });
  // Static, because the hook below is a lambda without captures and could not reach ordinary
  // locals.
  static Spewer spewer;
  static bool madeAsClient = false;
  static bool makes = true;
  runHooks.placeEnemyAt = [](std::int32_t id, float, float, bool client) -> sUnit* {
    madeAsClient = client;
    // Answers to id 66 alone, so asking for another kind would look like a failed placement.
    return makes && id == 66 ? &spewer : nullptr;
  };
  const struct {
    const char* name;
    int role;
    bool made;
    std::string line;
  } cases[] = {{"a host's spewer", 1, true, "e 66 1 2"},
               {"a client's spewer", 2, true, ""},
               {"a client's announced spewer", 2, true, "e 66 5 6"},
               {"a local game has no peer to tell", 0, true, "e 66 7 8"},
               {"no room at the point", 0, false, "e 66 3 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    netSession.role = c.role;
    netSession.outgoingLines.clear();
    makes = c.made;
    // The cases share one spewer, so the marks of the case before have to be wiped for "not made"
    // to be visible.
    spewer.spawnTime = 0;
    spewer.noReward = false;
    spewer.line = c.line;
    gameClocks.gameClock = 777;
    spawnKillDropEnemy(5, 6);
    EXPECT_EQ(madeAsClient, c.role == 2);
    EXPECT_EQ(spewer.spawnTime, c.made ? 777 : 0);
    EXPECT_EQ(spewer.noReward, c.made);
    EXPECT_EQ(netSession.outgoingLines, c.made && c.role != 0 && !c.line.empty()
                                            ? std::vector<std::string>{c.line}
                                            : std::vector<std::string>{});
  }
}

TEST(RunEnd, PlayersLeaveAndTheRunCountsAsWon) {
  const auto saved = runRuleHooks;
  const platform_testing::Restore kept(runRules.runTally, runStatistics, runState.killCounter, runCounters,
                                       saveRecords.statistics);
  const platform_testing::AtScopeEnd cleanUp([&] {
    loopRunRecord.runFinished = false;
    progressBanks.memoriaStandard = {};
    runScore = {};
    runRuleHooks = saved;
  });
  static int teleported = 0;
  runRuleHooks.teleportOut = [](sPlayer&) { ++teleported; };
  static int wonPages = 0;
  // Counts the page only if the run is already marked finished, so the total also checks that
  // endRun sets the flag before it calls this hook.
  runRuleHooks.wonRun = [] { wonPages += loopRunRecord.runFinished ? 1 : 0; };
  sPlayer a, b;
  // An owning list holds no empty places: the two players only.
  zarn::testing::showAll(worldLists.players, &a, &b);
  // The players live on the stack, so the list must give them up without destroying them. Being
  // declared after them, this runs before they go out of scope.
  const platform_testing::AtScopeEnd shownOnly([] { worldLists.players.letGo(); });
  // Mode 0 makes the standard bank the run's own and keeps the daily statistics out of the result.
  playMode.gameMode = 0;
  currentLevel.levelNumber = 9;
  // Milliseconds: 65500 / 1000 is cut to the 65 seconds expected below.
  gameClocks.runClock = 65500;
  runScore = {};
  runScore.part1 = 120;
  // The amount and the tally differ on purpose: the summary has to show the 33 gained, not the 500
  // held.
  progressBanks.memoriaStandard.amount = 500;
  progressBanks.memoriaStandard.tally = 33;
  runCounters[4].set(18);
  runState.killCounter = 6;
  runStatistics.damageTaken[0] = 4;
  runStatistics.damageDealt = 250;
  runStatistics.largestHit = 90;
  loopRunRecord.runFinished = false;
  // Statistics add up over runs, so the check compares with the count before this run.
  const int won = getStat(1, 0);
  endRun(0);
  EXPECT_EQ(teleported, 2);
  EXPECT_EQ(wonPages, 1) << "the won run's page follows its results";
  EXPECT_TRUE(loopRunRecord.runFinished);
  EXPECT_EQ(getStat(1, 0), won + 1);
  // The won run's summary page reads its figures from the tally.
  std::vector<std::uint32_t> figures;
  for (std::size_t i = 0; i < 9; ++i) figures.push_back(runRules.runTally[i].value);
  // Level, score, kills, nuts held, soul chips gained, seconds, damage dealt,
  // damage taken, biggest hit.
  EXPECT_EQ(figures, (std::vector<std::uint32_t>{9, 120, 6, 18, 33, 65, 250, 4, 90}));
}

}  // namespace
