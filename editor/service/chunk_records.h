// The local records of votes on online chunks and of chunks played, each a
// map keyed by the chunk's online ID and mirrored in a one-line JSON file.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

struct LocalChunkRecords {
  double chunkVotes = -1;    // online chunk ID -> vote: 1 liked, -1 disliked, 0 withdrawn
  double chunksPlayed = -1;  // online chunk ID -> 1 once played from its card
};
inline LocalChunkRecords localChunkRecords;

inline constexpr const char* kChunkVotesFile = "stats/ChunkVotes.sav";
inline constexpr const char* kChunksPlayedFile = "stats/ChunksPlayed.sav";

// The records as new maps the caller owns, from the file's first line; empty
// when the file cannot be read or its line makes no map.
double loadChunkVotesMap();
double loadChunksPlayedMap();

// Write the whole record over its file (its folder made when missing); a
// file that cannot be written is left as it was and nothing is shown.
void saveChunkVotesMap();
void saveChunksPlayedMap();

// The four record operations as callable values of the global scope, under
// their own names, so that other scripts can call them by name.
namespace scripts {
inline gm::Value loadChunkVotesMap, loadChunksPlayedMap, saveChunkVotesMap, saveChunksPlayedMap;
}  // namespace scripts

// Fills the values above; done once at start.
void bindChunkRecordScripts();

}  // namespace morvick
