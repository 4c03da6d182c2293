// The action state of one player (or of the menu input): 64 flags saying
// which game actions are held, were held in the previous frame, or were
// pressed this frame, read from the keyboard or one controller through the
// player's key bindings.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/options.h"
#include "platform/input/states.h"

// The controller buttons a binding can name: the joystick state's buttons.
inline constexpr int kControllerButtonCount =
    static_cast<int>(std::tuple_size_v<decltype(input::JoystickState::buttons)>);

// The defaults of the key bindings: {key code, controller button} per action.
inline constexpr std::int32_t kDefaultKeyBindings[KeyBindings::kActions][2] = {
    {200, 20}, {208, 22}, {203, 21}, {205, 23}, {32, 2}, {57, 0}, {16, 3},  {17, 4}, {18, 18},
    {33, 5},   {30, 1},   {15, 4},   {57, 0},   {44, 1}, {1, 7},  {19, 19}, {20, 9}};

// The action thresholds of a controller from a dead zone in percent.
struct AxisThresholds {
  std::int32_t t, t2, t3;
};
AxisThresholds axisThresholds(int deadZonePercent);

class Controls {
 public:
  static constexpr int kFieldCount = 64;

  // The flags other subsystems read by name; the rest by number.
  enum Field : int {
    kLeft = 0,
    kLeftBefore = 1,
    kRight = 2,
    kRightBefore = 3,
    kUpBefore = 4,
    kDownBefore = 5,
    kUp = 6,
    kUpFirm = 7,
    kDownFirm = 8,
    kDown = 9,
    kAttack = 14,
    kAttackBefore = 15,
    kSlot1 = 18,
    kSlot2 = 19,
    kSlot3 = 20,
    kSlot1Before = 21,
    kSlot2Before = 22,
    kSlot3Before = 23,
    kSlot4 = 31,
    kSlot4Before = 32,
    kShiftCtrlPPressed = 41,
    kConfirmPressed = 50,
    kConfirmBefore = 51,
    kBackPressed = 52,
    kPausePressed = 54,
    kCtrlP = 60,
    kCtrlPBefore = 61,
  };

  // Axis centres of the two players: 32768, or 0 with the centred-axis switch.
  static std::array<std::int32_t, 2> axisCentre;

  // Sets the axis centres from the options and clears the state.
  Controls();

  void clear();
  // `current` and `previous` are 256-byte keyboard states (bit 7 = down).
  void readKeyboard(const std::uint8_t* current, const std::uint8_t* previous, const KeyBindings& bindings,
                    int player);
  void readPad(const input::JoystickState& current, const input::JoystickState& previous,
               const KeyBindings& bindings, int player);
  // OR the presses of a device into the state (the menu input record).
  void accumulateKeyboard(const std::uint8_t* current, const std::uint8_t* previous,
                          const KeyBindings& bindings, int player);
  void accumulatePad(const input::JoystickState& current, const input::JoystickState& previous,
                     const KeyBindings& bindings, int player);

  // Slot 0-3 of the held slot button, or -1.
  int heldSlotButton(int player, bool blocking, bool single, bool fourSlots) const;
  int prevHeldSlotButton(int player, bool single, bool fourSlots) const;
  // 0 attack, 1 and 2 the first two slots (when asked), or -1.
  int heldAttackButton(int player, bool withSlots) const;

  bool operator[](int field) const { return fields[static_cast<std::size_t>(field)]; }

  std::array<bool, kFieldCount> fields{};
  std::int32_t verticalDeflection = 0, horizontalDeflection = 0;
  float rightStickX = 0, rightStickY = 0;
};

// The menu input record: cleared and filled from every device by each menu
// step; the start-up sets it from the options.
inline Controls menuInput;
