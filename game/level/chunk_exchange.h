// The chunk exchanges of a run: the playthrough report for the chunk
// service, the star and skip marks it carries, and the transfer of chunk
// files to a co-op peer that lacks them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/chunk_service.h"

class Room;

// The report body of the run's online chunks, quoting the service's token.
std::string buildPlaythroughReport(const std::string& token);
// Flags the first run piece whose chunk id is the room's; false when the
// room is null or no piece has it.
bool markChunkStarred(const Room* room);
bool markChunkSkipped(const Room* room);
// The text as the inside of a JSON string: quotes, backslashes and control
// characters escaped.
std::string jsonEscaped(std::string_view text);

// The level's chunk files between host and client.
namespace ChunkSync {
// Client: asks the host for the needed files ("lml", "lmlc"), or reports
// the sync done when it has them all. Host: sends every requested file.
void advance(bool isClient);
// Client: a file the host listed ("lml") gets the next entry, needed when
// it is missing here; the placeholders "notDynamic" and "nd" never are.
void addEntry(const std::string& name);
// Host: marks every file of that name as requested.
void markNeeded(const std::string& name);
// Client: the head of a file the host sends, then its segments.
void beginReceive(const std::string& name, int index, int size);
void storePiece(std::string_view data, int index, unsigned segment);
// Host: queues the head and segments of one file.
void sendFile(const std::string& name, int index);
}  // namespace ChunkSync
// The bytes gzip-compressed; empty on a failure.
std::vector<std::uint8_t> gzipBuffer(const std::uint8_t* bytes, std::size_t size);
// Whether a chunk name from a peer is a relative path inside the game's
// folder, as the catalogue names its files.
bool isSafeChunkName(std::string_view name);

// Bytes of one segment, and the limits a received head must keep: the
// four-digit index field, and a compressed size no larger than the largest
// chunk the game downloads (which travels as it came), whose segments the
// four-digit segment field still numbers.
inline constexpr int kChunkSegmentBytes = 1000;
inline constexpr int kMaxChunkIndex = 9999;
inline constexpr int kMaxChunkTransferBytes = static_cast<int>(kMaxServiceChunkBytes);
inline constexpr int kMaxChunkSegments = (kMaxChunkTransferBytes - 1) / kChunkSegmentBytes + 1;
static_assert(kMaxChunkSegments - 1 <= 9999, "segment numbers travel in four digits");
// All the files a client takes in for one run: far above a run's chunks (a
// few kilobytes each), as much as one group of downloads from the service.
// The host holds no more than that waiting to be sent either.
inline constexpr int kMaxChunkReceiveBytes = 64 * 1024 * 1024;
