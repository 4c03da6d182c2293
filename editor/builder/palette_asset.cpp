/*
 * Turns the palette's current choice into an asset record and reads single fields from records,
 * replacing absent or wrongly typed values with fixed fallbacks, so callers can use the results
 * without checking types first.
 */
#include "editor/builder/palette_asset.h"

#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

double paletteSelection(double category) {
  // Both ends are checked before at() runs: with 5 entries, category 5 or -1 skips the array and
  // takes the -1 fallback.
  const bool listed = assetCatalogue.categorySelection.isArray() && category >= 0 &&
                      category < static_cast<double>(assetCatalogue.categorySelection.arrayLength());
  const gm::Value s = listed ? assetCatalogue.categorySelection.at(category) : gm::Value(-1);
  return s.isNumber() ? s.asReal() : -1;
}

double chosenAssetRecord() {
  return getAssetPropertiesMap(assetCatalogue.selectedCategory,
                               paletteSelection(assetCatalogue.selectedCategory));
}

double recordNumber(double record, const char* key) {
  const gm::Value v = recordValue(record, key);
  return v.isNumber() ? v.asReal() : 0;
}

bool recordAllowsRandom(double record) {
  return gm::ds_map_exists(record, "typeAllowRandom") &&
         gm::ds_map_find_value(record, "typeAllowRandom").truthy();
}

double recordDefaultType(double record) {
  if (!gm::ds_map_exists(record, "type")) return -4;
  return recordAllowsRandom(record) ? -1 : 0;
}

gm::Value arrayElement(const gm::Value& array, std::size_t i) {
  return array.isArray() && i < array.arrayLength() ? array.at(i) : gm::Value();
}

}  // namespace morvick
