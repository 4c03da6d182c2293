// The green-zone steps: clearing the start and end areas, the task that is
// done while every floor cell under them holds a tile, which arrow it shows
// and where its twelve arrows stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_resize.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"

namespace morvick {
namespace {

// The task's index in the list, and the clearing line's.
constexpr std::size_t kTask = 79, kClear = 76;

class TutorialGreenZones : public testsupport::TutorialStepsFixture {
 protected:
  void TearDown() override {
    builderView.builderViewZoom = 2;
    builderView.viewX = builderView.viewY = 0;
    assetCatalogue.tileHeight = 16;
    TutorialStepsFixture::TearDown();
  }
  // The builder room with a chunk of 3 x 2 sections, the start in section
  // row 0 and the end in row 1, the view at the origin at zoom 1.
  objTutorial& enter() {
    objTutorial& t = enterScript();
    gm::with(*builder_, [&](gm::Instance&) {
      builder_->selectedChunkWidth = 3;
      builder_->selectedChunkHeight = 2;
      resizeChunk();
    });
    builderSession.startChunkHor = 0;
    builderSession.startChunkVer = 0;
    builderSession.endChunkHor = 2;
    builderSession.endChunkVer = 1;
    builderView.builderViewZoom = 1;
    builderView.viewX = builderView.viewY = 0;
    initCamera(1280, 720, false);
    return t;
  }
  void place(double column, double row) {
    gm::with(*builder_, [&](gm::Instance&) {
      builderPlaceTile(column * assetCatalogue.tileWidth, row * assetCatalogue.tileHeight, 0, 20,
                       getAssetPropertiesMap(0, 20));
    });
  }
  void remove(double column, double row) {
    gm::with(*builder_, [&](gm::Instance&) { deleteTile(column, row, false); });
  }
  bool solid(double column, double row) {
    return !(tileGridCell(builderView.tileGrid, column, row) == gm::Value(-4));
  }
  // The floor cells: under the start area (columns 0 and 1) and under the
  // end area (the last two columns). A tile of grid row r is drawn in the
  // chunk's pixel row r - 1: the areas cover grid rows 6 to 12 of their
  // section row, the floor is row 13.
  void fillStart() {
    place(0, 13);
    place(1, 13);
  }
  void fillEnd() {
    place(88, 37);
    place(89, 37);
  }
  gm::Value method(objTutorial& t, std::size_t index, const char* member, const gm::Value& arg) {
    gm::Value out;
    gm::with(t, [&](gm::Instance&) { out = t.phases.at(index).member(member)(arg); });
    return out;
  }
  double arrow(objTutorial& t) { return method(t, kTask, "arrowCondition", t.id()).asReal(); }
  bool done(objTutorial& t) { return method(t, kTask, "checkCompletion", t.id()).truthy(); }
  // Arrow i as the engine places it, with the argument given.
  std::vector<double> anchor(objTutorial& t, std::size_t i, const gm::Value& arg) {
    const gm::Value s = t.phases.at(kTask);
    std::vector<double> out;
    gm::with(t, [&](gm::Instance&) {
      out = {s.member("arrowX").at(i)(arg).asReal(), s.member("arrowY").at(i)(arg).asReal()};
    });
    return out;
  }
};

TEST_F(TutorialGreenZones, TheClearingLineEmptiesBothAreasAndTheirFloorsAndPicksTheSolidTile) {
  objTutorial& t = enter();
  // Tiles in both areas, in the four floor cells and one beside a floor cell.
  for (double row = 6; row <= 13; ++row) {
    place(0, row);
    place(1, row);
    place(88, 24 + row);
    place(89, 24 + row);
  }
  place(2, 13);
  place(87, 37);
  ASSERT_TRUE(checkStartEndPointPlacedTiles());
  assetCatalogue.selectedCategory = 2;
  assetCatalogue.categorySelection.setAt(std::size_t{0}, 3);
  EXPECT_TRUE(builder_->hideStartEndAreas);
  gm::with(t, [&](gm::Instance&) { t.phases.at(kClear).member("onStart")(); });
  EXPECT_FALSE(builder_->hideStartEndAreas);
  for (double row = 6; row <= 13; ++row)
    for (double column : {0.0, 1.0, 88.0, 89.0}) {
      EXPECT_FALSE(solid(column, column < 50 ? row : 24 + row)) << column << ", " << row;
    }
  EXPECT_TRUE(solid(2, 13));
  EXPECT_TRUE(solid(87, 37));
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{0}), gm::Value(20));
  // The task starts with the same tile in hand, and is done exactly while
  // all four floor cells hold one.
  assetCatalogue.selectedCategory = 3;
  gm::with(t, [&](gm::Instance&) { t.phases.at(kTask).member("onStart")(t.id()); });
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  EXPECT_EQ(assetCatalogue.categorySelection.at(std::size_t{0}), gm::Value(20));
  EXPECT_FALSE(done(t));
  EXPECT_GE(arrow(t), 0);
  EXPECT_LE(arrow(t), 5);
  fillStart();
  place(88, 37);
  EXPECT_FALSE(done(t));
  place(89, 37);
  EXPECT_TRUE(done(t));
  EXPECT_EQ(arrow(t), -1);
  remove(0, 13);
  EXPECT_FALSE(done(t));
  EXPECT_EQ(arrow(t), 0);
}

TEST_F(TutorialGreenZones, OnABonusOrCustomPhaseChunkNothingIsClearedAndTheTaskIsDoneAtOnce) {
  for (const char* kind : {"BONUS", "BOSS"}) {
    SCOPED_TRACE(kind);
    objTutorial& t = enter();
    testsupport::chunkKind(1, kind);
    place(0, 13);
    place(1, 10);
    gm::with(t, [&](gm::Instance&) { t.phases.at(kClear).member("onStart")(); });
    EXPECT_TRUE(solid(0, 13));
    EXPECT_TRUE(solid(1, 10));
    EXPECT_TRUE(done(t));
    EXPECT_EQ(arrow(t), -1);
    themeCatalogue.selectedPhase = 0;
  }
}

TEST_F(TutorialGreenZones, TheArrowShownDependsOnTheFilledSideAndWhereItsFloorLiesInTheView) {
  objTutorial& t = enter();
  struct Case {
    const char* what;
    bool start, end;  // which floors hold tiles
    double zoom, viewX, viewY, width, height;
    double arrow;
  };
  // The start point is (32, 200) at zoom 1, (64, 400) at zoom 2; the end
  // point (1408, 584).
  const Case cases[] = {
      {"start in view", false, false, 1, 0, 0, 1280, 720, 0},
      {"start on the bottom edge", false, false, 1, 0, 0, 1280, 200, 3},
      {"start just above the bottom edge", false, false, 1, 0, 0, 1280, 200.00002, 0},
      {"start within the tolerance of the bottom edge", false, false, 1, 0, 0, 1280, 200.000005, 3},
      {"zoom 2 in view", false, false, 2, 0, 0, 1280, 720, 0},
      {"zoom 2 on the bottom edge", false, false, 2, 0, 0, 1280, 400, 3},
      {"start left of the view", false, false, 1, 40, 0, 1280, 720, 1},
      {"start left of and above the view", false, false, 1, 40, 200, 1280, 720, 4},
      {"start left of and below the view", false, false, 1, 40, 0, 1280, 200, 5},
      {"start exactly at the view's left edge", false, false, 1, 32, 0, 1280, 720, 1},
      {"start on the top edge", false, false, 1, 0, 200, 1280, 720, 2},
      {"start right of the view's right edge", false, false, 1, 0, 0, 20, 720, 0},
      {"only the end filled: still the start", false, true, 1, 0, 0, 1280, 720, 0},
      {"end off the right edge", true, false, 1, 0, 0, 1280, 720, 7},
      {"end in view", true, false, 1, 0, 0, 1500, 720, 6},
      {"end left of the view's left edge", true, false, 1, 1450, 0, 1500, 720, 6},
      {"end on the right edge", true, false, 1, 0, 0, 1408, 720, 7},
      {"end on the top edge", true, false, 1, 0, 584, 1500, 720, 8},
      {"end on the bottom edge", true, false, 1, 0, 0, 1500, 584, 9},
      {"end off right and above", true, false, 1, 0, 600, 1280, 720, 10},
      {"end off right and below", true, false, 1, 0, 0, 1280, 500, 11},
      {"both filled", true, true, 1, 0, 0, 1280, 720, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.start) fillStart();
    if (c.end) fillEnd();
    builderView.builderViewZoom = c.zoom;
    builderView.viewX = c.viewX;
    builderView.viewY = c.viewY;
    builderView.builderViewWidth = c.width;
    builderView.builderViewHeight = c.height;
    EXPECT_EQ(arrow(t), c.arrow);
    // The argument makes no difference.
    EXPECT_EQ(method(t, kTask, "arrowCondition", gm::Value("anything")).asReal(), c.arrow);
    for (double column : {0.0, 1.0}) remove(column, 13);
    for (double column : {88.0, 89.0}) remove(column, 37);
  }
}

TEST_F(TutorialGreenZones, TheTwelveArrowsStandAtTheFloorsOrOnTheViewsEdgesAndCorners) {
  objTutorial& t = enter();
  const gm::Value s = t.phases.at(kTask);
  EXPECT_TRUE(gm::array_equals(s.member("arrowAngle"),
                               gm::Value::array({180, 180, 90, 270, 135, 225, 0, 0, 90, 270, 45, 315})));
  ASSERT_EQ(s.member("arrowX").arrayLength(), 12u);
  ASSERT_EQ(s.member("arrowY").arrayLength(), 12u);
  // Zoom 1, the view at the origin, 1280 x 720: the start anchor (37, 200),
  // the end anchor (1440 - 32 - 5, 384 + 80 + 112 + 8).
  const std::vector<std::vector<double>> expected = {
      {37, 200},   {5, 200},    {37, 5},   {37, 715},   {5, 5},    {5, 715},
      {1403, 584}, {1275, 584}, {1403, 5}, {1403, 715}, {1275, 5}, {1275, 715},
  };
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(anchor(t, i, t.id()), expected[i]) << "arrow " << i;
    EXPECT_EQ(anchor(t, i, gm::Value(-4)), expected[i]) << "arrow " << i << ", another argument";
  }
  struct Case {
    const char* what;
    double zoom, viewX, viewY, tileHeight;
    std::vector<double> start;  // arrow 0
  };
  const Case cases[] = {
      {"zoom 2", 2, 0, 0, 16, {69, 400}},
      {"zoom 0.5", 0.5, 0, 0, 16, {21, 100}},
      {"a moved view", 1, 40, 30, 16, {-3, 170}},
      {"a moved view at zoom 2", 2, 40, 30, 16, {-11, 340}},
      // The half tile is rounded on its own: 2.5 adds 2, 1.5 adds 2.
      {"half a tile of 2.5", 1, 0, 0, 5, {37, 62}},
      {"half a tile of 1.5", 1, 0, 0, 3, {37, 38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    builderView.builderViewZoom = c.zoom;
    builderView.viewX = c.viewX;
    builderView.viewY = c.viewY;
    assetCatalogue.tileHeight = c.tileHeight;
    EXPECT_EQ(anchor(t, 0, t.id()), c.start);
    // The insets do not scale.
    EXPECT_EQ(anchor(t, 4, t.id()), (std::vector<double>{5, 5}));
    EXPECT_EQ(anchor(t, 1, t.id())[0], 5);
  }
  assetCatalogue.tileHeight = 16;
  // The end side follows its own section row and the chunk's right edge.
  builderView.builderViewZoom = 1;
  builderView.viewX = builderView.viewY = 0;
  builderSession.endChunkVer = 0;
  EXPECT_EQ(anchor(t, 6, t.id()), (std::vector<double>{1403, 200}));
  builderView.builderViewWidth = 1000;
  builderView.builderViewHeight = 500;
  EXPECT_EQ(anchor(t, 11, t.id()), (std::vector<double>{995, 495}));
}

}  // namespace
}  // namespace morvick
