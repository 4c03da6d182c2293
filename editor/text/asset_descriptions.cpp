/*
 * Turns numeric description codes into text in two stages. A fixed array gives each code its
 * translation key, and initAssetDescriptionLookups stores the translated text of each key in a map
 * kept in textState. generateDescription reads only that map, so the map has to be built after the
 * translations are loaded and again after a change of language.
 */
#include "editor/text/asset_descriptions.h"

#include <array>
#include <vector>

#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// The position is the code: 0 is "assetDescTileset" and 8 is "assetDescAutotiles". Inserting or
// moving a key renumbers those behind it, and a new key needs kDescriptionCodeCount raised as
// well.
constexpr std::array<std::string_view, kDescriptionCodeCount> kKeys = {
    // what the piece is
    "assetDescTileset", "assetDescBGTileset", "assetDescSlope", "assetDescDropPlatform", "assetDescSpike",
    "assetDescDeco", "assetDescDecoLong", "assetDescSolid",
    // how or where it sits
    "assetDescAutotiles", "assetDescFloor", "assetDescInFloor", "assetDescWall", "assetDescInWall",
    "assetDescCeiling", "assetDescInCeiling", "assetDescFloorCeiling", "assetDescInFloorCeiling",
    "assetDescAnySolid", "assetDescInAnySolid",
    // what it goes with
    "assetDescUseBGTileset", "assetDescFadesIntoBGTileset", "assetDescUseBTGrass", "assetDescUseBTTemple",
    "assetDescUseBTPillar", "assetDescUseBTPole", "assetDescUseECCave", "assetDescUseECSound",
    "assetDescUseECCylinder", "assetDescUseECLightStrip", "assetDescUseCZTower", "assetDescUseCZMechanical",
    "assetDescUseCZCylinder", "assetDescUseCZTallClock", "assetDescUseCZChain",
    "assetDescUseCZTowerWallPillar", "assetDescUseCZGearShaft", "assetDescUseHVDark", "assetDescUseHVLight",
    "assetDescUseHVBackgroundWallLedge", "assetDescUseHVDarkLedge", "assetDescUseHVLightLedge",
    "assetDescUseHVDarkWindow", "assetDescUseHVLightWindow", "assetDescUsePNStone", "assetDescUsePNMetal",
    "assetDescUsePNPillar", "assetDescUsePNLightStrip", "assetDescUsePNBackgroundPillar",
    "assetDescUseDVBlue", "assetDescUseDVGreen", "assetDescUseDVBlueWallTrace",
    "assetDescUseDVGreenWallWires"};

}  // namespace

std::string_view descriptionKey(double code) {
  // The negated comparison also refuses NaN, and the range is checked before the cast so that the
  // conversion to int is defined. A fraction such as 2.5 fails because it differs from 2.
  if (!(code >= 0) || code >= kDescriptionCodeCount || code != static_cast<int>(code)) return {};
  return kKeys[static_cast<std::size_t>(code)];
}

void initAssetDescriptionLookups() {
  std::vector<gm::Value> pairs;
  pairs.reserve(kKeys.size());
  for (std::size_t code = 0; code < kKeys.size(); ++code)
    pairs.push_back(gm::Value::array({static_cast<double>(code), getTranslation(kKeys[code])}));
  // The new map is complete before the old one is destroyed and its handle replaced.
  const double table = dsMapCreateKeys(pairs);
  dsMapDestroySafe(textState.descriptionMapping);
  textState.descriptionMapping = table;
}

std::string generateDescription(std::initializer_list<double> codes) {
  std::string result;
  // Looked up at each call, unlike the texts of the codes, which date from the last build of the
  // map.
  const std::string separator = getTranslation("space");
  bool first = true;
  for (double code : codes) {
    if (!first) result += separator;
    first = false;
    // An unknown code adds no text, but its separator is already written: 0, 99, 1 gives the two
    // texts with two separators between them.
    const gm::Value text = gm::ds_map_find_value(textState.descriptionMapping, code);
    if (text.isString()) result += text.asString();
  }
  return result;
}

}  // namespace morvick
