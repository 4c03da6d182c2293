// The player draw pass: the frame draws the players through it twice, first
// those controlled elsewhere (co-op peers), then the local ones.
#pragma once

void drawPlayers(bool localPass);
