/*
 * Translates between a placed asset and its textual ID, which is the catalogue record's ID with
 * words for direction, forced spawning and variant added. getAssetID builds that text from the
 * object's state, and getSelectionFromAssetID strips the words again to look up the index in the
 * category's map. Direction and state are not returned by the lookup, so a word added on one side
 * needs its counterpart on the other.
 */
#include "editor/catalogue/asset_ids.h"

#include "editor/common/array_helpers.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/common/string_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// Compares by gm::Value's equality instead of that of raw doubles.
bool is(double a, double b) { return gm::Value(a) == gm::Value(b); }

// The word of a direction in degrees (0 right, 90 up, 180 left, 270 down).
const char* directionWord(double degrees) {
  if (is(degrees, 0)) return "RIGHT";
  if (is(degrees, 90)) return "UP";
  if (is(degrees, 180)) return "LEFT";
  if (is(degrees, 270)) return "DOWN";
  return "";
}

// The assets whose ID takes a word from their rotation, by category and index.
bool isAngleAsset(double category, double index) {
  if (is(category, 2)) return is(index, 6) || is(index, 8) || is(index, 27) || is(index, 30);
  return is(category, 3) && is(index, 10);
}

constexpr double kChainPiece = 151;  // category 1, "CZ_CHAIN"
constexpr double kBossGate = 2;      // category 3, "BOSSGATE"

}  // namespace

// Each direction word goes in front of those before it: horDirection 1 with verDirection -1 gives
// UPRIGHT and then the record's ID.
std::string getAssetID(const PlacedAsset& o) {
  const double record = getAssetPropertiesMap(o.category, o.categorySelection);
  std::string id = gm::string(recordValue(record, "id"));
  if (recordHas(record, "horDirection")) {
    if (is(o.horDirection, 1))
      id = "RIGHT" + id;
    else if (is(o.horDirection, -1))
      id = "LEFT" + id;
  }
  if (recordHas(record, "verDirection")) {
    if (is(o.verDirection, 1))
      id = "DOWN" + id;
    else if (is(o.verDirection, -1))
      id = "UP" + id;
  }
  if (recordHas(record, "fourDirections")) id = directionWord(o.fourDirections) + id;
  if (recordHas(record, "angleToSolid") && isAngleAsset(o.category, o.categorySelection)) {
    const gm::Value angleToSolid = recordValue(record, "angleToSolid");
    // The angle is taken relative to the record's: 270 - 90 = 180 gives LEFT. A value that is no
    // number counts as 0.
    const double a = wrapAngle(o.image_angle - (angleToSolid.isNumber() ? angleToSolid.asReal() : 0));
    id = directionWord(a) + id;
  }
  if (recordHas(record, "alwaysSpawn") && (!gm::Value(editorSettings.advancedMode).truthy() || o.alwaysSpawn))
    id += "FORCE";
  if (is(o.category, 1) && is(o.categorySelection, kChainPiece)) {
    if (is(o.image_index, 0))
      id += "TOP";
    else if (is(o.image_index, 2))
      id += "BOT";
  } else if (is(o.category, 3) && is(o.categorySelection, kBossGate)) {
    // The variant's name replaces the whole ID, including words added above; a type outside 0 to 3
    // keeps it.
    static constexpr const char* kGates[] = {"BOSSGATE", "BOSSDEFGATE", "MINIBOSSGATE", "MINIBOSSDEFGATE"};
    for (int t = 0; t < 4; ++t)
      if (is(o.type, t)) id = kGates[t];
  }
  return id;
}

double getSelectionFromAssetID(const gm::Value& category, std::string_view id) {
  std::string bare = stringRemoveSubstringsAtStart(id, {"LEFT", "RIGHT", "UP", "DOWN"});
  bare = stringRemoveSubstringsAtEnd(bare, {"FORCE"});
  // Limited to chain pieces, so that other IDs may end in TOP or BOT.
  if (stringStartsWith(bare, {"CZ_CHAIN"})) bare = stringRemoveSubstringsAtEnd(bare, {"TOP", "BOT"});
  if (arrayContains(gm::Value::array({"BOSSDEFGATE", "MINIBOSSGATE", "MINIBOSSDEFGATE"}), gm::Value(bare)))
    bare = "BOSSGATE";
  double map = -1;
  if (category == gm::Value(0))
    map = assetCatalogue.tileIDMap;
  else if (category == gm::Value(1))
    map = assetCatalogue.BGFGTileIDMap;
  else if (category == gm::Value(2))
    map = assetCatalogue.enemyIDMap;
  else if (category == gm::Value(3))
    map = assetCatalogue.levelObjectIDMap;
  else
    return -1;
  // -1 means an unknown category or ID.
  if (!gm::ds_map_exists(map, bare)) return -1;
  return gm::ds_map_find_value(map, bare).asReal();
}

}  // namespace morvick
