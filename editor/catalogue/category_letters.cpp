/*
 * Translates between category numbers, file letters and editing layers, and uses the layers to
 * decide what may be edited. A placed asset goes from its category and record depth to a letter,
 * from the letter to a layer, and from there to the switch in assetCatalogue.layerEnabled.
 */
#include "editor/catalogue/category_letters.h"

#include "editor/common/chunk_format.h"
#include "editor/common/settings_values.h"

namespace morvick {
namespace {

using chunkformat::kCategory;

// A list that is missing or too short counts as switched off.
bool layerOn(std::size_t layer) {
  return assetCatalogue.layerEnabled.isArray() && layer < assetCatalogue.layerEnabled.arrayLength() &&
         assetCatalogue.layerEnabled.at(layer).truthy();
}

}  // namespace

gm::Value getCategoryString(const gm::Value& category, double record) {
  if (category == gm::Value(0)) return kCategory.tile;
  if (category == gm::Value(2)) return kCategory.enemy;
  if (category == gm::Value(3)) return kCategory.object;
  if (category != gm::Value(1)) return {};
  // Only category 1 needs the record. With the default tileDepth of 1000, depths 1100 and 1000
  // give back, 500 gives middle and 0 gives front.
  const gm::Value depth = recordValue(record, "depth");
  if (depth >= gm::Value(assetCatalogue.tileDepth)) return kCategory.back;
  if (depth > gm::Value(0)) return kCategory.middle;
  return kCategory.front;
}

gm::Value parseLevelFileCategory(const gm::Value& letter) {
  if (!letter.isString()) return {};
  const std::string& l = letter.asString();
  if (l == kCategory.tile) return 0;
  // Three letters fold into category 1, so the depth distinction is lost on reading back.
  if (l == kCategory.back || l == kCategory.middle || l == kCategory.front) return 1;
  if (l == kCategory.enemy) return 2;
  if (l == kCategory.object) return 3;
  return {};
}

double getAssetLayer(const PlacedAsset& asset, double record) {
  const gm::Value letter = getCategoryString(asset.category, record);
  if (!letter.isString()) return 4;
  const std::string& l = letter.asString();
  if (l == kCategory.tile) return 0;
  if (l == kCategory.back || l == kCategory.middle) return 1;
  if (l == kCategory.front) return 2;
  if (l == kCategory.enemy) return 3;
  return 4;
}

bool assetAllowedOnLayer(const PlacedAsset& asset) {
  if (!gm::Value(editorSettings.advancedMode).truthy()) return true;
  // An asset not yet bound to a record has -4 here and is looked up by category and index instead.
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
