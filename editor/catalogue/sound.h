// Sound effects and music.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Plays an effect, cutting off any instance of it still sounding. Undefined
// loop is false; undefined gain is the effect volume.
void playSFX(const gm::Value& sound, const gm::Value& loop = {}, const gm::Value& gain = {});
// Makes the track the current music, cross-fading from the one playing and
// keeping its position. Undefined fade is true.
void playMusic(const gm::Value& sound, const gm::Value& fade = {});
// The builder's music: the theme's track, or the medley's next track.
void playEditorMusic(const gm::Value& theme, const gm::Value& fade = {});
void stopMusic(const gm::Value& fade = {});
void stopMusicRespectFade(const gm::Value& sound, const gm::Value& fade = {});
// Moves the medley on past its transition point; transitionedMedley is the
// builder's own flag for the current pass.
void handleMusicMedleyMode(bool& transitionedMedley);

}  // namespace morvick
