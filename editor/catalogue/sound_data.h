// The editor's sound data: fixed factors, the theme tracks and the medley.
#pragma once
#include <array>

namespace morvick {

inline double musicFadeTime = 1000;  // ms
inline double musicVolumeMultiplier = 0.5;
inline double sfxVolumeMultiplier = 0.6;
inline double medleyTransitionStartPos = 99;  // seconds
inline double levelThemeMusic = -1;           // map: theme -> [theme track, medley track]
inline double medleyPlayedThemes = -1;        // list of themes not yet played this cycle
inline double medleyCurrentTheme = -1;
// [outgoing track, current track]; -4 for none.
inline std::array<double, 2> playingMusic{-4, -4};

// The menu's music track.
inline constexpr double kMenuMusic = 13;

void initSoundData();
void resetMedleyPlayedThemesList(double except = -1);

}  // namespace morvick
