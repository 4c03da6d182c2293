// The creeper: a small walking bomb that lies dormant until a player comes
// near or hurts it, walks towards the player, and ignites and bursts when
// close and in sight; from level 2 it also leaps at the player.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The update several ground enemies share: a negative value lets every
// fixture meet floors (mask bit 0x400), any other takes that away.
void updateFloorBit(sUnit& unit, double value);
