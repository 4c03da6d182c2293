// Copying the selection and pasting the copy buffer in the builder room.
#include "editor/builder/copy_paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/common/ds_helpers.h"

namespace morvick {
namespace {

using gm::Value;

// Drives copying and pasting on a live builder, with helpers that set the selection directly
// instead of clicking.
class CopyPaste : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    runner_->step();
  }
  void asBuilder(void (*f)()) {
    // The function runs with the builder as the current instance, as it would from the builder's
    // own events.
    gm::with(*builder_, [&](gm::Instance&) { f(); });
  }
  void copy() { asBuilder(copySelectedAssets); }
  // The mouse is read as the frame has it: a step takes it in.
  void pasteAt(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->step();
    asBuilder(pasteCopiedAssets);
  }
  void selectOne(double id) {
    // Copying only asks whether selectedObject is truthy; the id below decides what is copied.
    builder_->selectedObject = 1;
    builder_->selectedObjectID = id;
  }
  // The single selection is left alone, so a case can set both and see which one is used.
  void selectMembers(std::initializer_list<Value> members) {
    gm::ds_list_clear(builder_->multiSelectAssetList);
    for (const Value& m : members) gm::ds_list_add(builder_->multiSelectAssetList, m);
    builder_->selectedMultiAssets = true;
  }
  static Value member(double i) { return gm::ds_list_find_value(builderSession.copiedAssetList, i); }
  Value selected(double i) const { return gm::ds_list_find_value(builder_->multiSelectAssetList, i); }
  double selectedCount() const { return gm::ds_list_size(builder_->multiSelectAssetList); }
  static std::string text(const Value& v) {
    if (!v.isArray()) return gm::string(v);
    std::string s = "[";
    // A length above 1 means that something follows the opening bracket, so the comma goes between
    // elements only. Nested arrays recurse, which lets whole records be compared as one string.
    for (const Value& e : v.elements()) s += (s.size() > 1 ? "," : "") + text(e);
    return s + "]";
  }
  static Value cellAt(double grid, double c, double r) { return gm::ds_grid_get(grid, c, r); }
};

TEST_F(CopyPaste, TheWorkedCaseHangsTheGroupsCentreOnTheMouse) {
  testsupport::TestRecord enemy(2, 900, {});
  // The object covers one 16-pixel tile, so its box is 160 to 176 by 96 to 112 and its centre
  // (168, 104).
  const double original = place(160, 96);
  selectOne(original);
  copy();
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  EXPECT_EQ(member(0).at(std::size_t{0}), Value(original));
  pasteAt(300, 200);
  ASSERT_EQ(selectedCount(), 1);
  const double pasted = selected(0).asReal();
  EXPECT_NE(pasted, original);
  // The paste leaves the new object on the copied place; only the offsets tie it to the mouse.
  EXPECT_EQ(object(pasted)->x, 160);
  EXPECT_EQ(object(pasted)->y, 96);
  EXPECT_EQ(text(gm::ds_list_find_value(builder_->multiSelectAssetOrigCoords, 0)), "[160,96]");
  EXPECT_EQ(text(Value::array({builder_->multiSelectBorderLeft, builder_->multiSelectBorderRight,
                               builder_->multiSelectBorderTop, builder_->multiSelectBorderBottom})),
            "[160,176,96,112]");
  // Across, (300 - 168) / 16 is 8.25, which rounds to 8 tiles or 128 pixels, and 300 - 128 is 172.
  // Down, (200 - 104) / 16 is exactly 6, and 200 - 96 is 104.
  EXPECT_EQ(builder_->movingObjectXOffset, 172);
  EXPECT_EQ(builder_->movingObjectYOffset, 104);
  EXPECT_TRUE(builder_->movingObject);
  EXPECT_TRUE(builder_->selectedMultiAssets);
  EXPECT_TRUE(builder_->selectedMultiAssetsThroughDuplication);
  EXPECT_EQ(builder_->selectedObject, 0);
  EXPECT_EQ(builder_->selectedObjectID, -4);
  EXPECT_TRUE(builder_->didPaste);
  ASSERT_EQ(entries(), 1);
  // The action is the number of the placed kind, 0, and the new object's id.
  EXPECT_EQ(text(gm::ds_list_find_value(newest(), 0)), "[0," + gm::string(pasted) + "]");

  // Halves go to the even neighbour.
  for (const auto& [x, offset] : {std::pair{208.0, 176.0}, {224.0, 160.0}}) {
    SCOPED_TRACE(x);
    // The previous paste left a drag under way, which would make the next one return early.
    builder_->movingObject = false;
    pasteAt(x, 200);
    // At 208 the distance is 2.5 tiles, which rounds to 2, so 208 - 32 is 176. At 224 it is 3.5,
    // which rounds to 4, so 224 - 64 is 160.
    EXPECT_EQ(builder_->movingObjectXOffset, offset);
  }
}

TEST_F(CopyPaste, ObjectsComeFirstThenTheTileRecordsEachInBufferOrder) {
  testsupport::TestRecord enemy(2, 900, {});
  const double o1 = place(64, 64), o2 = place(96, 64);
  putTile(builderView.tileGrid, 5, 5);
  putTile(builderView.bgTileGrid, 7, 5, 1);
  Value hidden = cellAt(builderView.bgTileGrid, 7, 5);
  // Elements 10 and 11 get values other than 0 so that their move to places 12 and 13 of the
  // pasted record shows up.
  hidden.setAt(10, -1);
  hidden.setAt(11, 2);
  gm::ds_grid_set(builderView.bgTileGrid, 7, 5, hidden);
  // Tiles and objects alternate here, so the buffer's order and the regrouped order after the
  // paste cannot be mistaken for each other.
  selectMembers({Value::array({0, 1, 5, 5}), o1, Value::array({1, 1, 7, 5}), o2});
  selectOne(o1);  // the multi-selection wins
  copy();
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 4);
  EXPECT_EQ(text(member(0)), "[[80,80,0,900,0,0,0,0,0,0,0,0,0,0],0]");
  EXPECT_EQ(member(1).arrayLength(), 6u);
  EXPECT_EQ(text(member(2)), "[[112,80,1,900,0,0,0,0,0,0,-1,2,0,0],1]");

  // Marks that the paste takes away: a selected tile in each grid, a highlight.
  Value marked = cellAt(builderView.tileGrid, 5, 5);
  // The flag is set after the copy, so the buffered cell still holds 0 and the 1 in the pasted
  // record can only come from the paste.
  marked.setAt(7, 1);
  gm::ds_grid_set(builderView.tileGrid, 5, 5, marked);
  hidden.setAt(7, 1);
  gm::ds_grid_set(builderView.bgTileGrid, 7, 5, hidden);
  object(o1)->drawBackgroundMask = true;
  pasteAt(300, 200);
  ASSERT_EQ(selectedCount(), 4);
  const double n1 = selected(0).asReal(), n2 = selected(1).asReal();
  EXPECT_EQ(object(n1)->x, 64);
  EXPECT_EQ(object(n2)->x, 96);
  // Layer, 0, column and row lead, then cell elements 0 to 6, the selected flag in place 11, and
  // cell elements 10 to 13.
  EXPECT_EQ(text(selected(2)), "[0,0,5,5,80,80,0,900,0,0,0,1,0,0,0,0]");
  EXPECT_EQ(text(selected(3)), "[1,0,7,5,112,80,1,900,0,0,0,1,-1,2,0,0]");
  // Four members but two origins: tiles have none, and the objects' indices match because they
  // come first.
  EXPECT_EQ(gm::ds_list_size(builder_->multiSelectAssetOrigCoords), 2);
  EXPECT_EQ(text(gm::ds_list_find_value(builder_->multiSelectAssetOrigCoords, 1)), "[96,64]");
  EXPECT_EQ(cellAt(builderView.tileGrid, 5, 5).at(std::size_t{7}), Value(0));
  EXPECT_EQ(cellAt(builderView.bgTileGrid, 7, 5).at(std::size_t{7}), Value(0));
  EXPECT_FALSE(object(o1)->drawBackgroundMask);
  ASSERT_EQ(entries(), 1);
  // Both objects share one undo entry, with one placed action each.
  EXPECT_EQ(kinds(newest()), (std::vector<double>{0, 0}));
  EXPECT_EQ(gm::ds_list_find_value(newest(), 1).at(std::size_t{1}), Value(n2));
}

TEST_F(CopyPaste, TilesAloneStartTheDragAndPushNothingAndRefusalsChangeNothing) {
  testsupport::TestRecord enemy(2, 900, {});
  putTile(builderView.tileGrid, 5, 5);
  selectMembers({Value::array({0, 1, 5, 5})});
  copy();
  pasteAt(300, 200);
  EXPECT_TRUE(builder_->movingObject);
  EXPECT_EQ(selectedCount(), 1);
  EXPECT_TRUE(gm::ds_list_empty(builder_->multiSelectAssetOrigCoords));
  // The undo list stayed empty without objects, so it was never pushed.
  EXPECT_EQ(entries(), 0);

  // A drag under way, then an empty buffer: nothing at all happens.
  const double keep = place(160, 96);
  selectOne(keep);
  // With this still set, the copy would take the tile from the multi-selection instead of the
  // object.
  builder_->selectedMultiAssets = false;
  copy();
  // Evaluated anew at each call, so comparing the strings shows whether a refused paste changed a
  // count, the selection or the offset.
  const auto state = [&] {
    return text(Value::array({entries(), selectedCount(), builder_->selectedObject,
                              builder_->movingObjectXOffset, gm::instance_number<objBuilderPlacedObject>()}));
  };
  const std::string before = state();
  // The buffer holds an object at this point, so the drag alone is what stops the paste.
  builder_->movingObject = true;
  asBuilder(pasteCopiedAssets);
  EXPECT_EQ(state(), before);
  builder_->movingObject = false;
  clearCopiedAssetList();
  asBuilder(pasteCopiedAssets);
  EXPECT_EQ(state(), before);
  EXPECT_FALSE(builder_->movingObject);

  // Nothing selected: the buffer keeps what it held.
  gm::ds_list_add(builderSession.copiedAssetList, Value::array({Value::array({0, 0, 0, 0}), 0}));
  builder_->selectedObject = 0;
  builder_->selectedMultiAssets = false;
  // The copy returns before it clears the buffer, so the entry added by hand survives.
  copy();
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
}

TEST_F(CopyPaste, ACopyOutlivesLaterEditsAndPastesAgainAfterADrop) {
  testsupport::TestRecord walker(3, 900, {{"horDirection", 1}, {"path", 1}});
  const double original = place(64, 64, 3, 900);
  // Direction and path are set before the copy to values that the edits below change, so a paste
  // that read the live object would be noticed.
  object(original)->horDirection = -1;
  gm::ds_list_add(object(original)->path, Value::array({64, 64}));
  putTile(builderView.tileGrid, 5, 5);
  selectMembers({original, Value::array({0, 1, 5, 5})});
  copy();
  // Edits after the copy reach the buffer nowhere.
  object(original)->horDirection = 1;
  // If the snapshot shared its path list with the object, each paste would have two points instead
  // of one.
  gm::ds_list_add(object(original)->path, Value::array({96, 64}));
  object(original)->x = 128;
  // The source tile is gone from the grid, so the pasted record can only come from the buffered
  // cell.
  gm::ds_grid_set(builderView.tileGrid, 5, 5, -4);
  std::vector<double> pastes;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The second round pastes at x 300 from the same buffer, which shows that the first one
    // neither used up the entries nor spoiled the options map.
    pasteAt(200 + 100 * round, 200);
    const double copyOf = selected(0).asReal();
    pastes.push_back(copyOf);
    EXPECT_EQ(object(copyOf)->x, 64);
    EXPECT_EQ(object(copyOf)->horDirection, Value(-1));
    EXPECT_EQ(gm::ds_list_size(object(copyOf)->path), 1);
    EXPECT_EQ(text(selected(1)), "[0,0,5,5,80,80,0,900,0,0,0,1,0,0,0,0]");
    // The next press drops the group where it hangs.
    runner_->mouseDown(gm::mb_left);
    runner_->step();
    runner_->mouseUp(gm::mb_left);
    runner_->step();
    // The drop has to end the drag, or the next round's paste would be refused.
    EXPECT_FALSE(builder_->movingObject);
  }
  EXPECT_NE(pastes[0], pastes[1]);
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 2);
  // The buffered cell keeps 0 in element 7, although the records made from it carry a 1.
  EXPECT_EQ(text(member(1)), "[[80,80,0,900,0,0,0,0,0,0,0,0,0,0],0]");
}

TEST_F(CopyPaste, ACopyOfACarriedGroupAndAPlaceTheChunkLostAreHandled) {
  testsupport::TestRecord enemy(2, 900, {});
  const double o = place(64, 64);
  putTile(builderView.tileGrid, 5, 5);
  putTile(builderView.tileGrid, 6, 5);
  selectMembers({o, Value::array({0, 1, 5, 5}), Value::array({0, 1, 6, 5})});
  copy();
  gm::ds_grid_set(builderView.tileGrid, 5, 5, -4);  // one source tile gone before the paste
  pasteAt(200, 200);
  ASSERT_TRUE(builder_->movingObject);
  copy();  // the carried group: its tiles are pasted records
  // Three members are carried but two entries result: copying looks the tiles up in the grid
  // again, and the cell at column 5 is empty by now.
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 2);
  EXPECT_EQ(member(0).arrayLength(), 6u);
  EXPECT_EQ(text(member(1).at(std::size_t{0})), "[96,80,0,900,0,0,0,0,0,0,0,0,0,0]");
  for (double i = 0; i < 2; ++i)
    EXPECT_TRUE(member(i).at(std::size_t{0}).isArray() || member(i).arrayLength() == 6u);

  // A copied place past the chunk's edge (the chunk was made smaller) is left out.
  builder_->movingObject = false;
  clearCopiedAssetList();
  // The map made here passes to the buffer, which frees it when it is next cleared. The id belongs
  // to no object; pasting uses only the elements after it.
  gm::ds_list_add(builderSession.copiedAssetList,
                  Value::array({123456, getChunkRight() + 4096, 64, 2, 900, gm::ds_map_create()}));
  // Taken before both pastes, so the checks at the end cover the refused one and the one with only
  // a tile.
  const double objects = gm::instance_number<objBuilderPlacedObject>(), stacked = entries();
  pasteAt(200, 200);
  // Nothing could be placed, so the paste returned before it touched the selection or began a
  // drag.
  EXPECT_FALSE(builder_->movingObject);
  gm::ds_list_add(builderSession.copiedAssetList,
                  Value::array({Value::array({96, 80, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0}));
  pasteAt(200, 200);
  EXPECT_TRUE(builder_->movingObject);
  // The entry that cannot be placed does not hold back the tile next to it.
  EXPECT_EQ(selectedCount(), 1);
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), objects);
  EXPECT_EQ(entries(), stacked);
}

TEST_F(CopyPaste, TheDuplicateKeysCopyBeforeTheyPaste) {
  testsupport::TestRecord enemy(2, 900, {});
  const double o = place(64, 64);
  // The handler runs as the builder's shortcut hook, so keys reach it through a real step.
  builderFrame.builderHandleShortcuts = builderHandleDuplicate;
  struct Row {
    const char* name;
    std::vector<int> keys;
    bool editor;
    double buffer, objects;  // after the step
  };
  // When C and V go down in one step only the copy happens, so the object count stays 1. The
  // second row fills the buffer beforehand, and its paste brings the count to 2.
  const Row rows[] = {
      {"Control, C and V", {gm::vk_control, 'C', 'V'}, true, 1, 1},
      {"Control and V", {gm::vk_control, 'V'}, true, 1, 2},
      {"V alone", {'V'}, true, 0, 1},
      {"without the editor", {gm::vk_control, 'C'}, false, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    clearCopiedAssetList();
    if (std::string(r.name) == "Control and V") {
      selectOne(o);
      copy();
    }
    // Copies pasted by an earlier row are removed, so each row starts with one object.
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& p) {
      if (p.id() != o) gm::instance_destroy(p);
    });
    // A row that pasted leaves a drag and a multi-selection behind; the first would block pasting
    // and the second would replace the single selection as the source.
    builder_->movingObject = builder_->selectedMultiAssets = false;
    selectOne(o);
    builderSession.canUseEditor = r.editor;
    for (int k : r.keys) runner_->keyDown(k);
    runner_->step();
    // Released keys can count as newly pressed in the next row.
    for (int k : r.keys) runner_->keyUp(k);
    builderSession.canUseEditor = true;
    EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), r.buffer);
    EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), r.objects);
  }
}

}  // namespace
}  // namespace morvick
