// Values of a table row that are read when the table runs: a composed
// description, a depth relative to the solid-tile layer.
#pragma once

#include "editor/catalogue/catalogue.h"
#include "editor/text/asset_descriptions.h"
#include "platform/gamemaker/value.h"

namespace morvick::tables {

template <int... Codes>
gm::Value codes() {
  return generateDescription({static_cast<double>(Codes)...});
}
template <int N>
gm::Value fromTileDepth() {
  return assetCatalogue.tileDepth + N;
}

}  // namespace morvick::tables
