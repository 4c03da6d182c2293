/*
 * Connects state that other modules own (window, music handles, camera, lookup tables) to the room
 * events. Creating an instance hooks resolution changes, so a later change arms alarm 0 and the
 * window is centred on the following step. Step, end step and game end return at once in room 0,
 * and the overlay draws only in room 2. The camera is written in end step, after the step events,
 * so it shows the view position that this frame's steps left.
 */
#include "editor/shell/obj_global_control.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/builder_view.h"
#include "editor/builder/debug_overlay.h"
#include "editor/builder/phase_data.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/debug_print.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "editor/library/game_link.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/settings.h"
#include "editor/service/chunk_records.h"
#include "editor/service/server.h"
#include "editor/shell/dll_functions.h"
#include "editor/shell/startup.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/window.h"

namespace morvick {
namespace {

bool inStartupRoom() { return gm::room() == 0; }

// Alarm 0 of every instance centres the window one step after a resolution change.
void centreWindowNextStep() {
  gm::with<objGlobalControl>([](objGlobalControl& g) { g.alarm_set(0, 1); });
}

}  // namespace

void objGlobalControl::create() {
  // Before any instance exists no alarm is there to set, so the settings learn
  // of this object when the first one is made.
  resolutionApplied = centreWindowNextStep;
  // The hook above is set even in room 0; only applying the resolution waits for a later room.
  if (inStartupRoom()) return;
  applyResolution(editorSettings.selectedResolution);
}

void objGlobalControl::alarm(int index) {
  if (index == 0) gm::window_center();
}

void objGlobalControl::step() {
  if (inStartupRoom()) return;
  // Enter has to be the newly pressed key while Alt is down; Alt pressed during a held Enter does
  // nothing. One condition covers both shortcuts, so using them in the same step toggles once.
  if (gm::keyboard_check_pressed(gm::vk_f4) ||
      (gm::keyboard_check_pressed(gm::vk_enter) && gm::keyboard_check(gm::vk_alt))) {
    gm::window_set_fullscreen(!gm::window_get_fullscreen());
  }
  // Slot 0 holds the outgoing track and -4 means none. A handle that no longer plays also reads
  // gain 0, so it is cleared here too.
  if (musicState.playingMusic[0] != -4 &&
      gm::Value(gm::audio_sound_get_gain(musicState.playingMusic[0])) == gm::Value(0)) {
    gm::audio_stop_sound(musicState.playingMusic[0]);
    musicState.playingMusic[0] = -4;
  }
  handleCommunicateGameSound();
}

void objGlobalControl::endStep() {
  if (inStartupRoom()) return;
  gm::camera_set_view_pos(builderView.camera, builderView.viewX, builderView.viewY);
}

void objGlobalControl::drawGui() {
  if (gm::room() != 2 || !debug) return;
  const DrawColourGuard drawColour(16777215, 1);
  gm::draw_set_font(textState.fontBig);
  gm::draw_set_halign(gm::fa_right);
  gm::draw_set_valign(gm::fa_top);
  // Frames of the last second, at most the step rate.
  const double delta = gm::delta_time();
  // 1e6 / delta turns microseconds into a rate: 33333 gives 30. A delta of 0 shows the step rate
  // instead of dividing by zero.
  const double fps =
      delta > 0 ? std::min<double>(gm::kStepsPerSecond, std::round(1e6 / delta)) : gm::kStepsPerSecond;
  drawTextCustom(builderView.builderViewWidth - 5, 5, gm::string(fps));
  gm::draw_set_font(textState.font);
  drawTextCustom(builderView.builderViewWidth - 5, 30, chunkHeader.levelName);
  gm::draw_set_halign(gm::fa_left);
  drawHoveringAssetData(5, 5);
  gm::draw_set_halign(gm::fa_left);
}

void objGlobalControl::gameEnd() {
  if (inStartupRoom()) return;
  freeDLLFunctions();
  // The safe variants accept a handle that is already destroyed, so one missing table does not
  // keep the rest from being released.
  dsMapDestroySafe(assetCatalogue.unrecognizedAssetPropertiesMap);
  dsMapDestroySafe(themeCatalogue.debugPhaseDataMap);
  dsMapDestroySafe(serverSession.accountErrorMappings);
  dsMapDestroySafe(localChunkRecords.chunkVotes);
  dsStackDestroySafe(mainMenuState.menuPhaseStack);
}

}  // namespace morvick
