// The background handler: the tiling of each layer, cut at the chunk's edge, the
// stretched pictures, the modes and Ctrl+L, and the background in a frame.
#include "editor/builder/background_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_canvas.h"
#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_test_support.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// kNoSprite gets neither a picture nor a table row in SetUp, so it stands for a sprite without a
// size.
constexpr double kWide = 800, kTall = 801, kSmall = 802, kNoSprite = 9999;

// Puts three plain sprites on disk and enters the builder with a chunk whose edges lie at 2400 and
// 1152 room units. One section is thus 480 wide and 384 high, the numbers behind the expected cuts
// and scales below.
class Background : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    // Three solid sprites: 400 x 300 blue and green, 200 x 100 red.
    const struct {
      double index;
      int w, h;
      raster::Pixel colour;
    } sprites[] = {{kWide, 400, 300, raster::rgba(0, 0, 255)},
                   {kTall, 400, 300, raster::rgba(0, 255, 0)},
                   {kSmall, 200, 100, raster::rgba(255, 0, 0)}};
    std::string table;
    std::filesystem::create_directories(program_ / "Sprites");
    for (const auto& s : sprites) {
      // The row repeats the size of the picture saved next, so the table and the file agree.
      table += gm::string(s.index) + " 1 " + std::to_string(s.w) + " " + std::to_string(s.h) + " 0 0\n";
      ASSERT_TRUE(raster::save_png(raster::Image(s.w, s.h, s.colour),
                                   program_ / "Sprites" / (gm::string(s.index) + ".png")));
    }
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    enterBuilder();
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    chunkHeader.chunkWidth = 5, chunkHeader.chunkHeight = 3;
    editorSettings.backgroundDrawMode = 0;
  }
  // Puts back the shared state the tests change, the base fixture last. initBackgrounds is needed
  // because horizontalSet and verticalSet overwrite entries of the theme catalogue.
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    editorSettings.backgroundDrawMode = 0;
    initBackgrounds();
    gm::sprites::reset();
    BuilderFixture::TearDown();
  }
  // Theme 2 takes its entry as its one layer set; theme 3's phase 1 scrolls vertically.
  static void horizontalSet(Value set) {
    themeCatalogue.backgroundInfo.setAt(2, std::move(set));
    themeCatalogue.selectedTheme = 2, themeCatalogue.selectedPhase = 0;
  }
  // Replaces one phase inside theme 3's sets and stores the result back, so the theme's other
  // phases stay as they were.
  static void verticalSet(Value set) {
    Value sets = themeCatalogue.backgroundInfo.at(std::size_t{3});
    sets.setAt(1, std::move(set));
    themeCatalogue.backgroundInfo.setAt(3, sets);
    themeCatalogue.selectedTheme = 3, themeCatalogue.selectedPhase = 1;
  }
  // Copies each tile, because the reference given to the callback is to a local of the tile loop.
  static std::vector<BackgroundTile> tiles(bool stretch = false, bool thumbnail = false) {
    std::vector<BackgroundTile> v;
    forEachBackgroundTile(stretch, thumbnail, [&](const BackgroundTile& t) { v.push_back(t); });
    return v;
  }
};

TEST_F(Background, TheLastTileIsCutAtTheChunksEdgeAtEveryZoom) {
  // TearDown does not reset the resolution, and a failed ASSERT leaves the test early, so the
  // reset hangs on the scope's end.
  const platform_testing::AtScopeEnd cleanUp([&] { editorSettings.selectedResolution = 0; });
  horizontalSet(Value::array({Value::array({kWide, 0, 0.5})}));
  builderView.viewX = 1000, builderView.viewY = 0;
  std::vector<BackgroundTile> t = tiles();
  ASSERT_EQ(t.size(), 3u);
  // 1000 * 0.5 = 500, and that tile reaches 1300, past the view's edge at 1000, so it is not moved
  // on.
  EXPECT_EQ(t[0].x, 500);
  EXPECT_EQ(t[0].scale, 2);
  EXPECT_FALSE(t[0].cut);
  EXPECT_EQ(t[1].x, 1300);
  EXPECT_FALSE(t[1].cut);
  EXPECT_EQ(t[2].x, 2100);
  ASSERT_TRUE(t[2].cut);
  // From 2100 to the edge at 2400 are 300 room units, which at scale 2 are 150 sprite pixels.
  EXPECT_EQ(t[2].width, 150);
  // The single row ends at 600, above the chunk's bottom at 1152, so the height stays whole.
  EXPECT_EQ(t[2].height, 300);
  EXPECT_EQ(t[2].x + t[2].width * t[2].scale, 2400);
  // At zoom 2 the scale halves and the tiles start further on; the last ends on the edge whole.
  builderView.builderViewZoom = 2;
  t = tiles();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].scale, 1);
  EXPECT_EQ(t[0].x, 800);
  EXPECT_EQ(t[3].x, 2000);
  // Tiles are now 400 wide, and 2000 + 400 is exactly the edge.
  EXPECT_FALSE(t[3].cut);
  // The larger window makes a sprite pixel 3 window pixels.
  editorSettings.selectedResolution = 1;
  builderView.builderViewZoom = 1;
  // 2 * 1080 / 720 = 3, so this relies on entry 1 of the resolutions being 1080 high.
  EXPECT_EQ(tiles()[0].scale, 3);
}

TEST_F(Background, AVerticalPhaseTilesOneColumnDownwards) {
  // The factor acts on y here: 200 * 0.8 = 160, while x stays at the view's 100.
  verticalSet(Value::array({Value::array({kTall, 0, 0.8})}));
  chunkHeader.chunkWidth = 1;
  builderView.viewX = 100, builderView.viewY = 200;
  const std::vector<BackgroundTile> t = tiles();
  // Tiles are 600 high, so they start at 160 and 760; the next would start at 1360, below the
  // bottom at 1152.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].x, 100);
  EXPECT_EQ(t[0].y, 160);
  EXPECT_EQ(t[1].y, 760);
  // Both cut at the chunk's right edge, the last one at its bottom too.
  EXPECT_TRUE(t[0].cut);
  // One section ends at 480, which leaves (480 - 100) / 2 = 190 sprite pixels.
  EXPECT_EQ(t[0].width, 190);
  EXPECT_EQ(t[0].height, 300);
  EXPECT_EQ(t[1].width, 190);
  // (1152 - 760) / 2 = 196.
  EXPECT_EQ(t[1].height, 196);
}

// With factor 1 the layer moves with the view, so its first tile starts at the view's corner even
// at zoom 2.
TEST_F(Background, FactorOneStartsAtTheViewAndLayersGoBackToFront) {
  horizontalSet(
      Value::array({Value::array({kWide, 0, 1}), Value::array({kTall, 0, 1}), Value::array({kSmall, 0, 1})}));
  builderView.builderViewZoom = 2;
  builderView.viewX = 333, builderView.viewY = 50;
  const std::vector<BackgroundTile> t = tiles();
  ASSERT_FALSE(t.empty());
  // The set's last entry is visited first and its entry 0 last, which puts entry 0 in front.
  EXPECT_EQ(t.front().sprite, kSmall);
  EXPECT_EQ(t.front().x, 333);
  EXPECT_EQ(t.front().y, 50);
  EXPECT_EQ(t.back().sprite, kWide);
}

TEST_F(Background, PicturesStretchFromTheCornerAndNeverCut) {
  horizontalSet(Value::array({Value::array({kWide, 0, 0.5})}));
  // The view is moved away from the corner to show that pictures ignore it.
  builderView.viewX = 1000, builderView.viewY = 0;
  builderSession.chunkThumbnailSize = Value::array({532, 298});
  // Each scale is the target's height over the sprite's 300: 298 for the thumbnail, and 3 sections
  // of 384, or 1152, for the chunk picture.
  for (auto [thumbnail, scale] : {std::pair{true, 298.0 / 300}, std::pair{false, 1152.0 / 300}}) {
    SCOPED_TRACE(thumbnail);
    const std::vector<BackgroundTile> t = tiles(!thumbnail, thumbnail);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(t[0].y, 0);
    EXPECT_DOUBLE_EQ(t[0].scale, scale);
    for (const BackgroundTile& tile : t) EXPECT_FALSE(tile.cut);
  }
  // Vertical phases fit the width.
  verticalSet(Value::array({Value::array({kTall, 0, 0.8})}));
  // The thumbnail's width of 532 over the sprite's 400.
  EXPECT_DOUBLE_EQ(tiles(false, true)[0].scale, 532.0 / 400);
  // Nothing in the black and gray modes, pictures included.
  for (double mode : {1, 2}) {
    editorSettings.backgroundDrawMode = mode;
    EXPECT_TRUE(tiles().empty());
    EXPECT_TRUE(tiles(true, false).empty());
    EXPECT_TRUE(tiles(false, true).empty());
  }
}

// The layer without a size is skipped on its own, and the other layer of the set is still tiled.
TEST_F(Background, ALayerWithoutASizeDrawsNothing) {
  horizontalSet(Value::array({Value::array({kNoSprite, 0, 0.5}), Value::array({kSmall, 0, 1})}));
  builderView.viewX = 1000;
  const std::vector<BackgroundTile> t = tiles();
  ASSERT_FALSE(t.empty());
  for (const BackgroundTile& tile : t) EXPECT_EQ(tile.sprite, kSmall);
}

TEST_F(Background, ControlLCyclesTheModesSavesEachAndTintsTheLayer) {
  const double element = gm::layer_background_get_id(gm::layer_get_id("Background"));
  // Starts from white, so that the first press has to change the tint to pass.
  gm::layer_background_blend(element, 16777215);
  gm::Runner& r = *runner_;
  // Control goes down a step before the first L and stays held for all three presses.
  r.keyDown(gm::vk_control);
  r.step();
  // Each pair is the mode after one press and the tint expected with it. The third press returns
  // to mode 0 and still finds the gray of mode 2.
  for (auto [mode, blend] : {std::pair{1.0, 0.0}, {2.0, 4934475.0}, {0.0, 4934475.0}}) {
    SCOPED_TRACE(mode);
    r.keyPress('L');
    r.step(2);
    EXPECT_EQ(editorSettings.backgroundDrawMode, mode);
    gm::ini_open("settings/Settings.ini");
    // The default of -1 matches no mode, so a setting that was not saved fails here.
    EXPECT_EQ(gm::ini_read_real("Settings", "BackgroundMode", -1), mode);
    gm::ini_close();
    EXPECT_EQ(gm::layer_background_get_blend(element), blend);
  }
  r.keyUp(gm::vk_control);
  // -4 steps on from mode 0 to 1 and tints the layer black, the tint the last check expects to
  // remain.
  setBackgroundDrawMode(-4);
  EXPECT_EQ(editorSettings.backgroundDrawMode, 1);
  setBackgroundDrawMode(0);
  EXPECT_EQ(editorSettings.backgroundDrawMode, 0);
  EXPECT_EQ(gm::layer_background_get_blend(element), 0);  // mode 0 keeps the tint
}

TEST_F(Background, TheFrameShowsTheLayerBehindTheMagnifiedChunk) {
  // Starts from the quiet frame handlers and puts back just the one that draws the resized
  // surface.
  builderFrame = testsupport::quietBuilderFrame();
  builderFrame.builderDrawResizedSurface = builderDrawResizedSurface;
  horizontalSet(Value::array({Value::array({kWide, 0, 1})}));
  builderView.builderViewZoom = 2;
  initCamera(1280, 720, false);
  // The view starts 64 room units outside the chunk, which at zoom 2 leaves a 128 pixel border on
  // the left and at the top.
  builderView.viewX = -64, builderView.viewY = -64;
  runner_->step();
  const gm::Pixels& p = runner_->lastFrame();
  testsupport::saveFramePng(p, "background_zoom2");
  // Factor 1 at zoom 2: one row of 400 x 300 tiles at scale 1 from the view's
  // corner (room y -64 to 236), magnified about it; grey left of and above the chunk.
  EXPECT_EQ(testsupport::framePixel(p, 10, 300), 0x323232u);
  EXPECT_EQ(testsupport::framePixel(p, 300, 300), 0x0000FFu);
  // The row is 300 room units high, or 600 window pixels at zoom 2, so 590 is still inside it and
  // 610 below is not. At x 1200 the point lies in the second tile, which starts at pixel 800.
  EXPECT_EQ(testsupport::framePixel(p, 1200, 590), 0x0000FFu);
  EXPECT_EQ(testsupport::framePixel(p, 300, 10), 0x323232u);
  EXPECT_NE(testsupport::framePixel(p, 300, 610), 0x0000FFu);  // below the row
}

}  // namespace
}  // namespace morvick
