// What the builder's start needs before its room is entered, without the
// editor's bundled data: translations, placeholder records, themes, sound
// data and resolutions. For the builder's tests and its fuzz target.
#pragma once

#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"

namespace morvick::testsupport {

inline void prepareBuilderStandIns() {
  gm::audio::reset(false);
  textState.strings = gm::ds_map_create();
  initAssetDescriptionLookups();
  assetCatalogue.unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
  assetCatalogue.tilePropertiesMap = assetCatalogue.BGFGTilePropertiesMap =
      assetCatalogue.enemyPropertiesMap = assetCatalogue.levelObjectPropertiesMap = gm::Value::array();
  std::vector<gm::Value> maps;
  for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
  themeCatalogue.phases = gm::Value::array(std::move(maps));
  editorSettings.advancedMode = 0;
  initThemes();
  initChunkSize();
  initSoundData();
  editorSettings.musicVolume = 0;  // the tracks are not bundled
  editorSettings.resolutions =
      gm::Value::array({gm::Value::array({1280, 720}), gm::Value::array({1920, 1080})});
  editorSettings.selectedResolution = 0;
  builderView.builderViewZoom = 2;
  builderView.camera = -4;
  editorSettings.firstTimeEditor = false;  // no tutorial offer unless a test asks for it
}

}  // namespace morvick::testsupport
