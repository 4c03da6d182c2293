// The editor's reader of its local vote and played records over any file:
// whatever the file holds, the start gets a map, and a save of that map
// reads back as a map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/service/chunk_records.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    return true;
  }();
  (void)ready;
  fuzzing::writeInput(fuzzing::scratchFolder() / "data" / "stats" / "ChunkVotes.sav", data, size);
  morvick::localChunkRecords.chunkVotes = morvick::loadChunkVotesMap();
  if (!gm::mapFromHandle(morvick::localChunkRecords.chunkVotes)) std::abort();
  morvick::saveChunkVotesMap();
  const double again = morvick::loadChunkVotesMap();
  if (!gm::mapFromHandle(again)) std::abort();
  gm::ds_map_destroy(again);
  gm::ds_map_destroy(morvick::localChunkRecords.chunkVotes);
  morvick::localChunkRecords.chunkVotes = -1;
  return 0;
}
