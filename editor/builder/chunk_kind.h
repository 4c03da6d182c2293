// What kind of chunk is open, from the selected theme and phase.
#pragma once

namespace morvick {

// Theme 3 with the phase "FREEFALL" at that index.
bool getChunkUsesUpwardWind(double theme, double phase);
bool isZezeziduzFreefallChunk();
// Theme 4 with "ZIGZAGUP" or "SPIRE".
bool isRevurazaClimbChunk();

}  // namespace morvick
