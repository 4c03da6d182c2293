// The local records of votes on online chunks and of chunks played.
#pragma once

namespace morvick {

inline double chunkVotes = -1;    // online chunk ID -> vote
inline double chunksPlayed = -1;  // online chunk ID -> played mark

// The records as maps the caller owns; empty when the file cannot be read.
double loadChunkVotesMap();
double loadChunksPlayedMap();

}  // namespace morvick
