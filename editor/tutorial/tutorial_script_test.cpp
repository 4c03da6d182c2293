// The tutorial object's state when it is made, and where the script's later
// arrows point for given sprite sizes and view heights.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/common/settings_values.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

class TutorialScript : public testsupport::TutorialStepsFixture {
 protected:
  // The stand-in sprite table with other heights and y origins for some sprites.
  void resizeSprites(const std::vector<std::vector<double>>& sizes) {
    // The table is read from the source tree and written to the test's own program folder, so each
    // call starts from the stock sizes and changes from an earlier call do not add up.
    const std::filesystem::path file = program_ / "Sprites" / "sprites.txt";
    std::ifstream in(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      double index = -1, frames = 0, width = 0, height = 0, ox = 0, oy = 0;
      std::string name;
      fields >> index >> frames >> width >> height >> ox >> oy >> name;
      // Each entry is index, height, y origin. A matching line is rebuilt with its other fields
      // kept, and the rest are copied as they stand.
      for (const std::vector<double>& s : sizes)
        if (s[0] == index) {
          height = s[1];
          oy = s[2];
          line = std::to_string(static_cast<int>(index)) + " " + std::to_string(static_cast<int>(frames)) +
                 " " + std::to_string(static_cast<int>(width)) + " " +
                 std::to_string(static_cast<int>(height)) + " " + std::to_string(static_cast<int>(ox)) + " " +
                 std::to_string(static_cast<int>(oy)) + " " + name;
        }
      out << line << "\n";
    }
    put(file, out.str());
    // The reset drops sprite data already loaded, so the sizes just written are the ones used from
    // here on.
    gm::sprites::reset();
  }
  static std::vector<double> arrowAt(const objTutorial& t, std::size_t index) {
    const gm::Value s = t.phases.at(index);
    return {s.member("arrowX").asReal(), s.member("arrowY").asReal()};
  }
  // An arrow given as functions, as the engine calls it.
  static std::vector<double> calledArrow(objTutorial& t, std::size_t index, std::size_t arrow) {
    // Here arrowX and arrowY are arrays of functions. They are called inside gm::with, so the
    // tutorial is the current instance while they work out the position, and they take its id as
    // their argument.
    const gm::Value s = t.phases.at(index);
    std::vector<double> out;
    gm::with(t, [&](gm::Instance&) {
      out = {s.member("arrowX").at(arrow)(t.id()).asReal(), s.member("arrowY").at(arrow)(t.id()).asReal()};
    });
    return out;
  }
};

TEST_F(TutorialScript, TheObjectStartsWithItsStateAndLeavesTheSavedModeAlone) {
  // The file and the globals are set before the script is entered, because the object takes its
  // prevGridEnabled, oldGridEnabled and oldMode from the settings in force when it is made.
  put(data_ / "settings" / "Settings.ini", "[Settings]\nAdvancedMode=1\nGrid=1\n");
  const std::string settingsBefore = slurp(data_ / "settings" / "Settings.ini");
  editorSettings.advancedMode = 1;
  editorSettings.gridEnabled = 1;
  objTutorial& t = enterScript();
  // Flags become 1 or 0, so that numbers and flags fit in one table and a failure is reported by
  // the row's name.
  const auto n = [](bool b) { return b ? 1.0 : 0.0; };
  struct Row {
    const char* name;
    double value, expected;
  };
  const Row rows[] = {
      {"phase", t.phase, 0},
      {"prevPhase", t.prevPhase, -1},
      {"prevPhaseHelper", t.prevPhaseHelper, -1},
      {"timer", t.timer, 0},
      {"currentTextLength", t.currentTextLength, 0},
      {"textPadding", t.textPadding, 10},
      {"dialogBoxHeight", t.dialogBoxHeight, 150},
      {"completedTask", n(t.completedTask), 0},
      {"checkmarkXOffset", t.checkmarkXOffset, 0},
      {"onCheckMark", n(t.onCheckMark), 0},
      {"arrowOffset", t.arrowOffset, 0},
      {"arrowOffsetMax", t.arrowOffsetMax, 10},
      {"arrowOffsetIncreaseSpeed", t.arrowOffsetIncreaseSpeed, 0.5},
      {"arrowOffsetIncrease", n(t.arrowOffsetIncrease), 1},
      {"timerBeforeEnemyPlaced", t.timerBeforeEnemyPlaced, 0},
      {"registerTimerBeforeEnemyPlaced", n(t.registerTimerBeforeEnemyPlaced), 0},
      {"clearChunkAlpha", t.clearChunkAlpha, 0},
      {"clearChunkAlphaIncrease", n(t.clearChunkAlphaIncrease), 1},
      {"placementHintAlphaIncreaseAmountStart", t.placementHintAlphaIncreaseAmountStart, 0.005},
      {"placementHintAlphaIncreaseAmount", t.placementHintAlphaIncreaseAmount, 0.0025},
      {"placementHintAlphaMin", t.placementHintAlphaMin, 0.25},
      {"placementHintAlphaMax", t.placementHintAlphaMax, 0.45},
      {"placementHintAlpha", t.placementHintAlpha, 0},
      {"placementHintAlphaIncrease", n(t.placementHintAlphaIncrease), 1},
      {"placementHintAlphaIncreaseJustStarted", n(t.placementHintAlphaIncreaseJustStarted), 1},
      {"prevGridEnabled", t.prevGridEnabled, 1},
      {"startTileCount", t.startTileCount, 0},
      {"tileCount", t.tileCount, 0},
      {"startAssetCount", t.startAssetCount, 0},
      {"assetCount", t.assetCount, 0},
      {"lastAssetID", t.lastAssetID, -4},
      {"clickedPlayChunk", n(t.clickedPlayChunk), 0},
      {"playSuccessful", n(t.playSuccessful), 0},
      {"clickedSaveChunk", n(t.clickedSaveChunk), 0},
      {"oldGridEnabled", t.oldGridEnabled, 1},
      {"oldMode", t.oldMode, 1},
      {"advancedMode (global)", editorSettings.advancedMode, 0},
      {"alarm 0", t.alarm_get(0), 1},
  };
  for (const Row& r : rows) EXPECT_EQ(r.value, r.expected) << r.name;
  EXPECT_EQ(t.phases.arrayLength(), 101u);
  EXPECT_EQ(t.currentCharacterSprites.memberNames().size(), 2u);
  // -4 is the engine's value for no instance: neither side has a character yet.
  EXPECT_EQ(t.currentCharacterSprites.member("left"), gm::Value(-4));
  EXPECT_EQ(t.currentCharacterSprites.member("right"), gm::Value(-4));
  EXPECT_TRUE(gm::array_equals(t.characterSpriteXOffset, gm::Value::array({-150, 100})));
  EXPECT_TRUE(gm::array_equals(t.characterSpriteYOffset, gm::Value::array({300, 300})));
  EXPECT_TRUE(gm::array_equals(t.oldCameraPos, gm::Value::array({0, 0})));
  EXPECT_TRUE(gm::array_equals(t.startChunkSize, gm::Value::array({0, 0})));
  EXPECT_TRUE(gm::array_equals(t.startChunkStartEndPoints, gm::Value::array({0, 0})));
  // Each array is the object's own.
  t.startChunkSize.setAt(std::size_t{0}, 5);
  EXPECT_TRUE(gm::array_equals(t.startChunkStartEndPoints, gm::Value::array({0, 0})));
  EXPECT_EQ(t.soundAlarmTiles.member("horCount"), gm::Value(15));
  EXPECT_EQ(t.soundAlarmTiles.member("verCount"), gm::Value(10));
  for (bool hidden : {builder_->hideBuilderBar, builder_->hideBrushMenu, builder_->hideLayerBar,
                      builder_->hideFavoritesBar, builder_->hideStartEndAreas})
    EXPECT_TRUE(hidden);
  // Basic mode for the tutorial only: the setting on disk still says advanced.
  EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"), settingsBefore);
  // Leaving the room must bring the advanced mode back. The file is compared once more afterwards,
  // since the way back could write to it as well as the way in.
  gm::room_goto(1);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  EXPECT_EQ(editorSettings.advancedMode, 1);
  EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"), settingsBefore);
}

TEST_F(TutorialScript, TheLaterArrowsStandWhereTheSpritesAndTheViewHeightPutThem) {
  // The panel 640 high with its origin 320 down, the buttons 48 high.
  resizeSprites({{1, 640, 320}, {4, 48, 0}, {5, 48, 0}, {8, 48, 0}});
  objTutorial& t = enterScript(1920, 1080);
  struct Case {
    std::size_t index;
    std::vector<double> at;
  };
  const Case cases[] = {
      {59, {395, 531}},  {60, {395, 531}},  {61, {202, 634}},  {62, {202, 634}}, {64, {313, 750}},
      {66, {324, 865}},  {70, {324, 865}},  {56, {105, 876}},  {57, {105, 944}}, {58, {105, 944}},
      {71, {105, 1012}}, {73, {105, 1012}}, {83, {105, 1012}}, {88, {105, 808}}, {89, {105, 808}},
  };
  // The same table is checked before and after the resize, because these arrows are plain numbers
  // fixed when the script is entered at 1920 x 1080.
  const auto check = [&](const char* when) {
    for (const Case& c : cases) EXPECT_EQ(arrowAt(t, c.index), c.at) << "step " << c.index << when;
  };
  check("");
  // Step 65 gives its arrow as a function and so is asked anew at each call. It starts at the same
  // spot as step 64 and parts from it after the resize.
  EXPECT_EQ(calledArrow(t, 65, 0), (std::vector<double>{313, 750}));
  // A later resolution leaves them; the start/end and green-zone arrows follow it.
  initCamera(1280, 720, false);
  // With the view at the origin, camera movement adds nothing to the arrows that point at places
  // in the chunk.
  builderView.viewX = builderView.viewY = 0;
  check(" after a resize");
  // The view is 360 lower in height, 1080 to 720, and the arrow goes up by the same amount, 750 to
  // 390.
  EXPECT_EQ(calledArrow(t, 65, 0), (std::vector<double>{313, 390}));
  EXPECT_EQ(calledArrow(t, 79, 3)[1], 715);
  // Both coordinates lie 5 pixels inside the 1280 x 720 view.
  EXPECT_EQ(calledArrow(t, 79, 11), (std::vector<double>{1275, 715}));
}

TEST_F(TutorialScript, HalfAButtonsHeightRoundsToTheEvenNeighbour) {
  // The two heights have halves that end in .5 on either side of an even number, which tells
  // rounding to even from rounding up: 22.5 would become 23 if rounded up.
  for (const double height : {45.0, 47.0}) {
    SCOPED_TRACE(height);
    resizeSprites({{1, 640, 320}, {4, 48, 0}, {8, height, 0}});
    // The script is entered again for each height, since these arrows are worked out on entry and
    // would keep the first height's values.
    objTutorial& t = enterScript(1920, 1080);
    // The play button's top is 988; 22.5 rounds to 22, 23.5 to 24.
    EXPECT_EQ(arrowAt(t, 71)[1], height == 45 ? 1010 : 1012);
    // The same rounding from a top of 784: 784 + 22 = 806 and 784 + 24 = 808.
    EXPECT_EQ(arrowAt(t, 88)[1], height == 45 ? 806 : 808);
  }
}

}  // namespace
}  // namespace morvick
