// The editor's sound data: fixed factors, the theme tracks and the medley.
#pragma once
#include <array>

namespace morvick {

// The music's fixed factors, the theme tracks and the medley.
struct MusicState {
  double musicFadeTime = 1000;  // ms
  double musicVolumeMultiplier = 0.5;
  double sfxVolumeMultiplier = 0.6;
  double medleyTransitionStartPos = 99;  // seconds
  double levelThemeMusic = -1;           // map: theme -> [theme track, medley track]
  double medleyPlayedThemes = -1;        // list of themes not yet played this cycle
  double medleyCurrentTheme = -1;
  // [outgoing track, current track]; -4 for none.
  std::array<double, 2> playingMusic{-4, -4};
};
inline MusicState musicState;

// The menu's music track.
inline constexpr double kMenuMusic = 13;

void initSoundData();
void resetMedleyPlayedThemesList(double except = -1);

}  // namespace morvick
