/*
 * Gathers pads, keyboard, mouse and other controllers into current and previous states, which the
 * free functions at the end hand to the game. A scan lists the pads first and the other
 * controllers after them, and that order gives both the device indices and the order in which
 * states are filled. A poll serves a pending rescan, moves the current states to previous, then
 * reads pads, keyboard, mouse and controllers in turn; a failure in any but the pads ends it
 * early.
 */
#include "game/core/input_devices.h"

#include <cstdlib>
#include <cstring>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "platform/win32/crt.h"

namespace {

constexpr std::uint8_t kPressed = input::kDown;

bool hasXbox360Name(const std::u16string& name) {
  for (std::u16string_view n : {u"XBOX 360", u"Xbox 360", u"xbox 360"}) {
    if (name.find(n) != std::u16string::npos) return true;
  }
  return false;
}

}  // namespace

// Leaves z and the point of view at 0, which applyControllerRules would take for buttons 19 and
// 20, so a pad's state must not go through those rules.
input::JoystickState joystickFromPad(const input::PadState& pad) {
  input::JoystickState s;
  s.x = pad.thumbLX + 32767;
  // The vertical axes are turned over: a stick pushed fully up (32767) gives 1 and fully down
  // (-32768) gives 65536.
  s.y = 32768 - pad.thumbLY;
  s.rx = pad.thumbRX + 32767;
  s.ry = 32768 - pad.thumbRY;
  for (int b = 0; b <= static_cast<int>(input::PadButton::DpadRight); ++b) {
    if (pad.pressed(static_cast<input::PadButton>(b))) s.buttons[b] = kPressed;
  }
  if (pad.leftTrigger >= 128) s.buttons[18] = kPressed;
  if (pad.rightTrigger >= 128) s.buttons[19] = kPressed;
  // Repeats the directional pad in the slots that applyControllerRules fills from a point of view.
  // The pad's order is up, down, left, right and the slots' order is up, left, down, right, hence
  // 12 before 11.
  s.buttons[20] = s.buttons[10];
  s.buttons[21] = s.buttons[12];
  s.buttons[22] = s.buttons[11];
  s.buttons[23] = s.buttons[13];
  return s;
}

void applyControllerRules(input::JoystickState& s) {
  // One axis stands for both triggers: 16181 presses 19, 16182 to 48384 press neither, and 48385
  // presses 18.
  if (s.z < 16182) s.buttons[19] = kPressed;
  if (s.z >= 48385) s.buttons[18] = kPressed;
  s.rx = 32767;
  s.ry = 32767;
  // Angles are hundredths of a degree clockwise from up, and a diagonal presses both neighbours.
  // Only these eight exact values count, so 1000 or the centred value presses nothing.
  switch (s.pov[0]) {
    case 0: s.buttons[20] = kPressed; break;
    case 4500: s.buttons[20] = s.buttons[23] = kPressed; break;
    case 9000: s.buttons[23] = kPressed; break;
    case 13500: s.buttons[22] = s.buttons[23] = kPressed; break;
    case 18000: s.buttons[22] = kPressed; break;
    case 22500: s.buttons[21] = s.buttons[22] = kPressed; break;
    case 27000: s.buttons[21] = kPressed; break;
    case 31500: s.buttons[20] = s.buttons[21] = kPressed; break;
    default: break;
  }
}

InputDevices_DirectInput::InputDevices_DirectInput(std::unique_ptr<input::Devices> devices)
    : devices_(std::move(devices)) {}

void InputDevices_DirectInput::addZeroedState() {
  controllers_.emplace_back();
  logLine(crt::format("cont size is now %d", controllers_.size()));
}

bool InputDevices_DirectInput::scanDevices() {
  if (!devices_->open()) return false;
  fullScan();
  // Zeroed after the scan, so that the first poll has a previous state with nothing pressed.
  keyboard_ = previousKeyboard_ = {};
  mouse_ = previousMouse_ = {};
  for (ControllerState& c : controllers_) {
    c = {};
    logLine("ZMController call");
  }
  if (directControllers_.empty()) logLine("No dincontrollers detected");
  return true;
}

void InputDevices_DirectInput::fullScan() {
  rescan_ = false;
  logLine("Counting DI Devices");
  attachedCount_ = static_cast<int>(devices_->joysticks().size());
  logLine(crt::format("Counting DI Devices Finished: %d", attachedCount_));

  logLine("Finding XInput controllers");
  // The pad records are rebuilt here, but directControllers_ is only appended to, which is why
  // quickRescan clears it first.
  pads_.clear();
  xinputCount_ = 0;
  for (int user = 0; user < input::kMaxPads; ++user) {
    input::PadState pad;
    if (!devices_->readPad(user, pad)) continue;
    pads_.push_back({u"", user});
    ++xinputCount_;
    addZeroedState();
    logLine(crt::format("XInput detected, slot %d", user));
  }
  logLine("Done finding XInput controllers");

  // The joystick list includes the pads, so a count no higher than theirs leaves no other
  // controller to find. Skipping also leaves the pads unnamed, since enumerate lends the names.
  if (static_cast<int>(pads_.size()) < attachedCount_) {
    logLine("Calling EnumDevices DI1");
    // Controllers with an Xbox 360 name are added in the first pass, so they get lower indices
    // than the rest whatever the system's order.
    enumerate(true);
    logLine("EnumDevices DI1 Finished");
    logLine("Calling EnumDevices DI2");
    enumerate(false);
    logLine("EnumDevices DI2 Finished");
  } else {
    logLine("Skipping DI check - x controllers >= di controllers");
  }
}

bool InputDevices_DirectInput::enumerate(bool xbox360Names) {
  for (const input::JoystickInfo& info : devices_->joysticks()) {
    if (static_cast<int>(directControllers_.size()) >= kMaxControllers) {
      logLine("WARNING: too many controllers detected, max of 4 allowed");
      return false;
    }
    if (info.isPad) {
      // Pads are read by user index; their joystick entries only lend names.
      if (namingCounter_ < static_cast<int>(pads_.size())) pads_[namingCounter_++].name = info.productName;
      continue;
    }
    if (hasXbox360Name(info.productName) != xbox360Names) continue;
    directControllers_.push_back({info.productName, info.id});
    logLine(crt::format("dinc size is now %d, added %ls", directControllers_.size(), info.productName));
    // States are needed for the pads and the listed controllers together: two pads and a first
    // controller need three.
    const std::size_t needed = static_cast<std::size_t>(xinputCount_) + directControllers_.size();
    if (controllers_.size() < needed) {
      logLine(crt::format("dinc size is %d, cont size is %d, fixing..", directControllers_.size(),
                          controllers_.size()));
      while (controllers_.size() < needed) addZeroedState();
    }
  }
  return true;
}

void InputDevices_DirectInput::quickRescan() {
  rescan_ = false;
  devices_->rescan();
  // Capped because the list itself stops at four: with five sticks attached and four listed,
  // nothing counts as changed.
  const int attached = std::min<int>(kMaxControllers, static_cast<int>(devices_->joysticks().size()));
  int answering = 0;
  for (int user = 0; user < input::kMaxPads; ++user) {
    input::PadState pad;
    if (devices_->readPad(user, pad)) ++answering;
  }
  // A single pad, listed or answering, is enough to force the full scan.
  if (pads_.empty() && answering == 0 && attached == static_cast<int>(directControllers_.size())) return;
  directControllers_.clear();
  fullScan();
}

int InputDevices_DirectInput::deviceCount() {
  return static_cast<int>(pads_.size() + directControllers_.size());
}

std::u16string InputDevices_DirectInput::deviceName(int index) {
  if (index >= 0 && index < static_cast<int>(pads_.size())) {
    return pads_[index].name.empty() ? u"XInput Device" : pads_[index].name;
  }
  const int direct = index - static_cast<int>(pads_.size());
  if (direct >= 0 && direct < static_cast<int>(directControllers_.size()))
    return directControllers_[direct].productName;
  return u"ERROR MAYBE?";
}

bool InputDevices_DirectInput::poll() {
  if (rescan_) quickRescan();
  previousKeyboard_ = keyboard_;
  previousMouse_ = mouse_;
  // Copied before any read, so a device that fails to read shows no press or release.
  for (ControllerState& c : controllers_) c.previous = c.current;
  devices_->update();

  // The pads come first: a keyboard or mouse that fails to read still
  // leaves them updated, and whatever was read before a failure stays.
  std::size_t next = 0;
  for (const PadRecord& p : pads_) {
    input::PadState pad;
    // A pad that does not answer is skipped; the later ones move down.
    if (devices_->readPad(p.user, pad) && next < controllers_.size()) {
      controllers_[next++].current = joystickFromPad(pad);
    }
  }
  input::KeyboardState keys;
  if (!devices_->readKeyboard(keys)) return true;
  keyboard_ = keys;
  input::MouseState mouse;
  if (!devices_->readMouse(mouse)) return true;
  mouse_ = mouse;
  // Goes on from the slot after the last pad that answered, so a silent pad moves these down too.
  for (const DirectController& d : directControllers_) {
    input::JoystickState state;
    if (!devices_->readJoystick(d.device, state)) return true;
    applyControllerRules(state);
    if (next < controllers_.size()) controllers_[next++].current = state;
  }
  return false;
}

namespace {
InputDevices* platformInput() { return platform ? platform->getInput() : nullptr; }
}  // namespace

int controllerCount() {
  InputDevices* in = platformInput();
  return in ? in->deviceCount() : 0;
}

std::u16string controllerName(int index) {
  InputDevices* in = platformInput();
  return in ? in->deviceName(index) : u"ERROR MAYBE?";
}

void copyKeyboardState(std::uint8_t* current, std::uint8_t* previous) {
  const InputDevices* in = platformInput();
  if (!in) return;
  // The whole key array is copied, so a buffer that is not null must have room for all of it.
  if (current) std::memcpy(current, in->keyboard().keys.data(), in->keyboard().keys.size());
  if (previous) std::memcpy(previous, in->previousKeyboard().keys.data(), in->previousKeyboard().keys.size());
}

void copyControllerState(int index, input::JoystickState* current, input::JoystickState* previous) {
  const InputDevices* in = platformInput();
  if (!in || index < 0 || index >= static_cast<int>(in->controllerStates().size())) return;
  const auto& c = in->controllerStates()[index];
  if (current) *current = c.current;
  if (previous) *previous = c.previous;
}

bool controllerChanged(int index) {
  const InputDevices* in = platformInput();
  if (!in || index < 0 || index >= static_cast<int>(in->controllerStates().size())) return false;
  const auto& [now, before] = in->controllerStates()[index];
  // A difference of exactly 1000 is still no change, while 1001 is. Point-of-view moves show only
  // through buttons 20 to 23.
  auto moved = [](std::int32_t a, std::int32_t b) { return std::abs(a - b) > 1000; };
  return moved(now.x, before.x) || moved(now.y, before.y) || moved(now.z, before.z) ||
         moved(now.rx, before.rx) || moved(now.ry, before.ry) || moved(now.rz, before.rz) ||
         moved(now.sliders[0], before.sliders[0]) || now.buttons != before.buttons;
}
