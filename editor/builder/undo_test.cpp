// The undo stack, the reverts of hand-built actions of every kind, asset
// snapshots, and what undo entries own.
#include "editor/builder/undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "editor/builder/asset_snapshot.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo_reverts.h"
#include "editor/common/ds_helpers.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// The tests drive the undo stack either through the builder's own mouse handling or with
// hand-built actions. An action is an array of kind, object id and recorded values; an entry is a
// list of actions that one undo takes back together.
class Undo : public testsupport::DeleteMoveFixture {
 protected:
  // Runs with the builder as the current instance and passes on what undoLastAction reports: true
  // when an entry was taken off, even if its actions did nothing, and false on an empty stack.
  bool undo() {
    bool done = false;
    gm::with(*builder_, [&](gm::Instance&) { done = undoLastAction(); });
    return done;
  }
  // The new list passes to the stack, so a test must not destroy it afterwards. An empty list
  // would stay with the caller and leak here.
  static void push(std::initializer_list<Value> actions) { addListToUndoStack(dsListCreateValues(actions)); }
  // The handle of an entry's list. Index 0 is the oldest entry and the newest is last.
  static double entry(double i) { return gm::ds_list_find_value(builderSession.undoStack, i).asReal(); }
  static Value snapshot(double id) { return getDeletedAssetPropertiesArray(id); }
  // Element 5 of a snapshot is a map handle. A snapshot that goes into no undo entry has no other
  // owner, so the test that took it has to free the map.
  static void freeSnapshot(const Value& s) { dsMapDestroySafe(s.at(std::size_t{5})); }
};

TEST_F(Undo, TheStackKeepsTheTwentyNewestAndLeavesAnEmptyListToItsCaller) {
  std::vector<double> pushed;
  for (int i = 0; i < 21; ++i) {
    // 99 is no undo kind, so these entries revert nothing and can stand for any edit. Their
    // handles are kept to tell later which list was dropped.
    pushed.push_back(dsListCreateValues({Value::array({99, -1, i})}));
    addListToUndoStack(pushed.back());
  }
  ASSERT_EQ(entries(), 20);
  EXPECT_FALSE(gm::listFromHandle(pushed[0]));  // dropped as the oldest
  // Dropping pushed[0] shifts the rest down by one: entry 0 is pushed[1] and entry 19 is
  // pushed[20].
  for (double i = 0; i < 20; ++i) EXPECT_EQ(entry(i), pushed[static_cast<std::size_t>(i) + 1]);

  // An empty list would make an undo step without effect, so it is refused. The handle stays alive
  // and the test destroys it itself.
  const double empty = gm::ds_list_create();
  addListToUndoStack(empty);
  EXPECT_EQ(entries(), 20);
  EXPECT_TRUE(gm::listFromHandle(empty));
  gm::ds_list_destroy(empty);

  // An unknown kind does nothing; its entry still goes.
  EXPECT_TRUE(undo());
  EXPECT_EQ(entries(), 19);
  // The newest entry went, and its list was destroyed with it.
  EXPECT_FALSE(gm::listFromHandle(pushed[20]));
  // Gives the copy buffer an element, so that finding it empty after clearLevel proves something.
  gm::ds_list_add(builderSession.copiedAssetList, Value::array({Value::array({0, 0, 0, 0}), 0}));
  clearLevel(true);
  EXPECT_TRUE(gm::ds_list_empty(builderSession.undoStack));
  EXPECT_TRUE(gm::ds_list_empty(builderSession.copiedAssetList));
  EXPECT_FALSE(undo());
}

// Undoing a deletion creates a new instance with a new id, while the older move entry still names
// the old one. The test checks that this entry is rewritten to the new id and can still be undone.
TEST_F(Undo, ADeletedObjectComesBackWhereItWasBeforeItsMoveAndOlderActionsFollowIt) {
  testsupport::TestRecord enemy(2, 900, {});
  const double id = place(64, 64);
  runner_->step();
  // The move through the builder: grabbed, dragged two tiles right, dropped.
  runner_->mouseMove(70, 70);
  // The grab at (70, 70) is inside the object placed at (64, 64). Dragging to (102, 70) is 32
  // pixels, two cells of 16, so x ends at 96. Each step lets the builder see one mouse state.
  runner_->mouseDown(gm::mb_left);
  runner_->step();
  runner_->mouseMove(102, 70);
  runner_->step();
  runner_->mouseUp(gm::mb_left);
  runner_->step();
  ASSERT_EQ(object(id)->x, 96);
  ASSERT_EQ(entries(), 1);
  builder_->canDrawSelectedAsset = true;  // the placement cursor's draw, left out here, gives it back
  click(gm::mb_right, 102, 70);           // deleted where it was dropped
  ASSERT_FALSE(gm::instance_exists(Value(id)));
  ASSERT_EQ(entries(), 2);

  EXPECT_TRUE(undo());
  // -4 is GameMaker's noone, so it still being there after the search means that no placed object
  // exists.
  double back = -4;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { back = o.id(); });
  ASSERT_NE(back, -4);
  EXPECT_EQ(object(back)->x, 96);
  EXPECT_EQ(builder_->selectedObject, 0);
  // Without this change of id the move's action would name a vanished object and be passed over,
  // and the second undo would leave the object at 96.
  EXPECT_EQ(gm::ds_list_find_value(entry(0), 0).at(std::size_t{1}), Value(back));
  EXPECT_TRUE(undo());
  EXPECT_EQ(object(back)->x, 64);
  EXPECT_EQ(object(back)->y, 64);
  // Column and row are the place divided by 16: 64 / 16 = 4. The cell must hold one entry, that of
  // the re-created object, with nothing left over from the deleted one.
  const double cell = gm::ds_grid_get(builderView.builderGrid, 4, 4).asReal();
  ASSERT_EQ(gm::ds_list_size(cell), 1);
  EXPECT_EQ(gm::ds_map_find_value(gm::ds_list_find_value(cell, 0).asReal(), "id"), Value(back));
  EXPECT_FALSE(undo());
}

TEST_F(Undo, EmptyActionsAndThoseOfVanishedObjectsArePassedOver) {
  testsupport::TestRecord enemy(2, 900, {{"horDirection", 1}});
  const double gone = place(32, 32), kept = place(64, 64);
  gm::instance_destroy(*object(gone));
  object(kept)->horDirection = -1;
  // One entry with an empty action, one for the destroyed object, one that can be reverted and one
  // of the unknown kind 40. The others must not keep the third from running.
  push({Value::array(), Value::array({12, gone, 1}), Value::array({12, kept, 1}), Value::array({40, kept})});
  EXPECT_TRUE(undo());
  EXPECT_EQ(object(kept)->horDirection, Value(1));
  EXPECT_EQ(entries(), 0);

  // A deletion whose object cannot be placed again (a place outside the chunk) brings nothing back.
  const double map = gm::ds_map_create();
  // A deletion's action holds kind, old id, x, y, category, index and options map. Here x is -48,
  // so the placement fails.
  push({Value::array({1, 123456, -48, 64, 2, 900, map}), Value::array({12, kept, -1})});
  EXPECT_TRUE(undo());
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  // The failed placement does not stop the entry's other action.
  EXPECT_EQ(object(kept)->horDirection, Value(-1));
  // The entry owns the options map, which has to be destroyed even when no object took its
  // contents.
  EXPECT_FALSE(gm::mapFromHandle(map));
}

TEST_F(Undo, PlacementsAndSelectionsAndMovesAndTheirPaths) {
  testsupport::TestRecord platform(3, 900, {{"anchorPointType", 1}, {"path", 1}});
  const double a = place(64, 64, 3, 900), b = place(96, 64, 3, 900);
  runner_->step();  // the records are bound
  // Undoing the placement of the selected object clears the selection.
  builder_->selectedObject = 1;
  builder_->selectedObjectID = a;
  push({Value::array({0, a})});
  EXPECT_TRUE(undo());
  EXPECT_FALSE(gm::instance_exists(Value(a)));
  EXPECT_EQ(builder_->selectedObject, 0);
  EXPECT_EQ(builder_->selectedObjectID, -4);

  // A move by (32, 16) goes back with the anchor and every path point; the multi-selection ends.
  objBuilderPlacedObject& o = *object(b);
  o.anchorX = 100, o.anchorY = 70;
  gm::ds_list_add(o.path, Value::array({96, 64}));
  gm::ds_list_add(o.path, Value::array({160, 64}));
  const double fromX = o.x, fromY = o.y;
  // Makes the move by hand: the place goes from (96, 64) to (128, 80), the anchor from (100, 70)
  // to (132, 86), and the loop below shifts the path points alike.
  o.x += 32, o.y += 16, o.anchorX += 32, o.anchorY += 16;
  for (double i = 0; i < 2; ++i) {
    const Value p = gm::ds_list_find_value(o.path, i);
    gm::ds_list_replace(
        o.path, i, Value::array({p.at(std::size_t{0}).asReal() + 32, p.at(std::size_t{1}).asReal() + 16}));
  }
  // Writing x and y directly leaves the object's grid data behind, so it is moved here from the
  // old place, as a finished move would have it.
  gm::with(*builder_, [&](gm::Instance&) { moveObjectData(fromX, fromY, b); });
  builder_->selectedMultiAssets = true;
  // The action records only the old place. The shift for the anchor and the path comes from the
  // difference to the present place: (96 - 128, 64 - 80) = (-32, -16), which takes the anchor from
  // (132, 86) back to (100, 70).
  push({Value::array({2, b, fromX, fromY})});
  EXPECT_TRUE(undo());
  EXPECT_EQ(o.x, 96);
  EXPECT_EQ(o.y, 64);
  EXPECT_EQ(o.anchorX, 100);
  EXPECT_EQ(o.anchorY, 70);
  EXPECT_TRUE(gm::array_equals(gm::ds_list_find_value(o.path, 0), Value::array({96, 64})));
  EXPECT_TRUE(gm::array_equals(gm::ds_list_find_value(o.path, 1), Value::array({160, 64})));
  EXPECT_FALSE(builder_->selectedMultiAssets);

  // An object with tile entries requeues, once each, the cells it covered where it stood, by its family's
  // pair.
  testsupport::TestRecord block(3, 901,
                                {{"addEntryForEachTile", 1},
                                 {"autotileSurrounding", Value::array({Value::array({0, 7})})},
                                 {"maskWidth", 2}});
  const double c = place(160, 96, 3, 901);
  runner_->step();
  // Drops what the placement itself queued, so that only the undo's cells are counted.
  gm::ds_queue_clear(builder_->positionsToAutotileQueue);
  // The object now stands at 192 and, with a mask width of 2, covers the cells at 192 and 208. The
  // undo takes it back to 160.
  object(c)->x = 192;
  push({Value::array({2, c, 160, 96})});
  EXPECT_TRUE(undo());
  std::vector<std::string> queued;
  while (!gm::ds_queue_empty(builder_->positionsToAutotileQueue)) {
    const Value item = gm::ds_queue_dequeue(builder_->positionsToAutotileQueue);
    // Flattens each queued item to text so that the whole queue can be compared at once, order and
    // duplicates included.
    std::string t;
    for (const Value& v : item.elements()) t += gm::string(v) + " ";
    queued.push_back(t);
  }
  // An item is x, y and the two numbers of the family's pair, here 0 and 7.
  EXPECT_EQ(queued, (std::vector<std::string>{"192 96 0 7 ", "208 96 0 7 "}));
  // The queue is worked off by alarm 1, which the undo must set as well, or the cells would wait
  // there.
  EXPECT_EQ(builder_->alarm_get(1), 1);
}

TEST_F(Undo, OptionKindsRestoreTheirVariableAndDoTheirOneThingMore) {
  // In an alt row the sprite is element 1 and the image element 2. In a type row, below, they are
  // elements 3 and 4.
  const Value alt = Value::array({Value::array({"a", 500, 1}), Value::array({"b", 501, 2})});
  const Value type = Value::array({Value::array({"t", 0, 0, 600, 3}), Value::array({"u", 0, 0, 601, 4}),
                                   Value::array({"v", 0, 0, 602, 5})});
  testsupport::TestRecord gadget(3, 900, {{"alt", alt}, {"type", type}, {"maskWidth", 1}});
  const double id = place(64, 64, 3, 900);
  runner_->step();
  objBuilderPlacedObject& o = *object(id);
  struct Row {
    double kind;
    Value old;  // the recorded value
    // Reads the variable after the undo, to be compared with the recorded value.
    std::function<Value()> restored;
    // Whether the revert also ends a drag of an options slider, which would otherwise go on with
    // the value just replaced.
    bool endsSlider;
  };
  // Turns a member pointer into a reader of that member. It holds the object by reference, so it
  // gives the value at the time of the call and not the one when the table was built.
  const auto v = [&](Value objBuilderPlacedObject::*member) { return [&o, member] { return o.*member; }; };
  // The kinds with a single old value in element 2. The anchor (16), the four platforms (25) and
  // the path (30) follow below the loop; the stretches (27 to 29) have a test of their own.
  const Row rows[] = {
      {9, 1, v(&objBuilderPlacedObject::alt), false},
      {10, 2, v(&objBuilderPlacedObject::_type), false},
      {11, 1, v(&objBuilderPlacedObject::alwaysSpawn), false},
      {12, 1, v(&objBuilderPlacedObject::horDirection), false},
      {13, -1, v(&objBuilderPlacedObject::verDirection), false},
      {14, 2, v(&objBuilderPlacedObject::fourDirections), false},
      {15, 5, v(&objBuilderPlacedObject::eightDirections), false},
      {17, 3, v(&objBuilderPlacedObject::_speed), false},
      {18, 4, v(&objBuilderPlacedObject::rotationSpeed), false},
      {19, 60, v(&objBuilderPlacedObject::duration), true},
      {20, 61, v(&objBuilderPlacedObject::waitTime), true},
      {21, 62, v(&objBuilderPlacedObject::frequency), true},
      {22, 63, v(&objBuilderPlacedObject::timeOffset), true},
      {23, 7, v(&objBuilderPlacedObject::number), false},
      {24, 1, v(&objBuilderPlacedObject::clockwise), false},
      {26, 1, v(&objBuilderPlacedObject::mayBecomeBonusTeleporter), false},
      {31, 48, v(&objBuilderPlacedObject::peak), false},
      {32, 64, v(&objBuilderPlacedObject::distance), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    // Set anew for each row, since an earlier one may have ended the drag: 3 is a slider being
    // dragged and -4 none.
    builder_->draggingObjectOptionsSliderIndex = 3;
    // Zeroed so that a sprite or image found afterwards can only come from this row's revert.
    o.sprite_index = o.image_index = 0;
    push({Value::array({r.kind, id, r.old})});
    EXPECT_TRUE(undo());
    EXPECT_EQ(r.restored(), r.old);
    EXPECT_EQ(builder_->draggingObjectOptionsSliderIndex, r.endsSlider ? -4 : 3);
    const bool sprite = r.kind == 9 || r.kind == 10;
    // The restored value picks a row of the record: alt 1 is the second row, sprite 501 with image
    // 2, and type 2 the third, sprite 602 with image 5. Other kinds leave the sprite alone.
    EXPECT_EQ(o.sprite_index, r.kind == 9 ? 501 : r.kind == 10 ? 602 : 0);
    EXPECT_EQ(o.image_index, r.kind == 9 ? 2 : r.kind == 10 ? 5 : 0);
    EXPECT_EQ(sprite, o.sprite_index != 0);
  }

  // The anchor; a fresh four-platform array; a fresh path list, the old one destroyed.
  push({Value::array({16, id, 80, 96})});
  EXPECT_TRUE(undo());
  EXPECT_EQ(o.anchorX, 80);
  EXPECT_EQ(o.anchorY, 96);
  const Value flags = Value::array({1, 0, 1, 0});
  push({Value::array({25, id, flags})});
  EXPECT_TRUE(undo());
  EXPECT_TRUE(gm::array_equals(o.fourPlatforms, flags));
  // The contents are equal but the array is another one, so a later change to the object's flags
  // cannot reach the recorded ones.
  EXPECT_NE(o.fourPlatforms.identity(), flags.identity());
  const double oldPath = dsListCreateValues({Value::array({0, 0})});
  o.path = oldPath;
  const Value points = Value::array({Value::array({16, 32}), Value::array({48, 64})});
  // A path is recorded as an array of points, not as a list handle, so the revert has to build a
  // new list and destroy the one the object held.
  push({Value::array({30, id, points})});
  EXPECT_TRUE(undo());
  EXPECT_FALSE(gm::listFromHandle(oldPath));
  ASSERT_EQ(gm::ds_list_size(o.path), 2);
  for (double i = 0; i < 2; ++i) {
    const Value p = gm::ds_list_find_value(o.path, i);
    EXPECT_TRUE(gm::array_equals(p, points.at(i)));
    // Each point is copied too; a new list holding the recorded point arrays would still share
    // them.
    EXPECT_NE(p.identity(), points.at(i).identity());
  }
}

// A handle on the right or bottom changes only the size, one on the left or top also the place.
// Only a changed place may move the object's grid entry to another cell.
TEST_F(Undo, StretchesMoveTheObjectsDataOnlyWhenItsPlaceChanged) {
  testsupport::TestRecord belt(3, 900, {{"stretchableHor", 1}});
  const double id = place(64, 64, 3, 900);
  runner_->step();
  objBuilderPlacedObject& o = *object(id);
  // A marker after the grid entry shows whether the entry was taken out and appended again.
  const auto cellOf = [](double x, double y) {
    return gm::ds_grid_get(builderView.builderGrid, x / 16, y / 16).asReal();
  };
  struct Row {
    const char* name;
    Value action;
    double x, y, width, height;
    // Whether the undo changes the object's place, and so its cell.
    bool moved;
  };
  // The actions hold the old width and x (27), the old height and y (28), or width, height, x and
  // y (29). The rows share one object and build on each other: the third expects x 96 because the
  // second left it there, so their order matters.
  const Row rows[] = {
      {"right handle", Value::array({27, id, 1, 64}), 64, 64, 1, 5, false},
      {"left handle", Value::array({27, id, 1, 96}), 96, 64, 1, 5, true},
      {"bottom handle", Value::array({28, id, 1, 64}), 96, 64, 5, 1, false},
      {"top handle", Value::array({28, id, 2, 96}), 96, 96, 5, 2, true},
      {"diagonal, size only", Value::array({29, id, 3, 1, 96, 96}), 96, 96, 3, 1, false},
      {"diagonal, y only", Value::array({29, id, 2, 2, 96, 80}), 96, 80, 2, 2, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // 5 is in none of the recorded sizes. It shows both that the restored side was written and
    // that the other side was left alone.
    o.maskWidth = o.maskHeight = 5;
    const double before = cellOf(o.x, o.y);
    gm::ds_list_add(before, "marker");
    push({r.action});
    EXPECT_TRUE(undo());
    EXPECT_EQ(o.x, r.x);
    EXPECT_EQ(o.y, r.y);
    EXPECT_EQ(o.maskWidth, r.width);
    EXPECT_EQ(o.maskHeight, r.height);
    const double now = cellOf(o.x, o.y);
    const Value last = gm::ds_list_find_value(now, gm::ds_list_size(now) - 1);
    // With no move the marker is still last in the cell. After a move the last element is the
    // appended entry, which is no string.
    EXPECT_EQ(last.isString(), !r.moved);
    EXPECT_EQ(r.moved, now != before);
    // The object's entry lives in exactly one cell: the one under its place.
    const Value entry = o.dataMaps.at(std::size_t{0});
    EXPECT_GE(gm::ds_list_find_index(now, entry), 0);
    if (r.moved) {
      EXPECT_LT(gm::ds_list_find_index(before, entry), 0);
    }
    // Counts the cells of the whole grid that hold the entry, which also finds a copy left in a
    // cell the test did not expect.
    int cells = 0;
    for (double c = 0; c < gm::ds_grid_width(builderView.builderGrid); ++c)
      for (double w = 0; w < gm::ds_grid_height(builderView.builderGrid); ++w)
        cells += gm::ds_list_find_index(gm::ds_grid_get(builderView.builderGrid, c, w).asReal(), entry) >= 0;
    EXPECT_EQ(cells, 1);
    // Takes the marker out of the cell it was put in, so that the next row starts with its own
    // marker alone.
    gm::ds_list_delete(before, gm::ds_list_find_index(before, "marker"));
  }
}

// The snapshot's options map as text: its keys in the table's order, arrays as [a,b].
std::string optionsText(double map) {
  // Writes an array as its elements between brackets; the separator is left out while the text is
  // still just the opening bracket.
  const auto text = [](const Value& v) {
    if (!v.isArray()) return gm::string(v);
    std::string s = "[";
    for (const Value& e : v.elements()) s += (s.size() > 1 ? "," : "") + gm::string(e);
    return s + "]";
  };
  std::string s;
  for (const char* key :
       {"type", "alwaysSpawn", "horDirection", "speed", "alt", "stretchableHor", "stretchableVer",
        "stretchableDiagonal", "anchorPointType", "number", "clockwise", "fourPlatforms", "bonusTeleporter",
        "peak", "distance", "path", "unrecognizedDataMap"}) {
    // Absent keys are skipped, so the text also shows which options were left out. A key missing
    // from the table above does not show up at all, so a new option has to be added there.
    if (!gm::ds_map_exists(map, key)) continue;
    const Value v = gm::ds_map_find_value(map, key);
    // A path and an unrecognized entry are handles, whose numbers say nothing about their
    // contents. The text gives the path's length and the bare word map instead.
    const std::string value = std::string(key) == "path" ? "list:" + gm::string(gm::ds_list_size(v.asReal()))
                              : std::string(key) == "unrecognizedDataMap" ? "map"
                                                                          : text(v);
    s += (s.empty() ? "" : " ") + std::string(key) + "=" + value;
  }
  return s;
}

TEST_F(Undo, SnapshotsKeepWhatTheRecordOffersAndShareNothing) {
  struct Row {
    const char* name;
    // The keys of the catalogue record, which decide what options the snapshot takes from the
    // object.
    std::vector<std::pair<const char*, Value>> record;
    std::function<void(objBuilderPlacedObject&)> set;
    std::string options;
  };
  const auto none = [](objBuilderPlacedObject&) {};
  // Also sets clockwise to -1 each time, so that the expected text shows whether the snapshot took
  // it along.
  const auto platforms = [](std::vector<Value> flags) {
    return [flags](objBuilderPlacedObject& o) {
      o.fourPlatforms = Value::array(flags);
      o.clockwise = -1;
    };
  };
  const Value four = Value::array({1, 1, 1, 1});
  // The four platform flags become one number, with flag i worth 2 to the power i: {1, 0, 1, 0}
  // gives 1 + 4 = 5, {0, 0, 0, 1} gives 8 and all four give 15.
  const Row rows[] = {
      {"no option", {}, none, ""},
      {"speed from _speed", {{"speed", 1}}, [](objBuilderPlacedObject& o) { o._speed = 3; }, "speed=3"},
      {"stretched sizes",
       {{"stretchableHor", 1}, {"stretchableVer", 1}, {"stretchableDiagonal", 1}},
       [](objBuilderPlacedObject& o) { o.maskWidth = 3, o.maskHeight = 2; },
       "stretchableHor=3 stretchableVer=2 stretchableDiagonal=[3,2]"},
      {"the anchor and the teleporter switch",
       {{"anchorPointType", 1}, {"bonusTeleporter", 1}},
       [](objBuilderPlacedObject& o) { o.anchorX = 40, o.anchorY = 50, o.mayBecomeBonusTeleporter = 1; },
       "anchorPointType=[40,50] bonusTeleporter=1"},
      {"platforms 0 and 2", {{"fourPlatforms", four}}, platforms({1, 0, 1, 0}), "fourPlatforms=5"},
      {"all four", {{"fourPlatforms", four}}, platforms({1, 1, 1, 1}), "fourPlatforms=15"},
      {"none", {{"fourPlatforms", four}}, platforms({0, 0, 0, 0}), "fourPlatforms=0"},
      {"a rotation direction keeps clockwise",
       {{"fourPlatforms", four}, {"fourPlatformsRotationDirection", 1}},
       platforms({0, 0, 0, 1}),
       "clockwise=-1 fourPlatforms=8"},
      {"direction 0 does not",
       {{"fourPlatforms", four}, {"fourPlatformsRotationDirection", 0}},
       platforms({0, 0, 0, 1}),
       "fourPlatforms=8"},
      {"nor the clockwise option's absence", {{"clockwise", 1}}, platforms({}), "clockwise=-1"},
      {"an empty path", {{"path", 1}}, none, "path=list:0"},
  };
  double index = 900;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets an index of its own, from 901 up, and its record is filled in before the
    // object is placed.
    testsupport::TestRecord record(3, ++index, {});
    for (const auto& [key, value] : r.record) gm::ds_map_set(record.map, key, value);
    const double id = place(64, 64, 3, index);
    objBuilderPlacedObject& o = *object(id);
    r.set(o);
    const Value s = snapshot(id);
    // The elements are id, x, y, category, index and options map: a deletion's action without its
    // kind.
    ASSERT_EQ(s.arrayLength(), 6u);
    EXPECT_EQ(s.at(std::size_t{0}), Value(id));
    EXPECT_EQ(s.at(std::size_t{1}), Value(64));
    EXPECT_EQ(s.at(std::size_t{3}), Value(3));
    EXPECT_EQ(s.at(std::size_t{4}), Value(index));
    EXPECT_EQ(optionsText(s.at(std::size_t{5}).asReal()), r.options);
    freeSnapshot(s);
    // Removes the object so that the next row can use the same place.
    gm::instance_destroy(o);
  }

  // Two snapshots share no map and no path list; later path points reach neither.
  testsupport::TestRecord walker(3, 950, {{"path", 1}});
  const double id = place(64, 64, 3, 950);
  objBuilderPlacedObject& o = *object(id);
  gm::ds_list_add(o.path, Value::array({64, 64}));
  const Value first = snapshot(id), second = snapshot(id);
  // Frees both snapshots when the test ends, since neither went into an undo entry.
  const platform_testing::AtScopeEnd cleanUp([&] {
    freeSnapshot(first);
    freeSnapshot(second);
  });
  // Added after both snapshots were taken, so their lists must still hold one point.
  gm::ds_list_add(o.path, Value::array({96, 64}));
  const double m1 = first.at(std::size_t{5}).asReal(), m2 = second.at(std::size_t{5}).asReal();
  EXPECT_NE(m1, m2);
  EXPECT_NE(gm::ds_map_find_value(m1, "path"), gm::ds_map_find_value(m2, "path"));
  EXPECT_EQ(gm::ds_list_size(gm::ds_map_find_value(m1, "path").asReal()), 1);
  // Writing to one map must not show in the other, which different handles alone make likely and
  // this proves.
  gm::ds_map_set(m1, "extra", 1);
  EXPECT_FALSE(gm::ds_map_exists(m2, "extra"));
}

TEST_F(Undo, AnUnknownAssetComesBackWithTheEntryItWasReadFrom) {
  const double entry = dsMapCreateKeys({Value::array({"id", "FROM_A_NEWER_EDITOR"}), Value::array({"x", 64}),
                                        Value::array({"y", 64}), Value::array({"power", 9})});
  // Category -1 stands for an asset that the catalogue does not know.
  const double id = place(64, 64, -1, 0);
  ASSERT_NE(id, -4);
  keepUnrecognizedEntry(*object(id), entry);
  // Destroyed before the deletion, so what comes back at the end can only stem from a copy that
  // the object kept.
  gm::ds_map_destroy(entry);
  const double list = gm::ds_list_create();
  gm::with(*builder_, [&](gm::Instance&) { builderDeleteAssetInto(list, id); });
  addListToUndoStack(list);
  EXPECT_TRUE(undo());
  double back = -4;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { back = o.id(); });
  ASSERT_NE(back, -4);
  const double kept = object(back)->unrecognizedDataMap;
  ASSERT_TRUE(gm::mapFromHandle(kept));
  EXPECT_EQ(gm::ds_map_find_value(kept, "id"), Value("FROM_A_NEWER_EDITOR"));
  // A key this program has no use for survives the deletion and its undo, so the entry's data is
  // not lost.
  EXPECT_EQ(gm::ds_map_find_value(kept, "power"), Value(9));
}

TEST_F(Undo, NothingThatDroppedRevertedOrClearedEntriesOwnStaysBehind) {
  testsupport::TestRecord walker(3, 900, {{"path", 1}});
  runner_->step();
  // Counted after the record and a first step have made their own maps and lists. Each scenario
  // below must come back to exactly these numbers.
  const std::size_t maps = gm::liveMapCount(), lists = gm::liveListCount();
  // Builds a real deletion entry: a list whose action holds an options map, which in turn holds a
  // path list. Destroying just the outer list would leave the other two behind.
  const auto deletion = [&] {
    const double id = place(64, 64, 3, 900);
    gm::ds_list_add(object(id)->path, Value::array({64, 64}));
    const double list = gm::ds_list_create();
    gm::with(*builder_, [&](gm::Instance&) { builderDeleteAssetInto(list, id); });
    return list;
  };
  const auto same = [&](const char* when) {
    EXPECT_EQ(gm::liveMapCount(), maps) << when;
    EXPECT_EQ(gm::liveListCount(), lists) << when;
  };
  // Dropped as the oldest.
  addListToUndoStack(deletion());
  // The deletion and 20 more entries make 21, one over the limit of 20, so the deletion is
  // dropped.
  for (int i = 0; i < 20; ++i) push({Value::array({99, -1})});
  clearUndoStack();
  same("dropped");
  // Cleared with the stack.
  addListToUndoStack(deletion());
  clearUndoStack();
  same("cleared");
  // Reverted, and the re-placed object's own deletion by the undo of its placement.
  addListToUndoStack(deletion());
  EXPECT_TRUE(undo());
  double back = -4;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { back = o.id(); });
  // The undo brought the object back with its own map and path. Undoing a made-up placement
  // removes it, so that the counts can match again.
  push({Value::array({0, back})});
  EXPECT_TRUE(undo());
  same("reverted");
  // A copy buffer refilled and emptied.
  const double id = place(64, 64, 3, 900);
  builder_->selectedObject = 1;
  builder_->selectedObjectID = id;
  gm::with(*builder_, [&](gm::Instance&) {
    copySelectedAssets();
    // The second copy replaces the first, whose contents have to be freed; the buffer's size of 1
    // below shows that nothing was appended.
    copySelectedAssets();
  });
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  clearCopiedAssetList();
  // Removes the copied object itself, whose data would otherwise still be counted.
  push({Value::array({0, id})});
  EXPECT_TRUE(undo());
  same("copied");
}

// Element 0 names a kind only as one of the whole numbers of the kinds; any
// other value, however large, names none (and is never cast to one).
TEST(UndoKinds, OnlyAWholeNumberOfAKindNamesOne) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The range has to be checked before a number is narrowed: 2 to the power 40 cut to 32 bits is
  // 0, which would read as a placement and delete an object.
  const struct {
    const char* what;
    Value action;
    std::optional<UndoKind> kind;
  } cases[] = {
      {"the first kind", Value::array({0, 1}), UndoKind::placed},
      {"an option kind", Value::array({9, 1}), UndoKind::alt},
      {"the last kind", Value::array({32, 1}), UndoKind::distance},
      {"a 64-bit whole number", Value::array({Value::int64(15), 1}), UndoKind::eightDirections},
      {"past the last kind", Value::array({33, 1}), std::nullopt},
      {"negative", Value::array({-1, 1}), std::nullopt},
      {"a fraction", Value::array({2.5, 1}), std::nullopt},
      {"huge", Value::array({1e300, 1}), std::nullopt},
      {"huge and negative", Value::array({-1e300, 1}), std::nullopt},
      {"a 64-bit number past int", Value::array({Value::int64(std::int64_t{1} << 40), 1}), std::nullopt},
      {"infinite", Value::array({kInfinity, 1}), std::nullopt},
      {"minus infinity", Value::array({-kInfinity, 1}), std::nullopt},
      {"not a number", Value::array({std::nan(""), 1}), std::nullopt},
      {"a text", Value::array({"3", 1}), std::nullopt},
      {"an empty action", Value::array(), std::nullopt},
      {"not an action", Value(3.0), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(undoKindOf(c.action), c.kind);
  }
}

}  // namespace
}  // namespace morvick
