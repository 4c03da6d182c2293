/*
 * Turns the keys and the wheel of one step into at most one builder command. After the guards come
 * the debug combinations, which return, and then a single else-if chain in which the first match
 * wins, so the order of the branches is part of the behaviour. Digits are handed on to a helper
 * that picks between layers and palette categories. Leaving the editor only shows a question here;
 * the room changes later, when the callback given to the message runs.
 */
#include "editor/builder/builder_shortcuts.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/prefabs.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kBuilderLoopSound = 18;
constexpr double kMenuRoom = 1;

// True only in the step in which the key goes down, so a held key does not repeat its command.
bool pressed(int key) { return gm::keyboard_check_pressed(key); }

// Ctrl + a digit: with Shift in the advanced mode a layer switch, else the
// palette category.
void layerOrCategory() {
  // Shift without the advanced mode falls through to the categories, so Ctrl+Shift+3 then picks
  // category 2.
  if (gm::Value(editorSettings.advancedMode) == gm::Value(1) && gm::keyboard_check(gm::vk_shift)) {
    // Digits count from 1 and layers from 0: '3' switches layer 2. With several digits in one step
    // the lowest wins and the rest are ignored.
    for (std::size_t layer = 0; layer < 5; ++layer) {
      if (!pressed('1' + static_cast<int>(layer))) continue;
      assetCatalogue.layerEnabled.setAt(layer, assetCatalogue.layerEnabled.at(layer).truthy() ? 0 : 1);
      return;
    }
    return;
  }
  // Starts as the current category, so that '5', which has no category, leaves it unchanged and
  // ends at the comparison below.
  double category = assetCatalogue.selectedCategory;
  for (int c = 0; c < 4; ++c) {
    if (pressed('1' + c)) {
      category = c;
      break;
    }
  }
  // Choosing the current category again must not reset the variables or the chosen type.
  if (gm::Value(category) == gm::Value(assetCatalogue.selectedCategory)) return;
  assetCatalogue.selectedCategory = category;
  builderResetVariablesWhenSelectedNewAsset();
  builderUseDefaultType();
}

}  // namespace

gm::Value builderExitCallback(const gm::Value& builder) {
  return gm::method(builder, [](gm::Value&, std::span<gm::Value>) {
    // Sounds play on across a room change in GameMaker, so the loop has to be stopped here.
    gm::audio_stop_sound(kBuilderLoopSound);
    gm::room_goto(kMenuRoom);
    return gm::Value();
  });
}

void builderHandleShortcuts() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  // While the resave-all run goes (its alarm counting), no shortcut is taken:
  // a save, play, load page or exit there would cut the run short or give
  // editing back under its message box.
  if (!b || b->alarm_get(2) > 0) return;
  const bool ctrl = gm::keyboard_check(gm::vk_control);
  const bool moving = b->movingObject;
  // The tutorial can open copy and paste alone while the rest of the editor's input stays off.
  const bool copyPaste = builderSession.canUseEditor || b->tutorialCanCopyPaste;
  // Debug mode only: resave every chunk (Ctrl+Shift+S, before the save of Ctrl+S).
  if (debug && builderSession.canUseEditor && !moving && ctrl && gm::keyboard_check(gm::vk_shift) &&
      pressed('S')) {
    // Returns even when no handler is set; otherwise the same keys would go on to the plain save,
    // which does not look at Shift.
    if (builderLinks.askResaveAllChunks) builderLinks.askResaveAllChunks();
    return;
  }
  // Debug mode only: the copied group saved as a prefab (Ctrl+Shift+C), or a prefab into the copy buffer
  // (Ctrl+Shift+V).
  if (debug && builderSession.canUseEditor && ctrl && gm::keyboard_check(gm::vk_shift) && pressed('C')) {
    // The selection goes through the shared copy buffer, so what was copied before is replaced.
    copySelectedAssets();
    savePrefab(builderSession.copiedAssetList,
               gm::get_string("Please enter the name of the prefab you want to save", ""));
    return;
  }
  // While a rectangle is dragged this is passed over, and the plain Ctrl+V below refuses it for
  // the same reason.
  if (debug && builderSession.canUseEditor && !b->multiSelecting && ctrl &&
      gm::keyboard_check(gm::vk_shift) && pressed('V')) {
    loadPrefab(builderSession.copiedAssetList,
               gm::get_string("Please enter the name of the prefab you want to load", ""));
    return;
  }
  // Escape asks to leave only when there is no drag, anchor choice or selection for the key to
  // apply to instead.
  if (pressed(gm::vk_escape) && !moving && !b->selectingAnchorPoint &&
      !gm::Value(b->selectedObject).truthy() && !b->selectedMultiAssets) {
    drawMessage(2, getTranslation("exitEditor"), builderExitCallback(b->id()));
  } else if (ctrl && pressed('S') && !moving && !gm::mouse_check_button(gm::mb_left)) {
    // Save, load and play do not ask for canUseEditor, so they still work while the editor's input
    // is off.
    builderAttemptSave();
  } else if (ctrl && pressed('O') && !moving) {
    builderOpenLoadMenu();
  } else if (ctrl && pressed('M') && builderSession.canUseEditor && !moving) {
    builderOpenSettings();
  } else if (ctrl && pressed('P') && !moving) {
    builderAttemptPlay();
  } else if (ctrl && pressed('C') && copyPaste) {
    copySelectedAssets();
    // Sounds whether or not something was selected; the paste and undo sounds below are just as
    // unconditional.
    playSFX(20);
  } else if (ctrl && pressed('V') && copyPaste && !b->multiSelecting) {
    pasteCopiedAssets();
    playSFX(1);
  } else if (ctrl && pressed('Z') && builderSession.canUseEditor && !moving) {
    undoLastAction();
    playSFX(33);
  } else if (ctrl && pressed('B') && builderSession.canUseEditor && !moving) {
    b->brushMenuOpen = true;
  } else if (pressed(gm::vk_f9) && builderSession.canUseEditor && !moving) {
    if (saveChunkToImageCall) saveChunkToImageCall();
  } else if (ctrl && pressed('G') && builderSession.canUseEditor) {
    editorSettings.gridEnabled = gm::Value(editorSettings.gridEnabled).truthy() ? 0 : 1;
    saveSetting("Grid", editorSettings.gridEnabled);
  } else if (ctrl && pressed('L') && builderSession.canUseEditor) {
    setBackgroundDrawMode();
    saveSetting("BackgroundMode", editorSettings.backgroundDrawMode);
  } else if (!ctrl && pressed('Z') && builderSession.canUseEditor) {
    // Anything but 2 goes to 2 first: 1.5 and 3 both become 2, and only from there does the key
    // give 1. The comparison has GameMaker's tolerance, so 2.000001 counts as 2. Ctrl is excluded
    // so that an undo refused during a drag does not zoom.
    builderApplyZoom(gm::Value(builderView.builderViewZoom) == gm::Value(2) ? 1 : 2);
  } else if (ctrl && (gm::mouse_wheel_up() || gm::mouse_wheel_down()) &&
             gm::Value(editorSettings.advancedMode).truthy() && builderSession.canUseEditor &&
             b->brushEnabled && !moving) {
    // At 10 a turn up gives 11 and is cut back to 10. The timer below is set even then, although
    // the size has not changed.
    b->brushSize = std::clamp(b->brushSize + (gm::mouse_wheel_up() ? 1 : -1), 1.0, 10.0);
    b->drawSelectedAssetDespiteControlKeyTimer = 60;
  } else if (ctrl && builderSession.canUseEditor &&
             (pressed('1') || pressed('2') || pressed('3') || pressed('4') || pressed('5'))) {
    layerOrCategory();
  }
}

}  // namespace morvick
