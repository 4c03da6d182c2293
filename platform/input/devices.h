// The input devices the game reads: keyboard, mouse, up to four game pads
// (by user index 0-3) and the attached game controllers as joysticks. Two
// kinds: the real devices through SDL, and scripted ones whose states a test
// or a headless run sets per frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/input/states.h"

union SDL_Event;

namespace input {

inline constexpr int kMaxPads = 4;

class Devices {
 public:
  virtual ~Devices() = default;

  // Makes the keyboard and the mouse ready; false when they cannot be.
  virtual bool open() = 0;
  // Takes this poll's states; called once a frame before the reads.
  virtual void update() = 0;
  // Looks for attached devices again (after a device-change notice).
  virtual void rescan() = 0;
  // Sees the window's events (the mouse wheel comes only as events).
  virtual void handleEvent(const SDL_Event&) {}

  // Each read is false when the device could not be read.
  virtual bool readKeyboard(KeyboardState& out) = 0;
  virtual bool readMouse(MouseState& out) = 0;
  // False when no pad answers at that user index.
  virtual bool readPad(int user, PadState& out) = 0;
  virtual std::vector<JoystickInfo> joysticks() = 0;
  virtual bool readJoystick(int id, JoystickState& out) = 0;
};

// SDL's keyboard, mouse, game controllers (the pads, the first four in device
// order) and joysticks. Needs SDL's video started for keyboard and mouse.
std::unique_ptr<Devices> createSdlDevices();

// A joystick reading from SDL's axes, hats and buttons, in the game's shape:
// axes + 32768, the first eight axes as x, y, z, rx, ry, rz and the sliders,
// hats as point-of-view values.
JoystickState joystickStateFrom(const std::int16_t* axes, int axisCount, const std::uint8_t* hats,
                                int hatCount, const std::uint8_t* buttons, int buttonCount);

}  // namespace input
