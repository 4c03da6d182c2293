#include "editor/catalogue/category_letters.h"

#include "editor/common/settings_values.h"

namespace morvick {
namespace {

bool layerOn(std::size_t layer) {
  return layerEnabled.isArray() && layer < layerEnabled.arrayLength() && layerEnabled.at(layer).truthy();
}

}  // namespace

gm::Value getCategoryString(const gm::Value& category, double record) {
  if (category == gm::Value(0)) return "t";
  if (category == gm::Value(2)) return "e";
  if (category == gm::Value(3)) return "o";
  if (category != gm::Value(1)) return {};
  const gm::Value depth = recordValue(record, "depth");
  if (depth >= gm::Value(tileDepth)) return "b";
  if (depth > gm::Value(0)) return "m";
  return "f";
}

gm::Value parseLevelFileCategory(const gm::Value& letter) {
  if (!letter.isString()) return {};
  const std::string& l = letter.asString();
  if (l == "t") return 0;
  if (l == "b" || l == "m" || l == "f") return 1;
  if (l == "e") return 2;
  if (l == "o") return 3;
  return {};
}

double getAssetLayer(const PlacedAsset& asset, double record) {
  const gm::Value letter = getCategoryString(asset.category, record);
  if (!letter.isString()) return 4;
  const std::string& l = letter.asString();
  if (l == "t") return 0;
  if (l == "b" || l == "m") return 1;
  if (l == "f") return 2;
  if (l == "e") return 3;
  return 4;
}

bool assetAllowedOnLayer(const PlacedAsset& asset) {
  if (!gm::Value(advancedMode).truthy()) return true;
  const double record = gm::Value(asset.propertiesMap) != gm::Value(gm::noone)
                            ? asset.propertiesMap
                            : getAssetPropertiesMap(asset.category, asset.categorySelection);
  return layerOn(static_cast<std::size_t>(getAssetLayer(asset, record)));
}

bool layerIsEnabledFromCategory(const gm::Value& category, bool foreground) {
  if (category == gm::Value(0)) return layerOn(0);
  if (category == gm::Value(1)) return layerOn(foreground ? 2 : 1);
  if (category == gm::Value(2)) return layerOn(3);
  if (category == gm::Value(3)) return layerOn(4);
  return false;
}

}  // namespace morvick
