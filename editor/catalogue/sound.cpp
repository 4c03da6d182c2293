/*
 * Plays sound effects and runs the editor's music through two slots: musicState.playingMusic[1] is
 * the current track, element 0 the one on its way out, and -4 means none. playEditorMusic picks a
 * track by the music mode and hands it to playMusic, which crossfades. handleMusicMedleyMode
 * watches the position and asks for the next medley track, and stopMusic moves the current track
 * to element 0 and silences it there.
 */
#include "editor/catalogue/sound.h"

#include "editor/catalogue/sound_data.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

bool isZero(double x) { return gm::Value(x) == gm::Value(0); }
double musicGain() { return editorSettings.musicVolume * musicState.musicVolumeMultiplier; }

}  // namespace

void playSFX(const gm::Value& sound, const gm::Value& loop, const gm::Value& gain) {
  const bool looping = loop.truthy();
  const double g =
      gain.isUndefined() ? editorSettings.sfxVolume * musicState.sfxVolumeMultiplier : gain.asReal();
  if (gameLinkFlags.serverThumbnailGenerator || isZero(g) || gameLinkFlags.mutedByGame) return;
  // Stopping by sound asset ends earlier instances, so quick repeats restart the effect instead of
  // piling up. The checks above come first, so a muted call leaves a playing instance alone.
  gm::audio_stop_sound(sound);
  double instance = gm::audio_play_sound(sound, 50, looping);
  gm::audio_sound_gain(instance, g, 0);
}

void playMusic(const gm::Value& sound, const gm::Value& fade) {
  if (gameLinkFlags.serverThumbnailGenerator || isZero(editorSettings.musicVolume) ||
      gameLinkFlags.mutedByGame)
    return;
  const bool fading = fade.isUndefined() ? true : fade.truthy();
  const double time = fading ? musicState.musicFadeTime : 0;
  const double previous = musicState.playingMusic[1];
  musicState.playingMusic[1] = gm::audio_play_sound(sound, 100, true);
  // With nothing playing there is nothing to fade from, so the track starts at its full gain
  // whatever `fade` says.
  if (previous == -4) {
    gm::audio_sound_gain(musicState.playingMusic[1], musicGain(), 0);
    return;
  }
  // A track still fading out in element 0 would otherwise go on untracked.
  if (musicState.playingMusic[0] != -4) gm::audio_stop_sound(musicState.playingMusic[0]);
  musicState.playingMusic[0] = previous;
  double position = gm::audio_sound_get_track_position(musicState.playingMusic[0]);
  gm::audio_sound_gain(musicState.playingMusic[0], 0, time);
  // Drops the new track to silence at once, so that the next call ramps up from 0 and not from the
  // gain it started with.
  gm::audio_sound_gain(musicState.playingMusic[1], 0, 0);
  gm::audio_sound_gain(musicState.playingMusic[1], musicGain(), time);
  // The new track takes over the old one's position: 30 seconds in stays 30, but 95 seconds into a
  // track of only 90 starts from 0.
  if (gm::Value(position) >= gm::Value(gm::audio_sound_length(musicState.playingMusic[1]))) position = 0;
  gm::audio_sound_set_track_position(musicState.playingMusic[1], position);
}

void playEditorMusic(const gm::Value& theme, const gm::Value& fade) {
  const bool fading = fade.truthy();
  if (gm::Value(editorSettings.musicMode) == gm::Value(0)) {
    // A theme without tracks (no theme the table offers) plays nothing.
    gm::Value tracks = gm::ds_map_find_value(musicState.levelThemeMusic, theme);
    if (tracks.isArray()) playMusic(tracks.at(std::size_t{0}));
  } else if (gm::Value(editorSettings.musicMode) == gm::Value(1)) {
    if (gm::ds_list_empty(musicState.medleyPlayedThemes))
      resetMedleyPlayedThemesList(musicState.medleyCurrentTheme);
    gm::randomize();
    // irandom includes its upper bound, so five entries give 0 to 4. The entry picked is deleted
    // below and stays out of the draw until the list is refilled.
    double index = gm::irandom(gm::ds_list_size(musicState.medleyPlayedThemes) - 1);
    musicState.medleyCurrentTheme = gm::ds_list_find_value(musicState.medleyPlayedThemes, index).asReal();
    gm::ds_list_delete(musicState.medleyPlayedThemes, index);
    gm::Value tracks = gm::ds_map_find_value(musicState.levelThemeMusic, musicState.medleyCurrentTheme);
    playMusic(tracks.isArray() ? tracks.at(std::size_t{1}) : gm::Value(), fading);
  }
}

void handleMusicMedleyMode(bool& transitionedMedley) {
  if (gm::Value(editorSettings.musicMode) != gm::Value(1) || musicState.playingMusic[1] == -4) return;
  double position = gm::audio_sound_get_track_position(musicState.playingMusic[1]);
  if (gm::Value(position) >= gm::Value(musicState.medleyTransitionStartPos)) {
    // The new track takes over the position and can still be past the mark; the flag prevents a
    // switch on every call until playback is back below it.
    if (!transitionedMedley) {
      playEditorMusic(musicState.medleyCurrentTheme);
      transitionedMedley = true;
    }
  } else {
    transitionedMedley = false;
  }
}

// With element 1 back at -4, the next playMusic starts its track without a crossfade. A second
// call finds -4 and acts on element 0 again, so a stop without fade cuts short a track still
// fading.
void stopMusic(const gm::Value& fade) {
  if (musicState.playingMusic[1] != -4) {
    gm::audio_stop_sound(musicState.playingMusic[0]);
    musicState.playingMusic[0] = musicState.playingMusic[1];
    musicState.playingMusic[1] = -4;
  }
  stopMusicRespectFade(musicState.playingMusic[0], fade);
}

void stopMusicRespectFade(const gm::Value& sound, const gm::Value& fade) {
  if (fade.truthy()) {
    gm::audio_sound_gain(sound, 0, musicState.musicFadeTime);
  } else {
    gm::audio_stop_sound(sound);
  }
}

}  // namespace morvick
