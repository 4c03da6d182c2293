/*
 * Each test draws through the public functions into a small surface and compares the stored pixels
 * with coordinates and colours worked out by hand. The DrawTest fixture resets the window and
 * graphics state around each test, makes sprites by writing a PNG and loading it back, and reads
 * results straight from a surface's image. TextTest adds a loaded font and checks text mostly by
 * its measures and by the box of its ink. Colour, alpha, blend mode, shader and target are shared
 * state, so the order of calls within a test matters.
 */
#include "platform/gamemaker/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace gm {
namespace {

using raster::Pixel;
using raster::rgba;

// These are opaque pixels as stored in an image. kBlack therefore differs from 0u, which is a
// fully transparent pixel, and tests use that to tell a cleared spot from an untouched or erased
// one.
constexpr Pixel kRed = rgba(255, 0, 0), kGreen = rgba(0, 255, 0), kBlack = rgba(0, 0, 0);
// Draw colours keep red in the lowest byte and blue in the third: 16711680 is 255 * 65536. They
// are not interchangeable with the Pixel constants above.
constexpr double kRedColour = 255, kBlueColour = 16711680;

class DrawTest : public testsupport::SandboxTest {
 protected:
  // The base class goes first because it provides the folders the helpers write to. The 32 x 32
  // size equals the camera view in NestedTargetsAndTheCamera, so one room unit there is one pixel.
  void SetUp() override {
    SandboxTest::SetUp();
    windowing::reset(nullptr);
    graphics::reset(32, 32);
  }
  // Undoes SetUp in reverse order, with the sandbox last.
  void TearDown() override {
    graphics::reset(1, 1);
    windowing::reset(nullptr);
    SandboxTest::TearDown();
  }

  // A sprite from a PNG in the program folder.
  double addSprite(const raster::Image& image, double xo = 0, double yo = 0) {
    // Every call writes the same file, so a second sprite in one test replaces the picture on
    // disk. The check on saving is an EXPECT because ASSERT macros need a function that returns
    // void.
    const auto file = program_ / "pictures" / "sprite.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(raster::save_png(image, file));
    return sprite_add("pictures/sprite.png", 1, false, false, xo, yo);
  }
  // 4 x 2: the left half red, the right half green.
  double redGreen() {
    raster::Image image(4, 2, kRed);
    for (int y = 0; y < 2; ++y) image.at(2, y) = image.at(3, y) = kGreen;
    return addSprite(image);
  }
  // A 16 x 16 opaque black surface as the draw target.
  double blackTarget() {
    // The surface stays the draw target on return. A caller that wants the previous target back
    // has to call surface_reset_target itself.
    const double s = surface_create(16, 16);
    EXPECT_TRUE(surface_set_target(s));
    draw_clear(c_black);
    return s;
  }
  // Returns the surface's own image, not a copy, so the handle must name a live surface: the
  // pointer is used without a check.
  static const raster::Image& pixels(double surface) { return graphics::surface(surface)->image; }
  // The pixels of a rectangle that hold p, as "x,y " pairs.
  static std::string where(const raster::Image& image, Pixel p) {
    // Scans row by row, top first, and matches the exact pixel value. Every pair ends in a space,
    // also the last one, so expected strings need that trailing space; no match gives an empty
    // string.
    std::string s;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.at(x, y) == p) s += std::to_string(x) + "," + std::to_string(y) + " ";
    return s;
  }
  // The smallest rectangle around all pixels that are not fully transparent. It suits surfaces
  // that start out transparent; on an opaque one such as blackTarget's it would be the whole
  // image.
  static raster::RectI box(const raster::Image& image) {
    // The minimums start past the far edge and the maximums at -1, so the first pixel found sets
    // all four. An x1 still at -1 means that nothing was found.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (raster::alpha(image.at(x, y)) != 0)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // The maximums are inclusive, hence the + 1: ink in columns 3 to 5 gives a width of 3.
    return x1 < 0 ? raster::RectI{} : raster::RectI{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  // Compares the four 8-bit channels one by one and allows a difference of 1, since half of 255 is
  // 127.5 and may be stored as 127 or 128.
  static void expectNear(Pixel got, Pixel want) {
    for (int shift = 0; shift < 32; shift += 8)
      EXPECT_NEAR(int(got >> shift & 255), int(want >> shift & 255), 1) << std::hex << got << " vs " << want;
  }
};

TEST_F(DrawTest, SpriteIgnoresDrawColourAndAlpha) {
  const double spr = redGreen();
  const double s = blackTarget();
  // If this colour or the alpha leaked into the sprite, no pixel would equal kRed or kGreen
  // exactly and where() would return an empty string.
  draw_set_colour(kBlueColour);
  draw_set_alpha(0.2);
  draw_sprite(spr, 0, 2, 3);
  EXPECT_EQ(where(pixels(s), kRed), "2,3 3,3 2,4 3,4 ");
  EXPECT_EQ(where(pixels(s), kGreen), "4,3 5,3 4,4 5,4 ");
}

TEST_F(DrawTest, SpriteExtScalesMirrorsAndTurnsAboutTheOrigin) {
  const double spr = redGreen();
  // The point (x, y) is where the sprite's origin lands, here its top-left corner. With xs = -1 at
  // x = 8, sprite columns 0 to 3 fall on pixels 7, 6, 5 and 4, so red is at 6 and 7. With a turn
  // of 90 at (8, 8), the columns climb from y = 7 to y = 4 and the two rows become x = 8 and 9.
  struct Case {
    double x, y, xs, ys, rot;
    const char* red;
    const char* green;
  } cases[] = {
      {1, 1, 2, 1, 0, "1,1 2,1 3,1 4,1 1,2 2,2 3,2 4,2 ", "5,1 6,1 7,1 8,1 5,2 6,2 7,2 8,2 "},
      // Mirrored about x = 8: the red half ends up on the right.
      {8, 1, -1, 1, 0, "6,1 7,1 6,2 7,2 ", "4,1 5,1 4,2 5,2 "},
      {1, 8, 1, -1, 0, "1,6 2,6 1,7 2,7 ", "3,6 4,6 3,7 4,7 "},
      // A quarter turn counter-clockwise: the sprite's x axis points up.
      {8, 8, 1, 1, 90, "8,6 9,6 8,7 9,7 ", "8,4 9,4 8,5 9,5 "},
  };
  for (const Case& c : cases) {
    const double s = blackTarget();
    draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c_white, 1);
    EXPECT_EQ(where(pixels(s), kRed), c.red) << c.xs << " " << c.ys << " " << c.rot;
    EXPECT_EQ(where(pixels(s), kGreen), c.green) << c.xs << " " << c.ys << " " << c.rot;
    // blackTarget sets a new target in each pass, so the old one is taken off here to keep them
    // from nesting.
    surface_reset_target();
  }
}

TEST_F(DrawTest, SpriteExtTintsAndFades) {
  const double spr = addSprite(raster::Image(2, 2, rgba(255, 255, 255)), 1, 1);
  const double s = blackTarget();
  // The origin (1, 1) shifts the 2 x 2 sprite to pixels 4 and 5. White times the red tint is red,
  // and at alpha 0.5 over black that leaves about 128.
  draw_sprite_ext(spr, 0, 5, 5, 1, 1, 0, kRedColour, 0.5);
  expectNear(pixels(s).at(4, 4), rgba(128, 0, 0));
  expectNear(pixels(s).at(5, 5), rgba(128, 0, 0));
  EXPECT_EQ(pixels(s).at(6, 6), kBlack);
}

TEST_F(DrawTest, SpritePartAndStretched) {
  const double spr = redGreen();
  const double s = blackTarget();
  draw_sprite_part(spr, 0, 1, 0, 2, 1, 0, 0);  // one red and one green pixel
  EXPECT_EQ(where(pixels(s), kRed), "0,0 ");
  EXPECT_EQ(where(pixels(s), kGreen), "1,0 ");
  // Scales 4 x 2 up to 8 x 4, so each sprite pixel covers 2 x 2: red in columns 0 to 3, green in 4
  // to 7, rows 4 to 7. The exact colours on both sides of the seam show that the halves do not
  // blend.
  draw_sprite_stretched(spr, 0, 0, 4, 8, 4);
  EXPECT_EQ(pixels(s).at(3, 7), kRed);
  EXPECT_EQ(pixels(s).at(4, 4), kGreen);
  EXPECT_EQ(pixels(s).at(8, 4), kBlack);
}

TEST_F(DrawTest, BlendModes) {
  const double s = blackTarget();
  // A grey of 50 in each channel gives the later modes something to work on. Adding a red of 100
  // then makes 50 + 100 = 150 in red and leaves green and blue at 50.
  draw_set_colour(50 + 50 * 256 + 50 * 65536);
  draw_rectangle(0, 0, 15, 15);
  gpu_set_blendmode(bm_add);
  EXPECT_EQ(gpu_get_blendmode(), bm_add);
  draw_set_colour(100);
  draw_rectangle(0, 0, 3, 3);
  expectNear(pixels(s).at(3, 3), rgba(150, 50, 50));
  // Both factors zero: whatever is drawn becomes (0, 0, 0, 0).
  gpu_set_blendmode_ext(bm_zero, bm_zero);
  // Both corners of a rectangle are included, so this covers exactly pixels 5 and 6 of row 5, and
  // pixel 7 keeps the grey.
  draw_rectangle(5, 5, 6, 5);
  EXPECT_EQ(pixels(s).at(5, 5), 0u);
  EXPECT_EQ(pixels(s).at(6, 5), 0u);
  EXPECT_EQ(pixels(s).at(7, 5), rgba(50, 50, 50));
  // Without this the next rectangle would erase its pixel as well. Normal blending gives 0.5 * 255
  // + 0.5 * 50 = 152.5, hence the tolerant comparison.
  gpu_set_blendmode(bm_normal);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  draw_set_alpha(0.5);
  draw_set_colour(c_white);
  draw_rectangle(10, 10, 10, 10);
  expectNear(pixels(s).at(10, 10), rgba(153, 153, 153));
}

TEST_F(DrawTest, WildNumbersDrawNothingOddButDoNotFail) {
  const double spr = redGreen();
  blackTarget();
  const double nan = std::nan("");
  draw_sprite_ext(spr, nan, nan, 0, nan, 1, nan, nan, nan);
  draw_sprite_ext(spr, 1e300, 0, 0, 1, 1, 1e300, 1e300, 1);
  // A mode that is not a number reads back as bm_normal.
  gpu_set_blendmode(nan);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  gpu_set_blendmode_ext(nan, 1e300);
  gpu_set_blendmode(bm_normal);
  draw_set_colour(nan);
  draw_rectangle(nan, 0, 1e300, 2);
  draw_text(nan, nan, "x");
  // A size that is not a number gives -1 instead of a handle.
  EXPECT_EQ(surface_create(nan, 4), -1);
}

TEST_F(DrawTest, RectangleOutlineLineAndCircle) {
  const double s = blackTarget();
  draw_set_colour(c_white);
  // The last argument asks for the outline only: both corners are painted, while (3, 3) inside
  // stays black.
  draw_rectangle(2, 2, 5, 4, true);
  const Pixel w = rgba(255, 255, 255);
  EXPECT_EQ(pixels(s).at(2, 2), w);
  EXPECT_EQ(pixels(s).at(5, 4), w);
  EXPECT_EQ(pixels(s).at(3, 3), kBlack);
  draw_clear(c_black);
  draw_line_width(1, 10, 8, 10, 3);
  // The first pair is the leftmost pixel of the topmost painted row. A width of 3 around y = 10
  // covers rows 9 to 11, and the ink starts at x = 0, one pixel before the line's start point.
  EXPECT_EQ(where(pixels(s), w).substr(0, 4), "0,9 ");
  EXPECT_EQ(pixels(s).at(8, 11), w);
  EXPECT_EQ(pixels(s).at(4, 12), kBlack);
  draw_clear(c_black);
  draw_circle(8, 8, 3, false);
  EXPECT_EQ(pixels(s).at(8, 8), w);
  // The radius of 3 ends at y = 11, so y = 12 lies just outside.
  EXPECT_EQ(pixels(s).at(8, 12), kBlack);
}

TEST_F(DrawTest, GreyscaleShader) {
  const double spr = addSprite(raster::Image(1, 1, kRed));
  const double s = blackTarget();
  EXPECT_TRUE(shader_is_compiled(shGreyscale));
  shader_set(shGreyscale);
  draw_sprite(spr, 0, 0, 0);
  // The shader has to act on plain shapes as well as sprites. Full red becomes about 0.3 * 255 =
  // 76 in all three channels either way.
  draw_set_colour(kRedColour);
  draw_rectangle(1, 0, 1, 0);
  shader_reset();
  draw_sprite(spr, 0, 2, 0);
  expectNear(pixels(s).at(0, 0), rgba(76, 76, 76));
  expectNear(pixels(s).at(1, 0), rgba(76, 76, 76));
  EXPECT_EQ(pixels(s).at(2, 0), kRed);
}

TEST_F(DrawTest, NestedTargetsAndTheCamera) {
  const double outer = surface_create(4, 4), inner = surface_create(4, 4);
  EXPECT_TRUE(surface_exists(outer));
  EXPECT_EQ(pixels(outer).at(0, 0), 0u);  // starts fully transparent
  const double cam = camera_create_view(100, 50, 32, 32);
  view_set_camera(0, cam);
  draw_set_colour(c_white);
  surface_set_target(outer);
  // Targets nest: each reset goes back to the one set before it, here from inner to outer and then
  // to the application surface.
  surface_set_target(inner);
  EXPECT_EQ(surface_get_target(), inner);
  draw_rectangle(1, 1, 1, 1);  // surface pixels, no camera
  surface_reset_target();
  draw_rectangle(2, 2, 2, 2);
  surface_reset_target();
  EXPECT_EQ(surface_get_target(), application_surface);
  // With no target left to take off, the call reports false and the application surface stays the
  // target.
  EXPECT_FALSE(surface_reset_target());
  // The camera applies only on the application surface: (101, 52) minus the view corner (100, 50)
  // is pixel (1, 2).
  draw_rectangle(101, 52, 101, 52);  // room point through the camera
  EXPECT_EQ(where(pixels(inner), rgba(255, 255, 255)), "1,1 ");
  EXPECT_EQ(where(pixels(outer), rgba(255, 255, 255)), "2,2 ");
  EXPECT_EQ(where(pixels(application_surface), rgba(255, 255, 255)), "1,2 ");
  surface_free(inner);
  EXPECT_FALSE(surface_exists(inner));
  EXPECT_FALSE(surface_set_target(inner));
  // Freeing the application surface does not leave the program without one, unlike a surface made
  // by surface_create.
  surface_free(application_surface);
  EXPECT_TRUE(surface_exists(application_surface));
}

TEST_F(DrawTest, SurfaceWithAlphaDrawsLikeItsContents) {
  const double spr = addSprite(raster::Image(2, 2, rgba(255, 128, 0, 200)));
  // Directly ...
  blackTarget();
  draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, c_white, 0.5);
  // Kept by value, as the target changes below. Alpha 200 / 255 * 0.5 is about 0.39, so the pixel
  // is near (100, 50, 0). If the detour through the layer applied that alpha twice, red would fall
  // to about 39.
  const Pixel direct = pixels(surface_get_target()).at(0, 0);
  surface_reset_target();
  // ... and through a transparent surface.
  const double layer = surface_create(2, 2);
  surface_set_target(layer);
  draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, c_white, 0.5);
  surface_reset_target();
  const double screen = blackTarget();
  draw_surface(layer, 0, 0);
  expectNear(pixels(screen).at(0, 0), direct);
}

TEST_F(DrawTest, SurfaceSavedAsPngReadsBackEqual) {
  const double s = surface_create(3, 2);
  surface_set_target(s);
  draw_set_colour(kBlueColour);
  draw_rectangle(0, 0, 0, 1);
  draw_set_colour(c_white);
  draw_set_alpha(0.5);
  draw_rectangle(1, 0, 1, 0);
  EXPECT_TRUE(surface_save(s, "shots/a.png"));  // while still the target
  surface_reset_target();
  // The relative name given to surface_save ends up under the data folder, while the test sprites
  // come from the program folder. The sprite_add below finds the saved file by the same relative
  // name.
  const auto png = readFileBytes(data_ / "shots" / "a.png");
  ASSERT_TRUE(png);
  auto back = raster::decode_image({reinterpret_cast<const std::uint8_t*>(png->data()), png->size()});
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  EXPECT_EQ(back->at(0, 1), rgba(0, 0, 255));
  expectNear(back->at(1, 0), rgba(255, 255, 255, 128));  // straight alpha in the file
  EXPECT_EQ(back->at(2, 1), 0u);                         // untouched stays transparent
  EXPECT_TRUE(surface_save(s, "shots/a.png"));           // replaces
  const double loaded = sprite_add("shots/a.png", 0);
  ASSERT_GE(loaded, 0);
  EXPECT_EQ(sprite_get_width(loaded), 3);
}

TEST_F(DrawTest, CopyPartAndResize) {
  const double a = blackTarget();
  draw_set_colour(c_white);
  draw_rectangle(4, 4, 5, 5);
  surface_reset_target();
  const double grab = surface_create(4, 4);
  // Takes the 4 x 4 area from (3, 3), so the white square at 4 to 5 lands at 1 to 2.
  surface_copy_part(grab, 0, 0, a, 3, 3, 4, 4);
  EXPECT_EQ(where(pixels(grab), rgba(255, 255, 255)), "1,1 2,1 1,2 2,2 ");
  EXPECT_EQ(pixels(grab).at(0, 0), kBlack);
  surface_resize(grab, 8, 2);
  EXPECT_EQ(surface_get_width(grab), 8);
  EXPECT_EQ(surface_get_height(grab), 2);
  EXPECT_EQ(surface_create(0, 5), -1);
  // Surfaces made by the program vanish all at once, but the application surface is still there
  // afterwards.
  graphics::loseSurfaces();
  EXPECT_FALSE(surface_exists(a));
  EXPECT_FALSE(surface_exists(grab));
  EXPECT_TRUE(surface_exists(application_surface));
}

TEST_F(DrawTest, SpriteAddAndDelete) {
  EXPECT_EQ(sprite_add("pictures/none.png", 1), -1);
  put(program_ / "pictures" / "junk.png", "no picture");
  EXPECT_EQ(sprite_add("pictures/junk.png", 1), -1);
  const double spr = redGreen();
  // Also covers an early return from the ASSERT below. After a full run spr is already deleted, so
  // this also checks that deleting a dead handle or -1 does no harm.
  const platform_testing::AtScopeEnd cleanUp([&] {
    sprite_delete(spr);
    sprite_delete(-1);
  });
  ASSERT_GE(spr, 0);
  std::filesystem::remove(program_ / "pictures" / "sprite.png");  // the sprite keeps its copy
  EXPECT_EQ(sprite_get_number(spr), 1);
  EXPECT_EQ(sprite_get_width(spr), 4);
  const double s = blackTarget();
  draw_sprite(spr, 7, 0, 0);  // any frame number wraps onto the one image
  EXPECT_EQ(pixels(s).at(0, 0), kRed);
  sprite_delete(spr);
  EXPECT_FALSE(sprite_exists(spr));
}

TEST_F(DrawTest, BundledSpriteTable) {
  // The middle row describes sprite 3: two frames of 2 x 1 pixels with the origin at (1, 0). The
  // malformed last row must not stop it from loading.
  put(program_ / "Sprites" / "sprites.txt", "# index frames w h xo yo\n3 2 2 1 1 0\nbad line\n");
  raster::Image strip(4, 1, kRed);
  strip.at(2, 0) = strip.at(3, 0) = kGreen;
  ASSERT_TRUE(raster::save_png(strip, program_ / "Sprites" / "3.png"));
  // Must come after both files are written, because this is what makes the new table take effect.
  sprites::reset();
  EXPECT_TRUE(sprite_exists(3));
  EXPECT_FALSE(sprite_exists(2));
  EXPECT_EQ(sprite_get_number(3), 2);
  EXPECT_EQ(sprite_get_xoffset(3), 1);
  EXPECT_EQ(sprite_get_height(3), 1);
  const double s = blackTarget();
  // Frame 1 is the right half of the strip, which is green. The origin moves it one pixel left,
  // from x = 5 to pixels 4 and 5.
  draw_sprite(3, 1, 5, 0);
  EXPECT_EQ(where(pixels(s), kGreen), "4,0 5,0 ");
  sprite_delete(3);  // bundled sprites stay
  EXPECT_TRUE(sprite_exists(3));
}

TEST_F(DrawTest, BackgroundLayerFillsTheFrame) {
  const double layer = layer_get_id("Background");
  EXPECT_GE(layer, 0);
  EXPECT_EQ(layer_get_id("Instances"), -1);
  // 4934475 is 75 + 75 * 256 + 75 * 65536, the grey that beginFrame must leave in the application
  // surface.
  layer_background_blend(layer_background_get_id(layer), 4934475);
  graphics::beginFrame();
  EXPECT_EQ(pixels(application_surface).at(0, 0), rgba(75, 75, 75));
}

class TextTest : public DrawTest {
 protected:
  // The font goes in after the base SetUp, which prepares the folder and resets the drawing state.
  // copy_file throws when the system font is not installed, and a failed ASSERT here keeps the
  // test body from running.
  void SetUp() override {
    DrawTest::SetUp();
    std::filesystem::create_directories(program_ / "Font");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               program_ / "Font" / "Sans.ttf");
    font_ = font_add("Font/Sans.ttf", 12, false, false, 32, 127);
    ASSERT_GE(font_, 0);
    draw_set_font(font_);
    draw_set_colour(c_white);
  }
  double font_ = -1;
};

TEST_F(TextTest, AlignmentPlacesTheTextBox) {
  const double w = string_width("Hello"), h = string_height("Hello");
  EXPECT_GT(w, 20);
  EXPECT_GT(h, 10);
  // Centring rounds half the size down to whole pixels: a text 31 wide would start at 60 - 15 =
  // 45.
  struct Case {
    double halign, valign;
    double left, top;  // of the text box drawn at (60, 40)
  } cases[] = {
      {fa_left, fa_top, 60, 40},
      {fa_center, fa_middle, 60 - std::floor(w / 2), 40 - std::floor(h / 2)},
      {fa_right, fa_bottom, 60 - w, 40 - h},
  };
  for (const Case& c : cases) {
    // A fresh transparent surface for each case, since box() finds the ink by its alpha.
    const double s = surface_create(120, 80);
    surface_set_target(s);
    draw_set_halign(c.halign);
    draw_set_valign(c.valign);
    draw_text(60, 40, "Hello");
    surface_reset_target();
    const raster::RectI ink = box(pixels(s));
    ASSERT_FALSE(ink.empty());
    // One pixel of slack on either side, because a glyph's ink may reach slightly past its
    // measured width. Vertically the ink has to stay inside the box.
    EXPECT_GE(ink.x, c.left - 1) << c.halign;
    EXPECT_LE(ink.right(), c.left + w + 1) << c.halign;
    EXPECT_GE(ink.y, c.top) << c.valign;
    EXPECT_LE(ink.bottom(), c.top + h) << c.valign;
    surface_free(s);
  }
}

TEST_F(TextTest, LinesAndMeasures) {
  EXPECT_EQ(string_width("ab\nabcd"), string_width("abcd"));
  EXPECT_EQ(string_height("a\nb"), 2 * string_height("a"));
  EXPECT_EQ(string_height("a#b"), string_height("a"));  // "#" is a character, not a break
  EXPECT_GT(string_width("a#b"), string_width("ab"));
  EXPECT_EQ(font_get_size(font_), 12);
  // Wrapping at spaces: two lines below each other.
  const double s = surface_create(200, 80);
  surface_set_target(s);
  draw_text_ext(0, 0, "one two", 30, string_width("one two") - 1);
  surface_reset_target();
  const raster::RectI ink = box(pixels(s));
  EXPECT_GT(ink.bottom(), 30);
  EXPECT_LT(ink.right(), string_width("one two"));
}

// Texts are measured by the characters the string functions count: a byte
// that starts no valid sequence is one character, measured as a replacement
// mark, so a longer beginning of a text never measures narrower than a
// shorter one; and a line taken a character at a time measures as the whole.
TEST_F(TextTest, EachCountedCharacterIsOneMeasuredCharacter) {
  // Some literals are split because a hex escape swallows every hex digit after it: without the
  // break, the letters "ab" would become part of the escape \x80.
  const std::string texts[] = {
      "plain ascii text",
      "\xC0\x80\xC0\x80"
      "ab",  // overlong zeros
      "ab\xE0\x80\x80W\xED\xA0\x80"
      "cd",                               // an overlong three-byte zero, a surrogate
      "x\xE2\x82y\xF5\x80\x80\x80z\xFF",  // a cut sequence, bytes past the range
      "a\x01\x02\tb\x7F",                 // control characters take no room
      "e\xCC\x81\xCC\x81 \xC3\xA9\xE6\xBC\xA2",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const LineMeasure measure;
    float sum = 0;
    double before = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n = utf8::charLength(text, i);
      // The sum carries the line's state from character to character; only LineMeasure::width
      // turns it into a number comparable with string_width of the same prefix.
      sum = measure.add(sum, std::string_view(text).substr(i, n));
      i += n;
      const double width = string_width(std::string_view(text).substr(0, i));
      EXPECT_EQ(LineMeasure::width(sum), width) << "after byte " << i;
      EXPECT_GE(width, before) << "after byte " << i;
      before = width;
    }
  }
  // A bad byte shows as the replacement mark, one for each.
  EXPECT_EQ(string_width("\xC0\x80"), 2 * string_width("\xEF\xBF\xBD"));
}

TEST_F(TextTest, FontsLoadAndDelete) {
  EXPECT_EQ(font_add("Font/Missing.ttf", 12, false, false, 32, 127), -1);
  put(program_ / "Font" / "junk.ttf", "no font");
  EXPECT_EQ(font_add("Font/junk.ttf", 12, false, false, 32, 127), -1);
  font_delete(-1);
  // This font is still the current draw font, so the checks below run with a dead handle selected.
  // Deleting it a second time must do nothing.
  font_delete(font_);
  EXPECT_FALSE(font_exists(font_));
  font_delete(font_);
  // A deleted font draws with the default face rather than failing.
  EXPECT_GT(string_width("x"), 0);
}

TEST_F(TextTest, CjkCollectionDrawsBeyondItsRange) {
  const char* wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::filesystem::copy_file(wqy, program_ / "Font" / "cjk.ttc");
  // The requested range ends at 127, far below the character drawn here, which must still leave
  // ink and take up room.
  const double cjk = font_add("Font/cjk.ttc", 12, false, false, 32, 127);
  ASSERT_GE(cjk, 0);
  draw_set_font(cjk);
  const double s = surface_create(40, 30);
  surface_set_target(s);
  draw_text(2, 2, "\xE6\xBC\xA2");  // U+6F22
  surface_reset_target();
  EXPECT_FALSE(box(pixels(s)).empty());
  EXPECT_GT(string_width("\xE6\xBC\xA2"), 8);
}

}  // namespace
}  // namespace gm
