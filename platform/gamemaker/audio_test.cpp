/*
 * Drives the sound functions through a headless runner, where no device opens and time moves only
 * when a test steps frames. A fixture registers two generated tones, and each test starts
 * instances of them, steps the clock and checks the gains, positions, playing state and recorded
 * calls that result. The expected numbers rest on 60 steps making one second. Two tests call the
 * mixer directly and compare its float output with the samples, and there the mixer rather than
 * the runner moves the instances on.
 */
#include "platform/gamemaker/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"

namespace gm {
namespace {

constexpr int kBeep = 3;   // a 2-second effect
constexpr int kTrack = 7;  // a 10-second music track

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sound table outlives a single test, so it is emptied before the two tones go in.
    room_clear_instances();
    audio::clearSounds();
    audio::registerSound(kBeep, audio::tone(440, 2.0, 8000));
    audio::registerSound(kTrack, audio::tone(220, 10.0, 8000));
    runner_.start();
  }
  void TearDown() override { audio::clearSounds(); }

  // Function names alone, oldest first, so that a test can compare the whole order of calls at
  // once.
  static std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const audio::Call& c : audio::record()) out.push_back(c.function);
    return out;
  }

  Runner runner_;  // headless: silent, with the stepped clock
};

TEST_F(AudioTest, PlayAndStopByAssetAndByInstance) {
  ASSERT_FALSE(audio::audible());
  const double a = audio_play_sound(kBeep, 50, false);
  const double b = audio_play_sound(kBeep, 50, true);
  const double m = audio_play_sound(kTrack, 100, true);
  EXPECT_GE(a, audio::kFirstSoundInstance);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio_is_playing(a));
  EXPECT_TRUE(audio_is_playing(kBeep));

  audio_stop_sound(a);  // one instance
  EXPECT_FALSE(audio_is_playing(a));
  EXPECT_TRUE(audio_is_playing(b));
  audio_stop_sound(kBeep);  // every instance of the asset
  EXPECT_FALSE(audio_is_playing(b));
  EXPECT_FALSE(audio_is_playing(kBeep));
  EXPECT_TRUE(audio_is_playing(m));
  ASSERT_EQ(audio::voices().size(), 1u);
  EXPECT_EQ(audio::voices()[0].sound, kTrack);

  // Calls on none, on stopped instances and on things that are no sound change nothing.
  audio_stop_sound(noone);
  // Instance a has already stopped, so this stop and the gain call below find nothing to change,
  // yet both still enter the record.
  audio_stop_sound(a);
  audio_sound_gain(a, 0.5, 0);
  EXPECT_EQ(audio_sound_get_gain(a), 0);
  EXPECT_EQ(audio_sound_get_track_position(noone), 0);
  EXPECT_EQ(audio_sound_length(Value()), 0);
  EXPECT_EQ(audio_play_sound(Value(), 100, true), -1);
  EXPECT_EQ(audio_play_sound(42, 100, true), -1);
  EXPECT_TRUE(audio_is_playing(m));

  // Three plays, four stops, one gain and two refused plays: ten entries. The reading calls made
  // in between, such as audio_is_playing, must leave none.
  const std::vector<std::string> expected = {
      "audio_play_sound", "audio_play_sound", "audio_play_sound", "audio_stop_sound", "audio_stop_sound",
      "audio_stop_sound", "audio_stop_sound", "audio_sound_gain", "audio_play_sound", "audio_play_sound",
  };
  EXPECT_EQ(calls(), expected);
  const audio::Call& first = audio::record().front();
  EXPECT_EQ(first.args[0].asReal(), kBeep);
  EXPECT_EQ(first.result.asReal(), a);
  EXPECT_EQ(audio::record().back().result.asReal(), -1);
  // No frame has been stepped since the first play, so its frame count still equals the runner's.
  EXPECT_EQ(first.frame, runner_.frame());
}

TEST_F(AudioTest, IndicesOutsideTheSoundTableChangeNoSound) {
  const double playing = audio_play_sound(kBeep, 50, true);
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / "zarn-audio-missing.wav";
  // The nearest index on each side of the valid range, then the extremes of int, each of which the
  // cast below holds exactly.
  for (const double index : {-1.0, audio::kFirstSoundInstance, double(INT_MIN), double(INT_MAX)}) {
    SCOPED_TRACE(index);
    const int i = static_cast<int>(index);
    EXPECT_THROW(audio::registerSound(i, audio::tone(440, 0.1, 8000)), RuntimeError);
    // No file is made at this path. A missing file alone gives false, so the throw shows that the
    // index itself is refused.
    EXPECT_THROW(audio::registerSoundFile(i, wav), RuntimeError);
    EXPECT_FALSE(audio::soundExists(i));
    EXPECT_EQ(audio_play_sound(index, 50, false), -1);
  }
  EXPECT_TRUE(audio::soundExists(kBeep));
  EXPECT_TRUE(audio::soundExists(kTrack));
  EXPECT_TRUE(audio_is_playing(playing));
  ASSERT_EQ(audio::voices().size(), 1u);
  EXPECT_EQ(audio::voices()[0].sound, kBeep);
}

TEST_F(AudioTest, GainFadesOverSteppedFramesAndReachesZero) {
  const double m = audio_play_sound(kTrack, 100, true);
  audio_sound_gain(m, 0.25, 0);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(m), 0.25);
  // From 0.25 to 0 in 60 frames, so 30 frames leave half of it, 0.125.
  audio_sound_gain(m, 0, 1000);  // 60 frames
  runner_.step(30);
  EXPECT_NEAR(audio_sound_get_gain(m), 0.125, 1e-9);
  runner_.step(29);
  // After 59 of 60 frames about 0.0042 is left, so the fade must not end a frame early.
  EXPECT_GT(audio_sound_get_gain(m), 0);
  runner_.step(1);
  // Compared exactly: the last step has to land on the target itself, with no rounding remainder.
  EXPECT_EQ(audio_sound_get_gain(m), 0);
  // Silent, but still playing until someone stops it.
  EXPECT_TRUE(audio_is_playing(m));
  runner_.step(10);
  EXPECT_EQ(audio_sound_get_gain(m), 0);

  // A new fade starts from where the gain is now.
  audio_sound_gain(m, 1, 500);
  // 500 ms are 30 frames, so 15 of them bring the gain from 0 halfway to 1.
  runner_.step(15);
  EXPECT_NEAR(audio_sound_get_gain(m), 0.5, 1e-9);
  // Set while 15 frames of the fade remain. Were that fade not replaced, the 30 steps below would
  // carry the gain on to 1.
  audio_sound_gain(m, 0.2, 0);
  runner_.step(30);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(m), 0.2);
}

TEST_F(AudioTest, TrackPositionAndLength) {
  EXPECT_DOUBLE_EQ(audio_sound_length(kTrack), 10);
  const double once = audio_play_sound(kBeep, 50, false);
  const double loop = audio_play_sound(kTrack, 100, true);
  EXPECT_DOUBLE_EQ(audio_sound_length(once), 2);
  EXPECT_EQ(audio_sound_get_track_position(loop), 0);
  runner_.step(60);
  EXPECT_NEAR(audio_sound_get_track_position(loop), 1.0, 1e-9);
  EXPECT_NEAR(audio_sound_get_track_position(once), 1.0, 1e-9);

  audio_sound_set_track_position(loop, 9.5);
  audio_sound_set_track_position(once, 50);  // cut to the end
  runner_.step(1);
  EXPECT_FALSE(audio_is_playing(once));  // played to its end
  // With the step above this makes 60 frames: 9.5 + 1.0 = 10.5 seconds, which is 0.5 in a
  // 10-second loop.
  runner_.step(59);
  EXPECT_NEAR(audio_sound_get_track_position(loop), 0.5, 1e-9);  // looped round
  EXPECT_TRUE(audio_is_playing(loop));
  audio_sound_set_track_position(loop, -3);
  EXPECT_EQ(audio_sound_get_track_position(loop), 0);

  // A 2-second effect ends after exactly 120 frames; a looping track is back at 0 after 600.
  const double again = audio_play_sound(kBeep, 50, false);
  audio_sound_set_track_position(loop, 0);
  runner_.step(119);
  EXPECT_TRUE(audio_is_playing(again));
  runner_.step(1);
  EXPECT_FALSE(audio_is_playing(again));
  // 119 + 1 + 480 = 600 frames. A position just short of 10 would fail the check below, so the
  // loop must come round on this very frame.
  runner_.step(480);
  EXPECT_NEAR(audio_sound_get_track_position(loop), 0, 1e-9);
}

TEST_F(AudioTest, SoundsFromWavFiles) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("gm-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  audio::Sound stereo;
  stereo.rate = 11025;
  stereo.channels = 2;
  // Two channels of 11025 samples a second for 3 seconds. The length counts pairs, so it is 3 and
  // not 6.
  stereo.samples.assign(2 * 11025 * 3, 1000);  // 3 seconds
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // registered.
  std::ofstream(folder / "ok.wav", std::ios::binary) << audio::encodeWav(stereo);
  std::ofstream(folder / "bad.wav", std::ios::binary) << "RIFF....WAVEjunk";

  EXPECT_TRUE(audio::registerSoundFile(12, folder / "ok.wav"));
  EXPECT_DOUBLE_EQ(audio_sound_length(12), 3);
  EXPECT_FALSE(audio::registerSoundFile(13, folder / "bad.wav"));
  EXPECT_FALSE(audio::registerSoundFile(13, folder / "missing.wav"));
  EXPECT_FALSE(audio::soundExists(13));

  // The samples are read when they first have to sound.
  const double v = audio_play_sound(12, 50, false);
  audio_sound_gain(v, 0.5, 0);
  std::vector<float> out(2 * 64);
  // Mixed at the file's own rate, so the first output frame is the first sample pair: 1000 / 32768
  // * 0.5, about 0.0153, on both sides.
  audio::detail::mix(out.data(), 64, 11025);
  EXPECT_NEAR(out[0], 1000.0 / 32768 * 0.5, 1e-6);
  EXPECT_NEAR(out[1], out[0], 1e-9);
  // Only now, since registering read just the header and the samples were still needed from the
  // file afterwards.
  std::filesystem::remove_all(folder);
}

TEST_F(AudioTest, MixerSoundsEveryInstanceAtItsGain) {
  const double a = audio_play_sound(kTrack, 100, true);
  const double b = audio_play_sound(kBeep, 50, false);
  audio_sound_gain(a, 0.5, 0);
  // At gain 0 this instance adds nothing, so the output must equal the track alone, but its
  // position still has to move on.
  audio_sound_gain(b, 0, 0);
  std::vector<float> out(2 * 8000);
  audio::detail::mix(out.data(), 8000, 8000);  // one second at the sounds' own rate
  const audio::Sound track = audio::tone(220, 10.0, 8000);
  float peak = 0;
  for (int i = 0; i < 8000; ++i) {
    // Even entries are the left channel. Equal rates pair output frame i with sample i, scaled by
    // the gain of 0.5.
    ASSERT_NEAR(out[2 * i], track.samples[static_cast<std::size_t>(i)] / 32768.0f * 0.5f, 1e-6) << i;
    peak = std::max(peak, std::abs(out[2 * i]));
  }
  // The tone's default amplitude of 0.25 at gain 0.5.
  EXPECT_NEAR(peak, 0.125, 0.001);
  EXPECT_NEAR(audio_sound_get_track_position(a), 1.0, 1e-9);
  EXPECT_NEAR(audio_sound_get_track_position(b), 1.0, 1e-9);
}

}  // namespace
}  // namespace gm
