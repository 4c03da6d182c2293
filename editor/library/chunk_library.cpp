/*
 * Lists the user's chunk files with their thumbnails, keeps a backup of the chunk being edited and
 * starts the run that saves each chunk anew. Longer work goes through message boxes: a question's
 * yes opens a waiting box, whose script then does the work. These scripts take no arguments, so
 * the file they concern is kept on the builder object, in backupLocation and the resave fields,
 * and has to be set before the box is drawn. The builder reaches all this through builderLinks,
 * which linkLibraryToBuilder must fill first.
 */
#include "editor/library/chunk_library.h"

#include <string>
#include <vector>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_properties.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/chunk_format.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/library/chunk_images.h"
#include "editor/library/game_link.h"
#include "editor/library/server_thumbnails.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using chunkformat::kHeader;

// A script that runs fn as the builder object.
gm::Value bound(void (*fn)()) {
  // The script is tied to the builder that exists now, by its id; without one it is made with an
  // undefined self. Arguments are ignored.
  objBuilderGlobal* b = builder();
  return gm::method(b ? gm::Value(b->id()) : gm::Value(), [fn](gm::Value&, std::span<gm::Value>) {
    fn();
    return gm::Value();
  });
}

// The file names of one folder search, the search closed again.
std::vector<std::string> findFiles(const std::string& mask) {
  // All names are collected before any file is opened, because GameMaker keeps a single folder
  // search: it is closed before the caller goes on to read the files. The resave run holds that
  // same search open between its ticks, so this must not run in the middle of it.
  std::vector<std::string> names;
  for (std::string f = gm::file_find_first(mask, 0); !f.empty(); f = gm::file_find_next()) names.push_back(f);
  gm::file_find_close();
  return names;
}

}  // namespace

double getLevelList() {
  const double list = gm::ds_list_create();
  // Only these two fields are asked of each header, and no chunk is loaded into the builder.
  const gm::Value keys = gm::Value::array({kHeader.name.name, kHeader.theme.name});
  for (const std::string& f : findFiles(gm::working_directory() + kLocalChunkFolder + "*.zrlv")) {
    const std::string path = kLocalChunkFolder + f;
    const gm::Value header = chunkGetProperties(path, keys);
    // A header that could not be read is no struct and leaves both values undefined. The name then
    // comes from the file by dropping the five characters of ".zrlv": "Cave.zrlv" gives "Cave".
    gm::Value name = header.isStruct() ? header.member(kHeader.name.name) : gm::Value();
    const gm::Value theme = header.isStruct() ? header.member(kHeader.theme.name) : gm::Value();
    // No name to find the thumbnail by: listed under the file's own name.
    if (!name.isString() || name.asString().empty()) name = f.substr(0, f.size() - 5);
    const std::string n = name.asString();
    // A header name that would lead out of the thumbnails' folder loads no picture.
    const double thumbnail = isFileSafeChunkName(n) ? gm::sprite_add("chunkthumbnails/" + n + ".png", 0,
                                                                     false, false, 0, 0, kThumbnailLimit)
                                                    : -1;
    const double entry = gm::ds_map_create();
    gm::ds_map_add(entry, "fileName", path);
    gm::ds_map_add(entry, "name", name);
    gm::ds_map_add(entry, "theme", theme);
    gm::ds_map_add(entry, "thumbnail", thumbnail);
    gm::ds_list_add(list, entry);
    // Marking the entry just added makes the list own its map, so destroying the list destroys the
    // maps with it. The sprites are not covered by this.
    gm::ds_list_mark_as_map(list, gm::ds_list_size(list) - 1);
  }
  return list;
}

// The maps hold sprites only as numbers, so these have to be deleted one by one. -1, for no
// picture, is skipped. The entries keep the numbers of the deleted sprites.
void freeLevelListThumbnails(double list) {
  if (!gm::listFromHandle(list)) return;
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const gm::Value entry = gm::ds_list_find_value(list, i);
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const gm::Value thumbnail = gm::ds_map_find_value(entry.asReal(), "thumbnail");
    if (thumbnail.isNumber() && thumbnail.asReal() >= 0) gm::sprite_delete(thumbnail.asReal());
  }
}

// The thumbnails must go first, since their numbers can be found only through the list.
void destroyLevelList(double list) {
  if (!gm::listFromHandle(list)) return;
  freeLevelListThumbnails(list);
  gm::ds_list_destroy(list);
}

// -4 means that no list has been made yet. The old list is freed before the new one is built, so
// the two sets of thumbnails are not held at once.
void prepareLevelList(LevelListState& state) {
  if (state.levelList != -4) destroyLevelList(state.levelList);
  state.canUseLevelList = true;
  state.levelList = getLevelList();
  state.levelListOffset = state.levelListDraggingScrollBar = 0;
  state.levelListScrollBarYOffset = state.levelListKeyboardOption = 0;
  state.chunkCardOpen = false;
}

void askLoadBackup(const std::string& name) {
  if (name.empty() || !isFileSafeChunkName(name)) return;
  const std::string path = backupChunkPath(name);
  if (!gm::file_exists(path)) return;
  // Stored before the question is drawn, because both of its answers read the file from here.
  if (objBuilderGlobal* b = builder()) b->backupLocation = path;
  drawMessage(2, getTranslation("loadBackup"), bound(loadBackupWithMessage), bound(deleteBackup));
}

// The box is drawn first and the load runs as its script, so the message is up while the chunk is
// read.
void loadBackupWithMessage() { drawMessage(0, getTranslation("loadingChunk"), bound(loadBackup)); }

void loadBackup() {
  objBuilderGlobal* b = builder();
  if (b) loadLevel(b->backupLocation);
}

// The file is looked for again at the time of the answer, so a second call or a backup already
// gone does nothing.
void deleteBackup() {
  objBuilderGlobal* b = builder();
  if (b && !b->backupLocation.empty() && gm::file_exists(b->backupLocation))
    gm::file_delete(b->backupLocation);
}

void createBackup() {
  // The box that runs this must close even when there is nothing to write.
  if (chunkHeader.levelName.empty() || !isFileSafeChunkName(chunkHeader.levelName)) {
    destroyMessage();
    return;
  }
  // Goes to the backup's path, so the chunk's own file keeps its last saved state.
  saveLevel(backupChunkPath(chunkHeader.levelName), true, true, false);
}

void askResaveAllChunks() {
  drawMessage(2, getTranslation("askResaveAllChunks"), bound(messageResaveAllChunks));
}

void messageResaveAllChunks() { drawMessage(0, getTranslation("resavingAllChunks"), bound(resaveAllChunks)); }

// Only the start of the run: it parks the open chunk, opens the folder search and loads the first
// readable chunk. The order matters, as loading replaces what is in the builder.
void resaveAllChunks() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  b->resaveTempFileName = "resavetemp/Temp.zrlv";
  // Without its parked copy the open chunk would be lost to the first chunk
  // read (and an older copy left by an earlier run reopened in its place):
  // the run does not start.
  if (!saveLevel(b->resaveTempFileName, false)) {
    b->resaveFileName.clear();
    drawMessage(1, getTranslation("resaveAllChunksCouldNotStart"));
    return;
  }
  b->resaveBaseFolder = kLocalChunkFolder;
  // The search stays open from tick to tick of alarm 2.
  b->resaveFileName = gm::file_find_first(gm::working_directory() + b->resaveBaseFolder + "*.zrlv", 0);
  // A chunk that cannot be read is passed over, never saved over.
  while (!b->resaveFileName.empty() && !loadLevel(b->resaveBaseFolder + b->resaveFileName, false)) {
    gm::show_debug_message("Could not resave: " + b->resaveBaseFolder + b->resaveFileName);
    // The loop ends with a chunk loaded or with an empty name when no file is left.
    b->resaveFileName = gm::file_find_next();
  }
  // Set even when no chunk was found: the alarm is also what reopens the parked chunk and reports
  // the end, so an empty folder must reach it too.
  b->alarm_set(2, 5);
}

void linkLibraryToBuilder() {
  builderLinks.askLoadBackup = [](const std::string& name) { askLoadBackup(name); };
  builderLinks.createBackup = createBackup;
  builderLinks.handleCommunicationResponse = handleCommunicationResponse;
  builderLinks.serverGenerateThumbnails = serverGenerateThumbnails;
  // The wrapper supplies the default band height, since default arguments do not carry over when a
  // function itself is assigned.
  builderLinks.saveChunkThumbnail = [](const std::string& path) { saveChunkThumbnail(path); };
  builderLinks.communicatePlayLevel = [](const std::string& name, double theme) {
    communicatePlayLevel(name, theme);
  };
  builderLinks.askResaveAllChunks = askResaveAllChunks;
}

}  // namespace morvick
