// The tutorial from its first step to its 72nd, driven as a user would: each
// frame acts on the step that is current, not on a schedule of frames.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_resize.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// Plays the tutorial through the runner and checks the order of its steps and what they leave set.
// Each frame of the loop looks at the current step: a spoken line is pushed on with enter, while a
// task waits for its start actions, gets its deed from act once, and has its checkmark clicked
// when that has slid in. Steps go by place here, one more than the zero-based phase. Chunk and
// builder carry over between steps, so later deeds lean on earlier ones: tiles placed at 19 are
// deleted at 27, and the id kept at 47 is used at 51.
class TutorialRun : public testsupport::TutorialStepsFixture {
 protected:
  // What the user does in each task, once its start actions have run.
  void act(objTutorial& t, int place) {
    gm::Runner& r = *runner_;
    switch (place) {
      case 17: viewY = t.oldCameraPos.at(std::size_t{1}).asReal() + 40; break;
      case 19:
        // Two rows of fifteen: i = 17 gives column 2 + 2 = 4 and row 4 + 1 = 5.
        for (int i = 0; i < 30; ++i) placeTile(2 + i % 15, 4 + i / 15);
        break;
      case 24:
        selectedCategory = 0;
        categorySelection.setAt(std::size_t{0}, 20);
        r.mouseMove(410, 300);
        // Shift is down a frame before the button, and the drag of 60 pixels gets a frame of its
        // own. The release is delivered by the step the loop runs after act.
        r.keyDown(gm::vk_shift);
        r.step();
        r.mouseDown(gm::mb_left);
        r.step();
        r.mouseMove(470, 300);
        r.step();
        r.mouseUp(gm::mb_left);
        r.keyUp(gm::vk_shift);
        break;
      case 27:
        // Row 4 whole and columns 2 to 11 of row 5. With 25 gone the task ends without waiting for
        // its 300 frames.
        for (int i = 0; i < 25; ++i) asBuilder([&] { deleteTile(2 + i % 15, 4 + i / 15, false); });
        break;
      case 31:
        // The builder's move of a drag selection, dropped elsewhere.
        builder_->tutorialMovedMultiAssets = true;
        break;
      case 34: placeTile(20, 10); break;
      case 37: placeTile(21, 10); break;
      case 44:
        selectedCategory = 2;
        placeAsset(400, 32, 2, 8);
        break;
      case 47: drill_ = placeAsset(320, 320, 2, 10); break;
      case 51: {
        objBuilderPlacedObject* d = gm::instance<objBuilderPlacedObject>(drill_);
        ASSERT_NE(d, nullptr);
        d->anchorX = d->x + 32;
        d->anchorY = d->y;
        break;
      }
      case 54: placeAsset(64, 320, 3, 16); break;
      case 59: asBuilder([] { builderOpenSettings(); }); break;
      case 61: levelName = "Scripted"; break;
      case 63:
        // One section wide: the error line follows and grows it again.
        asBuilder([&] {
          builder_->selectedChunkWidth = 1;
          // The size has to differ from the one the task began with: 1 x 1 becomes 1 x 2, and
          // anything else becomes 1 x 1.
          builder_->selectedChunkHeight = chunkWidth == 1 && chunkHeight == 1 ? 2 : 1;
          resizeChunk();
        });
        break;
      // Completion compares rows with those stored at the start, so the toggle differs from any
      // row: 0 becomes 1, 3 becomes 0.
      case 66: startChunkVer = startChunkVer == 0 ? 1 : 0; break;
      case 71: difficulty = 2; break;
      default: break;
    }
  }
  // Hovers the checkmark for a frame, then clicks it.
  void clickCheckmark(objTutorial& t) {
    runner_->mouseMove(builderViewWidth - t.checkmarkXOffset + 2, std::round(builderViewHeight / 2));
    ASSERT_TRUE(runner_->step()) << runner_->error();
    runner_->mouseDown(gm::mb_left);
    ASSERT_TRUE(runner_->step()) << runner_->error();
    // The release waits for the loop's next step.
    runner_->mouseUp(gm::mb_left);
  }
  double drill_ = -4;
};

TEST_F(TutorialRun, FromTheFirstStepToTheSeventySecond) {
  objTutorial& t = enterScript();
  // The difficulty task is done by 0 or 2, so from 1 it stays open until act sets 2.
  difficulty = 1;
  const double checkmarkIn = gm::sprite_get_width(99) + 5;
  std::vector<int> visited;
  std::set<int> acted;
  // The cap turns a step that never ends into a failed phase check below instead of a hang.
  for (int frame = 0; frame < 4000 && t.phase < 71; ++frame) {
    const int place = static_cast<int>(t.phase) + 1;
    // A step lasting many frames is listed once, yet a return to an earlier step would be listed
    // again and fail the comparison.
    if (visited.empty() || visited.back() != place) visited.push_back(place);
    const gm::Value s = at(t, place);
    if (!t.tutorialIsPlayerTask()) {
      // Enter shows the whole line, then goes on; the clearing step goes by itself.
      if (!s.hasMember("clearChunk")) runner_->keyPress(gm::vk_enter);
      ASSERT_TRUE(runner_->step()) << runner_->error() << " at step " << place;
      continue;
    }
    // Wait for the task's start actions.
    if (t.prevPhase != t.phase) {
      // Acting sooner would be lost: the start actions clear flags such as didShiftDraw and take
      // the counts that progress is measured from.
      ASSERT_TRUE(runner_->step()) << runner_->error();
      continue;
    }
    // insert reports true just the first time, so a task that takes many frames to finish does not
    // place its object again on each.
    if (acted.insert(place).second) {
      act(t, place);
      ASSERT_TRUE(runner_->step()) << runner_->error() << " at step " << place;
      continue;
    }
    if (t.completedTask && t.checkmarkXOffset >= checkmarkIn - 0.5) {
      clickCheckmark(t);
      continue;
    }
    ASSERT_TRUE(runner_->step()) << runner_->error() << " at step " << place;
  }
  ASSERT_EQ(t.phase, 71);
  // The loop stops as soon as the phase is 71; these frames let the last line's start close the
  // settings menu.
  ASSERT_TRUE(runner_->step(2)) << runner_->error();
  visited.push_back(72);
  std::vector<int> expected;
  // Step 44 has forwardPhases 2, so phase 43 leads to phase 45, which is place 46.
  for (int place = 1; place <= 72; ++place)
    if (place != 45) expected.push_back(place);
  const auto text = [](const std::vector<int>& v) {
    std::string out;
    for (int p : v) out += std::to_string(p) + " ";
    return out;
  };
  EXPECT_EQ(text(visited), text(expected));
  // Every task did its own part of the chunk's set-up.
  EXPECT_EQ(levelName, "Scripted");
  EXPECT_EQ(difficulty, 2);
  // Step 63 made the chunk one section wide; 2 shows that the error line's step grew it.
  EXPECT_EQ(chunkWidth, 2);
  EXPECT_EQ(chunkHeight, 2);
  // Only the moved-selection flag is left standing, and only the bars the
  // tutorial has shown are shown.
  const objBuilderGlobal& b = *builder_;
  for (bool gate : {b.tutorialCanMoveCamera,
                    b.tutorialCanPlace,
                    b.tutorialCanShiftDraw,
                    b.tutorialCanDelete,
                    b.tutorialCanMultiSelect,
                    b.tutorialCanUseBrush,
                    b.tutorialCanCopyPaste,
                    b.tutorialCanPlaceEnemy,
                    b.tutorialCanPlaceEnemyOnlyShieldFace,
                    b.tutorialCanOpenEnemyMenu,
                    b.tutorialCanSelectPlacedShieldFace,
                    b.tutorialCanPlaceLevelObjectOnlyLava,
                    b.tutorialCanOpenLevelObjectMenu,
                    b.tutorialCanSelectPlacedLava,
                    b.tutorialCanOpenSettingsMenu,
                    b.tutorialCannotUseSettingsMenu,
                    b.tutorialCanNameChunk,
                    b.tutorialCanResizeChunk,
                    b.tutorialCanSelectStartEnd,
                    b.tutorialCanSelectIntendedDifficulty,
                    b.tutorialCanPlayChunk,
                    b.tutorialForcePlayChunkFail,
                    b.tutorialCanSaveChunk,
                    b.tutorialCountTiles,
                    b.tutorialCountAssets,
                    b.tutorialRegisterLastAsset})
    EXPECT_FALSE(gate);
  EXPECT_TRUE(b.tutorialMovedMultiAssets);
  EXPECT_FALSE(b.hideBuilderBar);
  EXPECT_FALSE(b.hideBrushMenu);
  EXPECT_TRUE(b.hideLayerBar);
  EXPECT_TRUE(b.hideFavoritesBar);
  EXPECT_TRUE(b.hideStartEndAreas);
  EXPECT_FALSE(b.assetMenuOpen);
  EXPECT_FALSE(canUseEditor);
}

}  // namespace
}  // namespace morvick
