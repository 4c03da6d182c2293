// The chunk file a level is asked to play: the editor's test chunk, and the
// chunk that the room being built reads by name; and the pieces compared by id.
#pragma once

#include <string>

// The piece of a room whose chunk is read from a chunk file by its name (the
// editor's test chunk, a scene room's, a phase folder's, a downloaded or a
// bonus chunk) rather than taken from the piece catalogue.
inline constexpr int kTestChunkPiece = 3;
// The pieces that a level's rooms are compared with by id.
inline constexpr int kHubPiece = 41;        // the hub's fixed-size piece
inline constexpr int kTutorialPiece = 114;  // asked for when the tutorial is to be played
inline constexpr int kBossSequenceFirstPiece = 387;
inline constexpr int kBossSequenceSecondPiece = 388;  // also a boss rush's first piece
// The piece after the boss, with which a level's pieces end; a restored run
// starts on it.
inline constexpr int kLevelEndPiece = 407;

struct LevelRequest {
  // The editor's chunk that a test run plays, relative to the game's folder:
  // the one holder of it, which the editor link writes as a request names a
  // chunk; every level start after the request loads it.
  std::string testChunkPath;
  // The chunk a room with the test piece reads while a level or a scene room
  // is built.
  std::string testChunkName;
};
inline LevelRequest levelRequest;
