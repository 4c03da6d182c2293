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
// The name as a file name: a name read from a chunk file may hold what a
// name field refuses, and none of it may reach a path (each becomes "_");
// "Unnamed" for the empty name.
std::string fileSafeName(const std::string& name);
// Whether the value is a text of exactly eight ASCII letters and digits, the
// form of the online service's chunk IDs; only such an ID from an answer may
// name a file.
bool isChunkID(const gm::Value& text);

}  // namespace morvick
