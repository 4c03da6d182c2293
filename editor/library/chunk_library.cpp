#include "editor/library/chunk_library.h"

#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/library/chunk_images.h"
#include "editor/library/game_link.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

std::string backupPath(const std::string& name) { return "backups/" + fileSafeName(name) + ".zrlv"; }

bool writeText(const std::string& path, const std::string& text) {
  const double file = gm::file_text_open_write(path);
  if (file < 0) return false;
  gm::file_text_write_string(file, text);
  return gm::file_text_close(file);
}

std::string readText(const std::string& path) {
  const double file = gm::file_text_open_read(path);
  if (file < 0) return {};
  std::string text = gm::file_text_read_string(file);
  gm::file_text_close(file);
  return text;
}

gm::Value bound(void (*fn)()) {
  objBuilderGlobal* b = builderInstance();
  return gm::method(b ? gm::Value(b->id()) : gm::Value(), [fn](gm::Value&, std::span<gm::Value>) {
    fn();
    return gm::Value();
  });
}

// Whether a lock of any machine (or, given a host, of a machine other than it) holds the chunk.
bool lockFileExists(const std::string& name, const std::string* host = nullptr) {
  std::vector<std::string> locks;
  for (std::string f = gm::file_find_first("serverchunks/" + name + ".*.lock", 0); !f.empty();
       f = gm::file_find_next())
    locks.push_back(f);
  for (const std::string& f : locks)
    if (!host || f != name + "." + *host + ".lock") return true;
  return false;
}

}  // namespace

void askLoadBackup(const std::string& name) {
  if (name.empty()) return;
  const std::string path = backupPath(name);
  if (!gm::file_exists(path)) return;
  if (objBuilderGlobal* b = builderInstance()) b->backupLocation = path;
  drawMessage(2, getTranslation("loadBackup"), bound(loadBackupWithMessage), bound(deleteBackup));
}

// The wording around the loaded backup comes with the chunk library.
void loadBackupWithMessage() {
  objBuilderGlobal* b = builderInstance();
  if (!b || b->backupLocation.empty()) return;
  const std::string name = levelName;
  loadLevel(b->backupLocation, true, false);
  levelName = name;
}

void deleteBackup() {
  objBuilderGlobal* b = builderInstance();
  if (b && !b->backupLocation.empty()) gm::file_delete(b->backupLocation);
}

void createBackup() {
  if (levelName.empty()) return;
  saveLevel(backupPath(levelName), true, false);
}

void saveChunkThumbnail(const std::string& path) {
  const std::string target = path.empty() ? "chunkthumbnails/" + fileSafeName(levelName) + ".png" : path;
  const double width =
      chunkThumbnailSize.isArray() ? chunkThumbnailSize.at(std::size_t{0}).asReal() : kChunkThumbnailWidth;
  const double height =
      chunkThumbnailSize.isArray() ? chunkThumbnailSize.at(std::size_t{1}).asReal() : kChunkThumbnailHeight;
  const double picture = getChunkImageSurface(0);
  const double thumbnail = gm::surface_create(width, height);
  gm::surface_set_target(thumbnail);
  gm::draw_surface_stretched(picture, 0, 0, width, height);
  gm::surface_reset_target();
  gm::surface_save(thumbnail, target);
  gm::surface_free(thumbnail);
  gm::surface_free(picture);
}

// The ASCII-named copy of a path with other characters comes with the game link.
void communicatePlayLevel(const std::string& name, double theme) {
  const gm::Value word = themeID.isArray() && theme >= 0 && theme < static_cast<double>(themeID.arrayLength())
                             ? themeID.at(theme)
                             : gm::Value("");
  writeText("communication/ed_play.comm",
            "levelpieces/" + fileSafeName(name) + ".zrlv\n" + (word.isString() ? word.asString() : ""));
}

std::string communicatePlayLevelResponse() {
  const char* answerFile = "communication/game_playresponse.comm";
  return gm::file_exists(answerFile) ? readText(answerFile) : "";
}

void handleCommunicationResponse() {
  objBuilderGlobal* b = builderInstance();
  if (!b || !b->communicating) return;
  const std::string answer = communicatePlayLevelResponse();
  const char* key = nullptr;
  if (answer.starts_with("loadsuccess")) {
    key = "playSuccessful";
    if (builderLinks.tutorialPlaySuccessful) builderLinks.tutorialPlaySuccessful();
  } else if (answer.starts_with("filenotfound")) {
    key = "playFileNotFound";
  } else if (answer.starts_with("filecopyfailed")) {
    key = "playCannotCopyFile";
  } else {
    b->communicatingTimeoutTimer += 1;
    if (b->communicatingTimeoutTimer < 600) return;
    key = "cantCommunicate";
  }
  drawMessage(1, getTranslation(key));
  cleanCommunicationDirectory();
  b->communicating = false;
}

void resaveAllChunks() {
  objBuilderGlobal* b = builderInstance();
  if (!b) return;
  b->resaveTempFileName = "resavetemp/Temp.zrlv";
  saveLevel(b->resaveTempFileName, false);
  b->resaveBaseFolder = "levelpieces/";
  b->resaveFileName = gm::file_find_first(gm::working_directory() + "levelpieces/*.zrlv", 0);
  // A chunk that cannot be read is passed over, never saved over.
  while (!b->resaveFileName.empty() && !loadLevel(b->resaveBaseFolder + b->resaveFileName, false))
    b->resaveFileName = gm::file_find_next();
  b->alarm_set(2, 5);
}

void serverGenerateThumbnails() {
  objBuilderGlobal* b = builderInstance();
  if (!b) return;
  b->serverThumbnailTimer += 1;
  if (b->serverThumbnailTimer < 60) return;
  b->serverThumbnailTimer = 0;
  // The machine's name goes into the lock file's name: one file-name component only.
  const std::string host = fileSafeName(gm::environment_get_variable("HOSTNAME"));
  const double files = gm::ds_list_create();
  for (std::string f = gm::file_find_first("serverchunks/*.zrlv", 0); !f.empty(); f = gm::file_find_next())
    gm::ds_list_add(files, f);
  gm::ds_list_shuffle(files);
  for (double i = 0; i < gm::ds_list_size(files); ++i) {
    const std::string name = gm::ds_list_find_value(files, i).asString();
    if (lockFileExists(name)) continue;
    const std::string lock = "serverchunks/" + name + "." + host + ".lock";
    writeText(lock, "Locked");
    bool loaded = false;
    if (!lockFileExists(name, &host)) {
      try {
        if (loadLevel("serverchunks/" + name, false, false)) {
          b->serverThumbnailFileName = name;
          b->alarm_set(3, 5);
          loaded = true;
        } else {
          // The builder still holds the chunk before: no picture of it under this name.
          writeText("serverthumbnails/" + name + ".error", "Could not load the chunk.");
        }
      } catch (const gm::RuntimeError& e) {
        writeText("serverthumbnails/" + name + ".error", e.what());
      }
      gm::file_delete("serverchunks/" + name);
    }
    gm::file_delete(lock);
    if (loaded) break;
  }
  gm::ds_list_destroy(files);
}

void linkLibraryToBuilder() {
  builderLinks.askLoadBackup = [](const std::string& name) { askLoadBackup(name); };
  builderLinks.createBackup = createBackup;
  builderLinks.handleCommunicationResponse = handleCommunicationResponse;
  builderLinks.serverGenerateThumbnails = serverGenerateThumbnails;
  builderLinks.saveChunkThumbnail = [](const std::string& path) { saveChunkThumbnail(path); };
  builderLinks.communicatePlayLevel = [](const std::string& name, double theme) {
    communicatePlayLevel(name, theme);
  };
}

}  // namespace morvick
