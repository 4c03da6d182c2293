// The stage choice's options and its retried and resumed levels, and the
// level designer's small helpers.
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/objects/object_services.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"

namespace {

class StageOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& r : stageRecords) r = {};
    stageUses.clear();
    levelNumber = 2;
    gameMode = 0;
    editorTestRun = runRestored = runState.retryFlag = directStartFlag = false;
    options.stageOverride = options.stageSelectEnabled = false;
    options.stageSelectIndex = 0;
    LevelDesigner::pendingPiece = 0;
    stageSelectList = {{}, {16}, {0}, {12}, {17}};
  }
  void TearDown() override {
    options.stageSelectEnabled = false;
    options.stageSelectIndex = 0;
    stageSelectList.clear();
    runRestored = runState.retryFlag = false;
    for (auto& r : stageRecords) r = {};
  }
};

TEST_F(StageOptions, TheStageSelectEntryPicksTheStageAndItsIndexTheTheme) {
  options.stageSelectEnabled = true;
  options.stageSelectIndex = 1;  // stage 16; index 1 also means theme 1
  LevelDesigner::chooseStartStage();
  EXPECT_EQ(stageRecords[0].stageId, 16);
  EXPECT_EQ(themeNumber, 1);

  // An entry without a stage keeps the drawn one; index 2 means theme 10.
  for (auto& r : stageRecords) r = {};
  options.stageSelectIndex = 2;
  LevelDesigner::chooseStartStage();
  EXPECT_NE(stageRecords[0].stageId, 0);
  EXPECT_EQ(themeNumber, 10);

  // Run modes from 6 take the stage but not the theme of the index.
  for (auto& r : stageRecords) r = {};
  gameMode = 6;
  options.stageSelectIndex = 4;
  LevelDesigner::chooseStartStage();
  EXPECT_EQ(stageRecords[0].stageId, 17);
  EXPECT_EQ(themeNumber, 7);
  gameMode = 0;

  // Past the list, or switched off: no effect.
  for (auto& r : stageRecords) r = {};
  options.stageSelectIndex = 9;
  LevelDesigner::chooseStartStage();
  EXPECT_EQ(themeNumber, stageLevelKind(stageRecords[0].stageId));
}

TEST_F(StageOptions, ARetriedLevelKeepsItsThemeAndAResumedRunStartsAtTheEndRoom) {
  stageRecords[0] = {13, 5, {}};
  runState.retryFlag = true;
  LevelDesigner::chooseStartStage();
  EXPECT_EQ(themeNumber, 5);
  EXPECT_EQ(LevelDesigner::forcedPiece, 0);
  EXPECT_EQ(stageRecords[0].stageId, 13);
  runState.retryFlag = false;
  runRestored = true;
  stageRecords[0].theme = 0;
  LevelDesigner::chooseStartStage();
  EXPECT_EQ(themeNumber, 1);
  EXPECT_EQ(LevelDesigner::forcedPiece, 407);
  LevelDesigner::forcedPiece = 0;
}

TEST(LevelDesignerHelpers, RunModeMachineKindsAndStatueSlots) {
  gameMode = 7;
  EXPECT_EQ(runModeOf(), 7);
  gameMode = 0;
  EXPECT_EQ(Machine(180, 16).isKind16to19(), 1);
  EXPECT_EQ(Machine(180, 19).isKind16to19(), 1);
  EXPECT_EQ(Machine(180, 20).isKind16to19(), 0);
  EXPECT_EQ(Machine(180, 15).isKind16to19(), 0);
  Statue statue;
  for (const auto& [choice, slot] : {std::pair{0, 1}, {1, 1}, {3, 3}, {4, 1}, {-2, 1}}) {
    statue.choice = choice;
    EXPECT_EQ(statue.choiceSlot(), slot) << choice;
  }
  const ChoiceOption option(152);
  EXPECT_EQ(option.itemId, 152);
  EXPECT_EQ(option.modifier, "no_mod");
  EXPECT_EQ(option.secondModifier, "no_mod");
  EXPECT_TRUE(option.name.empty());
}

}  // namespace
