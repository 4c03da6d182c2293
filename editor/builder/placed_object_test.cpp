// The placed object in a headless builder: finding it by point and
// rectangle, its place in the draw order, its variables and upkeep, what it
// owns, and the probes of solid ground.
#include "editor/builder/placed_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/collision_probes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

class PlacedObjects : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    builderView.builderViewZoom = 1;
  }
  // A placed object made directly, with its mask in tiles and pixels.
  static objBuilderPlacedObject& make(double x, double y, double w = 1, double h = 1, double ox = 0,
                                      double oy = 0) {
    auto& o = gm::instance_create_depth<objBuilderPlacedObject>(x, y, 0);
    o.maskWidth = w, o.maskHeight = h, o.maskOriginXOffset = ox, o.maskOriginYOffset = oy;
    return o;
  }
  static std::vector<double> ids(double list) {
    std::vector<double> v;
    for (double i = 0; i < gm::ds_list_size(list); ++i) v.push_back(gm::ds_list_find_value(list, i).asReal());
    return v;
  }
  template <class Fill>
  static std::vector<double> collect(Fill&& fill) {
    const double list = gm::ds_list_create();
    fill(list);
    std::vector<double> v = ids(list);
    gm::ds_list_destroy(list);
    return v;
  }
  static std::vector<double> drawOrder() {
    std::vector<double> v;
    for (double i = 0; i < gm::ds_list_size(builderSession.depthList); ++i)
      v.push_back(gm::ds_list_find_value(builderSession.depthList, i).at(std::size_t{0}).asReal());
    return v;
  }
  static void solidTile(double column, double row) {
    gm::ds_grid_set(builderView.tileGrid, column, row,
                    Value::array({column * 16, row * 16, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}));
  }
};

TEST_F(PlacedObjects, LookupsByPointAndRectangle) {
  const double a = make(0, 0).id();                  // 0..16 x 0..16
  const double b = make(16, 0).id();                 // shares the edge x = 16 with a
  const double c = make(48, 16, 2, 1, 16, 16).id();  // 64..96 x 32..48 through its offsets
  const double line = make(128, 0, 0, 1).id();       // a vertical line at x = 128
  const double n = gm::noone;
  struct PointCase {
    double px, py, first;
    std::vector<double> all;
  };
  const PointCase points[] = {
      {16, 8, a, {a, b}},             // a shared edge is inside both; the first made comes first
      {32, 8, b, {b}},                // the right edge is inside
      {32.000005, 8, b, {b}},         // within the tolerance beyond it
      {33, 8, n, {}},                 // one pixel past
      {96, 48, c, {c}},               // the bottom-right corner
      {80, 31.99, n, {}},             // above the offset box
      {128.000004, 8, line, {line}},  // a box without width is its left edge
      {128.5, 8, n, {}},
  };
  for (const PointCase& p : points) {
    SCOPED_TRACE(std::to_string(p.px) + "," + std::to_string(p.py));
    EXPECT_EQ(findBuilderPlacedObject(p.px, p.py), p.first);
    EXPECT_EQ(collect([&](double l) { findBuilderPlacedObjectList(p.px, p.py, l); }), p.all);
  }
  struct RectCase {
    double x1, y1, x2, y2, first;
    std::vector<double> all;
  };
  const RectCase rects[] = {
      {0, 0, 16, 16, a, {a}},           // touching b along its edge is no overlap
      {15.5, 4, 16.5, 5, a, {a, b}},    // straddling the shared edge
      {40, 32, 64, 48, n, {}},          // x2 on c's left edge
      {40, 32, 64.5, 48, c, {c}},       // half a pixel beyond it
      {96, 48, 100, 52, n, {}},         // a corner only
      {127, 0, 129, 16, line, {line}},  // x1 < left < x2
      {128, 0, 130, 16, n, {}},        {200, 200, 100, 100, n, {}},  // taken as given, never swapped
  };
  for (const RectCase& r : rects) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.x2));
    EXPECT_EQ(findBuilderPlacedObjectRectangle(r.x1, r.y1, r.x2, r.y2), r.first);
    EXPECT_EQ(collect([&](double l) { findBuilderPlacedObjectRectangleList(r.x1, r.y1, r.x2, r.y2, l); }),
              r.all);
  }
  // A list keeps what it held, and a second call adds the same ids again.
  const double list = gm::ds_list_create();
  gm::ds_list_add(list, 7);
  findBuilderPlacedObjectList(16, 8, list);
  findBuilderPlacedObjectList(16, 8, list);
  EXPECT_EQ(ids(list), (std::vector<double>{7, a, b, a, b}));
  gm::ds_list_destroy(list);
}

TEST_F(PlacedObjects, TheAskingObjectIsLeftOut) {
  objBuilderPlacedObject& a = make(0, 0);
  const double b = make(16, 0).id();
  // The builder is no placed object: its lookups find a.
  gm::with(*builder_, [&](gm::Instance&) { EXPECT_EQ(findBuilderPlacedObject(8, 8), a.id()); });
  gm::with(a, [&](gm::Instance&) {
    EXPECT_EQ(findBuilderPlacedObject(8, 8), gm::noone);
    EXPECT_EQ(findBuilderPlacedObject(16, 8), b);  // its own edge finds the neighbour only
    EXPECT_EQ(collect([](double l) { findBuilderPlacedObjectList(16, 8, l); }), std::vector<double>{b});
    EXPECT_EQ(findBuilderPlacedObjectRectangle(0, 0, 32, 16), b);
    EXPECT_EQ(collect([](double l) { findBuilderPlacedObjectRectangleList(0, 0, 32, 16, l); }),
              std::vector<double>{b});
    // Named: noone leaves out nothing, another id only that one.
    EXPECT_EQ(collect([](double l) { findBuilderPlacedObjectRectangleList(0, 0, 32, 16, l, gm::noone); }),
              (std::vector<double>{a.id(), b}));
    EXPECT_EQ(collect([&](double l) { findBuilderPlacedObjectRectangleList(0, 0, 32, 16, l, b); }),
              std::vector<double>{a.id()});
  });
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
  EXPECT_EQ(findBuilderPlacedObject(8, 8), gm::noone);
  EXPECT_EQ(findBuilderPlacedObjectRectangle(-100, -100, 100, 100), gm::noone);
}

TEST_F(PlacedObjects, DrawOrderByDepthThenY) {
  struct Step {
    double depth, y;
  };
  // Placed in this order; the list keeps depth ascending, y ascending among
  // equal depths, and equal pairs in the order they came.
  const Step steps[] = {{100, 32}, {100, 16}, {50, 64}, {200, 0}, {100, 32}, {100.000005, 16}, {100, 48}};
  std::vector<double> made;
  for (const Step& s : steps) {
    objBuilderPlacedObject& o = make(0, s.y);
    o.depth = s.depth;
    depthListAddAsset(o.id(), s.depth);
    made.push_back(o.id());
  }
  EXPECT_EQ(drawOrder(),
            (std::vector<double>{made[2], made[1], made[5], made[0], made[4], made[6], made[3]}));
  // Moving one down past the others of its depth, as moving assets puts it back.
  const auto moveTo = [&](double id, double y) {
    gm::instance(id)->y = y;
    for (double i = 0; i < gm::ds_list_size(builderSession.depthList); ++i)
      if (gm::ds_list_find_value(builderSession.depthList, i).at(std::size_t{0}) == Value(id)) {
        gm::ds_list_delete(builderSession.depthList, i);
        break;
      }
    depthListAddAsset(id, gm::instance(id)->depth);
  };
  moveTo(made[1], 40);
  EXPECT_EQ(drawOrder(),
            (std::vector<double>{made[2], made[5], made[0], made[4], made[1], made[6], made[3]}));
  moveTo(made[6], 0);
  EXPECT_EQ(drawOrder(),
            (std::vector<double>{made[2], made[6], made[5], made[0], made[4], made[1], made[3]}));
  // Deleting takes the entry out with its object; the next one placed still finds its place.
  gm::ds_list_delete(builderSession.depthList, 3);
  gm::instance_destroy(Value(made[0]));
  objBuilderPlacedObject& late = make(0, 32);
  late.depth = 100;
  depthListAddAsset(late.id(), 100);
  EXPECT_EQ(drawOrder(),
            (std::vector<double>{made[2], made[6], made[5], made[4], late.id(), made[1], made[3]}));
}

TEST_F(PlacedObjects, PlacingGivesOneVariablePerOptionWithItsDefault) {
  gm::ds_list_clear(builderSession.depthList);
  testsupport::TestRecord enemy(2, 900,
                                {{"depth", 20},
                                 {"horDirection", 1},
                                 {"duration", Value::array({1, 2, 3})},
                                 {"durationDefault", 2},
                                 {"path", true},
                                 {"anchorPointType", 1}});
  testsupport::TestRecord plain(3, 900, {{"depth", 10}});
  const double e = builderPlaceAsset(32, 32, 2, 900);
  const double p = builderPlaceAsset(64, 32, 3, 900);
  auto* o = gm::instance<objBuilderPlacedObject>(e);
  auto* q = gm::instance<objBuilderPlacedObject>(p);
  ASSERT_TRUE(o && q);
  // Before its first step the object knows neither its record nor its layer.
  EXPECT_EQ(o->propertiesMap, -4);
  EXPECT_EQ(o->assetLayer, -1);
  EXPECT_EQ(o->image_speed, 0);
  EXPECT_EQ(o->alarm_get(1), 1);
  EXPECT_EQ(o->horDirection, Value(1));
  EXPECT_EQ(o->duration, Value(2));
  EXPECT_TRUE(gm::listFromHandle(o->path));
  EXPECT_EQ(o->anchorX, -1000);
  // Options the record lacks are never set.
  EXPECT_TRUE(q->horDirection.isUndefined());
  EXPECT_TRUE(q->duration.isUndefined());
  EXPECT_EQ(q->path, -4);
  EXPECT_EQ(drawOrder(), (std::vector<double>{p, e}));
  runner_->step();
  EXPECT_EQ(o->propertiesMap, enemy.map);
  EXPECT_TRUE(o->hasHorDirection && o->hasPath && o->hasAnchor && !o->hasVerDirection);
  EXPECT_EQ(o->assetLayer, 3);
  EXPECT_EQ(q->assetLayer, 4);
  // Two objects of one asset share its record; deleting one leaves it alone.
  const double again = builderPlaceAsset(96, 32, 3, 900);
  runner_->step();
  EXPECT_EQ(gm::instance<objBuilderPlacedObject>(again)->propertiesMap, plain.map);
  gm::instance_destroy(Value(again));
  EXPECT_TRUE(gm::mapFromHandle(plain.map));
  EXPECT_EQ(recordValue(plain.map, "depth"), Value(10));
}

TEST_F(PlacedObjects, WhatAnObjectOwnsGoesWithIt) {
  // The path list of an object that goes before its first step.
  testsupport::TestRecord pathed(3, 900, {{"path", true}});
  auto* early = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(32, 32, 3, 900));
  ASSERT_TRUE(early);
  const double path = early->path;
  ASSERT_TRUE(gm::listFromHandle(path));
  gm::instance_destroy(*early);
  EXPECT_FALSE(gm::listFromHandle(path));

  // An asset the catalogue lacks: a copy of the placeholder and a deep copy of the entry.
  const double entry = dsMapCreateKeys({Value::array({"id", "NO_SUCH_ASSET"}), Value::array({"x", 32}),
                                        Value::array({"y", 48}), Value::array({"speedHor", 3})});
  const double inner = dsListCreateValues({1, 2});
  gm::ds_map_add_list(entry, "path", inner);
  objBuilderPlacedObject& o = make(32, 48);
  keepUnrecognizedEntry(o, entry);
  const double record = o.propertiesMap, kept = o.unrecognizedDataMap;
  EXPECT_NE(record, assetCatalogue.unrecognizedAssetPropertiesMap);
  EXPECT_EQ(recordValue(record, "id"), Value("UNRECOGNIZED_ASSET"));
  EXPECT_NE(kept, entry);
  EXPECT_EQ(gm::ds_map_find_value(kept, "speedHor"), Value(3));
  const Value keptList = gm::ds_map_find_value(kept, "path");
  EXPECT_NE(keptList, Value(inner));
  EXPECT_EQ(gm::ds_list_size(keptList.asReal()), 2);
  gm::ds_map_destroy(entry);
  EXPECT_EQ(gm::ds_map_find_value(kept, "speedHor"), Value(3));
  // Its step never looks a record up: its layer and flags stay as made.
  runner_->step();
  EXPECT_EQ(o.propertiesMap, record);
  EXPECT_EQ(o.assetLayer, -1);
  EXPECT_FALSE(o.hasAnchor || o.hasPath);
  gm::instance_destroy(o);
  EXPECT_FALSE(gm::mapFromHandle(record));
  EXPECT_FALSE(gm::mapFromHandle(kept));
  EXPECT_TRUE(gm::mapFromHandle(assetCatalogue.unrecognizedAssetPropertiesMap));
}

TEST_F(PlacedObjects, UpkeepFollowsTheOptions) {
  testsupport::TestRecord turret(2, 13, {{"eightDirections", 0}});
  testsupport::TestRecord pendulum(3, 20, {{"alt", 0}});
  testsupport::TestRecord bolts(3, 38, {{"anchorPointType", 2}});
  testsupport::TestRecord flipping(2, 900, {{"verDirection", 1}, {"horDirection", 1}});
  testsupport::TestRecord belt(3, 8, {{"horDirection", 1}});
  auto place = [](double c, double s, double x) {
    return gm::instance<objBuilderPlacedObject>(builderPlaceAsset(x, 64, c, s));
  };
  objBuilderPlacedObject* t = place(2, 13, 0);
  objBuilderPlacedObject* p = place(3, 20, 32);
  objBuilderPlacedObject* bp = place(3, 38, 64);
  objBuilderPlacedObject* f = place(2, 900, 96);
  objBuilderPlacedObject* bt = place(3, 8, 128);
  ASSERT_TRUE(t && p && bp && f && bt);
  t->eightDirections = 135;
  p->alt = 1;
  bp->anchorX = 32, bp->anchorY = 64;
  f->verDirection = -1, f->horDirection = -1;
  bt->horDirection = -1;
  runner_->step();
  EXPECT_TRUE(t->isClockTurret && p->isPendulum && bp->isBoltPair);
  EXPECT_EQ(t->image_index, 3);
  EXPECT_EQ(p->image_angle, 45);
  EXPECT_EQ(bp->sprite_index, 888);  // the other post lies to the left
  EXPECT_EQ(bp->image_index, 1);
  EXPECT_EQ(f->image_yscale, -1);
  EXPECT_EQ(f->image_xscale, -1);
  EXPECT_EQ(bt->sprite_index, 617);  // the belt swaps its sprite and never mirrors
  EXPECT_EQ(bt->image_xscale, 1);
  p->alt = 0;
  bp->anchorX = 64.000004, bp->anchorY = 32;
  f->verDirection = 1;
  runner_->step();
  EXPECT_EQ(p->image_angle, 0);
  EXPECT_EQ(bp->sprite_index, 120);  // one post above the other
  EXPECT_EQ(bp->image_index, 1);
  EXPECT_EQ(f->image_yscale, 1);
  // While an anchor is being chosen the bolt pair keeps its look.
  builder_->selectingAnchorPoint = true;
  bp->anchorX = 100;
  runner_->step();
  EXPECT_EQ(bp->sprite_index, 120);
  builder_->selectingAnchorPoint = false;

  // An alarm 0 before the first step waits for the record.
  testsupport::TestRecord autotiled(3, 901, {{"autotilableHor", true}});
  objBuilderPlacedObject* at = place(3, 901, 192);
  at->propertiesMap = -4;
  at->alarm_set(0, 1);
  EXPECT_EQ(at->alarm_get(0), 1);
  runner_->step();  // alarm 0 runs before the step that binds the record
  EXPECT_EQ(at->alarm_get(0), 1);
  EXPECT_EQ(at->propertiesMap, autotiled.map);
  runner_->step();
  EXPECT_EQ(at->alarm_get(0), -1);
}

// The turn towards a solid and the turn away from a wall are one-shot
// requests. The searches find no solid and no wall yet (angle 0, offsets 0,
// facing 1): what is checked is what the step makes of those answers.
TEST_F(PlacedObjects, OrientationRequestsRunOnceWithTheSearchesAnswers) {
  struct Case {
    const char* name;
    Value useSprites;  // undefined: the key is absent
    double recordAngle, frame, angle;
  };
  const Case cases[] = {
      {"frames, 0", true, 0, 0, 0},         {"frames, 90", true, 90, 1, 0},
      {"frames, 180", true, 180, 2, 0},     {"frames, 270", true, 270, 3, 0},
      {"frames, -90", true, -90, 3, 0},     {"rotated, 450", Value(), 450, 5, 90},
      {"rotated, -90", false, -90, 5, 270}, {"rotated, 360", Value(), 360, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestRecord record(3, 903, {{"angleToSolid", c.recordAngle}});
    if (!c.useSprites.isUndefined()) gm::ds_map_set(record.map, "angleToSolidUseSprites", c.useSprites);
    objBuilderPlacedObject* o = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(32, 64, 3, 903));
    ASSERT_TRUE(o);
    runner_->step();
    o->image_index = 5, o->image_angle = 33, o->drawXOffset = o->drawYOffset = 7;
    o->calculateAngleToSolid = true;
    runner_->step();
    EXPECT_FALSE(o->calculateAngleToSolid);
    EXPECT_EQ(o->image_index, c.frame);
    EXPECT_EQ(o->image_angle, c.angle);
    const double offset = c.useSprites.truthy() ? 7 : 0;  // only the rotated sprite takes the offsets
    EXPECT_EQ(o->drawXOffset, offset);
    EXPECT_EQ(o->drawYOffset, offset);
    // Cleared, the request does not run again.
    o->image_angle = 12;
    runner_->step();
    EXPECT_EQ(o->image_angle, 12);
    gm::instance_destroy(*o);
    runner_->step();
  }
  // Away from the wall: the facing and the x offset come from the search, after the turn.
  testsupport::TestRecord wall(3, 904,
                               {{"angleToSolid", 90}, {"directionToWall", Value::array({1, -1, 0, 0})}});
  objBuilderPlacedObject* w = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(64, 64, 3, 904));
  ASSERT_TRUE(w);
  runner_->step();
  w->image_xscale = -1, w->drawXOffset = 9, w->drawYOffset = 9;
  w->calculateDirToWall = true;
  runner_->step();
  EXPECT_FALSE(w->calculateDirToWall);
  EXPECT_EQ(w->image_xscale, 1);
  EXPECT_EQ(w->drawXOffset, 0);
  EXPECT_EQ(w->drawYOffset, 9);  // the wall leaves the vertical offset alone
  w->image_xscale = -1;
  runner_->step();
  EXPECT_EQ(w->image_xscale, -1);
  w->calculateAngleToSolid = w->calculateDirToWall = true;
  runner_->step();
  EXPECT_FALSE(w->calculateAngleToSolid || w->calculateDirToWall);
  EXPECT_EQ(w->image_angle, 90);
  EXPECT_EQ(w->image_xscale, 1);
  EXPECT_EQ(w->drawXOffset, 0);

  // A pendulum whose alt was never given hangs at 45 degrees: only 0 hangs straight.
  testsupport::TestRecord pendulum(3, 21, {});
  objBuilderPlacedObject* p = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(96, 64, 3, 21));
  ASSERT_TRUE(p);
  p->alt = Value();
  runner_->step(2);
  ASSERT_TRUE(p->isPendulum);
  EXPECT_EQ(p->image_angle, 45);
}

TEST_F(PlacedObjects, CollisionAndFloorProbes) {
  testsupport::TestRecord solid(3, 900, {{"collisionType", "s"}});
  testsupport::TestRecord spike(3, 901, {{"collisionType", "h"}});
  testsupport::TestRecord ghost(3, 902, {});
  testsupport::TestRecord tiled(0, 900, {{"collisionType", "s"}, {"autotilable", true}});
  testsupport::TestRecord entries(0, 901, {{"addEntryForEachTile", true}});
  const auto object = [&](double record, double x, double y, double category = 3) {
    objBuilderPlacedObject& o = make(x, y);
    o.propertiesMap = record;
    o.category = category;
    return &o;
  };
  const Value none = gm::noone, onlyS = Value::array({"s"}), onlyH = Value::array({"h"});
  const Value empty = Value::array();
  // Collision at the corner (32, 32): its own cell, or an object at (40, 24).
  solidTile(2, 2);
  EXPECT_EQ(checkCollision(32, 32, empty), 1);  // a tile whatever the types
  EXPECT_EQ(checkTileCollision(32, 32), 1);
  EXPECT_EQ(checkTileCollision(33, 32), 0);  // not a cell corner
  EXPECT_EQ(checkCollision(33, 32), 0);
  gm::ds_grid_set(builderView.tileGrid, 2, 2, -4);
  struct Case {
    double record;
    Value types;
    double hit;
  };
  const Case cases[] = {
      {solid.map, none, 1},  {solid.map, onlyS, 1}, {solid.map, onlyH, 0},
      {solid.map, empty, 0}, {spike.map, none, 0},  {spike.map, onlyH, 1},
      {ghost.map, none, 0},  {-4, none, 0},         {tiled.map, none, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    objBuilderPlacedObject* o = object(c.record, 32, 16);  // box 32..48 x 16..32 holds (40, 24)
    EXPECT_EQ(checkCollision(32, 32, c.types), c.hit);
    if (c.types == none) {
      EXPECT_EQ(checkCollision(32, 32), c.hit);
    }
    // The object asking is never its own obstacle.
    gm::with(*o, [](gm::Instance&) { EXPECT_EQ(checkCollision(32, 32), 0); });
    gm::instance_destroy(*o);
  }
  // Floor for (32, 32): a tile in the cell below, or an object a whole tile above.
  solidTile(2, 3);
  EXPECT_EQ(checkFloor(32, 32), 1);
  EXPECT_EQ(checkTileFloor(32, 32), 1);
  EXPECT_EQ(checkTileFloor(32, 33), 0);
  gm::ds_grid_set(builderView.tileGrid, 2, 3, -4);
  struct FloorCase {
    double record, y, hit;
  };
  const FloorCase floors[] = {
      {solid.map, 0, 1},   // its box holds (40, 16)
      {solid.map, 40, 0},  // below the point: no floor
      {spike.map, 0, 0},  {tiled.map, 0, 0}, {ghost.map, 0, 0}, {-4, 0, 0},
  };
  for (const FloorCase& f : floors) {
    SCOPED_TRACE(f.y);
    objBuilderPlacedObject* o = object(f.record, 32, f.y);
    EXPECT_EQ(checkFloor(32, 32), f.hit);
    EXPECT_EQ(checkTileFloor(32, 32), 0);
    gm::with(*o, [](gm::Instance&) { EXPECT_EQ(checkFloor(32, 32), 0); });  // not its own floor
    gm::instance_destroy(*o);
  }
  // While a multi-selection is dragged, a tile object in the point's own cell counts.
  for (double record : {tiled.map, entries.map}) {
    objBuilderPlacedObject* o = object(record, 32, 32, 0);  // holds (40, 40), not (40, 16)
    objBuilderPlacedObject* other = object(record, 64, 32, 2);
    EXPECT_EQ(checkFloor(32, 32), 0);
    builder_->selectedMultiAssets = builder_->movingObject = true;
    EXPECT_EQ(checkFloor(32, 32), 1);
    EXPECT_EQ(checkFloor(64, 32), 0);  // other categories never count
    builder_->selectedMultiAssets = builder_->movingObject = false;
    gm::instance_destroy(*o);
    gm::instance_destroy(*other);
  }
  // Outside the chunk the tile part answers no; the bottom edge itself is inside.
  EXPECT_EQ(checkTileCollision(-16, 0), 0);
  EXPECT_EQ(checkTileCollision(getChunkRight(), 0), 0);
  const double bottom = getChunkBottom();
  solidTile(0, bottom / 16);
  solidTile(0, bottom / 16 + 1);  // the grid's margin holds cells beyond the chunk
  EXPECT_EQ(checkTileCollision(0, bottom), 1);
  EXPECT_EQ(checkTileCollision(0, bottom + 16), 0);
  EXPECT_EQ(checkFloor(0, bottom - 16), 1);
  EXPECT_EQ(checkTileFloor(0, bottom - 16), 1);
  EXPECT_EQ(checkFloor(0, bottom), 0);
  EXPECT_EQ(checkTileFloor(0, bottom), 0);
}

}  // namespace
}  // namespace morvick
