// The devices the game reads: the keyboard, the mouse and up to four game
// pads plus up to four other game controllers. Every controller is kept as a
// joystick state of this poll and of the previous one, pads converted into
// that layout, so that readers can see presses and releases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/devices.h"
#include "platform/input/states.h"

class InputDevices {
 public:
  struct ControllerState {
    input::JoystickState current, previous;
  };

  virtual ~InputDevices() = default;
  // True when the keyboard and the mouse are ready.
  virtual bool scanDevices() = 0;
  virtual int deviceCount() = 0;
  virtual std::u16string deviceName(int index) = 0;
  // False when every device was read; true when one failed (the states not
  // read stay as they were).
  virtual bool poll() = 0;

  const input::KeyboardState& keyboard() const { return keyboard_; }
  const input::KeyboardState& previousKeyboard() const { return previousKeyboard_; }
  const input::MouseState& mouse() const { return mouse_; }
  const input::MouseState& previousMouse() const { return previousMouse_; }
  const std::vector<ControllerState>& controllerStates() const { return controllers_; }

 protected:
  input::MouseState mouse_, previousMouse_;
  input::KeyboardState keyboard_, previousKeyboard_;
  std::vector<ControllerState> controllers_;
};

// Game pads (by user index 0-3) and the other attached game controllers of
// the platform's input layer.
class InputDevices_DirectInput : public InputDevices {
 public:
  static constexpr int kMaxControllers = 4;

  explicit InputDevices_DirectInput(std::unique_ptr<input::Devices> devices);

  bool scanDevices() override;
  int deviceCount() override;
  std::u16string deviceName(int index) override;
  bool poll() override;

  // A device-change notice or a menu page asks for the controller list again.
  void requestRescan() { rescan_ = true; }
  bool rescanRequested() const { return rescan_; }
  input::Devices& devices() { return *devices_; }

 private:
  struct DirectController {
    std::u16string productName;
    int device = 0;
  };
  struct PadRecord {
    std::u16string name;  // empty until a controller lends its product name
    int user = 0;
  };

  void fullScan();
  void quickRescan();
  // False when the enumeration stopped (too many controllers).
  bool enumerate(bool xbox360Names);
  void addZeroedState();

  std::unique_ptr<input::Devices> devices_;
  bool rescan_ = false;
  int xinputCount_ = 0;
  int namingCounter_ = 0;  // never reset: see deviceName
  std::vector<DirectController> directControllers_;
  std::vector<PadRecord> pads_;
  int attachedCount_ = 0;
};

// A pad's state in the joystick layout the game reads.
input::JoystickState joystickFromPad(const input::PadState& pad);
// The trigger, right-stick and point-of-view rules for a plain controller.
void applyControllerRules(input::JoystickState& state);

// The game's reads, through the platform object's input devices.
int controllerCount();
std::u16string controllerName(int index);
void copyKeyboardState(std::uint8_t* current, std::uint8_t* previous);
// Out-of-range indices copy nothing and report no change.
void copyControllerState(int index, input::JoystickState* current, input::JoystickState* previous);
bool controllerChanged(int index);
