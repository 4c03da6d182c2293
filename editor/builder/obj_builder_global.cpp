#include "editor/builder/obj_builder_global.h"

#include "editor/builder/builder_shortcuts.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/game_link_flags.h"

namespace morvick {

void objBuilderGlobal::create() {
  initGlobalBuilderVariables();
  transitionedMedley = false;
  resetMedleyPlayedThemesList();
  playEditorMusic(selectedTheme, true);
}

void objBuilderGlobal::step() {
  if (serverThumbnailGenerator) return;
  builderHandleShortcuts();
  builderMoveScreen();
  builderZoom();
  handleMusicMedleyMode(transitionedMedley);
}

void objBuilderGlobal::cleanUp() {
  dsListDestroySafe(undoStack);
  dsListDestroySafe(copiedAssetList);
  // Handles are reused: the next builder start must not destroy these again.
  undoStack = copiedAssetList = -1;
}

}  // namespace morvick
