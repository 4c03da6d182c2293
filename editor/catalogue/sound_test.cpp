/*
 * Drives the sound functions against an audio layer that records its calls and moves its clock
 * only when told to, then compares the recorded calls and the two music slots. Instances are
 * numbered upwards from 100000 after a reset, which is why the expected texts can name them.
 * Reading the recorded calls also clears them, so each comparison covers just what happened since
 * the last one.
 */
#include "editor/catalogue/sound.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::audio::record;

class SoundTest : public ::testing::Test {
 protected:
  // The order matters: the themes come before the sound data, whose medley list is filled from the
  // theme count, and the record is cleared last so that a test starts with no calls in it. Both
  // volumes are 0.5, which the gains expected below build on.
  void SetUp() override {
    gm::audio::reset(false);
    gm::audio::clearSounds();
    // Effects are short; tracks are longer than the medley's transition point.
    gm::audio::registerSound(1, gm::audio::tone(440, 0.5, 1000));
    for (int track : {2, 10, 13, 15, 17, 24, 25, 28, 31, 32, 34, 37, 38})
      gm::audio::registerSound(track, gm::audio::tone(220, 120, 1000));
    gm::audio::registerSound(5, gm::audio::tone(220, 3, 1000));  // a short track
    textState.strings = gm::ds_map_create();
    initThemes();
    initSoundData();
    editorSettings.sfxVolume = editorSettings.musicVolume = 0.5;
    editorSettings.musicMode = 0;
    gameLinkFlags.serverThumbnailGenerator = false;
    gm::audio::clearRecord();
  }
  void TearDown() override {
    // The maps and the list are plain number handles that nothing frees by itself, and SetUp
    // creates new ones for every test.
    gm::ds_map_destroy(musicState.levelThemeMusic);
    gm::ds_list_destroy(musicState.medleyPlayedThemes);
    gm::ds_map_destroy(textState.strings);
    gm::audio::reset(false);
    gm::audio::clearSounds();
  }
  // The recorded calls as "function(args) " texts.
  static std::string calls() {
    std::string s;
    // Cuts the first six characters, "audio_", off the function name, so audio_play_sound reads
    // play_sound. Numbers print as the runtime's own text: 0.3 becomes 0.30, a whole number has no
    // decimals.
    for (const auto& c : record()) {
      s += c.function.substr(6) + "(";
      for (std::size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + gm::string(c.args[i]);
      s += ") ";
    }
    gm::audio::clearRecord();
    return s;
  }
  static std::string id(double instance) { return gm::string(instance); }
};

TEST_F(SoundTest, Effects) {
  struct Case {
    const char* name;
    gm::Value loop, gain;
    bool muted, thumbnails;
    double volume;
    const char* expected;  // with the new instance as 100000
  };
  // The default gain is the effect volume times its factor, 0.5 * 0.6 = 0.30, while a given gain
  // of 0.8 is used as it is. Where nothing may sound, even the stop call is left out, hence the
  // empty texts.
  const Case cases[] = {
      {"default gain",
       {},
       {},
       false,
       false,
       0.5,
       "stop_sound(1) play_sound(1,50,0) sound_gain(100000,0.30,0) "},
      {"given gain and loop", true, 0.8, false, false, 0.5,
       "stop_sound(1) play_sound(1,50,1) sound_gain(100000,0.80,0) "},
      {"effect volume 0", {}, {}, false, false, 0, ""},
      {"gain 0 given", {}, 0, false, false, 0.5, ""},
      {"muted by the game", {}, {}, true, false, 0.5, ""},
      {"thumbnail mode", {}, {}, false, true, 0.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the instance numbers, so that each case that plays gets 100000 again.
    gm::audio::reset(false);
    editorSettings.sfxVolume = c.volume;
    gameLinkFlags.mutedByGame = c.muted;
    gameLinkFlags.serverThumbnailGenerator = c.thumbnails;
    playSFX(1, c.loop, c.gain);
    EXPECT_EQ(calls(), c.expected);
  }
  gameLinkFlags.mutedByGame = gameLinkFlags.serverThumbnailGenerator = false;
}

TEST_F(SoundTest, AnEffectNeverOverlapsItself) {
  playSFX(1);
  playSFX(1);
  auto v = gm::audio::voices();
  ASSERT_EQ(v.size(), 1u);
  // The survivor is the second instance: the first was stopped, rather than the second call being
  // ignored.
  EXPECT_EQ(v[0].instance, gm::audio::kFirstSoundInstance + 1);
}

TEST_F(SoundTest, FirstTrackStartsAtOnceAtTheMusicGain) {
  // The gain is 0.5 * 0.5 = 0.25, set with a fade time of 0 because there is no track to fade
  // from.
  playMusic(13);
  EXPECT_EQ(calls(), "play_sound(13,100,1) sound_gain(100000,0.25,0) ");
  EXPECT_EQ(musicState.playingMusic[0], -4);
  EXPECT_EQ(musicState.playingMusic[1], 100000);
}

TEST_F(SoundTest, CrossFadeKeepsThePositionWhileTheOldTrackFadesOut) {
  playMusic(13);
  // Four seconds in, so that the position handed to the next track differs from a fresh start.
  gm::audio::advance(4);
  calls();
  playMusic(37);
  // The new instance is first set to gain 0 at once and only then raised to 0.25 over 1000 ms;
  // without that step the rise would not begin from silence.
  EXPECT_EQ(calls(),
            "play_sound(37,100,1) sound_gain(100000,0,1000) sound_gain(100001,0,0) "
            "sound_gain(100001,0.25,1000) sound_set_track_position(100001,4) ");
  EXPECT_EQ(musicState.playingMusic[0], 100000);
  EXPECT_EQ(musicState.playingMusic[1], 100001);
  // One second is the whole fade of 1000 ms, so both gains have reached their targets.
  gm::audio::advance(1);
  EXPECT_EQ(gm::audio_sound_get_gain(100000), 0);
  EXPECT_NEAR(gm::audio_sound_get_gain(100001), 0.25, 1e-6);
}

TEST_F(SoundTest, CrossFadeToAShorterTrackStartsItAtZeroAndWithoutFadeAtOnce) {
  playMusic(13);
  gm::audio::advance(4);
  calls();
  // Track 5 lasts 3 seconds, so position 4 lies past its end and it starts at 0. Without fade the
  // same calls are made, with times of 0.
  playMusic(5, false);
  EXPECT_EQ(calls(),
            "play_sound(5,100,1) sound_gain(100000,0,0) sound_gain(100001,0,0) "
            "sound_gain(100001,0.25,0) sound_set_track_position(100001,0) ");
}

TEST_F(SoundTest, ASecondChangeWithinTheFadeStopsTheTrackItReplaces) {
  playMusic(13);
  playMusic(37);
  calls();
  // Instance 100000 is still in the outgoing slot. It is stopped before 100001 moves there, since
  // its handle would otherwise be lost while it sounds.
  playMusic(10);
  const std::string made = calls();
  EXPECT_NE(made.find("stop_sound(100000)"), std::string::npos) << made;
  EXPECT_EQ(musicState.playingMusic[0], 100001);
  EXPECT_EQ(musicState.playingMusic[1], 100002);
  EXPECT_FALSE(gm::audio_is_playing(100000));
}

TEST_F(SoundTest, MusicVolumeZeroChangesNothing) {
  playMusic(13);
  calls();
  editorSettings.musicVolume = 0;
  playMusic(37);
  EXPECT_EQ(calls(), "");
  // The slot still names the first track: the call returns before it touches the state.
  EXPECT_EQ(musicState.playingMusic[1], 100000);
}

TEST_F(SoundTest, StopMusic) {
  playMusic(13);
  calls();
  // The stop call goes to the outgoing slot, which is still empty, hence the -4. The current track
  // then moves into that slot to fade out.
  stopMusic(true);
  EXPECT_EQ(calls(), "stop_sound(-4) sound_gain(100000,0,1000) ");
  EXPECT_EQ(musicState.playingMusic[0], 100000);
  EXPECT_EQ(musicState.playingMusic[1], -4);
  playMusic(37);  // from stopping: the new track starts at once
  EXPECT_EQ(calls(), "play_sound(37,100,1) sound_gain(100001,0.25,0) ");
  // With fade left undefined, both slots are stopped at once; the outgoing slot goes on holding
  // the handle of the stopped 100001.
  stopMusic();
  EXPECT_EQ(calls(), "stop_sound(100000) stop_sound(100001) ");
  EXPECT_EQ(musicState.playingMusic[0], 100001);
}

TEST_F(SoundTest, ThemeMusicAlwaysCrossFades) {
  playEditorMusic(2);
  EXPECT_EQ(musicState.playingMusic[1], 100000);
  EXPECT_EQ(record().front().args[0], gm::Value(25));
  calls();
  // Theme 3 has track 32 as its own and 38 for the medley. The old track fades over 1000 ms even
  // though false is passed.
  playEditorMusic(3, false);
  const std::string made = calls();
  EXPECT_NE(made.find("play_sound(32,100,1) sound_gain(100000,0,1000)"), std::string::npos) << made;
  // Mode 7 is neither the theme mode 0 nor the medley mode 1, so no track is chosen.
  editorSettings.musicMode = 7;
  playEditorMusic(1);
  EXPECT_EQ(calls(), "");
}

TEST_F(SoundTest, SoundDataAtStartUpAndTheMedleyRefill) {
  EXPECT_EQ(musicState.musicFadeTime, 1000);
  EXPECT_EQ(musicState.musicVolumeMultiplier, 0.5);
  EXPECT_EQ(musicState.sfxVolumeMultiplier, 0.6);
  EXPECT_EQ(musicState.medleyTransitionStartPos, 99);
  EXPECT_EQ(musicState.medleyCurrentTheme, -1);
  EXPECT_EQ(gm::ds_map_size(musicState.levelThemeMusic), 6);
  const gm::Value tracks = gm::ds_map_find_value(musicState.levelThemeMusic, 3);
  EXPECT_EQ(gm::string(tracks.at(std::size_t{0})) + " " + gm::string(tracks.at(std::size_t{1})), "32 38");
  auto themes = [] {
    std::string s;
    for (double i = 0; i < gm::ds_list_size(musicState.medleyPlayedThemes); ++i)
      s += gm::string(gm::ds_list_find_value(musicState.medleyPlayedThemes, i));
    return s;
  };
  EXPECT_EQ(themes(), "012345");
  // Only a value equal to a theme's index leaves one out; -1, 7 and 2.5 match none and give the
  // full list.
  const std::pair<double, const char*> refills[] = {
      {3, "01245"}, {-1, "012345"}, {7, "012345"}, {2.5, "012345"}};
  for (auto [left, expected] : refills) {
    gm::ds_list_add(musicState.medleyPlayedThemes, 9);  // whatever the list held goes
    resetMedleyPlayedThemesList(left);
    EXPECT_EQ(themes(), expected) << left;
  }
}

// The track map has the keys 0 to 5, so undefined, -1 and 8 find no entry.
TEST_F(SoundTest, AThemeWithoutTracksPlaysNothing) {
  for (const gm::Value& theme : {gm::Value(), gm::Value(-1), gm::Value(8)}) playEditorMusic(theme);
  EXPECT_EQ(calls(), "");
  EXPECT_EQ(musicState.playingMusic[1], -4);
}

TEST_F(SoundTest, MedleyNeverRepeatsAThemeInARowAndMovesOnPastTheTransitionPoint) {
  editorSettings.musicMode = 1;
  double previous = -1;
  // Twenty picks from six themes pass through several refills of the list, the moment at which the
  // last theme could otherwise come up again.
  for (int i = 0; i < 20; ++i) {
    playEditorMusic(0);
    EXPECT_NE(musicState.medleyCurrentTheme, previous);
    previous = musicState.medleyCurrentTheme;
  }
  const double before = musicState.playingMusic[1];
  bool transitioned = false;
  handleMusicMedleyMode(transitioned);
  EXPECT_FALSE(transitioned);
  EXPECT_EQ(musicState.playingMusic[1], before);
  // Position 100 is just past the transition point of 99 seconds. The cross-fade keeps the
  // position, so the next track starts past the point too, and only the flag prevents another
  // switch on the next call.
  gm::audio_sound_set_track_position(before, 100);
  handleMusicMedleyMode(transitioned);
  EXPECT_TRUE(transitioned);
  const double next = musicState.playingMusic[1];
  EXPECT_NE(next, before);
  EXPECT_NEAR(gm::audio_sound_get_track_position(next), 100, 1e-6);
  handleMusicMedleyMode(transitioned);  // still past 99: no second switch
  EXPECT_EQ(musicState.playingMusic[1], next);
  // Back before the point, the flag is cleared and the next pass can switch again.
  gm::audio_sound_set_track_position(next, 1);
  handleMusicMedleyMode(transitioned);
  EXPECT_FALSE(transitioned);
  stopMusic();
  // With no current track there is nothing to move on from, and the medley must not start music by
  // itself.
  handleMusicMedleyMode(transitioned);
  EXPECT_EQ(musicState.playingMusic[1], -4);
}

}  // namespace
}  // namespace morvick
