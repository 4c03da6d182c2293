#include "editor/chunkfile/chunk_writer.h"

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/common/chunk_names.h"
#include "editor/common/deep_copy.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"

namespace morvick {
namespace {

using gm::Value;

Value themeWord() {
  return themeID.isArray() && selectedTheme >= 0 && selectedTheme < static_cast<double>(themeID.arrayLength())
             ? themeID.at(selectedTheme)
             : Value("");
}

Value phaseWord() {
  const Value* w = phaseWordAt(selectedTheme, selectedPhase);
  if (!w || (w->isString() && w->asString().empty())) return Value(customPhaseName);
  return *w;
}

// The header and one entry per placed object, back to front. The tile
// groups and the options' keys come with the chunk files.
std::string encodeChunk() {
  const double entries = gm::ds_list_create();
  const double header = dsMapCreateKeys({
      Value::array({"theme", themeWord()}),
      Value::array({"phase", phaseWord()}),
      Value::array({"name", levelName}),
      Value::array({"chunk-height", chunkHeight}),
      Value::array({"chunk-width", chunkWidth}),
      Value::array({"yEnter", startChunkVer}),
      Value::array({"xEnter", startChunkHor}),
      Value::array({"yExit", endChunkVer}),
      Value::array({"xExit", endChunkHor}),
      Value::array({"difficulty", difficulty}),
      Value::array({"author", chunkAuthorName}),
      Value::array({"authorIcon", chunkAuthorIcon}),
  });
  if (getChunkUsesUpwardWind(selectedTheme, selectedPhase))
    gm::ds_map_set(header, "upwind", chunkUsesUpwardWind);
  const auto addMap = [&](double map) {
    gm::ds_list_add(entries, map);
    gm::ds_list_mark_as_map(entries, gm::ds_list_size(entries) - 1);
  };
  addMap(header);
  if (gm::List* order = gm::listFromHandle(depthList)) {
    for (std::size_t i = order->size(); i-- > 0;) {
      const Value entry = (*order)[i];
      auto* o = entry.isArray() && entry.arrayLength() > 0
                    ? gm::instance<objBuilderPlacedObject>(entry.at(std::size_t{0}))
                    : nullptr;
      if (!o) continue;
      if (gm::mapFromHandle(o->unrecognizedDataMap)) {
        // An asset the catalogue lacks goes back as it was read, at its current place.
        gm::ds_map_set(o->unrecognizedDataMap, "x", o->x);
        gm::ds_map_set(o->unrecognizedDataMap, "y", o->y);
        const double copy = gm::ds_map_create();
        dsMapCopyFull(copy, o->unrecognizedDataMap);
        addMap(copy);
        continue;
      }
      const Value id = recordValue(getAssetPropertiesMap(o->category, o->categorySelection), "id");
      addMap(
          dsMapCreateKeys({Value::array({"id", id}), Value::array({"x", o->x}), Value::array({"y", o->y})}));
    }
  }
  const double document = gm::ds_map_create();
  gm::ds_map_add_list(document, "Data", entries);
  std::string text = gm::json_encode(document);
  gm::ds_map_destroy(document);
  return text;
}

bool writeWhole(const std::string& path, const std::string& text) {
  const double file = gm::file_text_open_write(path);
  if (file < 0) return false;
  gm::file_text_write_string(file, text);
  return gm::file_text_close(file);
}

}  // namespace

void saveLevel(const std::string& path, bool closeMessage, bool, bool dropBackup) {
  objBuilderGlobal* b = builderInstance();
  if (!writeWhole(path, encodeChunk())) {
    // The chunk stays in the builder and its backup on disk; the play-test
    // that waited for this save is dropped, so that no later save starts it.
    if (b) b->playLevelAfterSaving = false;
    drawMessage(1, getTranslation("couldNotSaveChunk"));
    return;
  }
  if (builderLinks.saveChunkThumbnail) builderLinks.saveChunkThumbnail("");
  if (closeMessage) destroyMessage();
  if (dropBackup && !levelName.empty()) {
    const std::string backup = "backups/" + fileSafeName(levelName) + ".zrlv";
    if (gm::file_exists(backup)) gm::file_delete(backup);
    if (b) b->backupStartTime = gm::current_time();
  }
  if (b && b->playLevelAfterSaving) {
    b->playLevelAfterSaving = false;
    drawMessage(0, getTranslation("communicatingWithGame"), -4, -4, false);
    if (builderLinks.communicatePlayLevel) builderLinks.communicatePlayLevel(levelName, selectedTheme);
    b->communicating = true;
    b->communicatingTimeoutTimer = 0;
  }
}

void linkChunkFilesToBuilder() {
  builderLinks.saveLevel = [](const std::string& path, bool close, bool second, bool drop) {
    saveLevel(path, close, second, drop);
  };
  builderLinks.loadLevel = [](const std::string& path, bool close, bool offer) {
    return loadLevel(path, close, offer);
  };
}

}  // namespace morvick
