// The co-op chunk transfer over any peer messages: each line is a file head
// ("lhead INDEX SIZE NAME") or a segment ("lchunk IIII SSSS " and bytes), cut
// as the session's dispatcher cuts them, into a client that lacks the files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  levelDesigner.resetChunkSync();
  levelPlan.runPieces.assign(3, RunPiece());
  netSession.outgoingLines.clear();
  chunkSync.filesExpected = 2;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.rfind("lhead ", 0) == 0) {
      char* cursor = nullptr;
      const long index = std::strtol(line.c_str() + 6, &cursor, 10);
      const long length = std::strtol(cursor, &cursor, 10);
      while (*cursor == ' ') ++cursor;
      ChunkSync::beginReceive(cursor, static_cast<int>(index), static_cast<int>(length));
    } else if (line.rfind("lchunk", 0) == 0 && line.size() >= 19) {
      const int index = std::atoi(line.substr(7, 4).c_str());
      const int segment = std::atoi(line.substr(12, 4).c_str());
      ChunkSync::storePiece(std::string_view(line).substr(17), index, static_cast<unsigned>(segment));
    }
  }
  if (chunkSync.pendingSegments.size() > static_cast<std::size_t>(kMaxChunkSegments)) __builtin_trap();
  for (const ChunkReceive& r : chunkSync.receives)
    if (r.size <= 0 || r.size > kMaxChunkTransferBytes || r.index < 0 ||
        static_cast<std::size_t>(r.index) >= levelPlan.runPieces.size() ||
        r.buffer.size() != static_cast<std::size_t>(r.size) + 1 ||
        (r.complete && levelPlan.runPieces[static_cast<std::size_t>(r.index)].chunkData.size() !=
                           static_cast<std::size_t>(r.size)))
      __builtin_trap();
  return 0;
}
