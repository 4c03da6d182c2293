// What kind of chunk is open, from the selected theme and phase. A theme or
// phase outside the tables is no kind.
#pragma once

#include "editor/catalogue/themes.h"  // isBonusChunk, which the catalogue reads too

namespace morvick {

// Theme 3 with the phase "FREEFALL" at that index.
bool getChunkUsesUpwardWind(double theme, double phase);
// Theme 3, "FREEFALL"; it runs downwards.
bool isZezeziduzFreefallChunk();
bool isVerticalDownChunk();
// Theme 4 with "ZIGZAGUP" or "SPIRE"; it runs upwards.
bool isRevurazaClimbChunk();
bool isVerticalUpChunk();
// Theme 2 with "CLOCK_TOWER_LEFT" or "CLOCK_TOWER_RIGHT", or with "FOYER".
bool isVazazidorTowerChunk();
bool isVazazidorTowerLeftChunk();
bool isVazazidorTowerRightChunk();
bool isVazazidorFoyerChunk();
// The custom phase (the empty word), "BOSS" or "MINIBOSS" in any theme.
bool getChunkHasCustomPhase();

}  // namespace morvick
