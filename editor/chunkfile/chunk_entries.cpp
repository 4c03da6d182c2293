// The entries of the chunk file that the writer makes besides the header: the
// tile layers' entries and the optional keys of each object entry.
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/object_options.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/array_helpers.h"
#include "editor/common/chunk_format.h"
#include "editor/common/deep_copy.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

using chunkformat::kEntry;
using gm::Value;

Value pair(const char* key, const Value& value) { return Value::array({key, value}); }

void appendMap(double list, double map) {
  gm::ds_list_add(list, map);
  gm::ds_list_mark_as_map(list, gm::ds_list_size(list) - 1);
}

double numberOr(const Value& v, double fallback = 0) { return v.isNumber() ? v.asReal() : fallback; }

bool isLevelObject(double category, double categorySelection, double index) {
  return Value(category) == Value(3) && Value(categorySelection) == Value(index);
}

// Element i of an array value; -4 for an index the array does not hold, so
// that an option read from a file never reaches past the record's arrays.
Value elementOr(const Value& array, const Value& index) {
  if (!array.isArray() || !index.isNumber()) return -4;
  const double i = std::trunc(index.asReal());
  if (!(i >= 0) || i >= static_cast<double>(array.arrayLength())) return -4;
  return array.at(static_cast<std::size_t>(i));
}

// One shown tile's position in a group: where it is and the piece it shows.
struct TilePosition {
  double x, y, tileX, tileY;
};
struct TileGroup {
  double category, selection;
  std::vector<TilePosition> positions;
};
struct HiddenTile {
  double category, selection, x, y, tileX, tileY;
};

double cellNumber(const Value& cell, std::size_t i) {
  return i < cell.arrayLength() && cell.at(i).isNumber() ? cell.at(i).asReal() : 0;
}

double tileEntry(const TileGroup& group) {
  const double record = getAssetPropertiesMap(group.category, group.selection);
  const double entry = dsMapCreateKeys({pair(kEntry.cat.name, getCategoryString(group.category, record)),
                                        pair(kEntry.id.name, recordValue(record, "id")),
                                        pair(kEntry.tc.name, recordValue(record, "tileLookup"))});
  // Each piece's positions gathered here first: a list taken out of the map
  // and put back would be copied whole at every push. The keys go into the
  // map in the order in which the walk first met them, as before.
  std::vector<std::pair<std::string, std::vector<Value>>> byPiece;
  std::unordered_map<std::string, std::size_t> pieceIndex;
  for (const TilePosition& p : group.positions) {
    std::string key = gm::string(p.tileX) + "," + gm::string(p.tileY);
    const auto [at, added] = pieceIndex.try_emplace(key, byPiece.size());
    if (added) byPiece.emplace_back(std::move(key), std::vector<Value>{});
    byPiece[at->second].second.push_back(Value::array({p.x, p.y}));
  }
  const double pieces = gm::ds_map_create();
  for (auto& [key, positions] : byPiece) gm::ds_map_set(pieces, key, Value::array(std::move(positions)));
  gm::ds_map_add_map(entry, kEntry.tXY.name, pieces);
  if (recordHas(record, "collisionType") && recordValue(record, "collisionType") != Value(-4))
    gm::ds_map_add(entry, kEntry.coll.name, recordValue(record, "collisionType"));
  return entry;
}

// Step one of the object entry: category, tile class, sheet piece, autotile
// piece code and type. Gives the tile class found (-4 for none).
Value addCategoryAndPieceKeys(const objBuilderPlacedObject& o, double record, double entry,
                              const std::string& assetID) {
  const auto has = [&](const char* key) { return recordHas(record, key); };
  const Value different = gm::mapFromHandle(builderSession.assetsInDifferentCategory)
                              ? gm::ds_map_find_value(builderSession.assetsInDifferentCategory, assetID)
                              : Value();
  gm::ds_map_add(entry, kEntry.cat.name,
                 different.isArray() && different.arrayLength() > 1 ? different.at(std::size_t{1})
                                                                    : getCategoryString(o.category, record));
  const Value type = o._type, alt = o.alt, frame = o.image_index;
  Value tc = -4;
  if (has("tileLookup")) {
    const Value v = recordValue(record, "tileLookup");
    if (v.isNumber()) {
      tc = v;
    } else if (v.isArray()) {
      tc = elementOr(v, has("type") ? type : has("alt") ? alt : Value(0));
    }
    if (tc != Value(-4)) gm::ds_map_add(entry, kEntry.tc.name, tc);
  }
  const bool twoLevel = has("autotilableHor") || has("autotilableVer") ||
                        (has("angleToSolid") && has("angleToSolidUseSprites"));
  for (const auto& [recordKey, entryKey] :
       {std::pair{"tileX", kEntry.tX.name}, std::pair{"tileY", kEntry.tY.name}}) {
    if (!has(recordKey)) continue;
    const Value v = recordValue(record, recordKey);
    if (v.isNumber()) {
      gm::ds_map_add(entry, entryKey, v);
      continue;
    }
    if (!v.isArray()) continue;
    Value piece = -4;
    if (twoLevel) {
      piece = has("type")  ? elementOr(elementOr(v, type), frame)
              : has("alt") ? elementOr(elementOr(v, alt), frame)
                           : elementOr(v, frame);
    } else if (has("type")) {
      piece = elementOr(v, type);
    } else if (has("alt")) {
      piece = elementOr(v, alt);
    } else if (has("collisionType") &&
               arrayContains(Value::array({"ru", "lu", "rd", "ld"}), recordValue(record, "collisionType"))) {
      piece = elementOr(v, frame);
    } else if (has("fourDirections") && has("fourDirectionsUseSprites") &&
               recordValue(record, "fourDirectionsUseSprites").truthy()) {
      piece = elementOr(v, frame);
    }
    gm::ds_map_add(entry, entryKey, piece);
  }
  // The piece code and variant of an autotiled object from its frame.
  const auto pieceCode = [&](const char* key, auto code) {
    const double perPiece = numberOr(arrayElement(recordValue(record, key), 1), 1);
    const double n = perPiece >= 1 ? std::trunc(perPiece) : 1;  // a record's own fault, never a division by 0
    const double f = std::fabs(o.image_index) < 9.0e15 ? std::trunc(o.image_index) : 0;
    const auto piece = static_cast<std::int64_t>(f) / static_cast<std::int64_t>(n);
    gm::ds_map_add(entry, kEntry.tPiece.name, std::string(code(piece)) + gm::string(gm::mod_(f, n)));
  };
  if (has("autotilableHor") || has("autotilableVer")) {
    const bool horizontal = has("autotilableHor");
    const bool five = horizontal && has("autotilableHorTransitionInto");
    pieceCode(horizontal ? "autotilableHor" : "autotilableVer", [&](std::int64_t i) -> const char* {
      static constexpr const char* kFive[] = {"L", "X", "M", "Y", "R"};
      static constexpr const char* kHor[] = {"L", "M", "R"};
      static constexpr const char* kVer[] = {"T", "M", "B"};
      if (five) return i >= 0 && i < 5 ? kFive[i] : "";
      if (i < 0 || i >= 3) return "";
      return horizontal ? kHor[i] : kVer[i];
    });
  }
  if (has("autotilableHorVer")) {
    pieceCode("autotilableHorVer", [](std::int64_t i) -> const char* {
      static constexpr const char* kCodes[] = {"MX", "LX", "HX", "RX", "TX", "VX", "BX", "TL",
                                               "TR", "BL", "BR", "CT", "CB", "CR", "CL"};
      return i >= 0 && i < 15 ? kCodes[i] : "";
    });
  }
  if (has("type"))
    gm::ds_map_add(entry, kEntry.type.name,
                   numberOr(type) + (isLevelObject(o.category, o.categorySelection, 1) ? 1 : 0));
  return tc;
}

// Step two: the option keys, and the perspective entries of a tile-like object.
void addOptionKeys(const objBuilderPlacedObject& o, double record, double entry, double entryList,
                   const std::string& assetID, const Value& tc) {
  const auto has = [&](const char* key) { return recordHas(record, key); };
  const auto add = [&](const char* key, const Value& value) { gm::ds_map_add(entry, key, value); };
  if (has("autotilable")) {
    add(kEntry.tX.name, o.tileX);
    add(kEntry.tY.name, o.tileY);
    if (tileShouldDrawPerspectiveTiles(o.tileX, o.tileY)) {
      const Value letter = gm::ds_map_find_value(entry, kEntry.cat.name);
      const Value tileClass = has("tileLookup") ? tc : Value();
      const auto perspective = [&](double rows) {
        return dsMapCreateKeys({pair(kEntry.cat.name, letter), pair(kEntry.id.name, assetID),
                                pair(kEntry.tc.name, tileClass), pair(kEntry.x.name, o.x),
                                pair(kEntry.y.name, o.y - rows * assetCatalogue.tileHeight),
                                pair(kEntry.tX.name, o.tileX),
                                pair(kEntry.tY.name, o.tileY - 2 * rows * assetCatalogue.tileHeight)});
      };
      const double a = perspective(1);
      if (has("collisionType")) gm::ds_map_add(a, kEntry.coll.name, recordValue(record, "collisionType"));
      const double b = perspective(2);
      appendMap(entryList, a);
      appendMap(entryList, b);
    }
  }
  if (has("collisionType")) add(kEntry.coll.name, recordValue(record, "collisionType"));
  if (has("alt")) add(kEntry.alt.name, o.alt);
  if (has("stretchableHor")) add(kEntry.width.name, o.maskWidth);
  if (has("stretchableVer")) add(kEntry.height.name, o.maskHeight);
  if (has("stretchableDiagonal")) {
    add(kEntry.width.name, o.maskWidth);
    add(kEntry.height.name, o.maskHeight);
  }
  if (has("anchorPointType")) {
    const Value type = recordValue(record, "anchorPointType");
    if (type == Value(1)) {
      const double dx = o.anchorX - o.x;
      add(kEntry.distance.name, std::fabs(dx));
      add(kEntry.movesRight.name, tolLess(0, dx) ? 1.0 : 0.0);
    } else if (type == Value(2)) {
      const double dy = o.anchorY - o.y;
      add(kEntry.distance.name, std::fabs(dy));
      add(kEntry.movesDown.name, tolLess(0, dy) ? 1.0 : 0.0);
    } else if (type == Value(3)) {
      const bool vertical = tolEq(o.anchorX, o.x);
      add(kEntry.distance.name, vertical ? std::fabs(o.anchorY - o.y) : std::fabs(o.anchorX - o.x));
      add(kEntry.moveAngle.name,
          vertical ? (tolLess(o.y, o.anchorY) ? 270.0 : 90.0) : (tolLess(o.x, o.anchorX) ? 0.0 : 180.0));
    }
  }
  if (has("speed")) {
    // An infinite or undefined travel time (a speed of 0) is written as 0.
    const auto period = [](double t) { return std::isfinite(t) ? gm::round(t) : 0.0; };
    const double speed = numberOr(o._speed);
    if (isLevelObject(o.category, o.categorySelection, 9)) {
      add(kEntry.period.name, period(std::fabs(o.anchorX - o.x) / assetCatalogue.tileWidth / speed * 1000));
    } else if (isLevelObject(o.category, o.categorySelection, 18) ||
               isLevelObject(o.category, o.categorySelection, 19)) {
      const double d = !tolEq(o.anchorX, o.x) ? std::fabs(o.anchorX - o.x) / assetCatalogue.tileWidth
                                              : std::fabs(o.anchorY - o.y) / assetCatalogue.tileHeight;
      add(kEntry.period.name, period(d / speed * 1000 * 6));
    } else {
      add(kEntry.speed.name, o._speed);
    }
  }
  if (has("rotationSpeed")) add(kEntry.rotationSpeed.name, o.rotationSpeed);
  if (has("duration")) add(kEntry.period.name, o.duration);
  if (has("distance")) add(kEntry.distance.name, o.distance);
  if (has("waitTime")) add(kEntry.offset.name, o.waitTime);
  if (has("frequency")) add(kEntry.period.name, o.frequency);
  if (has("timeOffset")) add(kEntry.offset.name, o.timeOffset);
  if (has("number")) add(kEntry.number.name, o.number);
  if (has("clockwise")) add(kEntry.clockwise.name, o.clockwise);
  if (has("eightDirections")) add(kEntry.direction.name, o.eightDirections);
  if (has("fourPlatforms")) {
    add(kEntry.platforms.name, getFourPlatformsBinary(o.id()));
    // Only a record with a rotation direction above 0 gives the object a
    // turning sense, and only then does the reader take it back: any other
    // would write an unset value.
    if (recordValue(record, "fourPlatformsRotationDirection") > Value(0))
      add(kEntry.clockwise.name, o.clockwise);
  }
  if (has("bonusTeleporter")) add(kEntry.bonusTeleporter.name, o.mayBecomeBonusTeleporter);
  if (has("path")) {
    const double points = gm::ds_list_create();
    if (gm::listFromHandle(o.path)) gm::ds_list_copy(points, o.path);
    if (gm::ds_map_exists(entry, kEntry.path.name)) {
      gm::ds_list_destroy(points);
    } else {
      gm::ds_map_add_list(entry, kEntry.path.name, points);
    }
  }
  if (has("peak")) add(kEntry.peak.name, o.peak);
  if (has("hidden") && recordValue(record, "hidden").truthy()) add(kEntry.hidden.name, 1.0);
}

}  // namespace

void saveTiles(double entryList, bool isBackground) {
  const double grid = isBackground ? builderView.bgTileGrid : builderView.tileGrid;
  const gm::Grid* g = gm::gridFromHandle(grid);
  if (!g) return;
  std::vector<TileGroup> groups;
  std::vector<HiddenTile> hidden;
  std::size_t last = 0;  // the group of the tile before, the likeliest one
  for (std::size_t column = 0; column < g->width(); ++column) {
    for (std::size_t row = 0; row < g->height(); ++row) {
      const Value& cell = g->at(column, row);
      if (!cell.isArray()) continue;
      const double flag = cellNumber(cell, 10);
      if (tolLess(0, flag)) continue;
      const double category = cellNumber(cell, 2), selection = cellNumber(cell, 3);
      const double x = cellNumber(cell, 0), y = cellNumber(cell, 1);
      const double tileX = cellNumber(cell, 4), tileY = cellNumber(cell, 5);
      if (tolLess(flag, 0)) {
        hidden.push_back({category, selection, x, y, tileX, tileY});
        continue;
      }
      if (last >= groups.size() || groups[last].category != category || groups[last].selection != selection) {
        last = 0;
        while (last < groups.size() &&
               (groups[last].category != category || groups[last].selection != selection))
          ++last;
        if (last == groups.size()) groups.push_back({category, selection, {}});
      }
      std::vector<TilePosition>& positions = groups[last].positions;
      positions.push_back({x, y, tileX, tileY});
      if (tileShouldDrawPerspectiveTiles(tileX, tileY)) {
        positions.push_back({x, y - assetCatalogue.tileHeight, tileX, tileY - 2 * assetCatalogue.tileHeight});
        positions.push_back(
            {x, y - 2 * assetCatalogue.tileHeight, tileX, tileY - 4 * assetCatalogue.tileHeight});
      }
    }
  }
  // Groups in the order in which the walk first met their asset.
  for (const TileGroup& group : groups) appendMap(entryList, tileEntry(group));
  for (const HiddenTile& t : hidden) {
    const double record = getAssetPropertiesMap(t.category, t.selection);
    appendMap(entryList,
              dsMapCreateKeys(
                  {pair(kEntry.id.name, recordValue(record, "id")),
                   pair(kEntry.cat.name, getCategoryString(t.category, record)), pair(kEntry.x.name, t.x),
                   pair(kEntry.y.name, t.y), pair(kEntry.tX.name, t.tileX), pair(kEntry.tY.name, t.tileY),
                   pair(kEntry.tc.name, recordValue(record, "tileLookup")), pair(kEntry.hidden.name, 1.0)}));
  }
}

void addSpecialParametersToMap(double instance, double entry, double entryList, const std::string& assetID) {
  auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return;
  if (gm::mapFromHandle(o->unrecognizedDataMap)) {
    // An asset the catalogue lacks goes back as it was read, at its current
    // place; an entry without a position of its own (a tile group) unchanged.
    if (gm::ds_map_find_value(o->unrecognizedDataMap, kEntry.x.name).isNumber() &&
        gm::ds_map_find_value(o->unrecognizedDataMap, kEntry.y.name).isNumber()) {
      gm::ds_map_set(o->unrecognizedDataMap, kEntry.x.name, o->x);
      gm::ds_map_set(o->unrecognizedDataMap, kEntry.y.name, o->y);
    }
    dsMapCopyFull(entry, o->unrecognizedDataMap);
    return;
  }
  const double record =
      o->propertiesMap != -4 ? o->propertiesMap : getAssetPropertiesMap(o->category, o->categorySelection);
  const Value tc = addCategoryAndPieceKeys(*o, record, entry, assetID);
  addOptionKeys(*o, record, entry, entryList, assetID, tc);
}

}  // namespace morvick
