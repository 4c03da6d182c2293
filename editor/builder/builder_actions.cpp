#include "editor/builder/builder_actions.h"

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

objBuilderGlobal* builder() { return gm::instance_find<objBuilderGlobal>(0); }

double chosenAssetRecord() {
  const bool listed = categorySelection.isArray() && selectedCategory >= 0 &&
                      selectedCategory < static_cast<double>(categorySelection.arrayLength());
  return getAssetPropertiesMap(selectedCategory,
                               listed ? categorySelection.at(selectedCategory) : gm::Value(-1));
}

}  // namespace

void builderAttemptSave(bool silent) {
  if (levelName.empty()) {
    drawMessage(1, getTranslation("enterNameBeforeSaving"));
    return;
  }
  drawMessage(0, getTranslation("savingChunk"), -4, -4, false);
  if (objBuilderGlobal* b = builder()) b->alarm_set(0, 35);
  if (!silent) playSFX(21);
}

void builderAttemptPlay() {
  if (levelName.empty()) {
    drawMessage(1, getTranslation("enterNameBeforePlaying"));
    return;
  }
  builderAttemptSave(true);
  if (objBuilderGlobal* b = builder()) b->playLevelAfterSaving = true;
  playSFX(12);
}

void builderOpenLoadMenu() {
  canUseEditor = false;
  if (objBuilderGlobal* b = builder(); b && b->assetMenuOpen) {
    b->assetMenuOpen = false;
    canUseAssetMenu = false;
    selectedCategory = b->prevCategorySelection;
  }
  if (createLoadMenu) createLoadMenu(viewX, viewY, -1001);
}

void builderOpenSettings() {
  objBuilderGlobal* b = builder();
  if (!b || gm::Value(selectedCategory) == gm::Value(7)) return;
  b->prevCategorySelection = selectedCategory;
  b->assetMenuOpen = true;
  selectedCategory = 7;
  b->clickedLevelName = false;
  b->clickedPhaseName = false;
  b->prevKeyboardString = gm::keyboard_string;
  b->backspaceTimer = 0;
  b->menuVerticalLineTimer = 0;
  b->drawMenuVerticalLine = true;
}

void builderResetVariablesWhenSelectedNewAsset() {
  const double record = chosenAssetRecord();
  if (objBuilderGlobal* b = builder()) b->brushEnabled = recordValue(record, "allowBrush").truthy();
  builderResetRememberedObjectOptions();
}

void builderResetRememberedObjectOptions() {
  if (objBuilderGlobal* b = builder()) b->horDirectionDefault = b->altDefault = -4;
}

void builderUseDefaultType() {
  const double record = chosenAssetRecord();
  objBuilderGlobal* b = gm::self<objBuilderGlobal>();
  if (!b) b = builder();
  if (!b || !gm::ds_map_exists(record, "type")) return;
  b->selectedType = gm::ds_map_exists(record, "typeAllowRandom") &&
                            gm::ds_map_find_value(record, "typeAllowRandom").truthy()
                        ? -1
                        : 0;
}

}  // namespace morvick
