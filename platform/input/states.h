// Device states in the shapes the game reads: a keyboard of 256 key codes
// (bit 7 set while down), a mouse, the 80-byte joystick record, and the
// state of a game pad.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace input {

inline constexpr std::uint8_t kDown = 0x80;

struct KeyboardState {
  std::array<std::uint8_t, 256> keys{};
  bool down(int code) const { return (keys[static_cast<std::size_t>(code) & 0xFF] & kDown) != 0; }
  bool operator==(const KeyboardState&) const = default;
};

// Movement since the last poll; the wheel counts 120 a notch.
struct MouseState {
  std::int32_t x = 0, y = 0, wheel = 0;
  std::array<std::uint8_t, 4> buttons{};  // left, right, middle, fourth
  bool operator==(const MouseState&) const = default;
};

// Axes run 0 .. 65535 with 32768 at rest; point-of-view values are
// hundredths of degrees clockwise from up, or kPovCentred.
inline constexpr std::uint32_t kPovCentred = 0xFFFFFFFF;
struct JoystickState {
  std::int32_t x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
  std::array<std::int32_t, 2> sliders{};
  std::array<std::uint32_t, 4> pov{};
  std::array<std::uint8_t, 32> buttons{};
  bool operator==(const JoystickState&) const = default;
};
static_assert(sizeof(JoystickState) == 80);

// Game pad buttons, numbered as the game numbers its pad buttons.
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  LeftThumb,
  RightThumb,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// Thumb sticks run -32768 .. 32767 with up and right positive; triggers
// 0 .. 255.
struct PadState {
  std::uint16_t buttons = 0;  // bit n = PadButton n
  std::uint8_t leftTrigger = 0, rightTrigger = 0;
  std::int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;

  bool pressed(PadButton b) const { return (buttons >> static_cast<int>(b)) & 1; }
  void set(PadButton b, bool down) {
    const auto bit = static_cast<std::uint16_t>(1u << static_cast<int>(b));
    buttons = static_cast<std::uint16_t>(down ? buttons | bit : buttons & ~bit);
  }
  bool operator==(const PadState&) const = default;
};

// An attached game controller as the joystick interface lists it. Game pads
// are listed too (flagged), as the system lists them, so that the game can
// take their names for its pad records.
struct JoystickInfo {
  int id = 0;  // stays the same while the device stays attached
  std::u16string productName;
  bool isPad = false;
};

}  // namespace input
