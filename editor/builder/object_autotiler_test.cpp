#include "editor/builder/object_autotiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/move_object_data.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;
using Keys = std::initializer_list<std::pair<const char*, Value>>;
constexpr double kKept = 99;  // a frame no autotiler picks here

class ObjectAutotiler : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    chunkHeader.chunkWidth = 2, chunkHeader.chunkHeight = 2;
    initBuilderGrid();
  }
  void TearDown() override {
    setTransitionEntryObserver({});
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    records.clear();
    BuilderFixture::TearDown();
  }
  double rec(double category, double index, Keys keys) {
    records.push_back(std::make_unique<testsupport::TestRecord>(category, index, keys));
    return records.back()->map;
  }
  // A placed object with its record bound, as after its first step.
  objBuilderPlacedObject& obj(double index, double x, double y, double width = 1, double height = 1) {
    auto& o = gm::instance_create_depth<objBuilderPlacedObject>(x, y, 0);
    o.category = 3, o.categorySelection = index;
    o.maskWidth = width, o.maskHeight = height;
    o.propertiesMap = getAssetPropertiesMap(3, index);
    o.image_index = kKept;
    return o;
  }
  static void bgTile(double category, double index, double column, double row, bool background = true) {
    gm::ds_grid_set(background ? builderView.bgTileGrid : builderView.tileGrid, column, row,
                    Value::array({column * 16, row * 16, category, index, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
  }
  std::vector<std::unique_ptr<testsupport::TestRecord>> records;
};

// An object at x = 32 of row 4 (y = 64): the probes are x = 40 (its middle),
// 16 (a tile left of it) and 48 (just past it) in row 72. Once both flags are
// set the scan ends: the rest of that entry and every later entry are never
// looked at.
TEST_F(ObjectAutotiler, TransitionsFromTilesAndObjects) {
  rec(1, 950, {{"autotilable", 1}, {"isBackgroundTile", 1}});
  rec(3, 951, {});
  rec(3, 952, {});
  using Seen = std::vector<std::pair<std::size_t, bool>>;
  Seen seen;
  setTransitionEntryObserver(
      [&](std::size_t entry, bool objectTest) { seen.emplace_back(entry, objectTest); });
  const Value two = Value::array({Value::array({1, 950}), Value::array({3, 951})});
  const Value tileFirst =
      Value::array({Value::array({1, 950}), Value::array({3, 951}), Value::array({3, 952})});
  const Value objectFirst =
      Value::array({Value::array({3, 951}), Value::array({1, 950}), Value::array({3, 952})});
  struct Case {
    const char* name;
    std::vector<double> bgColumns, solidColumns;     // tiles of [1, 950] in row 4
    std::vector<std::pair<double, double>> objects;  // x and width of objects of [3, 951]
    bool left, right;
    Value list;
    std::optional<Seen> want = std::nullopt;  // the entries looked at, where the case is about them
  };
  const Case cases[] = {
      {"middle and left", {2, 1}, {}, {}, true, false, two},
      {"middle and right", {2, 3}, {}, {}, false, true, two},
      {"middle and both sides", {1, 2, 3}, {}, {}, false, false, two},
      {"middle only", {2}, {}, {}, false, false, two},
      {"a side without the middle", {1}, {}, {}, false, false, two},
      {"the grid the record does not name", {}, {1, 2}, {}, false, false, two},
      {"an object over the middle and the left", {}, {}, {{8, 2}}, true, false, two},
      {"an object whose box ends at the middle's right probe", {}, {}, {{32, 1}}, false, true, two},
      {"an object over all three", {}, {}, {{16, 2}}, false, false, two},
      {"a tile left and an object right: both", {2, 1}, {}, {{32, 1}}, true, true, two},
      // The tile continues left, the object right: both set by the second entry's object test.
      {"tile left, then object right",
       {2, 1},
       {},
       {{32, 1}},
       true,
       true,
       tileFirst,
       Seen{{0, false}, {0, true}, {1, false}, {1, true}}},
      // Set by the second entry's tile test: its own object test is skipped too.
      {"object left, then tile right",
       {2, 3},
       {},
       {{8, 2}},
       true,
       true,
       objectFirst,
       Seen{{0, false}, {0, true}, {1, false}}},
      // One flag only: every entry is looked at.
      {"tile left only",
       {2, 1},
       {},
       {{200, 1}},
       true,
       false,
       tileFirst,
       Seen{{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}}},
  };
  for (const Case& c : cases) {
    initBuilderGrid();
    for (const double col : c.bgColumns) bgTile(1, 950, col, 4);
    for (const double col : c.solidColumns) bgTile(1, 950, col, 4, false);
    std::vector<double> made;
    for (const auto& [x, w] : c.objects) made.push_back(obj(951, x, 64, w).id());
    seen.clear();
    const HorTransition t =
        autotileHorTileCheckTransition(gm::noone, c.list, c.list.arrayLength(), gm::noone, 40, 16, 48, 72);
    EXPECT_EQ(t.left, c.left) << c.name;
    EXPECT_EQ(t.right, c.right) << c.name;
    if (c.want) {
      EXPECT_EQ(seen, *c.want) << c.name;
    }
    for (const double id : made) gm::instance_destroy(id);
  }
  initBuilderGrid();
  // A probe x of -15 to -1 snaps to 0 for the tile test.
  bgTile(1, 950, 0, 4);
  for (const double lx : {-15.0, -8.0, -1.0}) {
    const HorTransition t = autotileHorTileCheckTransition(gm::noone, two, 1, gm::noone, 8, lx, 24, 72);
    EXPECT_TRUE(t.left && !t.right) << lx;
  }
  // A count of 0 looks at no entry.
  seen.clear();
  EXPECT_FALSE(autotileHorTileCheckTransition(gm::noone, two, 0, gm::noone, 8, -8, 24, 72).left);
  EXPECT_FALSE(autotileHorTileCheckTransition(gm::noone, tileFirst, 0, gm::noone, 40, 16, 48, 72).left);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ObjectAutotiler, TheObjectItselfAndTheIgnoredOneAreNoTransition) {
  rec(3, 951, {});
  const Value list = Value::array({Value::array({3, 951})});
  auto& self = obj(951, 8, 64, 2);
  auto& ignored = obj(951, 8, 64, 2);
  EXPECT_FALSE(autotileHorTileCheckTransition(self.id(), list, 1, ignored.id(), 40, 16, 48, 72).left);
  EXPECT_TRUE(autotileHorTileCheckTransition(self.id(), list, 1, gm::noone, 40, 16, 48, 72).left);
}

TEST_F(ObjectAutotiler, ATransitionPieceOutranksTheNeighbours) {
  rec(1, 950, {{"autotilable", 1}, {"isBackgroundTile", 1}});
  rec(3, 952,
      {{"autotilableHor", Value::array({0, 1})},
       {"autotilableHorTransitionInto", Value::array({Value::array({1, 950})})}});
  auto& a = obj(952, 16, 64);
  auto& b = obj(952, 32, 64);
  auto& c = obj(952, 48, 64);
  bgTile(1, 950, 1, 4), bgTile(1, 950, 2, 4);  // under a and b, continuing left of b only
  autotileHorTile(b.id(), false, gm::noone);
  EXPECT_EQ(b.image_index, 1);  // "X" though joined on both sides
  EXPECT_EQ(c.image_index, 4);  // "R"
  EXPECT_EQ(a.image_index, 3);  // "Y": its middle and right probes are on the tiles, its left one not
}

TEST_F(ObjectAutotiler, NeighboursTakeTheStartingObjectsRecordAndFamily) {
  // q's own record has n = 4 and no family; p's lists q's asset with n = 2.
  rec(3, 960,
      {{"autotilableHor", Value::array({0, 2})},
       {"autotilableWithHor", Value::array({Value::array({3, 961})})}});
  rec(3, 961, {{"autotilableHor", Value::array({0, 4})}});
  auto& p = obj(960, 0, 64);
  auto& q = obj(961, 16, 64);
  autotileHorTile(p.id(), false, gm::noone);
  EXPECT_EQ(p.image_index, 0);          // "L0"
  EXPECT_EQ(q.image_index, 2 * 2 + 1);  // q's lookup finds p; "R" with p's n
  // Two-way and column autotiling do the same.
  rec(3, 970,
      {{"autotilableHorVer", Value::array({0, 2})},
       {"autotilableWithHorVer", Value::array({Value::array({3, 971})})}});
  rec(3, 971, {{"autotilableHorVer", Value::array({0, 4})}});
  auto& v = obj(970, 0, 128);
  auto& w = obj(971, 0, 144);
  autotileHorVerTile(v.id(), false, gm::noone);
  EXPECT_EQ(v.image_index, 4 * 2 + 0);  // TX, row 8
  EXPECT_EQ(w.image_index, 6 * 2 + 1);  // BX with n = 2, row 9
  rec(3, 980,
      {{"autotilableVer", Value::array({0, 2})},
       {"autotilableWithVer", Value::array({Value::array({3, 981})})}});
  rec(3, 981, {{"autotilableVer", Value::array({0, 3})}, {"maskHeight", 4}});
  auto& s = obj(980, 64, 128);
  auto& t = obj(981, 64, 144);
  autotileVerTile(s.id(), false, gm::noone);
  EXPECT_EQ(s.image_index, 0 * 2 + 0);
  EXPECT_EQ(t.image_index, 2 * 2 + 1);  // floor(144 / 16) mod 2 from s's record
}

TEST_F(ObjectAutotiler, TheIgnoredObjectNeitherCountsNorChanges) {
  rec(3, 960, {{"autotilableHor", Value::array({0, 2})}});
  auto& a = obj(960, 0, 64);
  auto& b = obj(960, 16, 64);
  auto& c = obj(960, 32, 64);
  autotileHorTile(b.id(), false, c.id());
  EXPECT_EQ(a.image_index, 0);          // L
  EXPECT_EQ(b.image_index, 2 * 2 + 1);  // R: c does not count
  EXPECT_EQ(c.image_index, kKept);
  rec(3, 970, {{"autotilableHorVer", Value::array({0, 2})}});
  auto& d = obj(970, 0, 128);
  auto& e = obj(970, 16, 128);
  autotileHorVerTile(d.id(), false, e.id());
  EXPECT_EQ(d.image_index, 0);  // MX
  EXPECT_EQ(e.image_index, kKept);
  // The starting object as the ignored one is still re-pieced.
  autotileHorVerTile(d.id(), false, d.id());
  EXPECT_EQ(d.image_index, 1 * 2 + 0);  // LX: e counts for d
  EXPECT_EQ(e.image_index, 0 * 2 + 1);  // MX: d counts for nobody
}

// The objects around the changed rectangle (32, 64)-(48, 80) that each
// retiling reaches: above, below, at a corner and beside it.
TEST_F(ObjectAutotiler, EachRetilingReachesItsOwnNeighbours) {
  struct Case {
    const char* name;
    Keys keys;
    void (*retile)(double, double, double, double, double, double, double, double, double);
    std::vector<bool> reached;  // above, below, corner, right, left edge only
  };
  const Case cases[] = {
      {"row",
       {{"autotilableHor", Value::array({0, 1})}},
       retileSurroundingTilesHorFor,
       {false, false, false, true, true}},
      {"two-way",
       {{"autotilableHorVer", Value::array({0, 1})}},
       retileSurroundingTilesHorVerFor,
       {true, true, true, true, true}},
      {"column",
       {{"autotilableVer", Value::array({0, 1})}},
       retileSurroundingTilesVerFor,
       {true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    const double record = rec(3, 990, c.keys);
    std::vector<objBuilderPlacedObject*> around = {&obj(990, 32, 48), &obj(990, 32, 80), &obj(990, 48, 48),
                                                   &obj(990, 48, 64), &obj(990, 16, 64)};
    c.retile(gm::noone, 3, 990, record, 32, 64, 48, 80, gm::noone);
    for (std::size_t i = 0; i < around.size(); ++i)
      EXPECT_EQ(around[i]->image_index != kKept, c.reached[i]) << c.name << " " << i;
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    records.clear();
  }
}

// A move retiles around the record's mask box, not the object's own: each
// scheme at the new place and at the old one, also when the instance-grid
// retiling is skipped. Each scheme reaches its own family member only.
TEST_F(ObjectAutotiler, AMoveRetilesBesideTheRecordsMaskBoxAtBothPlaces) {
  const double row = 996, column = 997, twoWay = 998;
  rec(3, 995,
      {{"maskOriginXOffset", -16},
       {"maskOriginYOffset", 8},
       {"maskWidth", 3},
       {"maskHeight", 2},
       {"autotilableWithHor", Value::array({Value::array({3, row})})},
       {"autotilableWithVer", Value::array({Value::array({3, column})})},
       {"autotilableWithHorVer", Value::array({Value::array({3, twoWay})})}});
  rec(3, row, {{"autotilableHor", Value::array({0, 1})}});
  rec(3, column, {{"autotilableVer", Value::array({0, 1})}});
  rec(3, twoWay, {{"autotilableHorVer", Value::array({0, 1})}});
  auto& o = obj(995, 96, 64);
  o.x = 128, o.y = 96;  // moved by (32, 32)
  // The record's box is now (112, 104)-(160, 136), before (80, 72)-(128, 104);
  // the object's own one-tile box is now (128, 96)-(144, 112).
  struct Case {
    const char* name;
    double index, x, y;
    bool reached;
  };
  const Case cases[] = {
      {"row, beside the new box", row, 160, 112, true},
      {"row, beside the old box", row, 64, 80, true},
      {"row, beside the object's own box only", row, 144, 88, false},
      {"column, below the new box", column, 128, 136, true},
      {"column, above the old box", column, 96, 56, true},
      {"column, above the object's own box only", column, 128, 80, false},
      {"two-way, at the new box's corner", twoWay, 160, 136, true},
      {"two-way, at the old box's corner", twoWay, 64, 56, true},
      {"two-way, beside the object's own box only", twoWay, 136, 80, false},
  };
  std::vector<objBuilderPlacedObject*> placed;
  for (const Case& c : cases) placed.push_back(&obj(c.index, c.x, c.y));
  for (const bool skip : {false, true}) {
    for (objBuilderPlacedObject* p : placed) p->image_index = kKept;
    moveObjectData(96, 64, o.id(), skip);
    for (std::size_t i = 0; i < placed.size(); ++i)
      EXPECT_EQ(placed[i]->image_index != kKept, cases[i].reached) << cases[i].name << ", skip " << skip;
  }
}

TEST_F(ObjectAutotiler, AFamilyMemberWithoutTheKeyRetilesItsFamily) {
  const Value family = Value::array({Value::array({3, 990}), Value::array({3, 991})});
  rec(3, 990, {{"autotilableVer", Value::array({0, 1})}, {"autotilableWithVer", family}});
  rec(3, 991, {{"autotilableWithVer", family}});
  gm::with(*builder_, [&](gm::Instance&) {
    builderPlaceAsset(0, 64, 3, 990);
    builderPlaceAsset(0, 80, 3, 990);
  });
  runner_->step();
  std::vector<objBuilderPlacedObject*> column;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { column.push_back(&o); });
  ASSERT_EQ(column.size(), 2u);
  EXPECT_EQ(column[1]->image_index, 2);  // the bottom end
  gm::with(*builder_, [&](gm::Instance&) { builderPlaceAsset(0, 96, 3, 991); });
  EXPECT_EQ(column[1]->image_index, 1);  // a middle, above the floor piece
  EXPECT_EQ(column[0]->image_index, 0);
}

TEST_F(ObjectAutotiler, OffTheTileGridNoTileJoins) {
  rec(3, 960, {{"autotilableHor", Value::array({1, 1})}});
  bgTile(0, 1, 0, 4, false);
  auto& on = obj(960, 16, 64);
  autotileHorTile(on.id(), false, gm::noone);
  EXPECT_EQ(on.image_index, 2);  // R: the tile counts
  auto& off = obj(960, 16, 72);
  autotileHorTile(off.id(), false, gm::noone);
  EXPECT_EQ(off.image_index, 1);  // y off the grid: a middle
}

// With the tile switch on, a column object joins the solid tile in the cell
// just above or just below its mask, as a row object joins the cells just
// beside it.
TEST_F(ObjectAutotiler, AColumnJoinsTilesJustOutsideItsMask) {
  rec(3, 985, {{"autotilableVer", Value::array({1, 1})}});
  struct Case {
    const char* name;
    double tileRow;  // the object stands in row 4
    double frame;
  };
  const Case cases[] = {{"above", 3, 2}, {"below", 5, 0}, {"two rows below", 6, 1}, {"none", -1, 1}};
  for (const Case& c : cases) {
    initBuilderGrid();
    if (c.tileRow >= 0) bgTile(0, 1, 2, c.tileRow, false);
    auto& o = obj(985, 32, 64);
    autotileVerTile(o.id(), false, gm::noone);
    EXPECT_EQ(o.image_index, c.frame) << c.name;
    gm::instance_destroy(o.id());
  }
}

// Every member of a chain looks along the starting object's probe row: Q,
// one tile lower than P, must not see R, which touches only Q's own middle row.
TEST_F(ObjectAutotiler, ANeighbourOneRowOffLooksAlongTheStartersRow) {
  rec(3, 960, {{"autotilableHor", Value::array({0, 1})}});
  auto& p = obj(960, 0, 64, 1, 2);
  auto& q = obj(960, 16, 80, 1, 2);
  auto& r = obj(960, 32, 96);
  autotileHorTile(p.id(), false, gm::noone);
  EXPECT_EQ(p.image_index, 0);  // L
  EXPECT_EQ(q.image_index, 2);  // R: along its own row (96) it would meet r and be a middle
  EXPECT_EQ(r.image_index, kKept);
}

// Records and masks outside the catalogue's shapes leave every frame as it is.
TEST_F(ObjectAutotiler, MalformedRecordsLeaveFramesUnchanged) {
  struct Case {
    const char* name;
    Keys keys;
    double maskWidth;
    void (*autotile)(double, bool, double);
  };
  const Case cases[] = {
      {"row pieces 0", {{"autotilableHor", Value::array({0, 0})}}, 1, autotileHorTile},
      {"row without its count", {{"autotilableHor", Value::array({0})}}, 1, autotileHorTile},
      {"row mask width 0", {{"autotilableHor", Value::array({0, 1})}, {"maskWidth", 0}}, 1, autotileHorTile},
      {"column pieces 0", {{"autotilableVer", Value::array({0, 0})}}, 1, autotileVerTile},
      {"column mask height 0",
       {{"autotilableVer", Value::array({0, 1})}, {"maskHeight", 0}},
       1,
       autotileVerTile},
      {"two-way without its count", {{"autotilableHorVer", Value::array({0})}}, 1, autotileHorVerTile},
      {"two-way empty mask", {{"autotilableHorVer", Value::array({0, 1})}}, 0, autotileHorVerTile},
  };
  double index = 990;
  for (const Case& c : cases) {
    rec(3, index, c.keys);
    auto& a = obj(index, 0, 64, c.maskWidth);
    auto& b = obj(index, 16, 64, c.maskWidth);
    c.autotile(a.id(), false, gm::noone);
    EXPECT_EQ(a.image_index, kKept) << c.name;
    EXPECT_EQ(b.image_index, kKept) << c.name;
    gm::instance_destroy(a.id());
    gm::instance_destroy(b.id());
    ++index;
  }
}

// A plus of two-way objects with a second one on the centre: each pass looks
// the neighbours up afresh, so a moved object is found at its new place only
// and a deleted one not at all.
TEST_F(ObjectAutotiler, EachPassFindsTheObjectsWhereTheyNowAre) {
  rec(3, 990, {{"autotilableHorVer", Value::array({0, 1})}});
  auto& centre = obj(990, 64, 64);
  auto& twin = obj(990, 64, 64);
  auto& left = obj(990, 48, 64);
  auto& right = obj(990, 80, 64);
  auto& up = obj(990, 64, 48);
  auto& down = obj(990, 64, 80);
  autotileHorVerTile(centre.id(), false, gm::noone);
  const std::pair<const char*, double> first[] = {{"centre", 0}, {"twin", 0}, {"left", 1},
                                                  {"right", 3},  {"up", 4},   {"down", 6}};
  const objBuilderPlacedObject* objects[] = {&centre, &twin, &left, &right, &up, &down};
  for (std::size_t i = 0; i < std::size(first); ++i)
    EXPECT_EQ(objects[i]->image_index, first[i].second) << first[i].first;
  right.x = 400;
  gm::instance_destroy(down);
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject&) {});  // the destroyed one leaves the walk
  autotileHorVerTile(centre.id(), false, gm::noone);
  EXPECT_EQ(centre.image_index, 10);  // left and up only
  EXPECT_EQ(twin.image_index, 10);
  EXPECT_EQ(left.image_index, 1);
  EXPECT_EQ(up.image_index, 4);
  EXPECT_EQ(right.image_index, 3);  // out of reach: kept
}

// A retiling of many objects shares one view of the placed objects among all
// its passes: the pieces come out as when every pass looks the objects up
// itself, object by object in the same order, on scenes with overlapping,
// moved, deleted and moved-back objects of the three schemes.
TEST_F(ObjectAutotiler, PassesSharingOneViewPieceAsPassesOfTheirOwn) {
  rec(3, 960,
      {{"autotilableHor", Value::array({1, 2})},
       {"autotilableWithHor", Value::array({Value::array({3, 961})})}});
  rec(3, 961, {{"autotilableHor", Value::array({1, 3})}, {"maskWidth", 2}});
  rec(3, 970, {{"autotilableHorVer", Value::array({1, 2})}});
  rec(3, 980, {{"autotilableVer", Value::array({1, 2})}, {"maskHeight", 2}});
  struct Placement {
    double index, x, y, width, height;
  };
  struct Case {
    const char* name;
    std::vector<Placement> objects;
    void (*change)(std::vector<objBuilderPlacedObject*>&);  // before the retiling
  };
  const std::vector<Placement> row = {{960, 0, 64, 1, 1},  {960, 16, 64, 1, 1}, {961, 32, 64, 2, 1},
                                      {960, 64, 64, 1, 1}, {961, 80, 64, 2, 1}, {960, 112, 64, 1, 1}};
  const std::vector<Placement> plus = {{970, 64, 128, 1, 1}, {970, 64, 128, 1, 1}, {970, 48, 128, 1, 1},
                                       {970, 80, 128, 1, 1}, {970, 64, 112, 1, 1}, {970, 64, 144, 1, 1},
                                       {970, 96, 128, 1, 1}};
  const std::vector<Placement> column = {
      {980, 160, 0, 1, 2}, {980, 160, 32, 1, 2}, {980, 160, 64, 1, 2}, {980, 176, 32, 1, 2}};
  std::vector<Placement> all = row;
  all.insert(all.end(), plus.begin(), plus.end());
  all.insert(all.end(), column.begin(), column.end());
  std::vector<Placement> overlapping = all;
  overlapping.push_back({960, 8, 64, 1, 1});
  overlapping.push_back({961, 40, 64, 2, 1});
  overlapping.push_back({970, 72, 120, 1, 1});
  overlapping.push_back({980, 160, 16, 1, 2});
  // Wide boxes across the lookup grid's cells, boxes on their edges and off
  // whole pixels, objects outside the chunk and far from it, and one so far
  // that the lookups test every object instead.
  const auto with = [&](std::vector<Placement> more) {
    std::vector<Placement> out = all;
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  const std::vector<Placement> acrossCells = with({{961, 120, 64, 5, 1},
                                                   {960, 200, 64, 1, 1},
                                                   {970, 128, 192, 1, 1},
                                                   {970, 128, 208, 3, 3},
                                                   {960, 191.5, 80, 1, 1},
                                                   {980, 256, 255.5, 1, 2},
                                                   {980, 256, 287.5, 1, 2}});
  const std::vector<Placement> onEdges = with({{970, 192, 192, 1, 1},
                                               {970, 208, 192, 1, 1},
                                               {970, 192, 208, 1, 1},
                                               {970, 192, 176, 1, 1},
                                               {960, 256, 64, 1, 1},
                                               {960, 240, 64, 1, 1},
                                               {980, 320, 0, 1, 4},
                                               {980, 320, 64, 1, 4}});
  const std::vector<Placement> outside = with({{970, -48, -16, 1, 1},
                                               {970, -64, -16, 1, 1},
                                               {960, -16, 64, 1, 1},
                                               {970, 5000, 5000, 1, 1},
                                               {970, 0, 390, 1, 1}});
  const std::vector<Placement> farAway = with({{970, 1e9, 0, 1, 1}});
  // A neighbour's edge on a cell's edge, and a point just before it but within
  // the lookups' tolerance: the grid must find what the walk finds.
  const std::vector<Placement> withinTolerance = with({{960, 64, 256, 1, 1},
                                                       {960, 39.999995, 256, 1, 1},
                                                       {970, 256, 320, 1, 1},
                                                       {970, 256, 295.999995, 1, 1}});
  const Case cases[] = {
      {"side by side", all, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"across cells", acrossCells, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"on cell edges", onEdges, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"outside the chunk", outside, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"far away", farAway, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"within the tolerance of a cell's edge", withinTolerance,
       [](std::vector<objBuilderPlacedObject*>&) {}},
      {"overlapping", overlapping, [](std::vector<objBuilderPlacedObject*>&) {}},
      {"moved", all,
       [](std::vector<objBuilderPlacedObject*>& o) { o[1]->x = 200, o[9]->y = 160, o[15]->y = 96; }},
      {"deleted", all,
       [](std::vector<objBuilderPlacedObject*>& o) {
         for (const std::size_t i : {2u, 7u, 14u}) gm::instance_destroy(*o[i]);
         gm::with<objBuilderPlacedObject>(
             [](objBuilderPlacedObject&) {});  // the destroyed ones leave the walk
         o.erase(o.begin() + 14), o.erase(o.begin() + 7), o.erase(o.begin() + 2);
       }},
      {"moved and put back, as an undo does", all,
       [](std::vector<objBuilderPlacedObject*>& o) {
         o[3]->x = 300, o[10]->x = 300;
         o[3]->x = 64, o[10]->x = 80;
       }},
  };
  for (const Case& c : cases) {
    std::vector<objBuilderPlacedObject*> objects;
    for (const Placement& p : c.objects) objects.push_back(&obj(p.index, p.x, p.y, p.width, p.height));
    c.change(objects);
    // Each pass on its own, in the order the retiling takes the objects.
    const double found = gm::ds_list_create();
    findBuilderPlacedObjectRectangleList(-16, -16, 400, 400, found);
    for (double i = 0; i < gm::ds_list_size(found); ++i) {
      const double id = gm::ds_list_find_value(found, i).asReal();
      const objBuilderPlacedObject& o = *gm::instance<objBuilderPlacedObject>(id);
      gm::with(*gm::instance<objBuilderPlacedObject>(id), [&](gm::Instance&) {
        if (recordHas(o.propertiesMap, "autotilableHor")) autotileHorTile(id, false, gm::noone);
        if (recordHas(o.propertiesMap, "autotilableVer")) autotileVerTile(id, false, gm::noone);
        if (recordHas(o.propertiesMap, "autotilableHorVer")) autotileHorVerTile(id, false, gm::noone);
      });
    }
    gm::ds_list_destroy(found);
    std::vector<double> alone;
    for (objBuilderPlacedObject* o : objects) alone.push_back(o->image_index), o->image_index = kKept;
    autotileObjectsAround(0, 0, 384, 384);
    std::vector<double> shared;
    for (objBuilderPlacedObject* o : objects) shared.push_back(o->image_index);
    EXPECT_EQ(shared, alone) << c.name;
    int pieced = 0;
    for (const double piece : shared) pieced += piece != kKept ? 1 : 0;
    EXPECT_GE(pieced, 14) << c.name;  // every one in the rectangle
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
  }
}

}  // namespace
}  // namespace morvick
