// The builder canvas: the zoomed surface in real frames, the grid's
// sections and images, the rectangle grid and the ring segments.
#include "editor/builder/builder_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/selection.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

constexpr std::uint32_t kGrey = 0x323232, kRed = 0xFF0000, kGreen = 0x00FF00, kBlack = 0;

// Draws before the background handler: a red tile at the chunk's corner and
// a green one on its last tile, in room (chunk) pixels.
class objCanvasPattern : public gm::Object<objCanvasPattern> {
 public:
  void draw() override {
    gm::draw_set_colour(255);
    gm::draw_rectangle(0, 0, 15, 15, false);
    gm::draw_set_colour(65280);
    gm::draw_rectangle(getChunkRight() - 16, getChunkBottom() - 16, getChunkRight() - 1, getChunkBottom() - 1,
                       false);
    gm::draw_set_colour(16777215);
  }
};

class Canvas : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    gm::room_add_instance<objCanvasPattern>(2, 0, 0, 20000000);
    editorSettings.backgroundDrawMode = 1;  // the handler draws nothing; the black layer shows
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    gm::graphics::setDrawObserver({});
    editorSettings.backgroundDrawMode = 0;
    editorSettings.gridEnabled = 1;
    BuilderFixture::TearDown();
  }
  // One frame with only the zoomed surface drawn.
  const gm::Pixels& frame(double zoom, double x, double y, const std::string& name) {
    builderView.builderViewZoom = zoom;
    initCamera(1280, 720, false);
    builderView.viewX = x, builderView.viewY = y;
    runner_->step();
    testsupport::saveFramePng(runner_->lastFrame(), name);
    return runner_->lastFrame();
  }
};

TEST_F(Canvas, TheGrabIsMagnifiedAboutTheViewCornerWithGreyOutsideTheChunk) {
  enterBuilder();
  builderFrame = testsupport::quietBuilderFrame();
  builderFrame.builderDrawResizedSurface = builderDrawResizedSurface;
  // Chunk point p lands on window pixel (p - view) x zoom.
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  };
  struct Case {
    const char* name;
    double chunkW, chunkH, zoom, viewX, viewY;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"zoom1_inside", 5, 3, 1, 0, 0, {{0, 0, kRed}, {15, 15, kRed}, {16, 16, kBlack}, {1279, 719, kBlack}}},
      {"zoom1.5_inside", 5, 3, 1.5, 0, 0, {{23, 23, kRed}, {25, 25, kBlack}, {1279, 719, kBlack}}},
      // Left of the chunk at zoom 2: a band 128 window pixels wide, then the chunk from pixel 128.
      {"zoom2_left",
       5,
       3,
       2,
       -64,
       0,
       {{0, 10, kGrey}, {126, 10, kGrey}, {130, 10, kRed}, {159, 31, kRed}, {161, 10, kBlack}}},
      // A one-section chunk smaller than the view: grey right of and below it.
      {"zoom1_larger",
       1,
       1,
       1,
       -64,
       -64,
       {{10, 10, kGrey},
        {70, 70, kRed},
        {530, 440, kGreen},
        {546, 440, kGrey},
        {530, 450, kGrey},
        {1279, 719, kGrey}}},
      {"zoom3_larger", 1, 1, 3, -64, -64, {{100, 100, kGrey}, {200, 200, kRed}, {1279, 719, kBlack}}},
      // Ending exactly on the chunk's right edge: the part branch, the same picture.
      {"zoom2_right_edge", 5, 3, 2, 2400 - 640, 0, {{1250, 10, kBlack}, {1279, 10, kBlack}}},
      {"zoom2.5_right_bottom",
       1,
       1,
       2.5,
       480 - 512,
       384 - 288,
       {{1279 - 2, 719 - 2, kGreen}, {1200, 600, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunkHeader.chunkWidth = c.chunkW, chunkHeader.chunkHeight = c.chunkH;
    const gm::Pixels& p = frame(c.zoom, c.viewX, c.viewY, std::string("canvas_") + c.name);
    for (const Probe& probe : c.probes)
      EXPECT_EQ(testsupport::framePixel(p, probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
  }
}

TEST_F(Canvas, TheGrabIsFreedAndTheDrawStateKept) {
  enterBuilder();
  builderFrame = testsupport::quietBuilderFrame();
  static double colourAfter, alphaAfter;
  builderFrame.builderDrawResizedSurface = [] {
    gm::draw_set_colour(255);
    gm::draw_set_alpha(0.5);
    builderDrawResizedSurface();
    colourAfter = gm::draw_get_colour();
    alphaAfter = gm::draw_get_alpha();
    builderDrawEndCleanMemory();
    EXPECT_EQ(gm::draw_get_colour(), colourAfter);
  };
  std::vector<double> surfaces;
  gm::graphics::setDrawObserver([&](const gm::graphics::DrawnPicture& d) {
    if (d.surface) surfaces.push_back(d.index);
  });
  frame(2, -64, -64, "canvas_state");
  EXPECT_EQ(colourAfter, 255);
  EXPECT_EQ(alphaAfter, 0.5);
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_FALSE(gm::surface_exists(surfaces[0]));
}

TEST_F(Canvas, GridSectionsFollowTheViewTheZoomAndTheChunkEdges) {
  struct Case {
    const char* name;
    double chunkW, chunkH, zoom, viewX, viewY;
    std::vector<std::pair<double, double>> sections;
  };
  const Case cases[] = {
      {"zoom 1, all twelve",
       5,
       3,
       1,
       0,
       0,
       {{0, 0},
        {480, 0},
        {0, 384},
        {0, 768},
        {480, 384},
        {480, 768},
        {960, 0},
        {1440, 0},
        {960, 384},
        {1440, 384},
        {960, 768},
        {1440, 768}}},
      {"zoom 2 from the corner", 5, 3, 2, 0, 0, {{0, 0}, {480, 0}}},
      {"zoom 2 left of the chunk", 5, 3, 2, -64, -64, {{0, 0}, {480, 0}}},
      {"zoom 2 mid chunk", 5, 3, 2, 700, 300, {{480, 0}, {960, 0}, {480, 384}, {960, 384}}},
      {"one section", 1, 1, 1, -64, -64, {{0, 0}}},
      // A second column starting on the chunk's right edge gets nothing: strict.
      {"two sections across", 2, 1, 1, 0, 0, {{0, 0}, {480, 0}}},
      {"zoom 1.5 far right",
       5,
       3,
       1.5,
       1600,
       0,
       {{1440, 0}, {1920, 0}, {1440, 384}, {1440, 768}, {1920, 384}, {1920, 768}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunkHeader.chunkWidth = c.chunkW, chunkHeader.chunkHeight = c.chunkH;
    builderView.builderViewZoom = c.zoom;
    builderView.viewWidth = 1280 / c.zoom, builderView.viewHeight = 720 / c.zoom;
    builderView.viewX = c.viewX, builderView.viewY = c.viewY;
    const GridSections s = builderGridSections();
    std::vector<std::pair<double, double>> got;
    for (int i = 0; i < s.count; ++i) got.emplace_back(s.x[i], s.y[i]);
    EXPECT_EQ(got, c.sections);
  }
  for (auto [zoom, image] : {std::pair{1.0, 48.0},
                             {1.5, 50.0},
                             {2.0, 52.0},
                             {2.5, 53.0},
                             {3.0, 54.0},
                             {2.000001, 52.0},
                             {1.000001, 48.0},
                             {1.25, 52.0},
                             {0.5, 52.0}})
    EXPECT_EQ(builderGridImage(zoom), image) << zoom;
}

TEST_F(Canvas, TheGridStampsItsImageOnEachSectionWhileItIsOn) {
  enterBuilder();
  builderFrame = testsupport::quietBuilderFrame();
  builderFrame.builderDrawGrid = builderDrawGrid;
  std::vector<gm::graphics::DrawnPicture> drawn;
  gm::graphics::setDrawObserver([&](const gm::graphics::DrawnPicture& d) { drawn.push_back(d); });
  chunkHeader.chunkWidth = 5, chunkHeader.chunkHeight = 3;
  frame(2, -64, -64, "grid_zoom2");
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].index, 52);
  EXPECT_EQ(drawn[0].x, 64);  // the section's corner on the magnified surface
  EXPECT_EQ(drawn[0].y, 64);
  EXPECT_EQ(drawn[1].x, 64 + 960);
  drawn.clear();
  frame(3, 0, 0, "grid_zoom3");
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].index, 54);
  drawn.clear();
  editorSettings.gridEnabled = 0;
  frame(1, 0, 0, "grid_off");
  EXPECT_TRUE(drawn.empty());
}

TEST_F(Canvas, TheRectangleGridDrawsLinesAndBarsOnce) {
  enterBuilder();
  chunkHeader.chunkWidth = 1, chunkHeader.chunkHeight = 1;
  const auto red = [](const raster::Image& im, int x, int y) { return int(raster::red(im.at(x, y))); };
  const raster::Image im = renderAsBuilder(500, 400, 0, [] { builderDrawGridOld(); });
  // Grey 200 at alpha 0.5 over black is 100, twice over 150.
  EXPECT_EQ(red(im, 8, 8), 0);        // inside a tile
  EXPECT_EQ(red(im, 15, 8), 100);     // the tile's right line
  EXPECT_EQ(red(im, 8, 15), 100);     // its bottom line
  EXPECT_EQ(red(im, 1, 1), 100);      // the section's corner: left bar only
  EXPECT_EQ(red(im, 2, 1), 100);      // the top bar starts after it
  EXPECT_EQ(red(im, 15, 2), 100);     // a line meeting the top bar starts below it
  EXPECT_EQ(red(im, 479, 100), 100);  // the chunk's right border
  EXPECT_EQ(red(im, 481, 100), 100);
  EXPECT_EQ(red(im, 482, 100), 0);
  EXPECT_EQ(red(im, 100, 383), 100);  // the chunk's bottom border
  EXPECT_EQ(red(im, 481, 385), 100);  // its corner under the right border
  EXPECT_EQ(red(im, 8, 378), 0);
  // Off: nothing drawn, the draw state untouched.
  editorSettings.gridEnabled = 0;
  const raster::Image off = renderAsBuilder(500, 400, 0, [] {
    gm::draw_set_colour(255);
    gm::draw_set_alpha(0.25);
    builderDrawGridOld();
    EXPECT_EQ(gm::draw_get_colour(), 255);
    EXPECT_EQ(gm::draw_get_alpha(), 0.25);
  });
  EXPECT_EQ(red(off, 1, 1), 0);
}

TEST_F(Canvas, TheSelectionRectangleIsThreePixelBandsAtFullAlphaAndRestoresTheDrawState) {
  enterBuilder();
  const auto red = [](const raster::Image& im, int x, int y) { return int(raster::red(im.at(x, y))); };
  const raster::Image im = renderAsBuilder(60, 60, 0, [] {
    gm::draw_set_colour(65280);
    gm::draw_set_alpha(0.25);
    builderDrawSelectionRectangle(40, 30, 10, 5, 255);  // corners as given, unsorted
    EXPECT_EQ(gm::draw_get_colour(), 65280);
    EXPECT_EQ(gm::draw_get_alpha(), 0.25);
  });
  // Each band is three pixels from its corner's own side, so swapped corners
  // put the bands outside the box they span.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {40, 20}, {42, 20}, {8, 20}, {10, 20}, {25, 30}, {25, 32}, {25, 3}, {25, 5}})
    EXPECT_EQ(red(im, x, y), 255) << x << "," << y;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{39, 20}, {43, 20}, {7, 20}, {11, 20}, {25, 18}})
    EXPECT_EQ(red(im, x, y), 0) << x << "," << y;
  // A single point draws a plus sign: both bands of each axis overlap on it.
  const raster::Image dot =
      renderAsBuilder(20, 20, 0, [] { builderDrawSelectionRectangle(10, 10, 10, 10, 255); });
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {8, 10}, {12, 10}, {10, 8}, {10, 12}})
    EXPECT_EQ(red(dot, x, y), 255) << x << "," << y;
  EXPECT_EQ(red(dot, 8, 8), 0);
}

TEST_F(Canvas, RingSegmentsByCountWithTheTolerance) {
  struct Case {
    double segments;
    int count;
  };
  for (const Case& c : {Case{4, 4}, Case{13, 13}, Case{7.5, 8}, Case{0, 0}, Case{-3, 0}, Case{NAN, 0}}) {
    SCOPED_TRACE(c.segments);
    std::vector<std::array<double, 4>> got;
    forEachCircleSegment(100, 50, 10, c.segments, [&](double x1, double y1, double x2, double y2) {
      got.push_back({x1, y1, x2, y2});
    });
    ASSERT_EQ(static_cast<int>(got.size()), c.count);
    if (c.count == 0) continue;
    EXPECT_NEAR(got[0][0], 110, 1e-9);  // starts right of the centre
    EXPECT_NEAR(got[0][1], 50, 1e-9);
    if (c.segments == 4) {
      // Right, above, left, below, and back.
      const double ends[4][2] = {{100, 40}, {90, 50}, {100, 60}, {110, 50}};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i][2], ends[i][0], 1e-9) << i;
        EXPECT_NEAR(got[i][3], ends[i][1], 1e-9) << i;
      }
    }
    if (c.segments == 13) {
      EXPECT_NEAR(got.back()[2], 110, 1e-6);  // closes on the start
    }
  }
}

}  // namespace
}  // namespace morvick
