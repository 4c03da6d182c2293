// The stage choice's options and its retried and resumed levels, and the
// level designer's small helpers.
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/net/net_session_restore.h"
#include "game/objects/object_services.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

namespace {

// Sets the options, the run state and the play counts, calls chooseStartStage, and checks the
// stage and theme it settles on. Record 0 holds the stage being played and records 1 to 3 the
// choices offered for the next one. A stage can come from an option, an editor test run, the
// picked record or a draw among the least played stages, and the tests take these sources in turn.
// The fixture switches the options off and clears the records first, so each test turns on just
// the source it checks.
class StageOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& r : runStages.stageRecords) r = {};
    stageUses.clear();
    currentLevel.levelNumber = 2;
    playMode.gameMode = 0;
    menuFlags.editorTestRun = runValues.resumedRun = runState.retryFlag = directStartFlag = false;
    options.stageOverride = options.stageSelectEnabled = false;
    options.stageSelectIndex = 0;
    levelDesigner.pendingPiece = 0;
    // Entry 0 is empty and entry 2 names stage 0, which means no stage. The other entries name
    // stages 16, 12 and 17.
    runLoadState.stageSelectList = {{}, {16}, {0}, {12}, {17}};
  }
  // These members are built before SetUp runs, so they hold the values from before the test and
  // put them back when the fixture is destroyed.
  RestoreAtEnd<runStages.stageRecords, stageUses, runLoadState.stageSelectList, currentLevel.levelNumber,
               playMode.gameMode, currentLevel.themeNumber, menuFlags.editorTestRun, runValues,
               levelDesigner.pendingPiece, levelDesigner.forcedPiece>
      kept_;
  platform_testing::Restore<bool, bool, bool, bool, int> flags_{
      runState.retryFlag, directStartFlag, options.stageOverride, options.stageSelectEnabled,
      options.stageSelectIndex};
};

TEST_F(StageOptions, TheStageSelectEntryPicksTheStageAndItsIndexTheTheme) {
  options.stageSelectEnabled = true;
  options.stageSelectIndex = 1;  // stage 16; index 1 also means theme 1
  levelDesigner.chooseStartStage();
  EXPECT_EQ(runStages.stageRecords[0].stageId, 16);
  // The theme follows the index and not the stage: stage 16 goes with theme 6 elsewhere.
  EXPECT_EQ(currentLevel.themeNumber, 1);

  // An entry without a stage keeps the drawn one; index 2 means theme 10.
  for (auto& r : runStages.stageRecords) r = {};
  options.stageSelectIndex = 2;
  levelDesigner.chooseStartStage();
  EXPECT_NE(runStages.stageRecords[0].stageId, 0);
  EXPECT_EQ(currentLevel.themeNumber, 10);

  // Run modes from 6 take the stage but not the theme of the index.
  for (auto& r : runStages.stageRecords) r = {};
  playMode.gameMode = 6;
  // Entry 4 names stage 17. Its own theme, 7, stands because the mode is 6.
  options.stageSelectIndex = 4;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(runStages.stageRecords[0].stageId, 17);
  EXPECT_EQ(currentLevel.themeNumber, 7);
  playMode.gameMode = 0;

  // Past the list, or switched off: no effect.
  for (auto& r : runStages.stageRecords) r = {};
  // The list has five entries, so index 9 is out of range and must be ignored. The stage is drawn
  // and brings its own theme.
  options.stageSelectIndex = 9;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(currentLevel.themeNumber, stageLevelKind(runStages.stageRecords[0].stageId));
}

TEST_F(StageOptions, ARetriedLevelKeepsItsThemeAndAResumedRunStartsAtTheEndRoom) {
  // Stage 13 with theme 5. A retry reads both back from record 0 instead of drawing again.
  runStages.stageRecords[0] = {13, 5, {}};
  runState.retryFlag = true;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(currentLevel.themeNumber, 5);
  EXPECT_EQ(levelDesigner.forcedPiece, 0);
  EXPECT_EQ(runStages.stageRecords[0].stageId, 13);
  runState.retryFlag = false;
  runValues.resumedRun = true;
  // A record without a theme gives theme 1 on a resumed run, so the level does not start with
  // theme 0.
  runStages.stageRecords[0].theme = 0;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(currentLevel.themeNumber, 1);
  EXPECT_EQ(levelDesigner.forcedPiece, 407);
}

TEST(LevelDesignerHelpers, RunModeMachineKindsAndStatueSlots) {
  const platform_testing::Restore<int> mode{playMode.gameMode};
  playMode.gameMode = 7;
  EXPECT_EQ(runModeOf(), 7);
  playMode.gameMode = 0;
  // The range includes both ends: 16 and 19 count, 15 and 20 do not.
  EXPECT_EQ(Machine(180, 16).isKind16to19(), 1);
  EXPECT_EQ(Machine(180, 19).isKind16to19(), 1);
  EXPECT_EQ(Machine(180, 20).isKind16to19(), 0);
  EXPECT_EQ(Machine(180, 15).isKind16to19(), 0);
  Statue statue;
  // Choice 3 keeps its own slot, while values outside the range, here 0, 4 and -2, fall back to
  // slot 1.
  for (const auto& [choice, slot] : {std::pair{0, 1}, {1, 1}, {3, 3}, {4, 1}, {-2, 1}}) {
    statue.choice = choice;
    EXPECT_EQ(statue.choiceSlot(), slot) << choice;
  }
  const ChoiceOption option(152);
  EXPECT_EQ(option.itemId, 152);
}

}  // namespace

TEST_F(StageOptions, TheStartStageOptionSetsThemeAndStageBelowRunModeSix) {
  // The fixture does not restore stageOverrideChoice, so it is reset here.
  const platform_testing::AtScopeEnd cleanUp([&] {
    options.stageOverride = false;
    options.stageOverrideChoice = -1;
  });
  // Stage 12 is played most, so that no draw lands on it by chance.
  for (int s = 12; s <= 17; ++s) stageUses[s] = s == 12 ? 5 : 0;
  options.stageOverride = true;
  struct Case {
    int choice, mode, theme, stage;
  };
  // Choices 0 to 7 each name a theme and a stage. The last two run crosswise: 6 gives stage 19 and
  // 7 gives stage 18. Mode 4 still obeys the option, modes 6 and 11 ignore it, and so do the
  // choices 8 and -1, which are out of range.
  const Case cases[] = {{0, 0, 1, 12}, {1, 0, 5, 13}, {2, 0, 10, 14}, {3, 0, 11, 15}, {4, 0, 6, 16},
                        {5, 0, 7, 17}, {6, 0, 8, 19}, {7, 0, 9, 18},  {7, 4, 9, 18},  {0, 6, 0, 0},
                        {0, 11, 0, 0}, {8, 0, 0, 0},  {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " in mode " << c.mode);
    for (auto& r : runStages.stageRecords) r = {};
    options.stageOverrideChoice = c.choice;
    playMode.gameMode = c.mode;
    levelDesigner.chooseStartStage();
    if (c.stage == 0) {
      // No effect: the drawn stage and its theme.
      EXPECT_NE(runStages.stageRecords[0].stageId, 12);
      EXPECT_EQ(currentLevel.themeNumber, stageLevelKind(runStages.stageRecords[0].stageId));
    } else {
      EXPECT_EQ(runStages.stageRecords[0].stageId, c.stage);
      EXPECT_EQ(runStages.stageRecords[0].theme, c.theme);
      EXPECT_EQ(currentLevel.themeNumber, c.theme);
    }
  }
}

TEST_F(StageOptions, AnEditorTestRunPlaysTheStageOfItsTheme) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    menuFlags.editorTestRun = false;
    levelDesigner.pendingPiece = 0;
  });
  menuFlags.editorTestRun = true;
  // A test run started at level 0 must come out as level 1.
  currentLevel.levelNumber = 0;
  levelDesigner.pendingPiece = 3;
  struct Case {
    int testTheme, stage, theme;
  };
  // Theme 9 picks stage 18 but leaves the level with theme 0, while 5 and 7 keep their theme.
  for (const Case& c : {Case{5, 13, 5}, Case{7, 17, 7}, Case{9, 18, 0}}) {
    SCOPED_TRACE(c.testTheme);
    for (auto& r : runStages.stageRecords) r = {};
    // Set again for each case, because chooseStartStage writes the resulting theme to the same
    // variable.
    currentLevel.themeNumber = c.testTheme;
    levelDesigner.chooseStartStage();
    EXPECT_EQ(currentLevel.levelNumber, 1);
    EXPECT_EQ(levelDesigner.forcedPiece, 3);
    EXPECT_EQ(runStages.stageRecords[0].stageId, c.stage);
    EXPECT_EQ(currentLevel.themeNumber, c.theme);
  }
  // Test theme 17 keeps the drawn stage.
  currentLevel.themeNumber = 17;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(currentLevel.themeNumber, stageLevelKind(runStages.stageRecords[0].stageId));
  EXPECT_NE(currentLevel.themeNumber, 0);
}

TEST_F(StageOptions, ALaterLevelPlaysThePickedChoiceRecordWithItsFlags) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    levelPlan.pickedChoice = 1;
    stageUses.clear();
  });
  const StageRecord offered[3] = {{14, 10, {1}}, {16, 6, {0, 0, 0, 1, 0, 0, 1}}, {12, 1, {0, 2}}};
  struct Case {
    int level, pick, stage;  // stage 0: drawn, not taken from a record
  };
  // Picks 2 and 3 take records 2 and 3; other values, here 7 and 0, take record 1. On level 1 the
  // pick has no effect and the stage is drawn.
  for (const Case& c : {Case{3, 2, 16}, Case{3, 3, 12}, Case{3, 7, 14}, Case{9, 0, 14}, Case{1, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " pick " << c.pick);
    stageUses.clear();
    // Only stage 13 is least played: a drawn stage is 13.
    for (int s = 12; s <= 17; ++s) stageUses[s] = s == 13 ? 0 : 1;
    // Filled again for each case, since the call replaces records 1 to 3 with new offers.
    for (int i = 0; i < 3; ++i) runStages.stageRecords[i + 1] = offered[i];
    currentLevel.levelNumber = c.level;
    levelPlan.pickedChoice = c.pick;
    levelDesigner.chooseStartStage();
    if (c.stage == 0) {
      EXPECT_EQ(runStages.stageRecords[0].stageId, 13);
      continue;
    }
    const StageRecord& taken = offered[c.pick == 2 ? 1 : c.pick == 3 ? 2 : 0];
    EXPECT_EQ(runStages.stageRecords[0].stageId, c.stage);
    EXPECT_EQ(currentLevel.themeNumber, taken.theme);
    // The flags move to record 0 along with the stage, so what was offered with a choice applies
    // to the level played.
    EXPECT_TRUE(std::equal(std::begin(taken.flags), std::end(taken.flags),
                           std::begin(runStages.stageRecords[0].flags)));
    // The old offers are gone: the new ones are the least played stages, or
    // none past level 7 without a loop.
    for (int i = 1; i < 4; ++i) {
      EXPECT_NE(runStages.stageRecords[i].stageId, c.stage);
      for (const std::uint8_t f : runStages.stageRecords[i].flags) EXPECT_EQ(f, 0);
    }
    // Stage 13 alone has no plays, so it must be the first new offer. On level 9, without a loop,
    // the record stays empty.
    EXPECT_EQ(runStages.stageRecords[1].stageId, c.level < 8 ? 13 : 0);
  }
}

TEST_F(StageOptions, TheNextStageChoicesAreTheLeastPlayedOthers) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    runValues.runLoopCount = 0;
    levelFlow.stage15Count = 0;
    stageUses.clear();
  });
  // Counts 0 for stages 12 and 13, 1 for the rest, current stage 12: the
  // first choice is 13, the other two are of the next least played.
  for (int s = 12; s <= 17; ++s) stageUses[s] = s <= 13 ? 0 : 1;
  // Level 2 takes its stage from record 1. The test sets no pick of its own and relies on
  // pickedChoice not being 2 or 3.
  runStages.stageRecords[1] = {12, 1, {}};
  levelDesigner.chooseStartStage();
  EXPECT_EQ(runStages.stageRecords[0].stageId, 12);
  // Stages 12 and 13 share the lowest count, but 12 is being played now, which leaves 13.
  EXPECT_EQ(runStages.stageRecords[1].stageId, 13);
  // Stages 14 to 17 are tied at one play, so the draw decides; only the range and the difference
  // between the two are certain.
  const int second = runStages.stageRecords[2].stageId, third = runStages.stageRecords[3].stageId;
  EXPECT_TRUE(second >= 14 && second <= 17) << second;
  EXPECT_TRUE(third >= 14 && third <= 17) << third;
  EXPECT_NE(second, third);

  // Past level 7 a looped run is offered stages while no theme-15 level was played.
  for (auto& r : runStages.stageRecords) r = {};
  currentLevel.levelNumber = 9;
  runValues.runLoopCount = 1;
  levelFlow.stage15Count = 0;
  levelDesigner.chooseStartStage();
  EXPECT_NE(runStages.stageRecords[1].stageId, 0);
  for (auto& r : runStages.stageRecords) r = {};
  // Same level and same loop count as before: a single theme-15 level played is enough to end the
  // offers. The records are cleared first, or the offers of the last call could be mistaken for
  // new ones.
  levelFlow.stage15Count = 1;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(runStages.stageRecords[1].stageId, 0);
}

TEST_F(StageOptions, OnlyADirectStartCountsTheStagesPlayed) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    directStartFlag = false;
    stageUses.clear();
  });
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct);
    // Cleared on each pass, so that the direct start counts from zero and must end at exactly 1.
    stageUses.clear();
    for (auto& r : runStages.stageRecords) r = {};
    directStartFlag = direct;
    levelDesigner.chooseStartStage();
    const int stage = runStages.stageRecords[0].stageId;
    ASSERT_GE(stage, 12);
    EXPECT_EQ(stageUses[stage], direct ? 1 : 0);
    EXPECT_EQ(levelDesigner.pendingPiece, 0);
  }
}
