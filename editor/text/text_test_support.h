// Test support: a sandbox with a real font and a blank surface to draw into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"
#include "platform/raster/image.h"

namespace morvick::testsupport {

// Gives a drawing test a sandbox, a 32 by 32 graphics state and a real font that is already
// current. The base SetUp comes first because program_ is needed to place the font file, and
// TearDown resets graphics and windowing before the base's own TearDown runs.
class TextFixture : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::windowing::reset(nullptr);
    gm::graphics::reset(32, 32);
    std::filesystem::create_directories(program_ / "Font");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               program_ / "Font" / "Sans.ttf");
    font_ = gm::font_add("Font/Sans.ttf", 12, false, false, 32, 127);
    // A fatal failure here ends SetUp before the handle is made current; googletest then skips the
    // test body but still runs TearDown.
    ASSERT_GE(font_, 0);
    gm::draw_set_font(font_);
  }
  void TearDown() override {
    gm::graphics::reset(1, 1);
    gm::windowing::reset(nullptr);
    SandboxTest::TearDown();
  }
  // A black surface of that size as the draw target.
  double blackTarget(double w, double h) {
    const double s = gm::surface_create(w, h);
    EXPECT_TRUE(gm::surface_set_target(s));
    gm::draw_clear(gm::c_black);
    return s;
  }
  static const raster::Image& pixels(double surface) { return gm::graphics::surface(surface)->image; }
  double font_ = -1;
};

}  // namespace morvick::testsupport
