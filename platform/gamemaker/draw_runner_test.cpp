// Drawing inside a running room: the application surface across the draw
// phase, the frame picture, and drawing from other events.
#include <gtest/gtest.h>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"

namespace gm {
namespace {

double grabbed = -1;    // what the front object copied of the frame so far
double offscreen = -1;  // drawn from an alarm
double cameraHandle = -1;

// Deepest: paints the room's top-left 4 x 4 pixels (room coordinates) red.
class objBackPainter : public Object<objBackPainter> {
 public:
  void draw() override {
    draw_set_colour(255);
    draw_rectangle(100, 50, 103, 53);
  }
};

// In front: copies what is already in the application surface, mid-draw,
// and draws it back twice as large beside it.
class objFrontCopier : public Object<objFrontCopier> {
 public:
  void draw() override {
    if (grabbed < 0) grabbed = surface_create(4, 4);
    surface_copy_part(grabbed, 0, 0, application_surface, 0, 0, 4, 4);
    draw_surface_ext(grabbed, 110, 50, 2, 2, 0, c_white, 1);
  }
};

// Draws in GUI coordinates: half the window's size, whatever the camera.
class objGuiDrawer : public Object<objGuiDrawer> {
 public:
  void drawGui() override {
    draw_set_colour(c_white);
    draw_rectangle(1, 1, 1, 1);
  }
};

// Draws into a surface from an alarm, with draw events off.
class objAlarmDrawer : public Object<objAlarmDrawer> {
 public:
  void create() override {
    draw_enable_drawevent(false);
    alarm_set(0, 1);
  }
  void alarm(int) override {
    offscreen = surface_create(2, 2);
    surface_set_target(offscreen);
    draw_clear_alpha(c_white, 1);
    surface_reset_target();
  }
};

class DrawRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    room_clear_instances();
    grabbed = offscreen = cameraHandle = -1;
  }
  void TearDown() override { room_clear_instances(); }
  static std::uint32_t at(const Pixels& p, int x, int y) {
    return p
        .argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
  }
};

TEST_F(DrawRunnerTest, TheApplicationSurfaceHoldsTheFrameSoFar) {
  room_add_instance<objBackPainter>(0, 0, 0, 100);
  room_add_instance<objFrontCopier>(0, 0, 0, 0);
  Runner runner;
  runner.start();
  view_set_camera(0, camera_create_view(100, 50, window_get_width(), window_get_height()));
  runner.step(2);
  const Pixels& frame = runner.lastFrame();
  ASSERT_EQ(frame.width, window_get_width());
  ASSERT_EQ(frame.height, window_get_height());
  EXPECT_EQ(at(frame, 0, 0), 0xFFFF0000u);   // room (100, 50) at pixel (0, 0)
  EXPECT_EQ(at(frame, 4, 0), 0xFF000000u);   // the background
  EXPECT_EQ(at(frame, 17, 7), 0xFFFF0000u);  // the zoomed copy: 10..17 x 0..7
  EXPECT_EQ(at(frame, 18, 0), 0xFF000000u);
}

TEST_F(DrawRunnerTest, GuiDrawingIgnoresTheCamera) {
  room_add_instance<objGuiDrawer>(0);
  Runner runner;
  runner.start();
  view_set_camera(0, camera_create_view(100, 50, window_get_width(), window_get_height()));
  display_set_gui_size(window_get_width() / 2, window_get_height() / 2);
  runner.step(1);
  const Pixels& frame = runner.lastFrame();
  EXPECT_EQ(at(frame, 2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 4, 4), 0xFF000000u);
}

TEST_F(DrawRunnerTest, DrawingFromAlarmsWithDrawEventsOff) {
  room_add_instance<objAlarmDrawer>(0);
  Runner runner;
  runner.start();
  runner.step(2);
  EXPECT_TRUE(runner.lastFrame().argb.empty());  // no frame was drawn
  ASSERT_TRUE(surface_exists(offscreen));
  EXPECT_EQ(graphics::surface(offscreen)->image.at(1, 1), raster::rgba(255, 255, 255));
}

}  // namespace
}  // namespace gm
