/*
 * Carries out the builder's commands by changing the global builder object, the editor session and
 * the catalogue. Play is layered on save: after its own checks it calls the save routine and
 * raises a flag next to the alarm that the save arms. The settings page and the load menu share
 * prevCategorySelection, stored when the page opens and put back when the load menu closes the
 * asset menu.
 */
#include "editor/builder/builder_actions.h"

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {

void builderAttemptSave(bool forPlayTest) {
  if (chunkHeader.levelName.empty()) {
    drawMessage(1, getTranslation("enterNameBeforeSaving"));
  } else if (!isFileSafeChunkName(chunkHeader.levelName)) {
    drawMessage(1, getTranslation("chunkNameNotAllowed"));
  } else {
    drawMessage(0, getTranslation("savingChunk"), -4, -4, false);
    // Another save before the alarm fires sets the countdown back to 35 steps.
    if (objBuilderGlobal* b = builder()) b->alarm_set(0, 35);
    if (!forPlayTest) playSFX(21);
  }
  // Reached after a refusal too, so the hook reports the attempt and not its success.
  if (builderLinks.tutorialClickedSaveChunk) builderLinks.tutorialClickedSaveChunk();
}

void builderAttemptPlay() {
  objBuilderGlobal* b = builder();
  if (chunkHeader.levelName.empty()) {
    drawMessage(1, getTranslation("enterNameBeforePlaying"));
  } else if (!isFileSafeChunkName(chunkHeader.levelName)) {
    drawMessage(1, getTranslation("chunkNameNotAllowed"));
  } else if (!checkStartEndPointPlacedTiles() || (b && b->tutorialForcePlayChunkFail)) {
    drawMessage(1, getTranslation("tilesInGreenArea"));
  } else if (isBonusChunk() && !checkStartEndBonusTeleporter()) {
    drawMessage(1, getTranslation("needStartEndBonusTeleporters"));
  } else {
    // The name has passed both checks by now, so this call takes its saving branch. It also runs
    // the tutorial's save hook, before the play hook below.
    builderAttemptSave(true);
    if (b) b->playLevelAfterSaving = true;
    playSFX(12);
  }
  if (builderLinks.tutorialClickedPlayChunk) builderLinks.tutorialClickedPlayChunk();
}

void builderOpenLoadMenu() {
  builderSession.canUseEditor = false;
  if (objBuilderGlobal* b = builder(); b && b->assetMenuOpen) {
    b->assetMenuOpen = false;
    builderSession.canUseAssetMenu = false;
    // If 7 stayed selected, the next builderOpenSettings would return at its first test and show
    // nothing.
    assetCatalogue.selectedCategory = b->prevCategorySelection;
  }
  if (createLoadMenu) createLoadMenu(builderView.viewX, builderView.viewY, -1001);
}

void builderOpenSettings() {
  objBuilderGlobal* b = builder();
  // Returning while 7 is selected also keeps prevCategorySelection from being overwritten with 7,
  // which would lose the category to go back to.
  if (!b || gm::Value(assetCatalogue.selectedCategory) == gm::Value(7)) return;
  b->prevCategorySelection = assetCatalogue.selectedCategory;
  b->assetMenuOpen = true;
  assetCatalogue.selectedCategory = 7;
  b->clickedLevelName = false;
  b->clickedPhaseName = false;
  b->prevKeyboardString = gm::keyboard_string;
  b->backspaceTimer = 0;
  b->menuVerticalLineTimer = 0;
  b->drawMenuVerticalLine = true;
}

void builderResetVariablesWhenSelectedNewAsset() {
  const double record = chosenAssetRecord();
  // A record without the allowBrush key turns the brush off.
  if (objBuilderGlobal* b = builder()) b->brushEnabled = recordValue(record, "allowBrush").truthy();
  builderResetRememberedObjectOptions();
}

void builderResetRememberedObjectOptions() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  // The list holds pointers, so the loop writes into the builder's own fields. An option left out
  // of it would keep its value when another asset is chosen.
  for (gm::Value* v :
       {&b->altDefault, &b->alwaysSpawnDefault, &b->horDirectionDefault, &b->verDirectionDefault,
        &b->speedDefault, &b->rotationSpeedDefault, &b->durationDefault, &b->waitTimeDefault,
        &b->frequencyDefault, &b->timeOffsetDefault, &b->fourDirectionsDefault, &b->eightDirectionsDefault,
        &b->numberDefault, &b->clockwiseDefault, &b->peakDefault, &b->distanceDefault})
    *v = -4;
}

void builderUseDefaultType() {
  const double record = chosenAssetRecord();
  objBuilderGlobal* b = builder();
  // Only the key's presence counts: an empty type list is still handed to recordDefaultType.
  if (!b || !gm::ds_map_exists(record, "type")) return;
  b->selectedType = recordDefaultType(record);
}

}  // namespace morvick
