#include "editor/chunkfile/chunk_reader.h"

#include <cmath>
#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

using gm::Value;

std::string readWhole(const std::string& path, bool& ok) {
  ok = false;
  const double file = gm::file_text_open_read(path);
  if (file < 0) return {};
  std::string text = gm::file_text_read_string(file);
  gm::file_text_close(file);
  ok = true;
  return text;
}

double number(double map, const char* key, double fallback) {
  const Value v = gm::ds_map_find_value(map, key);
  return v.isNumber() ? v.asReal() : fallback;
}

// The header's properties; the theme and phase words pick the indexes.
void readHeader(double header) {
  const Value theme = gm::ds_map_find_value(header, "theme");
  if (auto t = getThemeFromString(theme)) selectedTheme = *t;
  selectedPhase = getPhaseIndexFromString(gm::ds_map_find_value(header, "phase"), selectedTheme);
  const Value name = gm::ds_map_find_value(header, "name");
  levelName = name.isString() ? name.asString() : "";
  chunkWidth = number(header, "chunk-width", chunkWidth);
  chunkHeight = number(header, "chunk-height", chunkHeight);
  startChunkVer = number(header, "yEnter", startChunkVer);
  startChunkHor = number(header, "xEnter", startChunkHor);
  endChunkVer = number(header, "yExit", endChunkVer);
  endChunkHor = number(header, "xExit", endChunkHor);
  difficulty = number(header, "difficulty", difficulty);
}

// The header's chunk size must be whole sections within the limits of the
// header's theme and phase: any other size would build grids of any size.
// A header without a size keeps the builder's.
bool headerSizeAllowed(double header) {
  double theme = selectedTheme;
  if (auto t = getThemeFromString(gm::ds_map_find_value(header, "theme"))) theme = *t;
  // Only looked up here: the phase's name is taken when the chunk is read.
  const std::string customPhase = customPhaseName;
  const double phase = getPhaseIndexFromString(gm::ds_map_find_value(header, "phase"), theme);
  customPhaseName = customPhase;
  const Value limits = getPhaseSizeLimits(theme, phase);
  const auto limit = [&](std::size_t i) {
    const Value v = limits.isArray() && i < limits.arrayLength() ? limits.at(i) : Value();
    return v.isNumber() ? v.asReal() : (i % 2 == 0 ? 1.0 : 10.0);
  };
  const auto fits = [&](const char* key, double low, double high) {
    if (!gm::ds_map_exists(header, key)) return true;
    const Value v = gm::ds_map_find_value(header, key);
    return v.isNumber() && std::isfinite(v.asReal()) && v.asReal() == std::floor(v.asReal()) &&
           v.asReal() >= low && v.asReal() <= high;
  };
  return fits("chunk-width", limit(0), limit(1)) && fits("chunk-height", limit(2), limit(3));
}

// The asset of a file ID: [category, index], or the placeholder's [-1, -1].
std::pair<double, double> assetOfID(const Value& id) {
  const double maps[] = {tileIDMap, BGFGTileIDMap, enemyIDMap, levelObjectIDMap};
  for (int c = 0; c < 4; ++c) {
    if (gm::mapFromHandle(maps[c]) && id.isString() && gm::ds_map_exists(maps[c], id.asString())) {
      const Value index = gm::ds_map_find_value(maps[c], id.asString());
      if (index.isNumber()) return {c, index.asReal()};
    }
  }
  return {-1, -1};
}

}  // namespace

// The tile groups, the options, the keys the editor does not know, the
// catalogue's rebuild for the chunk's theme and the start and end
// corrections come with the chunk files.
bool loadLevel(const std::string& path, bool closeMessage, bool offerBackup) {
  bool ok = false;
  const std::string text = readWhole(path, ok);
  const double document = ok ? gm::json_decode(text) : -1;
  const Value data = gm::mapFromHandle(document) ? gm::ds_map_find_value(document, "Data") : Value();
  const double entries = data.isNumber() && gm::listFromHandle(data.asReal()) ? data.asReal() : -1;
  const Value header =
      entries >= 0 && gm::ds_list_size(entries) >= 1 ? gm::ds_list_find_value(entries, 0) : Value();
  const bool hasHeader = header.isNumber() && gm::mapFromHandle(header.asReal());
  const auto refuse = [&] {
    if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
    if (closeMessage) drawMessage(1, getTranslation("couldNotLoadChunk"));
    return false;
  };
  // Refused before anything changes: the chunk being edited stays as it is.
  if (hasHeader && !headerSizeAllowed(header.asReal())) return refuse();
  clearLevel();
  if (entries < 0 || gm::ds_list_size(entries) < 1) return refuse();
  if (hasHeader) readHeader(header.asReal());
  initBuilderGrid();
  for (double i = 1; i < gm::ds_list_size(entries); ++i) {
    const Value entry = gm::ds_list_find_value(entries, i);
    if (!entry.isNumber() || !gm::mapFromHandle(entry.asReal())) continue;
    const double map = entry.asReal();
    const auto [category, index] = assetOfID(gm::ds_map_find_value(map, "id"));
    const double placed = builderPlaceAsset(number(map, "x", 0), number(map, "y", 0), category, index, false);
    // An asset the catalogue lacks keeps its whole entry, to be written back as it was read.
    if (auto* o = gm::instance<objBuilderPlacedObject>(placed); o && category < 0)
      keepUnrecognizedEntry(*o, map);
  }
  gm::ds_map_destroy(document);
  if (objBuilderGlobal* b = builderInstance()) {
    b->selectedObject = 0;
    b->selectedObjectID = -4;
  }
  if (closeMessage) destroyMessage();
  if (offerBackup && builderLinks.askLoadBackup) builderLinks.askLoadBackup(levelName);
  playEditorMusic(selectedTheme);
  return true;
}

}  // namespace morvick
