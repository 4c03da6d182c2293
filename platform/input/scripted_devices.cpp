/*
 * Plays back device states from a timetable of changes instead of real hardware. Changes from code
 * and from text scripts all end up as functions in one multimap keyed by frame; update() steps the
 * frame and runs that frame's functions on the shared state, and the read methods copy out of it.
 * Changes must therefore be queued before the update that reaches their frame.
 */
#include "platform/input/scripted_devices.h"

#include <charconv>
#include <sstream>

namespace input {

// Changes for the same frame run in the order they were added, as a multimap keeps equal keys in
// insertion order. One queued for a frame already reached is never run.
void ScriptedDevices::at(int frame, std::function<void(ScriptState&)> change) {
  changes_.emplace(frame, std::move(change));
}

namespace {

// The index is cast to PadButton in parseLine, so the order must match the enum: "Start" at 7 is
// PadButton::Start.
constexpr const char* kButtonNames[] = {
    "A",     "B",         "X",          "Y",      "LeftShoulder", "RightShoulder", "Back",
    "Start", "LeftThumb", "RightThumb", "DpadUp", "DpadDown",     "DpadLeft",      "DpadRight"};

// The whole word must be a number, so "57x" fails. When the range test fails, out already holds
// the rejected value; callers use it only on success.
bool toInt(const std::string& s, int& out, int lo, int hi) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

bool downOrUp(const std::string& s, bool& down) {
  down = s == "down";
  return down || s == "up";
}

// One script line as a change, or nothing when it is wrong.
std::function<void(ScriptState&)> parseLine(const std::vector<std::string>& w) {
  int a = 0, b = 0, c = 0;
  bool down = false;
  const std::size_t n = w.size();
  if (n == 1 && w[0] == "fail") return [](ScriptState& s) { s.readsFail = true; };
  if (n == 3 && w[0] == "key" && toInt(w[1], a, 0, 255) && downOrUp(w[2], down)) {
    return [a, down](ScriptState& s) { s.keyboard.keys[static_cast<std::size_t>(a)] = down ? kDown : 0; };
  }
  if (n >= 2 && w[0] == "mouse") {
    if (n == 4 && w[1] == "move" && toInt(w[2], a, -100000, 100000) && toInt(w[3], b, -100000, 100000)) {
      return [a, b](ScriptState& s) {
        s.mouse.x = a;
        s.mouse.y = b;
      };
    }
    if (n == 3 && w[1] == "wheel" && toInt(w[2], a, -100000, 100000)) {
      return [a](ScriptState& s) { s.mouse.wheel = a; };
    }
    if (n == 4 && w[1] == "button" && toInt(w[2], a, 0, 3) && downOrUp(w[3], down)) {
      return [a, down](ScriptState& s) { s.mouse.buttons[static_cast<std::size_t>(a)] = down ? kDown : 0; };
    }
    return nullptr;
  }
  // Testing n first keeps w[0] and w[1] from being read on a line that holds only a frame number.
  if (n < 3 || w[0] != "pad" || !toInt(w[1], a, 0, kMaxPads - 1)) return nullptr;
  const auto user = static_cast<std::size_t>(a);
  // Captures are by value because the change runs after this function has returned. A pad not yet
  // present is plugged in with nothing pressed.
  auto onPad = [user](auto change) {
    return [user, change](ScriptState& s) {
      if (!s.pads[user]) s.pads[user] = PadState{};
      change(*s.pads[user]);
    };
  };
  if (n == 3 && w[2] == "connect") return onPad([](PadState&) {});
  if (n == 3 && w[2] == "disconnect") return [user](ScriptState& s) { s.pads[user].reset(); };
  if (n == 6 && w[2] == "stick" && (w[3] == "left" || w[3] == "right") && toInt(w[4], b, -32768, 32767) &&
      toInt(w[5], c, -32768, 32767)) {
    const bool left = w[3] == "left";
    return onPad([left, b, c](PadState& p) {
      (left ? p.thumbLX : p.thumbRX) = static_cast<std::int16_t>(b);
      (left ? p.thumbLY : p.thumbRY) = static_cast<std::int16_t>(c);
    });
  }
  if (n == 5 && w[2] == "trigger" && (w[3] == "left" || w[3] == "right") && toInt(w[4], b, 0, 255)) {
    const bool left = w[3] == "left";
    return onPad(
        [left, b](PadState& p) { (left ? p.leftTrigger : p.rightTrigger) = static_cast<std::uint8_t>(b); });
  }
  if (n == 4 && downOrUp(w[3], down)) {
    for (int i = 0; i < static_cast<int>(std::size(kButtonNames)); ++i) {
      if (w[2] == kButtonNames[i]) {
        return onPad([i, down](PadState& p) { p.set(static_cast<PadButton>(i), down); });
      }
    }
  }
  return nullptr;
}

}  // namespace

bool ScriptedDevices::loadScript(std::string_view text, std::string& error) {
  // Changes wait here until the last line has parsed, so a wrong line can return without having
  // touched changes_.
  std::vector<std::pair<int, std::function<void(ScriptState&)>>> parsed;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // The comment is cut before splitting, so a line holding only a comment has no words and is
    // skipped, though it still counts in lineNo.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    int frame = 0;
    std::function<void(ScriptState&)> change;
    if (toInt(w[0], frame, 0, 1 << 30)) change = parseLine({w.begin() + 1, w.end()});
    if (!change) {
      error = "input script line " + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
      return false;
    }
    parsed.emplace_back(frame, std::move(change));
  }
  for (auto& [frame, change] : parsed) at(frame, std::move(change));
  return true;
}

void ScriptedDevices::keyDown(int frame, int code) {
  at(frame, [code](ScriptState& s) { s.keyboard.keys[static_cast<std::size_t>(code) & 0xFF] = kDown; });
}

void ScriptedDevices::keyUp(int frame, int code) {
  at(frame, [code](ScriptState& s) { s.keyboard.keys[static_cast<std::size_t>(code) & 0xFF] = 0; });
}

void ScriptedDevices::padButton(int frame, int user, PadButton button, bool down) {
  at(frame, [=](ScriptState& s) {
    // at() throws std::out_of_range for a bad user, and does so in the update that runs the
    // change, not in padButton. Even a release plugs the pad in.
    auto& pad = s.pads.at(static_cast<std::size_t>(user));
    if (!pad) pad = PadState{};
    pad->set(button, down);
  });
}

// The frame moves first, from -1 to 0 on the first call. The per-frame values are cleared before
// the changes run, as clearing afterwards would wipe what this frame's script sets; keys, mouse
// buttons, pads and joysticks carry over.
void ScriptedDevices::update() {
  ++frame_;
  state_.mouse.x = state_.mouse.y = state_.mouse.wheel = 0;
  state_.readsFail = state_.mouseFails = false;
  const auto [first, last] = changes_.equal_range(frame_);
  for (auto it = first; it != last; ++it) it->second(state_);
}

bool ScriptedDevices::readKeyboard(KeyboardState& out) {
  if (state_.readsFail) return false;
  out = state_.keyboard;
  return true;
}

bool ScriptedDevices::readMouse(MouseState& out) {
  if (state_.readsFail || state_.mouseFails) return false;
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

// Still answers in a frame where reads fail; only the states are withheld.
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
