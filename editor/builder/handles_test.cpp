// The stretch handles of the selected object, driven by scripted mouse frames.
#include "editor/builder/handles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/gamemaker/sprite.h"
#include "platform/raster/color.h"

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/object_options.h"
#include "editor/builder/undo.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// The builder at zoom 1, the view at the chunk's corner (window and chunk
// pixels agree) and only the selected object's handling in the frame.
class Handles : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    // The handle sprites' metrics of the stand-in data.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
    builderFrame = testsupport::quietBuilderFrame();
    builderFrame.builderHandleSelectedObject = builderFrameHandlers().builderHandleSelectedObject;
  }
  void TearDown() override {
    runner_->mouseUp(gm::mb_left);
    DeleteMoveFixture::TearDown();
  }
  objBuilderPlacedObject& select(double x, double y, double index) {
    objBuilderPlacedObject* o = object(place(x, y, 2, index));
    EXPECT_NE(o, nullptr);
    builder_->selectedObjectID = o->id();
    builder_->selectedObject = 1;
    runner_->step();
    return *o;
  }
  void press(double x, double y) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(gm::mb_left);
    step();
  }
  void moveTo(double x, double y) {
    runner_->mouseMove(x, y);
    step();
  }
  void release() {
    runner_->mouseUp(gm::mb_left);
    step();
  }
  // One frame; the handles clear both flags on every frame of a drag.
  void step() {
    builder_->canDrawSelectedAsset = builder_->movingObject = true;
    runner_->step();
    if (dragging()) {
      EXPECT_FALSE(builder_->canDrawSelectedAsset);
      EXPECT_FALSE(builder_->movingObject);
    }
  }
  bool dragging() const {
    return builder_->draggingHorStretchDir != 0 || builder_->draggingVerStretchDir != 0 ||
           builder_->draggingDiagonalStretchDirHor != 0;
  }
  std::vector<double> newestAction() {
    std::vector<double> v;
    const Value a = gm::ds_list_find_value(newest(), 0);
    for (std::size_t i = 0; i < a.arrayLength(); ++i) v.push_back(a.at(i).asReal());
    return v;
  }
};

TEST_F(Handles, HorizontalDragsByWholeTilesWithinTheWidthRule) {
  testsupport::TestRecord r(2, 910,
                            {{"stretchableHor", true},
                             {"stretchableHorValues", Value::array({0, 1})},
                             {"maskWidth", 3},
                             {"anchorPointType", 1}});
  objBuilderPlacedObject& o = select(64, 64, 910);
  o.anchorX = 80;
  // Box 64..112 x 64..80; at zoom 1 the handles are half size: right 104..112, left 64..72.
  const double before = entries();
  press(108, 72);
  EXPECT_EQ(builder_->draggingHorStretchDir, 1);
  ASSERT_EQ(entries(), before + 1);
  EXPECT_EQ(newestAction(), (std::vector<double>{27, o.id(), 3, 64}));
  struct Step {
    double mouseX, width, x;
  };
  // 15 beyond changes nothing, 16 one tile, 40 two at once; inwards down to 2, never 1.
  for (const Step& st : {Step{127, 3, 64}, Step{128, 4, 64}, Step{168, 6, 64}, Step{96, 2, 64},
                         Step{80, 2, 64}, Step{40, 2, 64}}) {
    SCOPED_TRACE(st.mouseX);
    moveTo(st.mouseX, 300);  // anywhere while held
    EXPECT_EQ(o.maskWidth, st.width);
    EXPECT_EQ(o.x, st.x);
  }
  release();
  EXPECT_EQ(builder_->draggingHorStretchDir, 0);
  EXPECT_EQ(entries(), before + 1);  // none at the release
  EXPECT_FALSE(builder_->canDrawSelectedAsset || builder_->movingObject);

  // The left handle moves x and, with "anchorPointType", the anchor; the right edge stays.
  press(66, 72);  // width 2: box 64..96, left handle 64..72, right 88..96
  EXPECT_EQ(builder_->draggingHorStretchDir, -1);
  EXPECT_EQ(newestAction(), (std::vector<double>{27, o.id(), 2, 64}));
  moveTo(32, 72);
  EXPECT_EQ(o.maskWidth, 4);
  EXPECT_EQ(o.x, 32);
  EXPECT_EQ(o.anchorX, 48);
  // The chunk's left edge: the box can reach it; a step past it is refused whole.
  moveTo(-20, 72);  // three tiles out would pass it
  EXPECT_EQ(o.maskWidth, 4);
  moveTo(0, 72);
  EXPECT_EQ(o.maskWidth, 6);
  EXPECT_EQ(o.x, 0);
  moveTo(-100, 72);
  EXPECT_EQ(o.maskWidth, 6);
  release();
  // Undo gives back the width and place at the press.
  gm::with(*builder_, [](gm::Instance&) { undoLastAction(); });
  EXPECT_EQ(o.maskWidth, 2);
  EXPECT_EQ(o.x, 64);
}

TEST_F(Handles, VerticalListedHeightsAndTheChunksBottom) {
  testsupport::TestRecord r(
      2, 911,
      {{"stretchableVer", true}, {"stretchableVerValues", Value::array({1, 2, 4})}, {"maskHeight", 2}});
  const double bottom = getChunkBottom();
  objBuilderPlacedObject& o = select(64, bottom - 32, 911);
  // Box 64..80 x (bottom-32)..bottom; bottom handle (8 high) ends on the box's bottom edge.
  const double before = entries();
  press(72, bottom - 2);
  EXPECT_EQ(builder_->draggingVerStretchDir, 1);
  ASSERT_EQ(entries(), before + 1);
  EXPECT_EQ(newestAction(), (std::vector<double>{28, o.id(), 2, bottom - 32}));
  moveTo(72, bottom + 40);  // no room below the chunk's bottom
  EXPECT_EQ(o.maskHeight, 2);
  release();
  EXPECT_EQ(entries(), before + 1);  // none at the release
  EXPECT_FALSE(builder_->canDrawSelectedAsset || builder_->movingObject);
  // The top handle: one tile out gives 3 (not listed), two tiles 4.
  press(72, bottom - 30);
  EXPECT_EQ(builder_->draggingVerStretchDir, -1);
  moveTo(72, bottom - 32 - 16);
  EXPECT_EQ(o.maskHeight, 2);
  moveTo(72, bottom - 32 - 32);
  EXPECT_EQ(o.maskHeight, 4);
  EXPECT_EQ(o.y, bottom - 64);
  release();
  EXPECT_EQ(builder_->draggingVerStretchDir, 0);
  // Resetting the options state also ends a vertical drag cut short.
  builder_->draggingVerStretchDir = -1;
  gm::with(*builder_, [](gm::Instance&) { resetObjectOptionsVariables(); });
  EXPECT_EQ(builder_->draggingVerStretchDir, 0);
}

TEST_F(Handles, DiagonalCornersPerAxisAndNoAnchor) {
  testsupport::TestRecord r(
      2, 912,
      {{"stretchableDiagonal", true},
       {"stretchableDiagonalValues", Value::array({0, Value::array({1}), Value::array({1})})},
       {"maskWidth", 3},
       {"maskHeight", 3},
       {"anchorPointType", 1}});
  objBuilderPlacedObject& o = select(64, 64, 912);
  o.anchorX = o.anchorY = 70;
  // Box 64..112 x 64..112; inset 6, half size 6 (rounded 5.5 -> 6): centres 70 and 106.
  struct Corner {
    double x, y, hor, ver;
  };
  for (const Corner& c :
       {Corner{70, 70, -1, -1}, Corner{106, 70, 1, -1}, Corner{70, 106, -1, 1}, Corner{106, 106, 1, 1}}) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    const double before = entries();
    press(c.x, c.y);
    EXPECT_EQ(builder_->draggingDiagonalStretchDirHor, c.hor);
    EXPECT_EQ(builder_->draggingDiagonalStretchDirVer, c.ver);
    ASSERT_EQ(entries(), before + 1);
    EXPECT_EQ(newestAction(), (std::vector<double>{29, o.id(), 3, 3, 64, 64}));
    release();
    EXPECT_EQ(builder_->draggingDiagonalStretchDirHor, 0);
    EXPECT_EQ(builder_->draggingDiagonalStretchDirVer, 0);
    EXPECT_EQ(entries(), before + 1);  // none at the release
    EXPECT_FALSE(builder_->canDrawSelectedAsset || builder_->movingObject);
  }
  // Top-left: two tiles in across (to 1, refused) while the height follows one tile out.
  press(70, 70);
  moveTo(64 + 32, 64 - 16);
  EXPECT_EQ(o.maskWidth, 3);
  EXPECT_EQ(o.x, 64);
  EXPECT_EQ(o.maskHeight, 4);
  EXPECT_EQ(o.y, 48);
  moveTo(64 + 16, 48 - 16);
  EXPECT_EQ(o.maskWidth, 2);
  EXPECT_EQ(o.x, 80);
  EXPECT_EQ(o.maskHeight, 5);
  EXPECT_EQ(o.y, 32);
  EXPECT_EQ(o.anchorX, 70);  // corners never move the anchor
  EXPECT_EQ(o.anchorY, 70);
  release();
}

// Where the two handles of a one-tile object meet, the right one wins; a
// second press on the handle already dragged pushes nothing.
TEST_F(Handles, TheRightHandleIsTestedFirst) {
  testsupport::TestRecord r(2, 913, {{"stretchableHor", true}, {"stretchableHorValues", Value::array({0})}});
  objBuilderPlacedObject& o = select(64, 64, 913);
  const double before = entries();
  press(72, 72);  // box 64..80: right handle 72..80, left 64..72
  EXPECT_EQ(builder_->draggingHorStretchDir, 1);
  EXPECT_EQ(entries(), before + 1);
  press(76, 72);
  EXPECT_EQ(entries(), before + 1);
  release();
  press(66, 72);
  EXPECT_EQ(builder_->draggingHorStretchDir, -1);
  EXPECT_EQ(newestAction(), (std::vector<double>{27, o.id(), 1, 64}));
  release();
  // A press outside both changes nothing.
  press(100, 72);
  EXPECT_EQ(builder_->draggingHorStretchDir, 0);
  EXPECT_EQ(entries(), before + 2);
}

// Where the two handles of a one-tile-high object meet, the bottom one wins.
TEST_F(Handles, TheBottomHandleIsTestedFirst) {
  testsupport::TestRecord r(2, 917, {{"stretchableVer", true}, {"stretchableVerValues", Value::array({0})}});
  objBuilderPlacedObject& o = select(64, 64, 917);
  press(72, 72);  // box 64..80: bottom handle 72..80, top 64..72
  EXPECT_EQ(builder_->draggingVerStretchDir, 1);
  EXPECT_EQ(newestAction(), (std::vector<double>{28, o.id(), 1, 64}));
  release();
  press(72, 66);
  EXPECT_EQ(builder_->draggingVerStretchDir, -1);
  release();
}

// On a one-tile object all four corner boxes overlap: the first in the order
// top-left, top-right, bottom-left, bottom-right takes the press.
TEST_F(Handles, OverlappingCornersGoInTheirOrder) {
  testsupport::TestRecord r(
      2, 918,
      {{"stretchableDiagonal", true},
       {"stretchableDiagonalValues", Value::array({0, Value::array({}), Value::array({})})}});
  objBuilderPlacedObject& o = select(64, 64, 918);
  // Box 64..80; centres 70 and 74, half size 6: boxes 64..76 and 68..80 on each axis.
  struct Press {
    double x, y, hor, ver;
  };
  for (const Press& p :
       {Press{72, 72, -1, -1}, Press{78, 70, 1, -1}, Press{70, 78, -1, 1}, Press{78, 78, 1, 1}}) {
    SCOPED_TRACE(p.x * 1000 + p.y);
    press(p.x, p.y);
    EXPECT_EQ(builder_->draggingDiagonalStretchDirHor, p.hor);
    EXPECT_EQ(builder_->draggingDiagonalStretchDirVer, p.ver);
    EXPECT_EQ(newestAction(), (std::vector<double>{29, o.id(), 1, 1, 64, 64}));
    release();
  }
}

// Only at zoom exactly 1 are the handles halved: at zoom 2 a press inside a
// whole handle but outside the half one starts its drag.
TEST_F(Handles, AtOtherZoomsTheHandlesAreWhole) {
  testsupport::TestRecord across(
      2, 926, {{"stretchableHor", true}, {"stretchableHorValues", Value::array({0})}, {"maskWidth", 3}});
  testsupport::TestRecord upDown(
      2, 927, {{"stretchableVer", true}, {"stretchableVerValues", Value::array({0})}, {"maskHeight", 3}});
  testsupport::TestRecord corners(
      2, 928,
      {{"stretchableDiagonal", true},
       {"stretchableDiagonalValues", Value::array({0, Value::array({}), Value::array({})})},
       {"maskWidth", 3},
       {"maskHeight", 3}});
  builderView.builderViewZoom = 2;  // the view at the chunk's corner: surface pixels are twice the chunk's
  // Box 64..112 x 64..80, on the surface 128..224 x 128..160: right handle 208..224, left 128..144
  // (halved they would be 216..224 and 128..136).
  objBuilderPlacedObject& a = select(64, 64, 926);
  press(210, 144);
  EXPECT_EQ(builder_->draggingHorStretchDir, 1);
  moveTo(224 + 32, 144);  // one chunk tile beyond the right edge
  EXPECT_EQ(a.maskWidth, 4);
  release();
  press(142, 144);
  EXPECT_EQ(builder_->draggingHorStretchDir, -1);
  release();
  // Box 160..176 x 64..112, on the surface 320..352 x 128..224: bottom handle 208..224, top 128..144,
  // both across 320..352 (halved 216..224, 128..136 and 328..344).
  objBuilderPlacedObject& u = select(160, 64, 927);
  press(322, 210);
  EXPECT_EQ(builder_->draggingVerStretchDir, 1);
  moveTo(322, 224 + 32);
  EXPECT_EQ(u.maskHeight, 4);
  release();
  press(322, 142);
  EXPECT_EQ(builder_->draggingVerStretchDir, -1);
  release();
  // Box 256..304 x 64..112, on the surface 512..608 x 128..224: inset 11, half size 11,
  // so the top-left box is 512..534 and the bottom-right 586..608 (halved 512..524 and 596..608).
  select(256, 64, 928);
  press(532, 148);
  EXPECT_EQ(builder_->draggingDiagonalStretchDirHor, -1);
  EXPECT_EQ(builder_->draggingDiagonalStretchDirVer, -1);
  release();
  press(588, 204);
  EXPECT_EQ(builder_->draggingDiagonalStretchDirHor, 1);
  EXPECT_EQ(builder_->draggingDiagonalStretchDirVer, 1);
  release();
  builderView.builderViewZoom = 1;
}

// The anchor follows a left or top edge only when the record has "anchorPointType".
TEST_F(Handles, TheAnchorFollowsTheNearEdgeOnlyWithItsKey) {
  testsupport::TestRecord plain(
      2, 929, {{"stretchableHor", true}, {"stretchableHorValues", Value::array({0})}, {"maskWidth", 2}});
  testsupport::TestRecord keyed(2, 930,
                                {{"stretchableVer", true},
                                 {"stretchableVerValues", Value::array({0})},
                                 {"maskHeight", 2},
                                 {"anchorPointType", 2}});
  objBuilderPlacedObject& a = select(64, 64, 929);
  a.anchorX = 80, a.anchorY = 70;
  press(66, 72);  // box 64..96: left handle 64..72
  EXPECT_EQ(builder_->draggingHorStretchDir, -1);
  moveTo(32, 72);
  EXPECT_EQ(a.maskWidth, 4);
  EXPECT_EQ(a.x, 32);
  EXPECT_EQ(a.anchorX, 80);
  EXPECT_EQ(a.anchorY, 70);
  release();
  objBuilderPlacedObject& u = select(160, 96, 930);
  u.anchorX = 200, u.anchorY = 120;
  press(168, 98);  // box 96..128 high: top handle 96..104
  EXPECT_EQ(builder_->draggingVerStretchDir, -1);
  moveTo(168, 64);
  EXPECT_EQ(u.maskHeight, 4);
  EXPECT_EQ(u.y, 64);
  EXPECT_EQ(u.anchorY, 88);
  EXPECT_EQ(u.anchorX, 200);
  release();
}

TEST(PeakArc, TheStepComesFromTheEndAngleAlone) {
  struct Case {
    double start, end, segments;
  };
  for (const Case& c : {Case{0, 180, 30}, Case{90, 270, 20}, Case{0, 90, 30}}) {
    SCOPED_TRACE(c.start);
    int segments = 0;
    std::vector<double> first;
    forEachEllipseSegment(100, 50, 20, -10, 30, c.start, c.end,
                          [&](double x1, double y1, double x2, double y2) {
                            if (segments++ == 0) first = {x1, y1, x2, y2};
                          });
    EXPECT_EQ(segments, c.segments);
    // A negative radius mirrors: the arc starts at the centre's right (0) or
    // top (90) end and bends the other way.
    ASSERT_EQ(first.size(), 4u);
    if (c.start == 0) {
      EXPECT_NEAR(first[0], 120, 1e-9);
      EXPECT_NEAR(first[1], 50, 1e-9);
      EXPECT_GT(first[3], 50);  // yRadius -10: downwards
    } else {
      EXPECT_NEAR(first[0], 100, 1e-9);
      EXPECT_NEAR(first[1], 60, 1e-9);
    }
  }
}

// A step that is not positive would never reach the end: nothing is drawn.
TEST(PeakArc, AStepThatIsNotPositiveDrawsNothing) {
  for (const double end : {0.0, -90.0}) {
    int segments = 0;
    forEachEllipseSegment(0, 0, 10, 10, 30, 0, end, [&](double, double, double, double) { ++segments; });
    EXPECT_EQ(segments, 0) << end;
  }
  int segments = 0;
  forEachEllipseSegment(0, 0, 10, 10, 0, 0, 180, [&](double, double, double, double) { ++segments; });
  EXPECT_EQ(segments, 0);  // precision 0: an infinite step would draw one line through NaN
}

// The peak handle sits at the arc's apex; a drag sets the peak in whole tiles
// from the mask centre, halves to even, held inside the chunk.
TEST_F(Handles, PeakDragSnapsToTilesAndStaysInsideTheChunk) {
  builderFrame.builderDrawPlacedObjects = builderFrameHandlers().builderDrawPlacedObjects;
  builderFrame.builderHandleSelectedObject = [] {};
  testsupport::TestRecord r(2, 914, {{"peak", Value::array({994, 0, -32})}, {"anchorPointType", 1}});
  objBuilderPlacedObject& o = *object(place(64, 160, 2, 914));
  runner_->step();
  EXPECT_EQ(o.peak, Value(-32));
  // No arc and no handle while the anchor is the object's own place.
  o.anchorX = o.x, o.anchorY = o.y;
  press(104, 136);
  EXPECT_FALSE(builder_->draggingPeak);
  release();
  // Anchor to the right: centre (72, 168), apex (104, 136); the handle spans 93..114 x 125..146.
  o.anchorX = 128;
  builder_->selectingAnchorPoint = true;
  builder_->anchorPointID = o.id();
  press(104, 136);
  EXPECT_FALSE(builder_->draggingPeak);  // not while its anchor is being chosen
  release();
  builder_->selectingAnchorPoint = false;
  builder_->anchorPointID = -4;
  const double before = entries();
  press(110, 142);
  EXPECT_TRUE(builder_->draggingPeak);
  EXPECT_EQ(builder_->draggingPeakID, o.id());
  ASSERT_EQ(entries(), before + 1);
  EXPECT_EQ(newestAction(), (std::vector<double>{31, o.id(), -32}));
  EXPECT_EQ(o.peak, Value(-32));  // 142 - 168 = -26: nearest step -32
  struct Step {
    double mouseY, peak;
  };
  for (const Step& st : {Step{168 - 24, -32}, Step{168 - 40, -32}, Step{168 - 8, 0}, Step{168 + 24, 32},
                         Step{-500, -160}, Step{5000, 0}}) {
    SCOPED_TRACE(st.mouseY);
    moveTo(400, st.mouseY);
    if (st.mouseY == 5000) {
      // The lowest step that keeps the apex on the chunk.
      EXPECT_EQ(o.peak.asReal(), std::floor((getChunkBottom() - 168) / 16) * 16);
    } else {
      EXPECT_EQ(o.peak, Value(st.peak));
    }
  }
  release();
  EXPECT_FALSE(builder_->draggingPeak);
  EXPECT_EQ(builder_->draggingPeakID, -4);
  EXPECT_EQ(entries(), before + 1);
  // The call leaves the draw colour and alpha as it found them.
  double colour = -1, alpha = -1;
  renderAsBuilder(64, 64, 0, [&] {
    gm::draw_set_colour(255);
    gm::draw_set_alpha(0.75);
    builderHandlePeak(o);
    colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  });
  EXPECT_EQ(colour, 255);
  EXPECT_EQ(alpha, 0.75);
  gm::with(*builder_, [](gm::Instance&) { undoLastAction(); });
  EXPECT_EQ(o.peak, Value(-32));
}

// Pixels lighter than the black background.
int litPixels(const raster::Image& shot) {
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) lit += raster::red(shot.at(x, y)) != 0;
  return lit;
}

// No arc and no handle are drawn while the anchor is the object's own place
// or while this object's anchor is being chosen; otherwise the arc shows.
TEST_F(Handles, ThePeakDrawsNothingWithoutItsArc) {
  testsupport::TestRecord r(2, 919, {{"peak", Value::array({994, 0, -32})}, {"anchorPointType", 1}});
  objBuilderPlacedObject& o = *object(place(64, 160, 2, 919));
  runner_->step();
  const auto shot = [&] { return renderAsBuilder(256, 256, 0, [&] { builderHandlePeak(o); }); };
  o.anchorX = o.x, o.anchorY = o.y;
  EXPECT_EQ(litPixels(shot()), 0);
  o.anchorX = 128;
  builder_->selectingAnchorPoint = true;
  builder_->anchorPointID = o.id();
  EXPECT_EQ(litPixels(shot()), 0);
  builder_->selectingAnchorPoint = false;
  builder_->anchorPointID = -4;
  // Centre (72, 168) to (136, 168): the apex 32 above the middle, at (104, 136).
  const raster::Image arc = shot();
  EXPECT_GT(litPixels(arc), 0);
  EXPECT_GT(raster::red(arc.at(104, 136)), 0x40);
  EXPECT_EQ(raster::red(arc.at(104, 168)), 0);  // below the apex, inside the arc
}

// An anchor off the object's row gives an arc in the object's centre column,
// drawn from 90 to 270 degrees; a drag snaps the peak to whole tile widths
// from the mask centre, held between the chunk's left and right edges.
TEST_F(Handles, TheVerticalPeakFollowsTheMouseAcross) {
  builderFrame.builderDrawPlacedObjects = builderFrameHandlers().builderDrawPlacedObjects;
  builderFrame.builderHandleSelectedObject = [] {};
  testsupport::TestRecord r(2, 931, {{"peak", Value::array({994, 0, -32})}, {"anchorPointType", 3}});
  objBuilderPlacedObject& o = *object(place(64, 64, 2, 931));
  runner_->step();
  o.anchorX = 128, o.anchorY = 160;  // a diagonal anchor still gives the vertical arc
  // Centre (72, 72) to (72, 168): middle (72, 120), apex 32 to the left at (40, 120).
  const raster::Image arc = renderAsBuilder(256, 256, 0, [&] { builderHandlePeak(o); });
  EXPECT_GT(raster::red(arc.at(40, 120)), 0x40);
  EXPECT_GT(raster::red(arc.at(72, 74)), 0x40);   // the upper end
  EXPECT_GT(raster::red(arc.at(72, 166)), 0x40);  // the lower end
  EXPECT_EQ(raster::red(arc.at(104, 120)), 0);    // never the other way
  EXPECT_EQ(raster::red(arc.at(104, 136)), 0);    // nor in the anchor's column
  const double before = entries();
  press(45, 125);  // the handle spans 29..50 x 109..130
  ASSERT_TRUE(builder_->draggingPeak);
  ASSERT_EQ(entries(), before + 1);
  EXPECT_EQ(newestAction(), (std::vector<double>{31, o.id(), -32}));
  EXPECT_EQ(o.peak, Value(-32));  // 45 - 72 = -27: nearest step -32
  struct Step {
    double mouseX, peak;
  };
  for (const Step& st : {Step{72 + 24, 32}, Step{72 + 40, 32}, Step{72 + 8, 0}, Step{72 - 24, -32},
                         Step{-500, -64}, Step{5000, 0}}) {
    SCOPED_TRACE(st.mouseX);
    moveTo(st.mouseX, 400);
    if (st.mouseX == 5000) {
      // The right-most step that keeps the apex on the chunk.
      EXPECT_EQ(o.peak.asReal(), std::floor((getChunkRight() - 72) / 16) * 16);
    } else {
      EXPECT_EQ(o.peak, Value(st.peak));
    }
  }
  release();
  EXPECT_FALSE(builder_->draggingPeak);
  EXPECT_EQ(entries(), before + 1);
}

std::vector<std::vector<double>> pathOf(const objBuilderPlacedObject& o) {
  std::vector<std::vector<double>> v;
  for (double i = 0; i < gm::ds_list_size(o.path); ++i) {
    const Value p = gm::ds_list_find_value(o.path, i);
    v.push_back({p.at(std::size_t{0}).asReal(), p.at(std::size_t{1}).asReal()});
  }
  return v;
}
using Path = std::vector<std::vector<double>>;

// The path circle stands at the mask centre of the path's end; a drag adds
// straight steps of up to the mask's size and takes back to a cell passed.
TEST_F(Handles, PathDragAddsStepsAndTakesBackToACellPassed) {
  builderFrame.builderDrawPlacedObjects = builderFrameHandlers().builderDrawPlacedObjects;
  builderFrame.builderHandleSelectedObject = [] {};
  testsupport::TestRecord r(2, 915, {{"path", true}, {"maskOriginYOffset", -16}});
  testsupport::TestRecord wide(2, 916, {{"path", true}, {"maskOriginYOffset", -16}, {"maskWidth", 2}});
  objBuilderPlacedObject& o = *object(place(64, 96, 2, 915));
  objBuilderPlacedObject& other = *object(place(160, 96, 2, 915));
  runner_->step();
  gm::ds_list_add(other.path, Value::array({176, 96}));
  const double before = entries();
  press(72, 88);  // the circle (72, 88): its 16 x 16 picture is centred there
  EXPECT_TRUE(builder_->drawingPath);
  ASSERT_EQ(entries(), before + 1);
  EXPECT_EQ(gm::ds_list_find_value(newest(), 0).at(std::size_t{0}), Value(30));
  EXPECT_EQ(gm::ds_list_find_value(newest(), 0).at(std::size_t{1}), Value(o.id()));
  EXPECT_EQ(gm::ds_list_find_value(newest(), 0).at(std::size_t{2}).arrayLength(), 0u);
  struct Step {
    double mouseX, mouseY;
    Path path;
  };
  const Step steps[] = {
      {88, 88, {{80, 96}}},
      {104, 88, {{80, 96}, {96, 96}}},
      {136, 88, {{80, 96}, {96, 96}}},  // two tiles on: more than the mask's width
      {120, 72, {{80, 96}, {96, 96}}},  // diagonal
      {88, 88, {{80, 96}}},             // back to a cell passed
      {72, 88, {}},                     // the own cell empties it
      {72, 72, {{64, 80}}},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.mouseX * 1000 + st.mouseY);
    moveTo(st.mouseX, st.mouseY);
    EXPECT_EQ(pathOf(o), st.path);
  }
  EXPECT_EQ(pathOf(other), (Path{{176, 96}}));  // only the pressed object's path
  release();
  EXPECT_FALSE(builder_->drawingPath);
  EXPECT_EQ(entries(), before + 1);
  // Undo gives back the path at the press.
  gm::with(*builder_, [](gm::Instance&) { undoLastAction(); });
  EXPECT_EQ(pathOf(o), Path{});

  // A two-tile mask steps two tiles; gy 0 (the chunk's top) is refused.
  objBuilderPlacedObject& w = *object(place(0, 16, 2, 916));
  runner_->step();
  press(8, 8);  // box 0..32 x 0..16: circle (16, 8), pressed over the own cell
  EXPECT_TRUE(builder_->drawingPath);
  moveTo(40, 8);
  EXPECT_EQ(pathOf(w), (Path{{32, 16}}));
  moveTo(40, -8);
  EXPECT_EQ(pathOf(w), (Path{{32, 16}}));
  release();

  // A drag whose object is destroyed under it ends, and the next press on
  // another circle starts its own drag with its own undo entry.
  press(72, 88);
  ASSERT_TRUE(builder_->drawingPath);
  gm::instance_destroy(o.id());
  runner_->step();
  EXPECT_FALSE(builder_->drawingPath);
  release();
  const double held = entries();
  press(184, 88);  // other's circle sits on its path's last point (176, 96)
  EXPECT_TRUE(builder_->drawingPath);
  EXPECT_EQ(entries(), held + 1);
  EXPECT_EQ(gm::ds_list_find_value(newest(), 0).at(std::size_t{1}), Value(other.id()));
  release();
}

// The undo entry of a path drag holds the path at the press, so undoing a
// drag that extended a two-point path gives those two points back.
TEST_F(Handles, UndoingAPathDragGivesBackThePathAtThePress) {
  builderFrame.builderDrawPlacedObjects = builderFrameHandlers().builderDrawPlacedObjects;
  builderFrame.builderHandleSelectedObject = [] {};
  testsupport::TestRecord r(2, 932, {{"path", true}, {"maskOriginYOffset", -16}});
  objBuilderPlacedObject& o = *object(place(64, 96, 2, 932));
  runner_->step();
  gm::ds_list_add(o.path, Value::array({80, 96}));
  gm::ds_list_add(o.path, Value::array({96, 96}));
  const double before = entries();
  press(104, 88);  // the circle at the mask centre of the path's end
  ASSERT_TRUE(builder_->drawingPath);
  ASSERT_EQ(entries(), before + 1);
  const Value action = gm::ds_list_find_value(newest(), 0);
  EXPECT_EQ(action.at(std::size_t{0}), Value(30));
  const Value snapshot = action.at(std::size_t{2});
  ASSERT_EQ(snapshot.arrayLength(), 2u);
  EXPECT_EQ(snapshot.at(std::size_t{1}).at(std::size_t{0}), Value(96));
  moveTo(120, 88);
  EXPECT_EQ(pathOf(o), (Path{{80, 96}, {96, 96}, {112, 96}}));
  release();
  gm::with(*builder_, [](gm::Instance&) { undoLastAction(); });
  EXPECT_EQ(pathOf(o), (Path{{80, 96}, {96, 96}}));
}

// The anchor choice of one object, started as the options button starts it.
class AnchorPoint : public Handles {
 protected:
  void SetUp() override {
    Handles::SetUp();
    builderFrame.builderHandleAnchorPoint = builderFrameHandlers().builderHandleAnchorPoint;
  }
  objBuilderPlacedObject& choose(double x, double y, double index) {
    objBuilderPlacedObject& o = *object(place(x, y, 2, index));
    o.anchorX = o.anchorY = -1000;
    builder_->selectingAnchorPoint = true;
    builder_->anchorPointID = o.id();
    builderSession.canUseEditor = false;
    return o;
  }
  // The candidate after a frame with the mouse at (mx, my).
  std::vector<double> candidate(double mx, double my) {
    moveTo(mx, my);
    return {builder_->anchorX, builder_->anchorY};
  }
  using Point = std::vector<double>;
};

TEST_F(AnchorPoint, TheCandidateIsTheNearestTileStepOfTheMaskCentre) {
  testsupport::TestRecord r(2, 920, {});
  choose(64, 64, 920);
  // A one-tile mask: the centre sits 8 right of the candidate; halves go to the even step.
  struct Case {
    double mouse, anchor;
  };
  for (const Case& c : {Case{16, 0}, Case{32, 32}, Case{40, 32}, Case{48, 32}, Case{56, 48}}) {
    SCOPED_TRACE(c.mouse);
    EXPECT_EQ(candidate(c.mouse, c.mouse), (Point{c.anchor, c.anchor}));
  }
  // Every frame of a choice keeps the placement cursor and the bar's icons idle.
  builder_->canClickBarIcon = true;
  step();
  EXPECT_FALSE(builder_->canDrawSelectedAsset);
  EXPECT_FALSE(builder_->canClickBarIcon);
  EXPECT_TRUE(builder_->selectingAnchorPoint);
}

TEST_F(AnchorPoint, TypesAndRestrictionsConstrainTheCandidate) {
  struct Case {
    const char* what;
    gm::Value type, restriction;  // undefined: the key is left out
    double mouseX, mouseY;
    Point anchor;
  };
  // The object at (160, 160); the mouse at a candidate's mask centre (+8).
  const Case cases[] = {
      {"none: both follow", {}, {}, 200, 120, {192, 112}},
      {"1: the row", 1, {}, 200, 120, {192, 160}},
      {"2: the column", 2, {}, 200, 120, {160, 112}},
      {"3 at 45: across", 3, {}, 200, 136, {192, 160}},
      {"3 at 225: across", 3, {}, 136, 200, {128, 160}},
      {"3 at 135: up and down", 3, {}, 136, 136, {160, 128}},
      {"3 at 315: up and down", 3, {}, 200, 200, {160, 192}},
      {"3 on the object: direction 0, across", 3, {}, 168, 168, {160, 160}},
      {"3 mostly down", 3, {}, 180, 260, {160, 256}},
      {"restriction 0 with type 1: none", 1, 0, 200, 260, {192, 160}},
      {"restriction 1 with type 1: none", 1, 1, 200, 40, {192, 160}},
      {"restriction 0 without a type: a tile above", {}, 0, 200, 260, {192, 144}},
      {"restriction 1 with type 2: a tile below", 2, 1, 200, 40, {160, 176}},
      {"restriction 1 allows further below", 2, 1, 200, 260, {160, 256}},
      {"3 then restriction 0: the row, then a tile up", 3, 0, 260, 168, {256, 144}},
      {"another restriction value: none", {}, 2, 200, 260, {192, 256}},
  };
  testsupport::TestRecord r(2, 921, {});
  choose(160, 160, 921);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm::ds_map_delete(r.map, "anchorPointType");
    gm::ds_map_delete(r.map, "anchorPointRestriction");
    if (!c.type.isUndefined()) gm::ds_map_set(r.map, "anchorPointType", c.type);
    if (!c.restriction.isUndefined()) gm::ds_map_set(r.map, "anchorPointRestriction", c.restriction);
    EXPECT_EQ(candidate(c.mouseX, c.mouseY), c.anchor);
  }
}

// A left press on a valid candidate stores it, ends the choice, gives the
// editor back and plays the sound; an invalid one does nothing. There is no
// cancel: neither Escape nor a press elsewhere ends it or drops the selection.
TEST_F(AnchorPoint, OnlyAValidClickEndsTheChoice) {
  testsupport::TestRecord r(2, 922, {{"maskOriginXOffset", -8}, {"maskOriginYOffset", -8}});
  objBuilderPlacedObject& o = choose(64, 64, 922);
  builder_->selectedObjectID = o.id();
  builder_->selectedObject = 1;
  builder_->canClickAnchor = false;  // the frame of the options button's own click
  press(100, 100);
  release();
  EXPECT_TRUE(builder_->selectingAnchorPoint);
  EXPECT_TRUE(builder_->canClickAnchor);
  EXPECT_EQ(o.anchorX, -1000);
  // The mask's centre is the object's place: a centre past the chunk's right edge is refused.
  const double right = getChunkRight(), bottom = getChunkBottom();
  press(right + 16, 100);
  release();
  runner_->keyDown(gm::vk_escape);
  step();
  runner_->keyUp(gm::vk_escape);
  step();
  EXPECT_TRUE(builder_->selectingAnchorPoint);
  EXPECT_EQ(builder_->selectedObjectID, o.id());
  EXPECT_EQ(o.anchorX, -1000);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_TRUE(sounds(27).empty());
  // Centres on the chunk's right and bottom edges are inside.
  press(right, bottom);
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_EQ(builder_->anchorPointID, -4);
  EXPECT_EQ(o.anchorX, right);
  EXPECT_EQ(o.anchorY, bottom);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(sounds(27).size(), 1u);
  release();
  // The tutorial's shield step keeps the editor blocked through the commit.
  builder_->tutorialCanSelectPlacedShieldFace = true;
  platform_testing::AtScopeEnd shieldStepEnds(
      [this] { builder_->tutorialCanSelectPlacedShieldFace = false; });
  choose(128, 64, 922);
  press(32, 32);
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_EQ(sounds(27).size(), 2u);
  release();
}

// While an anchor is being chosen the bar takes no click: a press on its
// save button, over the chunk, chooses the anchor under it and saves nothing.
TEST_F(AnchorPoint, APressOnTheBarsSaveButtonChoosesTheAnchorUnderIt) {
  builderFrame.builderDrawBar = builderFrameHandlers().builderDrawBar;
  platform_testing::AtScopeEnd observer([] { gm::graphics::setDrawObserver({}); });
  std::vector<gm::graphics::DrawnPicture> saveButtons;
  gm::graphics::setDrawObserver([&saveButtons](const gm::graphics::DrawnPicture& p) {
    if (!p.surface && p.index == kSaveButtonSprite) saveButtons.push_back(p);
  });
  testsupport::TestRecord r(2, 923, {});
  objBuilderPlacedObject& o = choose(320, 320, 923);
  step();
  ASSERT_FALSE(saveButtons.empty());
  const double x = saveButtons.back().x + gm::sprite_get_width(kSaveButtonSprite) / 2;
  const double y = saveButtons.back().y + gm::sprite_get_height(kSaveButtonSprite) / 2;
  ASSERT_GT(x, getChunkLeft());  // the chunk lies under the bar
  ASSERT_GT(y, getChunkTop());
  press(x, y);
  release();
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_EQ(o.anchorX, gm::round((x - 8) / 16) * 16);
  EXPECT_EQ(o.anchorY, gm::round((y - 8) / 16) * 16);
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 0);  // no save, nor its refusal for the missing name
}

TEST_F(AnchorPoint, TheDrawStateIsKeptAlsoThroughACommit) {
  testsupport::TestRecord r(2, 923, {});
  objBuilderPlacedObject& o = choose(64, 64, 923);
  builderFrame.builderHandleAnchorPoint = [] {};  // called below, once per frame
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    runner_->mouseMove(40, 40);
    if (commit) runner_->mouseDown(gm::mb_left);
    runner_->step();
    double colour = -1, alpha = -1;
    renderAsBuilder(64, 64, 0, [&] {
      gm::draw_set_colour(255);
      gm::draw_set_alpha(0.75);
      builderHandleAnchorPoint();
      colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
    });
    EXPECT_EQ(colour, 255);
    EXPECT_EQ(alpha, 0.75);
    EXPECT_EQ(builder_->selectingAnchorPoint, !commit);
  }
  EXPECT_EQ(o.anchorX, 32);
}

// The link from the mask's centre to the candidate's: white while the far
// centre is on the chunk, the error colour past its edge.
TEST_F(AnchorPoint, TheLinkShowsWhetherTheCandidateIsValid) {
  testsupport::TestRecord r(2, 925, {});
  choose(64, 64, 925);
  const double right = getChunkRight();
  struct Case {
    double mouseX;
    bool valid;
  };
  for (const Case& c : {Case{136, true}, Case{right + 40, false}}) {
    SCOPED_TRACE(c.mouseX);
    moveTo(c.mouseX, 72);
    const raster::Image shot =
        renderAsBuilder(static_cast<int>(right) + 100, 160, 0, [] { builderHandleAnchorPoint(); });
    const raster::Pixel p = shot.at(100, 72);  // on the line, 5 wide about y 72
    if (c.valid) {
      EXPECT_GT(raster::red(p), 0x70);
      EXPECT_EQ(raster::red(p), raster::green(p));
      EXPECT_EQ(raster::red(p), raster::blue(p));
    } else {
      EXPECT_GT(raster::red(p), raster::green(p) + 50);
      EXPECT_EQ(raster::green(p), raster::blue(p));
    }
    EXPECT_EQ(raster::red(shot.at(100, 80)), 0);  // off the line
  }
  EXPECT_TRUE(builder_->selectingAnchorPoint);
}

// A bolt pair shows its posts facing each other: the preview takes one frame
// and the object the other.
TEST_F(AnchorPoint, BoltPairLooks) {
  testsupport::TestRecord r(3, 38, {{"anchorPointType", 3}});
  objBuilderPlacedObject& o = *object(place(160, 160, 3, 38));
  runner_->step();
  ASSERT_TRUE(o.isBoltPair);
  o.anchorX = o.anchorY = -1000;
  builder_->selectingAnchorPoint = true;
  builder_->anchorPointID = o.id();
  struct Case {
    const char* what;
    double mouseX, mouseY, sprite, objectFrame;
  };
  for (const Case& c : {Case{"straight above", 168, 104, 120, 1}, Case{"below", 168, 232, 120, 0},
                        Case{"on the object", 168, 168, 120, 0}, Case{"to the right", 232, 168, 888, 0},
                        Case{"to the left", 104, 168, 888, 1}}) {
    SCOPED_TRACE(c.what);
    moveTo(c.mouseX, c.mouseY);
    EXPECT_EQ(o.sprite_index, c.sprite);
    EXPECT_EQ(o.image_index, c.objectFrame);  // the preview was drawn with the other frame
    EXPECT_EQ(o.image_alpha, 1);
  }
}

// When the object goes away mid-choice, the choice ends as a commit would,
// without an anchor, so that Escape and deselection work again.
TEST_F(AnchorPoint, AChoiceWhoseObjectIsGoneEnds) {
  testsupport::TestRecord r(2, 924, {});
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    builder_->tutorialCanSelectPlacedShieldFace = tutorial;
    objBuilderPlacedObject& o = choose(64, 64, 924);
    moveTo(120, 120);
    const Point before{builder_->anchorX, builder_->anchorY};
    gm::instance_destroy(o.id());
    builder_->canClickAnchor = false;
    press(40, 40);
    EXPECT_TRUE(builder_->canClickAnchor);
    EXPECT_FALSE(builder_->selectingAnchorPoint);
    EXPECT_EQ(builder_->anchorPointID, -4);
    EXPECT_EQ(builderSession.canUseEditor, !tutorial);
    EXPECT_EQ((Point{builder_->anchorX, builder_->anchorY}), before);
    EXPECT_TRUE(sounds(27).empty());
    release();
  }
  builder_->tutorialCanSelectPlacedShieldFace = false;
}

}  // namespace
}  // namespace morvick
