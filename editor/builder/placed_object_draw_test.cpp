// The draw pass over a chunk that holds one object of every drawing kind,
// rendered into a surface, written as a PNG and checked pixel by pixel.
#include "editor/builder/placed_object_draw.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using raster::Pixel;

constexpr std::uint32_t kBackground = 0x202020;

// A copy drawn at alpha 0.5 over the background: every channel strictly
// between the background's and the sprite's.
bool halfOver(std::uint32_t pixel, std::uint32_t full) {
  for (int shift : {16, 8, 0}) {
    const int p = (pixel >> shift) & 0xFF, f = (full >> shift) & 0xFF, b = (kBackground >> shift) & 0xFF;
    if (!(p > std::min(f, b) && p < std::max(f, b))) return false;
  }
  return true;
}
constexpr std::uint32_t kStripe = 0xFFFFFF;  // the left edge of the sprites whose mirroring shows

// Every frame of every test sprite has a colour of its own (0xRRGGBB).
std::uint32_t colourOf(int sprite, int frame) {
  const auto channel = [&](int k) {
    return static_cast<std::uint32_t>(60 + (sprite * 37 + frame * 71 + k * 53) % 150);
  };
  return channel(0) << 16 | channel(1) << 8 | channel(2);
}

struct SpriteSpec {
  int index, frames, width, height, xo, yo;
  bool stripe;
};

// The sprites the drawing names, and the records' own.
constexpr SpriteSpec kSprites[] = {
    {700, 4, 16, 16, 0, 0, true},   // linear platform: ends 1 and 3, middle 2
    {701, 5, 16, 16, 0, 0, false},  // lava: surface 0, rows 1-4
    {702, 3, 16, 16, 0, 0, true},   // stretched pieces: first 0, middle 1, last 2
    {703, 3, 16, 16, 0, 0, false},  // vertical pieces
    {704, 1, 16, 16, 0, 0, false},  // diagonal
    {705, 1, 16, 16, 0, 0, true},   // four directions, one picture
    {706, 4, 16, 16, 0, 0, false},  // four directions, one frame each
    {707, 3, 16, 16, 0, 0, false},  // segmented enemy: head, body, tail
    {708, 1, 32, 16, 8, 0, true},   // an ordinary sprite with its origin off centre
    {709, 1, 16, 16, 0, 0, false},  // an object with a path
    {710, 1, 16, 16, 0, 0, false},  // the patroller under its overlay
    {711, 1, 32, 16, 0, 0, true},   // a solid tile's sheet
    {304, 1, 8, 8, 0, 0, false},    // the patroller's overlay
    {664, 1, 16, 16, 8, 8, false},  // gear and pendulum hub
    {665, 1, 8, 8, 4, 4, false},    // platform end piece
    {666, 1, 8, 4, 0, 2, false},    // platform link
    {668, 1, 8, 4, 0, 2, false},    // hazard link
    {669, 1, 8, 8, 4, 4, false},    // hazard end piece
    {672, 1, 8, 8, 4, 4, false},    // pendulum hazard end
    {166, 2, 4, 4, 0, 0, false},    // horizontal laser caps
    {526, 2, 4, 4, 0, 0, false},    // vertical laser caps
};

class DrawPass : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    std::string table = "# index frames w h xo yo\n";
    for (const SpriteSpec& s : kSprites) {
      table += std::to_string(s.index) + " " + std::to_string(s.frames) + " " + std::to_string(s.width) +
               " " + std::to_string(s.height) + " " + std::to_string(s.xo) + " " + std::to_string(s.yo) +
               "\n";
      raster::Image strip(s.width * s.frames, s.height, 0);
      for (int f = 0; f < s.frames; ++f)
        for (int y = 0; y < s.height; ++y)
          for (int x = 0; x < s.width; ++x)
            strip.at(f * s.width + x, y) = opaque(s.stripe && x < 2 ? kStripe : colourOf(s.index, f));
      std::filesystem::create_directories(program_ / "Sprites");
      ASSERT_TRUE(raster::save_png(strip, program_ / "Sprites" / (std::to_string(s.index) + ".png")));
    }
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    enterBuilder();
    // The selected object keeps the colours a test gives it: the selection's
    // own handler, which would mark it every frame, is left out here.
    builderFrame.builderHandleSelectedObject = [] {};
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    BuilderFixture::TearDown();
  }
  static Pixel opaque(std::uint32_t rgb) {
    return raster::rgba(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb));
  }
  static std::uint32_t rgbOf(Pixel p) {
    return static_cast<std::uint32_t>(raster::red(p)) << 16 |
           static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
  }
  objBuilderPlacedObject& place(double c, double s, double x, double y) {
    auto* o = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(x, y, c, s));
    EXPECT_NE(o, nullptr) << c << "/" << s;
    return *o;
  }
  // The draw pass as the builder's draw event runs it, into a fresh surface.
  raster::Image render(bool chunkPicture = false) {
    return renderWith([&] { builderDrawPlacedObjects(chunkPicture); });
  }
  // Any drawing, as the builder object, at zoom 1 with the view at the origin.
  template <class Draw>
  raster::Image renderWith(Draw&& draw) {
    return renderAsBuilder(kWidth, kHeight, kBackground, std::forward<Draw>(draw));
  }
  static constexpr int kWidth = 800, kHeight = 480;
};

TEST_F(DrawPass, EveryKindIsDrawnWhereAndAsItShouldBe) {
  testsupport::TestRecord linear(3, 9, {{"sprite", 700}, {"stretchableHor", Value::array({2, 3, 4, 5})}});
  testsupport::TestRecord lava(3, 11, {{"sprite", 701}, {"stretchableDiagonal", true}});
  testsupport::TestRecord hor(3, 41, {{"sprite", 702}, {"stretchableHor", true}, {"fourDirections", 0}});
  testsupport::TestRecord laserHor(3, 35, {{"sprite", 702}, {"stretchableHor", true}});
  testsupport::TestRecord ver(3, 42, {{"sprite", 703}, {"stretchableVer", true}});
  testsupport::TestRecord laserVer(3, 36, {{"sprite", 703}, {"stretchableVer", true}});
  testsupport::TestRecord diagonal(3, 43, {{"sprite", 704}, {"stretchableDiagonal", true}});
  testsupport::TestRecord turned(3, 44, {{"sprite", 705}, {"fourDirections", 0}});
  testsupport::TestRecord framed(3, 45,
                                 {{"sprite", 706}, {"fourDirections", 0}, {"fourDirectionsUseSprites", 1}});
  testsupport::TestRecord snake(2, 31,
                                {{"sprite", 707}, {"fourDirections", 180}, {"number", Value::array({1, 4})}});
  testsupport::TestRecord mirrored(2, 900, {{"sprite", 708}, {"horDirection", 1}});
  testsupport::TestRecord pathed(3, 46, {{"sprite", 709}, {"path", true}});
  testsupport::TestRecord patroller(2, 29, {{"sprite", 710}});
  testsupport::TestRecord gear(3, 18, {{"sprite", 664}, {"fourPlatforms", Value::array({1, 0, 0, 0})}});
  testsupport::TestRecord pendulum(3, 20, {{"sprite", 664}, {"horDirection", 1}, {"alt", 0}});
  testsupport::TestRecord behind(3, 47, {{"sprite", 709}, {"depth", 1200}});
  testsupport::TestRecord front(3, 48, {{"sprite", 709}, {"depth", 900}});

  objBuilderPlacedObject& platform = place(3, 9, 16, 32);
  platform.maskWidth = 5;
  objBuilderPlacedObject& platformLeft = place(3, 9, 128, 32);
  platformLeft.maskWidth = 3;
  platformLeft.anchorX = 0;  // its anchor lies to its left: mirrored
  objBuilderPlacedObject& pool = place(3, 11, 224, 48);
  pool.maskWidth = 2, pool.maskHeight = 3;
  objBuilderPlacedObject& stretched = place(3, 41, 16, 128);
  stretched.maskWidth = 4;
  objBuilderPlacedObject& stretchedLeft = place(3, 41, 96, 128);
  stretchedLeft.maskWidth = 3;
  stretchedLeft.image_xscale = -1;
  objBuilderPlacedObject& laser = place(3, 35, 176, 128);
  laser.maskWidth = 3;
  objBuilderPlacedObject& column = place(3, 42, 256, 112);
  column.maskHeight = 3;
  objBuilderPlacedObject& laserColumn = place(3, 36, 288, 112);
  laserColumn.maskHeight = 2;
  objBuilderPlacedObject& box = place(3, 43, 320, 112);
  box.maskWidth = 3, box.maskHeight = 2;
  objBuilderPlacedObject& flipped = place(3, 44, 16, 224);
  flipped.fourDirections = 180;
  objBuilderPlacedObject& frames = place(3, 45, 64, 224);
  frames.fourDirections = 270;
  objBuilderPlacedObject& worm = place(2, 31, 176, 224);
  worm.fourDirections = 0;
  objBuilderPlacedObject& walker = place(2, 900, 240, 224);
  walker.horDirection = -1;
  objBuilderPlacedObject& traveller = place(3, 46, 368, 224);
  gm::ds_list_add(traveller.path, Value::array({400, 224}));
  gm::ds_list_add(traveller.path, Value::array({432, 256}));
  place(2, 29, 496, 224);
  place(3, 18, 64, 400);
  objBuilderPlacedObject& swing = place(3, 20, 256, 400);
  // A tile's cell is named by its lower left corner: these cover the pixel rows 320 to 335.
  gm::ds_grid_set(builderView.tileGrid, 40, 21,
                  Value::array({640, 336, 0, 0, 0, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  gm::ds_grid_set(builderView.tileGrid, 42, 21,
                  Value::array({672, 336, 0, 0, 0, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  // The piece one pixel into the sheet: only its first column shows the stripe.
  gm::ds_grid_set(builderView.tileGrid, 44, 21,
                  Value::array({704, 336, 0, 0, 1, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  // Hidden under an object, and carried by a moving selection: neither is drawn at its cell.
  gm::ds_grid_set(builderView.tileGrid, 46, 21,
                  Value::array({736, 336, 0, 0, 0, 0, 711, 0, 0, 0, -1, 0, 0, 0}));
  gm::ds_grid_set(builderView.tileGrid, 48, 21,
                  Value::array({768, 336, 0, 0, 0, 0, 711, 0, 0, 0, 1, 0, 0, 0}));
  place(3, 47, 640, 320);
  objBuilderPlacedObject& over = place(3, 48, 672, 320);
  runner_->step();  // records, layers and facing
  builder_->selectedObject = 1;
  builder_->selectedObjectID = over.id();
  builder_->hoverAssetID = swing.id();

  const raster::Image image = render();
  std::filesystem::create_directories(data_);
  ASSERT_TRUE(raster::save_png(image, data_ / "placed_objects.png"));
  std::ifstream file(data_ / "placed_objects.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const std::optional<raster::Image> decoded = raster::decode_image(bytes);
  ASSERT_TRUE(decoded.has_value());
  const raster::Image& png = *decoded;
  ASSERT_EQ(png.width(), kWidth);
  const auto at = [&](int x, int y) { return rgbOf(png.at(x, y)); };
  const auto colour = [](int sprite, int frame) { return colourOf(sprite, frame); };

  // Linear platform: ends and middles by frame, the mirrored one with its ends swapped.
  EXPECT_EQ(at(24, 40), colour(700, 1));
  for (int x : {40, 56, 72}) EXPECT_EQ(at(x, 40), colour(700, 2)) << x;
  EXPECT_EQ(at(88, 40), colour(700, 3));
  EXPECT_EQ(at(17, 40), kStripe);
  EXPECT_EQ(at(136, 40), colour(700, 3));
  EXPECT_EQ(at(168, 40), colour(700, 1));
  EXPECT_EQ(at(142, 40), kStripe);           // mirrored onto its own cells: the stripe on the right
  EXPECT_EQ(platformLeft.image_xscale, -1);  // the facing stays on the instance
  // Lava: the surface above the mask, then rows 1, 2 and the last (4).
  for (int x : {232, 248}) {
    EXPECT_EQ(at(x, 40), colour(701, 0));
    EXPECT_EQ(at(x, 56), colour(701, 1));
    EXPECT_EQ(at(x, 72), colour(701, 2));
    EXPECT_EQ(at(x, 88), colour(701, 4));
  }
  EXPECT_EQ(at(264, 56), kBackground);
  // Horizontal stretch beats four directions; mirrored it starts with frame 2.
  EXPECT_EQ(at(24, 136), colour(702, 0));
  EXPECT_EQ(at(40, 136), colour(702, 1));
  EXPECT_EQ(at(56, 136), colour(702, 1));
  EXPECT_EQ(at(72, 136), colour(702, 2));
  EXPECT_EQ(at(104, 136), colour(702, 2));
  EXPECT_EQ(at(136, 136), colour(702, 0));
  EXPECT_EQ(at(110, 136), kStripe);
  // The horizontal laser is additive over the background, its caps at both ends.
  const auto plus = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t r = 0;
    for (int shift : {0, 8, 16})
      r |= std::min<std::uint32_t>(255, (a >> shift & 255) + (b >> shift & 255)) << shift;
    return r;
  };
  EXPECT_EQ(at(200, 140), plus(kBackground, colour(702, 1)));
  EXPECT_EQ(at(177, 129), colour(166, 0));
  EXPECT_EQ(at(209, 129), colour(166, 1));
  EXPECT_EQ(gm::gpu_get_blendmode(), gm::bm_normal);
  // Vertical stretch: the first piece one tile below the mask's top.
  EXPECT_EQ(at(264, 120), kBackground);
  EXPECT_EQ(at(264, 136), colour(703, 0));
  EXPECT_EQ(at(264, 152), colour(703, 1));
  EXPECT_EQ(at(264, 168), colour(703, 2));
  EXPECT_EQ(at(289, 129), colour(526, 0));  // caps at rows 1 and maskHeight
  EXPECT_EQ(at(289, 145), colour(526, 1));
  // Diagonal: one frame over the whole mask.
  EXPECT_EQ(at(321, 113), colour(704, 0));
  EXPECT_EQ(at(366, 142), colour(704, 0));
  EXPECT_EQ(at(370, 142), kBackground);
  // Four directions: 180 mirrors the one picture onto its cell; 270 picks frame 3.
  EXPECT_EQ(at(24, 232), colour(705, 0));
  EXPECT_EQ(at(30, 232), kStripe);
  EXPECT_EQ(flipped.image_xscale, 1);  // put back after the draw
  EXPECT_EQ(at(72, 232), colour(706, 3));
  EXPECT_EQ(frames.image_index, 3);
  // The segmented enemy facing 0: its head, two body parts and the tail to its left.
  EXPECT_EQ(at(184, 232), colour(707, 0));
  EXPECT_EQ(at(168, 232), colour(707, 1));
  EXPECT_EQ(at(152, 232), colour(707, 1));
  EXPECT_EQ(at(136, 232), colour(707, 2));
  EXPECT_EQ(at(120, 232), kBackground);
  // The mirror correction keeps a sprite with an off-centre origin on its box (x - 8 .. x + 24).
  EXPECT_EQ(at(233, 232), colour(708, 0));
  EXPECT_EQ(at(262, 232), kStripe);
  EXPECT_EQ(at(230, 232), kBackground);
  EXPECT_EQ(walker.image_xscale, -1);
  // The path: the object, and a half-transparent copy at each point.
  EXPECT_EQ(at(376, 232), colour(709, 0));
  for (auto [x, y] : {std::pair{408, 232}, std::pair{440, 264}})
    EXPECT_TRUE(halfOver(at(x, y), colour(709, 0))) << x;
  // The patroller's overlay is added over it, unmirrored.
  EXPECT_EQ(at(500, 228), plus(colour(710, 0), colour(304, 0)));
  EXPECT_EQ(at(508, 236), colour(710, 0));
  // The gear's one arm: links from the hub's rim to the end piece at 96 pixels.
  EXPECT_EQ(at(64, 400), colour(664, 0));
  EXPECT_EQ(at(64 + 40, 400), colour(666, 0));
  EXPECT_EQ(at(64 + 96, 400), colour(665, 0));
  EXPECT_EQ(at(64 - 40, 400), kBackground);
  EXPECT_EQ(at(64, 400 - 40), kBackground);
  // The pendulum at the end of its full swing to the right: 8 + 4 + 32 pixels.
  EXPECT_EQ(at(256 + 20, 400), colour(666, 0));
  EXPECT_EQ(at(256 + 44, 400), colour(665, 0));
  // Depth against the solid tiles: 1200 lies behind them, 900 in front.
  EXPECT_EQ(at(648, 328), colour(711, 0));
  EXPECT_EQ(at(680, 328), colour(709, 0));
  EXPECT_EQ(at(648, 337), kBackground);  // not a pixel below its row
  EXPECT_EQ(at(704, 328), kStripe);
  EXPECT_EQ(at(705, 328), colour(711, 0));
  EXPECT_EQ(at(744, 328), kBackground);
  EXPECT_EQ(at(776, 328), kBackground);
  // The selected object's outline two pixels out; the hovered one's fill and outline.
  EXPECT_EQ(at(671, 327), 0x808080);
  EXPECT_EQ(at(670, 327), 0x808080);
  EXPECT_EQ(at(669, 327), kBackground);
  EXPECT_EQ(at(254, 405), 0xBE9814);       // assetIconSelectedColDark
  EXPECT_FALSE(swing.drawBackgroundMask);  // the fill lasts one frame
}

TEST_F(DrawPass, TheZoomScalesObjectsButNotTheOutlineAndFarObjectsAreSkipped) {
  testsupport::TestRecord enemy(2, 900, {{"sprite", 709}});
  objBuilderPlacedObject& o = place(2, 900, 144, 64);
  objBuilderPlacedObject& edge = place(2, 900, 32, 64);  // its box ends 2 tiles left of the view
  objBuilderPlacedObject& far = place(2, 900, 16, 96);
  far.x = 31;  // its box ends one pixel further out
  runner_->step();
  builder_->selectedObject = 1;
  builder_->selectedObjectID = o.id();
  const double surface = gm::surface_create(kWidth, kHeight);
  gm::surface_set_target(surface);
  gm::draw_clear(kBackground);
  builderView.builderViewZoom = 2;
  builderView.viewX = 80, builderView.viewY = 0;
  builderView.viewWidth = kWidth / 2, builderView.viewHeight = kHeight / 2;
  gm::with(*builder_, [&](gm::Instance&) { builderDrawPlacedObjects(); });
  gm::surface_reset_target();
  const raster::Image& image = gm::graphics::surface(surface)->image;
  const auto at = [&](int x, int y) { return rgbOf(image.at(x, y)); };
  // Room x 144 lies at 144 * 2 - 80 on the surface, 32 pixels wide.
  EXPECT_EQ(at(208, 128), colourOf(709, 0));
  EXPECT_EQ(at(239, 159), colourOf(709, 0));
  EXPECT_EQ(at(240, 140), 0x808080);  // the frame: 2 pixels at any zoom
  EXPECT_EQ(at(241, 140), 0x808080);
  EXPECT_EQ(at(242, 140), kBackground);
  EXPECT_EQ(at(206, 126), 0x808080);
  EXPECT_EQ(at(205, 126), kBackground);
  // The edge object lies left of the surface; the far one is not drawn at all,
  // which shows in its mask flag, switched off only by a draw.
  far.drawBackgroundMask = true;
  edge.drawBackgroundMask = true;
  gm::surface_set_target(surface);
  gm::with(*builder_, [&](gm::Instance&) { builderDrawPlacedObjects(); });
  gm::surface_reset_target();
  EXPECT_FALSE(edge.drawBackgroundMask);
  EXPECT_TRUE(far.drawBackgroundMask);
  gm::surface_free(surface);
}

TEST_F(DrawPass, ASwitchedOffLayerInEachMode) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    editorSettings.disabledLayerMode = 0;
    assetCatalogue.layerEnabled.setAt(3, true);
  });
  testsupport::TestRecord enemy(2, 900, {{"sprite", 709}});
  objBuilderPlacedObject& o = place(2, 900, 64, 64);
  runner_->step();
  builder_->selectedObject = 0;
  ASSERT_EQ(o.assetLayer, 3);
  const std::uint32_t own = colourOf(709, 0);
  const auto centre = [&] { return rgbOf(render().at(72, 72)); };
  editorSettings.advancedMode = 1;
  assetCatalogue.layerEnabled.setAt(3, false);
  editorSettings.disabledLayerMode = 0;
  const std::uint32_t grey = centre();
  EXPECT_EQ(grey >> 16 & 255, grey >> 8 & 255);
  EXPECT_EQ(grey & 255, grey >> 8 & 255);
  EXPECT_NE(grey, kBackground);
  EXPECT_EQ(gm::shader_current(), -1);  // reset after the object
  editorSettings.disabledLayerMode = 1;
  const std::uint32_t faded = centre();
  for (int shift : {0, 8, 16}) {
    const int want = ((own >> shift & 255) + (kBackground >> shift & 255)) / 2;
    EXPECT_NEAR(static_cast<int>(faded >> shift & 255), want, 2);
  }
  EXPECT_EQ(o.image_alpha, 1);
  editorSettings.disabledLayerMode = 2;
  EXPECT_EQ(centre(), kBackground);
  editorSettings.disabledLayerMode = 3;
  EXPECT_EQ(centre(), own);
  // In basic mode every layer is drawn.
  editorSettings.advancedMode = 0;
  editorSettings.disabledLayerMode = 2;
  EXPECT_EQ(centre(), own);
}

TEST_F(DrawPass, ChunkPictureLeavesOutTheBuilderMarks) {
  testsupport::TestRecord enemy(2, 900, {{"sprite", 709}, {"anchorPointType", 1}});
  objBuilderPlacedObject& o = place(2, 900, 64, 64);
  o.anchorX = 128, o.anchorY = 64;
  runner_->step();
  builder_->selectedObject = 1;
  builder_->selectedObjectID = o.id();
  builder_->hoverAssetID = o.id();
  o.drawBackgroundMask = true;
  const raster::Image picture = render(true);
  EXPECT_EQ(rgbOf(picture.at(72, 72)), colourOf(709, 0));
  EXPECT_EQ(rgbOf(picture.at(62, 72)), kBackground);   // no outline
  EXPECT_EQ(rgbOf(picture.at(136, 72)), kBackground);  // no anchor ghost
  EXPECT_TRUE(o.drawBackgroundMask);                   // as it was
  EXPECT_FALSE(o.drawingChunkToImage);
  const raster::Image view = render();
  EXPECT_NE(rgbOf(view.at(136, 72)), kBackground);  // the ghost at the anchor
  EXPECT_EQ(rgbOf(view.at(62, 72)), 0x808080);      // the selection keeps its own colours
}

// The facing an anchor gives: stored, previewed under the mouse while the
// anchor is chosen, none (-1000); the mirror corrections; the path copies
// only when asked for, the peak handle always.
TEST_F(DrawPass, AnchorFacingFlipCorrectionAndHandles) {
  testsupport::TestRecord facing(
      3, 50, {{"sprite", 705}, {"anchorPointType", 1}, {"anchorPointChangeDirection", 1}});
  objBuilderPlacedObject& o = place(3, 50, 320, 320);
  runner_->step();
  gm::input::mouseMove(1200, 330);
  gm::input::updateMouse();
  ASSERT_GT(getXInResizedSurface(gm::mouse_x()), 400);  // the preview's column lies right of the object
  struct Case {
    const char* name;
    double type, multiplier, anchorX;
    bool preview;
    double builderAnchorX;
    bool mirrored;
  };
  const Case cases[] = {
      {"anchor right", 1, 1, 400, false, 0, false},
      {"anchor at x", 1, 1, 320, false, 0, true},
      {"anchor left, type 3", 3, 1, 240, false, 0, true},
      {"no anchor", 1, 1, -1000, false, 0, true},
      {"reversed", 1, -1, 400, false, 0, true},
      {"no anchor, reversed", 3, -1, -1000, false, 0, false},
      {"type 2 keeps its facing", 2, 1, 240, false, 0, false},
      {"the preview follows the mouse", 1, 1, 240, true, 0, false},
      {"over its own column the stored anchor holds", 1, 1, 240, true, 320, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm::ds_map_set(facing.map, "anchorPointType", c.type);
    gm::ds_map_set(facing.map, "anchorPointChangeDirection", c.multiplier);
    o.anchorX = c.anchorX;
    builder_->selectingAnchorPoint = c.preview;
    builder_->anchorPointID = c.preview ? o.id() : -4;
    builder_->anchorX = c.builderAnchorX;
    const raster::Image image = renderWith([&] { drawBuilderPlacedObject(o, o.x, o.y); });
    // Mirrored, the correction keeps the picture on its cell with the stripe on the right.
    EXPECT_EQ(rgbOf(image.at(c.mirrored ? 334 : 320, 328)), kStripe);
    EXPECT_EQ(rgbOf(image.at(c.mirrored ? 320 : 334, 328)), colourOf(705, 0));
    EXPECT_EQ(o.image_xscale, 1);
  }
  builder_->selectingAnchorPoint = false;
  builder_->anchorPointID = -4;

  // Without the corrections a mirrored sprite lies beside its cell.
  gm::ds_map_set(facing.map, "anchorPointType", 2);
  o.image_xscale = -1, o.image_yscale = -1;
  struct Flip {
    bool x, y;
    int px, py;  // a pixel the picture covers
  };
  for (const Flip& f : {Flip{true, true, 328, 328}, Flip{false, true, 312, 328}, Flip{true, false, 328, 312},
                        Flip{false, false, 312, 312}}) {
    SCOPED_TRACE(f.px * 1000 + f.py);
    const raster::Image image = renderWith([&] { drawBuilderPlacedObject(o, o.x, o.y, f.x, f.y); });
    EXPECT_EQ(rgbOf(image.at(f.px, f.py)), colourOf(705, 0));
    EXPECT_EQ(rgbOf(image.at(f.x ? 312 : 328, f.y ? 312 : 328)), kBackground);
  }
  o.image_xscale = o.image_yscale = 1;

  testsupport::TestRecord travelling(
      3, 51, {{"sprite", 709}, {"path", true}, {"peak", Value::array({704, 0, -32})}});
  objBuilderPlacedObject& t = place(3, 51, 480, 320);
  runner_->step();
  gm::ds_list_add(t.path, Value::array({560, 320}));
  // The arc runs from the centre (488, 328) to the anchor's (568, 328); its
  // apex, where the handle is drawn, lies 32 above their midpoint.
  t.anchorX = 560, t.anchorY = 320;
  t.peak = -32;
  const auto peakShown = [&](const raster::Image& image) {
    return rgbOf(image.at(535, 303)) == colourOf(704, 0);
  };
  const raster::Image withPath = renderWith([&] { drawBuilderPlacedObject(t, t.x, t.y, true, true, true); });
  EXPECT_TRUE(halfOver(rgbOf(withPath.at(562, 322)), colourOf(709, 0)));
  EXPECT_TRUE(peakShown(withPath));
  const raster::Image noPath = renderWith([&] { drawBuilderPlacedObject(t, t.x, t.y, true, true, false); });
  EXPECT_EQ(rgbOf(noPath.at(562, 322)), kBackground);
  EXPECT_EQ(rgbOf(noPath.at(482, 322)), colourOf(709, 0));
  EXPECT_TRUE(peakShown(noPath));
}

// The anchor ghost and its link line; the one asset whose line shows only
// while its anchor is chosen; the bolt pair's ghost in its other frame.
TEST_F(DrawPass, TheDrawHandlerDrawsTheGhostAndTheLinkAndRestoresTheDrawState) {
  testsupport::TestRecord anchored(3, 52, {{"sprite", 709}, {"anchorPointType", 2}});
  testsupport::TestRecord arc(3, 37, {{"sprite", 709}, {"anchorPointType", 2}});
  testsupport::TestRecord bolts(3, 38, {{"sprite", 706}, {"anchorPointType", 2}});
  objBuilderPlacedObject& a = place(3, 52, 64, 320);
  objBuilderPlacedObject& g = place(3, 37, 64, 384);
  objBuilderPlacedObject& bp = place(3, 38, 64, 448);
  runner_->step(2);
  ASSERT_TRUE(a.hasAnchor && g.hasAnchor && bp.hasAnchor && bp.isBoltPair);
  a.anchorX = 160, a.anchorY = 320;
  g.anchorX = 160, g.anchorY = 384;
  bp.anchorX = 160, bp.anchorY = 448;
  bp.sprite_index = 706, bp.image_index = 0;  // the posts' own sprites are not in this set
  const auto handler = [&](objBuilderPlacedObject& o) {
    return renderWith([&] {
      gm::draw_set_colour(0x123456);
      gm::draw_set_alpha(0.25);
      gm::with(o, [&](gm::Instance&) { drawPlacedObjectHandler(o); });
      EXPECT_EQ(gm::draw_get_colour(), 0x123456);
      EXPECT_EQ(gm::draw_get_alpha(), 0.25);
    });
  };
  const auto isLine = [](std::uint32_t rgb) {  // white at one half over the background
    return rgb != kBackground && (rgb >> 16 & 255) == (rgb & 255) && (rgb & 255) > 0x70;
  };
  const raster::Image linked = handler(a);
  EXPECT_TRUE(isLine(rgbOf(linked.at(120, 328))));  // from the mask's centre to the anchor's
  EXPECT_TRUE(isLine(rgbOf(linked.at(120, 330))));  // five pixels wide
  EXPECT_EQ(rgbOf(linked.at(120, 322)), kBackground);
  EXPECT_NE(rgbOf(linked.at(172, 322)), kBackground);  // the ghost
  EXPECT_EQ(rgbOf(handler(g).at(120, 392)), kBackground);
  builder_->selectingAnchorPoint = true;
  builder_->anchorPointID = g.id();
  EXPECT_TRUE(isLine(rgbOf(handler(g).at(120, 392))));
  builder_->selectingAnchorPoint = false;
  builder_->anchorPointID = -4;

  const raster::Image pair = handler(bp);
  EXPECT_EQ(rgbOf(pair.at(72, 452)), colourOf(706, 0));
  const std::uint32_t ghost = rgbOf(pair.at(170, 450)), other = colourOf(706, 1);
  for (int shift : {0, 8, 16}) {
    const int want = ((other >> shift & 255) + (kBackground >> shift & 255)) / 2;
    EXPECT_NEAR(static_cast<int>(ghost >> shift & 255), want, 2);
  }
  EXPECT_EQ(bp.image_index, 0);
  EXPECT_EQ(bp.image_alpha, 1);
}

// The tile layers among the objects: the background layer goes just before
// the first object at or above its depth, and with no objects both go last.
TEST_F(DrawPass, TileLayersAmongTheObjectsAndOutlinesOfASelection) {
  gm::ds_grid_set(builderView.bgTileGrid, 40, 11,
                  Value::array({640, 176, 0, 0, 16, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  gm::ds_grid_set(builderView.tileGrid, 40, 11,
                  Value::array({640, 176, 0, 0, 4, 0, 700, 0, 0, 0, 0, 0, 0, 0}));
  gm::ds_grid_set(builderView.bgTileGrid, 42, 11,
                  Value::array({672, 176, 0, 0, 16, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(gm::ds_list_size(builderSession.depthList), 0);
  const raster::Image bare = render();
  EXPECT_EQ(rgbOf(bare.at(648, 168)), colourOf(700, 0));  // solid over background
  EXPECT_EQ(rgbOf(bare.at(680, 168)), colourOf(711, 0));

  testsupport::TestRecord back(3, 53, {{"sprite", 709}, {"depth", 1200}});
  testsupport::TestRecord level(3, 54, {{"sprite", 704}, {"depth", 1100}});
  testsupport::TestRecord between(3, 55, {{"sprite", 703}, {"depth", 1050}});
  const double x0 = 400;
  for (int i = 0; i < 3; ++i) {
    gm::ds_grid_set(builderView.bgTileGrid, x0 / 16 + i * 2, 11,
                    Value::array({x0 + i * 32, 176, 0, 0, 16, 0, 711, 0, 0, 0, 0, 0, 0, 0}));
  }
  objBuilderPlacedObject& behind = place(3, 53, x0, 160);
  objBuilderPlacedObject& equal = place(3, 54, x0 + 32, 160);
  place(3, 55, x0 + 64, 160);
  runner_->step();
  const raster::Image layered = render();
  EXPECT_EQ(rgbOf(layered.at(x0 + 8, 168)), colourOf(711, 0));   // 1200: under the background tiles
  EXPECT_EQ(rgbOf(layered.at(x0 + 40, 168)), colourOf(704, 0));  // 1100: over them
  EXPECT_EQ(rgbOf(layered.at(x0 + 72, 168)), colourOf(703, 0));  // 1050: over them
  EXPECT_EQ(rgbOf(layered.at(648, 168)), colourOf(700, 0));

  // A multi-selection outlines its objects and skips its tile cells.
  builder_->selectedMultiAssets = true;
  if (!gm::listFromHandle(builder_->multiSelectAssetList))
    builder_->multiSelectAssetList = gm::ds_list_create();
  gm::ds_list_add(builder_->multiSelectAssetList, equal.id());
  gm::ds_list_add(builder_->multiSelectAssetList, gm::ds_grid_get(builderView.bgTileGrid, 40, 11));
  const raster::Image selected = render();
  EXPECT_NE(rgbOf(selected.at(x0 + 31, 168)), kBackground);  // two pixels left of the selected one
  EXPECT_NE(rgbOf(selected.at(x0 + 30, 168)), kBackground);
  EXPECT_EQ(rgbOf(selected.at(x0 + 30, 168)), rgbOf(selected.at(x0 + 49, 168)));
  EXPECT_EQ(rgbOf(selected.at(x0 - 2, 168)), kBackground);  // not the others
  EXPECT_EQ(rgbOf(selected.at(x0 + 81, 168)), kBackground);
  EXPECT_EQ(rgbOf(selected.at(638, 168)), kBackground);  // nor the tile's
  gm::ds_list_clear(builder_->multiSelectAssetList);
  builder_->selectedMultiAssets = false;
  (void)behind;
}

}  // namespace
}  // namespace morvick
