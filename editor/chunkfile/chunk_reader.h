// Reading a chunk file back into the builder.
#pragma once

#include <string>

namespace morvick {

// Empties the builder and builds the chunk of the file at path: its
// properties and its placed objects. Then closes the builder's message box
// (closeMessage), offers the chunk's backup (offerBackup) and starts the
// theme's music. A file that cannot be read shows "couldNotLoadChunk" with
// closeMessage and leaves the builder empty; a chunk size that its phase
// does not allow is refused the same way but leaves the builder's chunk as
// it was. False when the chunk was not read.
bool loadLevel(const std::string& path, bool closeMessage = true, bool offerBackup = false);

}  // namespace morvick
