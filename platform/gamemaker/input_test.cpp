#include "platform/gamemaker/input.h"

#include <gtest/gtest.h>

#include <string>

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

// A click whose press and release arrive before one frame runs is held and
// pressed in that frame and released in the next; a release in a later frame
// is seen at once.
TEST(InputTest, AClickWithinOneFrameIsPressedThenReleased) {
  Runner runner;
  runner.start();
  runner.mouseDown(mb_left, 2);
  runner.mouseUp(mb_left, 2);  // a quick tap
  runner.mouseDown(mb_right, 2);
  runner.mouseUp(mb_right, 3);  // an ordinary click
  runner.mouseDown(mb_left, 5);
  runner.mouseUp(mb_left, 5);
  runner.mouseDown(mb_left, 5);  // down again before the frame: one press, still held
  runner.mouseUp(mb_left, 7);
  struct Frame {
    bool leftHeld, leftPressed, leftReleased, rightHeld, rightPressed, rightReleased;
  };
  const Frame frames[] = {
      {false, false, false, false, false, false},  // 1
      {true, true, false, true, true, false},      // 2
      {false, false, true, false, false, true},    // 3
      {false, false, false, false, false, false},  // 4
      {true, true, false, false, false, false},    // 5
      {true, false, false, false, false, false},   // 6
      {false, false, true, false, false, false},   // 7
      {false, false, false, false, false, false},  // 8
  };
  for (const Frame& f : frames) {
    runner.step();
    SCOPED_TRACE("frame " + std::to_string(runner.frame()));
    EXPECT_EQ(mouse_check_button(mb_left), f.leftHeld);
    EXPECT_EQ(mouse_check_button_pressed(mb_left), f.leftPressed);
    EXPECT_EQ(mouse_check_button_released(mb_left), f.leftReleased);
    EXPECT_EQ(mouse_check_button(mb_right), f.rightHeld);
    EXPECT_EQ(mouse_check_button_pressed(mb_right), f.rightPressed);
    EXPECT_EQ(mouse_check_button_released(mb_right), f.rightReleased);
    EXPECT_EQ(mouse_check_button(mb_any), f.leftHeld || f.rightHeld);
  }
}

// A cleared button reads as up until it is pressed again: its release, in the
// same frame as the press or later, is no release of anyone else's.
TEST(InputTest, AClearedButtonStaysUpUntilItIsPressedAgain) {
  Runner runner;
  runner.start();
  runner.mouseDown(mb_left, 2);  // cleared in frame 2, released in frame 4
  runner.mouseUp(mb_left, 4);
  runner.mouseDown(mb_right, 2);  // a tap, cleared in its frame
  runner.mouseUp(mb_right, 2);
  runner.mouseDown(mb_left, 6);  // a press of its own
  runner.mouseUp(mb_left, 7);
  struct Frame {
    bool leftHeld, leftPressed, leftReleased, rightHeld, rightReleased;
  };
  const Frame frames[] = {
      {false, false, false, false, false},  // 1
      {false, false, false, false, false},  // 2, cleared
      {false, false, false, false, false},  // 3
      {false, false, false, false, false},  // 4
      {false, false, false, false, false},  // 5
      {true, true, false, false, false},    // 6
      {false, false, true, false, false},   // 7
  };
  for (const Frame& f : frames) {
    runner.step();
    if (runner.frame() == 2) {
      ASSERT_TRUE(mouse_check_button_pressed(mb_left));
      ASSERT_TRUE(mouse_check_button_pressed(mb_right));
      mouse_clear(mb_left);
      mouse_clear(mb_right);
    }
    SCOPED_TRACE("frame " + std::to_string(runner.frame()));
    EXPECT_EQ(mouse_check_button(mb_left), f.leftHeld);
    EXPECT_EQ(mouse_check_button_pressed(mb_left), f.leftPressed);
    EXPECT_EQ(mouse_check_button_released(mb_left), f.leftReleased);
    EXPECT_EQ(mouse_check_button(mb_right), f.rightHeld);
    EXPECT_EQ(mouse_check_button_released(mb_right), f.rightReleased);
  }
}

// A key tapped before one frame runs is held and pressed in that frame, with
// its text, and released in the next, as a quick click is: text fields take
// typed text only in a frame where a key is down.
TEST(InputTest, AKeyTappedWithinOneFrameIsPressedThenReleased) {
  Runner runner;
  runner.start();
  runner.keyDown('K', 2);
  runner.typeText("k", 2);
  runner.keyUp('K', 2);  // a quick tap
  runner.keyDown('Z', 4);
  runner.keyUp('Z', 4);
  runner.keyDown('Z', 4);  // down again before the frame: one press, still held
  runner.keyUp('Z', 6);
  struct Frame {
    bool kHeld, kPressed, kReleased, zHeld, zPressed, zReleased;
  };
  const Frame frames[] = {
      {false, false, false, false, false, false},  // 1
      {true, true, false, false, false, false},    // 2
      {false, false, true, false, false, false},   // 3
      {false, false, false, true, true, false},    // 4
      {false, false, false, true, false, false},   // 5
      {false, false, false, false, false, true},   // 6
      {false, false, false, false, false, false},  // 7
  };
  for (const Frame& f : frames) {
    runner.step();
    SCOPED_TRACE("frame " + std::to_string(runner.frame()));
    EXPECT_EQ(keyboard_check('K'), f.kHeld);
    EXPECT_EQ(keyboard_check_pressed('K'), f.kPressed);
    EXPECT_EQ(keyboard_check_released('K'), f.kReleased);
    EXPECT_EQ(keyboard_check('Z'), f.zHeld);
    EXPECT_EQ(keyboard_check_pressed('Z'), f.zPressed);
    EXPECT_EQ(keyboard_check_released('Z'), f.zReleased);
    EXPECT_EQ(keyboard_check(vk_anykey), f.kHeld || f.zHeld);
    if (runner.frame() == 2) {
      EXPECT_EQ(keyboard_string, "k");
    }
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
