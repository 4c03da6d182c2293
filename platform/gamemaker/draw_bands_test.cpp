// Drawing queued and made band by band over eight threads gives the pixels of one thread's immediate
// drawing, to the byte: an editor surface with overlapping sprites, text, alpha rectangles and
// shapes, drawn onto the application surface, with the reads and changes that must see every queued
// draw (copying a surface, drawing one into itself, deleting a sprite that queued draws still show).

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"
#include "platform/raster/pool.h"

namespace gm {
namespace {

class DrawBandsTest : public testsupport::SandboxTest {
 protected:
  void TearDown() override {
    graphics::reset(1, 1);
    windowing::reset(nullptr);
    raster::set_worker_threads(0);
    SandboxTest::TearDown();
  }

  double addSprite(const char* name, int w, int h, int seed) {
    raster::Image image(w, h);
    std::mt19937 rng(static_cast<unsigned>(seed));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.at(x, y) = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 4
                             ? raster::rgba(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()),
                                            std::uint8_t(rng() % 2 ? 255 : rng()))
                             : 0;
    const auto file = program_ / "pictures" / name;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(raster::save_png(image, file));
    return sprite_add(std::string("pictures/") + name, 1, false, false, w / 2, h / 2);
  }

  // A fresh screen of the size on the given threads, with the scenes' font and two sprites.
  struct Assets {
    double font, sprite, other;
  };
  Assets prepare(int threads, int width, int height) {
    raster::set_worker_threads(threads);
    windowing::reset(nullptr);
    graphics::reset(width, height);
    std::filesystem::create_directories(program_ / "Font");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               program_ / "Font" / "Sans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    return {font_add("Font/Sans.ttf", 14, false, false, 32, 127), addSprite("a.png", 32, 32, 1),
            addSprite("b.png", 21, 13, 2)};
  }

  // The editor surface and the application surface after a busy frame.
  std::vector<raster::Image> frame(int threads) {
    const auto [font, sprite, other] = prepare(threads, 480, 320);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> x(-20, 420), y(-20, 300), unit(0, 1);
    const double canvas = surface_create(400, 280);
    surface_set_target(canvas);
    draw_clear_alpha(c_white, 0.25);
    for (int i = 0; i < 400; ++i) {
      const double scale = i % 3 == 0 ? 1 : 0.5 + 2 * unit(rng), turn = i % 4 == 0 ? 360 * unit(rng) : 0;
      draw_sprite_ext(i % 2 ? sprite : other, 0, std::floor(x(rng)), std::floor(y(rng)),
                      i % 5 ? scale : -scale, scale, turn, make_colour_rgb(255 * unit(rng), 255, 200),
                      0.3 + 0.7 * unit(rng));
      if (i % 10 == 0) {
        draw_set_alpha(0.4);
        draw_set_colour(make_colour_rgb(200, 40 * (i % 6), 90));
        draw_rectangle(x(rng), y(rng), x(rng), y(rng), i % 20 == 0);
        draw_circle(x(rng), y(rng), 30 * unit(rng), i % 30 == 0);
        draw_line_width(x(rng), y(rng), x(rng), y(rng), 1 + 3 * unit(rng));
        draw_set_alpha(1);
      }
      if (i % 25 == 0) {
        draw_set_font(font);
        draw_set_colour(c_black);
        draw_text(x(rng), y(rng), "Chunk settings: width 5, height 3");
        draw_text_transformed(x(rng), y(rng), "Morvick", 1.5, 2, 20);
      }
      if (i == 200) gpu_set_blendmode(bm_add);
      if (i == 260) shader_set(shGreyscale);
      if (i == 300) gpu_set_blendmode(bm_normal), shader_reset();
    }
    // A sprite that queued draws still show, deleted; a copy of the canvas into a second surface and
    // the canvas drawn into itself, both reading what the queue holds.
    const double gone = addSprite("c.png", 40, 40, 3);
    for (int i = 0; i < 50; ++i) draw_sprite(gone, 0, x(rng), y(rng));
    sprite_delete(gone);
    const double copy = surface_create(400, 280);
    surface_copy_part(copy, 0, 0, canvas, 0, 0, 400, 280);
    draw_surface_ext(canvas, 17, 9, 0.5, 0.5, 0, c_white, 0.7);
    surface_reset_target();
    draw_surface_ext(canvas, 30, 20, 1, 1, 0, c_white, 1);
    draw_surface_ext(copy, 200, 150, 0.6, 0.6, 15, c_white, 0.8);
    for (int i = 0; i < 60; ++i) draw_sprite(sprite, 0, x(rng), y(rng));
    std::vector<raster::Image> out{graphics::frameImage(), graphics::surface(canvas)->image,
                                   graphics::surface(copy)->image};
    return out;
  }

  // Sprites shrunk, grown, mirrored and turned, translucent shapes and text, all the same each call.
  void drawScene(double sprite, double other, double font) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(-30, 430), y(-30, 310), unit(0, 1);
    draw_clear_alpha(c_white, 0.25);
    for (int i = 0; i < 150; ++i) {
      const double scale = i % 3 == 0 ? 1 : 0.5 + 2 * unit(rng), turn = i % 4 == 0 ? 360 * unit(rng) : 0;
      draw_sprite_ext(i % 2 ? sprite : other, 0, x(rng), std::floor(y(rng)), i % 5 ? scale : -scale, scale,
                      turn, make_colour_rgb(255 * unit(rng), 255, 200), 0.3 + 0.7 * unit(rng));
      if (i % 10 == 0) {
        draw_set_alpha(0.4);
        draw_set_colour(make_colour_rgb(200, 40 * (i % 6), 90));
        draw_rectangle(x(rng), y(rng), x(rng), y(rng), i % 20 == 0);
        draw_circle(x(rng), y(rng), 30 * unit(rng), i % 30 == 0);
        draw_line_width(x(rng), y(rng), x(rng), y(rng), 1 + 3 * unit(rng));
        draw_set_alpha(1);
        draw_set_font(font);
        draw_set_colour(c_black);
        draw_text_transformed(x(rng), y(rng), "Morvick", 1.5, 2, 20);
      }
    }
  }
};

// The chunk's thumbnail is drawn so: a picture too large to hold is drawn band by band, and each band
// shrunk onto the thumbnail; the thumbnail is the one the whole picture gives, on every band height,
// also under the greyscale shader and as a part of the picture.
TEST_F(DrawBandsTest, APictureDrawnInBandsShowsAsTheWholePictureDoes) {
  for (const int threads : {1, 8}) {
    const auto [font, sprite, other] = prepare(threads, 64, 64);
    struct Placement {
      double x, y, width, height;
      bool grey = false;
      bool part = false;  // rows 30 to 250 of columns 20 to 380, drawn at their scale
    };
    raster::Image coloured;  // the first placement's
    // Shrunk and cropped as the thumbnail is, shrunk into a corner, grown, grey, and a part.
    for (const Placement at :
         {Placement{-7, -40, 170, 119}, Placement{3.5, 2.25, 61.3, 40.7}, Placement{-300, -200, 900, 640},
          Placement{-7, -40, 170, 119, true}, Placement{-9, -13, 170, 119, false, true}}) {
      const auto show = [&](double picture) {
        if (at.grey) shader_set(shGreyscale);
        if (at.part)
          draw_surface_part_ext(picture, 20, 30, 360, 220, at.x, at.y, at.width / 400, at.height / 280,
                                c_white, 0.9);
        else
          draw_surface_stretched(picture, at.x, at.y, at.width, at.height);
        if (at.grey) shader_reset();
      };
      const double whole = surface_create(400, 280), shown = surface_create(150, 90);
      surface_set_target(whole);
      drawScene(sprite, other, font);
      surface_reset_target();
      surface_set_target(shown);
      draw_clear_alpha(make_colour_rgb(20, 30, 90), 1);
      show(whole);
      surface_reset_target();
      const raster::Image want = graphics::surface(shown)->image;
      surface_free(whole);
      for (const int rows : {1, 37, 64, 280}) {
        const double band = surface_create_band(400, 280, rows);
        surface_resize(band, 90, 90);  // a band keeps its size
        ASSERT_EQ(surface_get_height(band), 280);
        ASSERT_EQ(surface_get_width(band), 400);
        surface_set_target(shown);
        draw_clear_alpha(make_colour_rgb(20, 30, 90), 1);
        surface_reset_target();
        for (int top = 0; top < 280; top += rows) {
          surface_set_band(band, top);
          ASSERT_EQ(surface_get_band_top(band), top);
          surface_set_target(band);
          drawScene(sprite, other, font);
          surface_reset_target();
          surface_set_target(shown);
          show(band);
          surface_reset_target();
        }
        surface_free(band);
        const raster::Image& got = graphics::surface(shown)->image;
        for (int y = 0; y < 90; ++y)
          for (int x = 0; x < 150; ++x)
            ASSERT_EQ(got.at(x, y), want.at(x, y))
                << threads << " threads, bands of " << rows << ", placed at " << at.x
                << (at.grey ? " grey" : "") << (at.part ? " part" : "") << ", pixel " << x << "," << y;
      }
      int drawn = 0, greyed = 0;  // the picture shows over most of where it lies
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x) {
          drawn += want.at(x, y) != want.at(0, 0) ? 1 : 0;
          greyed += at.grey && want.at(x, y) != coloured.at(x, y) ? 1 : 0;
        }
      EXPECT_GT(drawn, 2000) << "placed at " << at.x;
      // The grey picture is the first placement's in other colours.
      if (at.grey) {
        EXPECT_GT(greyed, 2000);
      }
      if (coloured.empty()) coloured = want;
      surface_free(shown);
    }
  }
}

TEST_F(DrawBandsTest, EightThreadsDrawTheSingleThreadsPixels) {
  const std::vector<raster::Image> one = frame(1), eight = frame(8);
  ASSERT_EQ(one.size(), eight.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].width(), eight[i].width());
    for (int y = 0; y < one[i].height(); ++y)
      for (int x = 0; x < one[i].width(); ++x)
        ASSERT_EQ(one[i].at(x, y), eight[i].at(x, y)) << "image " << i << " pixel " << x << "," << y;
  }
  EXPECT_NE(one[0].at(100, 100), one[0].at(300, 250));
}

}  // namespace
}  // namespace gm
