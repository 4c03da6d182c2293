// The wall and solid searches and the turned assets' drawing offsets.
#include "editor/builder/object_options.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/delete_move_test_support.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;
using Point = std::pair<double, double>;

// The numbers of an array result (arrays compare by reference).
std::vector<double> numbers(const Value& a) {
  std::vector<double> v;
  for (std::size_t i = 0; i < a.arrayLength(); ++i) v.push_back(a.at(i).asReal());
  return v;
}
using V = std::vector<double>;

// Probes over point sets, recording every question in order.
struct Probes {
  // A solid question is answered from both sets, so a point in tiles counts as tile and as solid,
  // while a point in solids stands for a placed object that the tile probe does not see.
  std::set<Point> tiles, solids;  // solids: besides the tiles
  std::vector<std::string> asked;
  bool tile(double x, double y) {
    asked.push_back("tile(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ")");
    return tiles.contains({x, y});
  }
  bool solid(double x, double y) {
    asked.push_back("solid(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ")");
    return tiles.contains({x, y}) || solids.contains({x, y});
  }
  // Runs the real search with this object's sets as its probes. The asked list is not cleared
  // between calls, so a test that compares the list needs a fresh Probes for each search.
  double angle(double l, double r, double t, double b, bool reportNone) {
    return searchAngleToSolid([this](double x, double y) { return tile(x, y); },
                              [this](double x, double y) { return solid(x, y); }, l, r, t, b, reportNone);
  }
};

// The one-tile box at column 4, row 5: left 64, top 80, right 80, bottom 96.
TEST(SolidProbes, OneTileBoxProbesInTheirOrderAndStopOnceKnown) {
  // With 16-pixel tiles the raster positions for this box are: below ceil((96 + 24) / 16) * 16 =
  // 128, above ceil((80 - 8) / 16) * 16 = 80, the one side row 96, and the side columns 48 and 80.
  // The filled block covers all of them and the places next to them.
  Probes all;
  // Everything solid: every clause fails at its second half, so every probe runs.
  for (double x : {48.0, 64.0, 80.0})
    for (double y : {80.0, 96.0, 112.0, 128.0}) all.tiles.insert({x, y});
  EXPECT_EQ(all.angle(64, 80, 80, 96, true), -4);
  // The box's own place, (64, 96), is asked four times: as the free place over the solid below,
  // under the one above, and beside each of the two sides. The search keeps no answers between
  // clauses, so the repeats belong to the expected order.
  EXPECT_EQ(all.asked, (std::vector<std::string>{
                           "tile(64,128)", "tile(64,112)", "solid(64,112)", "solid(64,96)", "solid(64,80)",
                           "solid(64,96)", "solid(48,96)", "solid(64,96)", "solid(80,96)", "solid(64,96)"}));
  // Nothing solid: each clause stops at its first probe.
  Probes none;
  EXPECT_EQ(none.angle(64, 80, 80, 96, false), 0);
  EXPECT_EQ(none.asked, (std::vector<std::string>{"tile(64,128)", "solid(64,112)", "solid(64,80)",
                                                  "solid(48,96)", "solid(80,96)"}));
  // A floor found first asks nothing more.
  Probes floor;
  floor.tiles = {{64, 128}};
  EXPECT_EQ(floor.angle(64, 80, 80, 96, false), 90);
  // The search returns inside the first column, so the solid probe is not called at all. That
  // matters because solid questions are the costly ones on a real chunk.
  EXPECT_EQ(floor.asked, (std::vector<std::string>{"tile(64,128)", "tile(64,112)"}));
}

TEST(SolidProbes, PrecedenceAndTheReportNoneFlag) {
  struct Case {
    const char* name;
    std::set<Point> tiles, solids;
    double left, right, top, bottom;
    // The two expected angles differ just where nothing is found: 0 without the flag and -4 with
    // it. A wall on the left also gives 0, and there both columns hold 0.
    double angle, angleReportingNone;
  };
  // The rows pin the order of the clauses. For the box 80 to 112 the side rows are 96 and 112, and
  // both sides of a row are tried before the next row, so the right wall at 96 wins over the left
  // wall at 112. For the box 70 to 90 the columns widen to 64 and 80, so a tile at (80, 112) is
  // found. For the box 64 to 96 the scan ends before column 96. All columns are searched below
  // before any is searched above.
  const Case cases[] = {
      {"nothing", {}, {}, 64, 80, 80, 96, 0, -4},
      {"below and left", {{64, 112}, {48, 96}}, {}, 64, 80, 80, 96, 90, 90},
      {"above and left", {{64, 80}, {48, 96}}, {}, 64, 80, 80, 96, 270, 270},
      {"both sides of one row", {{48, 96}, {80, 96}}, {}, 64, 80, 80, 96, 0, 0},
      {"right upper row, left lower row", {{80, 96}, {48, 112}}, {}, 64, 80, 80, 112, 180, 180},
      {"a floor tile with nothing over it", {{64, 128}}, {}, 64, 80, 80, 96, 90, 90},
      {"a placed solid below", {}, {{64, 112}}, 64, 80, 80, 96, 90, 90},
      {"own place solid: b and the sides fail", {{64, 96}, {48, 96}}, {{64, 112}}, 64, 80, 80, 96, 0, -4},
      {"own place solid: clause a still holds", {{64, 96}, {64, 128}}, {}, 64, 80, 80, 96, 90, 90},
      {"wide box, right column", {{80, 112}}, {}, 70, 90, 80, 96, 90, 90},
      {"the column at the box's end is not scanned", {{96, 128}}, {}, 64, 96, 80, 96, 0, -4},
      {"below beats above in another column", {{64, 80}, {80, 112}}, {}, 64, 96, 80, 96, 90, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probes p{c.tiles, c.solids, {}};
    EXPECT_EQ(p.angle(c.left, c.right, c.top, c.bottom, false), c.angle);
    Probes q{c.tiles, c.solids, {}};
    EXPECT_EQ(q.angle(c.left, c.right, c.top, c.bottom, true), c.angleReportingNone);
  }
}

// Runs the public searches against the builder's own tile grid. A grid cell (column, row) answers
// for the raster position (16 * column, 16 * row), so cell (5, 6) is position (80, 96).
class OptionProbes : public testsupport::DeleteMoveFixture {
 protected:
  void TearDown() override {
    // -4 marks an empty cell. The 12 by 12 corner is enough because the tests here put tiles in
    // columns 3 to 6 and rows 5 to 8. The grid is emptied before the base class tears down.
    for (double c = 0; c < 12; ++c)
      for (double r = 0; r < 12; ++r) gm::ds_grid_set(builderView.tileGrid, c, r, -4);
    DeleteMoveFixture::TearDown();
  }
  static void clearTiles() {
    for (double c = 0; c < 12; ++c)
      for (double r = 0; r < 12; ++r) gm::ds_grid_set(builderView.tileGrid, c, r, -4);
  }
};

// The chunk's own grid and objects: a solid object counts for the turn
// towards a solid, never as a wall; spikes count for neither.
TEST_F(OptionProbes, TheChunksTilesAndObjectsAnswerTheProbes) {
  testsupport::TestRecord block(2, 901, {{"collisionType", "s"}});
  testsupport::TestRecord spike(2, 902, {{"collisionType", "h"}});
  // Evaluated anew at each call, so it sees the grid and objects as they are at that moment.
  auto facing = [&] { return findDirectionAwayFromWall(1, 1, 0, 0, 64, 80, 80, 96); };
  EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, true), -4);
  // solid(48, 96) holds for an object whose box holds (56, 88).
  const double o = place(48, 80, 2, 901);
  ASSERT_NE(o, -4);
  runner_->step();
  // The object fills (48, 96) and leaves (64, 96) free, which is the left side clause and gives 0.
  // The -4 before it shows that this 0 is a find and not the default.
  EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, true), 0);
  EXPECT_EQ(numbers(facing()), (V{1, 0}));
  // The solid object has to go first, since the spike is placed on the same spot and must answer
  // alone.
  gm::instance_destroy(*object(o));
  const double s = place(48, 80, 2, 902);
  ASSERT_NE(s, -4);
  runner_->step();
  EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, true), -4);
  gm::instance_destroy(*object(s));
  // Tiles: on the right, then a floor below, which comes first.
  putTile(builderView.tileGrid, 5, 6);
  EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, true), 180);
  // The wall is on the right and away is set, so the scale is -facing = -1. The object now looks
  // left and takes the left offset, which is 0 here.
  EXPECT_EQ(numbers(facing()), (V{-1, 0}));
  putTile(builderView.tileGrid, 4, 8);
  // Cell (4, 8) is position (64, 128) with (64, 112) free over it. The tile on the right is still
  // there, but the search below comes first.
  EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, true), 90);
  // Outside the chunk nothing is solid.
  EXPECT_EQ(findAngleToSolid(270, -32, -16, -32, -16, true), -4);
}

TEST_F(OptionProbes, TheWallSearchFacesAwayOrTowards) {
  struct Case {
    const char* name;
    Value facing, away;
    double wallColumn;  // -1: no wall
    V result;
  };
  // The offset follows the side the object ends up looking to, which is scale * facing, and not
  // the scale alone. With facing -1 and a wall on the left, the scale is -1, but -1 * -1 = 1 means
  // it looks right, so the offset is 3 and not 7.
  const Case cases[] = {
      {"away, wall left", 1, 1, 3, V{1, 3}},
      {"away, wall right", 1, 1, 5, V{-1, 7}},
      {"away, no wall", 1, 1, -1, V{1, 0}},
      {"towards, wall left", 1, 0, 3, V{-1, 7}},
      {"towards, wall right", 1, 0, 5, V{1, 3}},
      {"facing left, away, wall left", -1, 1, 3, V{-1, 3}},
      {"away read as a truth value", 1, 0.4, 3, V{-1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tile of the previous row would otherwise remain and could be found before the new one.
    clearTiles();
    if (c.wallColumn >= 0) putTile(builderView.tileGrid, c.wallColumn, 6);
    // Offsets: 7 when facing left, 3 when facing right.
    EXPECT_EQ(numbers(findDirectionAwayFromWall(c.facing, c.away, 7, 3, 64, 80, 80, 96)), c.result);
  }
  // With the catalogue's [1, 1, 0, 0]; a tile beside the wall's inner side is no wall.
  clearTiles();
  putTile(builderView.tileGrid, 3, 6);
  putTile(builderView.tileGrid, 4, 6);
  // Position (64, 96), inside the box, is filled too, so the left clause fails on its second half,
  // and there is no tile at (80, 96) for the right one.
  EXPECT_EQ(numbers(findDirectionAwayFromWall(1, 1, 0, 0, 64, 80, 80, 96)), (V{1, 0}));
  putTile(builderView.tileGrid, 6, 6);
  putTile(builderView.tileGrid, 5, 6);
  // Now (80, 96) is filled as well, but the same inner tile at (64, 96) makes the right clause
  // fail too.
  EXPECT_EQ(numbers(findDirectionAwayFromWall(1, 1, 0, 0, 64, 80, 80, 96)), (V{1, 0}));
  // A box two tiles tall: one row per tile, the upper one first.
  clearTiles();
  putTile(builderView.tileGrid, 5, 6);
  putTile(builderView.tileGrid, 3, 7);
  // The rows are 96 and 112. The right wall in row 96 gives -1 and ends the search, although the
  // left wall in row 112 would have given 1.
  EXPECT_EQ(numbers(findDirectionAwayFromWall(1, 1, 0, 0, 64, 80, 80, 112)), (V{-1, 0}));
}

// A record that picks a frame for its found angle.
TEST_F(OptionProbes, AngleToSolidUseSpritesFrames) {
  testsupport::TestRecord record(2, 903, {{"angleToSolid", 270}, {"angleToSolidUseSprites", true}});
  const double id = place(64, 80, 2, 903);
  ASSERT_NE(id, -4);
  objBuilderPlacedObject* o = object(id);
  runner_->step();
  struct Case {
    double column, row, angle, frame;
  };
  // The box at (64, 80): below (64, 112), above (64, 80), left (48, 96), right (80, 96).
  for (const Case& c : {Case{4, 7, 90, 0}, Case{5, 6, 180, 1}, Case{4, 5, 270, 2}, Case{3, 6, 0, 3}}) {
    SCOPED_TRACE(c.angle);
    clearTiles();
    putTile(builderView.tileGrid, c.column, c.row);
    EXPECT_EQ(findAngleToSolid(270, 64, 80, 80, 96, false), c.angle);
    // Frame 9 is not among the expected frames, so a step that left the frame alone would fail the
    // check.
    o->image_index = 9;
    // The request is set again for each tile, so that the step works the angle out from the new
    // grid.
    o->calculateAngleToSolid = true;
    runner_->step();
    EXPECT_EQ(o->image_index, c.frame);
    // With frames chosen for the angle, the picture itself must stay unturned.
    EXPECT_EQ(o->image_angle, 0);
  }
}

TEST_F(OptionProbes, DirectionDrawingOffsets) {
  testsupport::TestRecord turned(2, 904, {{"angleToSolid", 270}});
  testsupport::TestRecord other(2, 905, {{"angleToSolid", 90}});
  testsupport::TestRecord plain(2, 906, {});
  testsupport::TestRecord four(2, 907, {{"fourDirections", true}});
  struct Case {
    double value;
    V angleOffset, fourOffset;
  };
  // Tiles are 16 pixels wide and high. The two offsets agree at 180 and 270 but not at 0 and 90,
  // because a solid-seeking asset needs no shift at 90 and a four-direction asset needs none at 0.
  // The values -4, 45 and 360 match no direction and give [0, 0] for both.
  const Case cases[] = {
      {0, V{0, -16}, V{0, 0}},       {90, V{0, 0}, V{16, 0}}, {180, V{16, 0}, V{16, 0}},
      {270, V{16, -16}, V{16, -16}}, {-4, V{0, 0}, V{0, 0}},  {45, V{0, 0}, V{0, 0}},
      {360, V{0, 0}, V{0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numbers(getAngleToSolidOffset(2, 904, c.value)), c.angleOffset);
    EXPECT_EQ(numbers(getFourDirectionsOffset(2, 907, c.value)), c.fourOffset);
    // Record 905 has the angleToSolid key but with 90, and 906 lacks it. Neither may be shifted,
    // whatever the angle.
    for (double index : {905.0, 906.0})
      EXPECT_EQ(numbers(getAngleToSolidOffset(2, index, c.value)), (V{0, 0}));
    EXPECT_EQ(numbers(getFourDirectionsOffset(2, 906, c.value)), (V{0, 0}));
  }
}

// The first value of each remembered option: the options map, then the
// remembered default unless it is -4 (a remembered 0 counts), then the preset.
TEST_F(OptionProbes, FirstOptionValuesOverTheRememberedKeys) {
  using Field = Value objBuilderPlacedObject::*;
  using Remembered = Value objBuilderGlobal::*;
  struct Case {
    const char* key;
    const char* presetKey;  // nullptr: the key's own value is the preset
    Value recordValue;      // the key's value in the record
    // Pointers to members let one loop read the object's field and set the builder's remembered
    // value for any option.
    Field field;
    Remembered remembered;
    double preset;
  };
  // Where presetKey is null, the expected preset comes out of the key's own value: the number
  // itself, the second entry (5) for number, and the first entry (1) for clockwise. The others
  // take it from the separate default key, so duration expects 3000 and not its own 1.
  const Case cases[] = {
      {"alwaysSpawn", nullptr, 1, &objBuilderPlacedObject::alwaysSpawn, &objBuilderGlobal::alwaysSpawnDefault,
       1},
      {"horDirection", nullptr, -1, &objBuilderPlacedObject::horDirection,
       &objBuilderGlobal::horDirectionDefault, -1},
      {"verDirection", nullptr, -1, &objBuilderPlacedObject::verDirection,
       &objBuilderGlobal::verDirectionDefault, -1},
      {"fourDirections", nullptr, 90, &objBuilderPlacedObject::fourDirections,
       &objBuilderGlobal::fourDirectionsDefault, 90},
      {"eightDirections", nullptr, 45, &objBuilderPlacedObject::eightDirections,
       &objBuilderGlobal::eightDirectionsDefault, 45},
      {"speed", nullptr, 3, &objBuilderPlacedObject::_speed, &objBuilderGlobal::speedDefault, 3},
      {"rotationSpeed", nullptr, 2, &objBuilderPlacedObject::rotationSpeed,
       &objBuilderGlobal::rotationSpeedDefault, 2},
      {"duration", "durationDefault", 1, &objBuilderPlacedObject::duration,
       &objBuilderGlobal::durationDefault, 3000},
      {"waitTime", "waitTimeDefault", 1, &objBuilderPlacedObject::waitTime,
       &objBuilderGlobal::waitTimeDefault, 400},
      {"frequency", "frequencyDefault", 1, &objBuilderPlacedObject::frequency,
       &objBuilderGlobal::frequencyDefault, 50},
      {"timeOffset", "timeOffsetDefault", 1, &objBuilderPlacedObject::timeOffset,
       &objBuilderGlobal::timeOffsetDefault, 20},
      {"alt", "altDefault", Value::array({1, 2}), &objBuilderPlacedObject::alt, &objBuilderGlobal::altDefault,
       2},
      {"number", nullptr, Value::array({"blockCount", 5, 1, 2, 3}), &objBuilderPlacedObject::number,
       &objBuilderGlobal::numberDefault, 5},
      {"clockwise", nullptr, Value::array({1, 0}), &objBuilderPlacedObject::clockwise,
       &objBuilderGlobal::clockwiseDefault, 1},
      {"distance", "distanceDefault", 1, &objBuilderPlacedObject::distance,
       &objBuilderGlobal::distanceDefault, 64},
  };
  // Declared outside the loop so that it keeps growing: each placement lands 16 pixels further
  // right, on a place no earlier object was given.
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testsupport::TestRecord record(2, 908, {{c.key, c.recordValue}});
    if (c.presetKey) gm::ds_map_set(record.map, c.presetKey, c.preset);
    // Starts each option with nothing remembered. The call runs as the builder instance, as do the
    // placements below.
    gm::with(*builder_, [](gm::Instance&) { builderResetRememberedObjectOptions(); });
    auto placed = [&](double options) -> Value {
      x += 16;
      objBuilderPlacedObject* o = nullptr;
      gm::with(*builder_,
               [&](gm::Instance&) { o = object(builderPlaceAsset(x, 160, 2, 908, true, options)); });
      // A failed placement returns a text, which cannot equal the expected numbers, so it shows up
      // as a failed comparison instead of a null access.
      return o ? o->*c.field : Value("not placed");
    };
    EXPECT_EQ(placed(-4), Value(c.preset));
    builder_->*c.remembered = 0;
    // The preset is never 0 in this table, so a 0 here can only come from the remembered value.
    EXPECT_EQ(placed(-4), Value(0));
    builder_->*c.remembered = 7;
    EXPECT_EQ(placed(-4), Value(7));
    const double options = gm::ds_map_create();
    gm::ds_map_set(options, c.key, 6);
    // The remembered 7 is still set, so 6 proves that the options map is asked first.
    EXPECT_EQ(placed(options), Value(6));
    // A ds map lives until it is destroyed, and this test created it.
    gm::ds_map_destroy(options);
    // Choosing another palette asset forgets it.
    gm::with(*builder_, [](gm::Instance&) { builderResetRememberedObjectOptions(); });
    EXPECT_EQ(builder_->*c.remembered, Value(-4));
    // Placing again after the reset shows that the 7 no longer has any effect.
    EXPECT_EQ(placed(-4), Value(c.preset));
  }
}

TEST_F(OptionProbes, FourPlatformBitsAndTheHorizontalLook) {
  testsupport::TestRecord record(2, 909, {{"fourPlatforms", Value::array({1, 0, 1, 1})}});
  objBuilderPlacedObject* o = object(place(64, 64, 2, 909));
  ASSERT_TRUE(o);
  struct Pack {
    Value flags;
    double bits;
  };
  // Flag i is worth 2^i, so the last flag alone gives 8. In the last pair 0.7 counts as true and
  // 0.4 as false, which leaves 1.
  for (const Pack& p : {Pack{Value::array({1, 1, 1, 1}), 15}, Pack{Value::array({0, 0, 0, 0}), 0},
                        Pack{Value::array({0, 0, 0, 1}), 8}, Pack{Value::array({1, 0, 1, 0}), 5},
                        Pack{Value::array({0.7, 0.4, 0, 0}), 1}}) {
    o->fourPlatforms = p.flags;
    EXPECT_EQ(getFourPlatformsBinary(o->id()), p.bits);
  }
  struct Unpack {
    Value packed;
    V flags;
  };
  // Just the low four bits matter: 16 has none of them, and 17 = 16 + 1 sets the first flag. 2.9
  // is cut to 2 and -0.5 to 0. 9.0e15 is a multiple of 16 and still exact in a double, so adding 2
  // sets the second flag alone. 1.0e19 is finite but beyond 2^63, about 9.22e18, and so takes the
  // record's flags.
  const Unpack unpacks[] = {
      {16, {0, 0, 0, 0}},
      {17, {1, 0, 0, 0}},
      {-1, {1, 1, 1, 1}},
      {2.9, {0, 1, 0, 0}},
      {-0.5, {0, 0, 0, 0}},
      {15, {1, 1, 1, 1}},
      {9.0e15 + 2, {0, 1, 0, 0}},  // a large whole number keeps its bits
      // No usable number: the record's platforms, never an undefined conversion.
      {Value(), {1, 0, 1, 1}},
      {"5", {1, 0, 1, 1}},
      {std::nan(""), {1, 0, 1, 1}},
      {HUGE_VAL, {1, 0, 1, 1}},
      {-HUGE_VAL, {1, 0, 1, 1}},
      {1.0e19, {1, 0, 1, 1}},
      {-1.0e19, {1, 0, 1, 1}},
  };
  for (const Unpack& u : unpacks) {
    SCOPED_TRACE(u.packed.isNumber() ? std::to_string(u.packed.asReal()) : "not a number");
    // No row expects [1, 1, 0, 0], so an object left unchanged fails. The variable holds the same
    // array as the object, which would show a write in place.
    const Value before = Value::array({1, 1, 0, 0});
    o->fourPlatforms = before;
    applyFourPlatformsBinary(o->id(), u.packed);
    EXPECT_EQ(numbers(o->fourPlatforms), u.flags);
    EXPECT_EQ(numbers(before), (V{1, 1, 0, 0}));  // a new array: a kept copy stays as it was
  }
  // 0.7 counts and comes back as 1.
  o->fourPlatforms = Value::array({0.7, 0, 0, 1});
  // The mask is 1 + 8 = 9, and unpacking it writes plain 1 and 0 flags.
  applyFourPlatformsBinary(o->id(), getFourPlatformsBinary(o->id()));
  EXPECT_EQ(numbers(o->fourPlatforms), (V{1, 0, 0, 1}));

  // The belt swaps its sprite and is never mirrored; others only mirror.
  struct Look {
    double category, index;
    Value direction;
    double sprite, xscale;
  };
  // A direction of 0 is in both groups because just -1 means left, so 0 has to look like 1.
  for (const Look& l : {Look{3, 8, -1, 617, 1}, Look{3, 8, 1, 615, 1}, Look{3, 8, 0, 615, 1},
                        Look{2, 909, -1, 42, -1}, Look{2, 909, 1, 42, 1}, Look{2, 909, 0, 42, 1}}) {
    SCOPED_TRACE(l.category * 1000 + l.index);
    o->sprite_index = 42;
    // Starting out mirrored shows that the scale is written in every case, and for the belt that
    // it is put back to 1 even when facing left.
    o->image_xscale = -1;
    o->image_index = 3;
    setHorDirectionProperties(*o, l.category, l.index, l.direction);
    // For assets other than the belt the sprite must keep the 42 set above, as the frame below
    // must keep its 3.
    EXPECT_EQ(o->sprite_index, l.category == 3 ? l.sprite : 42);
    EXPECT_EQ(o->image_xscale, l.xscale);
    EXPECT_EQ(o->image_index, 3);
  }
}

}  // namespace
}  // namespace morvick
