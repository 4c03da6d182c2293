// Category letters of chunk, prefab and favourites files, and the five
// editing layers (0 solid tiles, 1 background tiles, 2 foreground tiles,
// 3 enemies, 4 level objects).
#pragma once

#include "editor/catalogue/catalogue.h"

namespace morvick {

// "t", "e" or "o"; for category 1 "b" at or behind the solid tiles, "m" in
// front of them and behind depth 0, "f" at depth 0 or in front. Undefined for
// any other category.
gm::Value getCategoryString(const gm::Value& category, double record = -4);
// The letter read back: "t" 0; "b", "m" and "f" 1; "e" 2; "o" 3; undefined
// for anything else.
gm::Value parseLevelFileCategory(const gm::Value& letter);
// The layer of a placed asset with that record: by its letter, 4 for "o"
// and anything without a letter.
double getAssetLayer(const PlacedAsset& asset, double record);
// Whether the asset may be picked, deleted, moved or selected: always in
// basic mode, else when its layer is switched on.
bool assetAllowedOnLayer(const PlacedAsset& asset);
// Whether the layer of a palette category is switched on; category 1 asks
// for the foreground layer when `foreground`. False for other categories.
bool layerIsEnabledFromCategory(const gm::Value& category, bool foreground);

}  // namespace morvick
