// Edits made in the builder with the mouse and taken back with Control+Z:
// afterwards the tile grids hold what they held, cell by cell, and the chunk
// saves to the same bytes as before the edit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_shortcuts.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/placement_rules.h"
#include "editor/builder/undo.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using gm::Value;

// The rider's veto: it must stand on a placed object or a solid tile right below it.
Value standsOnSomething() {
  // The box holds left, right and bottom at indexes 0, 1 and 3. The object search covers a strip
  // one pixel deep under the bottom edge, across the full width, and -4 means it found nothing.
  // The tile test reads one cell only, the one under the left edge: left 164 and bottom 191 give
  // column 10 and row 12.
  return Value::method(Value(), [](Value&, std::span<Value> box) {
    const double left = box[0].asReal(), right = box[1].asReal(), bottom = box[3].asReal();
    return Value(findBuilderPlacedObjectRectangle(left, bottom, right, bottom + 1) != -4 ||
                 gm::ds_grid_get(builderView.tileGrid, std::floor(left / 16), std::floor((bottom + 1) / 16))
                     .isArray());
  });
}

class UndoRoundTrip : public testsupport::ChunkFileTest {
 protected:
  // The base set-up runs first, then three test assets join category 3, each for one kind of edit:
  // 45 has an anchor and a path, 46 writes an entry per tile, and 47 needs something beneath it.
  void SetUp() override {
    ChunkFileTest::SetUp();
    record(3, 45, "TEST_SWING", {{"anchorPointType", 1}, {"path", 1}, {"speed", 1}, {"depth", 900}});
    record(3, 46, "TEST_BLOCK", {{"addEntryForEachTile", 1}, {"maskWidth", 2}, {"depth", 890}});
    record(3, 47, "TEST_RIDER",
           {{"depth", 880}, {"placeCondition", 56}, {"placeConditionFunction", standsOnSomething()}});
    // The brush row drags this asset, so its record must allow the brush.
    gm::ds_map_set(getAssetPropertiesMap(2, 40), "allowBrush", true);
    // Only the handlers of placing, deleting, moving, selecting and the shortcuts.
    builderFrame = testsupport::quietBuilderFrame();
    // The quiet handlers are installed first and the real ones copied over them one by one, so a
    // handler that a new edit needs has to be added here too.
    const BuilderFrame real = builderFrameHandlers();
    builderFrame.builderHandleShortcuts = real.builderHandleShortcuts;
    builderFrame.builderHandleDeleteAssets = real.builderHandleDeleteAssets;
    builderFrame.builderHandleMoveAssets = real.builderHandleMoveAssets;
    builderFrame.builderHandleMultiSelect = real.builderHandleMultiSelect;
    builderFrame.builderDrawSelectedAsset = real.builderDrawSelectedAsset;
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    builderView.viewX = builderView.viewY = 0;
    builder_->hideStartEndAreas = true;
    builder_->brushEnabled = false;
    newChunk("RoundTrip");
    runner_->step();
  }
  void TearDown() override {
    // builderFrame is shared beyond this fixture, so the full set of handlers goes back before the
    // base class tears down.
    builderFrame = builderFrameHandlers();
    ChunkFileTest::TearDown();
  }
  // As the builder places, with every option set up.
  double put(double category, double index, double x, double y) {
    // The id stays -4 unless the placement succeeds. The check is not fatal, so a failed placement
    // still returns -4, and object() needs the id of a live placed object.
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, category, index); });
    EXPECT_NE(id, -4) << category << " " << index;
    return id;
  }
  static objBuilderPlacedObject& object(double id) { return *gm::instance<objBuilderPlacedObject>(id); }
  // Writes a string for each cell, empty or not, in the fixed order layer, column, row. Two dumps
  // of grids of one size therefore line up index by index, and a mismatch shows its layer and
  // cell, as in "solid 6,10:".
  static std::vector<std::string> grids() {
    std::vector<std::string> cells;
    for (const double grid : {builderView.tileGrid, builderView.bgTileGrid})
      for (double c = 0; c < gm::ds_grid_width(grid); ++c)
        for (double r = 0; r < gm::ds_grid_height(grid); ++r) {
          const Value v = gm::ds_grid_get(grid, c, r);
          std::string s =
              (grid == builderView.tileGrid ? "solid " : "back ") + gm::string(c) + "," + gm::string(r) + ":";
          if (v.isArray())
            for (const Value& e : v.elements()) s += " " + gm::string(e);
          else
            s += " " + gm::string(v);
          cells.push_back(s);
        }
    return cells;
  }
  std::string save(const char* name) {
    EXPECT_TRUE(saveLevel(std::string("levelpieces/") + name, true, true, false));
    return readBytes(file(std::string("levelpieces/") + name));
  }
  // The mouse in chunk pixels (window pixels at zoom 1 with the view at the corner).
  void press(int button, double x, double y) {
    // The pointer moves before the button goes down, and a single step follows, so the handlers
    // meet the press at its new position.
    runner_->mouseMove(x, y);
    runner_->mouseDown(button);
    runner_->step();
  }
  // One call is one frame. A drag visits just the points given, with nothing in between, so an
  // edit that must touch neighbouring cells calls this once per cell.
  void moveTo(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->step();
  }
  void release(int button) {
    runner_->mouseUp(button);
    runner_->step();
  }
  // Control is held from before the press until after the release. The last step gives the builder
  // a frame with the key up, so that the next press is a plain one.
  void selectRect(double fx, double fy, double tx, double ty) {
    runner_->keyDown(gm::vk_control);
    press(gm::mb_left, fx, fy);
    moveTo(tx, ty);
    release(gm::mb_left);
    runner_->keyUp(gm::vk_control);
    runner_->step();
  }
  // Both keys are released and a frame passes before returning, so that a second call counts as a
  // new key press; the brush row needs two in succession.
  void controlZ() {
    runner_->keyDown(gm::vk_control);
    runner_->keyDown('Z');
    runner_->step();
    runner_->keyUp('Z');
    runner_->keyUp(gm::vk_control);
    runner_->step();
  }
};

struct Row {
  const char* name;
  std::function<void()> build;
  std::function<void()> edit;
  int undos;  // one per undo entry that the edit made
  // False where the edit touches objects alone: both grids must then stay as they were, though the
  // saved bytes still have to differ.
  bool tilesChange = true;
};

TEST_F(UndoRoundTrip, EveryEditComesBackToTheSameGridsAndFile) {
  // Both ends are included: x0 96 and x1 160 place five tiles, at 96, 112, 128, 144 and 160.
  const auto row = [](double category, double index, double x0, double x1, double y) {
    for (double x = x0; x <= x1; x += 16) tile(category, index, x, y);
  };
  // The three tiles of a row (and the background tile in its middle cell) selected and dragged.
  // The placement cursor stays out: the rectangle's press would place the palette's tile.
  const auto shift = [&](double dx) {
    builderFrame.builderDrawSelectedAsset = [] {};
    // A tile's square ends at its y, so tiles placed at y 160 fill 144 to 160. The rectangle stops
    // at y 150 and leaves out the row placed at y 176, whose squares start at 160.
    selectRect(90, 138, 140, 150);
    press(gm::mb_left, 116, 146);
    moveTo(116 + dx, 146);
    release(gm::mb_left);
    builderFrame.builderDrawSelectedAsset = builderFrameHandlers().builderDrawSelectedAsset;
  };
  const Row rows[] = {
      {"a brush placement of objects, then of tiles", [&] { row(0, kSolid, 96, 160, 160); },
       [&] {
         // Two strokes, each from press to release, make two undo entries: first objects of
         // category 2, then solid tiles. The brush is switched off afterwards because the later
         // rows share this builder.
         builder_->brushEnabled = true;
         builder_->brushSize = 3;
         assetCatalogue.selectedCategory = 2;
         assetCatalogue.categorySelection.setAt(std::size_t{2}, 40);
         press(gm::mb_left, 260, 100);
         moveTo(276, 100);
         release(gm::mb_left);
         assetCatalogue.selectedCategory = 0;
         assetCatalogue.categorySelection.setAt(std::size_t{0}, kSolid);
         press(gm::mb_left, 132, 196);
         release(gm::mb_left);
         builder_->brushEnabled = false;
       },
       2},
      {"an object with tile entries placed over tiles", [&] { row(0, kSolid, 64, 160, 112); },
       [&] {
         assetCatalogue.selectedCategory = 3;
         assetCatalogue.categorySelection.setAt(std::size_t{3}, 46);
         press(gm::mb_left, 112, 104);
         release(gm::mb_left);
         assetCatalogue.selectedCategory = 0;
       },
       1},
      {"a right-button drag over objects and tiles",
       [&] {
         put(2, 40, 96, 96);
         put(3, 42, 128, 96);
         row(0, kSolid, 96, 192, 128);
         row(1, kBack, 144, 176, 128);
       },
       [&] {
         press(gm::mb_right, 100, 100);
         // After the press at x 100 the pointer visits 116 and 132 at y 100, where the objects
         // are, then 148, 164, 180 and 196 at y 116, inside the tile row. All of it must form one
         // undo entry.
         for (double x = 116; x <= 196; x += 16) moveTo(x, x < 140 ? 100 : 116);
         release(gm::mb_right);
       },
       1},
      {"a deletion that takes what stands on it",
       [&] {
         // The riders are stacked: the one at y 144 stands on the object at y 160, and the one at
         // y 128 on the first rider. A single undo has to restore the whole stack.
         put(2, 40, 160, 160);
         put(3, 47, 160, 144);
         put(3, 47, 160, 128);
         row(0, kSolid, 144, 176, 192);
       },
       [&] {
         press(gm::mb_right, 164, 164);
         release(gm::mb_right);
       },
       1, false},
      {"a right-button drag over a tile and then what stood on it",
       [&] {
         row(0, kSolid, 144, 176, 192);
         put(3, 47, 160, 176);
       },
       [&] {
         // The press falls in column 11 (180 / 16) and the move in column 10 (164 / 16), where the
         // rider was put. Both belong to one drag, hence one undo entry.
         press(gm::mb_right, 180, 184);
         moveTo(164, 184);
         release(gm::mb_right);
       },
       1},
      {"an asset the catalogue lacks, deleted",
       [&] {
         const double entry =
             dsMapCreateKeys({Value::array({"id", "FROM_A_NEWER_EDITOR"}), Value::array({"x", 64}),
                              Value::array({"y", 64}), Value::array({"power", 9})});
         keepUnrecognizedEntry(object(put(-1, 0, 64, 64)), entry);
         gm::ds_map_destroy(entry);
       },
       // It has no hit box for the mouse: deleted as the Delete key deletes it.
       [&] {
         // The row starts from a new chunk and places one object, so the loop can find no other
         // id.
         double id = -4;
         gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { id = o.id(); });
         const double list = gm::ds_list_create();
         gm::with(*builder_, [&](gm::Instance&) { builderDeleteAssetInto(list, id); });
         addListToUndoStack(list);
       },
       1, false},
      {"tiles shifted one column right",
       [&] {
         // Source and target overlap: columns 96, 112 and 128 become 112, 128 and 144. Two cells
         // are both left and entered, so the undo must not clear a cell that it has already
         // refilled.
         row(0, kSolid, 96, 128, 160);
         row(0, kSolid, 64, 176, 176);
         tile(1, kBack, 112, 160);
       },
       [&] { shift(16); }, 1},
      {"tiles shifted one column left",
       [&] {
         // The same overlap in the other direction, 96 to 128 becoming 80 to 112, so an undo that
         // works only in one order of cells shows up.
         row(0, kSolid, 96, 128, 160);
         row(0, kSolid, 64, 176, 176);
         tile(1, kBack, 112, 160);
       },
       [&] { shift(-16); }, 1},
      {"an object with an anchor and a path moved by (32, 16)",
       [&] {
         // The anchor and the path points are chunk coordinates, and the first point is the
         // object's own position. Saving to the same bytes after the undo covers them as well as x
         // and y.
         objBuilderPlacedObject& o = object(put(3, 45, 96, 160));
         o.anchorX = 160, o.anchorY = 160, o._speed = 4;
         gm::ds_list_add(o.path, Value::array({96, 160}));
         gm::ds_list_add(o.path, Value::array({128, 176}));
         row(0, kSolid, 64, 160, 208);
       },
       [&] {
         press(gm::mb_left, 100, 164);
         moveTo(132, 180);
         release(gm::mb_left);
       },
       1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    newChunk("RoundTrip");
    // The stack is emptied before build runs, so the count checked after the edit also requires
    // that building adds no undo entries.
    clearUndoStack();
    r.build();
    runner_->step(3);
    const std::vector<std::string> before = grids();
    const std::string file = save("Before.zrlv");
    const std::string objectsBefore = gm::string(placedObjects());
    r.edit();
    runner_->step(2);
    // Fatal, because the loop below presses Control+Z exactly this many times.
    ASSERT_EQ(gm::ds_list_size(builderSession.undoStack), r.undos);
    EXPECT_NE(save("Edited.zrlv"), file);  // the edit changed the chunk
    EXPECT_EQ(grids() != before, r.tilesChange);
    for (int i = 0; i < r.undos; ++i) controlZ();
    runner_->step(3);
    EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 0);
    EXPECT_EQ(gm::string(placedObjects()), objectsBefore);
    const std::vector<std::string> after = grids();
    // Equal sizes are required before the loop indexes both dumps.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(save("After.zrlv"), file);
  }
}

// A background tile is saved hidden exactly while it lies under an object that
// hides the background: dragging it out from under such a cover, or in under
// one, and taking the drag back decide how the game draws it.
TEST_F(UndoRoundTrip, ADraggedBackgroundTileIsSavedHiddenOnlyUnderACover) {
  // The objects' layer switched off, so that the rectangle takes the tile alone.
  struct LayerGuard {
    // A destructor, so that the shared settings are also restored when a fatal check leaves the
    // test early.
    ~LayerGuard() {
      editorSettings.advancedMode = 0;
      assetCatalogue.layerEnabled = Value::array({true, true, true, true, true});
    }
  } guard;
  // Gives one flag per saved background tile, set when its entry has the key "hidden", whatever
  // the value. Comparing with a vector of one flag also proves that exactly one such tile was
  // saved.
  const auto savedHidden = [&](const char* name) {
    const testsupport::SavedEntries saved(save(name));
    std::vector<bool> hidden;
    for (const auto& [id, entry] : saved.entries)
      if (id == "TEST_BACK") hidden.push_back(gm::ds_map_exists(entry, "hidden"));
    return hidden;
  };
  struct Case {
    const char* name;
    double fromX, toX;  // the tile's column's left edge before and after the drag
    bool hiddenBefore, hiddenAfter;
  };
  const Case cases[] = {
      {"out from under the cover", 96, 160, true, false},
      {"in under the cover", 160, 96, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newChunk("Covered");
    clearUndoStack();
    put(3, 41, 96, 128);  // covers the tile whose square runs from y 128 to 144
    tile(1, kBack, c.fromX, 144);
    runner_->step(3);
    ASSERT_EQ(savedHidden("Before.zrlv"), std::vector<bool>{c.hiddenBefore});
    editorSettings.advancedMode = 1;
    assetCatalogue.layerEnabled = Value::array({true, true, true, true, false});
    builderFrame.builderDrawSelectedAsset = [] {};
    selectRect(c.fromX + 4, 132, c.fromX + 8, 140);
    // Press and target keep the same offset of 8 within the tile, so the drag is a whole number of
    // cells: 104 to 168 is 64 pixels, four columns.
    press(gm::mb_left, c.fromX + 8, 136);
    moveTo(c.toX + 8, 136);
    release(gm::mb_left);
    builderFrame.builderDrawSelectedAsset = builderFrameHandlers().builderDrawSelectedAsset;
    runner_->step(2);
    // Shows that the tile really landed before its flag is judged. Placed at y 144 it belongs to
    // row 9, and x 160 gives column 10.
    ASSERT_TRUE(gm::ds_grid_get(builderView.bgTileGrid, c.toX / 16, 9).isArray());
    EXPECT_EQ(savedHidden("Dragged.zrlv"), std::vector<bool>{c.hiddenAfter});
    controlZ();
    runner_->step(3);
    ASSERT_TRUE(gm::ds_grid_get(builderView.bgTileGrid, c.fromX / 16, 9).isArray());
    EXPECT_EQ(savedHidden("Undone.zrlv"), std::vector<bool>{c.hiddenBefore});
    // The guard acts only when the test ends, so the next case needs all layers back on here
    // before it builds.
    editorSettings.advancedMode = 0;
    assetCatalogue.layerEnabled = Value::array({true, true, true, true, true});
  }
}

}  // namespace
}  // namespace morvick
