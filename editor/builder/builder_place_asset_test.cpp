/*
 * Checks one placement at a time and reads its outcome from the returned object, the tile grids,
 * the cell lists of the builder grid and the session's draw order. The tests enter the builder
 * first, then make the asset records they need, and place through the fixture so that the call
 * runs as the builder object. Selection, remembered option values and the tutorial count are all
 * kept on that builder, so the order of placements within a test matters: later checks rely on
 * what earlier ones left there.
 */
#include "editor/builder/builder_place_asset.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using gm::Value;

// Adds three helpers to the shared builder fixture: a placement run as the builder, a typed look
// at the object it made, and the list of one builder grid cell.
class PlaceAsset : public testsupport::BuilderFixture {
 protected:
  // Placed as the builder object, as its scripts are.
  double place(double x, double y, double category, double selection, bool applyOptions = true,
               double options = -4, bool tileEntries = true) {
    // Starts as the value for "no object", the same one that a tile or a refused position returns.
    double id = -4;
    // The result leaves the block through the captured id, because the callback itself returns
    // nothing.
    gm::with(*builder_, [&](gm::Instance&) {
      id = builderPlaceAsset(x, y, category, selection, applyOptions, options, tileEntries);
    });
    return id;
  }
  // The pointer is dereferenced unchecked, so pass only the id of a placement that made an object,
  // never -4.
  static objBuilderPlacedObject& object(double id) { return *gm::instance<objBuilderPlacedObject>(id); }
  static double cellList(double x, double y) {
    // Takes chunk pixels and divides them down to a cell: (32, 96) reads column 2, row 6. The
    // value found there is the handle of a list, not an entry.
    return gm::ds_grid_get(builderView.builderGrid, x / 16, y / 16).asReal();
  }
};

TEST_F(PlaceAsset, PositionsOnTheGridAndInsideTheChunkAndItsBuffer) {
  enterBuilder();
  // The position cases all use this one record of category 2, so nothing but the position can
  // decide whether a placement is refused.
  testsupport::TestRecord enemy(2, 900, {{"depth", 50}});
  struct Case {
    double x, y;
    bool placed;
  };
  // Read from the loaded chunk rather than written as numbers, so the limits below follow the
  // chunk's size.
  const double right = getChunkRight(), bottom = getChunkBottom();
  // The first two rows are off the grid in x and in y, the next two lie one cell left of and above
  // the chunk. Eight cells past the right and bottom edges are still taken, nine past the right
  // edge are not. The last row is off the grid by 0.000001 only, which is below GameMaker's
  // comparison tolerance and so counts as 16.
  const Case cases[] = {{8, 0, false},
                        {0, 24, false},
                        {-16, 0, false},
                        {0, -16, false},
                        {0, 0, true},
                        {right + 8 * 16, bottom + 8 * 16, true},
                        {right + 9 * 16, 0, false},
                        {16.000001, 32, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Objects of the earlier rows stay in the room, so the count is compared with the one just
    // before this placement and not with zero.
    const double before = gm::instance_number<objBuilderPlacedObject>();
    const double id = place(c.x, c.y, 2, 900);
    EXPECT_EQ(id != -4, c.placed);
    EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), before + (c.placed ? 1 : 0));
  }
}

TEST_F(PlaceAsset, AnObjectGoesIntoTheDrawOrderAndTheGrid) {
  enterBuilder();
  // The record carries every value that the new object is expected to take over below, each
  // different from the others where it can be.
  testsupport::TestRecord front(
      2, 900, {{"depth", 10}, {"sprite", 4}, {"imgIndex", 2}, {"maskWidth", 2}, {"maskOriginYOffset", -16}});
  testsupport::TestRecord back(3, 900, {{"depth", 20}});
  // Placed out of order on purpose, one after the other from left to right. The depths and heights
  // are a: 20 and 64, b: 10 and 96, c: 10 and 32, d: 10 and 64. That d comes last also decides
  // which object is selected at the end.
  const double a = place(64, 64, 3, 900), b = place(32, 96, 2, 900), c = place(48, 32, 2, 900),
               d = place(16, 64, 2, 900);
  // By depth, then by y; an equal goes after its equals.
  std::vector<double> order;
  // Each element of the draw order is an array whose first value is the object's id.
  for (double i = 0; i < gm::ds_list_size(builderSession.depthList); ++i)
    order.push_back(gm::ds_list_find_value(builderSession.depthList, i).at(std::size_t{0}).asReal());
  // Depth 10 comes before depth 20, which puts a last although its y of 64 is less than b's 96.
  // Within depth 10 the heights 32, 64 and 96 give c, d, b.
  EXPECT_EQ(order, (std::vector<double>{c, d, b, a}));
  const objBuilderPlacedObject& o = object(b);
  EXPECT_EQ(o.sprite_index, 4);
  EXPECT_EQ(o.image_index, 2);
  EXPECT_EQ(o.maskWidth, 2);
  EXPECT_EQ(o.maskOriginYOffset, -16);
  EXPECT_EQ(o.depth, 10);
  EXPECT_EQ(o.propertiesMap, -4);  // bound in its first step
  // One grid entry, in the list of its origin's cell only.
  ASSERT_EQ(gm::ds_list_size(cellList(32, 96)), 1);
  // The list holds a map handle. The object's dataMaps must hold the same handle, so both refer to
  // one map and not to two copies.
  const double entry = gm::ds_list_find_value(cellList(32, 96), 0).asReal();
  EXPECT_EQ(gm::ds_map_find_value(entry, "id"), Value(b));
  EXPECT_EQ(gm::ds_map_find_value(entry, "category"), Value(2));
  EXPECT_EQ(gm::ds_map_find_value(entry, "categorySelection"), Value(900));
  // The mask is two cells wide, yet the cell to the right of the origin has an empty list: width
  // does not spread grid entries.
  EXPECT_EQ(gm::ds_list_size(cellList(48, 96)), 0);
  ASSERT_EQ(o.dataMaps.arrayLength(), 1u);
  EXPECT_EQ(o.dataMaps.at(std::size_t{0}), Value(entry));
  // The last object that may be selected is selected.
  EXPECT_EQ(builder_->selectedObject, 1);
  EXPECT_EQ(builder_->selectedObjectID, d);
}

TEST_F(PlaceAsset, TilesPlaceholdersAndSelection) {
  enterBuilder();
  // Two records of category 0: the first is put into the tile layer, the second becomes an object.
  // The category alone therefore does not decide which of the two happens.
  testsupport::TestRecord tile(0, 900, {{"autotilable", false}, {"sprite", 7}});
  testsupport::TestRecord solidObject(0, 901, {});
  testsupport::TestRecord fixed(3, 900, {{"selectable", false}});
  EXPECT_EQ(place(32, 48, 0, 900), -4);
  // A tile goes to the cell of its own position: (32, 48) is column 2, row 3.
  const Value cell = gm::ds_grid_get(builderView.tileGrid, 2, 3);
  ASSERT_TRUE(cell.isArray());
  EXPECT_EQ(cell.at(std::size_t{3}), Value(900));
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 0);
  // An asset the catalogue lacks becomes an object of the placeholder record.
  const double unknown = place(0, 0, -1, -1);
  ASSERT_NE(unknown, -4);
  EXPECT_EQ(object(unknown).sprite_index, kUnrecognizedAssetSprite);
  // The placeholder is selected, and its id is what the next checks compare with to see that the
  // selection has not moved.
  EXPECT_EQ(builder_->selectedObjectID, unknown);
  // Not selected: a category-0 object, one the record keeps unselectable, anything placed with Q held.
  place(64, 0, 0, 901);
  place(80, 0, 3, 900);
  EXPECT_EQ(builder_->selectedObjectID, unknown);
  // The key is held for this one placement and let go at once, so the placements after it select
  // as usual.
  gm::input::key('Q', true);
  place(96, 0, -1, -1);
  gm::input::key('Q', false);
  EXPECT_EQ(builder_->selectedObjectID, unknown);
  // Only the builder object counts assets for the tutorial.
  static int counted = 0;
  builderLinks.tutorialCountAsset = [] { ++counted; };
  builder_->tutorialCountAssets = true;
  // Both calls place the same kind of asset. The first runs as the builder through the helper, the
  // second outside any builder block, so only the first may raise the count.
  place(112, 0, -1, -1);
  builderPlaceAsset(128, 0, -1, -1);
  // The hook is dropped before the check, so it does not outlive this test.
  builderLinks = BuilderLinks{};
  EXPECT_EQ(counted, 1);
}

TEST_F(PlaceAsset, TileEntriesForEachCoveredCell) {
  enterBuilder();
  // Shares the number 901 with the slope below but belongs to category 0. The slope's
  // autotileSurrounding names it as {0, 901}, category first.
  testsupport::TestRecord family(0, 901, {{"sprite", 33}});
  testsupport::TestRecord block(
      3, 900, {{"maskWidth", 2}, {"maskHeight", 2}, {"addEntryForEachTile", 1}, {"collisionType", "rd"}});
  testsupport::TestRecord slope(3, 901,
                                {{"addEntryForEachTile", 1},
                                 {"isBackgroundTile", 1},
                                 {"collisionType", "lu"},
                                 {"autotileSurrounding", Value::array({Value::array({0, 901})})}});
  place(32, 32, 3, 900);
  // The block at (32, 32) covers two columns from 32 / 16 = 2, but its rows are 3 and 4: the tile
  // entries of an object start one row below its y.
  for (double column : {2, 3})
    for (double row : {3, 4}) {
      const Value cell = gm::ds_grid_get(builderView.tileGrid, column, row);
      ASSERT_TRUE(cell.isArray()) << column << "," << row;
      // The entry starts with the cell's own pixel position and ends with the cell's offset inside
      // the object. For column 3, row 4 that is 48, 64 at the front and 1, 1 at the back.
      const Value expected[] = {column * 16, row * 16, 3, 900, 0, 0, -1, 0, 0, 0, 1, 3, column - 2, row - 3};
      for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(cell.at(i), expected[i]) << i;
    }
  // Row 2 is the object's own y and column 4 is just past its width; both must stay empty, which
  // fixes the covered area at its top and right.
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 2, 2), Value(-4));
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 4, 3), Value(-4));
  // The family's asset and sprite, on the background layer.
  place(0, 64, 3, 901);
  const Value cell = gm::ds_grid_get(builderView.bgTileGrid, 0, 5);
  ASSERT_TRUE(cell.isArray());
  EXPECT_EQ(cell.at(std::size_t{3}), Value(901));
  // Since 901 is the number of both records, it is the category 0 here and the sprite 33 below
  // that show the family was used instead of the slope itself.
  EXPECT_EQ(cell.at(std::size_t{2}), Value(0));
  EXPECT_EQ(cell.at(std::size_t{6}), Value(33));
  EXPECT_EQ(cell.at(std::size_t{11}), Value(0));
  // Without tile entries nothing goes into the grids.
  place(160, 160, 3, 900, true, -4, false);
  // With entries this block would have filled column 10, row 11. The object itself is still made,
  // hence three in the count.
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 10, 11), Value(-4));
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 3);
}

TEST_F(PlaceAsset, OptionValuesFromTheMapThenTheRememberedValueThenTheRecord) {
  enterBuilder();
  // The sprite is the fourth value of a type and the image the fifth: type 0 gives 11 and 1, type
  // 2 gives 13 and 3.
  const Value types = Value::array(
      {Value::array({0, 0, 0, 11, 1}), Value::array({0, 0, 0, 12, 2}), Value::array({0, 0, 0, 13, 3})});
  // Where an option has both its own key and a "Default" key the two differ, 3 and 7 for the
  // duration, so that a value read from the wrong one shows.
  testsupport::TestRecord r(2, 900,
                            {{"alwaysSpawn", 0},
                             {"duration", 3},
                             {"durationDefault", 7},
                             {"horDirection", 1},
                             {"horDirectionAllowRandom", 1},
                             {"number", Value::array({1, 4})},
                             {"clockwise", Value::array({0})},
                             {"fourPlatforms", Value::array({1, 0, 1, 0})},
                             {"fourPlatformsRotationDirection", 1},
                             {"peak", Value::array({0, 0, 9})},
                             {"distance", 2},
                             {"distanceDefault", 5},
                             {"type", types},
                             {"path", 1}});
  builder_->selectedType = -4;
  objBuilderPlacedObject& fresh = object(place(0, 0, 2, 900));
  EXPECT_EQ(fresh.alwaysSpawn, Value(0));
  EXPECT_EQ(fresh.duration, Value(7));  // the "Default" key, not the option's own
  EXPECT_EQ(fresh.horDirection, Value(1));
  EXPECT_EQ(fresh.horDirectionAllowRandom, Value(1));  // copied, no random choice
  // Of the array {1, 4} the preset is 4, and of the peak's {0, 0, 9} it is 9.
  EXPECT_EQ(fresh.number, Value(4));
  EXPECT_EQ(fresh.clockwise, Value(1));  // the platforms' rotation wins over the clockwise preset
  EXPECT_EQ(fresh.peak, Value(9));
  EXPECT_EQ(fresh.distance, Value(5));
  EXPECT_TRUE(fresh.fourPlatforms.isArray());
  EXPECT_EQ(fresh.fourPlatforms.at(std::size_t{2}), Value(1));
  EXPECT_EQ(builder_->selectedType, 0);  // none chosen: the first
  EXPECT_EQ(fresh._type, Value(0));
  EXPECT_EQ(fresh.sprite_index, 11);
  EXPECT_EQ(fresh.image_index, 1);
  // The record's 1 only says that the asset has a path; the object gets a list of its own, empty
  // at first.
  EXPECT_TRUE(gm::listFromHandle(fresh.path) && gm::ds_list_empty(fresh.path));
  EXPECT_TRUE(fresh.alt.isUndefined());  // the record has no "alt"
  // Remembered values come before the record's.
  builder_->alwaysSpawnDefault = 1;
  builder_->durationDefault = 9;
  builder_->clockwiseDefault = 0;
  builder_->peakDefault = 3;  // the peak remembers nothing: the record's preset holds
  // Here -1 asks for a random type at each placement, unlike -4, which stands for no choice yet.
  builder_->selectedType = -1;
  std::set<double> seen;
  // Each pass uses another column, x from 16 to 640. If the three types are equally likely, 40
  // draws miss one of them about three times in ten million runs.
  for (int i = 0; i < 40; ++i) {
    objBuilderPlacedObject& o = object(place(16 * (i + 1), 0, 2, 900));
    EXPECT_EQ(o.alwaysSpawn, Value(1));
    EXPECT_EQ(o.duration, Value(9));
    EXPECT_EQ(o.clockwise, Value(1));
    EXPECT_EQ(o.peak, Value(9));
    seen.insert(o._type.asReal());
    EXPECT_EQ(o.sprite_index, 11 + o._type.asReal());
  }
  EXPECT_EQ(seen, (std::set<double>{0, 1, 2}));
  // The drawn type is not written back, otherwise every placement after the first would repeat it.
  EXPECT_EQ(builder_->selectedType, -1);
  // A restored object: the options map before everything, its path a copy.
  const double path = dsListCreateValues({Value::array({1, 2}), Value::array({3, 4})});
  // The value 6 for the platforms is read as bits, lowest first: 0, 1, 1 for the first three. The
  // clockwise 0 must win even over the record's platform rotation, which beat the preset above.
  const double options = dsMapCreateKeys({Value::array({"alwaysSpawn", 5}), Value::array({"type", 2}),
                                          Value::array({"path", path}), Value::array({"fourPlatforms", 6}),
                                          Value::array({"clockwise", 0}), Value::array({"stretchableHor", 5}),
                                          Value::array({"anchorPointType", Value::array({48, 64})})});
  objBuilderPlacedObject& restored = object(place(0, 64, 2, 900, true, options));
  EXPECT_EQ(restored.alwaysSpawn, Value(5));
  EXPECT_EQ(restored.duration, Value(9));  // not in the map: the remembered value
  EXPECT_EQ(restored._type, Value(2));
  EXPECT_EQ(restored.image_index, 3);
  EXPECT_EQ(restored.fourPlatforms.at(std::size_t{0}), Value(0));
  EXPECT_EQ(restored.fourPlatforms.at(std::size_t{1}), Value(1));
  EXPECT_EQ(restored.fourPlatforms.at(std::size_t{2}), Value(1));
  EXPECT_EQ(restored.clockwise, Value(0));
  EXPECT_EQ(restored.maskWidth, 5);
  EXPECT_EQ(restored.anchorX, 48);
  EXPECT_EQ(restored.anchorY, 64);
  ASSERT_NE(restored.path, path);
  EXPECT_EQ(gm::ds_list_size(restored.path), 2);
  // The source list and the map are destroyed before the size is read again, so the object's path
  // can only pass if it is a list of its own.
  gm::ds_list_destroy(path);
  gm::ds_map_destroy(options);
  EXPECT_EQ(gm::ds_list_size(restored.path), 2);
  // Without option values: no option variables, but in the draw order and the grid.
  objBuilderPlacedObject& plain = object(place(0, 128, 2, 900, false));
  EXPECT_TRUE(plain.alwaysSpawn.isUndefined());
  EXPECT_TRUE(plain._type.isUndefined());
  EXPECT_EQ(plain.path, -4);
  EXPECT_EQ(gm::ds_list_size(cellList(0, 128)), 1);
}

}  // namespace
}  // namespace morvick
