// The tasks of moving the view, placing, shift-drawing, deleting,
// drag-selecting, brushing and copying tiles, on a headless builder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

// Plays the tile tasks of the tutorial, either by setting the builder's state and asking the
// step's callbacks directly through done() and call(), or by feeding mouse and key input to the
// runner frame by frame. Either way enterScript comes first and goTo second, because the step's
// start actions open the builder's tutorialCan flags and note the values that progress is measured
// from. Progress is mostly tileCount against startTileCount, and tiles count only while
// tutorialCountTiles is on. forward(t) then stands for the checkmark and lets the step's end
// actions run.
class TutorialTileSteps : public testsupport::TutorialStepsFixture {
 protected:
  // Counterpart of the fixture's placeTile, run as the builder. Both take cells, but deleteTile is
  // given them as they are, while placeTile turns them into pixels first. builder_ is set by
  // enterScript, so that has to come before.
  void remove(double column, double row) {
    gm::with(*builder_, [&](gm::Instance&) { deleteTile(column, row, false); });
  }
};

TEST_F(TutorialTileSteps, TheViewTaskNeedsAMoveOf32PixelsInAnyDirection) {
  objTutorial& t = enterScript();
  // Set before goTo, since the task notes its starting position in oldCameraPos when it begins.
  builderView.viewX = 200;
  builderView.viewY = 100;
  goTo(t, 16);
  EXPECT_TRUE(builder_->tutorialCanMoveCamera);
  EXPECT_EQ(t.oldCameraPos.at(std::size_t{0}), gm::Value(200));
  EXPECT_EQ(t.oldCameraPos.at(std::size_t{1}), gm::Value(100));
  // The distance is measured in a straight line: moving d = 22.63 along both axes gives 32 and is
  // enough, while 21.9 along both gives only 30.97. Exactly 32 already counts.
  const double d = 32 / std::sqrt(2.0);
  struct Case {
    double dx, dy;
    bool done;
  } cases[] = {{0, 0, false}, {31, 0, false}, {0, -31, false}, {21.9, 21.9, false},
               {32, 0, true}, {0, -32, true}, {d, d, true},    {-d, d, true}};
  for (const Case& c : cases) {
    builderView.viewX = 200 + c.dx;
    builderView.viewY = 100 + c.dy;
    EXPECT_EQ(done(t, 16), c.done) << c.dx << ", " << c.dy;
  }
  // Done, then back within 32 pixels before the click: not done again.
  builderView.viewX = 232;
  builderView.viewY = 100;
  // This time a frame runs, so the tutorial itself asks for completion and sets completedTask. The
  // phase stays, as this step has no endUponCompletion.
  ASSERT_TRUE(runner_->step());
  EXPECT_TRUE(t.completedTask);
  builderView.viewX = 201;
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(t.completedTask);
  EXPECT_EQ(t.phase, 16);
  // Its end leaves the panning open for the tile steps.
  forward(t);
  EXPECT_TRUE(builder_->tutorialCanMoveCamera);
}

TEST_F(TutorialTileSteps, TheTileTaskEndsOnTheFrameItsTimerReaches300With30NetTiles) {
  // Only the count matters here: the builder's own handlers sit the frames out.
  builderFrame = testsupport::quietBuilderFrame();
  // Both sides of the limit: with 29 tiles the step must still be there after the timer has
  // reached 300.
  for (const int net : {29, 30}) {
    objTutorial& t = enterScript();
    goTo(t, 18);
    EXPECT_TRUE(builder_->tutorialCanPlace);
    EXPECT_TRUE(builder_->tutorialCountTiles);
    // One more than needed, and one of them deleted again.
    for (int i = 0; i <= net; ++i) placeTile(2 + i % 20, 4 + i / 20);
    // The loop above placed net + 1 tiles in rows of 20 from cell (2, 4). Taking the first away
    // brings the count down to net, which shows that deleting counts backwards.
    remove(2, 4);
    EXPECT_EQ(t.tileCount, net);
    // The task began on the frame goTo ran (timer 0): 299 frames on it is still going.
    ASSERT_TRUE(runner_->step(299));
    EXPECT_EQ(t.timer, 299);
    EXPECT_EQ(t.phase, 18);
    ASSERT_TRUE(runner_->step());
    EXPECT_EQ(t.phase, net == 30 ? 19 : 18) << net;
    if (net == 30) {
      // Unlike the view task, this one also closes the panning when it ends.
      EXPECT_FALSE(builder_->tutorialCanMoveCamera);
      EXPECT_FALSE(builder_->tutorialCanPlace);
      EXPECT_FALSE(builder_->tutorialCountTiles);
    }
  }
}

TEST_F(TutorialTileSteps, AShiftDragOfUnder8PixelsDoesNotDoTheShiftDrawTask) {
  struct Case {
    double distance;
    bool done;
  } cases[] = {{7, false}, {8, true}, {40, true}};
  // Pins the limit from both sides: 7 pixels are too few, 8 are enough.
  for (const Case& c : cases) {
    objTutorial& t = enterScript();
    goTo(t, 23);
    EXPECT_FALSE(builder_->didShiftDraw);
    // Selects entry 20 of category 0, the tile that placeTile uses too, so that the drag has
    // something to draw.
    assetCatalogue.selectedCategory = 0;
    assetCatalogue.categorySelection.setAt(std::size_t{0}, 20);
    gm::Runner& r = *runner_;
    r.mouseMove(410, 300);
    // Shift goes down a frame before the button, so the press already finds it held.
    r.keyDown(gm::vk_shift);
    ASSERT_TRUE(r.step());
    r.mouseDown(gm::mb_left);
    ASSERT_TRUE(r.step());
    r.mouseMove(410 + c.distance, 300);
    ASSERT_TRUE(r.step());
    r.mouseUp(gm::mb_left);
    r.keyUp(gm::vk_shift);
    ASSERT_TRUE(r.step(2));
    EXPECT_EQ(builder_->didShiftDraw, c.done) << c.distance;
    EXPECT_EQ(t.completedTask, c.done) << c.distance;
    // It waits for the checkmark.
    EXPECT_EQ(t.phase, 23);
    forward(t);
    EXPECT_FALSE(builder_->tutorialCanShiftDraw);
    EXPECT_FALSE(builder_->tutorialCanPlace);
  }
}

// 25 deleted tiles end the task at once and 16 are enough after 300 frames, but 15 are not even
// after 400.
TEST_F(TutorialTileSteps, TheDeleteTaskNeeds25TilesOr16After300Frames) {
  // Only the count matters here: the builder's own handlers sit the frames out.
  builderFrame = testsupport::quietBuilderFrame();
  struct Case {
    int deleted;
    long frames;  // frames run after the deleting
    bool ends;
  } cases[] = {{15, 400, false}, {16, 0, false}, {16, 300, true}, {25, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deleted) + " deleted, " + std::to_string(c.frames) + " frames");
    objTutorial& t = enterScript();
    // Tiles deleted before the task do not count.
    builder_->tutorialCountTiles = true;
    // Fills columns 2 to 21 of rows 4 and 5. One tile is removed while counting is still on, so
    // the task starts from 39 and must measure from there, not from 40.
    for (int i = 0; i < 40; ++i) placeTile(2 + i % 20, 4 + i / 20);
    remove(2, 4);
    builder_->tutorialCountTiles = false;
    goTo(t, 26);
    EXPECT_EQ(t.startTileCount, 39);
    EXPECT_TRUE(builder_->tutorialCanDelete);
    EXPECT_FALSE(builder_->tutorialCanPlace);
    // Starts at 1 because the tile of i = 0 is already gone. For i = 20 the cell is (2, 5), the
    // start of the second row.
    for (int i = 1; i <= c.deleted; ++i) remove(2 + i % 20, 4 + i / 20);
    // Every case gets this one frame, so 0 frames means that the task is checked once after the
    // deleting.
    ASSERT_TRUE(runner_->step());
    if (c.frames > 0) {
      ASSERT_TRUE(runner_->step(c.frames));
    }
    EXPECT_EQ(t.phase, c.ends ? 27 : 26);
    if (c.ends) {
      EXPECT_FALSE(builder_->tutorialCanDelete);
      EXPECT_FALSE(builder_->tutorialCountTiles);
    }
  }
}

TEST_F(TutorialTileSteps, TheDragSelectTaskNeedsADeletedTileOrAMovedSelection) {
  objTutorial& t = enterScript();
  // Counting is switched on by hand for the two tiles, so that the task starts from a count of 2
  // and a deletion can take it below that.
  builder_->tutorialCountTiles = true;
  placeTile(3, 5);
  placeTile(4, 5);
  builder_->tutorialCountTiles = false;
  goTo(t, 30);
  EXPECT_TRUE(builder_->tutorialCanMultiSelect);
  EXPECT_FALSE(builder_->tutorialMovedMultiAssets);
  EXPECT_EQ(t.startTileCount, 2);
  // A selection alone does not do.
  builder_->selectedMultiAssets = true;
  EXPECT_FALSE(done(t, 30));
  // Deleting a tile out of it does; placing it back takes that away again.
  remove(3, 5);
  EXPECT_TRUE(done(t, 30));
  placeTile(3, 5);
  EXPECT_FALSE(done(t, 30));
  // A moved selection does, and stays done.
  builder_->tutorialMovedMultiAssets = true;
  EXPECT_TRUE(done(t, 30));
  // The end clears the selection and shuts the tools, but leaves tutorialMovedMultiAssets set.
  forward(t);
  EXPECT_FALSE(builder_->selectedMultiAssets);
  EXPECT_EQ(builder_->selectedObject, 0);
  EXPECT_FALSE(builder_->tutorialCanMultiSelect);
  EXPECT_FALSE(builder_->tutorialCountTiles);
  EXPECT_TRUE(builder_->tutorialMovedMultiAssets);
}

TEST_F(TutorialTileSteps, ADragSelectionDeletedOrMovedInTheBuilderDoesTheDragSelectTask) {
  for (const bool moveIt : {false, true}) {
    SCOPED_TRACE(moveIt ? "moved" : "deleted");
    objTutorial& t = enterScript();
    for (double c = 10; c <= 12; ++c) placeTile(c, 10);
    goTo(t, 30);
    // The drag runs one cell outside the tiles on each side, from (9, 9) to (13, 11), so that the
    // row of three at (10 to 12, 10) lies well within it.
    drag(gm::vk_control, 9, 9, 13, 11);
    EXPECT_TRUE(builder_->selectedMultiAssets);
    frames();
    EXPECT_FALSE(t.completedTask);
    if (moveIt) {
      // Without a key, a drag that starts on a selected tile carries the selection along. The
      // count ends up where it was, so only the moved flag can complete the task.
      drag(0, 11, 10, 11, 14);
      EXPECT_TRUE(builder_->tutorialMovedMultiAssets);
      EXPECT_EQ(t.tileCount, t.startTileCount);
    } else {
      runner_->keyPress(static_cast<int>(kDeleteKey));
      frames(2);
      EXPECT_LT(t.tileCount, t.startTileCount);
    }
    frames();
    EXPECT_TRUE(t.completedTask);
  }
}

// Net means that the tile has to stay: placing one completes the task, and removing it takes that
// back.
TEST_F(TutorialTileSteps, TheBrushAndCopyTasksNeedOneNetTile) {
  for (const int index : {33, 36}) {
    SCOPED_TRACE("step " + std::to_string(index));
    objTutorial& t = enterScript();
    goTo(t, index);
    EXPECT_TRUE(builder_->tutorialCountTiles);
    // The brush task shows the brush bar for good.
    EXPECT_EQ(builder_->hideBrushMenu, index != 33);
    EXPECT_FALSE(done(t, index));
    placeTile(6, 6);
    EXPECT_TRUE(done(t, index));
    remove(6, 6);
    EXPECT_FALSE(done(t, index));
  }
}

TEST_F(TutorialTileSteps, ABrushStrokeOrAPasteInTheBuilderDoesItsTask) {
  {
    SCOPED_TRACE("brush");
    objTutorial& t = enterScript();
    goTo(t, 33);
    assetCatalogue.selectedCategory = 0;
    assetCatalogue.categorySelection.setAt(std::size_t{0}, 20);
    // The stroke goes through the builder's own input handling, with no key held, and must raise
    // the count by itself.
    builder_->brushSize = 2;
    drag(0, 10, 10, 14, 10);
    EXPECT_GT(t.tileCount, t.startTileCount);
    frames();
    EXPECT_TRUE(t.completedTask);
  }
  {
    SCOPED_TRACE("paste");
    objTutorial& t = enterScript();
    // Placed before goTo, so these tiles belong to the starting count and only pasted ones can
    // raise it.
    for (double c = 10; c <= 12; ++c) placeTile(c, 10);
    goTo(t, 36);
    // As the brush task, skipped here, leaves it.
    builder_->hideBrushMenu = false;
    drag(gm::vk_control, 9, 9, 13, 11);
    ASSERT_TRUE(builder_->selectedMultiAssets);
    // The brush bar's copy icon, then its paste icon, where the arrows point
    // (the icons' middle stands 50 pixels right of the arrows' tip).
    EXPECT_EQ(call(t, 36, "arrowCondition"), gm::Value(0));
    // The arrows of this step point at x 1188, so the icons are clicked at 1188 + 50 = 1238, at
    // the arrows' heights of 455 and 380. arrowCondition gives the index of the arrow to show: 0
    // for copy, 1 for paste, -1 for none.
    clickAt(1238, 455);
    ASSERT_FALSE(gm::ds_list_empty(builderSession.copiedAssetList));
    EXPECT_EQ(call(t, 36, "arrowCondition"), gm::Value(1));
    EXPECT_EQ(t.tileCount, t.startTileCount);
    clickAt(1238, 380);
    ASSERT_TRUE(builder_->didPaste);
    EXPECT_EQ(call(t, 36, "arrowCondition"), gm::Value(-1));
    // Carried to another place and dropped there.
    pointAt(20, 16);
    frames(2);
    // Press and release each get a frame, as the builder reads its input once per frame.
    runner_->mouseDown(gm::mb_left);
    frames();
    runner_->mouseUp(gm::mb_left);
    frames(2);
    EXPECT_GT(t.tileCount, t.startTileCount);
    EXPECT_TRUE(t.completedTask);
  }
}

TEST_F(TutorialTileSteps, TheBrushArrowShowsWhileTheMenuIsShutAtSizeOne) {
  objTutorial& t = enterScript();
  goTo(t, 33);
  struct Case {
    double offset, size;
    bool shown;
  } cases[] = {{0, 1, true}, {-3, 1, true}, {12, 1, false}, {0, 2, false}, {30, 3, false}};
  for (const Case& c : cases) {
    // No frame runs between setting these and asking, so the builder cannot move the menu in the
    // meantime. An offset of 0 or below counts as shut, and a size above 1 hides the arrow even
    // then.
    builder_->brushMenuXOffset = c.offset;
    builder_->brushSize = c.size;
    EXPECT_EQ(call(t, 33, "arrowCondition").truthy(), c.shown) << c.offset << " " << c.size;
  }
}

TEST_F(TutorialTileSteps, TheCopyArrowGoesFromCopyToPasteAndIsGoneOncePasted) {
  objTutorial& t = enterScript();
  goTo(t, 36);
  EXPECT_FALSE(builder_->didPaste);
  // The handle may not lead to a list yet, and the calls below need one to clear and fill.
  if (!gm::listFromHandle(builderSession.copiedAssetList))
    builderSession.copiedAssetList = gm::ds_list_create();
  gm::ds_list_clear(builderSession.copiedAssetList);
  struct Case {
    bool selected, pasted, copied;
    double arrow;
  } cases[] = {{false, false, false, -1}, {false, false, true, -1}, {true, false, false, 0},
               {true, false, true, 1},    {true, true, true, -1},   {true, true, false, -1}};
  // Without a selection there is no arrow, even with something copied, and a paste removes it
  // whatever the list holds. Only whether the list is empty matters, so its single entry can be
  // any number.
  for (const Case& c : cases) {
    builder_->selectedMultiAssets = c.selected;
    builder_->didPaste = c.pasted;
    gm::ds_list_clear(builderSession.copiedAssetList);
    if (c.copied) gm::ds_list_add(builderSession.copiedAssetList, 1);
    EXPECT_EQ(call(t, 36, "arrowCondition"), gm::Value(c.arrow)) << c.selected << c.pasted << c.copied;
  }
  // The list hangs on builderSession rather than on this test, so the made-up entry is not left
  // behind in it.
  gm::ds_list_clear(builderSession.copiedAssetList);
}

}  // namespace
}  // namespace morvick
