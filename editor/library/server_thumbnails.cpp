#include "editor/library/server_thumbnails.h"

#include <exception>
#include <string>
#include <vector>

#include "editor/builder/obj_builder_global.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Claims the chunk F of folder D and loads it; true when it is loaded and
// its thumbnail is due.
bool claimAndLoad(objBuilderGlobal& b, const std::string& d, const std::string& f) {
  if (lockFileExists(d, f)) return false;
  const std::string lock = serverLockFileName(f);
  writeTextFile(d + lock, "Locked");
  bool loaded = false;
  // Another process may have claimed it at the same moment: then both give it up.
  if (!lockFileExists(d, f, lock)) {
    const std::string error = "serverthumbnails/" + f + ".error";
    try {
      if (loadLevel(d + f, false, false)) {
        b.serverThumbnailFileName = f;
        b.alarm_set(3, 5);
        loaded = true;
      } else {
        // The builder still holds the chunk before: no picture of it under this name.
        writeTextFile(error, "Could not read the chunk file " + f + ".");
      }
    } catch (const std::exception& e) {
      // Any error of one chunk costs only that chunk: the batch goes on.
      writeTextFile(error, e.what());
    }
    gm::file_delete(d + f);
  }
  gm::file_delete(d + lock);
  return loaded;
}

}  // namespace

double getZRLVFileNameList(const std::string& folder) {
  const double list = gm::ds_list_create();
  for (std::string f = gm::file_find_first(folder + "*.zrlv", 0); !f.empty(); f = gm::file_find_next())
    gm::ds_list_add(list, f);
  gm::file_find_close();
  gm::ds_list_shuffle(list);
  return list;
}

std::string serverLockFileName(const std::string& fileName) {
  // The host's name goes into a file name: a separator in it would name another folder.
  std::string host = gm::environment_get_variable("HOSTNAME");
  for (char& c : host)
    if (c == '/' || c == '\\') c = '_';
  return fileName + "." + host + ".lock";
}

bool lockFileExists(const std::string& folder, const std::string& fileName, const std::string& ownLockName) {
  bool found = false;
  for (std::string f = gm::file_find_first(folder + fileName + "*.lock", 0); !f.empty();
       f = gm::file_find_next()) {
    if (ownLockName.empty() || f != ownLockName) {
      found = true;
      break;
    }
  }
  gm::file_find_close();
  return found;
}

void serverGenerateThumbnails() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  b->serverThumbnailTimer += 1;
  if (b->serverThumbnailTimer < 60) return;
  b->serverThumbnailTimer = 0;
  const std::string d = "serverchunks/";
  const double files = getZRLVFileNameList(d);
  const double n = gm::ds_list_size(files);
  for (double i = 0; i < n; ++i) {
    if (claimAndLoad(*b, d, gm::ds_list_find_value(files, i).asString())) break;
  }
  gm::ds_list_destroy(files);
}

}  // namespace morvick
