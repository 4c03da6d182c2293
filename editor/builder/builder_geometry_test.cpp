// The chunk's geometry: the transforms between chunk and room coordinates,
// the chunk's bounds, the mouse test and the camera.
#include <gtest/gtest.h>

#include "editor/builder/builder_test_support.h"
#include "editor/builder/builder_view.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

class BuilderGeometry : public testsupport::BuilderFixture {};

// Each row follows room = view + (chunk - view) * zoom. For zoom 1.5, view -64 and chunk 100 that
// is -64 + 164 * 1.5 = 182. The resized-surface functions must lead back to the chunk coordinate.
TEST_F(BuilderGeometry, TransformsAtEveryZoom) {
  struct Case {
    double zoom, viewX, chunkX, roomX;
  };
  const Case cases[] = {
      {1, -64, 100, 100},   {1, 300, -20, -20},  {1.5, 0, 10, 15},
      {1.5, -64, 100, 182}, {2, -64, 0, 64},     {2, -64, 100, 264},
      {2.5, 40, 40, 40},    {2.5, -64, 16, 136}, {3, -128.0 / 3, 0, 256.0 / 3},
      {3, 10, 5000, 14980},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.viewX) + " " + std::to_string(c.chunkX));
    builderView.builderViewZoom = c.zoom;
    // Both axes get the same offset, so one row serves the x and the y functions.
    builderView.viewX = builderView.viewY = c.viewX;
    EXPECT_DOUBLE_EQ(getXInBuilderSurface(c.chunkX), c.roomX);
    EXPECT_DOUBLE_EQ(getYInBuilderSurface(c.chunkX), c.roomX);
    EXPECT_DOUBLE_EQ(getXInResizedSurface(c.roomX), c.chunkX);
    EXPECT_DOUBLE_EQ(getYInResizedSurface(c.roomX), c.chunkX);
    // The view's corner is the fixed point of the zoom.
    EXPECT_DOUBLE_EQ(getXInBuilderSurface(builderView.viewX), builderView.viewX);
    EXPECT_DOUBLE_EQ(getYInResizedSurface(builderView.viewY), builderView.viewY);
  }
  // Nothing is rounded.
  builderView.builderViewZoom = 1.5;
  builderView.viewX = 0;
  EXPECT_DOUBLE_EQ(getXInResizedSurface(10), 20.0 / 3);
}

// A section measures 480 by 384 pixels, so 5 by 3 sections end at 2400 and 1152. The left and top
// edges stay at 0 whatever the size.
TEST_F(BuilderGeometry, ChunkBoundsFollowTheSize) {
  for (auto [w, h, right, bottom] :
       {std::tuple{5.0, 3.0, 2400.0, 1152.0}, std::tuple{8.0, 4.0, 3840.0, 1536.0},
        std::tuple{1.0, 1.0, 480.0, 384.0}}) {
    chunkHeader.chunkWidth = w;
    chunkHeader.chunkHeight = h;
    EXPECT_EQ(getChunkLeft(), 0);
    EXPECT_EQ(getChunkTop(), 0);
    EXPECT_EQ(getChunkRight(), right);
    EXPECT_EQ(getChunkBottom(), bottom);
  }
}

TEST_F(BuilderGeometry, MouseInsideSectionCountsTheEdgesAndTheTolerance) {
  gm::Runner& runner = enterBuilder();
  builderView.builderViewZoom = 1;
  builderView.viewX = builderView.viewY = 0;
  // With zoom 1 and the view at the origin, window and room coordinates coincide, so the positions
  // below can be given directly in room pixels.
  runner.step();  // the camera follows the view
  struct Case {
    double x, y;
    bool inside;
  };
  // Points on an edge count as inside. The tolerance is tiny: 20.000005 still passes for the edge
  // at 20, while 20.0001 does not.
  const Case cases[] = {{10, 20, true},       {20, 10, true},   {15, 15, true},      {20.000005, 15, true},
                        {20.0001, 15, false}, {15, 9.9, false}, {9.99999, 10, true}, {21, 21, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    runner.mouseMove(c.x, c.y);
    runner.step();
    ASSERT_DOUBLE_EQ(gm::mouse_x(), c.x);
    EXPECT_EQ(mouseInsideSection(10, 10, 20, 20), c.inside);
  }
  // A rectangle turned inside out holds nothing.
  runner.mouseMove(15, 15);
  runner.step();
  // The mouse at 15 lies on the right edge but a whole pixel short of the left edge at 16, so the
  // tolerance cannot let it in.
  EXPECT_FALSE(mouseInsideSection(16, 10, 15, 20));
  EXPECT_FALSE(mouseInsideSection(10, 16, 20, 15));
}

// Zooming shrinks the view and not the camera: at zoom 2 a 1920 by 1080 window shows 960 by 540
// chunk pixels, while the camera keeps 1920.
TEST_F(BuilderGeometry, TheCameraHasTheWindowSizeAndTheViewTheZoomedPart) {
  builderView.viewX = 30;
  builderView.viewY = 40;
  builderView.builderViewZoom = 2;
  // The false argument keeps the view's position, which is why viewX is still 30 below.
  initCamera(1920, 1080, false);
  EXPECT_EQ(builderView.builderViewWidth, 1920);
  EXPECT_EQ(builderView.builderViewHeight, 1080);
  EXPECT_EQ(builderView.viewWidth, 960);
  EXPECT_EQ(builderView.viewHeight, 540);
  EXPECT_EQ(builderView.viewX, 30);
  EXPECT_EQ(gm::camera_get_view_width(builderView.camera), 1920);
  builderView.builderViewZoom = 1.5;
  const double first = builderView.camera;
  initCamera(1280, 720, false);
  // Each call makes a new camera with another handle, so a handle read before the call must not be
  // used after it.
  EXPECT_NE(builderView.camera, first);
  EXPECT_DOUBLE_EQ(builderView.viewWidth, 1280 / 1.5);
  EXPECT_EQ(builderView.viewHeight, 480);
  initCamera(1280, 720);  // two arguments: back to the chunk's corner
  EXPECT_EQ(builderView.viewX, 0);
  EXPECT_EQ(builderView.viewY, 0);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), 0);
}

}  // namespace
}  // namespace morvick
