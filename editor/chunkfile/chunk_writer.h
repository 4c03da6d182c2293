// Writing the chunk in the builder to its chunk file.
#pragma once

#include <string>

namespace morvick {

// Writes the chunk as one line of JSON to path, then its thumbnail; with
// closeMessage closes the builder's message box, with dropBackup (and a
// name) deletes the chunk's backup and restarts the backup period, and hands
// the chunk to the game when a play-test waits for this save. A file that
// cannot be written is reported ("couldNotSaveChunk") and nothing after the
// write happens: the backup stays and no play-test is asked for.
void saveLevel(const std::string& path, bool closeMessage = true, bool second = true,
               bool dropBackup = false);

// Gives the builder its links to the chunk files.
void linkChunkFilesToBuilder();

}  // namespace morvick
