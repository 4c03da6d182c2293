/*
 * Turns the chunk held in the builder into a JSON text and puts it on disk, then runs the steps
 * that depend on a successful write. saveLevel drives this: encodeChunk gathers the header,
 * objects and tile layers from the shared builder and catalogue state, writeWhole stores the text,
 * and only then come thumbnail, backup removal and play-test. linkChunkFilesToBuilder must run
 * before the builder or the script methods can reach these functions, since they call through the
 * links it fills.
 */
#include "editor/chunkfile/chunk_writer.h"

#include <span>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_properties.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/common/chunk_format.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/string_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using chunkformat::kEntry;
using chunkformat::kHeader;
using gm::Value;

Value pair(const char* key, const Value& value) { return Value::array({key, value}); }

// An empty word stands in when no theme list is loaded or the selection lies outside it, so a save
// never indexes past the array.
Value themeWord() {
  return themeCatalogue.themeID.isArray() && themeCatalogue.selectedTheme >= 0 &&
                 themeCatalogue.selectedTheme < static_cast<double>(themeCatalogue.themeID.arrayLength())
             ? themeCatalogue.themeID.at(themeCatalogue.selectedTheme)
             : Value("");
}

// The custom phase, whose word is empty, is written under its name.
Value phaseWord() {
  const Value* w = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  if (!w || (w->isString() && w->asString().empty())) return Value(chunkHeader.customPhaseName);
  return *w;
}

// A ds_list holds a map only as a numeric handle; without the mark json_encode would write that
// number, and destroying the outer structure would leave the map alive.
void appendMap(double list, double map) {
  gm::ds_list_add(list, map);
  gm::ds_list_mark_as_map(list, gm::ds_list_size(list) - 1);
}

// Fields that may hold something other than a number become 0 here, so getAssetID gets plain
// reals; category, selection and properties pass through unchanged.
PlacedAsset assetOf(const objBuilderPlacedObject& o) {
  const auto number = [](const Value& v) { return v.isNumber() ? v.asReal() : 0.0; };
  PlacedAsset a;
  a.category = o.category;
  a.categorySelection = o.categorySelection;
  a.propertiesMap = o.propertiesMap;
  a.horDirection = number(o.horDirection);
  a.verDirection = number(o.verDirection);
  a.fourDirections = number(o.fourDirections);
  a.alwaysSpawn = o.alwaysSpawn.truthy();
  a.type = number(o._type);
  a.image_angle = o.image_angle;
  a.image_index = o.image_index;
  return a;
}

std::string encodeChunk() {
  const double entries = gm::ds_list_create();
  const double header = dsMapCreateKeys({
      pair(kHeader.theme.name, themeWord()),
      pair(kHeader.phase.name, phaseWord()),
      pair(kHeader.name.name, chunkHeader.levelName),
      pair(kHeader.chunkHeight.name, chunkHeader.chunkHeight),
      pair(kHeader.chunkWidth.name, chunkHeader.chunkWidth),
      pair(kHeader.yEnter.name, builderSession.startChunkVer),
      pair(kHeader.xEnter.name, builderSession.startChunkHor),
      pair(kHeader.yExit.name, builderSession.endChunkVer),
      pair(kHeader.xExit.name, builderSession.endChunkHor),
      pair(kHeader.difficulty.name, chunkHeader.difficulty),
      pair(kHeader.author.name, chunkHeader.chunkAuthorName),
      pair(kHeader.authorIcon.name, chunkHeader.chunkAuthorIcon),
  });
  // The key is left out entirely for phases without upward wind; where present it is the number 1
  // or 0, not a boolean.
  if (getChunkUsesUpwardWind(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase))
    gm::ds_map_set(header, kHeader.upwind.name, chunkHeader.chunkUsesUpwardWind ? 1.0 : 0.0);
  appendMap(entries, header);
  // Each flag lets its layer be written once: inside the loop at its depth, or after the loop if
  // no object lies at or in front of it.
  bool backgroundWritten = false, solidWritten = false;
  if (gm::List* order = gm::listFromHandle(builderSession.depthList)) {
    // Walks from the end of depthList, the back of the chunk, to its start; entries that hold no
    // live placed object are skipped.
    for (std::size_t i = order->size(); i-- > 0;) {
      const Value element = (*order)[i];
      auto* o = element.isArray() && element.arrayLength() > 0
                    ? gm::instance<objBuilderPlacedObject>(element.at(std::size_t{0}))
                    : nullptr;
      if (!o) continue;
      // A larger depth lies further back, and an object at the layer's own depth follows the
      // tiles. With bgTileDepth 200 and tileDepth 100, objects at 250, 150 and 50 give object,
      // background, object, solid tiles, object.
      if (!backgroundWritten && !tolLess(assetCatalogue.bgTileDepth, o->depth)) {
        backgroundWritten = true;
        saveTiles(entries, true);
      }
      if (!solidWritten && !tolLess(assetCatalogue.tileDepth, o->depth)) {
        solidWritten = true;
        saveTiles(entries, false);
      }
      // The correction works on copies, so saving does not move the object in the builder.
      double x = o->x, y = o->y;
      const Value offset = getStretchableCorrectedOffset(o->category, o->categorySelection);
      if (offset.isArray()) {
        x -= offset.at(std::size_t{0}).asReal();
        y -= offset.at(std::size_t{1}).asReal();
      }
      const std::string id = getAssetID(assetOf(*o));
      const double entry =
          dsMapCreateKeys({pair(kEntry.id.name, id), pair(kEntry.x.name, x), pair(kEntry.y.name, y)});
      // Runs before the entry is appended, because it may append perspective strips to the same
      // list, and those have to come ahead of their object.
      addSpecialParametersToMap(o->id(), entry, entries, id);
      appendMap(entries, entry);
    }
  }
  if (!backgroundWritten) saveTiles(entries, true);
  if (!solidWritten) saveTiles(entries, false);
  const double document = gm::ds_map_create();
  // The document takes ownership of the list, so the single destroy below also frees the list and
  // the marked maps in it.
  gm::ds_map_add_list(document, chunkformat::kDocumentKey, entries);
  std::string text = gm::json_encode(document);
  gm::ds_map_destroy(document);
  return text;
}

bool writeWhole(const std::string& path, const std::string& text) {
  const double file = gm::file_text_open_write(path);
  if (file < 0) return false;
  gm::file_text_write_string(file, text);
  // A failure that shows only on closing counts as a failed write too.
  return gm::file_text_close(file);
}

}  // namespace

Value getStretchableCorrectedOffset(const Value& category, const Value& categorySelection) {
  // Selection numbers are meaningful only within a category, so this test keeps an equal number
  // elsewhere from being shifted.
  if (category != Value(3)) return -4;
  struct Correction {
    double index, x, y;
  };
  // BELT, LINPLAT, LAVA, STRIKEBLOCK, LAVA_EC, WINDLAUNCHER, WINDLAUNCHERSTRIKE.
  static constexpr Correction kCorrections[] = {{8, 16, 0},   {9, 16, 0},  {11, 16, 32}, {14, 16, 0},
                                                {16, 16, 32}, {25, 16, 0}, {27, 16, 0}};
  // Selection 11 gives [16, 32], so encodeChunk writes such an object standing at (64, 96) as (48,
  // 64).
  for (const Correction& c : kCorrections)
    if (categorySelection == Value(c.index)) return Value::array({c.x, c.y});
  return -4;
}

bool saveLevel(const std::string& path, bool closeMessage, bool, bool dropBackup) {
  objBuilderGlobal* b = builder();
  // The text is complete before writeWhole opens the path, so the old file is not touched while
  // encoding runs.
  if (!writeWhole(path, encodeChunk())) {
    // The chunk stays in the builder, the old file and the backup on disk; the
    // play-test that waited for this save is dropped, so that no later save starts it.
    if (b) b->playLevelAfterSaving = false;
    // Without the message box (the resave loop, the batch mode) only the console says so.
    if (closeMessage)
      drawMessage(1, getTranslation("couldNotSaveChunk"));
    else
      gm::consoleLog("The chunk file " + printableText(path) + " could not be written");
    return false;
  }
  if (builderLinks.saveChunkThumbnail) builderLinks.saveChunkThumbnail("");
  // Has to precede the play-test message below, which would otherwise be closed at once.
  if (closeMessage) destroyMessage();
  // The backup path is built from the level name, so an empty name or one unfit for a file name
  // skips deletion and leaves the backup period running.
  if (dropBackup && !chunkHeader.levelName.empty() && isFileSafeChunkName(chunkHeader.levelName)) {
    const std::string backup = backupChunkPath(chunkHeader.levelName);
    if (gm::file_exists(backup)) gm::file_delete(backup);
    if (b) b->backupStartTime = gm::current_time();
  }
  if (b && b->playLevelAfterSaving) {
    // Cleared before the hand-over, so one request starts one play-test and later saves do not
    // repeat it.
    b->playLevelAfterSaving = false;
    drawMessage(0, getTranslation("communicatingWithGame"), -4, -4, false);
    if (builderLinks.communicatePlayLevel)
      builderLinks.communicatePlayLevel(chunkHeader.levelName, themeCatalogue.selectedTheme);
    b->communicating = true;
    b->communicatingTimeoutTimer = 0;
  }
  return true;
}

void linkChunkFilesToBuilder() {
  // The link returns nothing, so callers through it learn of a failed save only from the message
  // or console line.
  builderLinks.saveLevel = [](const std::string& path, bool close, bool second, bool drop) {
    saveLevel(path, close, second, drop);
  };
  builderLinks.loadLevel = [](const std::string& path, bool close, bool offer) {
    return loadLevel(path, close, offer);
  };
  // A missing argument reads as undefined, as in a script call.
  const auto arg = [](std::span<gm::Value> args, std::size_t i) {
    return i < args.size() ? args[i] : gm::Value();
  };
  // The methods outlive this function, so each captures its own copy of arg; those without a
  // result return undefined.
  scripts::addSpecialParametersToMap = gm::method(gm::Value(), [arg](gm::Value&, std::span<gm::Value> args) {
    addSpecialParametersToMap(gm::real(arg(args, 0)), gm::real(arg(args, 1)), gm::real(arg(args, 2)),
                              gm::string(arg(args, 3)));
    return gm::Value();
  });
  scripts::parseLevelDataMap = gm::method(gm::Value(), [arg](gm::Value&, std::span<gm::Value> args) {
    parseLevelDataMap(gm::real(arg(args, 0)));
    return gm::Value();
  });
  scripts::chunkGetProperties = gm::method(gm::Value(), [arg](gm::Value&, std::span<gm::Value> args) {
    return chunkGetProperties(gm::string(arg(args, 0)), arg(args, 1));
  });
  scripts::getLevelDataMap = gm::method(gm::Value(), [arg](gm::Value&, std::span<gm::Value> args) {
    return gm::Value(getLevelDataMap(gm::string(arg(args, 0))));
  });
  scripts::fileGetContents = gm::method(gm::Value(), [arg](gm::Value&, std::span<gm::Value> args) {
    return gm::Value(fileGetContents(gm::string(arg(args, 0))));
  });
}

}  // namespace morvick
