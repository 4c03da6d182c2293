/*
 * Keeps two maps in step with two JSON files through one shared load and one shared save. A load
 * returns a new map without storing it, whereas a save takes its map from localChunkRecords, so
 * the caller must put the loaded handle there first. The script values wrap the same four
 * functions.
 */
#include "editor/service/chunk_records.h"

#include <span>
#include <string>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

double loadRecord(const char* path) {
  const double file = gm::file_text_open_read(path);
  if (file < 0) return gm::ds_map_create();
  const std::string line = gm::file_text_read_string(file);
  gm::file_text_close(file);
  // A line cut off in the middle decodes to no map at all: the record then
  // starts empty, since every later use of it needs a map.
  const double map = gm::json_decode(line);
  return map < 0 ? gm::ds_map_create() : map;
}

void saveRecord(const char* path, double map) {
  // A record that was never loaded has the handle -1; returning before the open keeps the file's
  // old content.
  if (!gm::mapFromHandle(map)) return;
  const double file = gm::file_text_open_write(path);
  if (file < 0) return;
  gm::file_text_write_string(file, gm::json_encode(map));
  gm::file_text_close(file);
}

}  // namespace

double loadChunkVotesMap() { return loadRecord(kChunkVotesFile); }
double loadChunksPlayedMap() { return loadRecord(kChunksPlayedFile); }
void saveChunkVotesMap() { saveRecord(kChunkVotesFile, localChunkRecords.chunkVotes); }
void saveChunksPlayedMap() { saveRecord(kChunksPlayedFile, localChunkRecords.chunksPlayed); }

void bindChunkRecordScripts() {
  // The wrappers ignore self and arguments. A load hands back the map's handle as a number, which
  // the receiver must destroy; a save returns undefined.
  scripts::loadChunkVotesMap = gm::method(
      gm::Value(), [](gm::Value&, std::span<gm::Value>) { return gm::Value(loadChunkVotesMap()); });
  scripts::loadChunksPlayedMap = gm::method(
      gm::Value(), [](gm::Value&, std::span<gm::Value>) { return gm::Value(loadChunksPlayedMap()); });
  scripts::saveChunkVotesMap = gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
    saveChunkVotesMap();
    return gm::Value();
  });
  scripts::saveChunksPlayedMap = gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
    saveChunksPlayedMap();
    return gm::Value();
  });
}

}  // namespace morvick
