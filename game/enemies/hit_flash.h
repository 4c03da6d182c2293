// The red tint of a unit drawn while its hit flash lasts (the room's unit
// pass raises flashActive around such a draw).
#pragma once

// Uploads the hit-flash colour matrix (red doubled, green and blue halved)
// unless a colour shift is already in force. True when it did: the caller
// then resets the colour shift after its draws.
bool applyHitFlashTint();
