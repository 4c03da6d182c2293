// The chunk library: backups, thumbnails, the play-test request and answer,
// the resave-all pass and the batch thumbnails of server chunks.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

inline gm::Value chunkThumbnailSize;  // [width, height] of a chunk's thumbnail
inline constexpr double kChunkThumbnailWidth = 532, kChunkThumbnailHeight = 298;  // its size at start-up

// Offers "backups/" + name + ".zrlv" when it exists (nothing for an empty
// name): yes loads it, no deletes it.
void askLoadBackup(const std::string& name);
void loadBackupWithMessage();
void deleteBackup();
// Writes the backup of the chunk being edited and its thumbnail, and closes
// the builder's message box; it deletes no backup.
void createBackup();
// The chunk's picture scaled to chunkThumbnailSize as a PNG at path; the
// empty path is "chunkthumbnails/" + the chunk's name + ".png".
void saveChunkThumbnail(const std::string& path = "");
// Writes "communication/ed_play.comm": the chunk's path, a line feed and its theme's ID.
void communicatePlayLevel(const std::string& name, double theme);
// The game's answer: the first line of "communication/game_playresponse.comm",
// or "" while there is none.
std::string communicatePlayLevelResponse();
// Once per builder step while a play-test waits: the game's answer, or after
// 600 steps "cantCommunicate"; either ends the wait and empties the folder.
void handleCommunicationResponse();
// Saves the open chunk aside and starts the resave of every chunk of "levelpieces/".
void resaveAllChunks();
// The batch mode's step: every 60 steps the next unlocked server chunk is
// loaded for its thumbnail (alarm 3 saves it).
void serverGenerateThumbnails();

// Gives the builder its links to the chunk library and the game link.
void linkLibraryToBuilder();

}  // namespace morvick
