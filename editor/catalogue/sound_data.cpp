/*
 * Fills the shared music state at start-up: fixed factors, each theme's pair of tracks and the
 * medley's list of unplayed themes. The list has to be created before the refill clears it, and
 * the refill counts up to the theme count, so the theme catalogue must be filled first.
 */
#include "editor/catalogue/sound_data.h"

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/game_link_flags.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void initSoundData() {
  musicState.musicFadeTime = 1000;
  musicState.musicVolumeMultiplier = 0.5;
  musicState.sfxVolumeMultiplier = 0.6;
  musicState.medleyTransitionStartPos = 99;
  using gm::Value;
  musicState.levelThemeMusic =
      dsMapCreateKeys({Value::array({0, Value::array({37, 15})}), Value::array({1, Value::array({10, 2})}),
                       Value::array({2, Value::array({25, 31})}), Value::array({3, Value::array({32, 38})}),
                       Value::array({4, Value::array({24, 17})}), Value::array({5, Value::array({28, 34})})});
  musicState.medleyPlayedThemes = gm::ds_list_create();
  resetMedleyPlayedThemesList();
  gameLinkFlags.mutedByGame = false;
  musicState.playingMusic = {-4, -4};
  musicState.medleyCurrentTheme = -1;
}

// With six themes, 3 leaves 0, 1, 2, 4 and 5; -1 or 2.5 equals no index and leaves all six.
void resetMedleyPlayedThemesList(double except) {
  gm::ds_list_clear(musicState.medleyPlayedThemes);
  for (int t = 0; t < themeCatalogue.themeCount; ++t) {
    if (t != except) gm::ds_list_add(musicState.medleyPlayedThemes, t);
  }
}

}  // namespace morvick
