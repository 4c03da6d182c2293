// Devices whose states are scripted per frame, for headless runs and tests.
// A change scripted for frame N takes effect at the Nth update (the first
// update is frame 0) and holds until changed again; mouse movement and wheel
// last for their frame only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/devices.h"

namespace input {

struct ScriptedJoystick {
  JoystickInfo info;
  JoystickState state;
};

struct ScriptState {
  KeyboardState keyboard;
  MouseState mouse;
  std::array<std::optional<PadState>, kMaxPads> pads;  // empty: no pad at that index
  std::vector<ScriptedJoystick> joysticks;
  bool readsFail = false;   // every read of this frame fails, as with a lost device
  bool mouseFails = false;  // only the mouse's read of this frame fails
};

class ScriptedDevices : public Devices {
 public:
  explicit ScriptedDevices(bool openSucceeds = true) : openSucceeds_(openSucceeds) {}

  void at(int frame, std::function<void(ScriptState&)> change);
  // Adds the changes of a text script, one per line ("#" starts a comment):
  //   FRAME key CODE down|up
  //   FRAME mouse move DX DY | mouse wheel D | mouse button 0-3 down|up
  //   FRAME pad USER connect|disconnect
  //   FRAME pad USER BUTTON down|up       (A B X Y LeftShoulder ... DpadRight)
  //   FRAME pad USER stick left|right X Y | pad USER trigger left|right 0-255
  //   FRAME fail                          (every read of that frame fails)
  // False with `error` naming the line when a line is wrong; nothing of a
  // wrong script is added.
  bool loadScript(std::string_view text, std::string& error);
  void keyDown(int frame, int code);
  void keyUp(int frame, int code);
  void padButton(int frame, int user, PadButton button, bool down);

  // The frame of the last update; -1 before the first.
  int frame() const { return frame_; }
  int rescans() const { return rescans_; }

  bool open() override { return openSucceeds_; }
  void update() override;
  void rescan() override { ++rescans_; }
  bool readKeyboard(KeyboardState& out) override;
  bool readMouse(MouseState& out) override;
  bool readPad(int user, PadState& out) override;
  std::vector<JoystickInfo> joysticks() override;
  bool readJoystick(int id, JoystickState& out) override;

 private:
  bool openSucceeds_;
  std::multimap<int, std::function<void(ScriptState&)>> changes_;
  ScriptState state_;
  int frame_ = -1;
  int rescans_ = 0;
};

}  // namespace input
