// The chunk file a level is asked to play: the editor's test chunk, and the
// chunk that the room being built reads by name.
#pragma once

#include <string>

// The piece of a room whose chunk is read from a file named by the request
// (the editor's test chunk or a scene room's chunk) rather than chosen.
inline constexpr int kTestChunkPiece = 3;

struct LevelRequest {
  // The editor's chunk that a test run plays, relative to the game's folder;
  // every level start after the request loads it.
  std::string testChunkPath;
  // The chunk a room with the test piece reads while a level or a scene room
  // is built.
  std::string testChunkName;
};
inline LevelRequest levelRequest;
