#include "editor/builder/builder_start.h"

#include <gtest/gtest.h>

#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/themes.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {
namespace {

class BuilderStart : public gm::testsupport::SandboxTest {};

TEST_F(BuilderStart, ResetsTheLayersAndBuildsTheCatalogue) {
  strings = gm::ds_map_create();
  initAssetDescriptionLookups();
  initThemes();
  unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
  layerEnabled = gm::Value::array({false, false, false, false, false});
  selectedForegroundTiles = true;
  tileDepth = 5;
  initGlobalBuilderVariables();
  for (std::size_t layer = 0; layer < 5; ++layer) EXPECT_TRUE(layerEnabled.at(layer).truthy()) << layer;
  EXPECT_FALSE(selectedForegroundTiles);
  EXPECT_EQ(tileDepth, 1000);
  EXPECT_EQ(bgTileDepth, 1100);
  EXPECT_EQ(gm::ds_map_size(basicModeAllowedOptions), 11);
  const double record = getAssetPropertiesMap(3, 0);
  ASSERT_NE(record, unrecognizedAssetPropertiesMap);
  gm::ds_map_add(record, "marker", 1);
  // The next builder start rebuilds the records.
  initGlobalBuilderVariables();
  EXPECT_FALSE(recordHas(getAssetPropertiesMap(3, 0), "marker"));
  EXPECT_EQ(favorites.arrayLength(), 14u);
  gm::ds_map_destroy(strings);
}

}  // namespace
}  // namespace morvick
