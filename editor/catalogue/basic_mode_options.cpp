/*
 * Fills a fresh ds map with the option keys, each with the value 1, after destroying the old map,
 * because ds maps are freed only by hand.
 */
#include "editor/catalogue/basic_mode_options.h"

#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void initAllowedOptionsBasicMode() {
  dsMapDestroySafe(assetCatalogue.basicModeAllowedOptions);
  assetCatalogue.basicModeAllowedOptions = gm::ds_map_create();
  for (const char* key :
       {"type", "alt", "anchorPointType", "path", "number", "horDirection", "fourDirections",
        "eightDirections", "stretchableHor", "stretchableVer", "stretchableDiagonal"})
    gm::ds_map_add(assetCatalogue.basicModeAllowedOptions, key, 1);
}

}  // namespace morvick
