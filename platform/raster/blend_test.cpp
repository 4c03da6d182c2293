/*
 * Checks that separate routes to a blended pixel give the same bytes: the span loops behind
 * fill_rectangle, the scalar blend_pixel and the integer row kernel. A table of known colours pins
 * the first two to fixed results, a two-step draw through a transparent surface pins how alpha
 * accumulates, and random pixels compare the integer kernel with blend_pixel, which serves as the
 * reference there.
 */
#include "platform/raster/blend.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/raster/raster.h"
#include "platform/raster/span.h"

namespace raster {
namespace {

// Every case runs through the span loops over more than one chunk of pixels.
TEST(BlendTest, ModesOnKnownColours) {
  // Expected bytes are rounded to nearest: normal() at source alpha 0.25 over blue 255 leaves 255
  // * 0.75 = 191.25, stored as 191, and adds red 63.75, stored as 64.
  struct Case {
    const char* name;
    Blend blend;
    Color src;
    Pixel dst, expected;
  };
  // Both factors come from the pixel underneath. With destination alpha 64 (0.251), red is 1 *
  // 0.749 + 0.392 * 0.251 = 0.847, stored as 216.
  const Blend inv_dest{Factor::inv_dest_alpha, Factor::dest_alpha, Factor::inv_dest_alpha,
                       Factor::dest_alpha};
  // The source factor differs per channel: red is 0.2 * 0.8 + 0.392 * 0.2 = 0.238, stored as 61.
  const Blend colour_factors{Factor::inv_src_color, Factor::src_color, Factor::one, Factor::zero};
  const Case cases[] = {
      {"normal", Blend::normal(), {1, 0, 0, 0.25f}, rgba(0, 0, 255, 255), rgba(64, 0, 191, 255)},
      {"normal into transparent", Blend::normal(), {1, 0, 0, 0.25f}, rgba(0, 0, 0, 0), rgba(64, 0, 0, 64)},
      {"normal opaque source",
       Blend::normal(),
       {0.2f, 0.4f, 0.6f, 1},
       rgba(9, 9, 9, 0),
       rgba(51, 102, 153, 255)},
      {"opaque", Blend::opaque(), {0.2f, 0.4f, 0.6f, 0.25f}, rgba(9, 9, 9, 9), rgba(51, 102, 153, 64)},
      {"additive",
       Blend::additive(),
       {0.4f, 0.8f, 0, 0.5f},
       rgba(100, 100, 100, 200),
       rgba(151, 202, 100, 255)},
      {"subtract", Blend::subtract(), {0.4f, 0.8f, 0, 0.5f}, rgba(200, 100, 50, 128), rgba(149, 0, 50, 128)},
      {"maximum", Blend::maximum(), {0.4f, 0.8f, 0, 0.5f}, rgba(200, 100, 50, 128), rgba(200, 204, 50, 128)},
      {"premultiplied",
       Blend::premultiplied(),
       {0.25f, 0, 0, 0.5f},
       rgba(0, 0, 200, 255),
       rgba(64, 0, 100, 255)},
      {"zero zero",
       Blend::same(Factor::zero, Factor::zero),
       {1, 1, 1, 1},
       rgba(10, 20, 30, 255),
       rgba(0, 0, 0, 0)},
      {"multiply",
       Blend::same(Factor::dest_color, Factor::zero),
       {0.5f, 1, 0.2f, 1},
       rgba(200, 100, 50, 255),
       rgba(100, 100, 10, 255)},
      {"dest alpha factors", inv_dest, {1, 1, 1, 1}, rgba(100, 0, 0, 64), rgba(216, 191, 191, 207)},
      {"colour factors, separate alpha",
       colour_factors,
       {0.2f, 0.6f, 1, 0.5f},
       rgba(100, 100, 100, 100),
       rgba(61, 121, 100, 128)},
      {"src minus dst",
       Blend::same(Factor::one, Factor::one, BlendOp::subtract),
       {0.8f, 0.2f, 0.5f, 1},
       rgba(51, 102, 0, 0),
       rgba(153, 0, 128, 255)},
  };
  for (const Case& c : cases) {
    Image img(70, 2, c.dst);
    Target t(img);
    // The corners are inclusive: 69 and 1 are the last column and row of the 70 x 2 image.
    fill_rectangle(t, 0, 0, 69, 1, c.src, c.blend);
    for (Pixel p : img.pixels()) ASSERT_EQ(p, c.expected) << c.name;
    EXPECT_EQ(blend_pixel(c.blend, c.src, c.dst), c.expected) << c.name;
  }
}

TEST(BlendTest, SurfaceDrawnIntoTransparentThenOntoScreen) {
  // A sprite with opaque, translucent and empty texels drawn into a fresh surface, the surface then
  // onto an opaque screen: opaque texels arrive exactly, empty ones leave the screen alone.
  Image sprite(3, 1);
  sprite.at(0, 0) = rgba(200, 10, 10, 255);
  sprite.at(1, 0) = rgba(255, 255, 255, 0);
  sprite.at(2, 0) = rgba(0, 255, 0, 128);
  Image surface(3, 1, rgba(0, 0, 0, 0));
  Target st(surface);
  draw_image(st, sprite, Affine{});
  EXPECT_EQ(surface.at(0, 0), rgba(200, 10, 10, 255));
  EXPECT_EQ(surface.at(1, 0), rgba(0, 0, 0, 0));
  // The source alpha has factor one, so 128 arrives as 128; weighted by itself it would shrink to
  // 0.502 * 0.502 * 255, about 64.
  EXPECT_EQ(alpha(surface.at(2, 0)), 128);  // coverage, not alpha squared

  Image screen(3, 1, rgba(0, 0, 255, 255));
  Target sc(screen);
  draw_image(sc, surface, Affine{});
  EXPECT_EQ(screen.at(0, 0), rgba(200, 10, 10, 255));
  EXPECT_EQ(screen.at(1, 0), rgba(0, 0, 255, 255));
}

// Untinted sprites take an integer row kernel; it must agree with the float kernel pixel for pixel.
TEST(BlendTest, IntegerRowKernelMatchesSpanKernel) {
  std::mt19937 rng(3);
  std::vector<Pixel> src(4096), dst(4096);
  for (std::size_t i = 0; i < src.size(); ++i) {
    src[i] = rng(), dst[i] = rng();
    if (i % 7 == 0) src[i] |= 0xff000000u;   // opaque
    // Where i is a multiple of 77 both edits apply, and this later one wins, so the texel is
    // empty.
    if (i % 11 == 0) src[i] &= 0x00ffffffu;  // empty
  }
  std::vector<Pixel> got = dst;
  detail::blend_texels_normal(got.data(), src.data(), int(got.size()));
  for (std::size_t i = 0; i < src.size(); ++i)
    ASSERT_EQ(got[i], blend_pixel(Blend::normal(), Color::from(src[i]), dst[i]))
        << std::hex << src[i] << " " << dst[i];
}

}  // namespace
}  // namespace raster
