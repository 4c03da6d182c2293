#include "editor/chunkfile/chunk_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_properties.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/array_helpers.h"
#include "editor/common/chunk_format.h"
#include "editor/common/chunk_names.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/local_profile.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/common/string_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using chunkformat::kEntry;
using chunkformat::kHeader;
using gm::Value;

// Entries of assets the catalogue lacks that could not be placed in this load.
int unplacedUnrecognizedAssets = 0;
std::string lastUnplacedID;
// Option values of this load that were lists or maps where a value belongs.
int droppedNestedValues = 0;
std::string firstDroppedKey;
// Option keys the entries of this load lacked, which took their presets: a
// misspelt key in a hand-written file shows here rather than as a silent preset.
// Each entry's key counts once, though two options may read the same key.
std::set<std::pair<double, std::string>> missingOptionKeys;
std::string firstMissingKey;
// Objects of known assets that found no place in this load, and the first.
int unplacedObjects = 0;
std::string firstUnplacedObject;
// The author's name as the file holds it, when bytes of it were no UTF-8.
std::optional<std::string> authorWithBadBytes;

Value find(double map, const char* key) { return gm::ds_map_find_value(map, key); }
bool has(double map, const char* key) { return gm::ds_map_exists(map, key); }
// A nested list or map reads as its handle's number: that is no number of the file's.
bool nestedAt(double map, const char* key) {
  return gm::ds_map_is_list(map, key) || gm::ds_map_is_map(map, key);
}
std::optional<double> numberAt(double map, const char* key) {
  const Value v = find(map, key);
  if (!v.isNumber() || nestedAt(map, key)) return std::nullopt;
  return v.asReal();
}
double numberOr(const Value& v, double fallback = 0) { return v.isNumber() ? v.asReal() : fallback; }
double numberOr(double map, const char* key, double fallback) {
  return numberAt(map, key).value_or(fallback);
}

// The nested container an entry's value names, -1 for none.
double listAt(double map, const char* key) {
  const Value v = find(map, key);
  return v.isNumber() && gm::ds_map_is_list(map, key) && gm::listFromHandle(v.asReal()) ? v.asReal() : -1;
}
double mapAt(double map, const char* key) {
  const Value v = find(map, key);
  return v.isNumber() && gm::ds_map_is_map(map, key) && gm::mapFromHandle(v.asReal()) ? v.asReal() : -1;
}
double listElementList(double list, double i) {
  const Value v = gm::ds_list_find_value(list, i);
  return v.isNumber() && gm::ds_list_is_list(list, i) && gm::listFromHandle(v.asReal()) ? v.asReal() : -1;
}
double listElementMap(double list, double i) {
  const Value v = gm::ds_list_find_value(list, i);
  return v.isNumber() && gm::ds_list_is_map(list, i) && gm::mapFromHandle(v.asReal()) ? v.asReal() : -1;
}
// Whether the list is a point of at least n numbers.
bool numbersList(double list, double n) {
  if (list < 0 || gm::ds_list_size(list) < n) return false;
  for (double i = 0; i < n; ++i)
    if (!gm::ds_list_find_value(list, i).isNumber() || gm::ds_list_is_list(list, i) ||
        gm::ds_list_is_map(list, i))
      return false;
  return true;
}

// An option value read as the file stores it. A list or a map there would be
// kept as its handle's number and saved as that: it is left out (counted for
// the load's console line) and the option gets the record's preset, as a
// placement would give it, so that a save writes an option value again.
// An entry without the key (hand-written, or saved before the asset had the
// option) gets the preset too: the object is placed without option values,
// and one left without a value shows an empty row in the options window and
// is saved as null. The missing key is counted for the load's console line.
bool storedValue(double entry, const char* key, Value& out, double record, const char* optionKey) {
  if (!has(entry, key)) {
    if (missingOptionKeys.empty()) firstMissingKey = key;
    missingOptionKeys.emplace(entry, key);
    if (out.isUndefined()) out = optionPreset(record, optionKey);
    return false;
  }
  if (nestedAt(entry, key)) {
    if (droppedNestedValues++ == 0) firstDroppedKey = key;
    out = optionPreset(record, optionKey);
    return false;
  }
  out = find(entry, key);
  return true;
}

// ---- Checking the document before anything of the open chunk changes ----

// A number a file holds that is no finite number would be written back as no
// JSON number. An explicit stack: entries may nest as deep as a file allows.
bool allFinite(double document) {
  std::vector<std::pair<double, bool>> open{{document, true}};
  while (!open.empty()) {
    const auto [container, isMap] = open.back();
    open.pop_back();
    const auto visit = [&](const Value& v, bool nestedMap, bool nestedList) {
      if (v.isNumber() && !std::isfinite(v.asReal())) return false;
      if (nestedMap || nestedList) open.emplace_back(v.asReal(), nestedMap);
      return true;
    };
    if (isMap) {
      for (Value key = gm::ds_map_find_first(container); !key.isUndefined();
           key = gm::ds_map_find_next(container, key))
        if (!visit(gm::ds_map_find_value(container, key), gm::ds_map_is_map(container, key),
                   gm::ds_map_is_list(container, key)))
          return false;
    } else {
      for (double i = 0, n = gm::ds_list_size(container); i < n; ++i)
        if (!visit(gm::ds_list_find_value(container, i), gm::ds_list_is_map(container, i),
                   gm::ds_list_is_list(container, i)))
          return false;
    }
  }
  return true;
}

// The header's chunk size must be whole sections within the limits of the
// header's theme and phase: any other size would build grids of any size.
bool headerSizeAllowed(double header, double theme, double phase) {
  const Value limits = getPhaseSizeLimits(theme, phase);
  const auto limit = [&](std::size_t i) {
    const Value v = limits.isArray() && i < limits.arrayLength() ? limits.at(i) : Value();
    return v.isNumber() ? v.asReal() : (i % 2 == 0 ? 1.0 : 10.0);
  };
  const auto fits = [&](const char* key, double low, double high) {
    const auto v = numberAt(header, key);
    return v && *v == std::floor(*v) && *v >= low && *v <= high;
  };
  return fits(kHeader.chunkWidth.name, limit(0), limit(1)) &&
         fits(kHeader.chunkHeight.name, limit(2), limit(3));
}

// Why the header cannot be read, or nothing when it can.
std::optional<std::string> headerFault(double header) {
  if (!find(header, kHeader.name.name).isString()) return "the chunk name is no text";
  const auto theme = getThemeFromString(find(header, kHeader.theme.name));
  if (!theme) return "the header names no theme";
  if (!find(header, kHeader.phase.name).isString()) return "the header names no phase";
  // Only looked up here: the phase's name is taken when the chunk is read.
  const std::string customPhase = chunkHeader.customPhaseName;
  const double phase = getPhaseIndexFromString(find(header, kHeader.phase.name), *theme);
  chunkHeader.customPhaseName = customPhase;
  if (!headerSizeAllowed(header, *theme, phase)) return "the chunk size is no size its phase allows";
  // The wind of the one phase that has it has no default either.
  if (getChunkUsesUpwardWind(*theme, phase) && !numberAt(header, kHeader.upwind.name))
    return std::string("the header's \"") + kHeader.upwind.name + "\" is no number";
  for (const char* key : {kHeader.yEnter.name, kHeader.yExit.name, kHeader.difficulty.name})
    if (!numberAt(header, key)) return std::string("the header's \"") + key + "\" is no number";
  for (const char* key : {kHeader.xEnter.name, kHeader.xExit.name, kHeader.authorIcon.name})
    if (has(header, key) && !numberAt(header, key))
      return std::string("the header's \"") + key + "\" is no number";
  if (has(header, kHeader.author.name) && !find(header, kHeader.author.name).isString())
    return std::string("the header's \"") + kHeader.author.name + "\" is no text";
  return std::nullopt;
}

struct Asset {
  double category = -1, categorySelection = -1, record = -1;
};

Asset resolve(double entry, const std::string& id) {
  Asset a;
  const Value different = gm::mapFromHandle(builderSession.assetsInDifferentCategory)
                              ? gm::ds_map_find_value(builderSession.assetsInDifferentCategory, id)
                              : Value();
  const Value category = different.isArray() && different.arrayLength() > 0
                             ? different.at(std::size_t{0})
                             : parseLevelFileCategory(find(entry, kEntry.cat.name));
  // A letter no category has gives no record: the entry is kept whole like any unknown asset.
  a.category = numberOr(category, -1);
  a.categorySelection = category.isNumber() ? getSelectionFromAssetID(category, id) : -1;
  a.record = getAssetPropertiesMap(a.category, a.categorySelection);
  return a;
}

std::string entryID(double entry) {
  const Value id = find(entry, kEntry.id.name);
  return id.isString() ? id.asString() : std::string();
}

// Why a tile entry's tiles cannot be read, or nothing when they can.
std::optional<std::string> tileEntryFault(double entry) {
  if (has(entry, kEntry.tXY.name)) {
    const double pieces = mapAt(entry, kEntry.tXY.name);
    if (pieces < 0) return "a tile group holds no pieces";
    for (Value key = gm::ds_map_find_first(pieces); !key.isUndefined();
         key = gm::ds_map_find_next(pieces, key)) {
      const std::string text = key.isString() ? key.asString() : std::string();
      const auto comma = text.find(',');
      if (comma == std::string::npos) return "a tile group's piece is no position";
      for (const std::string& part : {text.substr(0, comma), text.substr(comma + 1)}) {
        try {
          if (!std::isfinite(gm::real(Value(part)))) return "a tile group's piece is no position";
        } catch (const gm::RuntimeError&) {
          return "a tile group's piece is no position";
        }
      }
      const double list = gm::ds_map_is_list(pieces, text) ? numberOr(find(pieces, text.c_str()), -1) : -1;
      if (!gm::listFromHandle(list)) return "a tile group's positions are no list";
      for (double i = 0, n = gm::ds_list_size(list); i < n; ++i)
        if (!numbersList(listElementList(list, i), 2)) return "a tile group's position is no point";
    }
    return std::nullopt;
  }
  if (has(entry, kEntry.inst.name)) {
    const double list = listAt(entry, kEntry.inst.name);
    if (list < 0) return "a tile list holds no tiles";
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i)
      if (!numbersList(listElementList(list, i), 4)) return "a tile list's tile is no position and piece";
    return std::nullopt;
  }
  if (!numberAt(entry, kEntry.x.name) || !numberAt(entry, kEntry.y.name)) return "an entry has no position";
  return std::nullopt;
}

// Why an entry cannot be read, or nothing when it can. An entry of an asset
// the catalogue lacks is kept whole, whatever its form. Which IDs the
// catalogue holds, and which of them are tiles, is the same in every theme
// and phase, so the catalogue before the header's is asked.
std::optional<std::string> entryFault(double entry) {
  if (!find(entry, kEntry.id.name).isString()) return "an entry has no asset ID";
  const Asset a = resolve(entry, entryID(entry));
  if (a.record == assetCatalogue.unrecognizedAssetPropertiesMap) return std::nullopt;
  if (recordHas(a.record, "autotilable")) return tileEntryFault(entry);
  if (!numberAt(entry, kEntry.x.name) || !numberAt(entry, kEntry.y.name)) return "an entry has no position";
  return std::nullopt;
}

std::optional<std::string> documentFault(double document, double& entries) {
  entries = gm::mapFromHandle(document) ? listAt(document, chunkformat::kDocumentKey) : -1;
  if (entries < 0) return "it holds no chunk document";
  if (gm::ds_list_size(entries) < 1) return "it holds no header";
  if (!allFinite(document)) return "it holds a number out of range";
  for (double i = 0, n = gm::ds_list_size(entries); i < n; ++i) {
    const double entry = listElementMap(entries, i);
    if (entry < 0) return "an entry is no object";
    // One header, first: entries are resolved in its theme and placed on its grids.
    // A later map with an asset ID is an entry, whatever other keys it holds.
    if (i == 0 && !has(entry, kHeader.name.name)) return "its first element is no header";
    if (i > 0 && has(entry, kHeader.name.name) && !has(entry, kEntry.id.name))
      return "it holds a second header";
    if (auto fault = i == 0 ? headerFault(entry) : entryFault(entry)) return fault;
  }
  return std::nullopt;
}

// ---- The header ----

// The text without the bytes that are no part of a UTF-8 character: drawn,
// they would show nothing, and written back they would make the file no text.
std::string validUtf8(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t n = gm::utf8::decode(text, i, code);
    if (n > 1 || static_cast<unsigned char>(text[i]) < 0x80) kept.append(text.substr(i, n));
    i += n;
  }
  return kept;
}

void readHeader(double header) {
  const double oldTheme = themeCatalogue.selectedTheme, oldPhase = themeCatalogue.selectedPhase;
  if (auto theme = getThemeFromString(find(header, kHeader.theme.name)))
    themeCatalogue.selectedTheme = *theme;
  themeCatalogue.selectedPhase =
      getPhaseIndexFromString(find(header, kHeader.phase.name), themeCatalogue.selectedTheme);
  if (themeCatalogue.selectedTheme != oldTheme || themeCatalogue.selectedPhase != oldPhase) initCategories();
  const Value name = find(header, kHeader.name.name);
  chunkHeader.levelName = chunkNameFromFile(name.isString() ? name.asString() : std::string());
  if (name.isString() && chunkHeader.levelName != name.asString())
    gm::consoleLog("The chunk name \"" + printableBeginning(name.asString()) + "\" is read as \"" +
                   printableText(chunkHeader.levelName) + "\"");
  chunkHeader.chunkWidth = numberOr(header, kHeader.chunkWidth.name, chunkHeader.chunkWidth);
  chunkHeader.chunkHeight = numberOr(header, kHeader.chunkHeight.name, chunkHeader.chunkHeight);
  builderSession.startChunkVer = numberOr(header, kHeader.yEnter.name, builderSession.startChunkVer);
  builderSession.endChunkVer = numberOr(header, kHeader.yExit.name, builderSession.endChunkVer);
  builderSession.startChunkHor =
      has(header, kHeader.xEnter.name) ? numberOr(header, kHeader.xEnter.name, 0) : 0;
  builderSession.endChunkHor = has(header, kHeader.xExit.name)
                                   ? numberOr(header, kHeader.xExit.name, chunkHeader.chunkWidth - 1)
                                   : chunkHeader.chunkWidth - 1;
  chunkHeader.difficulty = numberOr(header, kHeader.difficulty.name, chunkHeader.difficulty);
  const Value author = find(header, kHeader.author.name);
  chunkHeader.chunkAuthorName = has(header, kHeader.author.name)
                                    ? (author.isString() ? validUtf8(author.asString()) : std::string())
                                    : localProfile.profileName;
  if (author.isString() && chunkHeader.chunkAuthorName != author.asString())
    authorWithBadBytes = author.asString();
  chunkHeader.chunkAuthorIcon = has(header, kHeader.authorIcon.name)
                                    ? numberOr(header, kHeader.authorIcon.name, localProfile.profileIcon)
                                    : localProfile.profileIcon;
  if (getChunkUsesUpwardWind(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase))
    chunkHeader.chunkUsesUpwardWind = Value(numberOr(header, kHeader.upwind.name, 0)).truthy();
  initBuilderGrid();
}

// ---- Entries ----

void placeTileAt(double x, double y, double tileX, double tileY, const Asset& a) {
  if (!tileIsPerspectiveTile(tileX, tileY)) builderPlaceTile(x, y, a.category, a.categorySelection, a.record);
}

void readTileEntry(double entry, const Asset& a) {
  if (has(entry, kEntry.tXY.name)) {
    const double pieces = mapAt(entry, kEntry.tXY.name);
    for (Value key = gm::ds_map_find_first(pieces); !key.isUndefined();
         key = gm::ds_map_find_next(pieces, key)) {
      const std::string& text = key.asString();
      const auto comma = text.find(',');
      const double tileX = gm::real(Value(text.substr(0, comma)));
      const double tileY = gm::real(Value(text.substr(comma + 1)));
      if (tileIsPerspectiveTile(tileX, tileY)) continue;
      const double list = find(pieces, text.c_str()).asReal();
      for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
        const double point = listElementList(list, i);
        builderPlaceTile(gm::ds_list_find_value(point, 0).asReal(), gm::ds_list_find_value(point, 1).asReal(),
                         a.category, a.categorySelection, a.record);
      }
    }
  } else if (has(entry, kEntry.inst.name)) {
    const double list = listAt(entry, kEntry.inst.name);
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
      const double t = listElementList(list, i);
      const auto at = [&](double k) { return gm::ds_list_find_value(t, k).asReal(); };
      placeTileAt(at(0), at(1), at(2), at(3), a);
    }
  } else {
    // A single tile without its piece is placed: only a strip piece is left out.
    const auto tileX = numberAt(entry, kEntry.tX.name), tileY = numberAt(entry, kEntry.tY.name);
    if (tileX && tileY)
      placeTileAt(*numberAt(entry, kEntry.x.name), *numberAt(entry, kEntry.y.name), *tileX, *tileY, a);
    else
      builderPlaceTile(*numberAt(entry, kEntry.x.name), *numberAt(entry, kEntry.y.name), a.category,
                       a.categorySelection, a.record);
  }
}

// Placed where the entry says, else at the nearest tile corner; -4 when neither takes it.
double placeObject(double x, double y, const Asset& a) {
  const double placed = builderPlaceAsset(x, y, a.category, a.categorySelection, false);
  if (placed != -4) return placed;
  return builderPlaceAsset(gm::round(x / assetCatalogue.tileWidth) * assetCatalogue.tileWidth,
                           gm::round(y / assetCatalogue.tileHeight) * assetCatalogue.tileHeight, a.category,
                           a.categorySelection, false);
}

bool isLevelObject(const Asset& a, double index) {
  return Value(a.category) == Value(3) && Value(a.categorySelection) == Value(index);
}

// The entry's type, tile piece, autotiling and orientation.
void readOrientationKeys(objBuilderPlacedObject& o, double entry, const Asset& a, const std::string& id) {
  const double record = a.record;
  const auto recordHasKey = [&](const char* key) { return recordHas(record, key); };
  if (recordHasKey("type")) {
    const Value list = recordValue(record, "type");
    const double n = list.isArray() ? static_cast<double>(list.arrayLength()) : 0;
    double type = 0;
    if (const auto stored = numberAt(entry, kEntry.type.name)) {
      type = gm::round(*stored - (isLevelObject(a, 1) ? 1 : 0));
      type = n > 0 ? std::fmod(type, n) : 0;
      // A stored type below the list's first (the teleporter's 0 included) reads as the first.
      if (type < 0) type = 0;
    }
    o._type = type;
    const Value descriptor = n > 0 ? list.at(static_cast<std::size_t>(type)) : Value();
    if (descriptor.isArray() && descriptor.arrayLength() > 4) {
      o.sprite_index = numberOr(descriptor.at(std::size_t{3}), o.sprite_index);
      o.image_index = numberOr(descriptor.at(std::size_t{4}), o.image_index);
    }
  }
  if (const auto tileX = numberAt(entry, kEntry.tX.name)) {
    o.shouldAutoTile = false;
    o.tileX = gm::round(*tileX);
    if (const auto tileY = numberAt(entry, kEntry.tY.name)) o.tileY = gm::round(*tileY);
  }
  for (const char* key : {"autotilableHor", "autotilableVer", "autotilableHorVer"})
    if (recordHasKey(key)) o.alarm_set(0, 1);
  if (recordHasKey("alwaysSpawn")) o.alwaysSpawn = stringEndsWith(id, {"FORCE"}) ? 1.0 : 0.0;
  if (const auto alt = numberAt(entry, kEntry.alt.name)) o.alt = gm::round(*alt);
  if (recordHasKey("horDirection")) {
    o.horDirectionAllowRandom = recordValue(record, "horDirectionAllowRandom");
    o.horDirection = stringStartsWith(id, {"LEFT"})       ? -1.0
                     : stringStartsWith(id, {"RIGHT"})    ? 1.0
                     : o.horDirectionAllowRandom.truthy() ? 0.0
                                                          : 1.0;
  }
  if (recordHasKey("verDirection")) {
    o.verDirectionAllowRandom = recordValue(record, "verDirectionAllowRandom");
    o.verDirection = stringStartsWith(id, {"UP"})         ? -1.0
                     : stringStartsWith(id, {"DOWN"})     ? 1.0
                     : o.verDirectionAllowRandom.truthy() ? 0.0
                                                          : 1.0;
  }
  const auto prefixAngle = [&]() -> std::optional<double> {
    if (stringStartsWith(id, {"RIGHT"})) return 0;
    if (stringStartsWith(id, {"UP"})) return 90;
    if (stringStartsWith(id, {"LEFT"})) return 180;
    if (stringStartsWith(id, {"DOWN"})) return 270;
    return std::nullopt;
  };
  if (recordHasKey("fourDirections")) o.fourDirections = prefixAngle().value_or(0);
  if (recordHasKey("eightDirections"))
    storedValue(entry, kEntry.direction.name, o.eightDirections, record, "eightDirections");
  if (recordHasKey("angleToSolid")) {
    const auto prefixed = prefixAngle();
    const double angle = prefixed.value_or(0);
    if (!prefixed) o.calculateAngleToSolid = true;
    const bool useSprites =
        recordHasKey("angleToSolidUseSprites") && recordValue(record, "angleToSolidUseSprites").truthy();
    const double offset = numberOr(recordValue(record, "angleToSolid"));
    if (useSprites) {
      double frame = std::floor(gm::angle_difference(offset, -angle) / 90);
      while (frame < 0) frame += 4;
      o.image_index = std::fmod(frame, 4);
    } else {
      o.image_angle = wrapAngle(angle + offset);
      const Value d =
          getAngleToSolidOffset(a.category, a.categorySelection, wrapAngle(o.image_angle - offset));
      o.drawXOffset = numberOr(d.isArray() && d.arrayLength() > 0 ? d.at(std::size_t{0}) : Value());
      o.drawYOffset = numberOr(d.isArray() && d.arrayLength() > 1 ? d.at(std::size_t{1}) : Value());
    }
  }
  if (recordHasKey("directionToWall")) o.calculateDirToWall = true;
}

// The entry's size, anchor, motion, timing and path.
void readOptionKeys(objBuilderPlacedObject& o, double entry, const Asset& a) {
  const double record = a.record;
  const auto recordHasKey = [&](const char* key) { return recordHas(record, key); };
  if (const auto w = numberAt(entry, kEntry.width.name)) o.maskWidth = gm::round(*w);
  if (const auto h = numberAt(entry, kEntry.height.name)) o.maskHeight = gm::round(*h);
  if (recordHasKey("anchorPointType")) {
    const Value type = recordValue(record, "anchorPointType");
    // A missing distance puts the anchor on the object; a missing direction is left or up.
    const double d = gm::round(numberOr(entry, kEntry.distance.name, 0));
    const auto sign = [&](const char* key) { return gm::round(numberOr(entry, key, 0)) >= 1 ? 1.0 : -1.0; };
    if (type == Value(1)) {
      o.anchorX = o.x + d * sign(kEntry.movesRight.name);
      o.anchorY = o.y;
    } else if (type == Value(2)) {
      o.anchorX = o.x;
      o.anchorY = o.y + d * sign(kEntry.movesDown.name);
    } else if (type == Value(3)) {
      if (numberAt(entry, kEntry.distance.name) && numberAt(entry, kEntry.moveAngle.name)) {
        const Value angle = gm::round(*numberAt(entry, kEntry.moveAngle.name));
        if (angle == Value(0)) {
          o.anchorX = o.x + d, o.anchorY = o.y;
        } else if (angle == Value(90)) {
          o.anchorX = o.x, o.anchorY = o.y - d;
        } else if (angle == Value(180)) {
          o.anchorX = o.x - d, o.anchorY = o.y;
        } else if (angle == Value(270)) {
          o.anchorX = o.x, o.anchorY = o.y + d;
        }
      } else if (numberAt(entry, kEntry.distance.name) && has(entry, kEntry.movesRight.name)) {
        o.anchorX = o.x + d * sign(kEntry.movesRight.name), o.anchorY = o.y;
      } else if (numberAt(entry, kEntry.distance.name) && has(entry, kEntry.movesDown.name)) {
        o.anchorX = o.x, o.anchorY = o.y + d * sign(kEntry.movesDown.name);
      } else {
        o.anchorX = o.x, o.anchorY = o.y;
      }
    }
  }
  if (recordHasKey("speed")) {
    // A travel time of 0 (or none) is a platform that does not move: speed 0, no division.
    const double period = numberOr(entry, kEntry.period.name, 0);
    const auto fromPeriod = [&](double distance, double factor) {
      return tolEq(period, 0) ? 0.0 : gm::round(distance / (period / 1000) * factor);
    };
    if (isLevelObject(a, 9)) {
      o._speed = fromPeriod(std::fabs(o.anchorX - o.x) / assetCatalogue.tileWidth, 1);
    } else if (isLevelObject(a, 18) || isLevelObject(a, 19)) {
      o._speed = !tolEq(o.anchorY, o.y)
                     ? fromPeriod(std::fabs(o.anchorY - o.y) / assetCatalogue.tileHeight, 6)
                     : fromPeriod(std::fabs(o.anchorX - o.x) / assetCatalogue.tileWidth, 6);
    } else {
      storedValue(entry, kEntry.speed.name, o._speed, record, "speed");
    }
  }
  // A key the entry lacks keeps what placement gave, else takes the preset.
  const auto plain = [&](const char* recordKey, const char* entryKey, Value& out) {
    if (recordHasKey(recordKey)) storedValue(entry, entryKey, out, record, recordKey);
  };
  plain("rotationSpeed", kEntry.rotationSpeed.name, o.rotationSpeed);
  plain("duration", kEntry.period.name, o.duration);
  plain("distance", kEntry.distance.name, o.distance);
  plain("waitTime", kEntry.offset.name, o.waitTime);
  plain("frequency", kEntry.period.name, o.frequency);
  plain("timeOffset", kEntry.offset.name, o.timeOffset);
  plain("number", kEntry.number.name, o.number);
  plain("clockwise", kEntry.clockwise.name, o.clockwise);
  if (recordHasKey("fourPlatforms")) {
    // A missing or unreadable value keeps the asset's own platforms.
    const std::optional<double> platforms = numberAt(entry, kEntry.platforms.name);
    applyFourPlatformsBinary(o.id(), platforms ? Value(*platforms) : Value());
    if (recordValue(record, "fourPlatformsRotationDirection") > Value(0))
      storedValue(entry, kEntry.clockwise.name, o.clockwise, record, "fourPlatformsRotationDirection");
  }
  if (recordHasKey("bonusTeleporter") && numberAt(entry, kEntry.bonusTeleporter.name))
    o.mayBecomeBonusTeleporter = gm::round(*numberAt(entry, kEntry.bonusTeleporter.name));
  if (recordHasKey("path")) {
    const double stored = listAt(entry, kEntry.path.name);
    const double points = gm::ds_list_create();
    for (double i = 0, n = stored < 0 ? 0 : gm::ds_list_size(stored); i < n; ++i) {
      const double p = listElementList(stored, i);
      if (numbersList(p, 2))
        gm::ds_list_add(points, Value::array({gm::ds_list_find_value(p, 0), gm::ds_list_find_value(p, 1)}));
    }
    if (gm::listFromHandle(o.path)) gm::ds_list_destroy(o.path);
    o.path = points;
  }
  if (recordHasKey("peak")) storedValue(entry, kEntry.peak.name, o.peak, record, "peak");
}

std::string shortNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Where the placeholder of an unknown asset's entry stands: at its "x" and
// "y", else at the first position of its tile group or tile list.
std::optional<std::pair<double, double>> unrecognizedEntryPlace(double entry) {
  const auto x = numberAt(entry, kEntry.x.name), y = numberAt(entry, kEntry.y.name);
  if (x && y) return std::pair{*x, *y};
  const auto firstPoint = [](double list) -> std::optional<std::pair<double, double>> {
    for (double i = 0, n = list < 0 ? 0 : gm::ds_list_size(list); i < n; ++i) {
      const double p = listElementList(list, i);
      if (numbersList(p, 2))
        return std::pair{gm::ds_list_find_value(p, 0).asReal(), gm::ds_list_find_value(p, 1).asReal()};
    }
    return std::nullopt;
  };
  const double pieces = mapAt(entry, kEntry.tXY.name);
  for (Value key = pieces < 0 ? Value() : gm::ds_map_find_first(pieces); !key.isUndefined();
       key = gm::ds_map_find_next(pieces, key))
    if (key.isString())
      if (const auto p = firstPoint(listAt(pieces, key.asString().c_str()))) return p;
  return firstPoint(listAt(entry, kEntry.inst.name));
}

void readEntry(double entry) {
  const std::string id = entryID(entry);
  const Asset a = resolve(entry, id);
  const auto x = numberAt(entry, kEntry.x.name), y = numberAt(entry, kEntry.y.name);
  if (a.record == assetCatalogue.unrecognizedAssetPropertiesMap) {
    const auto at = unrecognizedEntryPlace(entry);
    auto* o =
        at ? gm::instance<objBuilderPlacedObject>(placeObject(at->first, at->second, Asset())) : nullptr;
    if (!o) {
      ++unplacedUnrecognizedAssets;
      lastUnplacedID = id;
      return;
    }
    keepUnrecognizedEntry(*o, entry);
    return;
  }
  if (recordHas(a.record, "autotilable")) {
    readTileEntry(entry, a);
    return;
  }
  if (!x || !y) return;
  double px = *x, py = *y;
  const Value offset = getStretchableCorrectedOffset(a.category, a.categorySelection);
  if (offset.isArray()) {
    px += offset.at(std::size_t{0}).asReal();
    py += offset.at(std::size_t{1}).asReal();
  }
  auto* o = gm::instance<objBuilderPlacedObject>(placeObject(px, py, a));
  if (!o) {
    if (unplacedObjects++ == 0)
      firstUnplacedObject =
          "\"" + printableBeginning(id) + "\" at " + shortNumber(*x) + ", " + shortNumber(*y);
    return;
  }
  readOrientationKeys(*o, entry, a, id);
  readOptionKeys(*o, entry, a);
}

// One report per load of the entries of unknown assets that found no place:
// a modal box, or only the console in the unattended batch mode.
void reportUnplacedAssets() {
  if (unplacedUnrecognizedAssets == 0) return;
  const std::string text =
      unplacedUnrecognizedAssets == 1
          ? "Asset with ID " + printableBeginning(lastUnplacedID) +
                " could not be placed on the editor grid." + " Make sure that it's placed in-bounds."
          : std::to_string(unplacedUnrecognizedAssets) + " assets could not be placed on the editor grid." +
                " Make sure that they're placed in-bounds.";
  unplacedUnrecognizedAssets = 0;
  if (gameLinkFlags.serverThumbnailGenerator)
    gm::consoleLog(text);
  else
    gm::show_message(text);
}

void reportDroppedValues() {
  if (droppedNestedValues == 0) return;
  gm::consoleLog(std::to_string(droppedNestedValues) +
                 " option values of the chunk file are lists or maps and keep their placed values (the first "
                 "under \"" +
                 firstDroppedKey + "\")");
  droppedNestedValues = 0;
}

void reportMissingKeys() {
  if (missingOptionKeys.empty()) return;
  const std::size_t n = missingOptionKeys.size();
  gm::consoleLog(
      n == 1 ? "1 option key is missing from the chunk file's entries and takes its asset's preset (\"" +
                   firstMissingKey + "\")"
             : std::to_string(n) +
                   " option keys are missing from the chunk file's entries and take their assets' "
                   "presets (the first is \"" +
                   firstMissingKey + "\")");
  missingOptionKeys.clear();
}

// A start or end section outside the chunk shows no area and no way in or
// out: it is moved to the nearest section of the chunk. Where it was, when
// it was outside.
std::optional<std::pair<double, double>> keepSectionInChunk(double& column, double& row) {
  const double c = std::clamp(column, 0.0, std::max(chunkHeader.chunkWidth - 1, 0.0));
  const double r = std::clamp(row, 0.0, std::max(chunkHeader.chunkHeight - 1, 0.0));
  if (c == column && r == row) return std::nullopt;
  const std::pair<double, double> was{column, row};
  column = c;
  row = r;
  return was;
}

// What the log says of a section moved into the chunk: where it was, and
// where it ends up.
std::string movedSection(const char* which, std::pair<double, double> was, double column, double row) {
  return std::string("its ") + which + " section (" + shortNumber(was.first) + ", " +
         shortNumber(was.second) + ") lies outside the " + shortNumber(chunkHeader.chunkWidth) + " x " +
         shortNumber(chunkHeader.chunkHeight) + " chunk and is moved to (" + shortNumber(column) + ", " +
         shortNumber(row) + ")";
}

// One line naming the file and each value of it the builder could not take.
void reportChangedValues(const std::string& path, std::vector<std::string> said) {
  if (authorWithBadBytes) {
    // A name of any length fits the file; the log line shows its beginning.
    said.push_back("the author's name holds bytes that are no UTF-8 text, left out: \"" +
                   printableBeginning(chunkHeader.chunkAuthorName) + "\"");
    authorWithBadBytes.reset();
  }
  if (unplacedObjects > 0) {
    said.push_back(unplacedObjects == 1
                       ? "1 object could not be placed and is left out (" + firstUnplacedObject + ")"
                       : std::to_string(unplacedObjects) +
                             " objects could not be placed and are left out (the first " +
                             firstUnplacedObject + ")");
    unplacedObjects = 0;
  }
  if (said.empty()) return;
  std::string line = "The chunk file " + printableText(path) + ": ";
  for (std::size_t i = 0; i < said.size(); ++i) line += (i ? "; " : "") + said[i];
  gm::consoleLog(line);
}

bool refuse(const std::string& path, const std::string& why, bool closeMessage) {
  gm::consoleLog("The chunk file " + printableText(path) + " is not read: " + why);
  if (closeMessage) drawMessage(1, getTranslation("couldNotLoadChunk"));
  return false;
}

}  // namespace

std::string chunkNameFromFile(const std::string& name) {
  std::string kept;
  for (char c : name)
    if (!isLevelNameDisallowedCharacter(c)) kept += c;
  return gm::string_length(kept) > 80 ? gm::string_copy(kept, 1, 80) : kept;
}

void parseLevelDataMap(double entry) {
  if (!gm::mapFromHandle(entry)) return;
  if (has(entry, kHeader.name.name)) {
    readHeader(entry);
    return;
  }
  readEntry(entry);
}

bool loadLevel(const std::string& path, bool closeMessage, bool offerBackup) {
  const double file = gm::file_text_open_read(path);
  if (file < 0) return refuse(path, "it cannot be opened", closeMessage);
  const std::string line = gm::file_text_read_string(file);
  gm::file_text_close(file);
  std::string repeatedKey;
  const double document = gm::json_decode(chunkDocumentText(line), repeatedKey);
  double entries = -1;
  std::optional<std::string> fault;
  if (gm::mapFromHandle(document) && !repeatedKey.empty())
    fault = repeatedKeyReason(repeatedKey);
  else
    fault = documentFault(document, entries);
  if (fault) {
    if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
    return refuse(path, *fault, closeMessage);
  }
  clearLevel(false);
  unplacedUnrecognizedAssets = 0;
  droppedNestedValues = 0;
  missingOptionKeys.clear();
  unplacedObjects = 0;
  authorWithBadBytes.reset();
  {
    // Objects of equal depth and row go before each other as they are read,
    // so that the back-to-front save writes them in the file's order again.
    const struct TiesFirst {
      TiesFirst() { builderSession.depthListTiesFirst = true; }
      ~TiesFirst() { builderSession.depthListTiesFirst = false; }
    } tiesFirst;
    // The first element is the header; every later one is an entry, also one that holds "name".
    parseLevelDataMap(gm::ds_list_find_value(entries, 0).asReal());
    for (double i = 1, n = gm::ds_list_size(entries); i < n; ++i)
      readEntry(gm::ds_list_find_value(entries, i).asReal());
  }
  chunkSetFixedStartEndPoints();
  chunkCorrectStartEndPoints();
  // Only the sections the chunk ends up with are kept inside it: a value the
  // fixed points replace was never used, and they can pin a section outside
  // a narrow chunk. A row moved up to the top may be one the correction
  // moves down again.
  const auto start = keepSectionInChunk(builderSession.startChunkHor, builderSession.startChunkVer);
  const auto end = keepSectionInChunk(builderSession.endChunkHor, builderSession.endChunkVer);
  if (start || end) chunkCorrectStartEndPoints();
  // Said with the sections the chunk ends up with, after that correction.
  std::vector<std::string> said;
  if (start)
    said.push_back(movedSection("start", *start, builderSession.startChunkHor, builderSession.startChunkVer));
  if (end) said.push_back(movedSection("end", *end, builderSession.endChunkHor, builderSession.endChunkVer));
  gm::ds_map_destroy(document);
  reportChangedValues(path, std::move(said));
  reportUnplacedAssets();
  reportDroppedValues();
  reportMissingKeys();
  if (objBuilderGlobal* b = builder()) {
    b->selectedObject = 0;
    b->selectedObjectID = -4;
  }
  if (closeMessage) destroyMessage();
  if (offerBackup && !chunkHeader.levelName.empty() && builderLinks.askLoadBackup)
    builderLinks.askLoadBackup(chunkHeader.levelName);
  if (Value(editorSettings.musicMode) == Value(0)) playEditorMusic(themeCatalogue.selectedTheme);
  return true;
}

}  // namespace morvick
