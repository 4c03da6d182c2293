#include "game/platform/level_start.h"

#include <gtest/gtest.h>

#include "game/hud/hud_services.h"
#include "game/menus/menu_container.h"
#include "game/platform/game_globals.h"
#include "game/platform/log.h"
#include "game/platform/menu_step.h"
#include "game/run/run_rules.h"
#include "platform/win32/test_folder.h"

namespace {

int slotSize(int slot) { return static_cast<int>(pendingFonts[static_cast<std::size_t>(slot)].plain->size); }

TEST(FontSet, SizesFollowTheScreenHeight) {
  buildFontSet(720 * 16 / 1080, 0);
  EXPECT_EQ(fontBaseSize, 10u);
  EXPECT_EQ(slotSize(0), 11);
  EXPECT_EQ(slotSize(1), 8);
  EXPECT_EQ(slotSize(2), 14);
  EXPECT_EQ(slotSize(5), 17);
  EXPECT_TRUE(fontsPending);

  buildFontSet(16, 0);  // 1080 pixels: 18 becomes 17
  EXPECT_EQ(slotSize(0), 17);
  EXPECT_EQ(slotSize(4), 85);
  EXPECT_EQ(pendingFonts[4].outlined->outline, 4);
  EXPECT_EQ(pendingFonts[11].plain->file, "Mont-Regular");

  buildFontSet(16, 6);  // Russian: base 13, m 14
  EXPECT_EQ(slotSize(0), 14);
}

TEST(FontSet, SwapMovesThePendingSet) {
  buildFontSet(10, 0);
  swapFonts();
  EXPECT_FALSE(fontsPending);
  EXPECT_EQ(activeFonts[0].plain->size, 11);
  EXPECT_EQ(pendingFonts[0].plain, nullptr);
  activeFonts = {};
}

TEST(EditorTheme, WordsMapToThemes) {
  EXPECT_EQ(themeFromEditorWord("VADUDIVI"), 5);
  EXPECT_EQ(themeFromEditorWord("ZEZEZIDUZ"), 10);
  EXPECT_EQ(themeFromEditorWord("VAZAZIDOR"), 11);
  EXPECT_EQ(themeFromEditorWord("ROVAROREV"), 7);
  EXPECT_EQ(themeFromEditorWord("REVURAZA"), 6);
  EXPECT_EQ(themeFromEditorWord("FLAMELAB"), 1);
}

TEST(ScreenLayout, RegionsAt1280x800) {
  screenWidth = 1280, screenHeight = 800;
  GameGlobals::layoutScreen();
  const auto& r = GameGlobals::regions[1];
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 560);
  EXPECT_EQ(r.width, 512);
  EXPECT_EQ(r.height, 160);
  EXPECT_EQ(GameGlobals::viewport.width, 1280);
  EXPECT_EQ(GameGlobals::regions[0].height, 800);
}
}  // namespace

namespace {
using win32::testing::TestFolder;

class LevelStart : public ::testing::Test {
 protected:
  void SetUp() override {
    openLogs(folder.path());
    levelNumber = 0;
    runStageNumber = 0;
    levelRestartRequested = bonusLevelRequested = false;
    levelTimeLimit = 0;
    menuContainer = {};
  }
  void TearDown() override {
    closeLogs();
    menuContainer = {};
  }
  std::string log() {
    closeLogs();
    return TestFolder::read(folder / "log.txt");
  }
  TestFolder folder;
};

TEST_F(LevelStart, TheFirstLevelOfARunIsAnnounced) {
  startLevel();
  EXPECT_EQ(levelNumber, 1);
  EXPECT_EQ(menuContainer.currentPage, 0);
  EXPECT_EQ(bonusTimerDisplay.timer, -5000.0);
  EXPECT_NE(log().find("NEWGAMESTART: 1 players, is local game"), std::string::npos);
}

TEST_F(LevelStart, ARestartKeepsTheLevelAndSkipsTheAnnouncement) {
  levelNumber = 1;
  levelRestartRequested = true;
  levelTimeLimit = 60000;
  startLevel();
  EXPECT_EQ(levelNumber, 1);
  EXPECT_FALSE(levelRestartRequested);
  EXPECT_EQ(bonusTimerDisplay.timer, 60000.0);
  EXPECT_EQ(bonusTimerDisplay.kind, 1);
  const std::string text = log();
  EXPECT_EQ(text.find("NEWGAMESTART"), std::string::npos);
  EXPECT_NE(text.find("setting td/tunes"), std::string::npos);
}

TEST_F(LevelStart, ABonusLevelStartsItsTimerEarly) {
  levelNumber = 3;
  bonusLevelRequested = true;
  startLevel();
  EXPECT_EQ(levelNumber, 4);
  EXPECT_EQ(bonusTimerDisplay.timer, -3000.0);
  EXPECT_EQ(bonusTimerDisplay.kind, 3);
  EXPECT_EQ(bonusTimerDisplay.display, 250.0f);
  EXPECT_EQ(std::u16string(bonusTimerDisplay.captions[2]), u"DEADLINE:");
}
}  // namespace
