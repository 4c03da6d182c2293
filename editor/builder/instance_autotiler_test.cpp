#include "editor/builder/instance_autotiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_tile.h"
#include "editor/builder/undo.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

// Builder-grid entries of ids that name no instance, unless a test makes one.
class InstanceAutotiler : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    chunkHeader.chunkWidth = 1, chunkHeader.chunkHeight = 1;
    initBuilderGrid();
    record = std::make_unique<testsupport::TestRecord>(
        3, 930,
        std::initializer_list<std::pair<const char*, Value>>{
            {"autotileSurrounding", Value::array({Value::array({3, 931})})}});
  }
  void TearDown() override {
    setSurroundingTileIdsObserver({});
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    for (const double m : maps) gm::ds_map_destroy(m);
    record.reset();
    BuilderFixture::TearDown();
  }
  void entry(double column, double row, double id, double category = 3, double index = 931) {
    const double m = gm::ds_map_create();
    gm::ds_map_set(m, "category", category);
    gm::ds_map_set(m, "categorySelection", index);
    gm::ds_map_set(m, "id", id);
    gm::ds_list_add(gm::ds_grid_get(builderView.builderGrid, column, row).asReal(), m);
    maps.push_back(m);
  }
  objTile& tileAt(double column, double row, double index = 931) {
    auto& t = gm::instance_create_depth<objTile>(column * 16, row * 16, 0);
    t.category = 3, t.categorySelection = index;
    entry(column, row, t.id(), 3, index);
    return t;
  }
  static std::vector<double> listed(double list) {
    std::vector<double> v;
    for (double i = 0; i < gm::ds_list_size(list); ++i) v.push_back(gm::ds_list_find_value(list, i).asReal());
    return v;
  }
  std::vector<double> maps;
  std::unique_ptr<testsupport::TestRecord> record;
};

TEST_F(InstanceAutotiler, TheEightCellsAroundAPosition) {
  const std::pair<double, double> ring[] = {{9, 4},  {10, 4}, {11, 4}, {9, 5},
                                            {11, 5}, {9, 6},  {10, 6}, {11, 6}};
  for (std::size_t k = 0; k < 8; ++k) entry(ring[k].first, ring[k].second, 5000 + k);
  entry(10, 5, 4999);          // its own cell is never read
  entry(9, 4, 4998);           // a second entry: the first one wins
  entry(11, 6, 4997, 3, 932);  // another asset
  const Value want = Value::array({5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007});
  for (const auto& [x, y] : {std::pair{160.0, 80.0}, std::pair{167.0, 88.0}})
    EXPECT_EQ(gm::string(getSurroundingTileIDs(x, y, 3, 931)), gm::string(want)) << x << ", " << y;
  // Row 0 and the last column read as outside.
  entry(0, 0, 6000), entry(1, 0, 6001), entry(0, 1, 6002);
  EXPECT_EQ(gm::string(getSurroundingTileIDs(16, 16, 3, 931)),
            gm::string(Value::array({-4, -4, -4, 6002, -4, -4, -4, -4})));
  const double lastColumn = gm::ds_grid_width(builderView.builderGrid) - 1;
  entry(lastColumn, 10, 6003), entry(lastColumn - 2, 10, 6004);
  EXPECT_EQ(gm::string(getSurroundingTileIDs((lastColumn - 1) * 16, 160, 3, 931)),
            gm::string(Value::array({-4, -4, -4, 6004, -4, -4, -4, -4})));
}

TEST_F(InstanceAutotiler, TheOlderGettersAsFlags) {
  testsupport::TestRecord family(
      3, 933, {{"autotilableWith", Value::array({Value::array({3, 931}), Value::array({3, 932})})}});
  entry(9, 4, 1, 3, 931), entry(11, 4, 2, 3, 932), entry(10, 6, 3, 3, 934);  // the last is no member
  entry(8, 3, 4, 3, 932), entry(12, 7, 5, 3, 931), entry(10, 7, 6, 3, 931), entry(8, 5, 7, 3, 931);
  struct Case {
    const char* name;
    Value (*getter)(double, double, double, double);
    double x, y;
    const char* flags;
  };
  const Case cases[] = {
      {"ring", getSurroundingTilesOld, 160, 80, "[ 1,0,1,0,0,0,0,0 ]"},
      {"two rows away", getVerticalOneBlockAwayTilesOld, 160, 80, "[ 0,0,0,0,1,0 ]"},
      {"two columns away", getHorizontalOneBlockAwayTilesOld, 160, 80, "[ 0,1,0,0,0,0 ]"},
      {"far corners", getDiagonalTwoBlocksAwayTilesOld, 160, 80, "[ 1,0,0,1 ]"},
      {"outside counts", getSurroundingTilesOld, 16, 16, "[ 1,1,1,0,0,0,0,0 ]"},
  };
  for (const Case& c : cases) EXPECT_EQ(gm::string(c.getter(c.x, c.y, 3, 933)), c.flags) << c.name;
  // Without "autotilableWith" the asset is its own family.
  EXPECT_EQ(gm::string(getSurroundingTilesOld(160, 80, 3, 931)), "[ 1,0,0,0,0,0,0,0 ]");
}

// A one-tile object at cell (10, 5): the scans run down its sides, along
// its top and bottom, then at four far corners, and the list keeps the order
// in which ids are first met.
TEST_F(InstanceAutotiler, TheDeletionScanMeetsIdsInItsOrder) {
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(160, 80, 0);
  o.category = 3, o.categorySelection = 930;
  entry(13, 9, 7001);  // only the last corner scan
  entry(7, 3, 7002);   // only the first corner scan
  entry(12, 5, 7003);  // the last top-and-bottom scan, and a corner scan later
  entry(10, 8, 7004);  // the third side row
  entry(9, 4, 7005);   // the first scan's first slot
  entry(14, 5, 7006);  // no scan reaches it
  const double list = gm::ds_list_create();
  retileSurroundingTilesWhenDeleted(o.id(), 3, 931, list);
  EXPECT_EQ(listed(list), (std::vector<double>{7005, 7004, 7003, 7002, 7001}));
  gm::ds_list_destroy(list);
}

// The points the deletion scan reads, in order: down both sides to a row past
// the bottom, along the row below the top and along the bottom, then the far
// corners; then each collected instance at its own position.
TEST_F(InstanceAutotiler, TheDeletionScanReadsItsPointsInOrder) {
  using Points = std::vector<std::pair<double, double>>;
  Points seen;
  setSurroundingTileIdsObserver([&](double x, double y) { seen.emplace_back(x, y); });
  struct Case {
    const char* name;
    double width, height;
    Points want;
  };
  const Case cases[] = {
      {"one tile at cell (10, 5)",
       1,
       1,
       {{160, 80},
        {160, 80},
        {160, 96},
        {160, 96},
        {160, 112},
        {160, 112},
        {144, 96},
        {144, 96},
        {160, 96},
        {160, 96},
        {176, 96},
        {176, 96},
        {128, 64},
        {192, 64},
        {128, 128},
        {192, 128}}},
      {"two by two tiles", 2, 2, {{160, 80},  {176, 80},  {160, 96},  {176, 96},  {160, 112},
                                  {176, 112}, {160, 128}, {176, 128}, {144, 96},  {144, 112},
                                  {160, 96},  {160, 112}, {176, 96},  {176, 112}, {192, 96},
                                  {192, 112}, {128, 64},  {208, 64},  {128, 144}, {208, 144}}},
  };
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(160, 80, 0);
  o.category = 3, o.categorySelection = 930;
  for (const Case& c : cases) {
    o.maskWidth = c.width, o.maskHeight = c.height;
    seen.clear();
    retileSurroundingTilesWhenDeleted(o.id(), 3, 931);
    EXPECT_EQ(seen, c.want) << c.name;
  }
  // A collected instance is read around its own position, after every scan point.
  o.maskWidth = o.maskHeight = 1;
  objTile& t = tileAt(9, 4);
  seen.clear();
  retileSurroundingTilesWhenDeleted(o.id(), 3, 931);
  ASSERT_EQ(seen.size(), 17u);
  EXPECT_EQ(seen.back(), (std::pair<double, double>{t.x, t.y}));
}

TEST_F(InstanceAutotiler, EachTileIsMarkedOnceAndSelectedOrListedOnesAreSkipped) {
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(160, 80, 0);
  o.category = 3, o.categorySelection = 930;
  objTile& a = tileAt(9, 4);
  objTile& b = tileAt(11, 5);
  objTile& c = tileAt(10, 6);
  objTile& far = tileAt(8, 4);  // reached only through a's own ring in the second pass
  objTile& selected = tileAt(9, 6);
  objTile& listedBefore = tileAt(11, 4);
  const double list = gm::ds_list_create(), selection = gm::ds_list_create();
  gm::ds_list_add(list, listedBefore.id());
  gm::ds_list_add(selection, selected.id());
  builder_->selectedMultiAssets = true;
  builder_->multiSelectAssetList = selection;
  retileSurroundingTilesWhenDeleted(o.id(), 3, 931, list);
  for (const objTile* t : {&a, &b, &c, &far}) EXPECT_TRUE(t->autotileAtEnd) << t->x << ", " << t->y;
  EXPECT_FALSE(selected.autotileAtEnd);
  EXPECT_FALSE(listedBefore.autotileAtEnd);
  std::vector<double> ids = listed(list);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids.size(), 5u);
  builder_->selectedMultiAssets = false;
  gm::ds_list_destroy(selection);
  gm::ds_list_destroy(list);
}

TEST_F(InstanceAutotiler, AHugeStretchScansOnlyThePointsNearTheGrid) {
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(160, 80, 0);
  o.category = 3, o.categorySelection = 930;
  o.maskWidth = 4e6, o.maskHeight = 3e6;
  objTile& a = tileAt(9, 4);
  objTile& b = tileAt(10, 7);
  retileSurroundingTilesWhenDeleted(o.id(), 3, 931);  // returns at once rather than after millions of scans
  EXPECT_TRUE(a.autotileAtEnd);
  EXPECT_TRUE(b.autotileAtEnd);
  o.x = o.y = -4e7;  // the mask now covers the grid: its edges, where the scans run, lie far outside
  a.autotileAtEnd = b.autotileAtEnd = false;
  retileSurroundingTilesWhenDeleted(o.id(), 3, 931);
  EXPECT_FALSE(a.autotileAtEnd || b.autotileAtEnd);
}

TEST_F(InstanceAutotiler, AMarkedTileRePiecesOnceInTheDrawEnd) {
  objTile& t = tileAt(5, 5);
  EXPECT_EQ(t.tileX, -4);
  EXPECT_TRUE(t.shouldAutoTile);
  t.autotileAtEnd = true;
  runner_->step();
  EXPECT_FALSE(t.autotileAtEnd);
  const Value piece = autotilerCalculateTile(t.x, t.y, 3, 931, placedObjectRecord(t));
  EXPECT_EQ(t.tileX, piece.at(std::size_t{0}).asReal());
  EXPECT_EQ(t.tileY, piece.at(std::size_t{1}).asReal());
  t.tileX = 12345;
  runner_->step();
  EXPECT_EQ(t.tileX, 12345);  // unmarked: kept
}

TEST_F(InstanceAutotiler, AMoveRetilesBothPlacesAndLeavesThePosition) {
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(320, 160, 0);
  o.category = 3, o.categorySelection = 930;
  objTile& nearOld = tileAt(9, 4);   // beside (160, 80), where it stood
  objTile& nearNew = tileAt(21, 9);  // beside (320, 160)
  objTile& neither = tileAt(15, 15);
  const double list = gm::ds_list_create();
  retileTileWhenMoved(o.id(), 160, 80, list);
  EXPECT_EQ(o.x, 320);
  EXPECT_EQ(o.y, 160);
  EXPECT_TRUE(nearOld.autotileAtEnd);
  EXPECT_TRUE(nearNew.autotileAtEnd);
  EXPECT_FALSE(neither.autotileAtEnd);
  EXPECT_EQ(listed(list), (std::vector<double>{nearOld.id(), nearNew.id()}));
  // A second move in the same gesture collects nothing new.
  retileTileWhenMoved(o.id(), 160, 80, list);
  EXPECT_EQ(gm::ds_list_size(list), 2);
  gm::ds_list_destroy(list);
  // A record with neither key does nothing.
  testsupport::TestRecord plain(3, 935, {});
  o.categorySelection = 935;
  nearOld.autotileAtEnd = false;
  retileTileWhenMoved(o.id(), 160, 80);
  EXPECT_FALSE(nearOld.autotileAtEnd);
}

// A moved tile whose record is autotilable re-pieces itself in the draw end
// and joins the list after its family's tiles; "autotileSurrounding" names
// the family even where "autotilableWith" names another.
TEST_F(InstanceAutotiler, AMovedTileJoinsAfterItsFamilyAndTheSurroundingKeyWins) {
  testsupport::TestRecord own(
      3, 940, {{"autotilable", 1}, {"autotilableWith", Value::array({Value::array({3, 931})})}});
  testsupport::TestRecord both(3, 941,
                               {{"autotileSurrounding", Value::array({Value::array({3, 931})})},
                                {"autotilableWith", Value::array({Value::array({3, 932})})}});
  auto& moved = gm::instance_create_depth<objTile>(320, 160, 0);
  moved.category = 3, moved.categorySelection = 940;
  objTile& nearOld = tileAt(9, 4);
  objTile& nearNew = tileAt(21, 9);
  objTile& other = tileAt(9, 4, 932);  // beside the old place too, of the family the second key names
  const double list = gm::ds_list_create();
  retileTileWhenMoved(moved.id(), 160, 80, list);
  EXPECT_EQ(listed(list), (std::vector<double>{nearOld.id(), nearNew.id(), moved.id()}));
  EXPECT_TRUE(moved.autotileAtEnd);
  EXPECT_FALSE(other.autotileAtEnd);
  gm::ds_list_destroy(list);

  moved.categorySelection = 941;
  moved.autotileAtEnd = nearOld.autotileAtEnd = nearNew.autotileAtEnd = false;
  retileTileWhenMoved(moved.id(), 160, 80);
  EXPECT_TRUE(nearOld.autotileAtEnd);
  EXPECT_TRUE(nearNew.autotileAtEnd);
  EXPECT_FALSE(other.autotileAtEnd);
  EXPECT_FALSE(moved.autotileAtEnd);  // not autotilable itself
}

// An undo that moves two objects back retiles both with one list. t is met
// around a only in the second pass (never expanded) and in b's first pass:
// with the shared list b passes it over, so u, beside t only, stays unmarked.
TEST_F(InstanceAutotiler, OneUndoSharesOneListAcrossItsMoves) {
  auto& a = gm::instance_create_depth<objBuilderPlacedObject>(80, 80, 0);   // cell (5, 5)
  auto& b = gm::instance_create_depth<objBuilderPlacedObject>(112, 32, 0);  // cell (7, 2)
  a.category = b.category = 3, a.categorySelection = b.categorySelection = 930;
  objTile& s = tileAt(8, 3);  // a far corner scan of a
  objTile& t = tileAt(9, 3);  // beside s only, for a
  objTile& u = tileAt(10, 3);
  // Moved back where they stand: each place is scanned twice.
  addListToUndoStack(
      dsListCreateValues({Value::array({2, a.id(), a.x, a.y}), Value::array({2, b.id(), b.x, b.y})}));
  gm::with(*builder_, [&](gm::Instance&) { EXPECT_TRUE(undoLastAction()); });
  EXPECT_TRUE(s.autotileAtEnd);
  EXPECT_TRUE(t.autotileAtEnd);
  EXPECT_FALSE(u.autotileAtEnd);
  // b's own retiling, with no list, expands t and reaches u.
  s.autotileAtEnd = t.autotileAtEnd = false;
  retileTileWhenMoved(b.id(), b.x, b.y);
  EXPECT_TRUE(t.autotileAtEnd);
  EXPECT_TRUE(u.autotileAtEnd);
}

TEST_F(InstanceAutotiler, TheOlderAutotilerReachesTwoRings) {
  std::vector<objTile*> row;
  for (double c = 5; c <= 9; ++c) row.push_back(&tileAt(c, 5));
  for (objTile* t : row) t->tileX = 12345;
  autotileTileOld(row[0]->id());
  EXPECT_NE(row[0]->tileX, 12345);
  EXPECT_NE(row[1]->tileX, 12345);  // the first ring
  EXPECT_NE(row[2]->tileX, 12345);  // the ring of the first ring
  EXPECT_EQ(row[3]->tileX, 12345);  // never expanded further
}

}  // namespace
}  // namespace morvick
