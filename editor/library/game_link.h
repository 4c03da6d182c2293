// The link to the game: temporary folders, the game's mute requests and the
// batch thumbnail mode.
#pragma once

#include "editor/common/game_link_flags.h"

namespace morvick {

inline double communicatingWithGameSoundTimer = 0;

// Empties "downloadedchunks", "tempchunks" and "asciilevelpieces" where they exist.
void cleanTempDirectories();
// Empties "communication" when it exists.
void cleanCommunicationDirectory();
// Batch mode when ".enable_batch_mode" is in the working folder: no drawing,
// errors end the program, the builder room comes next.
void initServerThumbnailMode();
// Looks at the game's mute and unmute files once every 60 calls.
void handleCommunicateGameSound();

}  // namespace morvick
