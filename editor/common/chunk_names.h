// What a chunk name may hold: the chunk's file is named after it.
#pragma once

#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// A new array of the 41 one-character texts that name fields refuse: the
// control characters 0 to 31, then < > : " / \ | ? *.
gm::Value getLevelNameDisallowedCharacters();
// Whether the byte is one of those characters.
bool isLevelNameDisallowedCharacter(char c);
// Whether the name may become part of a file name: it holds nothing that a
// name field refuses (no separator, so no way out of the editor's folders).
bool isFileSafeChunkName(const std::string& name);
// The folder of the user's own chunks, relative to the editor's data folder.
inline constexpr const char* kLocalChunkFolder = "levelpieces/";
// The file of the user's own chunk of that name: kLocalChunkFolder + name +
// ".zrlv". The name is taken as it is; whoever writes or hands over the file
// checks it with isFileSafeChunkName first.
std::string localChunkPath(const std::string& name);
// The folder of the chunks' backups, relative to the editor's data folder.
inline constexpr const char* kBackupChunkFolder = "backups/";
// The backup of the user's chunk of that name: kBackupChunkFolder + name +
// ".zrlv", the name taken as it is, as for localChunkPath.
std::string backupChunkPath(const std::string& name);
// The folder of the chunks taken from the online service.
inline constexpr const char* kDownloadedChunkFolder = "downloadedchunks/";
// A downloaded chunk's file: kDownloadedChunkFolder + name + ".zrlv", or with
// a copy number above 0, name + " (copy)" so that an earlier download stays.
std::string downloadedChunkPath(const std::string& name, int copy = 0);
// Whether the value is a text of exactly eight ASCII letters and digits, the
// form of the online service's chunk IDs; only such an ID from an answer may
// name a file.
bool isChunkID(const gm::Value& text);

}  // namespace morvick
