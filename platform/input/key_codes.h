// The game's key codes (the PC keyboard's scan codes, with 0x80 added for
// the extended keys) from SDL's scancodes. Key-binding files keep these
// codes, so a binding file made on another system stays valid.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

namespace input {

// 0 for keys that have no code.
std::uint8_t keyCodeFromScancode(SDL_Scancode scancode);

// The codes the game names.
namespace key {
inline constexpr int Escape = 1, Tab = 15, Q = 16, W = 17, E = 18, R = 19, T = 20, I = 23, P = 25, Enter = 28,
                     LeftCtrl = 29, A = 30, S = 31, D = 32, F = 33, J = 36, K = 37, L = 38, Grave = 41,
                     LeftShift = 42, Z = 44, RightShift = 54, LeftAlt = 56, Space = 57, Up = 200, Left = 203,
                     Right = 205, Down = 208;
}

}  // namespace input
