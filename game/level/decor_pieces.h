// Decorations that the editor cuts into pieces: which ids carry a piece
// code ("tPiece") and which sprite frame a code selects.
#pragma once
#include <cstdint>
#include <string_view>

bool isPieceDecor(std::string_view id);
// Frame 0 to 20; an empty or unknown code gives 0.
std::int32_t decorPieceFrame(std::string_view id, std::string_view code);
