#include "platform/gamemaker/input.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/window.h"

namespace gm {
namespace {

TEST(InputTest, EdgesHoldOnlyInTheFrameOfTheChange) {
  Runner runner;
  runner.start();
  runner.keyPress(vk_f4, 2);     // down in frame 2, up in frame 3
  runner.keyDown(vk_lshift, 2);  // either Shift counts as Shift
  runner.mouseDown(mb_left, 3);
  runner.wheel(1, 3);
  struct Frame {
    bool f4Held, f4Pressed, f4Released, shiftHeld, shiftPressed, leftPressed, leftHeld, wheelUp;
  };
  const Frame frames[] = {
      {false, false, false, false, false, false, false, false},  // 1
      {true, true, false, true, true, false, false, false},      // 2
      {false, false, true, true, false, true, true, true},       // 3
      {false, false, false, true, false, false, true, false},    // 4
  };
  for (const Frame& f : frames) {
    runner.step();
    SCOPED_TRACE("frame " + std::to_string(runner.frame()));
    EXPECT_EQ(keyboard_check(vk_f4), f.f4Held);
    EXPECT_EQ(keyboard_check_pressed(vk_f4), f.f4Pressed);
    EXPECT_EQ(keyboard_check_released(vk_f4), f.f4Released);
    EXPECT_EQ(keyboard_check(vk_shift), f.shiftHeld);
    EXPECT_EQ(keyboard_check_pressed(vk_shift), f.shiftPressed);
    EXPECT_EQ(keyboard_check(vk_anykey), f.f4Held || f.shiftHeld);
    EXPECT_EQ(mouse_check_button_pressed(mb_left), f.leftPressed);
    EXPECT_EQ(mouse_check_button(mb_left), f.leftHeld);
    EXPECT_EQ(mouse_wheel_up(), f.wheelUp);
  }
}

TEST(InputTest, TypedTextAndMouseThroughTheCamera) {
  Runner runner;
  runner.start();
  window_set_size(1280, 720);
  double cam = camera_create_view(0, 0, 640, 360);
  view_set_camera(0, cam);
  camera_set_view_pos(cam, 10.5, 20);
  runner.typeText("ab", 1);
  runner.typeText("c", 2);
  runner.mouseMove(100, 50, 2);
  runner.step(2);
  EXPECT_EQ(keyboard_string, "abc");
  EXPECT_DOUBLE_EQ(mouse_x(), 60.5);  // half-size view: two window pixels per room pixel
  EXPECT_DOUBLE_EQ(mouse_y(), 45);
}

}  // namespace
}  // namespace gm
