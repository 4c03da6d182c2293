// Reading a chunk file back into the builder.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// Replaces the builder's chunk by the chunk of the file at path: its header,
// its tiles and its placed objects, each entry of an asset the catalogue
// lacks kept whole. Then corrects the start and end sections, closes the
// builder's message box (closeMessage), offers the chunk's backup
// (offerBackup) and starts the theme's music. The file is read and checked
// before anything changes: a file that cannot be read, is no chunk document,
// or holds a header or an entry that cannot be read shows
// "couldNotLoadChunk" with closeMessage (the console says why) and leaves
// the builder's chunk as it was. False when the chunk was not read.
bool loadLevel(const std::string& path, bool closeMessage = true, bool offerBackup = false);

// Applies one element of a chunk file's "Data" list: a map holding "name" is
// the header, any other a tile entry or an object entry.
void parseLevelDataMap(double entry);

// The chunk name a file may give: the characters a name field refuses
// taken out and the rest cut to the field's 80 characters, so that the name
// is a file name inside the editor's folders.
std::string chunkNameFromFile(const std::string& name);

}  // namespace morvick
