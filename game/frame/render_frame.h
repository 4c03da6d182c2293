// The frame render pass: one whole frame in the game's draw order, presented,
// with the frame's texture uploads. It calls every subsystem that draws, so
// it sits at the program's top; what drawing code shares of it is in
// game/render/render_state.h.
#pragma once
#include <vector>

#include "game/render/render_state.h"

class Room;

// True when skipped by the render-block flag, false when the device is
// lost, else the result of present.
bool renderFrame();
// The rooms the frame draws: those around the players' and the camera's
// cells, each once, by column and from the top row down.
std::vector<Room*> roomsInView();
void drawVersionOverlay();
// The gap the version label keeps from the right edge of a screen so wide.
int versionMargin(int screenWidth);
void drawStageLoadStatus();
void drawPeerStageLoadStatus();
// The boss bars' current and maximum health: the clocks by number in theme
// 11, else every living boss of the drawn rooms.
void collectBossBars(std::vector<float>& health, std::vector<float>& maxHealth);
