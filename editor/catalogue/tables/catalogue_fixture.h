// Test support: a sandbox with a few texts, the themes and a catalogue built
// for theme 0, phase 0; every map of the build is freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {

class CatalogueTest : public gm::testsupport::SandboxTest {
 protected:
  using Value = gm::Value;

  void SetUp() override {
    SandboxTest::SetUp();
    strings = gm::ds_map_create();
    gm::ds_map_add(strings, "tiles", "Tiles");
    gm::ds_map_add(strings, "space", " ");
    gm::ds_map_add(strings, "assetDescSlope", "A slope.");
    initAssetDescriptionLookups();
    unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
    tilePropertiesMap = BGFGTilePropertiesMap = enemyPropertiesMap = levelObjectPropertiesMap =
        Value::array();
    initThemes();
    advancedMode = 0;
    initAllowedOptionsBasicMode();
    initCategories();
  }
  void TearDown() override {
    for (const Value* records :
         {&tilePropertiesMap, &BGFGTilePropertiesMap, &enemyPropertiesMap, &levelObjectPropertiesMap})
      for (const Value& r : records->elements()) gm::ds_map_destroy(r);
    for (const Value& m : assetProperties.elements()) gm::ds_map_destroy(m);
    for (double m : {tileIDMap, BGFGTileIDMap, enemyIDMap, levelObjectIDMap, basicModeAllowedOptions,
                     unrecognizedAssetPropertiesMap, descriptionMapping, strings})
      gm::ds_map_destroy(m);
    assetProperties = Value();
    advancedMode = 0;
    debug = false;
    tileWidth = tileHeight = 16;
    tileDepth = 1000;
    bgTileDepth = 1100;
    SandboxTest::TearDown();
  }
  // Selects the theme and the index of the phase word in its list; a word the
  // list lacks is added at its end first.
  static void choose(double theme, const char* word) {
    selectedTheme = theme;
    Value list = phaseIDs.at(static_cast<std::size_t>(theme));
    for (std::size_t i = 0; i < list.arrayLength(); ++i)
      if (list.at(i) == Value(word)) {
        selectedPhase = static_cast<double>(i);
        return;
      }
    list.push(word);
    phaseIDs.setAt(static_cast<std::size_t>(theme), list);
    selectedPhase = static_cast<double>(list.arrayLength() - 1);
  }
  static const Value& records(int category) {
    const Value* all[] = {&tilePropertiesMap, &BGFGTilePropertiesMap, &enemyPropertiesMap,
                          &levelObjectPropertiesMap};
    return *all[category];
  }
  static double record(int category, std::size_t index) { return records(category).at(index).asReal(); }
  static double idMap(int category) {
    const double maps[] = {tileIDMap, BGFGTileIDMap, enemyIDMap, levelObjectIDMap};
    return maps[category];
  }
  static double count(int category) {
    const double counts[] = {tileCount, BGFGTileCount, enemyCount, levelObjectCount};
    return counts[category];
  }
};

}  // namespace morvick
