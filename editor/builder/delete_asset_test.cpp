// Deleting one placed object, and the delete gestures and brush in real frames.
#include "editor/builder/delete_asset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/placement_rules.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

using gm::Value;

// Counts the calls of the tutorialUncountAsset hook. It stands at namespace scope, so the hook's
// lambda needs no capture; a test that reads it has to set it to 0 first.
int uncounted = 0;

// Level object 901's veto: it must stand on a placed object right below it.
Value standsOnSomething() {
  // Index 0 of the box is its left side, 1 its right and 3 its bottom, so the search covers a
  // strip one pixel high along the lower edge. An object at (64, 80) thus finds the one at (64,
  // 96); a result of -4 means there is nothing to stand on and the condition fails.
  return Value::method(Value(), [](Value&, std::span<Value> box) {
    return Value(findBuilderPlacedObjectRectangle(box[0].asReal(), box[3].asReal(), box[1].asReal(),
                                                  box[3].asReal() + 1) != -4);
  });
}

// Holds the tests that build a scene of their own, both those that call the deletion directly and
// those that drive the brush through real steps.
class DeleteAsset : public testsupport::DeleteMoveFixture {
 protected:
  void TearDown() override {
    // The hook lives in global state, so one left installed here would go on counting in later
    // tests.
    builderLinks.tutorialUncountAsset = nullptr;
    DeleteMoveFixture::TearDown();
  }
  // Runs the deletion with the builder as the current instance. The options map in the returned
  // action belongs to the caller, who releases it with freeUndoAction.
  Value deleteAsBuilder(double id) {
    Value action;
    gm::with(*builder_, [&](gm::Instance&) { action = builderDeleteAsset(id); });
    return action;
  }
};

TEST_F(DeleteAsset, AnObjectLeavesGridAndDrawOrderAndGivesItsSnapshot) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(64, 64);
  // The grid cell holds the handle of a list of objects. With 16-pixel cells, (64, 64) is column
  // 4, row 4; the tile grids number the same height as row 5.
  const double cell = gm::ds_grid_get(builderView.builderGrid, 4, 4).asReal();
  ASSERT_EQ(gm::ds_list_size(cell), 1);
  ASSERT_EQ(gm::ds_list_size(builderSession.depthList), 1);
  // Deleting -4 has to give an empty array and leave the object's entry in the cell alone.
  EXPECT_EQ(deleteAsBuilder(-4).arrayLength(), 0u);
  EXPECT_EQ(gm::ds_list_size(cell), 1);
  const Value action = deleteAsBuilder(id);
  ASSERT_EQ(action.arrayLength(), 7u);
  EXPECT_EQ(action.at(std::size_t{0}), Value(1));
  EXPECT_EQ(action.at(std::size_t{1}), Value(id));
  EXPECT_EQ(action.at(std::size_t{2}), Value(64));
  EXPECT_EQ(action.at(std::size_t{4}), Value(2));
  EXPECT_EQ(action.at(std::size_t{5}), Value(900));
  // The map has to be looked up before freeUndoAction runs, since that call destroys it.
  EXPECT_TRUE(gm::mapFromHandle(action.at(std::size_t{6}).asReal()));
  freeUndoAction(action);
  EXPECT_FALSE(gm::instance_exists(Value(id)));
  EXPECT_EQ(gm::ds_list_size(cell), 0);
  EXPECT_TRUE(gm::ds_list_empty(builderSession.depthList));
  EXPECT_EQ(deleteAsBuilder(id).arrayLength(), 0u);  // already gone
}

TEST_F(DeleteAsset, ItsTileCellsInsideTheChunkEmptyAndHiddenTilesShowAgain) {
  testsupport::TestRecord block(
      3, 900,
      {{"addEntryForEachTile", true}, {"hideBGTilesAbove", true}, {"maskWidth", 2}, {"maskHeight", 1}});
  // Here c is the first column past the chunk. A block two tiles wide placed at right - 16 covers
  // column c - 1 inside and column c outside, and its y of 64 is tile row 64 / 16 + 1 = 5.
  const double right = getChunkRight(), c = right / 16;
  const double id = place(right - 16, 64, 3, 900);  // its second column lies past the chunk
  putTile(builderView.tileGrid, c - 1, 5);
  putTile(builderView.tileGrid, c, 5);
  putTile(builderView.bgTileGrid, c - 1, 5);
  Value hidden = gm::ds_grid_get(builderView.bgTileGrid, c - 1, 5);
  // Element 10 set to -1 puts the background tile in its hidden state; the deletion is expected to
  // bring it back to 0.
  hidden.setAt(10, -1);
  // The changed array is stored into the cell again, so the deletion meets the hidden state in the
  // grid itself.
  gm::ds_grid_set(builderView.bgTileGrid, c - 1, 5, hidden);
  freeUndoAction(deleteAsBuilder(id));
  EXPECT_FALSE(hasTile(builderView.tileGrid, c - 1, 5));
  EXPECT_TRUE(hasTile(builderView.tileGrid, c, 5));  // outside the chunk: left alone
  EXPECT_EQ(gm::ds_grid_get(builderView.bgTileGrid, c - 1, 5).at(std::size_t{10}), Value(0));
}

TEST_F(DeleteAsset, WhatStoodOnItGoesTooAfterIt) {
  testsupport::TestRecord base(2, 900, {});
  testsupport::TestRecord rider(3, 901,
                                {{"placeCondition", 56}, {"placeConditionFunction", standsOnSomething()}});
  builderLinks.tutorialUncountAsset = [] { ++uncounted; };
  uncounted = 0;
  // With this flag on, the hook is expected to run for a, which is deleted as the builder, and not
  // for b and c.
  builder_->tutorialCountAssets = true;
  // The three form a stack, c on b on a. Deleting a breaks the condition of b, and deleting b then
  // breaks that of c, so the cascade has to go two levels deep.
  const double a = place(64, 96), b = place(64, 80, 3, 901), c = place(64, 64, 3, 901);
  const double aside = place(96, 80, 3, 901);  // rests on nothing of a's: 16 pixels to its right
  // Carries the object above it, which therefore still has something to stand on once a is gone.
  place(96, 96);
  const double list = gm::ds_list_create();
  gm::with(*builder_, [&](gm::Instance&) { builderDeleteAssetInto(list, a); });
  ASSERT_EQ(gm::ds_list_size(list), 3);
  // Element 1 of an action is the object's id, so the loop checks the order a, b, c and not just
  // the number of entries.
  for (double i = 0; i < 3; ++i)
    EXPECT_EQ(gm::ds_list_find_value(list, i).at(std::size_t{1}), Value(std::vector<double>{a, b, c}[i]));
  EXPECT_TRUE(gm::instance_exists(Value(aside)));
  EXPECT_EQ(uncounted, 1);  // the cascade runs as the dependants
  // The actions still own their options maps, and this list holds the handles to them, so the maps
  // are freed before the list is destroyed.
  for (double i = 0; i < 3; ++i) freeUndoAction(gm::ds_list_find_value(list, i));
  gm::ds_list_destroy(list);

  // While a multi-selection is moved nothing follows.
  const double d = place(160, 96), e = place(160, 80, 3, 901);
  // Both flags are needed to stand for a multi-selection on the move. Without them, deleting d
  // would take e along, because e rests on it.
  builder_->movingObject = builder_->selectedMultiAssets = true;
  freeUndoAction(deleteAsBuilder(d));
  builder_->movingObject = builder_->selectedMultiAssets = false;
  EXPECT_TRUE(gm::instance_exists(Value(e)));
}

// The delete gestures, one scene per row: objects a (64, 64) and b (96, 64)
// with the tiles of row 5 between and under them, c (208, 160) apart on a
// tile of its own, and tiles at the chunk's left and top edges. With a
// selection, the rectangle (60, 60) to (120, 84) holds a, b and the tiles
// of columns 4 to 6 in row 5: border [64, 112] x [64, 96], cells [4, 7) x
// [4, 6), hit rectangle [64, 112] x [48, 96].
struct TileAt {
  // Tile rows are one higher than the height divided by 16: y from 64 up to 80 is row 5. Columns
  // have no such shift, so x from 64 up to 80 is column 4.
  double column, row;
  bool background;
  // Lets std::find look up a scene tile in a row's tilesGone list.
  bool operator==(const TileAt&) const = default;
};

// Cells (5, 5) and (10, 5) hold a solid and a background tile, to show that one step takes both.
// The tile under c follows from its position (208, 160): column 208 / 16 = 13, row 160 / 16 + 1 =
// 11.
constexpr TileAt kSceneTiles[] = {{4, 5, false},   {5, 5, false},  {5, 5, true},
                                  {6, 5, false},   {10, 5, false}, {10, 5, true},
                                  {13, 11, false}, {0, 5, false},  {0, 1, false}};
const std::vector<TileAt> kBoxTiles = {{4, 5, false}, {5, 5, false}, {5, 5, true}, {6, 5, false}};
// An action starts with its kind: 1 for an object, 4 for a solid tile, 7 for a background tile.
// Going through columns 4, 5 and 6 in turn gives 4, then 4 and 7, then 4.
const std::vector<double> kBoxKinds = {4, 4, 7, 4};  // columns outer, the solid tile first

// Declared ahead because GestureCase takes it as a parameter of act, while the class itself
// derives from an interface templated on GestureCase.
class DeleteGestures;

struct GestureCase {
  const char* name;
  // When set, the test selects the rectangle (60, 60) to (120, 84) before the steps run.
  bool selection;
  // Scripted steps; afterwards every input is released and one more step closes the gesture.
  std::function<void(DeleteGestures&)> act;
  std::string gone;  // which of a, b and c are deleted
  // May name a tile that act placed itself, beyond those in kSceneTiles.
  std::vector<TileAt> tilesGone;
  std::vector<double> kinds;  // the gesture's one undo entry (none when empty)
  // Counts the steps that deleted something, not the things deleted: three things taken in two
  // steps make two sounds.
  std::size_t sounds;
  bool selectionAfter;
};

class DeleteGestures : public testsupport::DeleteMoveFixture,
                       public ::testing::WithParamInterface<GestureCase> {
 public:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    // The empty list is written with its full type because make_unique cannot deduce a type from
    // bare braces.
    enemy = std::make_unique<testsupport::TestRecord>(2, 900,
                                                      std::initializer_list<std::pair<const char*, Value>>{});
    ids = {{'a', place(64, 64)}, {'b', place(96, 64)}, {'c', place(208, 160)}};
    for (const TileAt& t : kSceneTiles)
      putTile(t.background ? builderView.bgTileGrid : builderView.tileGrid, t.column, t.row);
    runner_->step();  // the objects bind their records
    // Cleared after the scene is built, so that the sound count covers the gesture alone.
    gm::audio::clearRecord();
  }
  void TearDown() override {
    // The record is released before the base fixture is torn down, in the reverse order of SetUp.
    enemy.reset();
    DeleteMoveFixture::TearDown();
  }
  gm::Runner& runner() { return *runner_; }
  objBuilderGlobal& builder() { return *builder_; }
  // A name other than a, b or c throws, so a mistyped row fails instead of testing nothing.
  double id(char name) const { return ids.at(name); }
  using DeleteMoveFixture::entries;
  using DeleteMoveFixture::place;
  using DeleteMoveFixture::putTile;
  // The button is down for exactly one step. The release is seen by the next step, which is the
  // one that closes the gesture.
  void rightClick(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(gm::mb_right);
    runner_->step();
    runner_->mouseUp(gm::mb_right);
  }
  // Leaves the button down, so that a row can go on with the same gesture; the test body releases
  // it at the end.
  void rightHeld(double x, double y, int steps) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(gm::mb_right);
    runner_->step(steps);
  }
  void eHeld(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->keyDown('E');
    runner_->step();
    runner_->keyUp('E');
  }
  void deletePressed(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->keyPress(46);
    runner_->step();
  }

 private:
  std::unique_ptr<testsupport::TestRecord> enemy;
  std::map<char, double> ids;
};

// Each row: name, with a selection, the steps; then what is gone (objects, tiles), the kinds of the one
// undo entry, the delete sounds and whether the selection stays.
// clang-format off
const GestureCase kGestureCases[] = {
    {"RightHeldOverAnObjectThenTilesGathersOneEntry", false, [](DeleteGestures& t) {
       // Only the object goes in this step. The tile (4, 5) under it stays, since a step that hits
       // an object does not reach the tiles.
       t.rightHeld(70, 70, 1);
       t.runner().mouseMove(165, 70);  // the solid and background tile of (10, 5)
       t.runner().step(2);             // the second step finds nothing: no sound
       EXPECT_EQ(t.entries(), 0);      // still gathering
     },
     "a", {{10, 5, false}, {10, 5, true}}, {1, 4, 7}, 2, false},
    {"RightHeldStillOverAnObjectOnATileTakesTheTileNext", false, [](DeleteGestures& t) { t.rightHeld(100, 70, 2); },
     "b", {{6, 5, false}}, {1, 4}, 2, false},
    {"RightHeldOverEmptySpaceRecordsNothing", false, [](DeleteGestures& t) { t.rightHeld(300, 200, 2); },
     "", {}, {}, 0, false},
    {"ASolidAndABackgroundTileGoInOneStepSolidFirst", false, [](DeleteGestures& t) { t.rightClick(85, 70); },
     "", {{5, 5, false}, {5, 5, true}}, {4, 7}, 1, false},
    {"ASwitchedOffBackgroundLayerKeepsItsTile", false, [](DeleteGestures& t) {
       // Index 1 governs the background tiles and index 0 the solid ones, so the solid tile of (5,
       // 5) still goes.
       assetCatalogue.layerEnabled = Value::array({true, false, true, true, true});
       t.rightClick(85, 70);
     },
     "", {{5, 5, false}}, {4}, 1, false},
    {"AnObjectOnASwitchedOffLayerProtectsTheTileUnderIt", false, [](DeleteGestures& t) {
       editorSettings.advancedMode = 1;
       // Index 3 switched off keeps object a from being deleted. It still counts as the thing
       // under the pointer, so the tile (4, 5) below it stays as well.
       assetCatalogue.layerEnabled = Value::array({true, true, true, false, true});
       t.rightClick(70, 70);
     },
     "", {}, {}, 0, false},
    {"EHeldTakesWhatTheRightButtonTakes", false, [](DeleteGestures& t) { t.eHeld(85, 70); },
     "", {{5, 5, false}, {5, 5, true}}, {4, 7}, 1, false},
    {"DeleteTakesTheSelectedObjectNotTheTilesUnderThePointer", false, [](DeleteGestures& t) {
       // The pointer is over the tiles of (10, 5), which would go if the key looked there before
       // the selected object.
       t.builder().selectedObjectID = t.id('a');
       t.deletePressed(165, 70);
     },
     "a", {}, {1}, 1, false},
    {"DeleteWithNoSelectedObjectTakesTheTilesUnderThePointer", false, [](DeleteGestures& t) {
       t.builder().selectedObjectID = -4;
       t.deletePressed(165, 70);
     },
     "", {{10, 5, false}, {10, 5, true}}, {4, 7}, 1, false},
    {"DeleteWithAStaleSelectedObjectTakesNothing", false, [](DeleteGestures& t) {
       // The object is destroyed behind the builder's back, so selectedObjectID names an instance
       // that is gone. Such an id is not the same as -4, which would let the tiles under the
       // pointer go.
       const double gone = t.place(304, 192);
       ASSERT_NE(gm::instance<objBuilderPlacedObject>(gone), nullptr);
       gm::instance_destroy(*gm::instance<objBuilderPlacedObject>(gone));
       t.builder().selectedObjectID = gone;
       t.deletePressed(165, 70);
     },
     "", {}, {}, 0, false},
    {"DeleteWithASelectionTakesItsObjectsAndEveryTileInItsBox", true,
     [](DeleteGestures& t) { t.deletePressed(300, 200); },
     "ab", kBoxTiles, {1, 1, 4, 4, 7, 4}, 1, false},
    {"DeleteWithAnEmptySelectionListStillTakesTheBoxsTiles", true, [](DeleteGestures& t) {
       // With the list empty there is no object to take, but the border is still set and the tiles
       // in it go.
       gm::ds_list_clear(t.builder().multiSelectAssetList);
       t.deletePressed(300, 200);
     },
     "", kBoxTiles, kBoxKinds, 1, false},
    {"RightPressOnAMemberTakesTheWholeSelection", true, [](DeleteGestures& t) { t.rightClick(70, 70); },
     "ab", kBoxTiles, {1, 1, 4, 4, 7, 4}, 1, false},
    {"RightPressOnASolidTileInsideTheBorderTakesTheWholeSelection", true,
     [](DeleteGestures& t) { t.rightClick(85, 70); },
     "ab", kBoxTiles, {1, 1, 4, 4, 7, 4}, 1, false},
    {"RightPressOnATileOfTheHitRectangleOutsideTheBorderTakesOnlyTheBoxsTiles", true, [](DeleteGestures& t) {
       // Height 56 is row 56 / 16 + 1 = 4. It lies above the border's top of 64 but inside the hit
       // rectangle, which starts at 48, so the box's tiles go and the objects stay.
       t.putTile(builderView.bgTileGrid, 5, 4, 1);  // under (85, 56), above the border
       t.rightClick(85, 56);
     },
     "", {{4, 5, false}, {5, 4, true}, {5, 5, false}, {5, 5, true}, {6, 5, false}}, {4, 7, 4, 7, 4}, 1, false},
    {"RightPressOutsideBothOnAnotherObjectTakesTheTileUnderItAndKeepsTheSelection", true,
     [](DeleteGestures& t) { t.rightClick(213, 165); },
     "", {{13, 11, false}}, {4}, 1, true},
    {"EHeldWithASelectionTakesTheBoxsTilesWhereverThePointerIs", true, [](DeleteGestures& t) { t.eHeld(300, 200); },
     "", kBoxTiles, kBoxKinds, 1, false},
    {"ABrushWithASelectionTakesThePointerDeletion", true, [](DeleteGestures& t) {
       // The selection has to win over the brush. A square of 3 around (155, 70) would span
       // columns 8 to 10 and rows 3 to 5.
       t.builder().brushEnabled = true;
       t.builder().brushSize = 3;
       t.eHeld(155, 70);  // its square would take (10, 5)
     },
     "", kBoxTiles, kBoxKinds, 1, false},
    {"ABrushWithoutASelectionTakesItsSquare", false, [](DeleteGestures& t) {
       t.builder().brushEnabled = true;
       t.builder().brushSize = 3;
       t.eHeld(155, 70);  // the pointer's own cell (9, 5) is empty
     },
     "", {{10, 5, false}, {10, 5, true}}, {4, 7}, 1, false},
    {"APointerLessThanATileLeftOfTheChunkTakesColumnZero", false, [](DeleteGestures& t) { t.rightClick(-8, 70); },
     "", {{0, 5, false}}, {4}, 1, false},
    {"APointerLessThanATileAboveTheChunkTakesRowOne", false, [](DeleteGestures& t) { t.rightClick(8, -8); },
     "", {{0, 1, false}}, {4}, 1, false},
    {"APointerAWholeTileLeftOfTheChunkTakesNothing", false, [](DeleteGestures& t) { t.rightClick(-17, 70); },
     "", {}, {}, 0, false},
    {"AMoveStartingClosesTheGestureAndDeletesNothing", false, [](DeleteGestures& t) {
       t.rightHeld(165, 70, 1);
       // A move counts as no delete input, so the step hands over the gathered list and leaves the
       // tiles now under the pointer alone.
       t.builder().movingObject = true;
       t.runner().mouseMove(85, 70);
       t.runner().step();
       EXPECT_EQ(t.entries(), 1);  // closed with the button still held
     },
     "", {{10, 5, false}, {10, 5, true}}, {4, 7}, 1, false},
    {"AClosedGateKeepsTheGestureUntilItOpens", false, [](DeleteGestures& t) {
       t.rightHeld(70, 70, 1);
       // With the gate closed the handler returns before it can close the gesture. Even with the
       // button released the list waits, and the final step of the test body records it.
       builderSession.canUseEditor = false;  // a message box opens
       t.runner().mouseUp(gm::mb_right);
       t.runner().step(2);
       EXPECT_EQ(t.entries(), 0);
       builderSession.canUseEditor = true;
     },
     "a", {}, {1}, 1, false},
};
// clang-format on

TEST_P(DeleteGestures, DeleteAndGatherAsTheTableSays) {
  const GestureCase& g = GetParam();
  if (g.selection) {
    // The selection is made after SetUp cleared the sounds and before the scripted steps, so the
    // whole gesture runs with it.
    selectRect(60, 60, 120, 84);
    ASSERT_TRUE(builder_->selectedMultiAssets);
  }
  g.act(*this);
  // Releases whatever the row left down; for rows that have already released their input this
  // changes nothing.
  runner_->mouseUp(gm::mb_right);
  runner_->keyUp('E');
  runner_->step();  // no delete input: the gesture closes
  for (const char name : std::string("abc"))
    EXPECT_EQ(gm::instance_exists(Value(id(name))), g.gone.find(name) == std::string::npos) << name;
  // Goes through the whole scene, so a tile deleted by mistake fails as surely as one left behind.
  for (const TileAt& t : kSceneTiles) {
    const bool gone = std::find(g.tilesGone.begin(), g.tilesGone.end(), t) != g.tilesGone.end();
    EXPECT_EQ(hasTile(t.background ? builderView.bgTileGrid : builderView.tileGrid, t.column, t.row), !gone)
        << t.column << "," << t.row << (t.background ? " background" : "");
  }
  // Covers the tiles that a row placed itself, such as the background tile at (5, 4), which the
  // loop over the scene does not visit.
  for (const TileAt& t : g.tilesGone)
    EXPECT_FALSE(hasTile(t.background ? builderView.bgTileGrid : builderView.tileGrid, t.column, t.row));
  if (g.kinds.empty()) {
    EXPECT_EQ(entries(), 0);
  } else {
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(kinds(newest()), g.kinds);
  }
  EXPECT_EQ(sounds(kDeleteSound).size(), g.sounds);
  EXPECT_EQ(builder_->selectedMultiAssets, g.selectionAfter);
}

// The row's name becomes the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, DeleteGestures, ::testing::ValuesIn(kGestureCases),
                         [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(DeleteAsset, TheBrushTakesOnlyWhatItNewlyCovers) {
  gm::Runner& r = *runner_;
  builder_->brushEnabled = true;
  builder_->brushSize = 3;
  // The 5 by 5 field is larger than the brush, so the column and row beside the square show where
  // it ends.
  for (double c = 0; c < 5; ++c)
    for (double row = 1; row < 6; ++row) putTile(builderView.tileGrid, c, row);
  // 37 / 16 rounds to 2, giving 32. The square starts round(3 / 2) = 2 tiles before that, at 0,
  // and is 3 tiles long.
  r.mouseMove(37, 37);  // grid point (32, 32): [0, 48) x [0, 48)
  r.mouseDown(gm::mb_right);
  r.step();
  EXPECT_EQ(builder_->prevBrushBorders.elements(), (std::vector<Value>{0, 48, 0, 48}));
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row)
      EXPECT_EQ(hasTile(builderView.tileGrid, c, row), c == 3 || row == 4) << c << row;
  r.step();  // held still: nothing, no sound
  EXPECT_EQ(sounds(kDeleteSound).size(), 1u);
  r.mouseMove(53, 37);  // one tile right: column 3 only
  r.step();
  EXPECT_FALSE(hasTile(builderView.tileGrid, 3, 1));
  EXPECT_TRUE(hasTile(builderView.tileGrid, 4, 1));
  EXPECT_TRUE(hasTile(builderView.tileGrid, 0, 4));
  r.mouseMove(69, 53);  // diagonally: the L of column 4 (rows 2-4) and row 4 (columns 2-4)
  r.step();
  for (auto [c, row] : {std::pair{4.0, 2.0}, {4.0, 4.0}, {2.0, 4.0}, {3.0, 4.0}})
    EXPECT_FALSE(hasTile(builderView.tileGrid, c, row));
  EXPECT_TRUE(hasTile(builderView.tileGrid, 4, 1));
  r.mouseUp(gm::mb_right);
  r.step();
  ASSERT_EQ(entries(), 1);
  // Nine tiles for the first square, three for the new column and five for the L, whose corner
  // tile (4, 4) counts once.
  EXPECT_EQ(gm::ds_list_size(newest()), 9 + 3 + 5);
}

TEST_F(DeleteAsset, TheBrushPastTheEdgesTakesOnlyWhatTheGridsHold) {
  testsupport::TestRecord enemy(2, 900, {});
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;  // 480 x 384 pixels; grids of 39 x 33 cells
  initBuilderGrid();
  // The grids reach past the chunk's 30 columns and 24 rows, which is what the second half of this
  // test relies on.
  ASSERT_EQ(gm::ds_grid_width(builderView.tileGrid), 39);
  ASSERT_EQ(gm::ds_grid_height(builderView.tileGrid), 33);
  gm::Runner& r = *runner_;
  builder_->brushEnabled = true;
  builder_->brushSize = 5;
  // Height 16 puts this object in tile row 2 of column 0, inside the part of the square that
  // overlaps the chunk.
  const double edge = place(0, 16);
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row) putTile(builderView.tileGrid, c, row);
  putTile(builderView.bgTileGrid, 0, 1, 1);
  // Grid point (0, 0): [-32, 48) x [-32, 48), two columns and rows of it outside the grids.
  r.mouseMove(5, 5);
  r.mouseDown(gm::mb_right);
  r.step();
  EXPECT_EQ(builder_->prevBrushBorders.elements(), (std::vector<Value>{-32, 48, -32, 48}));
  EXPECT_FALSE(gm::instance_exists(Value(edge)));
  for (double c = 0; c < 4; ++c)
    for (double row = 1; row < 5; ++row)
      EXPECT_EQ(hasTile(builderView.tileGrid, c, row), c == 3 || row == 4) << c << row;
  EXPECT_FALSE(hasTile(builderView.bgTileGrid, 0, 1));
  r.mouseUp(gm::mb_right);
  r.step();
  ASSERT_EQ(entries(), 1);
  // The object comes first, then the tiles by column: the solid and background tile of (0, 1),
  // then the other eight solid ones.
  EXPECT_EQ(kinds(newest()), (std::vector<double>{1, 4, 7, 4, 4, 4, 4, 4, 4, 4, 4}));

  // Past the chunk's bottom-right corner: the grids' last columns and rows
  // beyond the chunk are handled, the rest of the square reaches past them.
  for (auto [c, row] : {std::pair{36.0, 31.0}, {37.0, 31.0}, {38.0, 32.0}})
    putTile(builderView.tileGrid, c, row);
  putTile(builderView.bgTileGrid, 38, 31, 1);
  r.mouseMove(624, 512);  // [592, 672) x [480, 560): columns 37 to 41, rows 31 to 35
  r.mouseDown(gm::mb_right);
  r.step();
  r.mouseUp(gm::mb_right);
  r.step();
  EXPECT_TRUE(hasTile(builderView.tileGrid, 36, 31));
  EXPECT_FALSE(hasTile(builderView.tileGrid, 37, 31));
  EXPECT_FALSE(hasTile(builderView.tileGrid, 38, 32));
  EXPECT_FALSE(hasTile(builderView.bgTileGrid, 38, 31));
  ASSERT_EQ(entries(), 2);
  EXPECT_EQ(kinds(newest()), (std::vector<double>{4, 7, 4}));
}

TEST_F(DeleteAsset, TheDensityThinsObjectsByCountAndTilesByShare) {
  testsupport::TestRecord enemy(2, 900, {});
  // The seed settles which objects are picked. Their number does not depend on it, since 3 * 0.5
  // is at least 1 and is simply rounded.
  gm::random_set_seed(7);
  builder_->brushEnabled = true;
  builder_->brushSize = 3;
  builder_->brushDensity = 0.5;
  // The three objects stand side by side in row 2, all inside the square [0, 48) x [0, 48).
  for (double x : {0, 16, 32}) place(x, 16);
  putTile(builderView.tileGrid, 1, 3);  // one tile candidate: nearest(0.5) is none
  runner_->keyDown('E');
  runner_->mouseMove(37, 37);
  runner_->step();
  runner_->keyUp('E');
  runner_->step();
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);  // nearest(1.5) = 2 of 3 gone
  EXPECT_TRUE(hasTile(builderView.tileGrid, 1, 3));
}

}  // namespace
}  // namespace morvick
