// The settings panel's tasks: opening it, the chunk's name, its size, its
// start and end rows and its intended difficulty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_resize.h"
#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Checks the settings panel's tasks one at a time, by jumping to a step, changing the builder or
// chunk state its conditions read, and asking whether it is done and whether its arrow shows.
// Steps go by zero-based phase here: 58 opens the menu, 60 names the chunk, 62 sizes it, 65 moves
// start or end, and 70 picks the difficulty. Reaching a step runs its start action, which opens a
// gate and may store a baseline, so state meant as the baseline is set before goTo and the change
// after it. Moving forward runs the end action, which closes the gate.
class TutorialSettingsSteps : public testsupport::TutorialStepsFixture {
 protected:
  // The size the settings panel applies, as the builder.
  void resize(double width, double height) {
    // Runs with the builder as the current instance.
    gm::with(*builder_, [&](gm::Instance&) {
      builder_->selectedChunkWidth = width;
      builder_->selectedChunkHeight = height;
      resizeChunk();
    });
  }
};

TEST_F(TutorialSettingsSteps, TheSettingsTaskEndsWhenTheMenuHasSlidFullyOpen) {
  objTutorial& t = enterScript();
  goTo(t, 58);
  EXPECT_FALSE(builder_->hideBuilderBar);
  EXPECT_TRUE(builder_->tutorialCanOpenSettingsMenu);
  EXPECT_TRUE(builder_->tutorialCannotUseSettingsMenu);
  EXPECT_TRUE(arrow(t, 58));
  asBuilder(builderOpenSettings);
  // The arrow goes with the click; the task waits for the slide.
  EXPECT_FALSE(arrow(t, 58));
  const double open = gm::sprite_get_xoffset(1);
  // The comparison forgives rounding but not a visible gap: a hundredth short is still open, a
  // millionth short is done.
  builder_->barXOffset = open - 0.01;
  EXPECT_FALSE(done(t, 58));
  builder_->barXOffset = open - 0.000001;
  EXPECT_TRUE(done(t, 58));
  // Back to closed, so that the task has to end through the real slide, within 200 frames.
  builder_->barXOffset = 0;
  for (int frame = 0; frame < 200 && t.phase == 58; ++frame) ASSERT_TRUE(runner_->step());
  EXPECT_EQ(t.phase, 59);
  EXPECT_GE(builder_->barXOffset, open - 0.00001);
  EXPECT_FALSE(builder_->tutorialCanOpenSettingsMenu);
  // The lock outlives this task; the end of the difficulty task lifts it.
  EXPECT_TRUE(builder_->tutorialCannotUseSettingsMenu);
  EXPECT_FALSE(t.completedTask);
}

TEST_F(TutorialSettingsSteps, TheNameTaskNeedsANameNoChunkHasYet) {
  objTutorial& t = enterScript();
  // A chunk saved before under one name.
  std::filesystem::create_directories(data_ / "levelpieces");
  std::ofstream(data_ / "levelpieces" / "Taken.zrlv") << "chunk";
  // Shows that the runner looks in the folder the test wrote to; otherwise the Taken case would
  // fail for a reason of its own.
  ASSERT_TRUE(gm::file_exists("levelpieces/Taken.zrlv"));
  goTo(t, 60);
  EXPECT_TRUE(builder_->tutorialCanNameChunk);
  struct Case {
    const char* name;
    bool done;
  } cases[] = {{"", false}, {"A", true}, {"My first chunk", true}, {"Taken", false}, {"Taken2", true}};
  // The answer is kept per frame and name. Each name here differs from the one before, so it is
  // looked up afresh without a step between.
  for (const Case& c : cases) {
    chunkHeader.levelName = c.name;
    EXPECT_EQ(done(t, 60), c.done) << c.name;
    EXPECT_EQ(arrow(t, 60), !c.done) << c.name;
  }
  // A chunk saved under the name meanwhile counts from the next frame on.
  chunkHeader.levelName = "Fresh";
  // This call stores the answer "free" for the current frame. The step after the file is written
  // is what makes the check ask the disk again.
  EXPECT_TRUE(done(t, 60));
  std::ofstream(data_ / "levelpieces" / "Fresh.zrlv") << "chunk";
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(done(t, 60));
  EXPECT_TRUE(arrow(t, 60));
  // Emptied again: not done, and the checkmark slides out.
  chunkHeader.levelName = "A";
  ASSERT_TRUE(runner_->step());
  EXPECT_TRUE(t.completedTask);
  chunkHeader.levelName = "";
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(t.completedTask);
  // The end action closes the gate even though the name is empty again.
  forward(t);
  EXPECT_FALSE(builder_->tutorialCanNameChunk);
}

TEST_F(TutorialSettingsSteps, TheSizeLineNamesTheChunkAsItIsWhenItBegins) {
  gm::ds_map_set(textState.strings, "tutorialChunkSizeSharp1", "<NAME>? Good. <NAME> it is.");
  objTutorial& t = enterScript();
  // Set after the script is entered but before its step begins, so the name in the text must have
  // been filled in at the start of the step. The second placeholder stays as it is.
  chunkHeader.levelName = "Tunnels";
  goTo(t, 61);
  EXPECT_EQ(at(t, 61).member("text"), gm::Value("Tunnels? Good. <NAME> it is."));
}

TEST_F(TutorialSettingsSteps, ASizeChangeDoesTheSizeTaskAndTooSmallASizeIsGrownAfterTheErrorLine) {
  struct Case {
    double width, height;
    // Counted from one, so 65 means phase 64. A side below 2 leads to the error line at 64 and is
    // grown to 2: 1 x 3 ends as 2 x 3, while 6 x 3 skips that line.
    int next;  // the step the checkmark leads to
    double finalWidth, finalHeight;
  } cases[] = {{6, 3, 65, 6, 3}, {1, 3, 64, 2, 3}, {1, 1, 64, 2, 2}, {5, 1, 64, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    objTutorial& t = enterScript();
    // The baseline that the start action copies into startChunkSize; each case differs from it in
    // at least one side.
    resize(5, 3);
    goTo(t, 62);
    EXPECT_TRUE(builder_->tutorialCanResizeChunk);
    EXPECT_EQ(t.startChunkSize.at(std::size_t{0}), gm::Value(5));
    EXPECT_EQ(t.startChunkSize.at(std::size_t{1}), gm::Value(3));
    EXPECT_FALSE(done(t, 62));
    EXPECT_TRUE(arrow(t, 62));
    // Only the size applied counts, not the one chosen.
    builder_->selectedChunkWidth = c.width;
    builder_->selectedChunkHeight = c.height;
    EXPECT_FALSE(done(t, 62));
    resize(c.width, c.height);
    EXPECT_TRUE(done(t, 62));
    EXPECT_FALSE(arrow(t, 62));
    forward(t);
    EXPECT_FALSE(builder_->tutorialCanResizeChunk);
    EXPECT_EQ(t.phase, c.next - 1);
    if (c.next == 64) {
      // The error line's step gets its frames before it is left, and the final size is read after
      // that.
      ASSERT_TRUE(runner_->step(2));
      forward(t);
      EXPECT_EQ(t.phase, 64);
    }
    EXPECT_EQ(chunkHeader.chunkWidth, c.finalWidth);
    EXPECT_EQ(chunkHeader.chunkHeight, c.finalHeight);
  }
}

TEST_F(TutorialSettingsSteps, DecliningToMakeTheChunkSmallerKeepsTheSizeTaskOpen) {
  objTutorial& t = enterScript();
  resize(5, 3);
  goTo(t, 58);
  asBuilder(builderOpenSettings);
  // The click below uses fixed positions on the panel, so the slide has to be over first.
  waitForTheSettingsMenu(t);
  goTo(t, 62);
  // The size grid's cell (3, 2), 4 x 3 sections, on the panel at the view's corner.
  const auto click = [&] {
    // Cells are 17 pixels apart: x is 37 + 51 = 88 and y is 186 + 34 = 220. Four wide is less than
    // the present five, hence the question.
    runner_->mouseMove(37 + 17 * 3, 186 + 17 * 2);
    ASSERT_TRUE(runner_->step());
    runner_->mouseDown(gm::mb_left);
    ASSERT_TRUE(runner_->step());
    runner_->mouseUp(gm::mb_left);
    ASSERT_TRUE(runner_->step());
  };
  click();
  objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message, "??chunkMakeSmaller");
  EXPECT_FALSE(done(t, 62));
  // Declined: the size stays and so does the task.
  const gm::Value yes = box->script;
  destroyMessage();
  ASSERT_TRUE(runner_->step(2));
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  EXPECT_FALSE(t.completedTask);
  EXPECT_TRUE(arrow(t, 62));
  // Confirmed: done.
  asBuilder([&] { gm::script_execute(yes); });
  ASSERT_TRUE(runner_->step(2));
  EXPECT_EQ(chunkHeader.chunkWidth, 4);
  EXPECT_TRUE(t.completedTask);
}

TEST_F(TutorialSettingsSteps, ASizeChangedBackIsNoChange) {
  objTutorial& t = enterScript();
  resize(5, 3);
  goTo(t, 62);
  resize(6, 3);
  EXPECT_TRUE(done(t, 62));
  // Completion compares sizes instead of remembering that a change took place, so 5 to 6 and back
  // to 5 opens the task again.
  resize(5, 3);
  EXPECT_FALSE(done(t, 62));
  EXPECT_TRUE(arrow(t, 62));
}

TEST_F(TutorialSettingsSteps, AMovedStartOrEndRowDoesTheStartEndTaskAColumnDoesNot) {
  objTutorial& t = enterScript();
  resize(5, 3);
  builderSession.startChunkVer = 1;
  builderSession.endChunkVer = 2;
  // Rows 1 and 2 are stored here as the baseline.
  goTo(t, 65);
  EXPECT_TRUE(builder_->tutorialCanSelectStartEnd);
  EXPECT_FALSE(builder_->hideBuilderBar);
  struct Case {
    double startHor, startVer, endHor, endVer, selection;
    double arrow;
  } cases[] = {{0, 1, 4, 2, 0, 0},  {0, 1, 4, 2, 1, 1},  {0, 1, 4, 2, 2, 2}, {2, 1, 3, 2, 0, 0},
               {0, 0, 4, 2, 0, -1}, {0, 1, 4, 0, 2, -1}, {0, 2, 4, 1, 0, -1}};
  // The selection picks which of the three arrows shows, and -1 means none because the task is
  // done. Moving both columns, as in 2, 1, 3, 2, is not enough; swapping the rows is, because
  // start and end are compared in order.
  for (const Case& c : cases) {
    builderSession.startChunkHor = c.startHor;
    builderSession.startChunkVer = c.startVer;
    builderSession.endChunkHor = c.endHor;
    builderSession.endChunkVer = c.endVer;
    builder_->chunkStartEndSelection = c.selection;
    EXPECT_EQ(done(t, 65), c.arrow < 0) << c.startVer << " " << c.endVer;
    EXPECT_EQ(call(t, 65, "arrowCondition"), gm::Value(c.arrow)) << c.startVer << " " << c.endVer;
  }
  // Worked out at each draw: at the selectors, at the grid's left edge, at
  // its right edge as wide as the chunk is now, all below the panel's y as
  // the view and the bar stand now (the bar sprite is 720 high).
  struct Live {
    double viewHeight, barYOffset, width;
    std::vector<double> xs, ys;
  } live[] = {
      {720, 0, 5, {313, 25, 121}, {310, 194, 194}},    {720, 0, 6, {313, 25, 138}, {310, 194, 194}},
      {720, 40, 5, {313, 25, 121}, {350, 234, 234}},   {1080, 0, 5, {313, 25, 121}, {670, 554, 554}},
      {1080, -30, 7, {313, 25, 155}, {640, 524, 524}},
  };
  const gm::Value s = at(t, 65);
  std::vector<double> angles;
  for (std::size_t i = 0; i < 3; ++i) angles.push_back(s.member("arrowAngle").at(i).asReal());
  EXPECT_EQ(angles, (std::vector<double>{180, 0, 180}));
  // For the last case the panel's top is 1080 - 720 - 30 = 330, so the arrows are at 330 + 310 =
  // 640 and 330 + 194 = 524. Seven sections put the right edge's arrow at 31 + 7 * 17 + 5 = 155.
  for (const Live& c : live) {
    SCOPED_TRACE(std::to_string(c.viewHeight) + " " + std::to_string(c.barYOffset) + " " +
                 std::to_string(c.width));
    builderView.builderViewHeight = c.viewHeight;
    builder_->barYOffset = c.barYOffset;
    chunkHeader.chunkWidth = c.width;
    std::vector<double> xs, ys;
    gm::with(t, [&](gm::Instance&) {
      for (std::size_t i = 0; i < 3; ++i) {
        // The entries are methods, not numbers, so each is called to get the position of the
        // moment.
        xs.push_back(s.member("arrowX").at(i)(t.id()).asReal());
        ys.push_back(s.member("arrowY").at(i)(t.id()).asReal());
      }
    });
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
  }
  builderView.builderViewHeight = 720;
  builder_->barYOffset = 0;
  chunkHeader.chunkWidth = 5;
  // The case table left the selection at 0; a nonzero value makes the end action's reset visible.
  builder_->chunkStartEndSelection = 1;
  forward(t);
  EXPECT_FALSE(builder_->tutorialCanSelectStartEnd);
  EXPECT_EQ(builder_->chunkStartEndSelection, 0);
}

TEST_F(TutorialSettingsSteps, EasyOrHardDoesTheDifficultyTaskAndItsEndFreesThePanel) {
  for (const double chosen : {0.0, 2.0}) {
    objTutorial& t = enterScript();
    chunkHeader.difficulty = 1;
    // The stop at 58 runs the start action that locks the panel, so that the end of step 70 has a
    // lock to lift.
    goTo(t, 58);
    goTo(t, 70);
    EXPECT_TRUE(builder_->tutorialCanSelectIntendedDifficulty);
    EXPECT_TRUE(builder_->tutorialCannotUseSettingsMenu);
    EXPECT_FALSE(done(t, 70));
    EXPECT_TRUE(arrow(t, 70));
    chunkHeader.difficulty = chosen;
    EXPECT_TRUE(done(t, 70));
    EXPECT_FALSE(arrow(t, 70));
    chunkHeader.difficulty = 1;
    EXPECT_FALSE(done(t, 70));
    // Chosen again so that the task is left in its done state.
    chunkHeader.difficulty = chosen;
    forward(t);
    EXPECT_FALSE(builder_->tutorialCanSelectIntendedDifficulty);
    EXPECT_FALSE(builder_->tutorialCannotUseSettingsMenu);
  }
}

TEST_F(TutorialSettingsSteps, ADifficultyAlreadyEasyOrHardDoesTheTaskOnItsFirstFrame) {
  for (const double chosen : {0.0, 2.0}) {
    objTutorial& t = enterScript();
    // Set before the step begins: the task tests the value itself, not a change since its start.
    chunkHeader.difficulty = chosen;
    goTo(t, 58);
    goTo(t, 70);
    EXPECT_TRUE(t.completedTask) << chosen;
    EXPECT_FALSE(arrow(t, 70)) << chosen;
  }
  // The loop leaves 2 in the chunk header, so the middle value is put back.
  chunkHeader.difficulty = 1;
}

TEST_F(TutorialSettingsSteps, ASettingsMenuAlreadyOpenShowsNoArrowAndEndsTheTaskOnceSlidOpen) {
  objTutorial& t = enterScript();
  goTo(t, 57);
  asBuilder(builderOpenSettings);
  goTo(t, 58);
  EXPECT_TRUE(builder_->assetMenuOpen);
  // The arrow asks only whether a menu is open, so it is gone before the slide has finished.
  EXPECT_FALSE(arrow(t, 58));
  waitForTheSettingsMenu(t);
}

TEST_F(TutorialSettingsSteps, ThePlayLineClosesTheMenuAndPointsOnceTheBarIsBack) {
  objTutorial& t = enterScript();
  // Opened by hand, so that finding it closed proves the step's start did it.
  builder_->assetMenuOpen = true;
  forward(t, 71);
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(builder_->assetMenuOpen);
  struct Case {
    double offset;
    bool shown;
  } cases[] = {{0, true}, {-2, true}, {0.000001, true}, {0.5, false}, {480, false}};
  // The bar counts as back at 0 or beyond, with a millionth forgiven; half a pixel out still hides
  // the arrow.
  for (const Case& c : cases) {
    builder_->barXOffset = c.offset;
    EXPECT_EQ(arrow(t, 71), c.shown) << c.offset;
  }
}

TEST_F(TutorialSettingsSteps, TheDialogArrowsOfTheBuilderBarAndSettingsStepsAlwaysShow) {
  objTutorial& t = enterScript();
  // Asked without going to the steps, as these arrows depend on no state.
  for (const int index : {37, 38, 56, 57, 59, 61, 64, 66}) EXPECT_TRUE(arrow(t, index)) << index;
}

}  // namespace
}  // namespace morvick
