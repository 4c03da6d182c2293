// The place-condition kinds through a recording probe, and the asset-list
// checks over a real chunk.
#include "editor/builder/place_conditions.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/delete_asset.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/tile_layers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;
using Point = std::pair<double, double>;

// What the probes were asked, in order, and which points answer true.
std::vector<std::string> calls;
std::set<Point> floors, solids;
double assetAnswer = 0;

std::string point(const char* probe, double x, double y) {
  return std::string(probe) + "(" + std::to_string(static_cast<int>(x)) + "," +
         std::to_string(static_cast<int>(y)) + ")";
}
double recordFloor(double x, double y) {
  calls.push_back(point("F", x, y));
  return floors.count({x, y}) ? 1 : 0;
}
double recordCollision(double x, double y) {
  calls.push_back(point("C", x, y));
  return solids.count({x, y}) ? 1 : 0;
}
double recordTileFloor(double x, double y) {
  calls.push_back(point("f", x, y));
  return floors.count({x, y}) ? 1 : 0;
}
double recordTileCollision(double x, double y) {
  calls.push_back(point("c", x, y));
  return solids.count({x, y}) ? 1 : 0;
}
std::string box(const char* check, double x1, double y1, double x2, double y2) {
  return std::string(check) + "(" + std::to_string(static_cast<int>(x1)) + "," +
         std::to_string(static_cast<int>(y1)) + "," + std::to_string(static_cast<int>(x2)) + "," +
         std::to_string(static_cast<int>(y2)) + ")";
}
double recordAsset(double x1, double y1, double x2, double y2, double) {
  calls.push_back(box("A", x1, y1, x2, y2));
  return assetAnswer;
}
double recordAssetFull(double x1, double y1, double x2, double y2, double) {
  calls.push_back(box("AF", x1, y1, x2, y2));
  return assetAnswer;
}
const PlaceConditionProbes kRecording{recordFloor,         recordCollision, recordTileFloor,
                                      recordTileCollision, recordAsset,     recordAssetFull};

// A veto that writes the boxes it is given and refuses the one named.
Value recordingVeto(std::vector<std::string>* boxes, std::vector<double> refused = {}) {
  return Value::method(Value(), [boxes, refused](Value&, std::span<Value> a) {
    boxes->push_back(box("V", a[0].asReal(), a[1].asReal(), a[2].asReal(), a[3].asReal()));
    return Value(refused.empty() || !(a[0].asReal() == refused[0] && a[1].asReal() == refused[1] &&
                                      a[2].asReal() == refused[2] && a[3].asReal() == refused[3]));
  });
}

class PlaceConditionKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = 16;
    record = gm::ds_map_create();
    calls.clear();
    floors.clear();
    solids.clear();
    assetAnswer = 0;
  }
  void TearDown() override { gm::ds_map_destroy(record); }
  double eval(const Value& kind, double l, double r, double t, double b) {
    calls.clear();
    return checkPlaceCondition(kind, record, l, r, t, b, kRecording);
  }
  double record = -1;
};

struct ProbeCase {
  int kind;
  std::vector<Point> floors, solids;
  std::vector<std::string> calls;
  double result;
};

// A one-tile box: left 32, right 48, top 64, bottom 80.
TEST_F(PlaceConditionKinds, AOneTileBoxIsProbedAtItsPointsInOrder) {
  const std::vector<ProbeCase> cases = {
      {1, {}, {}, {"F(32,96)"}, 0},
      {1, {{32, 96}}, {}, {"F(32,96)", "F(32,80)"}, 1},
      {1, {{32, 96}, {32, 80}}, {}, {"F(32,96)", "F(32,80)"}, 0},
      {2, {{32, 112}}, {}, {"F(32,112)", "F(32,96)"}, 1},
      {3, {{32, 80}}, {}, {"F(32,80)", "F(32,64)"}, 1},
      {4, {{32, 64}}, {}, {"F(32,64)", "F(32,48)"}, 1},
      {5, {{32, 48}}, {}, {"F(32,48)", "F(32,32)"}, 1},
      {6, {{32, 32}}, {}, {"F(32,32)", "F(32,16)"}, 1},
      {7, {}, {}, {"C(16,80)", "C(48,80)"}, 0},
      {7, {}, {{16, 80}, {48, 80}}, {"C(16,80)", "C(32,80)"}, 1},  // the left side suffices
      {7, {}, {{48, 80}}, {"C(16,80)", "C(48,80)", "C(32,80)"}, 1},
      {8, {}, {{16, 80}}, {"C(16,80)", "C(32,80)"}, 1},
      {9, {}, {{48, 80}}, {"C(48,80)", "C(32,80)"}, 1},
      {10, {}, {{16, 96}}, {"C(16,80)", "C(48,80)", "C(16,96)", "C(32,96)"}, 1},
      {11, {}, {}, {"C(16,80)", "C(16,96)"}, 0},
      {12, {}, {}, {"C(48,80)", "C(48,96)"}, 0},
      {13, {}, {{32, 64}}, {"C(32,64)", "C(32,80)"}, 1},
      {14, {}, {{32, 80}}, {"C(32,80)", "C(32,96)"}, 1},
      {15, {}, {{32, 96}}, {"C(32,96)", "C(32,112)"}, 1},
      {16, {}, {{32, 112}}, {"C(32,112)", "C(32,128)"}, 1},
      {18, {{32, 96}}, {}, {"F(32,96)", "F(32,80)"}, 1},
      {19, {}, {}, {"F(32,112)"}, 0},
      {20, {}, {}, {"F(32,80)"}, 0},
      {21, {}, {}, {"F(32,64)"}, 0},
      {22, {}, {}, {"F(32,48)"}, 0},
      {23, {}, {}, {"F(32,32)"}, 0},
      {24, {}, {}, {"C(16,80)", "C(48,80)"}, 0},
      {25, {}, {{16, 80}}, {"C(16,80)", "C(32,80)"}, 1},
      {26, {}, {}, {"C(48,80)"}, 0},
      // Kind 27: kind 24 on the box lowered a row (row 96), then on the box.
      {27, {}, {{16, 96}}, {"C(16,96)", "C(32,96)"}, 1},
      {27, {}, {}, {"C(16,96)", "C(48,96)", "C(16,80)", "C(48,80)"}, 0},
      {28, {}, {{16, 96}, {32, 96}, {16, 80}}, {"C(16,96)", "C(32,96)", "C(16,80)", "C(32,80)"}, 1},
      {29, {}, {{48, 96}, {32, 96}, {48, 80}}, {"C(48,96)", "C(32,96)", "C(48,80)", "C(32,80)"}, 1},
      {30, {}, {{32, 64}}, {"C(32,64)", "C(32,80)"}, 1},
      {31, {}, {{32, 80}}, {"C(32,80)", "C(32,96)"}, 1},
      {32, {}, {{32, 96}}, {"C(32,96)", "C(32,112)"}, 1},
      {33, {}, {{32, 112}}, {"C(32,112)", "C(32,128)"}, 1},
      {34, {}, {}, {"F(32,96)", "C(32,64)"}, 0},
      {35, {}, {}, {"F(32,96)", "C(32,64)"}, 0},
      {36, {}, {}, {"C(32,80)"}, 0},
      {37, {}, {{32, 80}}, {"C(32,80)"}, 1},
      {38, {}, {{32, 80}}, {"C(32,80)"}, 0},
      {39, {}, {}, {"C(32,80)"}, 1},
      {40, {}, {}, {"C(32,80)", "C(32,80)"}, 0},
      {41, {}, {{32, 80}}, {"C(32,80)", "C(48,80)"}, 1},
      {42, {}, {{32, 80}}, {"C(32,80)", "C(16,80)"}, 1},
      {43, {}, {}, {"C(32,80)", "C(32,80)"}, 0},
      {44, {}, {{32, 80}}, {"C(32,80)", "C(48,80)"}, 1},
      {45, {}, {{32, 80}}, {"C(32,80)", "C(16,80)"}, 1},
      {46, {}, {{16, 80}}, {"C(48,80)", "C(16,80)", "C(0,80)"}, 1},
      {47, {}, {{48, 80}}, {"C(48,80)", "C(64,80)"}, 1},
      {48, {}, {{16, 80}}, {"C(16,80)", "C(0,80)"}, 1},
      {49, {}, {}, {"C(48,80)", "C(16,80)"}, 0},
      {50, {}, {{48, 80}}, {"C(48,80)", "C(64,80)"}, 1},
      {51, {}, {{16, 80}}, {"C(16,80)", "C(0,80)"}, 1},
      // Compounds stop at the first operand that holds.
      {0, {}, {}, {"F(32,96)", "C(16,80)", "C(48,80)", "C(32,64)"}, 0},
      {0, {{32, 96}}, {}, {"F(32,96)", "F(32,80)"}, 1},
      {0, {}, {{32, 64}}, {"F(32,96)", "C(16,80)", "C(48,80)", "C(32,64)", "C(32,80)"}, 1},
      {17, {}, {}, {"F(32,96)", "C(16,80)", "C(48,80)", "C(32,64)"}, 0},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    floors = {c.floors.begin(), c.floors.end()};
    solids = {c.solids.begin(), c.solids.end()};
    EXPECT_EQ(eval(c.kind, 32, 48, 64, 80), c.result);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(PlaceConditionKinds, BoxesOffTheLinesAndEmptyRanges) {
  // Half a tile off: columns 32 and 48, floor line 96, ceiling line 64, row 80,
  // outer columns 32 and 64.
  floors = {{32, 96}, {48, 96}};
  EXPECT_EQ(eval(18, 40, 56, 72, 88), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"F(32,96)", "F(32,80)", "F(48,96)", "F(48,80)"}));
  eval(8, 40, 56, 72, 88);
  EXPECT_EQ(calls, std::vector<std::string>{"C(32,80)"});
  eval(9, 40, 56, 72, 88);
  EXPECT_EQ(calls, std::vector<std::string>{"C(64,80)"});
  eval(13, 40, 56, 72, 88);
  EXPECT_EQ(calls, (std::vector<std::string>{"C(32,64)", "C(48,64)"}));
  // The ceiling line of a top half-way between lines goes up; a pixel lower, down.
  eval(13, 32, 48, 73, 89);
  EXPECT_EQ(calls, std::vector<std::string>{"C(32,80)"});

  floors.clear();
  // Zero width on a column line: no column.
  for (int k : {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 36, 39}) EXPECT_EQ(eval(k, 32, 32, 64, 80), 0) << k;
  for (int k : {18, 19, 20, 21, 22, 23, 30, 31, 32, 33, 37, 38}) EXPECT_EQ(eval(k, 32, 32, 64, 80), 1) << k;
  // Half a tile high: no row.
  for (int k : {7, 8, 9, 36}) EXPECT_EQ(eval(k, 32, 48, 64, 72), 0) << k;
  for (int k : {24, 25, 26, 37}) EXPECT_EQ(eval(k, 32, 48, 64, 72), 1) << k;
  EXPECT_EQ(calls, std::vector<std::string>{});
  // Kind 10 on it is kind 7 on (32, 48, 64, 88): row 80.
  eval(10, 32, 48, 64, 72);
  EXPECT_EQ(calls, (std::vector<std::string>{"C(16,80)", "C(48,80)"}));
}

TEST_F(PlaceConditionKinds, EveryRowAndEveryColumnStopAtTheFirstFailure) {
  // Two rows: a wall on the left in the first, on the right in the second.
  solids = {{16, 80}, {48, 96}};
  EXPECT_EQ(eval(24, 32, 48, 64, 96), 1);
  EXPECT_EQ(eval(25, 32, 48, 64, 96), 0);
  // Three columns with no floor under the middle one.
  solids.clear();
  floors = {{32, 96}, {64, 96}};
  EXPECT_EQ(eval(18, 32, 80, 64, 80), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"F(32,96)", "F(32,80)", "F(48,96)"}));
  EXPECT_EQ(eval(1, 32, 80, 64, 80), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"F(32,96)", "F(32,80)"}));
  // Kind 39: wholly in solid gives 0, one free cell gives 1.
  floors.clear();
  solids = {{32, 80}, {48, 80}};
  EXPECT_EQ(eval(39, 32, 64, 64, 80), 0);
  solids = {{32, 80}};
  EXPECT_EQ(eval(39, 32, 64, 64, 80), 1);
}

TEST_F(PlaceConditionKinds, KindValuesOutsideTheTableHoldAndNearOnesMatch) {
  for (const Value& k : {Value(56), Value(-1), Value(2.5), Value(), Value("7"), Value(55.5)}) {
    EXPECT_EQ(eval(k, 32, 48, 64, 80), 1);
    EXPECT_TRUE(calls.empty());
  }
  eval(7.000001, 32, 48, 64, 80);
  EXPECT_EQ(calls, (std::vector<std::string>{"C(16,80)", "C(48,80)"}));
  eval(6.999995, 32, 48, 64, 80);
  EXPECT_EQ(calls, (std::vector<std::string>{"C(16,80)", "C(48,80)"}));
}

TEST_F(PlaceConditionKinds, TilesOnlyPicksTheTileProbesExactly) {
  gm::ds_map_set(record, "placeConditionInfo", "tilesOnly");
  eval(0, 32, 48, 64, 80);
  EXPECT_EQ(calls, (std::vector<std::string>{"f(32,96)", "c(16,80)", "c(48,80)", "c(32,64)"}));
  gm::ds_map_set(record, "placeConditionInfo", "TilesOnly");
  eval(1, 32, 48, 64, 80);
  EXPECT_EQ(calls, std::vector<std::string>{"F(32,96)"});
  gm::ds_map_set(record, "placeConditionInfo", Value::array({Value::array({1, 2})}));
  eval(1, 32, 48, 64, 80);
  EXPECT_EQ(calls, std::vector<std::string>{"F(32,96)"});
}

TEST_F(PlaceConditionKinds, TheVetoRunsFirstInEveryNestedEvaluation) {
  std::vector<std::string> boxes;
  gm::ds_map_set(record, "placeConditionFunction", recordingVeto(&boxes));
  EXPECT_EQ(eval(0, 32, 48, 64, 80), 0);
  EXPECT_EQ(boxes, std::vector<std::string>(4, "V(32,48,64,80)"));
  // Kind 0 ends after kind 1: the veto ran twice.
  boxes.clear();
  floors = {{32, 96}};
  EXPECT_EQ(eval(0, 32, 48, 64, 80), 1);
  EXPECT_EQ(boxes.size(), 2u);
  floors.clear();
  // Kind 27's first operand is vetoed on the lowered box; the second holds.
  boxes.clear();
  gm::ds_map_set(record, "placeConditionFunction", recordingVeto(&boxes, {32, 48, 80, 96}));
  solids = {{16, 96}, {16, 80}};
  EXPECT_EQ(eval(27, 32, 48, 64, 80), 1);
  EXPECT_EQ(boxes, (std::vector<std::string>{"V(32,48,64,80)", "V(32,48,80,96)", "V(32,48,64,80)"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"C(16,80)", "C(32,80)"}));
  // Kind 41 hands the veto the column right of the box.
  boxes.clear();
  gm::ds_map_set(record, "placeConditionFunction", recordingVeto(&boxes, {48, 64, 64, 80}));
  solids = {{32, 80}};
  EXPECT_EQ(eval(41, 32, 48, 64, 80), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"V(32,48,64,80)", "V(48,64,64,80)"}));
  EXPECT_TRUE(calls.empty());
  // A refused box is 0 whatever the kind, and no probe runs.
  gm::ds_map_set(record, "placeConditionFunction", recordingVeto(&boxes, {32, 48, 64, 80}));
  floors = {{32, 96}};
  EXPECT_EQ(eval(18, 32, 48, 64, 80), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(eval(99, 32, 48, 64, 80), 0);
}

TEST_F(PlaceConditionKinds, AssetListKindsHandTheirBoxesAndLines) {
  // Without "placeConditionInfo" nothing is called.
  for (int k : {52, 53, 54, 55}) {
    EXPECT_EQ(eval(k, 32, 48, 64, 80), 1);
    EXPECT_TRUE(calls.empty());
  }
  gm::ds_map_set(record, "placeConditionInfo", "tilesOnly");  // the key alone counts
  assetAnswer = 1;
  EXPECT_EQ(eval(52, 32, 48, 64, 80), 1);
  EXPECT_EQ(calls, std::vector<std::string>{"A(32,64,48,80)"});
  EXPECT_EQ(eval(53, 32, 48, 64, 80), 1);
  EXPECT_EQ(calls, std::vector<std::string>{"AF(32,64,48,80)"});
  EXPECT_EQ(eval(54, 32, 48, 64, 80), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"A(32,72,48,72)", "A(32,56,48,56)"}));
  EXPECT_EQ(eval(55, 32, 48, 64, 80), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"AF(32,72,48,72)", "AF(32,56,48,56)"}));
  assetAnswer = 0;
  EXPECT_EQ(eval(54, 32, 48, 64, 80), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"A(32,72,48,72)"});
}

// The asset-list checks and the gate over a chunk of the builder.
class AssetListChecks : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    reads.clear();
  }
  static gm::Value recordRead(double x, double y, bool background) {
    reads.push_back(point(background ? "B" : "S", x, y));
    return checkTile(x, y, background);
  }
  static double listing(std::vector<Value> refs) {
    const double m = gm::ds_map_create();
    gm::ds_map_set(m, "placeConditionInfo", Value::array(std::move(refs)));
    return m;
  }
  void remove(double id) {
    gm::with(*builder_, [&](gm::Instance&) { freeUndoAction(builderDeleteAsset(id)); });
  }
  static inline std::vector<std::string> reads;
};

TEST_F(AssetListChecks, TheTouchCheckReadsTheLatticeInBothGridsAndFindsOverlappingObjects) {
  testsupport::TestRecord wall(1, 900, {{"autotilable", true}});
  testsupport::TestRecord pillar(3, 900, {});
  const double list = listing({Value::array({1, 900}), Value::array({3, 900})});
  EXPECT_EQ(placeConditionCheckAsset(32, 16, 64, 48, list, recordRead), 0);
  EXPECT_EQ(reads, (std::vector<std::string>{"S(32,32)", "B(32,32)", "S(32,48)", "B(32,48)", "S(48,32)",
                                             "B(48,32)", "S(48,48)", "B(48,48)"}));
  putTile(builderView.bgTileGrid, 3, 3, 1, 900);
  EXPECT_EQ(placeConditionCheckAsset(32, 16, 64, 48, list), 1);
  putTile(builderView.tileGrid, 3, 3, 1, 901);  // another asset: does not count
  gm::ds_grid_set(builderView.bgTileGrid, 3, 3, -4);
  EXPECT_EQ(placeConditionCheckAsset(32, 16, 64, 48, list), 0);
  // Off the lattice the tile pass finds nothing.
  putTile(builderView.bgTileGrid, 3, 3, 1, 900);
  EXPECT_EQ(placeConditionCheckAsset(32, 24, 64, 56, list), 0);
  gm::ds_grid_set(builderView.bgTileGrid, 3, 3, -4);

  // A listed object ending at x1 does not touch; one overlapping does, even
  // for a box out of the chunk.
  const double id = place(16, 16, 3, 900);  // box 16-32 by 16-32
  EXPECT_EQ(placeConditionCheckAsset(32, 16, 64, 48, list), 0);
  EXPECT_EQ(placeConditionCheckAsset(-16, 16, 20, 48, list), 1);
  remove(id);
  putTile(builderView.bgTileGrid, 0, 2, 1, 900);
  EXPECT_EQ(placeConditionCheckAsset(-16, 16, 20, 48, list), 0);
  gm::ds_map_destroy(list);
}

TEST_F(AssetListChecks, ZeroHeightLinesCountObjectsOnly) {
  testsupport::TestRecord wall(1, 900, {{"autotilable", true}});
  testsupport::TestRecord plate(3, 900, {{"maskWidth", 2}});
  const double list = listing({Value::array({1, 900}), Value::array({3, 900})});
  for (double c = 0; c < 4; ++c) putTile(builderView.bgTileGrid, c, 3, 1, 900);
  EXPECT_EQ(placeConditionCheckAsset(0, 40, 32, 40, list, recordRead), 0);
  EXPECT_TRUE(reads.empty());
  const double crossing = place(16, 32, 3, 900);  // box 16-48 by 32-48
  EXPECT_EQ(placeConditionCheckAsset(0, 40, 32, 40, list), 1);
  remove(crossing);
  place(16, 24, 3, 900);  // box ends at y 40
  EXPECT_EQ(placeConditionCheckAsset(0, 40, 32, 40, list), 0);
  // The full check: a line has no square and lies in the chunk.
  EXPECT_EQ(placeConditionCheckAssetFull(0, 40, 32, 40, list, recordRead), 1);
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(placeConditionCheckAssetFull(-4, 40, 32, 40, list), 0);
  gm::ds_map_destroy(list);
}

TEST_F(AssetListChecks, TheFullCheckWantsOneListedTileInEverySquare) {
  testsupport::TestRecord bgWall(1, 900, {{"autotilable", true}});
  testsupport::TestRecord grass(0, 900, {{"autotilable", true}});
  testsupport::TestRecord other(1, 901, {{"autotilable", true}});
  const double bgList = listing({Value::array({1, 900})});
  for (double c : {2, 3})
    for (double r : {2, 3}) putTile(builderView.bgTileGrid, c, r, 1, 900);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, bgList, recordRead), 1);
  EXPECT_EQ(reads, (std::vector<std::string>{"S(32,32)", "B(32,32)", "S(32,48)", "B(32,48)", "S(48,32)",
                                             "B(48,32)", "S(48,48)", "B(48,48)"}));
  putTile(builderView.bgTileGrid, 3, 3, 1, 901);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, bgList), 0);
  gm::ds_grid_set(builderView.bgTileGrid, 3, 3, -4);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, bgList), 0);
  // A solid tile listed is found in the solid grid by the same rule.
  const double grassList = listing({Value::array({0, 900})});
  for (double c : {2, 3})
    for (double r : {2, 3}) putTile(builderView.tileGrid, c, r, 0, 900);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, grassList), 1);
  // A later listed tile that fills the box wins over an earlier one that does not.
  const double both = listing({Value::array({1, 900}), Value::array({0, 900})});
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, both), 1);
  // Rounding: y1 24 takes the square from 16, y1 25 leaves it; x 20-44 takes columns 16 and 32.
  reads.clear();
  placeConditionCheckAssetFull(20, 24, 44, 48, grassList, recordRead);
  EXPECT_EQ(reads.front(), "S(16,32)");
  EXPECT_EQ(reads.size(), 2u);  // (16, 32) lacks grass: the entry ends there
  reads.clear();
  putTile(builderView.tileGrid, 1, 2, 0, 900);
  putTile(builderView.tileGrid, 1, 3, 0, 900);
  EXPECT_EQ(placeConditionCheckAssetFull(20, 24, 44, 48, grassList, recordRead), 1);
  EXPECT_EQ(reads, (std::vector<std::string>{"S(16,32)", "B(16,32)", "S(16,48)", "B(16,48)", "S(32,32)",
                                             "B(32,32)", "S(32,48)", "B(32,48)"}));
  reads.clear();
  placeConditionCheckAssetFull(20, 25, 44, 48, grassList, recordRead);
  EXPECT_EQ(reads.front(), "S(16,48)");
  EXPECT_EQ(placeConditionCheckAssetFull(-4, 16, 28, 48, grassList), 0);
  // An empty list: 0 for a box with a square.
  const double empty = listing({});
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, empty), 0);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 40, 64, 40, empty), 1);
  for (double m : {bgList, grassList, both, empty}) gm::ds_map_destroy(m);
}

TEST_F(AssetListChecks, PlacedObjectsFillABoxOnlyWithoutAFailingTile) {
  testsupport::TestRecord plate(3, 900, {{"maskWidth", 2}, {"maskHeight", 2}});
  testsupport::TestRecord wall(1, 900, {{"autotilable", true}});
  const double objects = listing({Value::array({3, 900})});
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, objects), 0);
  place(32, 16, 3, 900);  // box 32-64 by 16-48
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, objects), 1);
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 80, 48, objects), 0);
  const double mixed = listing({Value::array({3, 900}), Value::array({1, 900})});
  EXPECT_EQ(placeConditionCheckAssetFull(32, 16, 64, 48, mixed), 0);
  gm::ds_map_destroy(objects);
  gm::ds_map_destroy(mixed);
}

TEST_F(AssetListChecks, TheGateRunsTheRecordsKindOverTheChunk) {
  testsupport::TestRecord wall(1, 900, {{"autotilable", true}});
  testsupport::TestRecord thing(3, 900, {{"maskOriginYOffset", 4}});
  testsupport::TestRecord crystal(1, 902,
                                  {{"placeCondition", 54},
                                   {"placeConditionInfo", Value::array({
                                                              Value::array({1, 900}),
                                                              Value::array({3, 900}),
                                                          })}});
  testsupport::TestRecord plate(1, 903,
                                {{"placeCondition", 55},
                                 {"placeConditionInfo", Value::array({
                                                            Value::array({1, 900}),
                                                        })}});
  std::vector<std::string> vetoed;
  testsupport::TestRecord free(1, 904, {{"placeConditionFunction", recordingVeto(&vetoed)}});
  // Kind 55 inside the chunk is 0: both lines answer 1.
  EXPECT_EQ(canPlaceBasedOnPlaceCondition(32, 48, 64, 80, 1, 903), 0);
  // Kind 54 ignores a listed tile in the bottom row, counts an object the
  // bottom row's middle line crosses and the line above does not.
  putTile(builderView.bgTileGrid, 2, 5, 1, 900);
  EXPECT_EQ(canPlaceBasedOnPlaceCondition(32, 48, 64, 80, 1, 902), 0);
  place(32, 64, 3, 900);  // box 68-84
  EXPECT_EQ(canPlaceBasedOnPlaceCondition(32, 48, 64, 80, 1, 902), 1);
  // No "placeCondition": 1 without asking the veto; a negative category: the placeholder.
  EXPECT_EQ(canPlaceBasedOnPlaceCondition(32, 48, 64, 80, 1, 904), 1);
  EXPECT_TRUE(vetoed.empty());
  EXPECT_EQ(canPlaceBasedOnPlaceCondition(32, 48, 64, 80, -1, 3), 1);
}

}  // namespace
}  // namespace morvick
