#include "editor/service/chunk_records.h"

#include <string>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

double loadRecord(const char* path) {
  double file = gm::file_text_open_read(path);
  if (file < 0) return gm::ds_map_create();
  std::string line = gm::file_text_read_string(file);
  gm::file_text_close(file);
  double map = gm::json_decode(line);
  return map < 0 ? gm::ds_map_create() : map;
}

}  // namespace

double loadChunkVotesMap() { return loadRecord("stats/ChunkVotes.sav"); }
double loadChunksPlayedMap() { return loadRecord("stats/ChunksPlayed.sav"); }

}  // namespace morvick
