/*
 * Reads keyboard, mouse, pads and joysticks through SDL and converts them to the game's state
 * records. Key presses and wheel turns come in through handleEvent() and are held until the next
 * poll or read. open() comes first, then in each frame handleEvent() for the waiting events,
 * update(), and the reads after it. Pads are opened by rescan(), other joysticks on their first
 * read.
 */
#include <SDL.h>

#include <array>
#include <map>

#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/win32/crt.h"

namespace input {

JoystickState joystickStateFrom(const std::int16_t* axes, int axisCount, const std::uint8_t* hats,
                                int hatCount, const std::uint8_t* buttons, int buttonCount) {
  JoystickState s;
  std::int32_t* const axisSlots[8] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz, &s.sliders[0], &s.sliders[1]};
  // Signed SDL values move up by 32768: -32768 gives 0 and 32767 gives 65535. A missing axis
  // counts as 0 and so rests at 32768, not at the field's default of 0, which is one end of the
  // range.
  for (int i = 0; i < 8; ++i) *axisSlots[i] = 32768 + (i < axisCount ? axes[i] : 0);
  for (int i = 0; i < 4; ++i) {
    // Hats beyond hatCount, and values outside the eight directions, stay centred. This must be
    // written out, since the field's default of 0 means straight up.
    std::uint32_t pov = kPovCentred;
    if (i < hatCount) {
      switch (hats[i]) {
        case SDL_HAT_UP: pov = 0; break;
        case SDL_HAT_RIGHTUP: pov = 4500; break;
        case SDL_HAT_RIGHT: pov = 9000; break;
        case SDL_HAT_RIGHTDOWN: pov = 13500; break;
        case SDL_HAT_DOWN: pov = 18000; break;
        case SDL_HAT_LEFTDOWN: pov = 22500; break;
        case SDL_HAT_LEFT: pov = 27000; break;
        case SDL_HAT_LEFTUP: pov = 31500; break;
        default: break;
      }
    }
    s.pov[static_cast<std::size_t>(i)] = pov;
  }
  for (int i = 0; i < 32 && i < buttonCount; ++i)
    s.buttons[static_cast<std::size_t>(i)] = buttons[i] ? kDown : 0;
  return s;
}

namespace {

class SdlDevices : public Devices {
 public:
  // The handles are closed while the subsystem that owns them still runs. SDL counts starts, so
  // only a successful one is paired with a quit.
  ~SdlDevices() override {
    closeAll();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  }

  bool open() override {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
    // A failed controller start does not fail open(): keyboard and mouse can still be read, and
    // started_ keeps the device scans from running.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    // Relative movement is what the game reads; the cursor stays where it is.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    rescan();
    return true;
  }

  void update() override {
    if (started_) {
      SDL_GameControllerUpdate();
      SDL_JoystickUpdate();
    }
    // Moving the presses here, rather than clearing them on a read, lets several reads in one
    // frame agree. A press that arrives later waits for the next update.
    tapped_ = pressedSincePoll_;
    pressedSincePoll_ = {};
  }

  void rescan() override {
    closeAll();
    if (!started_) return;
    // Positions in pads_ are the user numbers. Devices that are no pads or fail to open take none,
    // so a pad at SDL index 1 behind a plain joystick becomes user 0.
    for (int i = 0; i < SDL_NumJoysticks() && pads_.size() < kMaxPads; ++i) {
      if (!SDL_IsGameController(i)) continue;
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back(c);
    }
  }

  void handleEvent(const SDL_Event& e) override {
    // A flipped wheel reports the opposite sign, which is undone here: y = 2 adds 240, or -240
    // when flipped.
    if (e.type == SDL_MOUSEWHEEL)
      wheel_ += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1) * e.wheel.y * 120;
    // The keyboard state shows only what is held when the frame polls: a key
    // pressed and let go between two polls (a quick tap on a slow frame)
    // would never be seen, so each press is kept for the next poll.
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
      if (const std::uint8_t code = keyCodeFromScancode(e.key.keysym.scancode))
        pressedSincePoll_[code] = true;
  }

  bool readKeyboard(KeyboardState& out) override {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    out = {};
    for (int sc = 0; keys && sc < count; ++sc) {
      if (!keys[sc]) continue;
      if (const std::uint8_t code = keyCodeFromScancode(static_cast<SDL_Scancode>(sc)))
        out.keys[code] = kDown;
    }
    for (std::size_t code = 0; code < tapped_.size(); ++code)
      if (tapped_[code]) out.keys[code] = kDown;
    return true;
  }

  bool readMouse(MouseState& out) override {
    int x = 0, y = 0;
    // The call also resets SDL's movement count, and wheel_ is cleared below, so a second read in
    // the same frame starts again from no movement.
    const Uint32 b = SDL_GetRelativeMouseState(&x, &y);
    out = {};
    out.x = x;
    out.y = y;
    out.wheel = wheel_;
    wheel_ = 0;
    out.buttons = {static_cast<std::uint8_t>(b & SDL_BUTTON_LMASK ? kDown : 0),
                   static_cast<std::uint8_t>(b & SDL_BUTTON_RMASK ? kDown : 0),
                   static_cast<std::uint8_t>(b & SDL_BUTTON_MMASK ? kDown : 0),
                   static_cast<std::uint8_t>(b & SDL_BUTTON_X1MASK ? kDown : 0)};
    return true;
  }

  bool readPad(int user, PadState& out) override {
    if (user < 0 || static_cast<std::size_t>(user) >= pads_.size()) return false;
    SDL_GameController* c = pads_[static_cast<std::size_t>(user)];
    // An unplugged pad keeps its place until the next rescan, so the other users' numbers do not
    // shift.
    if (!SDL_GameControllerGetAttached(c)) return false;
    static constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftThumb},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightThumb},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    out = {};
    for (const auto& [sdl, ours] : kButtons) out.set(ours, SDL_GameControllerGetButton(c, sdl) != 0);
    // Triggers come as 0 .. 32767.
    auto trigger = [&](SDL_GameControllerAxis a) {
      // The product is taken before the division, so 16384 gives 127 and 32767 gives 255. Dividing
      // first would leave 0 for anything below the top.
      return static_cast<std::uint8_t>(SDL_GameControllerGetAxis(c, a) * 255 / 32767);
    };
    out.leftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    out.rightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // SDL's sticks grow downwards; the pad's grow upwards.
    auto up = [](Sint16 v) { return static_cast<std::int16_t>(v == -32768 ? 32767 : -v); };
    out.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    // up() maps -32768 to 32767 because 32768 does not fit 16 bits; other values only change sign,
    // so full down is -32767.
    out.thumbLY = up(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    out.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    out.thumbRY = up(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    return true;
  }

  std::vector<JoystickInfo> joysticks() override {
    std::vector<JoystickInfo> out;
    if (!started_) return out;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      const char* name = SDL_JoystickNameForIndex(i);
      out.push_back(
          {SDL_JoystickGetDeviceInstanceID(i), crt::widen(name ? name : ""), SDL_IsGameController(i) != 0});
    }
    return out;
  }

  bool readJoystick(int id, JoystickState& out) override {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(id);
    // On the first read of a device the handle is opened and kept in opened_ until closeAll(). A
    // joystick already open as a pad is found above and not stored, as closing its pad releases
    // it.
    if (!j) {
      for (int i = 0; started_ && i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) j = SDL_JoystickOpen(i);
      }
      if (!j) return false;
      opened_[id] = j;
    }
    if (!SDL_JoystickGetAttached(j)) return false;
    std::int16_t axes[8] = {};
    std::uint8_t hats[4] = {}, buttons[32] = {};
    // The caps match the arrays above. If SDL reports an error as a negative count, the loops do
    // not run and the state shows the controls at rest.
    const int axisCount = std::min(SDL_JoystickNumAxes(j), 8);
    const int hatCount = std::min(SDL_JoystickNumHats(j), 4);
    const int buttonCount = std::min(SDL_JoystickNumButtons(j), 32);
    for (int i = 0; i < axisCount; ++i) axes[i] = SDL_JoystickGetAxis(j, i);
    for (int i = 0; i < hatCount; ++i) hats[i] = SDL_JoystickGetHat(j, i);
    for (int i = 0; i < buttonCount; ++i) buttons[i] = SDL_JoystickGetButton(j, i);
    out = joystickStateFrom(axes, axisCount, hats, hatCount, buttons, buttonCount);
    return true;
  }

 private:
  void closeAll() {
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
    pads_.clear();
    for (auto& [id, j] : opened_) SDL_JoystickClose(j);
    opened_.clear();
  }

  bool started_ = false;
  std::vector<SDL_GameController*> pads_;
  std::map<int, SDL_Joystick*> opened_;
  std::int32_t wheel_ = 0;
  // Keys pressed since the last poll, and those of this poll.
  std::array<bool, 256> pressedSincePoll_{}, tapped_{};
};

}  // namespace

std::unique_ptr<Devices> createSdlDevices() { return std::make_unique<SdlDevices>(); }

}  // namespace input
