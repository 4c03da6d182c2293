#include "editor/builder/builder_start.h"

#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"

namespace morvick {

void initGlobalBuilderVariables() {
  tileDepth = 1000;
  bgTileDepth = 1100;
  layerEnabled = gm::Value::array({true, true, true, true, true});
  initAllowedOptionsBasicMode();
  selectedForegroundTiles = false;
  initCategories();
}

}  // namespace morvick
