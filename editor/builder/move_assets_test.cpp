// Moving in real builder frames: the grab, the drag, the drop and its undo
// entry, deleting during a move, and moving one object's data.
#include "editor/builder/move_assets.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/builder/builder_links.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/selection.h"
#include "editor/builder/tile_layers.h"

namespace morvick {
namespace {

using gm::Value;

// Each helper sets the mouse state first and then runs a frame, so the builder's step sees
// position and button together. Tests compare the state before and after such frames. The values
// -4 in ids and grid cells stand for no instance or no tile, as in `movingObjectID` when nothing
// is grabbed alone.
class MoveAssets : public testsupport::DeleteMoveFixture {
 protected:
  // Moves the mouse before the button goes down, because the grab takes its offset from the mouse
  // position in that same frame. The button stays down until `release`, so a following `moveTo` is
  // a drag.
  void press(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(gm::mb_left);
    runner_->step();
  }
  // Leaves the button as it is. After a `release` over an invalid place the move is still on, so
  // this also carries the assets with the button up.
  void moveTo(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->step();
  }
  // The drop happens inside this step, at the last mouse position. If an asset may not stand
  // there, `movingObject` stays true afterwards.
  void release() {
    runner_->mouseUp(gm::mb_left);
    runner_->step();
  }
  // The order is left, right, top, bottom, so a lone tile at x 80 and y 48 reads as 80, 96, 48,
  // 64.
  std::vector<double> border() const {
    return {builder_->multiSelectBorderLeft, builder_->multiSelectBorderRight, builder_->multiSelectBorderTop,
            builder_->multiSelectBorderBottom};
  }
  static Value cell(double grid, double c, double r) { return gm::ds_grid_get(grid, c, r); }
  // The cell must hold a tile, since an empty one holds -4 and has no fields. Fields 0 and 1 are
  // the tile's x and y. Field 7 is 1 where it may stand and 2 where it may not during a drag.
  // Field 8 is the horizontal distance it has been dragged, back at 0 after the drop.
  static double field(double grid, double c, double r, std::size_t i) {
    return cell(grid, c, r).at(i).asReal();
  }
  // An undo entry is a list of actions, and an action is an array whose first value is its kind.
  // The kinds met here are 0 for a pasted object, 1 for a deleted object, 2 for a single object's
  // move, 3 for a tile placement, 4 for a deleted tile and 5 for a tile's move.
  static Value action(double entry, double i) { return gm::ds_list_find_value(entry, i); }
};

// A press is tested against the multi-selection before any lone object. While a selection exists,
// pressing elsewhere either keeps it (Control, copy icon) or drops it, and the lone object can be
// grabbed once the selection is gone.
TEST_F(MoveAssets, APressGrabsTheSelectionTheObjectAloneOrDropsTheSelection) {
  testsupport::TestRecord aloof(2, 900, {{"selectable", false}});
  testsupport::TestRecord enemy(2, 901, {});
  const double member = place(64, 64), lone = place(160, 64, 2, 901);
  putTile(builderView.tileGrid, 5, 5);
  selectRect(60, 60, 90, 84);  // the member and the tile at (5, 5)
  ASSERT_TRUE(builder_->selectedMultiAssets);
  struct Case {
    const char* name;
    double x, y;
    bool control, brush, copyIcon;
    bool moving, selection;
    // Stays -4 in every row: a group drag is marked by `movingObject` together with
    // `selectedMultiAssets`, not by an id.
    double grabbed;  // movingObjectID after the press
  };
  const Case cases[] = {
      {"a member under Control and a brush, not selectable", 70, 70, true, true, false, true, true, -4},
      {"a selected tile inside the border", 85, 70, false, false, false, true, true, -4},
      {"Control on a lone object", 165, 70, true, false, false, false, true, -4},
      {"empty space on the copy icon", 300, 200, false, false, true, false, true, -4},
      {"empty space", 300, 200, false, false, false, false, false, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size 3 would refuse a lone object, as the next test shows for size 2, yet it does not stop
    // the grab of a selected member.
    builder_->brushEnabled = c.brush;
    builder_->brushSize = c.brush ? 3 : 1;
    builder_->mouseOnCopyIcon = c.copyIcon;
    if (c.control) runner_->keyDown(gm::vk_control);
    gm::audio::clearRecord();
    press(c.x, c.y);
    EXPECT_EQ(builder_->movingObject, c.moving);
    EXPECT_EQ(builder_->selectedMultiAssets, c.selection);
    EXPECT_EQ(builder_->movingObjectID, c.grabbed);
    EXPECT_TRUE(sounds(kGrabSound).empty());
    release();  // the selection put down where it was
    if (c.control) runner_->keyUp(gm::vk_control);
    // Puts back the flag alone, not the list behind it. The row that really deselects therefore
    // comes last, where no later row needs the selection.
    builder_->selectedMultiAssets = true;
  }
  builder_->brushEnabled = false;
  builder_->mouseOnCopyIcon = false;
  builderDeselectMultiAssets();
  // The same point as in the Control row, which grabbed nothing. With no selection and no Control
  // the object is now taken by id, and the grab sound plays, which a group grab does not do.
  press(165, 70);
  EXPECT_TRUE(builder_->movingObject);
  EXPECT_EQ(builder_->movingObjectID, lone);
  EXPECT_EQ(sounds(kGrabSound).size(), 1u);
  release();
  EXPECT_TRUE(gm::instance_exists(Value(member)));
}

// Every row changes one condition from a state in which the grab works, so a failure points at
// that condition. Selection and movement are checked apart because the shield-face step allows the
// first without the second.
TEST_F(MoveAssets, ALoneObjectIsGrabbedOnlyWhenEveryConditionHoldsAndEveryRunEndsAllowingTheNext) {
  testsupport::TestRecord enemy(2, 901, {});
  testsupport::TestRecord aloof(2, 902, {{"selectable", false}});
  testsupport::TestRecord shieldFace(2, 10, {});
  testsupport::TestRecord lava(3, 16, {});
  const double lone = place(160, 64, 2, 901), fixed = place(160, 128, 2, 902);
  const double face = place(224, 64, 2, 10), pool = place(288, 64, 3, 16);
  runner_->step();
  struct Case {
    const char* name;
    // Runs after `canSelectAsset` has been set to true, so a row can veto the grab by setting it
    // to false for the coming frame.
    std::function<void(objBuilderGlobal&)> set;
    double target;
    bool selected, moving;
    bool canSelectAfter;  // every run past the gate ends allowing the next
  };
  const Case cases[] = {
      {"nothing in the way", [](objBuilderGlobal&) {}, lone, true, true, true},
      {"the options window's veto", [](objBuilderGlobal& b) { b.canSelectAsset = false; }, lone, false, false,
       true},
      {"over the asset bar", [](objBuilderGlobal& b) { b.mouseOnBar = true; }, lone, false, false, true},
      {"over the brush menu", [](objBuilderGlobal& b) { b.mouseOnBrushMenu = true; }, lone, false, false,
       true},
      {"a brush of one cell",
       [](objBuilderGlobal& b) {
         b.brushEnabled = true;
         b.brushSize = 1;
       },
       lone, true, true, true},
      {"a brush of two cells",
       [](objBuilderGlobal& b) {
         b.brushEnabled = true;
         b.brushSize = 2;
       },
       lone, false, false, true},
      {"a record not selectable", [](objBuilderGlobal&) {}, fixed, false, false, true},
      {"the shield-face step, another enemy",
       [](objBuilderGlobal& b) { b.tutorialCanSelectPlacedShieldFace = true; }, lone, false, false, true},
      {"the shield-face step, the shield face: selected, not moved",
       [](objBuilderGlobal& b) { b.tutorialCanSelectPlacedShieldFace = true; }, face, true, false, true},
      {"the lava step, an enemy", [](objBuilderGlobal& b) { b.tutorialCanSelectPlacedLava = true; }, lone,
       false, false, true},
      {"the lava step opens the gate for the lava",
       [](objBuilderGlobal& b) {
         // With the editor closed the lava flag alone lets the step run. The last row closes the
         // editor without that flag, and there the step is refused.
         builderSession.canUseEditor = false;
         b.tutorialCanSelectPlacedLava = true;
         b.canSelectAsset = true;
       },
       pool, true, true, true},
      {"a switched-off layer",
       [](objBuilderGlobal&) {
         // The row sets advanced mode along with the switched-off entry; the rows before it run
         // with every layer on and `advancedMode` at 0.
         editorSettings.advancedMode = 1;
         assetCatalogue.layerEnabled = Value::array({true, true, true, false, true});
       },
       lone, false, false, true},
      {"the gate refuses: the veto stays",
       [](objBuilderGlobal& b) {
         // A refused step never reaches the line that allows selecting again, so the false set
         // here is still false after the press. The options window row has the same veto but an
         // open gate, and there the value is true afterwards.
         builderSession.canUseEditor = false;
         b.canSelectAsset = false;
       },
       lone, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    builder_->canSelectAsset = true;  // as the last run left it
    c.set(*builder_);
    gm::audio::clearRecord();
    const auto* o = object(c.target);
    // The offset (5, 6) lies inside the object, and releasing at the same point gives the same
    // tile again, so the drop changes nothing.
    press(o->x + 5, o->y + 6);
    EXPECT_EQ(builder_->selectedObjectID, c.selected ? c.target : -4);
    EXPECT_EQ(builder_->movingObject, c.moving);
    EXPECT_EQ(builder_->movingObjectID, c.moving ? c.target : -4);
    // The sound goes with the selection, not the movement: the shield face is selected without
    // being moved and still plays it once.
    EXPECT_EQ(sounds(kGrabSound).size(), c.selected ? 1u : 0u);
    EXPECT_EQ(builder_->canSelectAsset, c.canSelectAfter);
    release();  // put down where it was: no entry
    EXPECT_EQ(entries(), 0);
    // Undoes whatever the row changed. A closed gate, a tutorial flag or a wide brush left over
    // would refuse the next row's grab for the wrong reason.
    builderSession.canUseEditor = true;
    editorSettings.advancedMode = 0;
    assetCatalogue.layerEnabled = Value::array({true, true, true, true, true});
    builder_->mouseOnBar = builder_->mouseOnBrushMenu = builder_->brushEnabled = false;
    builder_->brushSize = 1;
    builder_->tutorialCanSelectPlacedShieldFace = builder_->tutorialCanSelectPlacedLava = false;
    builder_->selectedObject = 0;
    builder_->selectedObjectID = builder_->movingObjectID = -4;
  }
}

// The object's place is the mouse minus the grab offset, rounded to whole 16-pixel tiles with
// halves going to the even number. Mouse x 78 gives 72 / 16 = 4.5, so tile 4 and x 64; mouse x 94
// gives 88 / 16 = 5.5, so tile 6 and x 96.
TEST_F(MoveAssets, ASingleDragSnapsToTheNearestTileAndRecordsItsMove) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(64, 64);
  objBuilderPlacedObject& o = *object(id);
  press(70, 70);   // offset (6, 6)
  moveTo(78, 70);  // 4.5 tiles: the even 4
  EXPECT_EQ(o.x, 64);
  moveTo(94, 70);  // 5.5 tiles: 6
  EXPECT_EQ(o.x, 96);
  EXPECT_EQ(o.drawBackgroundMaskColor, builder_->assetIconSelectedCol);
  release();
  EXPECT_FALSE(builder_->movingObject);
  ASSERT_EQ(entries(), 1);
  // The action holds the place the object came from, not where it went: undoing needs the old (64,
  // 64), and the object itself knows the new place.
  EXPECT_EQ(action(newest(), 0).elements(), (std::vector<Value>{2, id, 64, 64}));
  EXPECT_EQ(sounds(kDropSound).size(), 1u);
  // The drop also refiles the object's data under its new cell: 96 / 16 = 6 and 64 / 16 = 4.
  EXPECT_EQ(gm::ds_list_size(gm::ds_grid_get(builderView.builderGrid, 6, 4).asReal()), 1);
  // Put down where it was picked up: no entry.
  press(100, 70);
  release();
  EXPECT_EQ(entries(), 1);
}

// The anchor moves by the same distance as its object and is checked against the chunk too. From
// 16, one tile left gives 0, which is valid; from 15 it gives -1, which blocks the drop although
// the object itself, at x 32, is inside.
TEST_F(MoveAssets, AnAnchorOnTheChunkEdgeIsValidOnePixelOutBlocksTheDrop) {
  testsupport::TestRecord bolt(2, 900, {{"anchorPointType", 0}});
  const double id = place(64, 64);
  objBuilderPlacedObject& o = *object(id);
  o.anchorX = 16, o.anchorY = 64;
  press(70, 70);
  moveTo(54, 70);  // one tile left: the anchor at x 0
  release();
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_EQ(o.anchorX, 0);
  o.anchorX = 15;
  press(54, 70);
  moveTo(38, 70);  // the anchor one pixel out
  release();
  EXPECT_TRUE(builder_->movingObject);  // released over an invalid place: it follows on
  EXPECT_EQ(o.drawBackgroundMaskColor, builder_->errorCol);
  moveTo(54, 70);  // back where it may stand: dropped without a click
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_EQ(o.x, 48);
  // The way out and the way back cancel, 15 - 16 + 16, so a refused place leaves no trace in the
  // anchor.
  EXPECT_EQ(o.anchorX, 15);
}

// A group moves by the mouse's distance from the press point, rounded down to whole tiles, unlike
// a single drag, which rounds to the nearest. From x 52, mouse 51 is -1 pixel and gives -1 tile;
// mouse 67 is +15 and gives 0; mouse 20 is -32 and gives -2.
TEST_F(MoveAssets, AMultiDragMovesByWholeTilesAndOneInvalidAssetMarksAll) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(48, 64);
  objBuilderPlacedObject& o = *object(id);
  putTile(builderView.tileGrid, 1, 5);  // at x 16: two tiles left of it lie outside the chunk
  selectRect(20, 60, 60, 84);
  press(52, 70);
  moveTo(51, 70);  // one pixel left: a whole tile
  EXPECT_EQ(o.x, 32);
  // The tile stays in its grid cell (1, 5) during the whole drag; just its offset field follows
  // the mouse.
  EXPECT_EQ(field(builderView.tileGrid, 1, 5, 8), -16);
  moveTo(67, 70);  // 15 right: nothing
  EXPECT_EQ(o.x, 48);
  EXPECT_EQ(field(builderView.tileGrid, 1, 5, 8), 0);
  moveTo(20, 70);  // the tile past the chunk's left edge
  EXPECT_EQ(field(builderView.tileGrid, 1, 5, 7), 2);
  // The object would stand at x 16, inside the chunk, but the tile at -16 does not fit, and one
  // misfit colours the whole group.
  EXPECT_EQ(o.drawBackgroundMaskColor, builder_->errorCol);
  release();
  EXPECT_TRUE(builder_->movingObject);
  moveTo(52, 70);
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_EQ(field(builderView.tileGrid, 1, 5, 7), 1);
}

// The mouse travels (+32, -16), which is two columns right and one row up, so cell (5, 3) becomes
// (7, 2). The selection survives the drop, so its list entry and border must be rewritten as well,
// or the next grab would look for the tile in the old cell.
TEST_F(MoveAssets, ADroppedTileTakesItsNewCellAndTheBorderFollows) {
  putTile(builderView.tileGrid, 5, 3);
  selectRect(82, 34, 94, 46);
  ASSERT_EQ(border(), (std::vector<double>{80, 96, 48, 64}));
  press(88, 40);
  moveTo(120, 24);  // (+32, -16)
  release();
  EXPECT_FALSE(hasTile(builderView.tileGrid, 5, 3));
  ASSERT_TRUE(hasTile(builderView.tileGrid, 7, 2));
  EXPECT_EQ(field(builderView.tileGrid, 7, 2, 0), 112);
  EXPECT_EQ(field(builderView.tileGrid, 7, 2, 1), 32);
  EXPECT_EQ(field(builderView.tileGrid, 7, 2, 8), 0);
  // The last two values of a selected tile's entry are its column and row.
  EXPECT_EQ(gm::ds_list_find_value(builder_->multiSelectAssetList, 0).elements(),
            (std::vector<Value>{0, 1, 7, 2}));
  EXPECT_EQ(border(), (std::vector<double>{112, 128, 32, 48}));
  EXPECT_EQ(sounds(kDropSound).size(), 1u);
  ASSERT_EQ(entries(), 1);
  // Kind 5 names the old cell first, then the new one.
  EXPECT_EQ(action(newest(), 0).elements(), (std::vector<Value>{5, 5, 3, 7, 2, -4}));
}

// Source and target cells overlap: 5 goes to 6, 6 to 7 and 8 to 9. Writing a tile to its target
// before the neighbour there has been lifted would lose the neighbour, so all three must arrive.
TEST_F(MoveAssets, ARowMovedAlongItselfKeepsEveryTileAndSkipsAnEmptiedCell) {
  for (double c : {5, 6, 7, 8}) putTile(builderView.tileGrid, c, 3);
  selectRect(82, 34, 140, 46);
  gm::ds_grid_set(builderView.tileGrid, 7, 3, -4);  // gone from under the selection
  press(88, 40);
  moveTo(104, 40);
  release();
  EXPECT_FALSE(hasTile(builderView.tileGrid, 5, 3));
  for (double c : {6, 7, 9}) EXPECT_TRUE(hasTile(builderView.tileGrid, c, 3)) << c;
  EXPECT_FALSE(hasTile(builderView.tileGrid, 8, 3));  // the emptied cell's tile never was
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{5, 5, 5}));
  // The emptied cell adds no action, so the third one belongs to the tile from column 8.
  EXPECT_EQ(action(newest(), 2).elements(), (std::vector<Value>{5, 8, 3, 9, 3, -4}));
}

// A pasted tile is not in the grid yet: its list entry carries the tile's own values, not just a
// cell to look up. Dropping it must therefore write the tile and record a placement even when the
// group has not moved at all.
TEST_F(MoveAssets, APastedGroupDropsOnAPressAndKeepsItsTilePlacements) {
  testsupport::TestRecord tile(0, 900, {});
  gm::ds_list_add(builder_->multiSelectAssetList,
                  Value::array({0, 0, 4, 4, 64, 48, 0, 900, 0, 0, 0, 1, 0, 0, 0, 0}));
  builder_->selectedMultiAssets = builder_->selectedMultiAssetsThroughDuplication = true;
  builder_->movingObject = true;
  runner_->mouseMove(72, 56);
  // An offset equal to the mouse position means a distance of zero.
  builder_->movingObjectXOffset = 72, builder_->movingObjectYOffset = 56;
  // A normal selection would be dropped in the first of these frames, since the button is up. A
  // paste waits for a press.
  runner_->step(2);
  EXPECT_TRUE(builder_->movingObject);  // carried with the button up
  press(72, 56);                        // on the very place it was copied from
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_TRUE(hasTile(builderView.tileGrid, 4, 4));
  EXPECT_EQ(field(builderView.tileGrid, 4, 4, 7), 1);
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{3}));
  EXPECT_EQ(sounds(kDropSound).size(), 1u);
  release();
}

// With no assets nothing can be in an invalid place, so the drop goes through and the move cannot
// get stuck. It makes no undo entry in either form, and the drop sound is heard for the paste
// alone.
TEST_F(MoveAssets, ASelectionHoldingNothingDropsLikeAnyOther) {
  // Lets the step believe a tutorial is running, so that the finished group move is reported in
  // `tutorialMovedMultiAssets`.
  builderLinks.tutorialExists = [] { return true; };
  builder_->selectedMultiAssets = builder_->movingObject = true;
  runner_->mouseMove(70, 70);
  runner_->step();  // the button is up: dropped
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_TRUE(builder_->tutorialMovedMultiAssets);
  EXPECT_TRUE(sounds(kDropSound).empty());
  // A paste of nothing drops on a press, with the paste's sound.
  builder_->selectedMultiAssets = builder_->selectedMultiAssetsThroughDuplication = true;
  builder_->movingObject = true;
  press(70, 70);
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_EQ(sounds(kDropSound).size(), 1u);
  EXPECT_EQ(entries(), 0);
  release();
  builderLinks.tutorialExists = nullptr;
}

// The deletion must record the places from before the drag, or undo would bring the assets back
// where they were being held. At the right click the object is at (96, 80) and its anchor at (112,
// 80), but the entry holds x 64 and the anchor (80, 64), and the tile's drag offsets are zero.
TEST_F(MoveAssets, DeletingDuringAMovePutsObjectsBackFirst) {
  testsupport::TestRecord bolt(2, 900, {{"anchorPointType", 0}});
  const double id = place(64, 64);
  object(id)->anchorX = 80, object(id)->anchorY = 64;
  putTile(builderView.tileGrid, 6, 5);
  runner_->step();  // the object binds its record (hasAnchor)
  selectRect(60, 60, 104, 84);
  press(70, 70);
  moveTo(102, 86);  // (+32, +16)
  EXPECT_EQ(field(builderView.tileGrid, 6, 5, 8), 32);
  runner_->mouseDown(gm::mb_right);
  runner_->step();
  EXPECT_FALSE(builder_->movingObject);
  EXPECT_FALSE(builder_->selectedMultiAssets);
  EXPECT_FALSE(gm::instance_exists(Value(id)));
  EXPECT_FALSE(hasTile(builderView.tileGrid, 6, 5));
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1, 4}));
  const Value deleted = action(newest(), 0);
  EXPECT_EQ(deleted.at(std::size_t{2}), Value(64));
  // In the saved data this key holds the anchor's position as a pair, not the 0 of the record.
  const Value anchor = gm::ds_map_find_value(deleted.at(std::size_t{6}).asReal(), "anchorPointType");
  EXPECT_EQ(anchor.elements(), (std::vector<Value>{80, 64}));
  const Value tile = action(newest(), 1);
  EXPECT_EQ(tile.at(std::size_t{9}), Value(0));
  EXPECT_EQ(tile.at(std::size_t{10}), Value(0));
  EXPECT_EQ(sounds(kDeleteSound).size(), 1u);
  runner_->mouseUp(gm::mb_right);
  runner_->mouseUp(gm::mb_left);
  runner_->step();
}

TEST_F(MoveAssets, DeletingDuringAMoveSkipsAnAssetThatNamesNoInstance) {
  // Builds the state of a running move by hand, so the asset list can hold an id of -4. The offset
  // equals the mouse position, so nothing is displaced, and the sounds are cleared just before the
  // frame that deletes.
  const auto deleteInMove = [&](bool multi, bool pasted, std::initializer_list<Value> assets) {
    gm::ds_list_clear(builder_->multiSelectAssetList);
    gm::ds_list_clear(builder_->multiSelectAssetOrigCoords);
    for (const Value& a : assets) gm::ds_list_add(builder_->multiSelectAssetList, a);
    builder_->selectedMultiAssets = multi;
    builder_->selectedMultiAssetsThroughDuplication = pasted;
    builder_->movingObject = true;
    builder_->movingObjectID = -4;
    builder_->movingObjectXOffset = builder_->movingObjectYOffset = 70;
    runner_->mouseMove(70, 70);
    runner_->mouseDown(gm::mb_left);  // held: no drop
    runner_->keyPress(46);
    gm::audio::clearRecord();
    runner_->step();
    runner_->mouseUp(gm::mb_left);
    runner_->step();
    EXPECT_FALSE(builder_->movingObject);
  };
  putTile(builderView.tileGrid, 6, 5);
  // The missing instance comes first, so the tile behind it is deleted only if the loop goes on
  // after the skip.
  deleteInMove(true, false, {-4, Value::array({0, 1, 6, 5})});
  EXPECT_FALSE(hasTile(builderView.tileGrid, 6, 5));
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{4}));
  EXPECT_EQ(sounds(kDeleteSound).size(), 1u);

  deleteInMove(false, false, {});  // a single drag of no instance: no empty action, no sound
  EXPECT_EQ(entries(), 1);
  EXPECT_TRUE(sounds(kDeleteSound).empty());

  // A paste whose only asset names no instance keeps the paste's entry.
  const double pasteEntry = gm::ds_list_create();
  gm::ds_list_add(pasteEntry, Value::array({0, -4}));
  addListToUndoStack(pasteEntry);
  // The session remembers which entry the paste made, so a deletion can find it again. Here
  // nothing is deleted, so the entry has to stay: the tile's deletion and the paste make two.
  builderSession.pasteUndoEntry = pasteEntry;
  deleteInMove(true, true, {-4});
  ASSERT_EQ(entries(), 2);
  EXPECT_EQ(newest(), pasteEntry);
  EXPECT_TRUE(sounds(kDeleteSound).empty());
}

// Deleting a fresh paste leaves things as they were before it, so the paste's entry is taken out
// and no deletion entry is added. The entry is found by its id, not as the newest one: `later`
// lies above it and must remain.
TEST_F(MoveAssets, DeletingAFreshPasteWithdrawsThePastesOwnEntry) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(64, 64);
  const double pasteEntry = gm::ds_list_create();
  gm::ds_list_add(pasteEntry, Value::array({0, id}));
  addListToUndoStack(pasteEntry);
  builderSession.pasteUndoEntry = pasteEntry;
  const double later = gm::ds_list_create();  // a delete gesture's, closed after the paste
  gm::ds_list_add(later, Value::array({4}));
  addListToUndoStack(later);
  gm::ds_list_add(builder_->multiSelectAssetList, id);
  gm::ds_list_add(builder_->multiSelectAssetOrigCoords, Value::array({64, 64}));
  builder_->selectedMultiAssets = builder_->selectedMultiAssetsThroughDuplication = true;
  builder_->movingObject = true;
  builder_->movingObjectXOffset = builder_->movingObjectYOffset = 70;
  runner_->mouseMove(70, 70);
  runner_->keyPress(46);
  runner_->step();
  EXPECT_FALSE(gm::instance_exists(Value(id)));
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(newest(), later);
}

// During a drag `checkTile` answers by where a tile is held, though the grid still has it in the
// old cell. After +32 the place (64, 48) reads as empty and (96, 48) returns the tile, whose
// stored x is still 64.
TEST_F(MoveAssets, WhileDraggedATileIsSeenWhereItIsHeldAndItsCellEmpty) {
  testsupport::TestRecord enemy(2, 900, {});
  place(32, 64);
  putTile(builderView.tileGrid, 4, 3);  // the tile at (64, 48)
  selectRect(34, 34, 78, 78);
  EXPECT_TRUE(checkTile(64, 48).isArray());
  press(40, 70);
  EXPECT_TRUE(checkTile(64, 48).isArray());  // no offset yet
  moveTo(72, 70);                            // (+32, 0)
  EXPECT_EQ(checkTile(64, 48), Value(-4));
  const Value seen = checkTile(96, 48);
  ASSERT_TRUE(seen.isArray());
  EXPECT_EQ(seen.at(std::size_t{0}), Value(64));
  // With the third argument true the held tile is not reported at its dragged place.
  EXPECT_EQ(checkTile(96, 48, true), Value(-4));
  release();
  EXPECT_TRUE(checkTile(96, 48).isArray());
}

// `moveObjectData` takes the old position and reads the new one from the instance, so x has to be
// changed before the call. It carries over the object's entry in the builder grid and the hiding
// of background tiles.
TEST_F(MoveAssets, MovingAnObjectsDataFollowsItsNewPlace) {
  testsupport::TestRecord cover(3, 900, {{"hideBGTilesAbove", true}});
  testsupport::TestRecord face(2, 900, {{"angleToSolid", 90}, {"angleToSolidUseSprites", true}});
  const double a = place(64, 64, 3, 900), b = place(64, 64);
  putTile(builderView.bgTileGrid, 4, 5, 1);
  putTile(builderView.bgTileGrid, 6, 5, 1);
  Value hidden = cell(builderView.bgTileGrid, 4, 5);
  hidden.setAt(10, -1);
  gm::ds_grid_set(builderView.bgTileGrid, 4, 5, hidden);
  const double list = gm::ds_grid_get(builderView.builderGrid, 4, 4).asReal();
  moveObjectData(-4, 0, -4);        // nothing
  moveObjectData(64, 64, a, true);  // same cell: its entry goes last
  // Both objects share the cell. Taking out the entry of `a` and adding it again puts it behind
  // that of `b`, at index 1.
  EXPECT_EQ(gm::ds_list_find_value(list, 1), object(a)->dataMaps.at(std::size_t{0}));
  object(a)->x = 96;
  moveObjectData(64, 64, a, true);
  EXPECT_EQ(gm::ds_list_size(list), 1);
  EXPECT_EQ(gm::ds_list_size(gm::ds_grid_get(builderView.builderGrid, 6, 4).asReal()), 1);
  // The tile at the old place is shown again (0) and the one at the new place is hidden (-1);
  // leaving out the first half would keep a tile hidden with no cover over it.
  EXPECT_EQ(field(builderView.bgTileGrid, 4, 5, 10), 0);
  EXPECT_EQ(field(builderView.bgTileGrid, 6, 5, 10), -1);
  // Still one depth entry for each of the two objects: a move must not add a second.
  EXPECT_EQ(gm::ds_list_size(builderSession.depthList), 2);
  // A deliberately wrong frame, so the expected 1 can come only from the call working out the
  // angle afresh: 90 degrees is one quarter turn.
  object(b)->image_index = 3;
  moveObjectData(64, 64, b, true);
  EXPECT_EQ(object(b)->image_index, 1);  // a quarter turn of its base angle, no solid beside it
}

}  // namespace
}  // namespace morvick
