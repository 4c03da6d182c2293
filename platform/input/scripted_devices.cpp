#include "platform/input/scripted_devices.h"

namespace input {

void ScriptedDevices::at(int frame, std::function<void(ScriptState&)> change) {
  changes_.emplace(frame, std::move(change));
}

void ScriptedDevices::keyDown(int frame, int code) {
  at(frame, [code](ScriptState& s) { s.keyboard.keys[static_cast<std::size_t>(code) & 0xFF] = kDown; });
}

void ScriptedDevices::keyUp(int frame, int code) {
  at(frame, [code](ScriptState& s) { s.keyboard.keys[static_cast<std::size_t>(code) & 0xFF] = 0; });
}

void ScriptedDevices::padButton(int frame, int user, PadButton button, bool down) {
  at(frame, [=](ScriptState& s) {
    auto& pad = s.pads.at(static_cast<std::size_t>(user));
    if (!pad) pad = PadState{};
    pad->set(button, down);
  });
}

void ScriptedDevices::update() {
  ++frame_;
  state_.mouse.x = state_.mouse.y = state_.mouse.wheel = 0;
  state_.readsFail = false;
  const auto [first, last] = changes_.equal_range(frame_);
  for (auto it = first; it != last; ++it) it->second(state_);
}

bool ScriptedDevices::readKeyboard(KeyboardState& out) {
  if (state_.readsFail) return false;
  out = state_.keyboard;
  return true;
}

bool ScriptedDevices::readMouse(MouseState& out) {
  if (state_.readsFail) return false;
  out = state_.mouse;
  return true;
}

bool ScriptedDevices::readPad(int user, PadState& out) {
  if (user < 0 || user >= kMaxPads || state_.readsFail) return false;
  const auto& pad = state_.pads[static_cast<std::size_t>(user)];
  if (!pad) return false;
  out = *pad;
  return true;
}

std::vector<JoystickInfo> ScriptedDevices::joysticks() {
  std::vector<JoystickInfo> out;
  for (const auto& j : state_.joysticks) out.push_back(j.info);
  return out;
}

bool ScriptedDevices::readJoystick(int id, JoystickState& out) {
  if (state_.readsFail) return false;
  for (const auto& j : state_.joysticks) {
    if (j.info.id == id) {
      out = j.state;
      return true;
    }
  }
  return false;
}

}  // namespace input
