#include "editor/builder/builder_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_test_support.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/window.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

class BuilderView : public testsupport::BuilderFixture {
 protected:
  // Zoom and camera as builderApplyZoom leaves them, without moving the view.
  static void setZoom(double zoom, double width = 1280, double height = 720) {
    builderView.builderViewZoom = zoom;
    initCamera(width, height, false);
    builderView.allowedPixelsOutsideChunk = assetCatalogue.tileWidth * 4 * (2 / zoom);
  }
};

TEST_F(BuilderView, BordersForEachZoom) {
  chunkHeader.chunkWidth = 5;
  chunkHeader.chunkHeight = 3;
  struct Case {
    double zoom, width, height;
    double minX, maxX, minY, maxY;
  };
  const Case cases[] = {
      {1, 1280, 720, -128, 1248, -128, 560},
      {2, 1280, 720, -64, 1824, -64, 856},
      {3, 1280, 720, -128.0 / 3, 2016, -128.0 / 3, 954.0 + 2.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    setZoom(c.zoom, c.width, c.height);
    EXPECT_NEAR(builderView.viewWidth, c.width / c.zoom, 1e-9);
    for (auto [from, x, y] : {std::tuple{-1e6, c.minX, c.minY}, std::tuple{1e6, c.maxX, c.maxY}}) {
      builderView.viewX = builderView.viewY = from;
      builderStayWithinViewBorders();
      EXPECT_NEAR(builderView.viewX, x, 1e-9);
      EXPECT_NEAR(builderView.viewY, y, 1e-9);
    }
    builderView.viewX = builderView.viewY = 100.25;  // inside: untouched, not rounded
    builderStayWithinViewBorders();
    EXPECT_EQ(builderView.viewX, 100.25);
  }
  // A chunk smaller than the view sits one margin in from the view's corner.
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;
  setZoom(1, 1920, 1080);
  builderView.viewX = builderView.viewY = 300;
  builderStayWithinViewBorders();
  EXPECT_EQ(builderView.viewX, -128);
  EXPECT_EQ(builderView.viewY, -128);
}

TEST_F(BuilderView, TransformsAreInverses) {
  for (double zoom : {1.0, 1.5, 2.0, 3.0}) {
    builderView.builderViewZoom = zoom;
    builderView.viewX = 37.5;
    builderView.viewY = -20;
    EXPECT_DOUBLE_EQ(getXInResizedSurface(getXInBuilderSurface(123.25)), 123.25);
    EXPECT_DOUBLE_EQ(getYInResizedSurface(getYInBuilderSurface(-7)), -7);
    EXPECT_DOUBLE_EQ(getXInResizedSurface(builderView.viewX), builderView.viewX);
  }
}

TEST_F(BuilderView, KeyboardPanning) {
  gm::Runner& runner = enterBuilder();
  struct Case {
    const char* name;
    std::vector<int> keys;
    double zoom, delta;
    double dx, dy;
  };
  const Case cases[] = {
      {"right", {gm::vk_right}, 2, 1e6 / 60, 7, 0},
      {"D", {'D'}, 2, 1e6 / 60, 7, 0},
      {"Shift + left", {gm::vk_shift, gm::vk_left}, 2, 1e6 / 60, -15, 0},
      {"left and right cancel", {'A', gm::vk_right}, 2, 1e6 / 60, 0, 0},
      {"right and down: full speed on both", {gm::vk_right, 'S'}, 2, 1e6 / 60, 7, 7},
      {"up at zoom 1", {'W'}, 1, 1e6 / 60, 0, -14},
      {"zoom 3", {gm::vk_down}, 3, 1e6 / 60, 0, 7 * 2.0 / 3},
      {"zoom 1.5 leaves fractions", {gm::vk_right}, 1.5, 1e6 / 60, 7 * 2 / 1.5, 0},
      {"at 30 steps per second twice as far a step", {gm::vk_right}, 2, 1e6 / 30, 14, 0},
      {"Ctrl is not tested", {gm::vk_control, 'W'}, 2, 1e6 / 60, 0, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setZoom(c.zoom);
    gm::engine::setSteppedDelta(c.delta);
    builderView.viewX = builderView.viewY = 300;
    for (int k : c.keys) runner.keyDown(k);
    runner.step();
    EXPECT_NEAR(builderView.viewX, 300 + c.dx, 1e-9);
    EXPECT_NEAR(builderView.viewY, 300 + c.dy, 1e-9);
    for (int k : c.keys) runner.keyUp(k);
    runner.step();
  }
}

TEST_F(BuilderView, PermissionToPan) {
  gm::Runner& runner = enterBuilder();
  struct Case {
    bool canUse, anchor, tutorial;
    bool pans;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                        Case{false, true, false, true}, Case{false, false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.canUse) + std::to_string(c.anchor) + std::to_string(c.tutorial));
    builderSession.canUseEditor = c.canUse;
    builder_->selectingAnchorPoint = c.anchor;
    builder_->tutorialCanMoveCamera = c.tutorial;
    builderView.viewX = -5000;  // out of range: only a permitted step clamps it
    builderView.viewY = 100;
    runner.keyDown(gm::vk_down);
    runner.step();
    runner.keyUp(gm::vk_down);
    EXPECT_EQ(builderView.viewX, c.pans ? -builderView.allowedPixelsOutsideChunk : -5000);
    EXPECT_EQ(builderView.viewY, c.pans ? 107 : 100);
  }
  builderSession.canUseEditor = true;
}

TEST_F(BuilderView, DraggingKeepsTheGrabbedPointUnderTheMouse) {
  gm::Runner& runner = enterBuilder();
  // The press rounds the view to whole pixels, halves to even.
  for (auto [from, to] : {std::pair{100.5, 100.0}, {101.5, 102.0}}) {
    builderView.viewX = from;
    builderView.viewY = 50;
    runner.mouseMove(400, 300);
    runner.step();
    runner.mouseDown(gm::mb_middle);
    runner.step();
    EXPECT_EQ(builderView.viewX, to) << from;
    runner.mouseUp(gm::mb_middle);
    runner.step();
  }
  builderView.viewX = 100.4;
  builderView.viewY = 50;
  runner.mouseMove(400, 300);
  runner.step();  // the camera follows the view at end step
  runner.mouseDown(gm::mb_middle);
  runner.keyDown(gm::vk_right);  // ignored while the button is held
  // The placement cursor of the same frame sees the latch that the pan cleared.
  static bool cursorMayDraw;
  cursorMayDraw = true;
  builderFrame.builderDrawSelectedAsset = [] { cursorMayDraw = builder()->canDrawSelectedAsset; };
  runner.step();
  builderFrame = builderFrameHandlers();
  // The press: no move, but whole pixels and no placement preview.
  EXPECT_EQ(builderView.viewX, 100);
  EXPECT_EQ(builderView.viewY, 50);
  EXPECT_FALSE(cursorMayDraw);
  EXPECT_EQ(builder_->movingScreenStartViewX, 100.4);
  const double grabbed = builder_->movingScreenDragX;
  EXPECT_NEAR(grabbed, (500.4 + 100.4) / 2, 1e-9);  // the chunk point under the mouse at the press
  // Moving the mouse 60 window pixels left pans the view 30 chunk pixels right at zoom 2.
  runner.mouseMove(340, 300);
  runner.step();
  EXPECT_EQ(builderView.viewX, 130);
  runner.step();  // the camera took the new view: the grabbed point is under the mouse again
  EXPECT_NEAR(getXInResizedSurface(gm::mouse_x()), grabbed, 0.5);
  // Against the left border the view stops; coming back, it moves only once the mouse
  // has returned to where the border was reached.
  runner.mouseMove(1100, 300);
  runner.step(2);
  EXPECT_EQ(builderView.viewX, -64);
  runner.mouseMove(1000, 300);
  runner.step(2);
  EXPECT_EQ(builderView.viewX, -64);
  runner.keyUp(gm::vk_right);
  runner.mouseUp(gm::mb_middle);
  runner.step();
}

TEST_F(BuilderView, WheelZoomsAboutTheMouse) {
  const platform_testing::AtScopeEnd cleanUp([&] { builderSession.canUseEditor = true; });
  gm::Runner& runner = enterBuilder();
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 10;
  setZoom(2);
  builderView.viewX = 100;
  builderView.viewY = 100;
  runner.mouseMove(640, 360);
  runner.step(2);
  ASSERT_EQ(gm::mouse_x(), 740);  // room position = view + window position, at every zoom
  const double pointX = getXInResizedSurface(gm::mouse_x());
  EXPECT_EQ(pointX, 420);
  runner.wheel(1);
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 2.5);
  EXPECT_DOUBLE_EQ(builderView.viewX, 164);
  EXPECT_DOUBLE_EQ(builderView.allowedPixelsOutsideChunk, 51.2);
  EXPECT_DOUBLE_EQ(builderView.viewWidth, 512);
  runner.step();
  EXPECT_DOUBLE_EQ(getXInResizedSurface(gm::mouse_x()), 420);  // the point stays under the pivot
  // Half steps, held to 1 to 3; at the end a turn changes nothing, not even the camera.
  const double zooms[] = {3, 3};
  for (double z : zooms) {
    runner.wheel(1);
    runner.step();
    EXPECT_EQ(builderView.builderViewZoom, z);
  }
  const double cam = builderView.camera;
  runner.wheel(1);
  runner.step();
  EXPECT_EQ(builderView.camera, cam);
  for (double z : {2.5, 2.0, 1.5, 1.0, 1.0}) {
    runner.wheel(-1);
    runner.step();
    EXPECT_EQ(builderView.builderViewZoom, z);
  }
  // Ctrl + wheel leaves the zoom to the brush; Ctrl + plus and minus zoom once per press.
  runner.keyDown(gm::vk_control);
  runner.wheel(1);
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 1);
  runner.keyDown(187);
  runner.step(3);
  EXPECT_EQ(builderView.builderViewZoom, 1.5);
  runner.keyUp(187);
  runner.keyPress(189);
  runner.step(2);
  EXPECT_EQ(builderView.builderViewZoom, 1);
  runner.keyUp(gm::vk_control);
  // A zoom within the tolerance of the current one rebuilds nothing.
  setZoom(2);
  runner.step();
  const double sameCamera = builderView.camera;
  const double sameX = builderView.viewX;
  builderApplyZoom(2 + 1e-6);
  EXPECT_EQ(builderView.camera, sameCamera);
  EXPECT_EQ(builderView.viewX, sameX);
  // After the Z shortcut the wheel goes on in half steps from the toggled zoom.
  runner.keyPress('Z');
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 1);
  runner.wheel(1);
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 1.5);
  runner.keyPress('Z');
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 2);
  runner.wheel(-1);
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 1.5);
  // No zoom without the editor's input, even while the tutorial lets the view pan.
  builderSession.canUseEditor = false;
  builder_->tutorialCanMoveCamera = true;
  runner.wheel(1);
  runner.step();
  EXPECT_EQ(builderView.builderViewZoom, 1.5);
}

TEST_F(BuilderView, ZoomingOutAgainstTheRightBorder) {
  enterBuilder();
  chunkHeader.chunkWidth = 5;
  chunkHeader.chunkHeight = 3;
  setZoom(2);
  builderView.viewX = 1824;  // right limit - view width
  builderView.viewY = 0;
  builderApplyZoom(1.5, 900, 300);  // the mouse left of the chunk's right edge: the clamp moves the point
  EXPECT_DOUBLE_EQ(builderView.viewX, 2400 + 128 / 1.5 - 1280 / 1.5);
  // The mouse at the window's right edge, over the margin beyond the chunk: the point stays.
  setZoom(2);
  builderView.viewX = 1824;
  EXPECT_DOUBLE_EQ(getXInResizedSurface(builderView.viewX + 1280), 2464);
  builderApplyZoom(1.5, builderView.viewX + 1280, 0);
  EXPECT_NEAR(builderView.viewX + 1280 / 1.5, 2464, 1e-9);
  // Zooming out on a chunk narrower than the new view.
  chunkHeader.chunkWidth = 1;
  setZoom(1.5);
  builderView.viewX = 0;
  builderApplyZoom(1, 100, 100);
  EXPECT_EQ(builderView.viewX, -128);
}

}  // namespace
}  // namespace morvick
