// The chunk image, the thumbnail made from it and the numbered chunk
// pictures, drawn by the builder's own drawing in the builder room.
#include "editor/library/chunk_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {
namespace fs = std::filesystem;
using raster::alpha;
using raster::Pixel;

// Turns a packed colour number into the pixel a solid drawing of it leaves: the low 24 bits stay
// and the alpha byte becomes 255. 2420736 is 0x24F000, blue 0x24, green 0xF0 and red 0 in
// GameMaker's order, so the pixel is 0xFF24F000.
constexpr Pixel opaque(double packed) { return static_cast<Pixel>(packed) | 0xFF000000u; }

// Every file and folder below the given one, as a sorted set, so that two snapshots compare equal
// whatever order the file system lists them in. Only names are held; a file rewritten in place
// makes no difference.
std::set<std::string> tree(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(e.path().string());
  return names;
}

// Gives each test the builder with the editor's own sprites copied into its program folder and the
// thumbnail at its real size. The helpers run the drawing as the builder object and hand back
// plain images, so a test can compare pixels without owning a surface.
class ChunkImages : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});
    fs::copy(fs::path(ZARN_EDITOR_DIR) / "Sprites", program_ / "Sprites", fs::copy_options::recursive);
    gm::sprites::reset();
    builderSession.chunkThumbnailSize = gm::Value::array({kChunkThumbnailWidth, kChunkThumbnailHeight});
  }
  // The chunk header, session and settings are globals that outlive the fixture, so what the tests
  // change is put back here. The console sink goes last, which keeps lines printed during the
  // base's teardown quiet too.
  void TearDown() override {
    chunkHeader.levelName.clear();
    chunkHeader.chunkWidth = 5;
    chunkHeader.chunkHeight = 3;
    builderSession.startChunkHor = builderSession.startChunkVer = 0;
    chunkHeader.difficulty = 1;
    editorSettings.gridEnabled = 1;
    editorSettings.backgroundDrawMode = 0;
    BuilderFixture::TearDown();
    gm::setConsoleSink({});
  }
  // The chunk image as the builder object draws it, copied out and freed.
  raster::Image image(const gm::Value& text, const gm::Value& grid, const gm::Value& background) {
    double surface = -1;
    gm::with(*builder_, [&](gm::Instance&) { surface = getChunkImageSurface(text, grid, background); });
    // The pixels must be copied before the surface is freed in the next line; a reference into it
    // would dangle.
    raster::Image out = gm::graphics::surface(surface)->image;
    gm::surface_free(surface);
    return out;
  }
  // Decodes a written picture. A file that does not decode fails the test but still yields a 1 x 1
  // image, so the caller's size checks fail in turn instead of an empty optional being read.
  raster::Image png(const fs::path& file) const {
    const std::string bytes = slurp(file);
    auto decoded = raster::decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_TRUE(decoded) << file;
    return decoded ? *decoded : raster::Image(1, 1);
  }
  // With both defaults this takes the path from the chunk's name and draws in the usual bands; a
  // bandRows of 0 asks for the whole picture in one piece.
  void thumbnailAsBuilder(const std::string& path = "", double bandRows = kThumbnailBandRows) {
    gm::with(*builder_, [&](gm::Instance&) { saveChunkThumbnail(path, bandRows); });
  }
};

TEST_F(ChunkImages, TheFrameTakesTheDifficultysColour) {
  // The match follows GameMaker's number comparison: 1.000001 is within its tolerance of 1 and
  // gets orange, while the text "1" is no number and gets white like any other unlisted value.
  const std::pair<gm::Value, double> cases[] = {{0, 2420736},       {1, 1555199},   {2, 2638847},
                                                {3, 16777215},      {-1, 16777215}, {"1", 16777215},
                                                {1.000001, 1555199}};
  for (const auto& [d, colour] : cases)
    EXPECT_EQ(getChunkImageDifficultyBorderColor(d), colour) << d.asString();
}

TEST_F(ChunkImages, TheImageIsTheWholeChunkAndTheBuilderIsPutBack) {
  // Runs even when an ASSERT leaves the test early, so the alpha of 0.25 set below cannot tint a
  // later test's drawing.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::draw_set_alpha(1); });
  enterBuilder();
  // The catalogue index of the first enemy record, looked up by that record's id;
  // builderPlaceAsset takes the index, not the id.
  const double enemy =
      gm::ds_map_find_value(assetCatalogue.enemyIDMap, recordValue(getAssetPropertiesMap(2, 0), "id"))
          .asReal();
  const double placed = builderPlaceAsset(96, 64, 2, enemy);
  ASSERT_NE(placed, gm::noone);
  runner_->step();  // the object takes its record
  // The box that selects the enemy, which its picture covers.
  const auto* o = gm::instance<objBuilderPlacedObject>(placed);
  ASSERT_NE(o, nullptr);
  // The mask's size is counted in cells of 16 pixels and its offset in pixels, so a mask 2 cells
  // wide covers 32 pixels from left. The box is half-open: right and bottom lie just outside it.
  const int left = int(o->x + o->maskOriginXOffset), top = int(o->y + o->maskOriginYOffset);
  const int right = left + int(o->maskWidth * 16), bottom = top + int(o->maskHeight * 16);
  // What the builder shows at this moment, all of which the image sets aside.
  builderView.builderViewZoom = 2;
  // Each value differs from what a one-to-one drawing of the whole chunk would use, so one that is
  // not put back shows up in the checks at the end.
  builderView.viewX = 100, builderView.viewY = 40, builderView.viewWidth = 640, builderView.viewHeight = 360;
  builderView.builderViewWidth = 1280, builderView.builderViewHeight = 720;
  builder_->selectedObject = 1;
  builder_->selectedMultiAssets = true;
  editorSettings.gridEnabled = 0;
  editorSettings.backgroundDrawMode = 1;
  assetCatalogue.layerEnabled =
      gm::Value::array({true, true, true, false, true});  // the enemies' layer is off
  // Drawing colour and alpha are state shared by everything that draws; if the alpha of 0.25
  // leaked into the image, the frame's pixels would not be opaque.
  gm::draw_set_colour(255);
  gm::draw_set_alpha(0.25);
  chunkHeader.difficulty = 2;
  struct Size {
    double sections[2];
    int pixels[2];
  };
  // A section is 480 x 384 pixels: 5 x 3 sections give 5 * 480 = 2400 by 3 * 384 = 1152. The enemy
  // at (96, 64) lies inside the single-section chunk as well, so one box serves both sizes.
  for (const Size& s : {Size{{5, 3}, {2400, 1152}}, Size{{1, 1}, {480, 384}}}) {
    chunkHeader.chunkWidth = s.sections[0];
    chunkHeader.chunkHeight = s.sections[1];
    // Everything optional is off, which leaves the inside transparent where no object or marker
    // stands and lets alpha alone tell whether the enemy was drawn.
    const raster::Image im = image(false, false, false);
    ASSERT_EQ(im.width(), s.pixels[0]);
    ASSERT_EQ(im.height(), s.pixels[1]);
    const int w = im.width(), h = im.height();
    // A 5-pixel frame in the difficulty's colour; inside it, transparent where nothing is.
    for (auto [x, y] :
         {std::pair{0, 0}, {4, h / 2}, {w - 5, h / 2}, {w - 1, h - 1}, {w / 2, 4}, {w / 2, h - 5}})
      EXPECT_EQ(im.at(x, y), opaque(2638847)) << x << "," << y;
    // The first pixels inside the frame: it covers columns 0 to 4 and w - 5 to w - 1, so 5 and w -
    // 6 must already be clear. The point (440, 300) is chosen to fit in the smaller chunk too.
    for (auto [x, y] : {std::pair{5, h / 2}, {w - 6, h / 2}, {w / 2, 5}, {w / 2, h - 6}, {440, 300}})
      EXPECT_EQ(im.at(x, y), 0u) << x << "," << y;
    // The enemy is drawn at one pixel per chunk pixel although its layer is switched off.
    bool drawn = false;
    // One visible pixel is enough; the test does not depend on the enemy's picture filling its
    // mask.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) drawn |= alpha(im.at(x, y)) != 0;
    EXPECT_TRUE(drawn);
  }
  // From here on everything set before the two images is read back, including the selection on the
  // builder, the switched-off layer and the draw target.
  EXPECT_EQ(builderView.builderViewZoom, 2);
  EXPECT_EQ(builderView.viewX, 100);
  EXPECT_EQ(builderView.viewY, 40);
  EXPECT_EQ(builderView.viewWidth, 640);
  EXPECT_EQ(builderView.viewHeight, 360);
  EXPECT_EQ(builderView.builderViewWidth, 1280);
  EXPECT_EQ(builderView.builderViewHeight, 720);
  EXPECT_EQ(builder_->selectedObject, 1);
  EXPECT_TRUE(builder_->selectedMultiAssets);
  EXPECT_EQ(editorSettings.gridEnabled, 0);
  EXPECT_EQ(editorSettings.backgroundDrawMode, 1);
  EXPECT_FALSE(assetCatalogue.layerEnabled.at(std::size_t{3}).truthy());
  EXPECT_EQ(gm::draw_get_colour(), 255);
  EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.25);
  EXPECT_EQ(gm::surface_get_target(), gm::application_surface);
}

TEST_F(ChunkImages, TheFlagsChooseGridBackgroundAndVersionText) {
  enterBuilder();
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;
  editorSettings.version = "0.8.0";
  // Counts the pixels that are not fully transparent in the half-open box from (x0, y0) to (x1,
  // y1).
  const auto covered = [](const raster::Image& im, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += alpha(im.at(x, y)) != 0;
    return n;
  };
  // mode and grid0 are the settings before the call, text, grid and background the flags passed to
  // it, and the last three what must then be visible.
  struct Case {
    const char* name;
    gm::Value text, grid, background;
    double mode, grid0;
    bool gridShown, backgroundShown, textShown;
  };
  // An empty value stands for an undefined flag. The third row shows that an explicit true draws
  // the background in a mode that would leave it out, and the last that an undefined grid flag
  // follows gridEnabled = 0.
  const Case cases[] = {
      {"defaults in the normal mode", {}, {}, {}, 0, 1, true, true, false},
      {"defaults in the black mode", {}, {}, {}, 1, 1, true, false, false},
      {"background asked for in the gray mode", {}, false, true, 2, 1, false, true, false},
      {"nothing asked for", false, false, false, 0, 1, false, false, false},
      {"version text, grid off", true, {}, false, 0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editorSettings.backgroundDrawMode = c.mode;
    editorSettings.gridEnabled = c.grid0;
    const raster::Image im = image(c.text, c.grid, c.background);
    // The background covers every pixel; without it, neither grid nor text reach the middle
    // (right of the start marker at the chunk's left edge).
    EXPECT_EQ(covered(im, 5, 5, 475, 379) == 470 * 374, c.backgroundShown);
    if (!c.backgroundShown) {
      // The version text stays out of this box, so only the grid can colour it. The strip in the
      // next check lies at the bottom right, where either one counts: in the last row this box is
      // empty and the strip is not.
      EXPECT_EQ(covered(im, 40, 5, 300, 300) > 0, c.gridShown);
      EXPECT_EQ(covered(im, 300, 350, 473, 379) > 0, c.gridShown || c.textShown);
    }
    // The flags work by changing these settings for the time of the drawing, so both must read as
    // before after each case, as must the text alignment.
    EXPECT_EQ(editorSettings.backgroundDrawMode, c.mode);
    EXPECT_EQ(editorSettings.gridEnabled, c.grid0);
    EXPECT_EQ(gm::draw_get_halign(), gm::fa_left);
    EXPECT_EQ(gm::draw_get_valign(), gm::fa_top);
  }
}

TEST_F(ChunkImages, TheThumbnailShowsTheStartSection) {
  struct Case {
    double sections[2], start[2];
    ThumbnailPlacement at;
  };
  // Five sections by three fill the height: the scale is 298 / 1152 and the width 2400 times that,
  // about 620.83, which exceeds 532 and is cropped at the sides.
  const double sw = 2400 * (298.0 / 1152);
  // Start sections count from 0. For {2, 0} the section's middle is at 2.5 / 5 * 620.83 = 310.4,
  // which is 44.4 right of the thumbnail's middle at 266, so x is -44 in whole pixels. {3, 0}
  // would need 168.6, but only 620.83 - 532 = 88.83 is there, so x stops at the edge. At 3 x 3 the
  // width decides: 532 / 1440 makes the height 425.6 and the crop goes up and down, at most 127.6.
  const Case cases[] = {
      {{5, 3}, {0, 0}, {0, 0, sw, 298}},           {{5, 3}, {1, 2}, {0, 0, sw, 298}},
      {{5, 3}, {2, 0}, {-44, 0, sw, 298}},         {{5, 3}, {3, 0}, {-(sw - 532), 0, sw, 298}},
      {{5, 3}, {4, 1}, {-(sw - 532), 0, sw, 298}}, {{3, 3}, {0, 0}, {0, 0, 532, 425.6}},
      {{3, 3}, {2, 1}, {0, -64, 532, 425.6}},      {{3, 3}, {0, 2}, {0, -127.6, 532, 425.6}},
      {{1, 1}, {0, 0}, {0, -64, 532, 425.6}},
  };
  for (const Case& c : cases) {
    // The start section reaches the placement through the session, not as an argument, so it must
    // be set before the call.
    builderSession.startChunkHor = c.start[0];
    builderSession.startChunkVer = c.start[1];
    const ThumbnailPlacement at = chunkThumbnailPlacement(c.sections[0] * 480, c.sections[1] * 384,
                                                          kChunkThumbnailWidth, kChunkThumbnailHeight);
    SCOPED_TRACE(testing::Message() << c.sections[0] << "x" << c.sections[1] << " from " << c.start[0] << ","
                                    << c.start[1]);
    EXPECT_NEAR(at.x, c.at.x, 1e-9);
    EXPECT_NEAR(at.y, c.at.y, 1e-9);
    EXPECT_NEAR(at.width, c.at.width, 1e-9);
    EXPECT_NEAR(at.height, c.at.height, 1e-9);
  }
}

TEST_F(ChunkImages, AThumbnailIsFramedWithCutCornersOverTheBackground) {
  enterBuilder();
  chunkHeader.levelName = "Cave";
  chunkHeader.difficulty = 0;
  // The pass with the room's handler has to come first: the second pass destroys it, and nothing
  // brings it back.
  for (bool withHandler : {true, false}) {
    SCOPED_TRACE(withHandler ? "the room's background handler" : "a temporary background handler");
    if (!withHandler)
      gm::with<objBackgroundHandler>([](objBackgroundHandler& h) { gm::instance_destroy(h); });
    // Without this the second pass could read the picture the first one left and succeed without
    // writing any.
    fs::remove(data_ / "chunkthumbnails" / "Cave.png");
    thumbnailAsBuilder();
    const raster::Image im = png(data_ / "chunkthumbnails" / "Cave.png");
    ASSERT_EQ(im.width(), 532);
    ASSERT_EQ(im.height(), 298);
    const int r = 531, b = 297;
    // At each corner the corner pixel and its two neighbours along the edges are clear, which
    // makes twelve points.
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 0},
                        {0, 1},
                        {r, 0},
                        {r - 1, 0},
                        {r, 1},
                        {0, b},
                        {1, b},
                        {0, b - 1},
                        {r, b},
                        {r - 1, b},
                        {r, b - 1}})
      EXPECT_EQ(im.at(x, y), 0u) << x << "," << y;
    // (2, 0) and (1, 1) are the first frame pixels beside a cut corner. The others are the
    // innermost of the frame's five on each side, such as 527 = 531 - 4. The colour is that of
    // difficulty 0.
    for (auto [x, y] : {std::pair{2, 0}, {1, 1}, {4, 150}, {527, 150}, {266, 4}, {266, 293}})
      EXPECT_EQ(im.at(x, y), opaque(2420736)) << x << "," << y;
    // Behind the chunk the theme's background is drawn (the stand-in layers are
    // translucent away from their borders and numbers).
    EXPECT_GT(alpha(im.at(266, 150)), 0);
    // A handler made just for the picture must be gone again, and the room's own must survive it.
    EXPECT_EQ(gm::instance_number<objBackgroundHandler>(), withHandler ? 1 : 0);
  }
  // Without the background mode's background the thumbnail is clear behind the chunk.
  editorSettings.backgroundDrawMode = 2;
  // A given path is used as it stands, in place of the one made from the chunk's name.
  thumbnailAsBuilder("shots/gray.png");
  EXPECT_EQ(png(data_ / "shots" / "gray.png").at(266, 150), 0u);
}

// The first asset of a category whose record has the given key, or simply the first when key is
// null. Entries that are not numbers are passed over, and -1 means that none fits.
double paletteAsset(double category, const char* key) {
  for (const gm::Value& index : getCategoryAssetArray(category).elements())
    if (index.isNumber() && (!key || recordHas(getAssetPropertiesMap(category, index), key)))
      return index.asReal();
  return -1;
}

// The thumbnail drawn from bands of the chunk picture is the one the whole
// picture gives, pixel for pixel, on chunks cropped either way, with tiles,
// background tiles, objects and enemies over the theme's background.
TEST_F(ChunkImages, AThumbnailDrawnFromBandsIsTheOneTheWholePictureGives) {
  enterBuilder();
  const double solid = paletteAsset(0, "autotilable"), back = paletteAsset(1, "isBackgroundTile");
  const double enemy = paletteAsset(2, nullptr);
  ASSERT_GE(solid, 0);
  ASSERT_GE(back, 0);
  ASSERT_GE(enemy, 0);
  struct Case {
    double sections[2], start[2];
  };
  // The cases differ in how they are scaled: 5 x 3 is cropped at the sides, 3 x 3 and 6 x 6 above
  // and below, and 1 x 1 is enlarged from 480 to 532 pixels.
  for (const Case& c :
       {Case{{5, 3}, {2, 0}}, Case{{3, 3}, {2, 1}}, Case{{6, 6}, {1, 4}}, Case{{1, 1}, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.sections[0] << "x" << c.sections[1]);
    chunkHeader.chunkWidth = c.sections[0];
    chunkHeader.chunkHeight = c.sections[1];
    gm::with(*builder_, [&](gm::Instance&) { clearLevel(); });
    runner_->step();
    builderSession.startChunkHor = c.start[0];
    builderSession.startChunkVer = c.start[1];
    const double w = chunkHeader.chunkWidth * 480, h = chunkHeader.chunkHeight * 384;
    // The same chunk before anything is placed, as the base against which the filled picture is
    // counted below.
    thumbnailAsBuilder("shots/empty.png", 0);
    gm::with(*builder_, [&](gm::Instance&) {
      // n runs on across the rows, so the enemies and platforms fall at changing places. The rows
      // are 112 pixels apart and start at shifted columns: y = 48 begins at x = 16 + 48 = 64, y =
      // 160 at 80. This puts assets across many possible band edges.
      int n = 0;
      for (double y = 48; y + 32 < h; y += 112)
        for (double x = 16 + std::fmod(y, 96); x + 48 < w; x += 144, ++n) {
          for (double dx = 0; dx < 48; dx += 16) builderPlaceAsset(x + dx, y + 16, 0, solid);
          builderPlaceAsset(x + 16, y - 16, 1, back);
          if (n % 3 == 0) builderPlaceAsset(x + 64, y - 8, 2, enemy);
          if (n % 7 == 0) builderPlaceAsset(x + 80, y + 40, 3, 9);  // a linear platform
        }
    });
    runner_->step(3);  // the objects take their records, the tiles their pieces
    thumbnailAsBuilder("shots/whole.png", 0);
    const raster::Image whole = png(data_ / "shots" / "whole.png"),
                        empty = png(data_ / "shots" / "empty.png");
    // Guards the comparison that follows: two thumbnails that both missed the assets would also be
    // equal.
    int shown = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) shown += whole.at(x, y) != empty.at(x, y) ? 1 : 0;
    EXPECT_GT(shown, 2000) << "the thumbnail shows what the chunk holds";
    // 97 does not divide the chunk heights, 97.5 is not a whole number of rows, and h - 1 leaves a
    // single row for a second band. With the default of 512, a height of 1152 takes bands of 512,
    // 512 and 128, while the 384 rows of the smallest chunk are drawn whole.
    for (const double rows : {97.0, 97.5, kThumbnailBandRows, h - 1}) {
      thumbnailAsBuilder("shots/bands.png", rows);
      const raster::Image bands = png(data_ / "shots" / "bands.png");
      // Checked with ASSERT because the loops below index both images by the size of the whole
      // one.
      ASSERT_EQ(bands.width(), whole.width());
      ASSERT_EQ(bands.height(), whole.height());
      int differ = 0;
      for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) differ += bands.at(x, y) != whole.at(x, y) ? 1 : 0;
      EXPECT_EQ(differ, 0) << "bands of " << rows << " rows";
    }
  }
}

TEST_F(ChunkImages, PicturesAreNumberedAndNamesThatLeaveTheirFolderWriteNothing) {
  enterBuilder();
  chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;
  // Empty files suffice, as a number counts as taken once a file has that name. With 1 and 3
  // there, the first picture gets 2; that one then fills the gap, so the next gets 4. The order of
  // the table below matters for this.
  put(data_ / "chunkimages" / "Cave_1.png", "");
  put(data_ / "chunkimages" / "Cave_3.png", "");
  const std::pair<const char*, const char*> pictures[] = {
      {"Cave", "Cave_2.png"}, {"Cave", "Cave_4.png"}, {"", "Unnamed_1.png"}, {"Grotte é", "Grotte é_1.png"}};
  for (auto [name, file] : pictures) {
    chunkHeader.levelName = name;
    gm::with(*builder_, [](gm::Instance&) { saveChunkToImage(); });
    EXPECT_TRUE(fs::exists(data_ / "chunkimages" / file)) << file;
  }
  // One section at full size: the numbered picture is not scaled down as the thumbnail is.
  EXPECT_EQ(png(data_ / "chunkimages" / "Cave_2.png").width(), 480);
  // An unnamed chunk's thumbnail is the file named only ".png".
  chunkHeader.levelName.clear();
  thumbnailAsBuilder();
  EXPECT_TRUE(fs::exists(data_ / "chunkthumbnails" / ".png"));
  // Taken over root_ rather than the two picture folders, so that a file or folder made elsewhere
  // below it is noticed as well.
  const std::set<std::string> before = tree(root_);
  // A step up, both kinds of slash and a drive colon: each could make the name point to another
  // folder.
  for (const char* name : {"../up", "a/b", "a\\b", "c:d"}) {
    chunkHeader.levelName = name;
    gm::with(*builder_, [](gm::Instance&) { saveChunkToImage(); });
    thumbnailAsBuilder();
  }
  EXPECT_EQ(tree(root_), before);
}

}  // namespace
}  // namespace morvick
