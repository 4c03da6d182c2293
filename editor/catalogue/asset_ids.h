// The asset IDs that chunk files carry: a record's "id", for a placed object
// with a direction word in front, "FORCE" behind, the chain piece's "TOP" or
// "BOT", or one of the four gate IDs.
#pragma once
#include <string>
#include <string_view>

#include "editor/catalogue/catalogue.h"

namespace morvick {

// The chunk-file ID of a placed object.
std::string getAssetID(const PlacedAsset& asset);
// The index within the category of the asset an ID names, -1 when the
// category does not hold it (or is none of 0-3).
double getSelectionFromAssetID(const gm::Value& category, std::string_view id);

}  // namespace morvick
