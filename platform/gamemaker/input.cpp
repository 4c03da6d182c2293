/*
 * Keeps the state of keyboard, mouse and clipboard in one shared State that the input functions
 * feed and the check functions read. A frame runs in a fixed order: newFrame ends the old edges,
 * events arrive through key, mouseButton, wheel, text and mouseMove, updateMouse turns the pointer
 * into room coordinates, and then the checks answer. Presses and releases are stored as flags, so
 * several changes to one key within a frame merge. The windowed flag decides whether the clipboard
 * is SDL's or a string kept here.
 */
#include "platform/gamemaker/input.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/gamemaker/window.h"

namespace gm {

namespace {

// Several SDL keys may share a code: Return and keypad Enter both give 13. State is kept per code,
// so the two can't be told apart later.
struct KeyPair {
  SDL_Keycode sdl;
  int vk;
};

// The one place where SDL keys become virtual-key codes.
constexpr KeyPair kKeyTable[] = {
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_0, 48},
    {SDLK_1, 49},
    {SDLK_2, 50},
    {SDLK_3, 51},
    {SDLK_4, 52},
    {SDLK_5, 53},
    {SDLK_6, 54},
    {SDLK_7, 55},
    {SDLK_8, 56},
    {SDLK_9, 57},
    {SDLK_a, 65},
    {SDLK_b, 66},
    {SDLK_c, 67},
    {SDLK_d, 68},
    {SDLK_e, 69},
    {SDLK_f, 70},
    {SDLK_g, 71},
    {SDLK_h, 72},
    {SDLK_i, 73},
    {SDLK_j, 74},
    {SDLK_k, 75},
    {SDLK_l, 76},
    {SDLK_m, 77},
    {SDLK_n, 78},
    {SDLK_o, 79},
    {SDLK_p, 80},
    {SDLK_q, 81},
    {SDLK_r, 82},
    {SDLK_s, 83},
    {SDLK_t, 84},
    {SDLK_u, 85},
    {SDLK_v, 86},
    {SDLK_w, 87},
    {SDLK_x, 88},
    {SDLK_y, 89},
    {SDLK_z, 90},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},
    {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},
    {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},
    {SDLK_KP_5, 101},
    {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},
    {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, 112},
    {SDLK_F2, 113},
    {SDLK_F3, 114},
    {SDLK_F4, 115},
    {SDLK_F5, 116},
    {SDLK_F6, 117},
    {SDLK_F7, 118},
    {SDLK_F8, 119},
    {SDLK_F9, 120},
    {SDLK_F10, 121},
    {SDLK_F11, 122},
    {SDLK_F12, 123},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_LSHIFT, 160},
    {SDLK_RSHIFT, 161},
    {SDLK_LCTRL, 162},
    {SDLK_RCTRL, 163},
    {SDLK_LALT, 164},
    {SDLK_RALT, 165},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_PLUS, 187},
    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// The arrays are indexed by virtual-key code. Entries 0 and 1 stay false because key() refuses
// these codes, which stand for "no key" and "any key".
struct Keys {
  std::array<bool, 256> held{}, pressed{}, released{};
  // A key let go in the frame it went down: held through that frame and
  // released in the next, so that a quick tap is seen (and its text taken).
  std::array<bool, 256> releaseDue{};
};

struct State {
  Keys keys;
  // Indexed by button number 1 to 3; entry 0 is unused.
  std::array<bool, 4> mouseHeld{}, mousePressed{}, mouseReleased{};
  // A button let go in the frame it went down: held through that frame and
  // released in the next, so that a quick click is seen as a whole click.
  std::array<bool, 4> mouseReleaseDue{};
  bool wheelUp = false, wheelDown = false;
  // mouseMove changes only the window pair. The room pair that mouse_x and mouse_y return follows
  // at the next updateMouse.
  double windowX = 0, windowY = 0;
  double roomX = 0, roomY = 0;
  bool windowed = false;
  // These two serve only when not windowed, so such runs leave the system clipboard alone.
  bool hasClipboard = false;
  std::string clipboard;
};

State& st() {
  static State s;
  return s;
}

// Either side of a modifier counts for its generic code.
int leftOf(int vk) { return vk == vk_shift ? vk_lshift : vk == vk_control ? vk_lcontrol : vk_lalt; }

// Codes come as doubles: the negated comparison also turns away NaN, which would fail a plain "key
// < 0", and a fraction is cut, so 65.9 tests code 65.
bool test(const std::array<bool, 256>& set, double key) {
  if (!(key >= 0) || key >= 256) return false;
  int vk = static_cast<int>(key);
  if (vk == vk_anykey || vk == vk_nokey) {
    bool any = false;
    // Starts at 2 to pass over the codes of vk_nokey and vk_anykey themselves.
    for (std::size_t k = 2; k < set.size() && !any; ++k) any = set[k];
    return vk == vk_anykey ? any : !any;
  }
  if (vk == vk_shift || vk == vk_control || vk == vk_alt) {
    int left = leftOf(vk);
    // The right side's code follows the left's: for vk_shift (16) this looks at 16, 160 and 161.
    // The generic code is included because key() accepts it too.
    return set[static_cast<std::size_t>(vk)] || set[static_cast<std::size_t>(left)] ||
           set[static_cast<std::size_t>(left + 1)];
  }
  return set[static_cast<std::size_t>(vk)];
}

bool testButton(const std::array<bool, 4>& set, double button) {
  if (button == mb_any) return set[1] || set[2] || set[3];
  if (button == mb_none) return !(set[1] || set[2] || set[3]);
  // Needed before the cast: NaN, numbers below 1 and numbers above 3 would index wrongly or be
  // undefined to convert.
  if (!(button >= 1) || button > 3) return false;
  return set[static_cast<std::size_t>(button)];
}

}  // namespace

bool keyboard_check(double key) { return test(st().keys.held, key); }
bool keyboard_check_pressed(double key) { return test(st().keys.pressed, key); }
bool keyboard_check_released(double key) { return test(st().keys.released, key); }

bool mouse_check_button(double button) { return testButton(st().mouseHeld, button); }
bool mouse_check_button_pressed(double button) { return testButton(st().mousePressed, button); }
bool mouse_check_button_released(double button) { return testButton(st().mouseReleased, button); }
void mouse_clear(double button) {
  State& s = st();
  for (std::size_t i = 1; i <= 3; ++i) {
    if (button != mb_any && !(button == static_cast<double>(i))) continue;
    // Clearing held as well makes mouseButton ignore the coming release, so no release edge
    // appears. Clearing the due flag keeps newFrame from producing one.
    s.mouseHeld[i] = s.mousePressed[i] = s.mouseReleased[i] = s.mouseReleaseDue[i] = false;
  }
}
bool mouse_wheel_up() { return st().wheelUp; }
bool mouse_wheel_down() { return st().wheelDown; }
double mouse_x() { return st().roomX; }
double mouse_y() { return st().roomY; }

bool clipboard_has_text() {
  if (st().windowed) return SDL_HasClipboardText() == SDL_TRUE;
  return st().hasClipboard && !st().clipboard.empty();
}

std::string clipboard_get_text() {
  if (st().windowed) {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL hands over memory that the caller must free, hence the copy into result first.
    SDL_free(text);
    return result;
  }
  return st().hasClipboard ? st().clipboard : std::string();
}

void clipboard_set_text(const std::string& text) {
  if (st().windowed) {
    SDL_SetClipboardText(text.c_str());
    return;
  }
  st().clipboard = text;
  st().hasClipboard = true;
}

namespace input {

void reset(bool windowed) {
  st() = State{};
  // Must follow the assignment above, which sets windowed back to false.
  st().windowed = windowed;
  keyboard_string.clear();
}

// Old edges are wiped before the due releases are turned into new ones; the other way round those
// releases would be lost. A tap of key 65 within frame 1 is pressed and held there, released in
// frame 2 and gone in frame 3.
void newFrame() {
  State& s = st();
  s.keys.pressed.fill(false);
  s.keys.released.fill(false);
  s.mousePressed.fill(false);
  s.mouseReleased.fill(false);
  s.wheelUp = s.wheelDown = false;
  for (std::size_t i = 0; i < s.keys.releaseDue.size(); ++i) {
    if (!s.keys.releaseDue[i]) continue;
    s.keys.releaseDue[i] = false;
    s.keys.held[i] = false;
    s.keys.released[i] = true;
  }
  for (std::size_t i = 0; i < s.mouseReleaseDue.size(); ++i) {
    if (!s.mouseReleaseDue[i]) continue;
    s.mouseReleaseDue[i] = false;
    s.mouseHeld[i] = false;
    s.mouseReleased[i] = true;
  }
}

void key(int vk, bool down) {
  // Also drops the 0 that vkFromSdlKey returns for an unknown key.
  if (vk <= vk_anykey || vk >= 256) return;
  Keys& k = st().keys;
  auto i = static_cast<std::size_t>(vk);
  if (down) {
    // Auto-repeat is no new press.
    if (!k.held[i]) k.pressed[i] = true;
    k.releaseDue[i] = false;  // down again before the frame ran: still held
    k.held[i] = true;
  } else if (k.held[i]) {
    // A pressed flag still set means the key went down in this same frame, so the release waits
    // for newFrame.
    if (k.pressed[i]) {
      k.releaseDue[i] = true;
    } else {
      k.released[i] = true;
      k.held[i] = false;
    }
  }
}

void text(std::string_view utf8) { keyboard_string.append(utf8); }

void mouseMove(double windowX, double windowY) {
  st().windowX = windowX;
  st().windowY = windowY;
}

// Follows the same rules as key(): a repeated down is no new press, an up without a held button
// does nothing, and an up in the frame of the press is put off.
void mouseButton(int button, bool down) {
  if (button < 1 || button > 3) return;
  State& s = st();
  auto i = static_cast<std::size_t>(button);
  if (down) {
    if (!s.mouseHeld[i]) s.mousePressed[i] = true;
    s.mouseReleaseDue[i] = false;  // pressed again before the frame ran: still held
    s.mouseHeld[i] = true;
  } else if (s.mouseHeld[i]) {
    if (s.mousePressed[i]) {
      s.mouseReleaseDue[i] = true;
    } else {
      s.mouseReleased[i] = true;
      s.mouseHeld[i] = false;
    }
  }
}

// Only the direction is kept, not the number of steps, and one frame can report both directions.
void wheel(int steps) {
  if (steps > 0) st().wheelUp = true;
  if (steps < 0) st().wheelDown = true;
}

// Works through the normal release path, so codes not held are ignored and anything pressed in
// this very frame stays held until the next newFrame.
void releaseAll() {
  for (int vk = 2; vk < 256; ++vk) key(vk, false);
  for (int b = 1; b <= 3; ++b) mouseButton(b, false);
}

void updateMouse() { windowing::windowToRoom(st().windowX, st().windowY, st().roomX, st().roomY); }

// SDL letter codes are lower case, so SDLK_a (97) becomes 65 through the table and can't be passed
// on as it is.
int vkFromSdlKey(int sdlKeycode) {
  for (const KeyPair& p : kKeyTable) {
    if (p.sdl == sdlKeycode) return p.vk;
  }
  return 0;
}

}  // namespace input

}  // namespace gm
