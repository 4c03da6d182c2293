// The builder bar steps' block, and the tasks of placing the sound alarm, the
// drill face and lava and of moving the drill face's destination.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

using Cell = std::pair<double, double>;

// Adds a reading of the tile grid to the shared tutorial fixture. The tests jump to a step by its
// index in the list with goTo, run frames through runner_, and call a step's own functions through
// call. Those indexes are plain numbers here, so a step inserted earlier in the script shifts
// them.
class TutorialObjectSteps : public testsupport::TutorialStepsFixture {
 protected:
  // The cells of the tile grid holding entry 20, in pixels.
  static std::set<Cell> blockCells() {
    std::set<Cell> cells;
    for (double c = 0; c < gm::ds_grid_width(builderView.tileGrid); ++c)
      for (double r = 0; r < gm::ds_grid_height(builderView.tileGrid); ++r) {
        const gm::Value cell = tileGridCell(builderView.tileGrid, c, r);
        // A cell that is no array is skipped before its fourth element, the entry number, is read.
        // Column 8, row 7 comes out as (128, 112).
        if (cell.isArray() && cell.at(std::size_t{3}) == gm::Value(20)) cells.emplace(c * 16, r * 16);
      }
    return cells;
  }
};

TEST_F(TutorialObjectSteps, TheTransitionEmptiesTheChunkAndBuildsTheBlockColumnByColumn) {
  objTutorial& t = enterScript();
  // One tile and one object give the transition something to clear. The tile is of entry 20 like
  // the block's own, so if it survived it would show up in blockCells() as an extra cell at (400,
  // 320).
  placeAsset(400, 320, 0, 20);
  ASSERT_NE(placeAsset(400, 32, 2, 8), -4);
  // Moves the view off its resting place, so that the reset checked below is a real change.
  builderView.viewX = 300;
  builderView.viewY = 200;
  // Each tile the block gets, in turn, found as the cell that is new.
  static std::vector<Cell> order;
  // Static, so that the capture-free hook below can reach them; they also outlive one run of the
  // test, hence the clearing before use.
  static std::set<Cell> seen;
  order.clear();
  seen.clear();
  // Compares the whole grid with the cells already seen at every call. The order list is exact as
  // long as the hook runs after each single tile; several new cells in one call would be appended
  // in the set's sorted order instead.
  builderLinks.tutorialCountTiles = [](double) {
    for (const Cell& c : blockCells())
      if (seen.insert(c).second) order.push_back(c);
  };
  goTo(t, 40);
  builder_->tutorialCountTiles = true;
  // The flash covers the view in 20 frames, then uncovers it in 20 and moves on.
  ASSERT_TRUE(runner_->step(45));
  // Shut again before the checks, so that the hook's recording is limited to the transition.
  builder_->tutorialCountTiles = false;
  EXPECT_EQ(t.phase, 41);
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 0);
  // The view's corner ends up outside the chunk by the allowed margin on both axes, hence the
  // minus sign.
  EXPECT_EQ(builderView.viewX, -builderView.allowedPixelsOutsideChunk);
  EXPECT_EQ(builderView.viewY, -builderView.allowedPixelsOutsideChunk);
  std::set<Cell> expected;
  // 15 columns from 128 to 352 and 10 rows from 112 to 256 make the 150 tiles expected below.
  for (double x = 128; x < 368; x += 16)
    for (double y = 112; y < 272; y += 16) expected.emplace(x, y);
  EXPECT_EQ(blockCells(), expected);
  ASSERT_EQ(order.size(), 150u);
  EXPECT_EQ(order[0], Cell(128, 112));
  EXPECT_EQ(order[1], Cell(128, 128));
  // With ten rows to a column, the eleventh tile opens the second column at x 144. Building row by
  // row would have put it in the first row instead.
  EXPECT_EQ(order[10], Cell(144, 112));
  EXPECT_EQ(order[149], Cell(352, 256));
  // The next line has shown the builder bar.
  EXPECT_FALSE(builder_->hideBuilderBar);
}

TEST_F(TutorialObjectSteps, TheSoundAlarmHintsRingTheBlock) {
  objTutorial& t = enterScript();
  goTo(t, 43);
  const gm::Value hints = at(t, 43).member("placementHintPositions");
  ASSERT_EQ(hints.arrayLength(), 50u);
  // A row two tiles above the block and one on its bottom edge, column by
  // column; then a column left of it and one on its right edge, row by row.
  std::vector<Cell> expected;
  // Pairs for 15 columns give 30 positions and pairs for 10 rows give 20, which makes 50. The
  // order counts too, since the loop below compares index by index.
  for (double x = 128; x <= 352; x += 16) expected.insert(expected.end(), {{x, 80}, {x, 272}});
  for (double y = 112; y <= 256; y += 16) expected.insert(expected.end(), {{112, y}, {368, y}});
  ASSERT_EQ(expected.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(hints.at(i).at(std::size_t{0}), gm::Value(expected[i].first)) << i;
    EXPECT_EQ(hints.at(i).at(std::size_t{1}), gm::Value(expected[i].second)) << i;
  }
  // A second start rewrites them in place.
  call(t, 43, "onStart");
  EXPECT_EQ(at(t, 43).member("placementHintPositions").arrayLength(), 50u);
}

TEST_F(TutorialObjectSteps, TheSoundAlarmHintsShowAfter240IdleFramesOnTheEnemyPage) {
  // Only the idle count matters here: the builder's own handlers sit the frames out.
  builderFrame = testsupport::quietBuilderFrame();
  objTutorial& t = enterScript();
  goTo(t, 43);
  EXPECT_TRUE(builder_->tutorialCanPlaceEnemy);
  EXPECT_TRUE(call(t, 43, "arrowCondition").truthy());
  assetCatalogue.selectedCategory = 2;
  EXPECT_FALSE(call(t, 43, "arrowCondition").truthy());
  // One frame short of the limit, so the hint must still be hidden; the single step after it
  // reaches 240 and shows it.
  ASSERT_TRUE(runner_->step(239));
  EXPECT_EQ(t.timerBeforeEnemyPlaced, 239);
  EXPECT_FALSE(call(t, 43, "showPlacementHintCondition").truthy());
  ASSERT_TRUE(runner_->step());
  EXPECT_TRUE(call(t, 43, "showPlacementHintCondition").truthy());
  // Another page starts the count again.
  assetCatalogue.selectedCategory = 0;
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(call(t, 43, "showPlacementHintCondition").truthy());
  assetCatalogue.selectedCategory = 2;
  // The full 240 frames are needed again, because the visit to page 0 threw away the earlier
  // count.
  ASSERT_TRUE(runner_->step(240));
  EXPECT_TRUE(call(t, 43, "showPlacementHintCondition").truthy());
  // An object placed hides them.
  placeAsset(400, 96, 2, 8);
  ASSERT_TRUE(runner_->step());
  EXPECT_FALSE(call(t, 43, "showPlacementHintCondition").truthy());
}

TEST_F(TutorialObjectSteps, OneSoundAlarmWaitsForTheCheckmarkTheSixthObjectMovesOnByTwo) {
  objTutorial& t = enterScript();
  goTo(t, 43);
  assetCatalogue.selectedCategory = 2;
  placeAsset(400, 96, 2, 8);
  ASSERT_TRUE(runner_->step(3));
  EXPECT_TRUE(t.completedTask);
  EXPECT_EQ(t.phase, 43);
  // Four more, at x 432 to 528, bring the count to five. The task is already complete by then but
  // stays on step 43, as five is still below the limit.
  for (int i = 1; i < 5; ++i) placeAsset(400 + 32 * i, 96, 2, 8);
  ASSERT_TRUE(runner_->step(3));
  EXPECT_EQ(t.phase, 43);
  // The sixth: on at once, past the step that is never shown.
  EXPECT_EQ(t.assetCount, 5);
  placeAsset(400, 32, 2, 8);
  // The count rises within placeAsset itself, before a frame has run; the step notices it on the
  // next frame and moves from 43 to 45.
  EXPECT_EQ(t.assetCount, 6);
  ASSERT_TRUE(runner_->step());
  EXPECT_EQ(t.phase, 45);
  EXPECT_FALSE(builder_->tutorialCanPlaceEnemy);
  EXPECT_FALSE(builder_->tutorialCountAssets);
  EXPECT_FALSE(t.registerTimerBeforeEnemyPlaced);
}

TEST_F(TutorialObjectSteps, TheSoundAlarmsCheckmarkAlsoSkipsTheHiddenStep) {
  objTutorial& t = enterScript();
  goTo(t, 43);
  // One object is enough for the checkmark, so this takes the other way out of step 43: the user's
  // click rather than the sixth object.
  placeAsset(400, 32, 2, 8);
  ASSERT_TRUE(runner_->step());
  ASSERT_TRUE(t.completedTask);
  // What the checkmark's click calls.
  forward(t);
  EXPECT_EQ(t.phase, 45);
}

TEST_F(TutorialObjectSteps, TheHiddenStepWouldLeadBackToTheSoundAlarm) {
  objTutorial& t = enterScript();
  // Reached by a direct jump, since both ways out of step 43 pass over 44. Its own forward goes
  // one step back.
  goTo(t, 44);
  forward(t);
  EXPECT_EQ(t.phase, 43);
}

TEST_F(TutorialObjectSteps, TheDrillFaceTaskEndsOnTheFrameOneIsPlaced) {
  objTutorial& t = enterScript();
  goTo(t, 46);
  EXPECT_FALSE(builder_->hideBuilderBar);
  EXPECT_TRUE(builder_->tutorialCanPlaceEnemyOnlyShieldFace);
  EXPECT_TRUE(builder_->tutorialRegisterLastAsset);
  const double drill = placeAsset(320, 160, 2, 10);
  ASSERT_NE(drill, -4);
  ASSERT_TRUE(runner_->step());
  EXPECT_EQ(t.phase, 47);
  // The step has moved on by itself, so no checkmark is left waiting for a click.
  EXPECT_FALSE(t.completedTask);
  EXPECT_EQ(t.lastAssetID, drill);
  // Besides the gates, the end of the task drops any move in progress, and the selection checked
  // below is cleared as well, so the new drill face is neither carried nor selected in the next
  // step.
  for (bool gate : {builder_->tutorialCanMoveCamera, builder_->tutorialCanPlaceEnemyOnlyShieldFace,
                    builder_->tutorialCanOpenEnemyMenu, builder_->tutorialCountAssets,
                    builder_->tutorialRegisterLastAsset, builder_->movingObject})
    EXPECT_FALSE(gate);
  EXPECT_EQ(builder_->selectedObject, 0);
  EXPECT_FALSE(builder_->hideBuilderBar);
}

TEST_F(TutorialObjectSteps, TheMenuTasksPointAtTheBarThenAtTheirEntry) {
  objTutorial& t = enterScript();
  // The offset at which the bar counts as fully out; half of it stands for a bar still sliding.
  const double open = gm::sprite_get_xoffset(1);
  struct Case {
    // The arrow is the index of the one to show: 0 for the bar, 1 for the entry in the open menu,
    // -1 for none.
    double offset, category, entry, arrow;
  };
  // The category and entry are the same pair that placeAsset takes: 2 and 10 for the drill face, 3
  // and 16 for lava.
  for (const auto& [index, category, entry] : {std::tuple{46, 2.0, 10.0}, std::tuple{53, 3.0, 16.0}}) {
    // With the bar in, arrow 0 shows until both the page and the entry are right, then none. While
    // it slides there is none, and once it is out arrow 1 shows even if the entry is already
    // chosen. The last case has the right entry remembered but another page selected, which is not
    // enough.
    const Case cases[] = {{0, 0, 0, 0},
                          {0, category, 0, 0},
                          {0, category, entry, -1},
                          {open / 2, 0, 0, -1},
                          {open, 0, 0, 1},
                          {open, category, entry, 1},
                          {0, category == 2 ? 3.0 : 2.0, entry, 0}};
    for (const Case& c : cases) {
      builder_->barXOffset = c.offset;
      assetCatalogue.selectedCategory = c.category;
      // The selection is kept per category, so this sets the entry of the task's own page even
      // when the case has another page in front.
      assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(category), c.entry);
      EXPECT_EQ(call(t, index, "arrowCondition"), gm::Value(c.arrow))
          << index << ": " << c.offset << " " << c.category << " " << c.entry;
    }
  }
}

class TutorialDestination : public TutorialObjectSteps {
 protected:
  // Goes through step 46 and places the drill face there, so that the tutorial registers it as the
  // last asset, which a direct jump to 50 would miss. The checks are EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  objTutorial& atDestinationTask() {
    objTutorial& t = enterScript();
    goTo(t, 46);
    drill_ = placeAsset(320, 160, 2, 10);
    EXPECT_TRUE(runner_->step());
    goTo(t, 50);
    d_ = gm::instance<objBuilderPlacedObject>(drill_);
    EXPECT_NE(d_, nullptr);
    // The destination starts on the drill face itself, so the task begins undone whatever placing
    // it had set.
    d_->anchorX = d_->x;
    d_->anchorY = d_->y;
    return t;
  }
  double drill_ = -4;
  objBuilderPlacedObject* d_ = nullptr;
};

TEST_F(TutorialDestination, TheAnchorMustBeLetGoAtAnotherX) {
  objTutorial& t = atDestinationTask();
  EXPECT_TRUE(builder_->tutorialCanSelectPlacedShieldFace);
  struct Case {
    double dx, dy;
    bool dragging, selected;
    bool done;
    // Three things are shown: a move of 48 in y alone does not count, a move in x does not count
    // while the anchor is still held, and once it is let go the selection no longer matters. Arrow
    // 0 goes with an unselected drill face, 1 with a selected one, and -1 with dragging or a
    // finished task.
    double arrow;
  } cases[] = {
      {0, 0, false, false, false, 0}, {0, 0, false, true, false, 1},  {0, 48, false, true, false, 1},
      {32, 0, true, true, false, -1}, {32, 0, false, true, true, -1}, {-16, 32, false, false, true, -1},
  };
  for (const Case& c : cases) {
    d_->anchorX = d_->x + c.dx;
    d_->anchorY = d_->y + c.dy;
    builder_->selectingAnchorPoint = c.dragging;
    builder_->selectedObject = c.selected;
    EXPECT_EQ(call(t, 50, "checkCompletion").truthy(), c.done) << c.dx << " " << c.dy << " " << c.dragging;
    EXPECT_EQ(call(t, 50, "arrowCondition"), gm::Value(c.arrow)) << c.dx << " " << c.dy << " " << c.dragging;
  }
  builder_->selectingAnchorPoint = false;
  // Leaving the step runs its end, which must shut the gates for selecting and for the camera.
  forward(t);
  EXPECT_FALSE(builder_->tutorialCanSelectPlacedShieldFace);
  EXPECT_FALSE(builder_->tutorialCanMoveCamera);
}

// The four arrow positions (x0, x1, y0, y1) as the overlay asks for them.
std::vector<gm::Value> destinationArrows(objTutorial& t) {
  const gm::Value s = t.phases.at(std::size_t{50});
  std::vector<gm::Value> out;
  // The position functions are called with the tutorial as the current instance and its id as the
  // argument. The loops give both x values first, then both y values.
  gm::with(t, [&](gm::Instance&) {
    for (const char* member : {"arrowX", "arrowY"})
      for (std::size_t i = 0; i < 2; ++i) out.push_back(s.member(member).at(i)(t.id()));
  });
  return out;
}

TEST_F(TutorialDestination, TheArrowsFollowTheDrillFaceAtAnyZoomAndPan) {
  objTutorial& t = atDestinationTask();
  // The mask's corner is the object's position plus the mask's offset. Its size is held in tiles,
  // so it is multiplied by 16 to get chunk pixels.
  const double left = d_->x + d_->maskOriginXOffset, top = d_->y + d_->maskOriginYOffset;
  const double width = d_->maskWidth * 16, height = d_->maskHeight * 16;
  for (const double zoom : {1.0, 2.0, 3.0})
    for (const auto& [vx, vy] : {std::pair{40.0, 24.0}, std::pair{0.0, 0.0}, std::pair{216.0, 104.0}}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + " view " + std::to_string(vx) + "," + std::to_string(vy));
      builderView.builderViewZoom = zoom;
      builderView.viewX = vx;
      builderView.viewY = vy;
      // Surface pixels from the view's corner: (p - view) x zoom; 4 surface
      // pixels under the mask, 16 chunk pixels above it.
      const double centre = (left + gm::round(width / 2) - vx) * zoom;
      // Both arrows share the centre's x. With zoom 2 and the view at 40, a centre at chunk x 340
      // lands on surface x 600. The gap below the mask stays 4 at any zoom, while the 16 above it
      // grows to 32.
      const std::vector<gm::Value> expected = {gm::Value(centre), gm::Value(centre),
                                               gm::Value((top + height - vy) * zoom + 4),
                                               gm::Value((top - 16 - vy) * zoom)};
      EXPECT_EQ(destinationArrows(t), expected);
    }
  // builderView is global and outlives this test, so the zoom is put back.
  builderView.builderViewZoom = 2;
}

TEST_F(TutorialDestination, AVanishedDrillFaceLeavesNothingToPointAtAndLetsTheUserGoOn) {
  objTutorial& t = atDestinationTask();
  // From here d_ points at a destroyed instance and must not be read; the checks go through the
  // tutorial instead.
  gm::instance_destroy(*d_);
  ASSERT_TRUE(runner_->step(3)) << runner_->error();
  EXPECT_EQ(call(t, 50, "arrowCondition"), gm::Value(-1));
  // With no drill face to measure, the four positions fall back to 0 instead of failing, and the
  // arrow index of -1 keeps them from being shown.
  EXPECT_EQ(destinationArrows(t), std::vector<gm::Value>(4, gm::Value(0)));
  EXPECT_TRUE(t.completedTask);
  // The loss completes the task but does not move it on; the user still confirms, as after a
  // normal finish.
  EXPECT_EQ(t.phase, 50);
  forward(t);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  EXPECT_EQ(t.phase, 51);
}

TEST_F(TutorialObjectSteps, OneLavaDoesTheLavaTaskAndTheCheckmarkEndsIt) {
  objTutorial& t = enterScript();
  goTo(t, 53);
  for (bool gate : {builder_->tutorialCanPlaceLevelObjectOnlyLava, builder_->tutorialCanSelectPlacedLava,
                    builder_->tutorialCanOpenLevelObjectMenu, builder_->tutorialCountAssets,
                    builder_->tutorialRegisterLastAsset})
    EXPECT_TRUE(gate);
  EXPECT_FALSE(t.registerTimerBeforeEnemyPlaced);
  placeAsset(320, 320, 3, 16);
  ASSERT_TRUE(runner_->step());
  EXPECT_TRUE(t.completedTask);
  // Placed after the task is complete: the step stays at 53 and still registers new objects, so
  // lastAssetID follows the second lava.
  const double second = placeAsset(400, 320, 3, 16);
  ASSERT_TRUE(runner_->step(5));
  EXPECT_EQ(t.phase, 53);
  EXPECT_EQ(t.lastAssetID, second);
  builder_->selectedObject = 1;
  forward(t);
  // The gates stay open until the step is left, so they are checked after forward.
  EXPECT_FALSE(builder_->tutorialCanPlaceLevelObjectOnlyLava);
  EXPECT_FALSE(builder_->tutorialRegisterLastAsset);
}

}  // namespace
}  // namespace morvick
