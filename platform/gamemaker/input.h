// Keyboard, mouse and clipboard. Key codes are Windows virtual-key codes.
// Edges (pressed, released, wheel) hold for exactly the frame in which the
// change arrived; a mouse button let go in the frame it went down is held in
// that frame and released in the next. Events come from SDL when windowed and
// from the runner's script in headless mode.
#pragma once

#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace gm {

inline constexpr int vk_nokey = 0;
inline constexpr int vk_anykey = 1;
inline constexpr int vk_backspace = 8;
inline constexpr int vk_tab = 9;
inline constexpr int vk_enter = 13;
inline constexpr int vk_shift = 16;
inline constexpr int vk_control = 17;
inline constexpr int vk_alt = 18;
inline constexpr int vk_pause = 19;
inline constexpr int vk_escape = 27;
inline constexpr int vk_space = 32;
inline constexpr int vk_pageup = 33;
inline constexpr int vk_pagedown = 34;
inline constexpr int vk_end = 35;
inline constexpr int vk_home = 36;
inline constexpr int vk_left = 37;
inline constexpr int vk_up = 38;
inline constexpr int vk_right = 39;
inline constexpr int vk_down = 40;
inline constexpr int vk_printscreen = 44;
inline constexpr int vk_insert = 45;
inline constexpr int vk_delete = 46;
inline constexpr int vk_f1 = 112;
inline constexpr int vk_f4 = 115;
inline constexpr int vk_f9 = 120;
inline constexpr int vk_f12 = 123;
inline constexpr int vk_lshift = 160;
inline constexpr int vk_rshift = 161;
inline constexpr int vk_lcontrol = 162;
inline constexpr int vk_rcontrol = 163;
inline constexpr int vk_lalt = 164;
inline constexpr int vk_ralt = 165;

inline constexpr int mb_any = -1;
inline constexpr int mb_none = 0;
inline constexpr int mb_left = 1;
inline constexpr int mb_right = 2;
inline constexpr int mb_middle = 3;

// Held now / went down this frame / went up this frame. vk_anykey and
// vk_nokey test every key; Shift, Ctrl and Alt cover both sides.
bool keyboard_check(double key);
bool keyboard_check_pressed(double key);
bool keyboard_check_released(double key);

// Every typed character is appended; the editor empties and cuts it itself.
inline std::string keyboard_string;

bool mouse_check_button(double button);
bool mouse_check_button_pressed(double button);
bool mouse_check_button_released(double button);
// The button reads as up (not held, pressed or released) until it is pressed
// again: whoever took a press keeps the rest of that click for itself.
void mouse_clear(double button);
bool mouse_wheel_up();
bool mouse_wheel_down();
// The pointer in room coordinates, through view 0's camera as it stood when
// the frame began (the previous end step's position).
double mouse_x();
double mouse_y();

bool clipboard_has_text();
std::string clipboard_get_text();
void clipboard_set_text(const std::string& text);

// --- Feeding input (runner and platform) ------------------------------------------
namespace input {
// Clears every key, button and text; windowed picks the system clipboard.
void reset(bool windowed);
// Starts a frame: the previous frame's edges end.
void newFrame();
void key(int vk, bool down);
void text(std::string_view utf8);
void mouseMove(double windowX, double windowY);
void mouseButton(int button, bool down);
void wheel(int steps);  // positive: away from the user
// Lets go of every key and button (their releases went to another window).
void releaseAll();
// Works out mouse_x/mouse_y once the frame's events are in.
void updateMouse();
// The virtual-key code of an SDL key code, 0 for keys without one.
int vkFromSdlKey(int sdlKeycode);
}  // namespace input

}  // namespace gm
