// The editor's globals a menu page reads, as start-up leaves them: an empty
// text table, one 1280 x 720 resolution and view, ten empty phase maps and
// an empty menu stack. The caller destroys what it no longer needs.
#pragma once

#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace bench {

inline void setUpEditorMenuState() {
  morvick::textState.strings = gm::ds_map_create();
  morvick::editorSettings.resolutions = gm::Value::array({gm::Value::array({1280, 720})});
  morvick::editorSettings.selectedResolution = 0;
  morvick::builderView.builderViewWidth = 1280;
  morvick::builderView.builderViewHeight = 720;
  std::vector<gm::Value> maps;
  for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
  morvick::themeCatalogue.phases = gm::Value::array(std::move(maps));
  morvick::mainMenuState.menuPhaseStack = gm::ds_stack_create();
}

}  // namespace bench
